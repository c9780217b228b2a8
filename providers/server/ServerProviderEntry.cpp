// The plug-in's four CMPI entry points, for the provider name "ORNBaseServer".
#include "ORNBaseServerProvider.h"
#include "ORN_AutoStartBaseServer.h"
#include "framework/ProviderEntry.h"

ORN_PROVIDER_ENTRY_POINTS(ORN::ORNBaseServerProvider, ORN::ORN_AutoStartBaseServer)
