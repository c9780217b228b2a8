// What a port needs beyond its driver record: PCI names (lspciData), link settings in the port's
// form (ethtoolData), link state with the hypervisor's IP addresses and their origins
// (ifconfigData) and routes (routeData). Each reads the probe in pNetMRI under nicadapterMutex();
// without a probe every interface counts as not found.
#pragma once

#include "EthernetTypes.h"
#include "logcore/Logger.h"
#include "opstatus/OperationalStatus.h"
#include "pci/pcidev.h"

#include <string>
#include <vector>

// Removes leading and trailing blanks (the space character only).
void trim(std::string& text);

class lspciData {
public:
    lspciData(const pcidev_t& pci, Logger& log);
    lspciData(const lspciData&) = default;
    lspciData& operator=(const lspciData&) = default;
    virtual ~lspciData();

    // Names and ids of the function from the probe's PCI inventory: 1 when no names were found.
    int refresh();

    std::string model = "Unavailable";  // vendor name, a space, product name
    std::string vendorName = "Unavailable";
    std::string revision = "Unavailable";  // two hex digits
    uint32_t vendorId = 0;
    uint32_t deviceId = 0;
    uint32_t subDeviceId = 0;
    uint32_t subVendorId = 0;

private:
    Logger _log;
    pcidev_t _pci;
};

class ethtoolData {
public:
    explicit ethtoolData(const std::string& ifName) : _ifName(ifName) {}

    // Link and settings of the interface: 1 when the link is unknown (nothing else set then).
    int refresh();
    // The port type the rule gives for a link speed (Mb/s) and port code, starting from 102 for
    // port code 3 (fibre) and 0 otherwise.
    static EthPortTypeEnum portTypeFor(uint32_t speedMbps, uint8_t portCode);

    uint64_t supportedSpeed = 0;  // bit/s
    uint64_t speed = 0;           // bit/s
    std::string link = "Unavailable";  // then "yes" or "no"
    EthPortTypeEnum portType = ETH_PORT_TYPE_NOT_SET;
    bool fullDuplex = false;
    bool autoSense = false;
    bool wakeOnLanSupported = false;
    bool wakeOnLanEnabled = false;

private:
    std::string _ifName;
};

class ifconfigData {
public:
    ifconfigData();
    explicit ifconfigData(const std::string& ifName);

    int setIfLogicalName(const std::string& ifName);
    // Link state and status from the probe; takes the provider's addresses (all of them, emptying
    // the lists) and finds their origins. 0.
    int refresh();
    int refreshIPv4Aliases();
    // Origin of every address: 4 when a DHCP lease names it, 3 when none does, 0 for all when the
    // lease directory cannot be read.
    void findAddrOrigin();
    int getAddressOrigin(EthPortAddressOriginEnum& out) const {
        out = addressOrigin;
        return 0;
    }

    std::vector<ipv4alias_t> ipv4Aliases;
    std::vector<ipv6alias_t> ipv6Aliases;
    EthPortStateEnum portState = ETH_PORT_STATE_INITIAL;
    ORN::operationalStatus portStatus = ORN::OPSTATUS_UNKNOWN;
    EthPortAddressOriginEnum addressOrigin = ETH_ADDRESS_ORIGIN_UNKNOWN;  // nothing sets it
    std::string ifLogicalName = "Unavailable";

private:
    void _initialize();
};

class routeData {
public:
    routeData();

    int setIfLogicalName(const std::string& ifName);
    // No route source exists: the list stays empty. 0.
    int refresh();

    std::vector<route_t> routes;
    std::string ifLogicalName = "Unavailable";

private:
    void _initialize();
};
