// The installation service's capabilities: fixed values (install from URI as a job, the install
// options and the http scheme it advertises).
#pragma once

#include "framework/ClassElement.h"
#include "logcore/Logger.h"

namespace ORN {

class ORN_KBInstallationServiceCapabilities : public ClassElement {
public:
    static constexpr const char* className = "ORN_KBInstallationServiceCapabilities";

    ORN_KBInstallationServiceCapabilities(Logger& logger, const std::string& nameSpace);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace ORN
