/*
 * Serves the IP addresses of a port as protocol endpoints and its default gateway as a remote
 * access point. An endpoint remembers an address family and a position in that family's list, not
 * the address itself, and looks the address up again on each instance build. Its name comes from
 * the endpoint number, so the key stays the same when the address changes. The gateway object is
 * named after the port's OS device and works from the port data it was constructed with, without a
 * refresh.
 */
#include "ORN_IPProtocolEndpoint.h"

#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_IPProtocolEndpoint";
constexpr const char* kGatewayClassName = "ORN_EthernetRemoteServiceAccessPoint";
constexpr uint16_t kIPv4 = 4096;
constexpr uint16_t kIPv6 = 4097;

}  // namespace

// addressPosition counts from 0 within the list of the chosen family, while endpointNumber goes
// into the key. The two are independent: the third endpoint may well be at position 0 of the IPv6
// list.
ORN_IPProtocolEndpoint::ORN_IPProtocolEndpoint(Logger& logger, const std::string& nameSpace, bool ipv4,
                                               int endpointNumber, int addressPosition, const EthernetPort& port)
    : EthernetElement(logger, nameSpace, kClassName),
      _endpointNumber(endpointNumber),
      _addressPosition(addressPosition),
      _ipv4(ipv4),
      _port(port) {}

CmpiCpp::CmpiObjectPath ORN_IPProtocolEndpoint::getPath() {
    return systemElementPath("Name", ethernetUniqueId(kClassName, _endpointNumber));
}

CmpiCpp::CmpiInstance ORN_IPProtocolEndpoint::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path());
    addSystemElementKeys(instance, "Name", ethernetUniqueId(kClassName, _endpointNumber));
    _port.refresh();
    // The lists are held in local variables because a4 and a6 below point into them until the end
    // of the method.
    const std::vector<ipv4alias_t> v4 = _port.getIPv4Addresses();
    const std::vector<ipv6alias_t> v6 = _port.getIPv6Addresses();
    operationalStatus status;
    // A status that cannot be read is reported as unknown; the variable has no value before this.
    if (_port.getPortStatus(status) != 0) status = OPSTATUS_UNKNOWN;
    // A negative position would turn into a huge unsigned number here, so the tests below also
    // check the signed original.
    const size_t position = static_cast<size_t>(_addressPosition);
    // An address removed on the host since the build leaves the endpoint without an address.
    const ipv4alias_t* a4 = _ipv4 && _addressPosition >= 0 && position < v4.size() ? &v4[position] : nullptr;
    // At most one of a4 and a6 is set, as they need opposite values of _ipv4. Both are null when
    // the position lies past the end of the list.
    const ipv6alias_t* a6 = !_ipv4 && _addressPosition >= 0 && position < v6.size() ? &v6[position] : nullptr;

    instance.addProperty("NameFormat",
                         "Opaque Key. Unique scoped instance information 'VTQ:ORN_IPProtocolEndpoint:' concatenated "
                         "with the class instance id number.");
    // Stays empty when no address is found, so the caption of endpoint 2 then ends after "for: ".
    std::string ifName;
    if (a4) {
        ifName = a4->ifName;
        instance.addProperty("IPv4Address", a4->addr.ipAddress);
        instance.addProperty("SubnetMask", a4->addr.subnetMask);
    } else if (a6) {
        ifName = a6->ifName;
        instance.addProperty("IPv6Address", a6->addr.ipAddress);
        instance.addProperty("IPv6AddressType", static_cast<CMPIUint16>(5));
        instance.addProperty("IPv6SubnetPrefixLength", static_cast<CMPIUint16>(a6->addr.prefixLength));
        // The same prefix length as above, in the narrower type of this property; 64 stays 64.
        instance.addProperty("PrefixLength", static_cast<CMPIUint8>(a6->addr.prefixLength & 0xFF));
    }
    // Chosen by the family fixed at construction and not by the pointers, so it is right even
    // without an address.
    instance.addProperty("ProtocolIFType", static_cast<CMPIUint16>(_ipv4 ? kIPv4 : kIPv6));
    if (a4) instance.addProperty("AddressOrigin", static_cast<CMPIUint16>(a4->addressOrigin));
    if (a6) instance.addProperty("AddressOrigin", static_cast<CMPIUint16>(a6->addressOrigin));
    const std::string caption = "IP Protocol Endpoint(" + std::to_string(_endpointNumber) + ") for: " + ifName;
    instance.addProperty("ElementName", caption);
    instance.addProperty("Caption", caption);
    if (a4 || a6) instance.addProperty("Description", ifName);
    addStatus(instance, status);
    return instance;
}

ORN_EthernetRemoteServiceAccessPoint::ORN_EthernetRemoteServiceAccessPoint(Logger& logger,
                                                                           const std::string& nameSpace,
                                                                           const EthernetPort& port)
    : EthernetElement(logger, nameSpace, kGatewayClassName), _port(port) {}

// Both the path and the instance take their name from here, so they agree. Ports without a
// readable device name all get the text "unknown port" and thus the same name.
std::string ORN_EthernetRemoteServiceAccessPoint::gatewayName() const {
    std::string device;
    if (_port.getOsDeviceName(device) != 0) device = "unknown port";
    return "RemoteServiceAccessPoint: Gateway for " + device;
}

CmpiCpp::CmpiObjectPath ORN_EthernetRemoteServiceAccessPoint::getPath() { return systemElementPath("Name", gatewayName()); }

CmpiCpp::CmpiInstance ORN_EthernetRemoteServiceAccessPoint::getInstance() {
    const std::string name = gatewayName();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path());
    instance.addProperty("CreationClassName", kGatewayClassName);
    instance.addProperty("SystemName", ORNUtil::getHostName());
    instance.addProperty("SystemCreationClassName", kComputerSystemClass);
    instance.addProperty("ElementName", name);
    instance.addProperty("Name", name);
    route_t route;
    // A port without a default gateway still gives an instance, but without InfoFormat and
    // AccessInfo.
    if (_port.getDefaultGateway(route) == 0) {
        if (route.family == "ipv4") {
            instance.addProperty("InfoFormat", static_cast<CMPIUint16>(3));
            instance.addProperty("AccessInfo", route.gateway + " Netmask: " + route.netmask);
        } else {
            instance.addProperty("InfoFormat", static_cast<CMPIUint16>(4));
            instance.addProperty("AccessInfo", route.gateway + "/" + std::to_string(route.prefixLength));
        }
    }
    instance.addProperty("AccessContext", static_cast<CMPIUint16>(2));
    return instance;
}

}  // namespace ORN
