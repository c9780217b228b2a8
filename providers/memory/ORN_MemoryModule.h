// ORN_MemoryModule: one installed memory module (DIMM). The worker reads its status for the module
// failure event and marks here that the event went out; the alert sender reads its location,
// size and part number.
#pragma once

#include "MemoryElement.h"

#include <atomic>

namespace ORN {

class ORN_MemoryModule : public MemoryElement {
public:
    // slotIndex: the module slot's position among the slots of its board, from 0.
    ORN_MemoryModule(Logger& logger, const std::string& nameSpace, int slotIndex,
                     const MemoryMRAMemModuleSlotObject& data);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    void getElementName(std::string& out) const;
    // The Tag: the element's identity across rebuilds.
    std::string tag() const { return elementId(_data); }

    const MemoryMRAMemModuleSlotObject& data() const { return _data; }
    std::atomic<bool> failureReported{false};

private:
    const MemoryMRAMemModuleSlotObject _data;
};

}  // namespace ORN
