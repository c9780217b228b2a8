// ORN_FCHBASCSIProtocolController: a port as the SCSI protocol controller of the computer system,
// with the port's status as the last refill of its adapter left it.
#pragma once

#include "FCHBAElement.h"

namespace ORN {

class ORN_FCHBASCSIProtocolController : public FCHBAPortElement {
public:
    static constexpr const char* className = "ORN_FCHBASCSIProtocolController";

    ORN_FCHBASCSIProtocolController(const Logger& logger, const std::string& nameSpace, int functionIndex,
                                    int portIndex, FcHbaAdapter* adapter)
        : FCHBAPortElement(logger, nameSpace, className, adapter, functionIndex, portIndex) {}

    // SystemCreationClassName, SystemName (the host name), CreationClassName, DeviceID (the port WWN).
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    operationalStatus getPortStatus(std::string& text) const { return fcPortStatus(_port.state(), text); }
};

}  // namespace ORN
