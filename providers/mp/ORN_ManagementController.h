// ORN_ManagementController: a management processor seen as a controller device of the host,
// with the processor's status rule and health.
#pragma once

#include "MPElement.h"

#include <string>

namespace ORN {

class ORN_ManagementController : public MPElement {
public:
    ORN_ManagementController(Logger& logger, const std::string& nameSpace, const MPMRADataObject& data,
                             const std::string& number, MPMRA* adapter);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::string _deviceId() const;
};

}  // namespace ORN
