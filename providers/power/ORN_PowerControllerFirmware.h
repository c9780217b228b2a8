// ORN_PowerControllerFirmware: the power controller's firmware as a software identity, with the
// version the adapter gives at each request.
#pragma once

#include "framework/CmpiManagedInstance.h"
#include "logcore/Logger.h"
#include "psuadapter/PowerSupplyMRA.h"

#include <string>

namespace ORN {

class ORN_PowerControllerFirmware : public CmpiManagedInstance {
public:
    ORN_PowerControllerFirmware(Logger& logger, const std::string& nameSpace,
                                const PowerSupplyMRASubsystemDataObject& data, const std::string& firmwareName);
    ~ORN_PowerControllerFirmware() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // The firmware name for a system product name: the first row of the settings that matches,
    // else "PowerPIC-G" and what follows the name's first "G" (the whole name when it has none).
    static std::string firmwareNameFor(const std::string& productName);

private:
    const std::string _nameSpace;
    Logger _log;
    const PowerSupplyMRASubsystemDataObject _data;
    const std::string _firmwareName;
};

}  // namespace ORN
