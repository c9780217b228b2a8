// ORN_QRStorageExtent: one drive seen as a primordial block extent: its raw capacity, its health
// and Rebuild while the controller rebuilds onto it.
#pragma once

#include "RaidElement.h"

namespace ORN {

class ORN_QRStorageExtent : public RaidDiskElement {
public:
    ORN_QRStorageExtent(Logger& logger, const std::string& nameSpace, int controllerNumber, QuorraPhysicalDisk& disk,
                        QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::string extentId() const;
};

bool diskMatchesStorageExtent(const QuorraPhysicalDisk& disk, const ORN_QRStorageExtent& extent);

}  // namespace ORN
