// What the simulated HBA API answers from, and what tests can see of its use. The calls are the
// SNIA HBA API's (<hbaapi.h>, C linkage) and HBA_GetLibraryPath (HBA_GetLibraryPath.h); README.md
// in this directory has the machine's "fchba" section they answer from.
//
// Handles are never 0; their low 16 bits are the adapter's index + 1 (the vendor handle the
// adapter's PCI look-up in telvolib takes). A handle is good from HBA_OpenAdapter to its
// HBA_CloseAdapter. HBA_GetAdapterName writes up to kAdapterNameSize bytes.
#pragma once

#include <cstdint>
#include <string>

namespace hbabridge {

// The caller's buffer for HBA_GetAdapterName.
inline constexpr size_t kAdapterNameSize = 1024;

// The port speed bits the adapters report (HBA_PORTSPEED masks).
inline constexpr uint32_t kSpeed1G = 0x1, kSpeed2G = 0x2, kSpeed10G = 0x4, kSpeed4G = 0x8, kSpeed8G = 0x10,
                          kSpeed16G = 0x20, kSpeedNotNegotiated = 0x8000;

struct Counters {
    long loads = 0;           // successful HBA_LoadLibrary calls
    long failedLoads = 0;     // HBA_LoadLibrary calls that failed
    long frees = 0;           // HBA_FreeLibrary calls
    long opens = 0;           // HBA_OpenAdapter calls that gave a handle
    long failedOpens = 0;     // HBA_OpenAdapter calls that gave 0
    long closes = 0;          // HBA_CloseAdapter calls on an open handle
    long openHandles = 0;     // handles open now
    long adapterReads = 0;    // HBA_GetAdapterAttributes calls on an open handle
    long portReads = 0;       // HBA_GetAdapterPortAttributes calls on an open handle
    long statisticsReads = 0; // HBA_GetPortStatistics calls on an open handle
};

// Process-wide counts since load (or the last reset).
Counters counters();
// Zeroes the counts (openHandles stays what it is).
void resetCounters();

// A WWN as the machine writes it ("20:00:00:10:9b:8e:4c:a0", or 16 hexadecimal digits); false
// when the text is no WWN.
bool parseWwn(const std::string& text, uint8_t out[8]);

}  // namespace hbabridge
