// ORN_QRMediaAccessStatData: the media access and error counters of one physical drive, from the monitor and
// performance data its controller reports; the controller builds one only for a drive that has such data.
#pragma once

#include "RaidElement.h"

#include <string>

namespace ORN {

class ORN_QRMediaAccessStatData : public RaidDiskElement {
public:
    ORN_QRMediaAccessStatData(Logger& logger, const std::string& nameSpace, int controllerNumber,
                              const QuorraPhysicalDisk& disk, QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

// The worker's pairing of a drive record with the object: diskMatchesSerialOrBoxBay on its keys.
inline bool diskMatchesMediaAccessStatData(const QuorraPhysicalDisk& disk, const ORN_QRMediaAccessStatData& element) {
    return diskMatchesElement(disk, element);
}

}  // namespace ORN
