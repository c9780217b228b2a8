// EthernetMRI: the driver-level view of the hypervisor's network interfaces.
//
// The probe lists the NIC interfaces of three driver families and keeps one net_if record per
// interface with what its driver reports:
//   - classic drivers: the interface's device node under "/dev/" and the ethtool ioctls, through
//     the node seam of nicnodes/NicNodes.h;
//   - Emulex and Mellanox native drivers: the driver-management library (NativeMgmt.h).
// get_network_data builds the records once; the by-name operations refresh a record's link,
// settings and counters later. The family of a record follows its PCI vendor id (0 for classic
// records): 0x10DF or 0x19A2 Emulex, 0x15B3 Mellanox, anything else classic.
//
// No threads and no lock of its own: one caller at a time (the Ethernet data adapter, under its
// mutex). Nothing is thrown; every failure is a log line and an int result.
#pragma once

#include "logcore/Logger.h"
#include "mgmtport/mgmtport.h"
#include "pci/pcidev.h"

#include <cstdint>
#include <string>
#include <vector>

class PCIMRI;

// Link status texts, indexed by net_if::linkStatus (only 0 to 2 are produced).
extern const char link_status_text[5][20];

// Link speed in Mb/s that the driver does not know.
inline constexpr uint32_t kLinkSpeedUnknown = 0xFFFFFFFF;
// False for kLinkSpeedUnknown and for the 16-bit form of it (0xFFFF) some drivers still report.
inline bool isLinkSpeedKnown(uint32_t mbps) { return mbps != kLinkSpeedUnknown && mbps != 0xFFFF; }

struct net_if {
    explicit net_if(Logger& log);
    net_if(const net_if&) = default;
    net_if& operator=(const net_if&) = default;
    ~net_if();

    // Resets every field to its starting value (the descriptor is not closed).
    void _init_netif_data();
    // Logs the record, one labelled line per field.
    void print() const;

    int fd;              // the classic device node's descriptor; -1 when not open (always for natives)
    uint32_t n_stats;    // the driver's statistic count, as last read
    std::string ifName;  // the hypervisor's interface name ("vmnic0")
    std::string driverName;
    std::string driverVersion;
    std::string firmwareVersion;
    std::string busInfo;  // the classic driver's bus text
    int pciDomain, pciBus, pciDevice, pciFunction;
    int linkStatus;       // 0 unknown, 1 up, 2 down
    uint32_t link_speed;  // Mb/s; kLinkSpeedUnknown when unknown
    uint8_t duplex;       // 0 half, 1 full, 0xFF unknown
    uint8_t port_type;    // the ethtool port (connector) code
    uint8_t auto_neg;     // non-zero when on
    uint8_t wakeOnLanSupported;  // low eight bits of the masks
    uint8_t wakeOnLanEnabled;
    uint32_t mtu;  // 65535 from every family; no driver reports a real MTU
    uint32_t sampleInterval;
    // Counters, as the driver reports them.
    uint64_t bytesReceived, bytesTransmitted, packetsReceived, packetsTransmitted;
    uint64_t alignmentErrors, deferredTransmissions, excessiveCollisions, fcsErrors;
    uint64_t macReceiveErrors, macTransmitErrors, lateCollisions, multipleCollisionFrames, singleCollisionFrames;
    std::string currentMAC;    // 12 upper-case hex digits
    std::string permanentMAC;  // same form
    uint32_t pciVendorId;      // chooses the family of later queries
    uint32_t pciDeviceId;
    std::string pciAddress;  // the PCI list's address text; names the Emulex requests
    Logger log;
};

class EthernetMRI {
public:
    explicit EthernetMRI(Logger& log);
    ~EthernetMRI();
    EthernetMRI(const EthernetMRI&) = delete;
    EthernetMRI& operator=(const EthernetMRI&) = delete;

    // Rebuilds the record list: 0, or 1 when no NIC was found (no records then).
    int get_network_data();
    // Closes the records' descriptors and empties the list.
    EthernetMRI* _init_network_data();
    // The classic interface names of the driver node directory, in byte order: 0, or 1 when none.
    int _get_interface_list(std::vector<std::string>& names);
    // Every NIC: the classic names, then from the PCI list the Emulex names (with their address
    // texts, in parallel) and the Mellanox names. 0, or 1 when nothing was found.
    int _get_interface_list_550(std::vector<std::string>& classic, std::vector<std::string>& emulex,
                                std::vector<std::string>& mellanox, std::vector<std::string>& emulexAddresses);
    // Every name the last get_network_data listed, also those that got no record.
    const std::vector<std::string>& listedInterfaceNames() const { return _listed; }

    // The first record of that name, or null.
    net_if* _find_interface(const std::string& ifName);
    // By name: refresh one part of the record with its family's query; the record, or null.
    net_if* _get_link_status(const std::string& ifName);
    net_if* _get_eth_settings(const std::string& ifName);
    net_if* _get_eth_stats(const std::string& ifName);
    net_if* _update_network_data(const std::string& ifName);

    // Classic queries: the ioctl's result (0 success), -1 or 1 where stated.
    int _get_socket_desc(net_if* p);
    int _get_driver_info(net_if* p);
    int _get_link_status(net_if* p);
    int _get_eth_settings(net_if* p);
    int _get_eth_stats(net_if* p);
    int _get_curr_MAC(net_if* p);
    int _get_perm_MAC(net_if* p);
    int _get_mtu(net_if* p);
    int _get_coalesce(net_if* p);
    int _get_wol_settings(net_if* p);

    // Native queries (NativeQueries.cpp): 0 success, 1 failure; the record keeps its values on failure.
    int _get_eth_pci_info_550(net_if* p);
    int _get_eth_stats_550(net_if* p);
    int _get_coalesce_550(net_if* p);
    int _get_perm_MAC_550(net_if* p);
    int _get_mtu_550(net_if* p);
    int _get_wol_settings_550(net_if* p);
    int _get_link_state_550(net_if* p);
    int _get_link_status_550(net_if* p);
    int _get_driver_info_550(net_if* p);
    int _get_eth_pci_info_600(net_if* p);
    int _get_eth_stats_600(net_if* p);
    int _get_coalesce_600(net_if* p);
    int _get_perm_MAC_600(net_if* p);
    int _get_mtu_600(net_if* p);
    int _get_wol_settings_600(net_if* p);
    int _get_link_state_600(net_if* p);
    int _get_link_status_600(net_if* p);
    int _get_driver_info_600(net_if* p);

    // Location and partitioning (NicLocation.cpp).
    physloc_t get_dev_loc(const pcidev_t& pci);
    bool isAdapterPartitioned(const pcidev_t& pci);

    void print() {}

    std::vector<net_if> netifs;  // the records, in list order
    int numNetifs = 0;           // always netifs.size()
    PCIMRI* pciMRI = nullptr;    // owned
    Logger log;

private:
    void _emulex_queries(net_if* p);
    void _mellanox_queries(net_if* p);
    void _classic_queries(net_if* p);
    std::vector<std::string> _listed;
};
