// ORN_IPProtocolEndpoint: one IPv4 or IPv6 address of a port. Its keys are fixed by the build;
// every instance build refreshes the port copy (status, and any address lists the provider has
// just fetched) and reads the address at its position.
#pragma once

#include "EthernetElement.h"
#include "nicadapter/EthernetPort.h"

namespace ORN {

class ORN_IPProtocolEndpoint : public EthernetElement {
public:
    ORN_IPProtocolEndpoint(Logger& logger, const std::string& nameSpace, bool ipv4, int endpointNumber,
                           int addressPosition, const EthernetPort& port);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    const int _endpointNumber;
    const int _addressPosition;
    const bool _ipv4;
    EthernetPort _port;
};

// ORN_EthernetRemoteServiceAccessPoint: the default gateway of a port.
class ORN_EthernetRemoteServiceAccessPoint : public EthernetElement {
public:
    ORN_EthernetRemoteServiceAccessPoint(Logger& logger, const std::string& nameSpace, const EthernetPort& port);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    // "RemoteServiceAccessPoint: Gateway for " and the OS device name (or "unknown port").
    std::string gatewayName() const;
    const EthernetPort _port;
};

}  // namespace ORN
