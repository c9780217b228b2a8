#include "PortData.h"

#include "DhcpLeases.h"
#include "NicGlobals.h"
#include "hostpath/HostPath.h"
#include "nicprobe/EthernetMRI.h"
#include "pci/PCIMRI.h"

#include <arpa/inet.h>

#include <set>

namespace {

constexpr const char* kLeaseDir = "/var/lib/dhcp";

}  // namespace

void trim(std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    size_t last = text.find_last_not_of(' ');
    text = text.substr(first, last - first + 1);
}

// ---- lspciData -----------------------------------------------------------------------------------

lspciData::lspciData(const pcidev_t& pci, Logger& log) : _log(log), _pci(pci) {
    _log.appendLogSource(":");
    _log.appendLogSource("lspciData");
    _log.info("cxtor()");
}

lspciData::~lspciData() { _log.info("dxtor()"); }

int lspciData::refresh() {
    std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
    if (!pNetMRI || !pNetMRI->pciMRI) return 1;
    const PCIMRI& pci = *pNetMRI->pciMRI;
    std::string vendor, product;
    if (pci.getPCIDeviceName(_pci.bus, _pci.device, _pci.function, vendor, product) == 0) {
        model = vendor + " " + product;
        vendorName = vendor;
        _log.info("OUT: getPCIDeviceName() success! physicalName is %s, vendorname is %s", model.c_str(),
                  vendorName.c_str());
    }
    std::string rev;
    if (pci.getPCIDeviceRevision(_pci.bus, _pci.device, _pci.function, rev) == 0) revision = rev;
    PCIDevice d;
    if (pci.getPCIDevice(_pci.bus, _pci.device, _pci.function, d) == 0) {
        vendorId = static_cast<uint32_t>(d.vendorID);
        deviceId = static_cast<uint32_t>(d.deviceID);
        subDeviceId = static_cast<uint32_t>(d.subsystemID);
        subVendorId = static_cast<uint32_t>(d.subsystemVendorID);
        _log.info("vendorID is 0x%04X, deviceID is 0x%04X, subDeviceId is 0x%04X, subVendorId is 0x%04X", vendorId,
                  deviceId, subDeviceId, subVendorId);
    }
    return model == "Unavailable" ? 1 : 0;
}

// ---- ethtoolData ---------------------------------------------------------------------------------

EthPortTypeEnum ethtoolData::portTypeFor(uint32_t s, uint8_t portCode) {
    EthPortTypeEnum t = portCode == 3 ? ETH_PORT_TYPE_1000BASESX : ETH_PORT_TYPE_NOT_SET;
    if (s == 10 || (s >= 1 && s <= 9)) return ETH_PORT_TYPE_10BASET;
    if (s == 100 || (s >= 11 && s <= 99)) return ETH_PORT_TYPE_100BASET;
    if (s == 1000) return portCode != 0 ? ETH_PORT_TYPE_OTHER : ETH_PORT_TYPE_1000BASET;
    if (s >= 101 && s <= 999) return portCode == 0 ? ETH_PORT_TYPE_1000BASET : t;
    if (s >= 1001 && s <= 10000) return ETH_PORT_TYPE_10GBASET;
    return t;  // no speed, or more than 10 Gb/s
}

int ethtoolData::refresh() {
    std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
    glog.info("ethToolData refresh");
    net_if* p = pNetMRI ? pNetMRI->_get_link_status(_ifName) : nullptr;
    if (!p) {
        link = "no";
        supportedSpeed = speed = 0;
        return 0;
    }
    if (p->linkStatus == 0) return 1;
    const bool up = p->linkStatus == 1;
    link = up ? "yes" : "no";
    supportedSpeed = speed = 0;
    if (up && isLinkSpeedKnown(p->link_speed)) supportedSpeed = speed = uint64_t{p->link_speed} * 1000000u;
    if (up) portType = portTypeFor(p->link_speed, p->port_type);
    fullDuplex = p->duplex == 1;
    autoSense = p->auto_neg != 0;
    wakeOnLanSupported = p->wakeOnLanSupported != 0;
    wakeOnLanEnabled = p->wakeOnLanEnabled != 0;
    return 0;
}

