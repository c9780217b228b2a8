// ORN_FCHBASCSIProtocolEndpoint: a port's SCSI protocol endpoint (Fibre Channel, initiator);
// each instance refills the adapter.
#pragma once

#include "FCHBAElement.h"

namespace ORN {

class ORN_FCHBASCSIProtocolEndpoint : public FCHBAPortElement {
public:
    static constexpr const char* className = "ORN_FCHBASCSIProtocolEndpoint";

    ORN_FCHBASCSIProtocolEndpoint(const Logger& logger, const std::string& nameSpace, FcHbaAdapter* adapter,
                                  int functionIndex, int portIndex)
        : FCHBAPortElement(logger, nameSpace, className, adapter, functionIndex, portIndex) {}

    // SystemCreationClassName, CreationClassName, SystemName (the port identifier), Name (the port WWN).
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace ORN
