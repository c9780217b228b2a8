// Value types of the Ethernet data adapter: the port enumerations, one counter sample of a port,
// a route, the hypervisor's IP addresses and MTUs as the Ethernet provider hands them over.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// CIM LinkTechnology.
enum EthPortLinkEnum : int32_t {
    ETH_LINK_UNKNOWN = 0,
    ETH_LINK_ETHERNET = 2,
};

// CIM EnabledState values a port takes.
enum EthPortStateEnum : int32_t {
    ETH_PORT_STATE_INITIAL = 0,
    ETH_PORT_STATE_ENABLED = 2,            // link up
    ETH_PORT_STATE_DISABLED = 3,           // link down as a refresh sees it, or settings unreadable
    ETH_PORT_STATE_ENABLED_OFFLINE = 6,    // link down as construction sees it
};

// CIM_EthernetPort PortType values the adapter gives.
enum EthPortTypeEnum : int32_t {
    ETH_PORT_TYPE_NOT_SET = 0,
    ETH_PORT_TYPE_OTHER = 1,
    ETH_PORT_TYPE_10BASET = 50,
    ETH_PORT_TYPE_100BASET = 52,
    ETH_PORT_TYPE_1000BASET = 53,
    ETH_PORT_TYPE_10GBASET = 55,
    ETH_PORT_TYPE_1000BASESX = 102,
};

// CIM_EthernetPort Capabilities.
enum EthPortCapabilityEnum : int32_t {
    ETH_CAPABILITY_UNKNOWN = 0,
    ETH_CAPABILITY_OTHER = 1,
    ETH_CAPABILITY_ALERT_ON_LAN = 2,
    ETH_CAPABILITY_WAKE_ON_LAN = 3,
};

// CIM AddressOrigin.
enum EthPortAddressOriginEnum : int32_t {
    ETH_ADDRESS_ORIGIN_UNKNOWN = 0,
    ETH_ADDRESS_ORIGIN_STATIC = 3,
    ETH_ADDRESS_ORIGIN_DHCP = 4,
};

// One counter sample of a port. The 32-bit counters hold the low 32 bits of the driver's.
struct ethStats_st {
    uint64_t bytesTransmitted = 0;
    uint64_t bytesReceived = 0;
    uint64_t packetsTransmitted = 0;
    uint64_t packetsReceived = 0;
    uint32_t alignmentErrors = 0;
    uint32_t fcsErrors = 0;
    uint32_t singleCollisionFrames = 0;
    uint32_t multipleCollisionFrames = 0;
    uint32_t deferredTransmissions = 0;
    uint32_t lateCollisions = 0;
    uint32_t excessiveCollisions = 0;
    uint32_t internalMACTransmitErrors = 0;
    uint32_t internalMACReceiveErrors = 0;
    bool valid = false;  // false until a sample was taken
    std::string osDeviceName;
    time_t sampleTime = 0;  // seconds since the epoch
};

// One route of a port. Nothing fills a port's routes.
struct route_t {
    std::string destination;
    uint16_t prefixLength = 0;
    std::string gateway;
    std::string netmask;
    std::string flags;  // "G" marks the default gateway
    uint16_t metric = 0;
    uint16_t ref = 0;
    uint16_t use = 0;
    std::string family;  // "ipv4" or "ipv6"
};

struct ipv4addr_t {
    std::string ipAddress;
    std::string subnetMask;
    std::string reserved;  // carried through, never set
};

// One IPv4 address of the hypervisor's IP endpoints.
struct ipv4alias_t {
    std::string ifName;     // the Name of the hypervisor's IP endpoint ("vmk0")
    int addressOrigin = 0;  // 0 unknown, 3 static, 4 DHCP; set by the adapter
    ipv4addr_t addr;
};

struct ipv6addr_t {
    std::string ipAddress;
    uint16_t prefixLength = 0;
    std::string reserved;
};

struct ipv6alias_t {
    std::string ifName;
    int addressOrigin = 0;
    ipv6addr_t addr;
};

// The MTU of one hypervisor Ethernet port.
struct ethport_t {
    std::string osDeviceName;  // the port's ElementName ("vmnic0")
    uint64_t mtu = 0;
};
