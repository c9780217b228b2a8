// ORN_OperatingSystem: the hypervisor as the operating system of the computer system, from the
// system record of the model build (seeded with the hypervisor's caption and boot time). Its
// status is fixed: the operating system always reports OK.
#pragma once

#include "ServerElement.h"
#include "systemadapter/ComputerSystemMRA.h"

namespace ORN {

class ORN_OperatingSystem : public ServerElement {
public:
    ORN_OperatingSystem(Logger& logger, const std::string& nameSpace, const ComputerSystemMRADataObject& data);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    const ComputerSystemMRADataObject _data;
};

// The CIM OSType / TargetOSTypes value of the adapter's operating-system type: 39 for the
// hypervisor, 36 for Linux, 0 for anything else or an unreadable type.
CMPIUint16 cimOSType(const ComputerSystemMRADataObject& data);

}  // namespace ORN
