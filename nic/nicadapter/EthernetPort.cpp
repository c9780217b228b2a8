/*
 * Keeps the settings, addresses and statistics of one network interface and refreshes the parts
 * that change at run time. Most accessors just copy a field, and several getters return 1 while
 * their value is unknown. setOsDeviceName comes first in practice, since the refreshes look
 * everything up by that name: refreshEthStats asks the probe behind pNetMRI, and refreshPortState
 * asks ifconfigData and then the probe for the speed. These methods hold nicadapterMutex(),
 * because EthernetMRA replaces and destroys that probe under the same lock.
 */
#include "EthernetPort.h"

#include "NicGlobals.h"
#include "hostpath/HostPath.h"
#include "nicprobe/EthernetMRI.h"

#include <algorithm>

namespace {

constexpr const char* kUnavailable = "Unavailable";

// Returns 1 and leaves the argument alone while the value is the placeholder; an empty string
// passes as a value.
int textOut(const std::string& value, std::string& out) {
    if (value == kUnavailable) return 1;
    out = value;
    return 0;
}

}  // namespace

EthernetPort::EthernetPort() = default;

EthernetPort::EthernetPort(Logger& log) : _log(log) {
    _log.appendLogSource(":");
    _log.appendLogSource("EthernetPort");
    _log.info("cxtor()");
}

EthernetPort::~EthernetPort() { _log.info("dxtor()"); }

int EthernetPort::getPortNumber(uint16_t& out) const {
    out = _portNumber;
    return 0;
}
int EthernetPort::getPortLinkType(EthPortLinkEnum& out) const {
    out = _linkType;
    return 0;
}
int EthernetPort::getPortType(EthPortTypeEnum& out) const {
    out = _portType;
    return 0;
}
int EthernetPort::getPortState(EthPortStateEnum& out) const {
    out = _portState;
    return 0;
}
int EthernetPort::getPortStatus(ORN::operationalStatus& out) const {
    out = _portStatus;
    return 0;
}
int EthernetPort::getAddressOrigin(EthPortAddressOriginEnum& out) const {
    out = _addressOrigin;
    return 0;
}
int EthernetPort::getVirtualPortNumber(uint16_t& out) const {
    out = _virtualPortNumber;
    return 0;
}
int EthernetPort::getFullDuplex(bool& out) const {
    out = _fullDuplex;
    return 0;
}
int EthernetPort::getAutoSense(bool& out) const {
    out = _autoSense;
    return 0;
}
int EthernetPort::getPortPciInfo(pcidev_t& out) const {
    out = _pci;
    return 0;
}

int EthernetPort::getOsDeviceName(std::string& out) const {
    {
        // Guards glog, which the EthernetMRA constructor assigns under the same mutex.
        std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
        glog.info("Getting _OSDeviceName which is %s", _osDeviceName.c_str());
    }
    return textOut(_osDeviceName, out);
}
int EthernetPort::getPermanentAddress(std::string& out) const { return textOut(_permanentAddress, out); }
int EthernetPort::getPortPciProductStr(std::string& out) const { return textOut(_pciProductStr, out); }

int EthernetPort::getPortSupportedSpeed(uint64_t& out) const {
    // Zero stands for an unknown speed and is not handed out; the caller's variable stays as it
    // was.
    if (_supportedSpeed == 0) return 1;
    out = _supportedSpeed;
    return 0;
}
int EthernetPort::getPortSpeed(uint64_t& out) const {
    // Unlike the supported speed, the 0 of an unknown speed is written to the argument as well as
    // being signalled by the return value 1.
    out = _speed;
    return _speed == 0 ? 1 : 0;
}
int EthernetPort::getPortMaxFrameSize(uint64_t& out) const {
    if (_maxFrameSize == 0) return 1;
    out = _maxFrameSize;
    return 0;
}
int EthernetPort::getIRQNumber(uint32_t& out) const {
    if (_irq == 0) return 1;
    out = _irq;
    return 0;
}
int EthernetPort::getEthStats(ethStats_st& out) const {
    if (!_ethStats.valid) return 1;
    out = _ethStats;
    return 0;
}
int EthernetPort::getDefaultGateway(route_t& out) const {
    // The first route in list order whose flags contain G wins: with flags "U" and then "UG", the
    // second route is returned. Without such a route the argument is untouched.
    for (const route_t& r : _routes.routes) {
        if (r.flags.find('G') != std::string::npos) {
            out = r;
            return 0;
        }
    }
    return 1;
}

