// PCIMRI: the PCI inventory of the host. Built once, in the constructor, from the SMBIOS System
// Slots records (the slot table), the hypervisor's PCI device listing and, for the second port of
// nmlx4-driven adapters, the NIC list. Afterwards it only answers look-ups from memory.
//
// Look-ups return 0 when found and -1 when not; an output is written only on success.
#pragma once

#include "logcore/Logger.h"
#include "pcidev.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SmBios;
class DmiSystemSlot;
class PciListReader;

// One PCI function, copied by value.
struct PCIDevice {
    int busNum = 0;
    int deviceNum = 0;
    int functionNum = 0;
    int classCode = 0;
    int subClassCode = 0;
    int progIF = 0;
    int deviceID = 0;
    int vendorID = 0;
    int revisionID = 0;
    int cacheLineSize = 0;  // 0 for every record read from the device list
    int subsystemID = 0;
    int subsystemVendorID = 0;
    std::string vendorName;
    std::string productName;
    std::string revisionString;  // revisionID as "%02x"
    int slot = -1;               // 0 = embedded
    int slotType = 1;            // PCIMRI::getPCISlotType code
    int embeddedID = 0;          // running number of an embedded function, 0 in a slot
    std::string devName;         // hypervisor device name, "UNKNOWN" when the list gives none
    std::string busdevfuncStr;   // the list entry's address text
    int slotDescription = 0;
    std::string resetMethod;
    bool notInPciList = false;   // added from the NIC list (second port)
    int parentBus = 0;           // partitioned platform: parent (root port) device
    int parentDevfn = 0;
    int enclosureNum = 0;
    int bladeNum = 0;
    int rootComplexNum = 0;
    int rootPortNum = 0;
    std::string moduleName;
};

// Exported record; nothing in the system fills or reads it.
struct PCISlot {
    int32_t bus = -1;
    int32_t devfn = -1;
    int32_t slot = -1;
};

// The standard 64-byte PCI type-0 configuration header.
struct _PCIDEV_CONFIG_HEADER {
    uint16_t vendorID;
    uint16_t deviceID;
    uint16_t command;
    uint16_t status;
    uint8_t revisionID;
    uint8_t progIF;
    uint8_t subClassCode;
    uint8_t classCode;
    uint8_t cacheLineSize;
    uint8_t latencyTimer;
    uint8_t headerType;
    uint8_t bist;
    uint32_t baseAddress[6];
    uint32_t cardbusCIS;
    uint16_t subsystemVendorID;
    uint16_t subsystemID;
    uint32_t expansionROM;
    uint8_t capabilitiesPtr;
    uint8_t reserved[7];
    uint8_t interruptLine;
    uint8_t interruptPin;
    uint8_t minGrant;
    uint8_t maxLatency;
};
static_assert(sizeof(_PCIDEV_CONFIG_HEADER) == 64, "PCI type-0 header is 64 bytes");

// One slot-table entry; every field starts at -1 and each builder fills what it has.
struct _DEVFNTOSLOTMAP {
    int32_t bus = -1;
    int32_t devfn = -1;  // device << 3 | function
    int32_t slot = -1;   // 0 = embedded
    int32_t enclosureNum = -1;
    int32_t bladeNum = -1;
    int32_t rootComplexNum = -1;
    int32_t rootPortNum = -1;
    int32_t slotType = -1;  // SMBIOS slot type (partitioned platform)
};

class PCIMRI {
public:
    explicit PCIMRI(Logger& log);
    ~PCIMRI();
    PCIMRI(const PCIMRI&) = delete;
    PCIMRI& operator=(const PCIMRI&) = delete;

