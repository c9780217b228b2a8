// What the simulated telvolib answers from, and what tests can see of its use.
//
// The vendor handle names the adapter /fchba/adapters/<handle - 1> of the machine (the HBA API
// stand-in's handles carry the index + 1 in their low 16 bits); the call succeeds when that
// adapter's "libraryPath" equals the given path and its "pci" is an address "SSSS:BB:DD.F" (a
// segment up to 0xff). Controls in the adapter's "telvo" object:
//   "failFirst": n     the first n calls for the adapter in this process fail (result 1)
//   "fail": n          every call fails with n (non-zero)
//   "message": text    the message written on success (else one naming the address)
#pragma once

namespace telvolib {

struct Counters {
    long calls = 0;     // getTelvoPCIInfo calls
    long failures = 0;  // of which failed
};

Counters counters();
// Zeroes the counts and every adapter's count of calls for "failFirst".
void resetCounters();

}  // namespace telvolib
