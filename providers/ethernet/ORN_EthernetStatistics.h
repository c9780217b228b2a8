// ORN_EthernetStatistics: the traffic and error counters of one port, read anew from the driver
// on every instance build. Without a valid sample the time and the counters are left out.
#pragma once

#include "EthernetElement.h"
#include "nicadapter/EthernetPort.h"

namespace ORN {

class ORN_EthernetStatistics : public EthernetElement {
public:
    ORN_EthernetStatistics(Logger& logger, const std::string& nameSpace, int instanceNumber, int controllerNumber,
                           const EthernetPort& port);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    const int _instanceNumber;
    const int _controllerNumber;
    EthernetPort _port;
};

}  // namespace ORN
