// What the simulated management library answers from, and what tests can see of its use.
//
// Published interfaces (the simulated native drivers):
//   "elxnetMgmtToKernel" / "emulex"   13 callbacks, ids 16-28 (Emulex family): requests of 28 bytes
//       {char name[20]: the PCI function's address text; u32 replyLength; u32 status}, answered
//       for the interface of family "emulex" whose address equals the name
//   "nmlx4_en_mgmtIF" / "Mellanox"    11 callbacks, ids 16-26 (Mellanox family): requests of 36
//       bytes {char name[32]: the interface name; u32 status} (id 25: 5 bytes), answered for the
//       interface of family "mellanox" of that name
// A request naming no interface gets status 2; an Emulex request whose reply length is not the
// callback's reply size gets status 3. Test controls (hwsim/NicData.h): inject.invoke and
// inject.status per callback id, inject.counts, nics.vmkmgmt.initResult.
#pragma once

#include <cstdint>
#include <vector>

namespace vmkmgmt {

struct Counters {
    long inits = 0;        // successful vmk_MgmtUserInit calls
    long failedInits = 0;  // vmk_MgmtUserInit calls that returned an error
    long invokes = 0;      // vmk_MgmtUserCallbackInvokeInt calls on an open handle
    long destroys = 0;     // successful vmk_MgmtUserDestroy calls
    long openHandles = 0;  // handles open now
};

// Process-wide counts since load (or the last reset).
Counters counters();
// Zeroes the counts and the invocation list (openHandles stays what it is).
void resetCounters();
// The callback ids invoked since the last reset, in order.
std::vector<uint64_t> invokedCallbacks();

}  // namespace vmkmgmt
