// The plug-in's four CMPI entry points, for the provider name "ORNPowerSupply".
#include "ORNPowerSupplyProvider.h"
#include "ORN_AutoStartPowerSupply.h"
#include "framework/ProviderEntry.h"

ORN_PROVIDER_ENTRY_POINTS(ORN::ORNPowerSupplyProvider, ORN::ORN_AutoStartPowerSupply)
