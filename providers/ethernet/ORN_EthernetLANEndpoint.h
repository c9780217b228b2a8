// ORN_EthernetLANEndpoint: the data-link endpoint of a port, answered from the port record as the
// model build saw it (never refreshed).
#pragma once

#include "EthernetElement.h"
#include "nicadapter/EthernetPort.h"

namespace ORN {

class ORN_EthernetLANEndpoint : public EthernetElement {
public:
    ORN_EthernetLANEndpoint(Logger& logger, const std::string& nameSpace, int endpointNumber, const EthernetPort& port);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    const int _endpointNumber;
    const EthernetPort _port;
};

}  // namespace ORN
