// The probe's records, the listing of every NIC and the by-name refreshes.
#include "EthernetMRI.h"

#include "NativeMgmt.h"
#include "hostpath/HostPath.h"
#include "nicnodes/NicNodes.h"
#include "pci/PCIMRI.h"

#include <algorithm>
#include <dirent.h>

const char link_status_text[5][20] = {"unknown", "up", "down", "failed", "degraded"};

namespace {

constexpr const char* kDriverDir = "/vmfs/devices/char/vmkdriver/";

enum class Family { Classic, Emulex, Mellanox };

Family familyOf(uint32_t vendorId) {
    if (vendorId == 0x10DF || vendorId == 0x19A2) return Family::Emulex;
    if (vendorId == 0x15B3) return Family::Mellanox;
    return Family::Classic;
}

}  // namespace

// ---- net_if -------------------------------------------------------------------------------------

net_if::net_if(Logger& logger) : log(logger) {
    log.info("net_if cxtor()");
    _init_netif_data();
}

net_if::~net_if() { log.info("net_if dxtor()"); }

void net_if::_init_netif_data() {
    log.info("_init_netif_data");
    fd = -1;
    n_stats = 0;
    ifName.clear();
    driverName.clear();
    driverVersion.clear();
    firmwareVersion.clear();
    busInfo.clear();
    pciDomain = pciBus = pciDevice = pciFunction = 0;
    linkStatus = 0;
    link_speed = kLinkSpeedUnknown;
    duplex = 0xFF;
    port_type = auto_neg = wakeOnLanSupported = wakeOnLanEnabled = 0;
    mtu = sampleInterval = 0;
    bytesReceived = bytesTransmitted = packetsReceived = packetsTransmitted = 0;
    alignmentErrors = deferredTransmissions = excessiveCollisions = fcsErrors = 0;
    macReceiveErrors = macTransmitErrors = lateCollisions = multipleCollisionFrames = singleCollisionFrames = 0;
    currentMAC.clear();
    permanentMAC.clear();
    pciVendorId = pciDeviceId = 0;
    pciAddress.clear();
}

void net_if::print() const {
    auto u = [](uint64_t v) { return static_cast<unsigned long long>(v); };
    log.info("Number of u64s returned for GSTATS: %u", n_stats);
    log.info("interface name: %s", ifName.c_str());
    log.info("driver name: %s", driverName.c_str());
    log.info("driver version: %s", driverVersion.c_str());
    log.info("firmware version: %s", firmwareVersion.c_str());
    log.info("bus info: %s", busInfo.c_str());
    log.info("PCI address: %04x:%02x:%02x.%x (%s)", pciDomain, pciBus, pciDevice, pciFunction, pciAddress.c_str());
    log.info("current MAC: %s", currentMAC.c_str());
    log.info("permanent MAC: %s", permanentMAC.c_str());
    int l = linkStatus >= 0 && linkStatus < 5 ? linkStatus : 0;
    log.info("physical link status: %d %s\n", linkStatus, link_status_text[l]);
    log.info("speed: %u", link_speed);
    log.info("duplex: %u", duplex);
    log.info("port: %u", port_type);
    log.info("auto-negotiation: %u", auto_neg);
    log.info("wake-on-LAN supported: %x", wakeOnLanSupported);
    log.info("wake-on-LAN enabled: %x", wakeOnLanEnabled);
    log.info("MTU: %u", mtu);
    log.info("sample interval: %u", sampleInterval);
    log.info("Statistics");
    log.info("  bytes received: %llu, transmitted: %llu", u(bytesReceived), u(bytesTransmitted));
    log.info("  packets received: %llu, transmitted: %llu", u(packetsReceived), u(packetsTransmitted));
    log.info("  alignment errors: %llu, deferred: %llu, excessive collisions: %llu, FCS errors: %llu",
             u(alignmentErrors), u(deferredTransmissions), u(excessiveCollisions), u(fcsErrors));
    log.info("  MAC receive errors: %llu, MAC transmit errors: %llu", u(macReceiveErrors), u(macTransmitErrors));
    log.info("  late collisions: %llu, multiple: %llu, single: %llu", u(lateCollisions), u(multipleCollisionFrames),
             u(singleCollisionFrames));
}

