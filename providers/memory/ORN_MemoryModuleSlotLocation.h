// ORN_MemoryModuleSlotLocation: where a memory module slot is.
#pragma once

#include "MemoryElement.h"

namespace ORN {

class ORN_MemoryModuleSlotLocation : public MemorySlotLocation {
public:
    ORN_MemoryModuleSlotLocation(Logger& logger, const std::string& nameSpace, int slotIndex,
                                 const MemoryMRAMemModuleSlotObject& data);

protected:
    uint16_t tagDescription() const override { return 8; }
};

}  // namespace ORN
