// ORN_SPSFirmware: the platform-services firmware as a software identity, and its two
// associations with the computer system (its firmware, installed on it).
#pragma once

#include "CPUAssociations.h"
#include "framework/CmpiManagedInstance.h"
#include "logcore/Logger.h"

#include <string>

namespace ORN {

class ORN_SPSFirmware : public CmpiManagedInstance {
public:
    ORN_SPSFirmware(Logger& logger, const std::string& nameSpace, const std::string& version);
    ~ORN_SPSFirmware() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    const std::string _nameSpace;
    Logger _log;
    const std::string _version;
};

// The computer system's platform-services firmware: UpgradeCondition 3 and
// ElementSoftwareStatus [2, 6] besides its references.
class ORN_SPSElementFirmwareIdentity
    : public Association<"ORN_SPSElementFirmwareIdentity", Own<"Antecedent", ORN_SPSFirmware>,
                         Foreign<"Dependent">> {
public:
    using Association::Association;

protected:
    void addProperties(CmpiCpp::CmpiInstance& instance) override;
};

}  // namespace ORN
