// Where a NIC function sits (slot, root port of the partitionable platform, or embedded) and
// whether its adapter is partitioned.
#include "EthernetMRI.h"

#include "pci/PCIMRI.h"
#include "physloc/ORNPhysloc.h"

#include <algorithm>
#include <iterator>

physloc_t EthernetMRI::get_dev_loc(const pcidev_t& pci) {
    physloc_t loc;
    std::fill(std::begin(loc.byte), std::end(loc.byte), 0xFF);
    loc.byte[0] = 0x88;  // PCI/IO, embedded
    loc.byte[2] = 0;
    const physloc_t start = loc;
    log.info("get_dev_loc: bus %d dev %d func %d", pci.bus, pci.device, pci.function);

    if (!ORN::ORNPhysloc::isTorvaZindle()) {
        int slot = -1;
        if (pciMRI->getPCIDeviceSlotNum(pci.bus, pci.device, pci.function, slot) != 0) {
            log.info("get_dev_loc: PCIMRI getPCIDeviceSlotNum FAILED!");
        } else {
            log.info(" slot returned is %d", slot);
            if (slot >= 0) {
                loc.byte[2] = static_cast<uint8_t>(slot);
                loc.byte[0] = slot == 0 ? 0x88 : 0x85;
            }
        }
        log.info("get_dev_loc: Final slot is %d", loc.byte[2]);
        return loc;
    }

    int enclosure = -1, blade = -1, rootComplex = -1, rootPort = -1, slot = -1;
    if (pciMRI->getPCIDeviceSlotInfoforTZ(pci.bus, pci.device, pci.function, enclosure, blade, rootComplex, rootPort,
                                          slot) != 0) {
        log.info("get_dev_loc: PCIMRI getPCIDeviceSlotInfoforTZ FAILED!");
        return start;
    }
    log.info(" enclosureNum returned is %d", enclosure);
    log.info(" bladeNum returned is %d", blade);
    log.info(" rootComplexNum returned is %d", rootComplex);
    log.info(" rootPortNum returned is %d", rootPort);
    log.info(" slot returned is %d", slot);
    if (slot < 0) return start;
    loc.byte[2] = static_cast<uint8_t>(slot);
    if (slot == 0) return loc;  // embedded
    loc.byte[7] = static_cast<uint8_t>(enclosure);
    loc.byte[6] = 0;
    loc.byte[5] = static_cast<uint8_t>(blade);
    loc.byte[4] = static_cast<uint8_t>(rootComplex);
    loc.byte[3] = static_cast<uint8_t>(rootPort);
    if (rootPort == 3)
        loc.byte[0] = 0x83;
    else if (rootPort == 5 || rootPort == 7)
        loc.byte[0] = 0x84;
    return loc;
}

bool EthernetMRI::isAdapterPartitioned(const pcidev_t& pci) {
    const std::vector<PCIDevice>& devices = pciMRI->pciDevices;
    log.info("isAdapterPartitioned(): Total pciDeviceCount %d", static_cast<int>(devices.size()));
    if (devices.empty()) {
        log.info("ERROR finding any PCI Devices from PCIMRI!!!");
        return false;
    }
    int functions = 0;
    for (const PCIDevice& d : devices)
        if (d.busNum == pci.bus && d.deviceNum == pci.device) functions++;
    log.info("isAdapterPartitioned(): Total Functions found %d", functions);
    if (functions != 8) return false;  // exactly eight: a partitioned adapter's four ports by two
    log.info("isAdapterPartitioned(): Ethernet interface is partitioned");
    return true;
}
