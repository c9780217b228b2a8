// The plug-in's four CMPI entry points, for the provider name "ORNFCHBA"; its log source carries
// the process id.
#include "ORNFCHBAProvider.h"
#include "ORN_AutoStartFCHBA.h"
#include "framework/ProviderEntry.h"

ORN_PROVIDER_ENTRY_POINTS(ORN::ORNFCHBAProvider, ORN::ORN_AutoStartFCHBA, ORN::ProviderLogSource::NameAndPid)
