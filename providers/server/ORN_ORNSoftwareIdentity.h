// ORN_ORNSoftwareIdentity: the provider suite itself, version "03.11.00", installed on the
// computer system.
#pragma once

#include "ServerElement.h"
#include "systemadapter/ComputerSystemMRA.h"

namespace ORN {

inline constexpr const char* kSuiteVersion = "03.11.00";

class ORN_ORNSoftwareIdentity : public ServerElement {
public:
    ORN_ORNSoftwareIdentity(Logger& logger, const std::string& nameSpace, const ComputerSystemMRADataObject& data);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    const ComputerSystemMRADataObject _data;
};

}  // namespace ORN
