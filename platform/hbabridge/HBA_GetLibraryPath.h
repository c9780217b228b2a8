/* The bridge's one call beyond the SNIA HBA API: the path of the vendor library that serves an
 * adapter, which telvolib takes to find the adapter's PCI function. */
#ifndef ORN_HBA_GETLIBRARYPATH_H
#define ORN_HBA_GETLIBRARYPATH_H

#include "HbaApi.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Writes the library path of adapter `adapterIndex` into `path`, a buffer of at least
 * HBA_LIBRARY_PATH_SIZE bytes; a path that fills the buffer has no terminator. */
#define HBA_LIBRARY_PATH_SIZE 256
HBA_STATUS HBA_GetLibraryPath(HBA_UINT32 adapterIndex, char* path);

#ifdef __cplusplus
}  /* extern "C" */
#endif

#endif /* ORN_HBA_GETLIBRARYPATH_H */
