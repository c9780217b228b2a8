// PCIMRI construction from the hypervisor's PCI device listing, record building, look-ups and
// printing.
#include "PCIMRI.h"

#include "hostpath/HostPath.h"
#include "physloc/ORNPhysloc.h"
#include "PciText.h"
#include "hostpath/Settings.h"
#include "smbios/SmBios.h"

#include <climits>
#include <cstdio>

namespace {

constexpr const char* kPciList = "/opt/vte/vte-orn/pcilist.txt";
constexpr const char* kNicList = "/opt/vte/vte-orn/niclist.txt";
constexpr size_t kMaxListLine = 1023;
constexpr size_t kMaxAddress = 15;
constexpr size_t kMaxWord = 127;
constexpr int kMellanoxVendorId = 0x15B3;

std::string hex2(int value) {
    char text[16];
    snprintf(text, sizeof text, "%02x", value & 0xFF);
    return text;
}

int toInt(int64_t v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v); }

bool hexField(const std::string& line, const char* pattern, uint64_t& value) {
    return pcitext::scan(line, pattern, {&value}) == 1;
}

// A one-word field of at most kMaxWord characters; a longer word is cut and logged.
bool wordField(const Logger& log, const std::string& line, const char* pattern, const char* what,
               std::string& out) {
    std::string word;
    if (pcitext::scan(line, pattern, {&word}) != 1) return false;
    if (pcitext::cutTo(word, kMaxWord))
        log.info("%s longer than %d characters cut to \"%s\"", what, static_cast<int>(kMaxWord), word.c_str());
    out = word;
    return true;
}

}  // namespace

// The hypervisor's listing, read one line at a time; the entry parsers take lines by position.
class PciListReader {
public:
    explicit PciListReader(const std::string& path) : file_(path, kMaxListLine) {}
    bool isOpen() const { return file_.isOpen(); }
    bool next(std::string& line) { return file_.next(line); }
    // The next line of an entry; past the end of the file the lines read empty.
    std::string take() {
        std::string line;
        file_.next(line);
        return line;
    }
    void skip(int lines) {
        while (lines-- > 0) take();
    }
    bool takeCut() { return file_.takeCut(); }

private:
    pcitext::LineFile file_;
};

struct PCIMRI::ListEntry {
    std::string address;
    std::string devName;
    std::string resetMethod;
    std::string moduleName;
    int slotDescription = 0;
    _PCIDEV_CONFIG_HEADER header{};
    int bus = 0;
    int devfn = 0;
    int parentBus = 0;
    int parentDevfn = 0;
};

PCIMRI::PCIMRI(Logger& log) : _log(log) {
    _log.appendLogSource(":");
    _log.appendLogSource("PCIMRI");
    _log.info("cxtor()");
    _init();
    _getPCIDevicesFrom_HDWARE_PCI_LIST();
}

PCIMRI::~PCIMRI() {
    _systemSlots.clear();
    _smbios.reset();
    _log.info("dxtor()");
}

int PCIMRI::_init() {
    slotTableFilled = false;
    _partitioned = ORN::ORNPhysloc::isTorvaZindle();
    int rc = _getPCISlotTableFromSmBios();
    _log.info("_getPCISlotTableFromSmBios returns rc %d\n", rc);
    if (rc == 0) slotTableFilled = true;
    return rc;
}

