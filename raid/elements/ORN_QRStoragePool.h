// ORN_QRStoragePool: a concrete pool of one controller, made from an array record; its managed
// space covers every drive of the controller.
#pragma once

#include "RaidElement.h"

#include "adapter/QuorraZCUArray.h"

namespace ORN {

// Bytes of every drive of the consumer snapshot, and bytes no volume uses, of the same drives.
struct ManagedSpace {
    uint64_t total = 0, remaining = 0;
};
ManagedSpace managedSpace(const std::vector<QuorraPhysicalDisk>& disks);

class ORN_QRStoragePool : public RaidControllerElement {
public:
    ORN_QRStoragePool(Logger& logger, const std::string& nameSpace, int controllerNumber, const QuorraZCUArray& array,
                      QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    std::string getArrayID() const { return _arrayId; }

private:
    const std::string _arrayId;
};

}  // namespace ORN