int EthernetPort::setPortNumber(const uint16_t& v) {
    _portNumber = v;
    return 0;
}
int EthernetPort::setPortLinkType(const EthPortLinkEnum& v) {
    _linkType = v;
    return 0;
}
int EthernetPort::setPortType(const EthPortTypeEnum& v) {
    _portType = v;
    return 0;
}
int EthernetPort::setPortState(const EthPortStateEnum& v) {
    _portState = v;
    return 0;
}
int EthernetPort::setPortStatus(const ORN::operationalStatus& v) {
    _portStatus = v;
    return 0;
}
int EthernetPort::setAddressOrigin(const EthPortAddressOriginEnum& v) {
    _addressOrigin = v;
    return 0;
}
int EthernetPort::setVirtualPortNumber(const uint16_t& v) {
    _virtualPortNumber = v;
    return 0;
}
int EthernetPort::setFullDuplex(const bool& v) {
    _fullDuplex = v;
    return 0;
}
int EthernetPort::setAutoSense(const bool& v) {
    _autoSense = v;
    return 0;
}
int EthernetPort::setPortPciInfo(const pcidev_t& v) {
    _pci = v;
    return 0;
}
int EthernetPort::setPermanentAddress(const std::string& v) {
    _permanentAddress = v;
    return 0;
}
int EthernetPort::setPortPciProductStr(const std::string& v) {
    _pciProductStr = v;
    return 0;
}
int EthernetPort::setPortSupportedSpeed(const uint64_t& v) {
    _supportedSpeed = v;
    return 0;
}
int EthernetPort::setPortSpeed(const uint64_t& v) {
    _speed = v;
    return 0;
}
int EthernetPort::setPortMaxFrameSize(const uint64_t& v) {
    _maxFrameSize = v;
    return 0;
}
int EthernetPort::setIRQNumber(const uint32_t& v) {
    _irq = v;
    return 0;
}

int EthernetPort::addCapabilities(const EthPortCapabilityEnum& v) {
    _capabilities.push_back(v);
    return 0;
}
int EthernetPort::addEnabledCapabilities(const EthPortCapabilityEnum& v) {
    _enabledCapabilities.push_back(v);
    return 0;
}
int EthernetPort::addNetworkAddress(const std::string& address) {
    // Keeps each address once, in the order first added. The comparison is on the text, so two
    // spellings of one address are kept as two entries.
    if (std::find(_networkAddresses.begin(), _networkAddresses.end(), address) == _networkAddresses.end())
        _networkAddresses.push_back(address);
    return 0;
}
int EthernetPort::dropNetworkAddress(const std::string& address) {
    for (const std::string& a : _networkAddresses)
        if (a == address) _log.info("need to delete %s", a.c_str());
    return 0;
}

// Both helpers get the new name before they are refreshed, so that they read the right interface.
// Only the ifconfig result is returned; a failed route refresh goes unreported, and the name stays
// set either way.
int EthernetPort::setOsDeviceName(const std::string& name) {
    std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
    _osDeviceName = name;
    glog.info("Set _OSDeviceName to %s", _osDeviceName.c_str());
    _ifconfig.setIfLogicalName(name);
    _routes.setIfLogicalName(name);
    _routes.refresh();
    return _ifconfig.refresh();
}

