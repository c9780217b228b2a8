// ORN_QRLicense: one feature licence installed on a controller, as an inventory item. It copies
// the licence's values when it is made; the days since installation count to each request.
#pragma once

#include "RaidElement.h"

#include "adapter/QuorraLicense.h"

#include <ctime>

namespace ORN {

class ORN_QRLicense : public RaidElement {
public:
    ORN_QRLicense(Logger& logger, const std::string& nameSpace, int licenceNumber, int controllerNumber,
                  const QuorraLicense& licence);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    int getLicenceNumber() const { return _licenceNumber; }
    int getControllerNumber() const { return _controllerNumber; }

    // Whole days from the installation date to `now`; 0 without a date or before it.
    static uint32_t daysSinceInstall(time_t installDate, time_t now);

private:
    const int _licenceNumber;
    const int _controllerNumber;
    const std::string _name;
    const uint8_t _version;
    const uint16_t _operationalStatus;
    const std::string _identityInfoType;
    const std::string _identityInfoValue;
    const time_t _installDate;
    const uint16_t _licenceType;
};

}  // namespace ORN