int PCIMRI::_getPCIDevicesFrom_HDWARE_PCI_LIST() {
    _log.info(" Enter _getPCIDevicesFrom_HDWARE_PCI_LIST() ");
    std::string path = ORN::hostPath(kPciList);
    PciListReader reader(path);
    if (!reader.isOpen()) {
        _log.info(" Unable to open file %s\n", path.c_str());
        return -1;
    }
    int embedded = 1;
    std::string line;
    while (reader.next(line)) {
        if (reader.takeCut())
            _log.info(" Line longer than %d characters cut: %s", static_cast<int>(kMaxListLine), line.c_str());
        _log.info(" Top of loop:  Line in entry = %s\n", line.c_str());
        if (line.find("Address") == std::string::npos) continue;

        ListEntry entry;
        std::string address;
        if (pcitext::scan(line, "   Address: %s", {&address}) == 1) {
            if (pcitext::cutTo(address, kMaxAddress))
                _log.info("Address longer than %d characters cut to \"%s\"", static_cast<int>(kMaxAddress),
                          address.c_str());
            entry.address = address;
        }
        int rc = _partitioned ? _getPCIDeviceEntryForTZ(reader, entry) : _getPCIDeviceEntry(reader, entry);
        if (reader.takeCut()) _log.info(" Entry %s had lines longer than %d characters", entry.address.c_str(),
                                        static_cast<int>(kMaxListLine));
        if (rc == 1 || entry.header.classCode == 0) continue;
        if (entry.devName.empty()) entry.devName = "UNKNOWN";
        if (_partitioned) {
            _addPciDeviceForTZ(entry.header, entry.bus, entry.devfn, embedded, entry.address, entry.devName,
                               entry.resetMethod, entry.parentBus, entry.parentDevfn);
        } else {
            _addPciDevice(entry.header, entry.bus, entry.devfn, embedded, entry.address, entry.devName,
                          entry.slotDescription, entry.resetMethod, entry.moduleName, false);
        }
        if (entry.header.vendorID == kMellanoxVendorId) {
            _log.info("ESX600 mellanox");
            if (entry.moduleName.find("nmlx4") != std::string::npos) _addMellanoxSecondPort(entry, embedded);
        }
    }
    if (!slotTableFilled && !_slotTable.empty()) slotTableFilled = true;
    _log.info("Exit _getPCIDevicesFrom_HDWARE_PCI_LIST() \n");
    return 0;
}

// An nmlx4 function drives two ports; the NIC list names the second one. A missing NIC list
// costs only the second port: the rest of the device list is still read.
void PCIMRI::_addMellanoxSecondPort(const ListEntry& entry, int& embeddedCounter) {
    _log.info("nmlx4 device detected");
    std::string path = ORN::hostPath(kNicList);
    pcitext::LineFile nics(path, kMaxListLine);
    if (!nics.isOpen()) {
        _log.info(" Unable to open file %s\n", path.c_str());
        return;
    }
    if (entry.address.empty()) return;  // an empty address would match every line
    std::string line;
    while (nics.next(line)) {
        if (line.find(entry.address) == std::string::npos) continue;
        std::string word = line.substr(0, line.find_first_of(" \t"));
        if (word.find("vmnic") == std::string::npos) {
            _log.info("data line :%s\n", line.c_str());
            continue;
        }
        if (word == entry.devName) continue;  // the function's own port
        pcitext::cutTo(word, kMaxWord);
        _addPciDevice(entry.header, entry.bus, entry.devfn, embeddedCounter, entry.address, word,
                      entry.slotDescription, entry.resetMethod, entry.moduleName, true);
        _log.info(" added second port for mellanox %s\n", word.c_str());
        break;
    }
}

