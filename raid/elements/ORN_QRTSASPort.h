// ORN_QRTSASPort: the drive's SAS port on one of its paths (the target end of the link); always working.
#pragma once

#include "RaidElement.h"

#include <string>

namespace ORN {

class ORN_QRTSASPort : public RaidTargetElement {
public:
    ORN_QRTSASPort(Logger& logger, const std::string& nameSpace, int controllerNumber, const QuorraPhysicalDisk& disk,
                   const QuorraPhysicalPath& path, int pathIndex, QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

// The worker's pairing of a drive record with the object: diskMatchesPortBoxBay on its keys.
inline bool diskMatchesTSASPort(const QuorraPhysicalDisk& disk, const ORN_QRTSASPort& element) {
    return diskMatchesElement(disk, element);
}

}  // namespace ORN
