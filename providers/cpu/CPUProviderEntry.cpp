// The plug-in's four CMPI entry points, for the provider name "ORNCPU".
#include "ORNCPUProvider.h"
#include "ORN_AutoStartCPU.h"
#include "framework/ProviderEntry.h"

ORN_PROVIDER_ENTRY_POINTS(ORN::ORNCPUProvider, ORN::ORN_AutoStartCPU)
