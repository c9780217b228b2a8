// The slot designation of the partitioned platform: "enclosure/blade/rootComplex/rootPort/slot".
#pragma once

#include <string>

namespace ORN::pci {

// Designations are read from their first 29 characters only.
inline constexpr size_t kMaxSlotDesignation = 29;

struct SlotDesignation {
    int enclosure = -1;
    int blade = -1;
    int rootComplex = -1;
    int rootPort = -1;
    int slot = -1;
};

// True, with the five numbers, when the designation holds all five; otherwise out is unchanged.
bool parseSlotDesignation(const std::string& designation, SlotDesignation& out);

}  // namespace ORN::pci
