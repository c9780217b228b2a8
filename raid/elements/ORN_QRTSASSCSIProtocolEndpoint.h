// ORN_QRTSASSCSIProtocolEndpoint: the SCSI protocol endpoint on a drive's SAS port of one path, with the path's state
// at construction.
#pragma once

#include "ORN_QRISASSCSIProtocolEndpoint.h"
#include "RaidElement.h"

#include <string>

namespace ORN {

class ORN_QRTSASSCSIProtocolEndpoint : public RaidTargetElement {
public:
    ORN_QRTSASSCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                   const QuorraPhysicalDisk& disk, const QuorraPhysicalPath& path, int pathIndex,
                                   QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    // The path's state at construction (2 active, 3 passive, 5 error, 6 not configured, 0 unset).
    QuorraPhysicalPathStatusEnum getPathState() const { return _pathState; }

private:
    const QuorraPhysicalPathStatusEnum _pathState;
};

// The worker's pairing of a drive record with the object: diskMatchesPortBoxBay on its keys.
inline bool diskMatchesTSASEndpoint(const QuorraPhysicalDisk& disk, const ORN_QRTSASSCSIProtocolEndpoint& element) {
    return diskMatchesElement(disk, element);
}

// The model build's link of a drive's endpoint to the controller's initiator endpoint: the same
// port on the same controller.
inline bool tsasEndpointOnInitiatorPort(const ORN_QRTSASSCSIProtocolEndpoint& target,
                                        const ORN_QRISASSCSIProtocolEndpoint& initiator) {
    return target.getPort() == initiator.getPortName() &&
           target.getControllerNumber() == initiator.getControllerNumber();
}

}  // namespace ORN
