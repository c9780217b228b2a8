// The installer plug-in's entry points.
#include "ORNKBInstallerProvider.h"
#include "ORN_AutoStartKBInstaller.h"
#include "framework/ProviderEntry.h"

ORN_PROVIDER_ENTRY_POINTS(ORN::ORNKBInstallerProvider, ORN::ORN_AutoStartKBInstaller)
