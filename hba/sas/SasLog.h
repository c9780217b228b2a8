// The SAS library's logger (source "ORNSASHBA"), built when the library loads; it is handed to
// the PCI inventory. C++ only, beside the plain C interface of SasAdapter.h.
#pragma once

#include "logcore/Logger.h"

extern Logger gSasMRALog;