int PCIMRI::_readEntryHead(PciListReader& reader, ListEntry& e) {
    uint64_t v = 0;
    reader.skip(1);  // segment
    if (hexField(reader.take(), "   Bus: 0x%x", v)) e.bus = toInt(static_cast<int64_t>(v & 0x7FFFFFFF));
    uint64_t device = 0, function = 0;
    hexField(reader.take(), "   Slot: 0x%x", device);
    hexField(reader.take(), "   Function: 0x%x", function);
    e.devfn = static_cast<int>(((device << 3) & 0xFF) | (function & 7));
    wordField(_log, reader.take(), "   VMkernel Name: %s", "Device name", e.devName);
    reader.skip(4);
    if (hexField(reader.take(), "   Vendor ID: 0x%x", v)) e.header.vendorID = static_cast<uint16_t>(v);
    if (hexField(reader.take(), "   Device ID: 0x%x", v)) e.header.deviceID = static_cast<uint16_t>(v);
    if (hexField(reader.take(), "   SubVendor ID: 0x%x", v)) e.header.subsystemVendorID = static_cast<uint16_t>(v);
    if (hexField(reader.take(), "   SubDevice ID: 0x%x", v)) e.header.subsystemID = static_cast<uint16_t>(v);
    if (hexField(reader.take(), "   Device Class: 0x%x", v)) {
        e.header.classCode = static_cast<uint8_t>((v >> 8) & 0xFF);
        e.header.subClassCode = static_cast<uint8_t>(v & 0xFF);
    }
    if (e.header.classCode == 6) {
        reader.skip(19);  // lines 15-33
        return 1;
    }
    reader.skip(1);
    if (hexField(reader.take(), "   Programming Interface: 0x%x", v)) e.header.progIF = static_cast<uint8_t>(v);
    if (hexField(reader.take(), "   Revision ID: 0x%x", v)) e.header.revisionID = static_cast<uint8_t>(v);
    if (hexField(reader.take(), "   Interrupt Line: 0x%x", v)) e.header.interruptLine = static_cast<uint8_t>(v);
    return 0;
}

int PCIMRI::_getPCIDeviceEntry(PciListReader& reader, ListEntry& e) {
    if (_readEntryHead(reader, e) == 1) return 1;
    reader.skip(6);  // lines 19-24
    if (wordField(_log, reader.take(), "   Module Name: %s", "Module name", e.moduleName))
        _log.info("     Module Name = %s\n", e.moduleName.c_str());
    reader.skip(1);
    int physicalSlot = 0;
    int64_t n = 0;
    if (pcitext::scan(reader.take(), "   Physical Slot: %d", {&n}) == 1) {
        physicalSlot = static_cast<int>(static_cast<uint64_t>(n) & 0xFF);
        _log.info("     PCI Slot =  %d\n", physicalSlot);
    }
    if (!slotTableFilled && physicalSlot != 0 && physicalSlot != 255) _addSlotEntry(e.bus, e.devfn, physicalSlot);
    std::string w1, w2;
    if (pcitext::scan(reader.take(), "   Slot Description: %s %s %d", {&w1, &w2, &n}) == 3) {
        e.slotDescription = toInt(n);
        _log.info("     Slot Description = %s %s %d\n", w1.c_str(), w2.c_str(), e.slotDescription);
    }
    reader.skip(3);  // lines 29-31
    wordField(_log, reader.take(), "   Reset Method: %s", "Reset method", e.resetMethod);
    if ((physicalSlot == 0 || physicalSlot == 255) && e.resetMethod == "Bridge") _addSlotEntry(e.bus, e.devfn, 0);
    reader.skip(2);  // lines 33-34
    return 0;
}

int PCIMRI::_getPCIDeviceEntryForTZ(PciListReader& reader, ListEntry& e) {
    e.parentBus = 0;
    e.parentDevfn = 0;
    if (_readEntryHead(reader, e) == 1) return 1;
    reader.skip(11);  // lines 19-29
    int64_t segment, bus, device, function;
    if (pcitext::scan(reader.take(), "   Parent Device: PCI %d:%d:%d:%d", {&segment, &bus, &device, &function}) == 4) {
        e.parentBus = toInt(bus);
        e.parentDevfn = static_cast<int>(((static_cast<uint64_t>(device) << 3) & 0xFF) |
                                         (static_cast<uint64_t>(function) & 7));
    }
    reader.skip(1);
    wordField(_log, reader.take(), "   Reset Method: %s", "Reset method", e.resetMethod);
    reader.skip(2);  // lines 33-34
    return 0;
}

