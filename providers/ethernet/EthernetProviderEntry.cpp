// The plug-in's four CMPI entry points, for the provider name "ORNEthernetPort".
#include "ORNEthernetPortProvider.h"
#include "ORN_AutoStartEthernetPort.h"
#include "framework/ProviderEntry.h"

ORN_PROVIDER_ENTRY_POINTS(ORN::ORNEthernetPortProvider, ORN::ORN_AutoStartEthernetPort)
