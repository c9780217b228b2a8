/*
 * Supplies the shared slot location class with the class name, the name prefix and the two texts
 * about unequal location lists that belong to module slots; the base class does the work.
 */
#include "ORN_MemoryModuleSlotLocation.h"

namespace ORN {

ORN_MemoryModuleSlotLocation::ORN_MemoryModuleSlotLocation(Logger& logger, const std::string& nameSpace,
                                                           int slotIndex, const MemoryMRAMemModuleSlotObject& data)
    : MemorySlotLocation(logger, nameSpace, "ORN_MemoryModuleSlotLocation", slotIndex, data,
                         {"Memory Module Socket Location ",
                          "lengths do not match for indexed arrays LocationInfo and LocationInfoDesc.",
                          "lengths do not match for index arrays LocationInfo and LocationInfoDesc."}) {}

}  // namespace ORN