void PCIMRI::_addSlotEntry(int bus, int devfn, int slot) {
    _DEVFNTOSLOTMAP entry;
    entry.bus = bus;
    entry.devfn = devfn;
    entry.slot = slot;
    _slotTable.push_back(entry);
    _log.info("Added pciSlotEntry: bus 0x%x devfn 0x%x slot %d", bus, devfn, slot);
}

void PCIMRI::_fillFromHeader(PCIDevice& d, const _PCIDEV_CONFIG_HEADER& h, int bus, int devfn) {
    d.busNum = bus;
    d.deviceNum = (devfn & 0xF8) >> 3;
    d.functionNum = devfn & 7;
    d.classCode = h.classCode;
    d.subClassCode = h.subClassCode;
    d.progIF = h.progIF;
    d.deviceID = h.deviceID;
    d.vendorID = h.vendorID;
    d.revisionID = h.revisionID;
    d.cacheLineSize = h.cacheLineSize;
    d.subsystemID = h.subsystemID;
    d.subsystemVendorID = h.subsystemVendorID;

    // Subsystem ids take part in naming only where they name the product: the maker's own
    // functions, the management processor and storage and network controllers.
    int subVendor = -1, subDevice = -1;
    if (d.vendorID == ORN::Settings::kMakerPciVendorId || d.subsystemID == 0x3381 || d.classCode == 1 ||
        d.classCode == 2) {
        subVendor = d.subsystemVendorID;
        subDevice = d.subsystemID;
    }
    _log.info("subsystemID = %i", d.subsystemID);
    _log.info("subsystemVendorID = %i", d.subsystemVendorID);
    _log.info("deviceID = %i\n", d.deviceID);
    _log.info("vendorID = %i\n", d.vendorID);
    _getPCIDeviceName(d.vendorID, d.deviceID, subVendor, subDevice, d.vendorName, d.productName);
}

int PCIMRI::_addPciDevice(const _PCIDEV_CONFIG_HEADER& header, int bus, int devfn, int& embeddedCounter,
                          const std::string& address, const std::string& devName, int slotDescription,
                          const std::string& resetMethod, const std::string& moduleName, bool notInPciList) {
    _log.info(" Enter _addPCIDevice() ");
    PCIDevice d;
    d.notInPciList = notInPciList;
    d.busdevfuncStr = address;
    d.devName = devName;
    d.slotDescription = slotDescription;
    d.resetMethod = resetMethod;
    d.moduleName = moduleName;
    _fillFromHeader(d, header, bus, devfn);
    _getPCISlotNum(d.busNum, d.deviceNum, d.functionNum, d.slot);
    if (d.slot != 0) {
        d.embeddedID = 0;
        _log.info(" _getAllPCIDevices(): device is NOT embedded \n");
        _log.info(" _getAllPCIDevices(): systemSlots.size[%d]\n", static_cast<int>(_systemSlots.size()));
        if (_smbios) {
            for (size_t i = 0; i < _systemSlots.size(); ++i) {
                const DmiSystemSlot* s = _systemSlots[i];
                _log.info(" _getAllPCIDevices(): looking for match to device.slot [%d] \n", d.slot);
                _log.info(" value of slot ID [0x%x] \n", s->id);
                if (s->id == d.slot) {
                    _log.info(" _systemSlots->slotID at index [%d] = device.slot [%d] \n", static_cast<int>(i), d.slot);
                    d.slotType = getPCISlotType(s->type);
                    _log.info(" retunred device.slotType [0x%x] \n", d.slotType);
                    break;
                }
            }
        }
    } else {
        d.embeddedID = embeddedCounter++;
        d.slotType = 1;
    }
    d.revisionString = hex2(d.revisionID);
    pciDevices.push_back(d);
    _log.info(" Exit _addPCIDevice() ");
    return 0;
}

