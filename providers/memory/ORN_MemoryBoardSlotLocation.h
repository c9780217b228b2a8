// ORN_MemoryBoardSlotLocation: where a memory board slot is. Its ElementLocationTagDesc follows
// the adapter's processor numbering at every request.
#pragma once

#include "MemoryElement.h"

namespace ORN {

class ORN_MemoryBoardSlotLocation : public MemorySlotLocation {
public:
    ORN_MemoryBoardSlotLocation(Logger& logger, const std::string& nameSpace, int boardNumber,
                                const MemoryMRAMemBoardSlotObject& data);

protected:
    uint16_t tagDescription() const override;
};

}  // namespace ORN
