// The plug-in's four CMPI entry points, for the provider name "ORNFan".
#include "ORNFanProvider.h"
#include "ORN_AutoStartFan.h"
#include "framework/ProviderEntry.h"

ORN_PROVIDER_ENTRY_POINTS(ORN::ORNFanProvider, ORN::ORN_AutoStartFan)