int PCIMRI::_addPciDeviceForTZ(const _PCIDEV_CONFIG_HEADER& header, int bus, int devfn, int& embeddedCounter,
                               const std::string& address, const std::string& devName,
                               const std::string& resetMethod, int parentBus, int parentDevfn) {
    _log.info(" Enter _addPciDeviceForTZ ");
    PCIDevice d;
    d.notInPciList = false;
    d.busdevfuncStr = address;
    d.devName = devName;
    d.resetMethod = resetMethod;
    d.parentBus = parentBus;
    d.parentDevfn = parentDevfn;
    _fillFromHeader(d, header, bus, devfn);
    int smbiosSlotType = -1;
    _getPCISlotInfoInTZ(parentBus, parentDevfn, d.enclosureNum, d.bladeNum, d.rootComplexNum, d.rootPortNum, d.slot,
                        smbiosSlotType);
    if (d.slot != 0) {
        d.embeddedID = 0;
        _log.info(" Device is NOT embedded \n");
        d.slotType = getPCISlotType(smbiosSlotType);
    } else {
        d.embeddedID = embeddedCounter++;
        d.slotType = 1;
    }
    d.revisionString = hex2(d.revisionID);
    d.slotDescription = d.slot;
    pciDevices.push_back(d);
    _log.info(" Exit _addPciDeviceForTZ() ");
    return 0;
}

int PCIMRI::getPCIDevice(int bus, int device, int function, PCIDevice& out) const {
    for (const PCIDevice& d : pciDevices) {
        _log.info("bus is %d, dev is %d, fn is %d, pciDevices[i].busNum is %d, pciDevices[i].deviceNum is %d, "
                  "pciDevices[i].functionNum is %d \n",
                  bus, device, function, d.busNum, d.deviceNum, d.functionNum);
        if (d.busNum == bus && d.deviceNum == device && d.functionNum == function) {
            out = d;
            return 0;
        }
    }
    return -1;
}

namespace {

const PCIDevice* findAt(const std::vector<PCIDevice>& list, int bus, int device, int function) {
    for (const PCIDevice& d : list)
        if (d.busNum == bus && d.deviceNum == device && d.functionNum == function) return &d;
    return nullptr;
}

}  // namespace

int PCIMRI::getPCIDeviceName(int bus, int device, int function, std::string& vendorName,
                             std::string& productName) const {
    const PCIDevice* d = findAt(pciDevices, bus, device, function);
    if (!d) return -1;
    vendorName = d->vendorName;
    productName = d->productName;
    return 0;
}

int PCIMRI::getPCIDeviceName(int vendorID, int deviceID, int subsystemVendorID, int subsystemID,
                             std::string& vendorName, std::string& productName) const {
    const PCIDevice* match = nullptr;
    // A subsystem pair is shared by products of several vendors, so it counts only together
    // with the vendor and device ids.
    if (subsystemVendorID != -1 && subsystemID != -1) {
        for (const PCIDevice& d : pciDevices) {
            if (d.subsystemID == subsystemID && d.subsystemVendorID == subsystemVendorID && d.deviceID == deviceID &&
                d.vendorID == vendorID) {
                match = &d;
                break;
            }
        }
    }
    if (!match) {
        for (const PCIDevice& d : pciDevices) {
            if (d.deviceID == deviceID && d.vendorID == vendorID) {
                match = &d;
                break;
            }
        }
    }
    if (!match) return -1;
    vendorName = match->vendorName;
    productName = match->productName;
    return 0;
}

int PCIMRI::getPCIDeviceName(int vendorID, int deviceID, std::string& vendorName, std::string& productName) const {
    return getPCIDeviceName(vendorID, deviceID, -1, -1, vendorName, productName);
}

int PCIMRI::getPCIDeviceRevision(int bus, int device, int function, std::string& revision) const {
    const PCIDevice* d = findAt(pciDevices, bus, device, function);
    if (!d) return -1;
    revision = d->revisionString;
    return 0;
}