// ---- ifconfigData --------------------------------------------------------------------------------

ifconfigData::ifconfigData() { _initialize(); }

ifconfigData::ifconfigData(const std::string& ifName) {
    _initialize();
    ifLogicalName = ifName;
}

void ifconfigData::_initialize() {
    std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
    glog.info("ifConfigData _initialize");
    ipv4Aliases.clear();
    ipv6Aliases.clear();
    portState = ETH_PORT_STATE_INITIAL;
    portStatus = ORN::OPSTATUS_UNKNOWN;
    addressOrigin = ETH_ADDRESS_ORIGIN_UNKNOWN;
    ifLogicalName = "Unavailable";
}

int ifconfigData::setIfLogicalName(const std::string& ifName) {
    ifLogicalName = ifName;
    std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
    glog.info("ifConfigData::Set _ifLogicalName to %s", ifLogicalName.c_str());
    return 0;
}

int ifconfigData::refresh() {
    std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
    glog.info("ifConfigData refresh");
    ipv4Aliases.clear();
    ipv6Aliases.clear();
    net_if* p = pNetMRI ? pNetMRI->_get_link_status(ifLogicalName) : nullptr;
    if (p && p->linkStatus != 0) {
        const bool up = p->linkStatus == 1;
        portState = up ? ETH_PORT_STATE_ENABLED : ETH_PORT_STATE_DISABLED;
        portStatus = up ? ORN::OPSTATUS_OK : ORN::OPSTATUS_ERROR;
    }
    if (!_ipv6Addr.empty()) {
        ipv6Aliases.insert(ipv6Aliases.end(), _ipv6Addr.begin(), _ipv6Addr.end());
        _ipv6Addr.clear();
    }
    refreshIPv4Aliases();
    findAddrOrigin();
    return 0;
}

int ifconfigData::refreshIPv4Aliases() {
    std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
    if (!_ipv4Addr.empty()) {
        ipv4Aliases.insert(ipv4Aliases.end(), _ipv4Addr.begin(), _ipv4Addr.end());
        _ipv4Addr.clear();
    }
    return 0;
}

void ifconfigData::findAddrOrigin() {
    if (ipv4Aliases.empty() && ipv6Aliases.empty()) return;  // nothing to find an origin for
    std::set<nicadapter::IpAddress> leased;
    if (!nicadapter::readLeaseDirectory(ORN::hostPath(kLeaseDir), leased, glog)) {
        for (ipv6alias_t& a : ipv6Aliases) a.addressOrigin = ETH_ADDRESS_ORIGIN_UNKNOWN;
        for (ipv4alias_t& a : ipv4Aliases) a.addressOrigin = ETH_ADDRESS_ORIGIN_UNKNOWN;
        return;
    }
    auto origin = [&](std::string text, int family) {
        trim(text);
        std::optional<nicadapter::IpAddress> a = nicadapter::parseIpAddress(text, family);
        return a && leased.count(*a) ? ETH_ADDRESS_ORIGIN_DHCP : ETH_ADDRESS_ORIGIN_STATIC;
    };
    for (ipv4alias_t& a : ipv4Aliases) a.addressOrigin = origin(a.addr.ipAddress, AF_INET);
    for (ipv6alias_t& a : ipv6Aliases) a.addressOrigin = origin(a.addr.ipAddress, AF_INET6);
}

// ---- routeData -----------------------------------------------------------------------------------

routeData::routeData() { _initialize(); }

void routeData::_initialize() {
    std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
    glog.info("routeData _initialize");
    routes.clear();
    ifLogicalName = "Unavailable";
}

int routeData::setIfLogicalName(const std::string& ifName) {
    ifLogicalName = ifName;
    std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
    glog.info("routeData::Set _ifLogicalName to %s", ifLogicalName.c_str());
    return 0;
}

int routeData::refresh() {
    std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
    glog.info("routeData refresh");
    return 0;
}
