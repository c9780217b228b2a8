// ORN_MemoryModuleSlot: a socket for a memory module on a board, populated or not.
#pragma once

#include "MemoryElement.h"

namespace ORN {

class ORN_MemoryModuleSlot : public MemoryElement {
public:
    // slotIndex: the slot's position among the slots of its board, from 0.
    ORN_MemoryModuleSlot(Logger& logger, const std::string& nameSpace, int slotIndex,
                         const MemoryMRAMemModuleSlotObject& data);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    void getElementName(std::string& out) const;

private:
    const MemoryMRAMemModuleSlotObject _data;
};

}  // namespace ORN