int PCIMRI::getPCIDeviceRevision(int bus, int device, int function, int& revision) const {
    const PCIDevice* d = findAt(pciDevices, bus, device, function);
    if (!d) return -1;
    revision = d->revisionID;
    return 0;
}

int PCIMRI::getPCIDeviceSlotNum(int bus, int device, int function, int& slot) const {
    const PCIDevice* d = findAt(pciDevices, bus, device, function);
    if (!d) return -1;
    slot = d->slot;
    return 0;
}

int PCIMRI::getPCIDeviceSlotInfoforTZ(int bus, int device, int function, int& enclosure, int& blade,
                                      int& rootComplex, int& rootPort, int& slot) const {
    const PCIDevice* d = findAt(pciDevices, bus, device, function);
    if (!d) return -1;
    enclosure = d->enclosureNum;
    blade = d->bladeNum;
    rootComplex = d->rootComplexNum;
    rootPort = d->rootPortNum;
    slot = d->slot;
    return 0;
}

int PCIMRI::getPCISlotType(int t) {
    if (t == 6) return 2;
    if (t == 14) return 3;
    if (t == 18) return 4;
    if (t >= 165 && t <= 170) return 5;
    if (t >= 171 && t <= 176) return 6;
    if (t >= 177 && t <= 182) return 7;
    return 1;
}

void PCIMRI::printPCIDevices() const {
    int n = 0;
    for (const PCIDevice& d : pciDevices) {
        ++n;
        if (d.notInPciList)
            printf("\nPCI Device %d(it is not part of pcilist)\n", n);
        else
            printf("\nPCI Device %d\n", n);
        _printPCIDeviceData(d);
    }
}

void PCIMRI::printPCIDevices(int classCode) const {
    int n = 0;
    for (const PCIDevice& d : pciDevices) {
        if (d.classCode != classCode) continue;
        printf("\nPCI Device %d in class %d\n", ++n, classCode);
        _printPCIDeviceData(d);
    }
}

void PCIMRI::_printPCIDeviceData(const PCIDevice& d) const {
    printf("   Bus                 : %02x\n", d.busNum);
    printf("   Device              : %02x\n", d.deviceNum);
    printf("   Function            : %02x\n", d.functionNum);
    printf("   Class Code          : %02x\n", d.classCode);
    printf("   Sub Class Code      : %02x\n", d.subClassCode);
    printf("   Programming I/F     : %02x\n", d.progIF);
    printf("   Revision ID         : %02x\n", d.revisionID);
    printf("   Device ID           : %04x\n", d.deviceID);
    printf("   Vendor ID           : %04x\n", d.vendorID);
    printf("   Subsystem ID        : %04x\n", d.subsystemID);
    printf("   Subsystem Vendor ID : %04x\n", d.subsystemVendorID);
    printf("   Vendor Name         : %s\n", d.vendorName.c_str());
    printf("   Product Name        : %s\n", d.productName.c_str());
    printf("   Revision String     : %s\n", d.revisionString.c_str());
    printf("   Slot                : %d\n", d.slot);
    printf("   Slot Type           : %d\n", d.slotType);
    printf("   EmbeddedID          : %d\n", d.embeddedID);
    printf("   devName             : %s\n", d.devName.c_str());
    printf("   busdevfuncStr       : %s\n", d.busdevfuncStr.c_str());
    if (!_partitioned) {
        printf("   Slot Description    : %d\n", d.slotDescription);
        printf("   Module Name         : %s\n", d.moduleName.c_str());
    } else if (d.slot != 0) {
        printf("   Slot Description    : %d/%d/%d/%d/%d", d.enclosureNum, d.bladeNum, d.rootComplexNum, d.rootPortNum,
               d.slot);
    } else {
        printf("   Slot Description    : %d\n", d.slot);
    }
    printf("   Reset Method        : %s\n", d.resetMethod.c_str());
}