int EthernetPort::updateVirtualPortNumber(const pcidev_t& pci) {
    std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
    _log.info("updateVirtualPortNumber() for device %s", _osDeviceName.c_str());
    // Pairs of PCI functions share a number: functions 0 and 1 give 1, 2 and 3 give 2, and 6 gives
    // 4. On an adapter that is not partitioned, or without a probe, the old number stays and the
    // result is still 0.
    if (pNetMRI && pNetMRI->isAdapterPartitioned(pci)) _virtualPortNumber = static_cast<uint16_t>((pci.function + 2) / 2);
    return 0;
}

int EthernetPort::refreshEthStats() {
    std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
    net_if* p = pNetMRI ? pNetMRI->_get_eth_stats(_osDeviceName) : nullptr;
    if (!p) {
        // The old counters stay in the structure, but with valid cleared getEthStats refuses to
        // return them.
        _ethStats.valid = false;
        return 1;
    }
    _ethStats.valid = true;
    _ethStats.sampleTime = ORN::hostTime();
    _ethStats.osDeviceName = _osDeviceName;
    _ethStats.bytesTransmitted = p->bytesTransmitted;
    _ethStats.bytesReceived = p->bytesReceived;
    _ethStats.packetsTransmitted = p->packetsTransmitted;
    _ethStats.packetsReceived = p->packetsReceived;
    // Keeps the low 32 bits, so these error counters wrap: 0x100000005 is stored as 5. The byte
    // and packet counters above are assigned without this cut.
    auto low = [](uint64_t v) { return static_cast<uint32_t>(v & 0xFFFFFFFFu); };
    _ethStats.alignmentErrors = low(p->alignmentErrors);
    _ethStats.fcsErrors = low(p->fcsErrors);
    _ethStats.singleCollisionFrames = low(p->singleCollisionFrames);
    _ethStats.multipleCollisionFrames = low(p->multipleCollisionFrames);
    _ethStats.deferredTransmissions = low(p->deferredTransmissions);
    _ethStats.lateCollisions = low(p->lateCollisions);
    _ethStats.excessiveCollisions = low(p->excessiveCollisions);
    _ethStats.internalMACTransmitErrors = low(p->macTransmitErrors);
    _ethStats.internalMACReceiveErrors = low(p->macReceiveErrors);
    return 0;
}

bool EthernetPort::refreshPortState() {
    std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
    // Reads into a separate object so that the old state is still there to compare with, and a
    // failed read changes nothing. The caller sees that failure as false, the same as no change.
    ifconfigData fresh(_osDeviceName);
    if (fresh.refresh() != 0) return false;
    const bool changed = fresh.portState != _portState || fresh.portStatus != _portStatus;
    // The speed is read again only when the state or status differs from the stored one.
    if (changed) {
        _portState = fresh.portState;
        _portStatus = fresh.portStatus;
        net_if* p = pNetMRI ? pNetMRI->_get_eth_settings(_osDeviceName) : nullptr;
        uint64_t speed = 0;
        // The probe's value is multiplied by 1000000, so 10000 becomes 10000000000. That no longer
        // fits 32 bits, hence the widening before the multiplication. A port that is not OK or has
        // no known speed gets 0, which both speed getters report as 1.
        if (_portStatus == ORN::OPSTATUS_OK && p && isLinkSpeedKnown(p->link_speed))
            speed = uint64_t{p->link_speed} * 1000000u;
        _speed = _supportedSpeed = speed;
    }
    // An empty list keeps the aliases found earlier, and a change of aliases alone does not make
    // the result true.
    if (!fresh.ipv4Aliases.empty()) _ifconfig.ipv4Aliases = fresh.ipv4Aliases;
    if (!fresh.ipv6Aliases.empty()) _ifconfig.ipv6Aliases = fresh.ipv6Aliases;
    return changed;
}

// The result reflects state and status only; new counter values, or a failure to read them, do not
// count as a change.
bool EthernetPort::refresh() {
    refreshEthStats();
    return refreshPortState();
}