// ---- EthernetMRI --------------------------------------------------------------------------------

EthernetMRI::EthernetMRI(Logger& logger) : log(logger) {
    log.appendLogSource(":");
    log.appendLogSource("EthernetMRI");
    log.info("cxtor()");
    pciMRI = new PCIMRI(logger);
}

EthernetMRI::~EthernetMRI() {
    log.info("dxtor()");
    for (net_if& p : netifs) {
        if (p.fd != -1) {
            nicnode_close(p.fd);
            p.fd = -1;
        }
    }
    delete pciMRI;
}

EthernetMRI* EthernetMRI::_init_network_data() {
    log.info("_init_network_data");
    // A record's descriptor belongs to this probe; a rebuild must not leave it open.
    for (net_if& p : netifs) {
        if (p.fd != -1) {
            nicnode_close(p.fd);
            p.fd = -1;
        }
    }
    netifs.clear();
    numNetifs = 0;
    return this;
}

int EthernetMRI::_get_interface_list(std::vector<std::string>& names) {
    log.info("_get_interface_list() function ");
    names.clear();
    std::string dir = ORN::hostPath(kDriverDir);
    DIR* d = opendir(dir.c_str());
    if (!d) {
        log.info("No file entries in %s found ", dir.c_str());
        return 1;
    }
    std::vector<std::string> entries;
    while (dirent* e = readdir(d)) entries.emplace_back(e->d_name);
    closedir(d);
    std::sort(entries.begin(), entries.end());  // byte order: vmnic10 before vmnic2
    for (const std::string& name : entries) {
        if (name.empty() || name[0] == '.' || name.find("vmnic") == std::string::npos) continue;
        log.info("Interface name %s Found! ", name.c_str());
        names.push_back(name);
    }
    if (names.empty()) {
        log.info("No valid interface names found! ");
        return 1;
    }
    log.info("Total valid Interface names found is %d", static_cast<int>(names.size()));
    return 0;
}

int EthernetMRI::_get_interface_list_550(std::vector<std::string>& classic, std::vector<std::string>& emulex,
                                         std::vector<std::string>& mellanox,
                                         std::vector<std::string>& emulexAddresses) {
    _get_interface_list(classic);
    log.info("Total devname nic Count %d", static_cast<int>(classic.size()));
    const std::vector<PCIDevice>& devices = pciMRI->pciDevices;
    log.info("Total pci Device Count %d", static_cast<int>(devices.size()));
    if (devices.empty()) {
        log.info("ERROR finding any PCI Devices from PCIMRI!!!");
        return 1;
    }
    for (const PCIDevice& d : devices) {
        if (d.devName.size() < 5 || d.devName.compare(2, 3, "nic") != 0) continue;
        if (std::find(classic.begin(), classic.end(), d.devName) != classic.end()) continue;
        switch (familyOf(static_cast<uint32_t>(d.vendorID))) {
        case Family::Emulex:
            emulex.push_back(d.devName);
            emulexAddresses.push_back(d.busdevfuncStr);
            break;
        case Family::Mellanox:
            if (d.moduleName.find("nmlx5") != std::string::npos) break;  // its own provider reports it
            mellanox.push_back(d.devName);
            break;
        case Family::Classic:
            log.info("ERROR : found an unsupported ethernet card from PCIMRI!!!");
            log.info("Ethernet card  devname %s", d.devName.c_str());
            log.info("Ethernet card busdevfuncstr %s", d.busdevfuncStr.c_str());
            break;
        }
    }
    if (classic.empty() && emulex.empty() && mellanox.empty()) {
        log.info("No valid interface names found! ");
        return 1;
    }
    return 0;
}

