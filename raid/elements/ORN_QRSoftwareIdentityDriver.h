// ORN_QRSoftwareIdentityDriver: the driver of one controller (name, version, maker and model),
// copied from the controller data record at construction.
#pragma once

#include "RaidElement.h"

#include <string>

namespace ORN {

class ORN_QRSoftwareIdentityDriver : public RaidElement {
public:
    ORN_QRSoftwareIdentityDriver(Logger& logger, const std::string& nameSpace, const int& controllerNumber,
                                 const QuorraControllerData& data);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    int getControllerNumber() const { return _controllerNumber; }

private:
    const int _controllerNumber;
    std::string _driverVersion;
    std::string _driverName;
    std::string _model;
    std::string _manufacturer;
};

}  // namespace ORN
