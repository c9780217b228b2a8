/*
 * Builds the list of adapters from the NIC probe once, in the constructor, and then serves copies
 * of it. _build turns each probed interface into a port, finds or creates the adapter it belongs
 * to, and fills both from the PCI and ethtool data before storing them. Afterwards updateAll
 * refreshes the stored ports in place, while forceReload only compares interface names and leaves
 * rebuilding to the caller. The probe is also published through the global pNetMRI, which the
 * ports read during their refreshes, so construction, destruction and refresh all run under the
 * same recursive mutex.
 */
#include "EthernetMRA.h"

#include "physloc/ORNPhysloc.h"

#include <strings.h>

#include <cstdio>

namespace {

bool sameSlot(const physloc_t& a, const physloc_t& b) { return a.byte[2] == b.byte[2]; }

// Slot, enclosure, blade, root complex and root port.
bool samePartitionedSlot(const physloc_t& a, const physloc_t& b) {
    return a.byte[2] == b.byte[2] && a.byte[7] == b.byte[7] && a.byte[5] == b.byte[5] && a.byte[4] == b.byte[4] &&
           a.byte[3] == b.byte[3];
}

// Compared with the low four bits of location byte 0: 0x88 & 0x0F is 8, so a location starting
// with 0x88 counts as embedded.
constexpr uint8_t kDetailEmbedded = 8;

}  // namespace

EthernetMRA* ethernetMRAFactory(Logger& log) { return new EthernetMRA(log); }

EthernetMRA::EthernetMRA(Logger& log) : _log(log) {
    _log.appendLogSource(":");
    _log.appendLogSource("EthernetMRA");
    _log.info("cxtor()");
    // The mutex has to be recursive: _build calls port methods such as setOsDeviceName and
    // refresh, which lock it again on this thread.
    std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
    glog = log;
    if (pNetMRI) _log.warn("another Ethernet data adapter is alive; its refreshes now read this adapter's probe");
    _probe = std::make_unique<EthernetMRI>(log);
    // Must be set before _build, because the ports built there fetch their statistics and
    // partitioning through this pointer.
    pNetMRI = _probe.get();
    _build(log);
    pEth = nullptr;  // pointed into the probe's records only while they were built into ports
    _eventDetected = false;
}

EthernetMRA::~EthernetMRA() {
    _log.info("dxtor()");
    std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
    // A newer adapter may have replaced the pointer with its own probe; clearing it then would cut
    // that adapter's ports off from their data. When it is still ours, it is cleared before the
    // probe is destroyed so that no port follows a dangling pointer.
    if (pNetMRI == _probe.get()) {
        pNetMRI = nullptr;
        pEth = nullptr;
    }
    _probe.reset();
    _adapters.clear();
}

