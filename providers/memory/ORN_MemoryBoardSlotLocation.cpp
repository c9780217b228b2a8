/*
 * Supplies the shared slot location class with the board slot's class name, name prefix and
 * mismatch messages, and with its own tag description value.
 */
#include "ORN_MemoryBoardSlotLocation.h"

namespace ORN {

ORN_MemoryBoardSlotLocation::ORN_MemoryBoardSlotLocation(Logger& logger, const std::string& nameSpace,
                                                         int boardNumber, const MemoryMRAMemBoardSlotObject& data)
    : MemorySlotLocation(logger, nameSpace, "ORN_MemoryBoardSlotLocation", boardNumber, data,
                         {"Memory Board Slot Location ",
                          "lengths do not match for indexed arrays locationInfo and LocationInfoDesc.",
                          "lengths do not match for indexed arrays LocationInfo and LocationInfoDesc."}) {}

// Virtual, so a call from the base class constructor would not reach this override.
uint16_t ORN_MemoryBoardSlotLocation::tagDescription() const { return gMem_UseProcessorNumbers() ? 13 : 9; }

}  // namespace ORN
