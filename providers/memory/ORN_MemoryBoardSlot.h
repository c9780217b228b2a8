// ORN_MemoryBoardSlot: the connector a memory board sits in.
#pragma once

#include "MemoryElement.h"

namespace ORN {

class ORN_MemoryBoardSlot : public MemoryElement {
public:
    ORN_MemoryBoardSlot(Logger& logger, const std::string& nameSpace, int boardNumber,
                        const MemoryMRAMemBoardSlotObject& data);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    void getElementName(std::string& out) const;

private:
    const MemoryMRAMemBoardSlotObject _data;
};

}  // namespace ORN
