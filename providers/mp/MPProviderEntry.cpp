// The plug-in's four CMPI entry points, for the provider name "ORNMPLite".
#include "ORNMPLiteProvider.h"
#include "ORN_AutoStartMP.h"
#include "framework/ProviderEntry.h"

ORN_PROVIDER_ENTRY_POINTS(ORN::ORNMPLiteProvider, ORN::ORN_AutoStartMP)
