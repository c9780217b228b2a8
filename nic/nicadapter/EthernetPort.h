// One NIC port as the Ethernet data adapter describes it. Copied by value: the adapter hands out
// copies, and a copy refreshes itself from the probe (counters, link state and speed, and any IP
// addresses the provider has just handed over).
//
// Getters return 0 and fill their out-parameter, or 1 when the value is missing ("Unavailable",
// 0, or no valid sample); see each for what happens to the argument then.
#pragma once

#include "EthernetTypes.h"
#include "PortData.h"
#include "logcore/Logger.h"
#include "opstatus/OperationalStatus.h"
#include "pci/pcidev.h"

#include <cstdint>
#include <string>
#include <vector>

class EthernetPort {
public:
    EthernetPort();
    explicit EthernetPort(Logger& log);
    EthernetPort(const EthernetPort&) = default;
    EthernetPort& operator=(const EthernetPort&) = default;
    virtual ~EthernetPort();

    int getPortNumber(uint16_t& out) const;
    int getPortLinkType(EthPortLinkEnum& out) const;
    int getPortType(EthPortTypeEnum& out) const;
    int getPortState(EthPortStateEnum& out) const;
    int getPortStatus(ORN::operationalStatus& out) const;
    int getAddressOrigin(EthPortAddressOriginEnum& out) const;
    int getVirtualPortNumber(uint16_t& out) const;
    int getFullDuplex(bool& out) const;
    int getAutoSense(bool& out) const;
    int getPortPciInfo(pcidev_t& out) const;
    int getOsDeviceName(std::string& out) const;       // logs through glog
    int getPermanentAddress(std::string& out) const;
    int getPortPciProductStr(std::string& out) const;
    int getPortSupportedSpeed(uint64_t& out) const;    // bit/s; argument untouched when 0
    int getPortSpeed(uint64_t& out) const;             // bit/s; argument set to 0 when 0
    int getPortMaxFrameSize(uint64_t& out) const;      // argument untouched when 0
    int getIRQNumber(uint32_t& out) const;
    int getEthStats(ethStats_st& out) const;           // 1 before the first valid sample
    // The first route flagged "G"; 1 when there is none (nothing fills the routes).
    int getDefaultGateway(route_t& out) const;

    std::vector<EthPortCapabilityEnum> getCapabilities() const { return _capabilities; }
    std::vector<EthPortCapabilityEnum> getEnabledCapabilities() const { return _enabledCapabilities; }
    std::vector<ipv4alias_t> getIPv4Addresses() const { return _ifconfig.ipv4Aliases; }
    std::vector<ipv6alias_t> getIPv6Addresses() const { return _ifconfig.ipv6Aliases; }
    // The port's network (MAC) addresses, in the order added.
    std::vector<std::string> getNetworkAddresses() const { return _networkAddresses; }

    int setPortNumber(const uint16_t& v);
    int setPortLinkType(const EthPortLinkEnum& v);
    int setPortType(const EthPortTypeEnum& v);
    int setPortState(const EthPortStateEnum& v);
    int setPortStatus(const ORN::operationalStatus& v);
    int setAddressOrigin(const EthPortAddressOriginEnum& v);
    int setVirtualPortNumber(const uint16_t& v);
    int setFullDuplex(const bool& v);
    int setAutoSense(const bool& v);
    int setPortPciInfo(const pcidev_t& v);
    int setPermanentAddress(const std::string& v);
    int setPortPciProductStr(const std::string& v);
    int setPortSupportedSpeed(const uint64_t& v);
    int setPortSpeed(const uint64_t& v);
    int setPortMaxFrameSize(const uint64_t& v);
    int setIRQNumber(const uint32_t& v);

    int addCapabilities(const EthPortCapabilityEnum& v);         // repeats allowed
    int addEnabledCapabilities(const EthPortCapabilityEnum& v);  // repeats allowed
    int addNetworkAddress(const std::string& address);           // once per text
    // Logs "need to delete " and the address for each equal entry; removes none.
    int dropNetworkAddress(const std::string& address);
    // Stores the name, gives it to the IP configuration and the routes and refreshes both;
    // the IP configuration's refresh result.
    int setOsDeviceName(const std::string& name);

    // Partitioned adapters: (function + 2) / 2; otherwise the number stays as it is.
    int updateVirtualPortNumber(const pcidev_t& pci);
    // Fresh counters from the probe; the sample is marked not valid when the interface is gone.
    int refreshEthStats();
    // Fresh link state and status; on a change also the speeds. Takes any new IP address lists.
    // True when the state or status changed.
    bool refreshPortState();
    // refreshEthStats, then refreshPortState; the latter's answer.
    bool refresh();

private:
    std::vector<std::string> _networkAddresses;
    ethStats_st _ethStats;
    Logger _log;
    std::vector<EthPortCapabilityEnum> _capabilities;
    std::vector<EthPortCapabilityEnum> _enabledCapabilities;
    std::string _permanentAddress = "Unavailable";
    EthPortLinkEnum _linkType = ETH_LINK_UNKNOWN;
    EthPortTypeEnum _portType = ETH_PORT_TYPE_NOT_SET;
    EthPortStateEnum _portState = ETH_PORT_STATE_INITIAL;
    EthPortAddressOriginEnum _addressOrigin = ETH_ADDRESS_ORIGIN_UNKNOWN;
    ORN::operationalStatus _portStatus = ORN::OPSTATUS_UNKNOWN;
    uint16_t _portNumber = 0;
    uint64_t _supportedSpeed = 0;
    uint64_t _speed = 0;
    std::string _osDeviceName = "Unavailable";
    uint64_t _maxFrameSize = 0;
    pcidev_t _pci;
    std::string _pciProductStr = "Unavailable";
    uint32_t _irq = 0;
    ifconfigData _ifconfig;
    routeData _routes;
    bool _fullDuplex = false;
    bool _autoSense = false;
    uint16_t _virtualPortNumber = 0;
};
