// The plug-in's four CMPI entry points, for the provider name "ORNMemory".
#include "ORNMemoryProvider.h"
#include "ORN_AutoStartMemory.h"
#include "framework/ProviderEntry.h"

ORN_PROVIDER_ENTRY_POINTS(ORN::ORNMemoryProvider, ORN::ORN_AutoStartMemory)
