// evsieve: the per-area include/exclude filters. Each area is a vector of bits, one per element
// of the area (true: included), read and written whole: power supplies (16 bits), management
// processors (8), Ethernet ports (256) and Fibre Channel ports (256). An area never written reads
// as all included.
//
// The filters are kept in one small file per area below the host root (never in the process
// environment), each rewritten atomically; every operation runs under one process-wide mutex, so
// the operations may be called from any thread. init and close only count users: reads and writes
// work without them. See README.md in this directory for the files and the test controls.
#pragma once

#include <string>
#include <vector>

namespace ORN {

class ORNEVFilters {
public:
    ORNEVFilters() = delete;

    // 0 when the filters are ready.
    static int init();
    // Gives back one init. 0.
    static int close();

    // get: 0 when *bits now holds the area's bits (entry i for element i); otherwise *bits is
    // left as it was. set: 0 when all bits of the vector are stored; a vector whose size is not
    // the area's is refused (nothing stored).
    static int getPSEVFilter(std::vector<bool>* bits);
    static int setPSEVFilter(std::vector<bool> bits);
    static int getMPEVFilter(std::vector<bool>* bits);
    static int setMPEVFilter(std::vector<bool> bits);
    static int getEthEVFilter(std::vector<bool>* bits);
    static int setEthEVFilter(std::vector<bool> bits);
    static int getFcEVFilter(std::vector<bool>* bits);
    static int setFcEVFilter(std::vector<bool> bits);
};

namespace evsieve {

// Area names as the files and controls use them: "ps", "mp", "eth", "fc".
std::string filterPath(const std::string& area);
// The journal of set calls (one JSON line each: area, bits, result).
std::string journalPath();

}  // namespace evsieve
}  // namespace ORN
