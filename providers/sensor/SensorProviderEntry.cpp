// The plug-in's four CMPI entry points, for the provider name "ORNSensor".
#include "ORNSensorProvider.h"
#include "ORN_AutoStartSensor.h"
#include "framework/ProviderEntry.h"

ORN_PROVIDER_ENTRY_POINTS(ORN::ORNSensorProvider, ORN::ORN_AutoStartSensor)
