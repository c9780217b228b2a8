// The installation service's capabilities: fixed values (install from URI as a job, the install
// options and the http scheme it advertises).
#pragma once

#include "framework/CmpiManagedInstance.h"
#include "logcore/Logger.h"

namespace ORN {

class ORN_KBInstallationServiceCapabilities : public CmpiManagedInstance {
public:
    static constexpr const char* className = "ORN_KBInstallationServiceCapabilities";

    ORN_KBInstallationServiceCapabilities(Logger& logger, const std::string& nameSpace);
    ~ORN_KBInstallationServiceCapabilities() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override { return CmpiCpp::CmpiName(className); }

private:
    std::string _nameSpace;
    Logger _log;
};

}  // namespace ORN
