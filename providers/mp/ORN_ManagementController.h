// ORN_ManagementController: a management processor seen as a controller device of the host,
// with the processor's status rule and health.
#pragma once

#include "framework/CmpiManagedInstance.h"
#include "logcore/Logger.h"
#include "mpadapter/MPMRA.h"

#include <string>

namespace ORN {

class ORN_ManagementController : public CmpiManagedInstance {
public:
    ORN_ManagementController(Logger& logger, const std::string& nameSpace, const MPMRADataObject& data,
                             const std::string& number, MPMRA* adapter);
    ~ORN_ManagementController() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _deviceId() const;

    const std::string _nameSpace;
    Logger _log;
    MPMRADataObject _data;
    const std::string _number;
    MPMRA* _mpMRA;
};

}  // namespace ORN