void EthernetMRA::_build(Logger& callerLog) {
    int rc = _probe->get_network_data();
    const std::vector<std::string>& listed = _probe->listedInterfaceNames();
    // Recorded before the result is checked, so forceReload has a baseline even when the probe
    // failed and no adapter was built.
    _listedAtBuild.insert(listed.begin(), listed.end());
    if (rc != 0) {
        _log.info("EthernetMRI ERROR!  No network data retrieved!!!");
        return;
    }
    _log.info("looking for ethernet PCI devices...");
    const bool partitionable = ORN::ORNPhysloc::isTorvaZindle();
    int embeddedAdapters = 0;

    for (net_if& rec : _probe->netifs) {
        EthernetPort port(_log);
        port.setPortLinkType(ETH_LINK_ETHERNET);
        port.setPortState(ETH_PORT_STATE_INITIAL);
        pEth = &rec;
        pcidev_t pci;
        pci.segment = rec.pciDomain;
        pci.bus = rec.pciBus;
        pci.device = rec.pciDevice;
        pci.function = rec.pciFunction;
        physloc_t loc = _probe->get_dev_loc(pci);

        // The adapter this port belongs to: the first whose location (or, embedded, whose port's
        // PCI device) matches.
        int match = -1;
        for (size_t a = 0; a < _adapters.size() && match < 0; ++a) {
            physloc_t have;
            _adapters[a].getPhysLoc(have);
            // The slot comparisons use only the adapter's location, so its first port settles
            // them. The embedded comparison needs each port's own PCI address.
            for (const EthernetPort& other : _adapters[a].getPorts()) {
                bool same;
                if (loc.byte[2] != 0 && !partitionable) {
                    _log.info("Upcard: comparing new slot %d with in-table slot %d...", loc.byte[2], have.byte[2]);
                    same = sameSlot(loc, have);
                } else if (loc.byte[2] != 0) {
                    _log.info("Server is TZ...Upcard: comparing new - Enclosure %d, blade %d, RootComplex %d, "
                              "RootPortNum %d, slot %d with in-table -  Enclosure %d, blade %d, RootComplex %d, "
                              "RootPortNum %d, slot %d...",
                              loc.byte[7], loc.byte[5], loc.byte[4], loc.byte[3], loc.byte[2], have.byte[7],
                              have.byte[5], have.byte[4], have.byte[3], have.byte[2]);
                    same = samePartitionedSlot(loc, have);
                } else {
                    _log.info("Embedded: comparing by pci bus,dev...");
                    pcidev_t o;
                    other.getPortPciInfo(o);
                    // The function number is left out, so functions 0 and 1 of one embedded device
                    // become two ports of one adapter.
                    same = o.segment == pci.segment && o.bus == pci.bus && o.device == pci.device;
                }
                if (same) {
                    match = static_cast<int>(a);
                    break;
                }
            }
        }

        // All changes go into this copy and reach _adapters only at the end of the pass, by append
        // for a new adapter or by overwrite for a matched one.
        EthernetAdapterDataObject working(callerLog);
        uint16_t portNumber;
        if (match >= 0) {
            _log.info("Adapter for current eth interface already in vector...");
            working = _adapters[match];
            unsigned ports;
            working.getNumberOfPorts(ports);
            portNumber = static_cast<uint16_t>(ports + 1);
        } else {
            _log.info(">>>> FOUND NEW ETHERNET ADAPTER %d...", static_cast<int>(_adapters.size() + 1));
            working.setAdapterStatus(ORN::OPSTATUS_OK);
            working.setControllerNumber(static_cast<unsigned>(_adapters.size() + 1));
            portNumber = 1;
        }

        port.setPortPciInfo(pci);
        // Embedded adapters are numbered from 1 in byte 1, in order of discovery. With two of
        // them, the first gets 1 and the second 2, and a later port of the first is given 1 again.
        if ((loc.byte[0] & 0x0F) == kDetailEmbedded) {
            if (match < 0) {
                loc.byte[1] = static_cast<uint8_t>(++embeddedAdapters);
            } else {
                // A further port keeps its adapter's number, also when another embedded adapter's
                // port came between.
                physloc_t have;
                working.getPhysLoc(have);
                loc.byte[1] = have.byte[1];
            }
        }
        _log.info("Return from get_dev_loc(): slot is %d, subslot is %d, detail is %d...", loc.byte[2], loc.byte[1],
                  loc.byte[0] & 0x0F);
        working.setPhysLoc(loc);
        port.setPortNumber(portNumber);

        for (const ethport_t& e : _ethdata) {
            if (e.osDeviceName == rec.ifName) {
                _log.info("osName Match...");
                port.setPortMaxFrameSize(e.mtu);
                break;
            }
        }

        lspciData names(pci, callerLog);
        // On failure a new adapter keeps its "Unavailable" texts and zero ids, and a matched one
        // keeps what an earlier port stored.
        if (names.refresh() == 0) {
            working.setModel(names.model);
            port.setPortPciProductStr(names.model);
            working.setManufacturer(names.vendorName);
            working.setHardwareVersion(names.revision);
            working.setVendorId(names.vendorId);
            working.setDeviceId(names.deviceId);
            if (partitionable) {
                working.setsubVendorId(names.subVendorId);
                working.setsubDeviceId(names.subDeviceId);
                // _partNumber reads the four ids back from the adapter, so this has to follow
                // their setters.
                working.setpartNumber(_partNumber(working));
            }
        }

        port.setPermanentAddress(rec.currentMAC);
        port.addNetworkAddress(rec.currentMAC);
        // Has to come before port.refresh(), which looks up statistics and state by this name.
        port.setOsDeviceName(rec.ifName);
        port.updateVirtualPortNumber(pci);

        ethtoolData settings(rec.ifName);
        if (settings.refresh() != 0) {
            port.setPortState(ETH_PORT_STATE_DISABLED);
        } else {
            port.setPortSupportedSpeed(settings.supportedSpeed);
            port.setPortSpeed(settings.speed);
            port.setPortType(settings.portType);
            port.setFullDuplex(settings.fullDuplex);
            port.setAutoSense(settings.autoSense);
            if (settings.wakeOnLanSupported) port.addCapabilities(ETH_CAPABILITY_WAKE_ON_LAN);
            if (settings.wakeOnLanEnabled) port.addEnabledCapabilities(ETH_CAPABILITY_WAKE_ON_LAN);
            // A link text other than "yes" or "no" leaves the state at ETH_PORT_STATE_INITIAL.
            if (settings.link == "yes") port.setPortState(ETH_PORT_STATE_ENABLED);
            if (settings.link == "no") port.setPortState(ETH_PORT_STATE_ENABLED_OFFLINE);
        }

        working.setDriverName(rec.driverName);
        working.setDriverVersion(rec.driverVersion);
        working.setFirmwareVersion(rec.firmwareVersion);
        port.setIRQNumber(0);
        // Runs after the ethtool values are set and may replace the state and speeds when the
        // interface reports a different state or status. It also has to precede addPort, which
        // stores a copy.
        port.refresh();
        working.addPort(port);

        if (match < 0)
            _adapters.push_back(working);
        else
            _adapters[match] = working;
    }
}

