// ORN_MemoryBoard: a board that carries memory modules (the system board or a memory board), with
// its sockets, memory amounts and status. The worker reads its status for the board error event
// and marks here that the event went out.
#pragma once

#include "MemoryElement.h"

#include <atomic>

namespace ORN {

class ORN_MemoryBoard : public MemoryElement {
public:
    ORN_MemoryBoard(Logger& logger, const std::string& nameSpace, int boardNumber,
                    const MemoryMRAMemBoardSlotObject& data);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    void getElementName(std::string& out) const;
    // The Tag: the element's identity across rebuilds.
    std::string tag() const { return elementId(_data); }

    const MemoryMRAMemBoardSlotObject& data() const { return _data; }
    std::atomic<bool> failureReported{false};

private:
    const MemoryMRAMemBoardSlotObject _data;
};

}  // namespace ORN
