// ORN_QRStorageRedundancySet: the sparing set of one volume: fully redundant (2) while a spare
// stands ready, redundancy lost (4) when none does or the volume has gone.
#pragma once

#include "RaidElement.h"

#include <CmpiCpp/CmpiContext.h>

#include <atomic>

namespace ORN {

class ORN_QRStorageRedundancySet : public RaidControllerElement {
public:
    ORN_QRStorageRedundancySet(Logger& logger, const std::string& nameSpace, int controllerNumber,
                               const QuorraLogicalDisk& volume, QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    void manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext& context);
    std::string getSerialNumber() const { return _serialNumber; }
    int getRedundancyStatus() const { return _redundancyStatus.load(); }

private:
    const std::string _serialNumber;
    std::atomic<int> _redundancyStatus{2};
};

}  // namespace ORN