int EthernetMRI::get_network_data() {
    std::vector<std::string> classic, emulex, mellanox, addresses;
    _init_network_data();
    _listed.clear();
    int rc = _get_interface_list_550(classic, emulex, mellanox, addresses);
    if (rc != 0) return rc;
    _listed = classic;
    _listed.insert(_listed.end(), emulex.begin(), emulex.end());
    _listed.insert(_listed.end(), mellanox.begin(), mellanox.end());

    for (const std::string& name : classic) {
        net_if rec(log);
        rec.ifName = name;
        if (_get_socket_desc(&rec) != 0) continue;  // no record for a node that cannot be opened
        _classic_queries(&rec);
        netifs.push_back(rec);
    }
    for (size_t k = 0; k < emulex.size(); ++k) {
        net_if rec(log);
        rec.ifName = emulex[k];
        rec.pciAddress = addresses[k];
        _emulex_queries(&rec);
        netifs.push_back(rec);
    }
    for (const std::string& name : mellanox) {
        net_if rec(log);
        rec.ifName = name;
        _mellanox_queries(&rec);
        netifs.push_back(rec);
    }
    numNetifs = static_cast<int>(netifs.size());
    return 0;
}

void EthernetMRI::_classic_queries(net_if* p) {
    _get_driver_info(p);
    _get_link_status(p);
    _get_eth_settings(p);
    _get_eth_stats(p);
    _get_curr_MAC(p);
    _get_mtu(p);
    _get_coalesce(p);
    _get_wol_settings(p);
}

void EthernetMRI::_emulex_queries(net_if* p) {
    _get_eth_pci_info_550(p);
    _get_eth_stats_550(p);
    _get_coalesce_550(p);
    _get_perm_MAC_550(p);
    _get_mtu_550(p);
    _get_wol_settings_550(p);
    _get_link_state_550(p);
    _get_link_status_550(p);
    _get_driver_info_550(p);
}

void EthernetMRI::_mellanox_queries(net_if* p) {
    _get_eth_pci_info_600(p);
    _get_eth_stats_600(p);
    _get_coalesce_600(p);
    _get_perm_MAC_600(p);
    _get_mtu_600(p);
    _get_wol_settings_600(p);
    _get_link_status_600(p);
    _get_driver_info_600(p);
}

net_if* EthernetMRI::_find_interface(const std::string& ifName) {
    for (int k = 0; k < numNetifs && k < static_cast<int>(netifs.size()); ++k)
        if (netifs[k].ifName == ifName) return &netifs[k];
    return nullptr;
}

net_if* EthernetMRI::_get_link_status(const std::string& ifName) {
    net_if* p = _find_interface(ifName);
    if (!p) return nullptr;
    switch (familyOf(p->pciVendorId)) {
    case Family::Emulex: _get_link_state_550(p); break;
    case Family::Mellanox: _get_link_status_600(p); break;
    case Family::Classic: _get_link_status(p); break;
    }
    return p;
}

net_if* EthernetMRI::_get_eth_settings(const std::string& ifName) {
    net_if* p = _find_interface(ifName);
    if (!p) return nullptr;
    switch (familyOf(p->pciVendorId)) {
    case Family::Emulex: _get_link_status_550(p); break;
    case Family::Mellanox: _get_link_status_600(p); break;
    case Family::Classic: _get_eth_settings(p); break;
    }
    return p;
}

net_if* EthernetMRI::_get_eth_stats(const std::string& ifName) {
    net_if* p = _find_interface(ifName);
    if (!p) return nullptr;
    switch (familyOf(p->pciVendorId)) {
    case Family::Emulex: _get_eth_stats_550(p); break;
    case Family::Mellanox: _get_eth_stats_600(p); break;
    case Family::Classic: _get_eth_stats(p); break;
    }
    return p;
}

net_if* EthernetMRI::_update_network_data(const std::string& ifName) {
    log.info("update_network_data");
    net_if* p = _find_interface(ifName);
    if (!p) return nullptr;
    switch (familyOf(p->pciVendorId)) {
    case Family::Emulex: _emulex_queries(p); break;
    case Family::Mellanox: _mellanox_queries(p); break;
    case Family::Classic: _classic_queries(p); break;
    }
    return p;
}