    int getPCIDevice(int bus, int device, int function, PCIDevice& out) const;
    int getPCIDeviceName(int bus, int device, int function, std::string& vendorName,
                         std::string& productName) const;
    // By ids: the first record with these vendor, device and subsystem ids; failing that (or when
    // a subsystem id is -1) the first record with these vendor and device ids.
    int getPCIDeviceName(int vendorID, int deviceID, int subsystemVendorID, int subsystemID,
                         std::string& vendorName, std::string& productName) const;
    int getPCIDeviceName(int vendorID, int deviceID, std::string& vendorName, std::string& productName) const;
    int getPCIDeviceRevision(int bus, int device, int function, std::string& revision) const;
    int getPCIDeviceRevision(int bus, int device, int function, int& revision) const;
    int getPCIDeviceSlotNum(int bus, int device, int function, int& slot) const;
    int getPCIDeviceSlotInfoforTZ(int bus, int device, int function, int& enclosure, int& blade,
                                  int& rootComplex, int& rootPort, int& slot) const;
    // SMBIOS slot type -> connector kind: 6->2, 14->3, 18->4, 165-170->5, 171-176->6, 177-182->7, else 1.
    static int getPCISlotType(int smbiosSlotType);
    void printPCIDevices() const;
    void printPCIDevices(int classCode) const;

protected:
    // The slot table, in the order entries were added.
    std::vector<_DEVFNTOSLOTMAP> _slotTable;

public:
    // Every record, in the order added. Read directly by the adapters that list all functions.
    std::vector<PCIDevice> pciDevices;
    // The same list under the name some consumers use.
    const std::vector<PCIDevice>& devices = pciDevices;

protected:
    bool slotTableFilled = false;
    Logger _log;
    std::vector<DmiSystemSlot*> _systemSlots;  // point into _smbios's records
    std::unique_ptr<SmBios> _smbios;
    bool _partitioned = false;  // the partitioned platform, tested once at construction

    int _init();
    int _getPCIDevicesFrom_HDWARE_PCI_LIST();
    int _addPciDevice(const _PCIDEV_CONFIG_HEADER& header, int bus, int devfn, int& embeddedCounter,
                      const std::string& address, const std::string& devName, int slotDescription,
                      const std::string& resetMethod, const std::string& moduleName, bool notInPciList);
    int _addPciDeviceForTZ(const _PCIDEV_CONFIG_HEADER& header, int bus, int devfn, int& embeddedCounter,
                           const std::string& address, const std::string& devName,
                           const std::string& resetMethod, int parentBus, int parentDevfn);
    void _printPCIDeviceData(const PCIDevice& device) const;

    // Slot tables (the SMBIOS builder is the one construction uses).
    int _getPCISlotTableFromSmBios();
    int _getPCISlotNum(int bus, int device, int function, int& slot) const;
    int _getPCISlotInfoInTZ(int parentBus, int parentDevfn, int& enclosure, int& blade, int& rootComplex,
                            int& rootPort, int& slot, int& slotType) const;
    int _getPCIDeviceName(int vendorID, int deviceID, int subsystemVendorID, int subsystemID,
                          std::string& vendorName, std::string& productName) const;
    int _getPCIDeviceName(int vendorID, int deviceID, std::string& vendorName, std::string& productName) const;
    int _getPCIConfigHeader(int bus, int device, int function, _PCIDEV_CONFIG_HEADER* header) const;
    int _getPCISlotTableFromIRQ();
    int _getPCISlotTableFromVMW();
    int _PopulatePCISlotTable();
    int _getAllPCIDevices();
    void _printSlotTable() const;

private:
    struct ListEntry;
    int _readEntryHead(PciListReader& reader, ListEntry& entry);
    int _getPCIDeviceEntry(PciListReader& reader, ListEntry& entry);
    int _getPCIDeviceEntryForTZ(PciListReader& reader, ListEntry& entry);
    void _addSlotEntry(int bus, int devfn, int slot);
    void _addMellanoxSecondPort(const ListEntry& entry, int& embeddedCounter);
    void _fillFromHeader(PCIDevice& device, const _PCIDEV_CONFIG_HEADER& header, int bus, int devfn);
};