// The key is the four ids as 16 lowercase hex digits: 0x1234, 0x00ab, 0x1 and 0x2 give
// "123400ab00010002". Each id is masked to 16 bits so that the key fits the 17-byte buffer with
// its terminator. The first table entry that matches in either letter case wins; without one the
// result is empty.
std::string EthernetMRA::_partNumber(const EthernetAdapterDataObject& adapter) {
    unsigned vendor, device, subVendor, subDevice;
    adapter.getVendorId(vendor);
    adapter.getDeviceId(device);
    adapter.getsubVendorId(subVendor);
    adapter.getsubDeviceId(subDevice);
    char key[17];
    snprintf(key, sizeof key, "%04x%04x%04x%04x", vendor & 0xFFFF, device & 0xFFFF, subVendor & 0xFFFF,
             subDevice & 0xFFFF);
    std::string partNumber;
    for (const EthernetKey_to_PartNumber_map_entry_t& e : EtherentcardPNs) {
        if (strcasecmp(e.key.c_str(), key) == 0) {
            partNumber = e.partNumber;
            _log.info(" Found partnumber..partnumberkeystr is %s and partNumber is %s,", key, partNumber.c_str());
            break;
        }
        _log.info(" PartNumber Not found...key doesnot exist..partnumberkeystr is %s and partNumber is %s ", key,
                  partNumber.c_str());
    }
    return partNumber;
}

int EthernetMRA::getFirstData(bool, EthernetAdapterDataObject& out) {
    _log.info("getFirstData()");
    std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
    if (_adapters.empty()) return 2;
    out = _adapters[0];
    _cursor = 1;
    return 0;
}

int EthernetMRA::getNextData(bool, EthernetAdapterDataObject& out) {
    _log.info("getNextData()");
    std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
    // The cursor belongs to the object, so callers iterating at the same time share it. It starts
    // at 0, so a first call here without getFirstData returns the first adapter.
    if (_cursor < 0 || static_cast<size_t>(_cursor) >= _adapters.size()) return 2;
    out = _adapters[static_cast<size_t>(_cursor++)];
    return 0;
}

int EthernetMRA::updateAll() {
    _log.info("updateAll()");
    std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
    // Cleared first, so the flag describes the latest pass only; ethEventDetected reads it without
    // resetting it.
    _eventDetected = false;
    for (EthernetAdapterDataObject& a : _adapters)
        if (a.updatePorts()) _eventDetected = true;
    return 0;
}

int EthernetMRA::ethEventDetected() {
    std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
    return _eventDetected ? 1 : 0;
}

// Lists the interfaces again but changes neither the adapters nor the recorded names, so it keeps
// returning true for as long as the difference lasts.
bool EthernetMRA::forceReload() {
    _log.info("forceReload()");
    std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
    std::vector<std::string> classic, emulex, mellanox, addresses;
    _probe->_get_interface_list_550(classic, emulex, mellanox, addresses);
    std::set<std::string> current;
    for (const auto* list : {&classic, &emulex, &mellanox}) {
        for (const std::string& name : *list) {
            current.insert(name);
            _log.info("%s", name.c_str());
        }
    }
    _log.info("CurrentSet");
    for (const std::string& name : _listedAtBuild) _log.info("%s", name.c_str());
    _log.info("KnownSet");
    // Both directions are needed: this loop finds added names, the next one removed names. With
    // eth0 and eth1 recorded and eth0 and eth2 present, eth2 is reported here and the removal of
    // eth1 is no longer looked at.
    for (const std::string& name : current) {
        if (!_listedAtBuild.count(name)) {
            _log.info("%s", ("New os device name: '" + name + "' was detected, reload ORNEthernetPortProvider.").c_str());
            return true;
        }
    }
    for (const std::string& name : _listedAtBuild) {
        if (!current.count(name)) {
            _log.info("%s",
                      ("Os device name: '" + name + "' seemd to be removed, reload ORNEthernetPortProvider.").c_str());
            return true;
        }
    }
    return false;
}
