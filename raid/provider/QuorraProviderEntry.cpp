// The plug-in's four CMPI entry points, for the provider name "ORNQuorra".
#include "ORNQuorraProvider.h"
#include "ORN_AutoStartQuorra.h"
#include "framework/ProviderEntry.h"

ORN_PROVIDER_ENTRY_POINTS(ORN::ORNQuorraProvider, ORN::ORN_AutoStartQuorra)
