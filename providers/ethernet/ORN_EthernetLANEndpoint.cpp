/*
 * Builds the path and the instance of a port's LAN endpoint, both named from the same endpoint
 * number. getInstance() first reads the values it needs from its port record and puts a substitute
 * in place of each failed read, so a port that is only partly readable still gives an instance.
 */
#include "ORN_EthernetLANEndpoint.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_EthernetLANEndpoint";
}

ORN_EthernetLANEndpoint::ORN_EthernetLANEndpoint(Logger& logger, const std::string& nameSpace, int endpointNumber,
                                                 const EthernetPort& port)
    : EthernetElement(logger, nameSpace, kClassName), _endpointNumber(endpointNumber), _port(port) {}

CmpiCpp::CmpiObjectPath ORN_EthernetLANEndpoint::getPath() {
    return systemElementPath("Name", ethernetUniqueId(kClassName, _endpointNumber));
}

CmpiCpp::CmpiInstance ORN_EthernetLANEndpoint::getInstance() {
    std::string product, device, mac;
    uint16_t number = 0;
    const bool hasProduct = _port.getPortPciProductStr(product) == 0;
    const bool hasNumber = _port.getPortNumber(number) == 0;
    // Clearing after a failed read drops whatever the call left behind. An empty device name then
    // makes Description fall back to the endpoint number.
    if (_port.getOsDeviceName(device) != 0) device.clear();
    if (_port.getPermanentAddress(mac) != 0) mac.clear();
    operationalStatus status;
    if (_port.getPortStatus(status) != 0) status = OPSTATUS_UNKNOWN;
    EthPortLinkEnum link;
    if (_port.getPortLinkType(link) != 0) link = ETH_LINK_UNKNOWN;

    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path());
    // These keys must use the same key name and id as getPath(), or the instance would not match
    // its own path.
    addSystemElementKeys(instance, "Name", ethernetUniqueId(kClassName, _endpointNumber));
    std::string caption = "LAN Endpoint(" + std::to_string(_endpointNumber) + ") for:";
    if (hasProduct) caption += " " + product;
    // Endpoint 3 with product "X" on port 1 reads "LAN Endpoint(3) for: X port 1".
    caption += hasNumber ? " port " + std::to_string(number) : std::string("unknown ethernet port");
    instance.addProperty("Caption", caption);
    instance.addProperty("ElementName", caption);
    instance.addProperty("Description",
                         device.empty() ? "LAN Endpoint " + std::to_string(_endpointNumber) : device);
    instance.addProperty("MACAddress", withoutColons(mac));
    // An unreadable link type was set to ETH_LINK_UNKNOWN above, so it gives 0 like every other
    // link that is not Ethernet.
    instance.addProperty("ProtocolIFType", static_cast<CMPIUint16>(link == ETH_LINK_ETHERNET ? 6 : 0));
    addStatus(instance, status);
    return instance;
}

}  // namespace ORN
