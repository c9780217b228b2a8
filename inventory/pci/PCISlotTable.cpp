// The slot table and its builders, slot matching, the name look-up wrappers and the
// configuration-space inventory of PCIMRI.
#include "PCIConfig.h"
#include "PCIIds.h"
#include "PCIMRI.h"
#include "SlotDesignation.h"

#include "hostpath/HostPath.h"
#include "PciText.h"
#include "smbios/SmBios.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kIrqTable = "/dev/char/mem/pir";
constexpr const char* kPciList = "/opt/vte/vte-orn/pcilist.txt";
constexpr size_t kMaxSlotListLine = 255;

int clampInt(int64_t v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v); }

}  // namespace

namespace ORN::pci {

bool parseSlotDesignation(const std::string& designation, SlotDesignation& out) {
    std::string text = designation.substr(0, kMaxSlotDesignation);
    int64_t n[5];
    if (pcitext::scan(text, "%d/%d/%d/%d/%d", {&n[0], &n[1], &n[2], &n[3], &n[4]}) != 5) return false;
    out.enclosure = clampInt(n[0]);
    out.blade = clampInt(n[1]);
    out.rootComplex = clampInt(n[2]);
    out.rootPort = clampInt(n[3]);
    out.slot = clampInt(n[4]);
    return true;
}

}  // namespace ORN::pci

int PCIMRI::_getPCISlotTableFromSmBios() {
    _smbios = std::make_unique<SmBios>(_log);
    if (_smbios->scan() != 0) return -1;
    _smbios->getSystemSlots(_systemSlots);
    if (_partitioned) {
        _systemSlots.erase(std::remove_if(_systemSlots.begin(), _systemSlots.end(),
                                          [](const DmiSystemSlot* s) { return s->type == 9; }),
                           _systemSlots.end());
    }
    _log.info(" getPCISlotTableFromSmBios: size of system slot table [%d]\n", static_cast<int>(_systemSlots.size()));
    bool added = false;
    for (const DmiSystemSlot* s : _systemSlots) {
        if (s->busNum == 0xFF || s->devFuncNum == 0xFF) continue;
        _DEVFNTOSLOTMAP entry;
        entry.bus = s->busNum;
        entry.devfn = s->devFuncNum;
        if (!_partitioned) {
            entry.slot = s->id;
        } else {
            ORN::pci::SlotDesignation where;
            if (ORN::pci::parseSlotDesignation(s->designation, where)) {
                entry.enclosureNum = where.enclosure;
                entry.bladeNum = where.blade;
                entry.rootComplexNum = where.rootComplex;
                entry.rootPortNum = where.rootPort;
                entry.slot = where.slot;
            }
        }
        entry.slotType = s->type;
        _slotTable.push_back(entry);
        added = true;
    }
    return added ? 0 : -1;
}

int PCIMRI::_getPCISlotNum(int bus, int device, int function, int& slot) const {
    slot = 0;
    for (const _DEVFNTOSLOTMAP& e : _slotTable) {
        // All functions of a device share the slot: the function number is not compared.
        if (e.bus == bus && ((e.devfn & 0xF8) >> 3) == device) {
            slot = e.slot;
            break;
        }
    }
    _log.info("_getPCISlotNum returns slot as [%d] - rc [%d] \n", slot, 0);
    return 0;
}

int PCIMRI::_getPCISlotInfoInTZ(int parentBus, int parentDevfn, int& enclosure, int& blade, int& rootComplex,
                                int& rootPort, int& slot, int& slotType) const {
    enclosure = blade = rootComplex = rootPort = slot = slotType = -1;
    bool found = false;
    for (const _DEVFNTOSLOTMAP& e : _slotTable) {
        if (e.bus == parentBus && e.devfn == parentDevfn) {
            enclosure = e.enclosureNum;
            blade = e.bladeNum;
            rootComplex = e.rootComplexNum;
            rootPort = e.rootPortNum;
            slot = e.slot;
            slotType = e.slotType;
            _log.info("Parentbus is %d, Parentdevfn is %d,EncNum is %d, BladeNum is %d, RCNum is %d, RPNum is %d, "
                      "slot is %d, slotType is %d \n",
                      parentBus, parentDevfn, enclosure, blade, rootComplex, rootPort, slot, slotType);
            found = true;
            break;
        }
    }
    if (!found) slot = 0;
    _log.info("_getPCISlotInfoInTZ returns Enclosrue as [%d], Blade as [%d], Root Complex as [%d], Root Port as "
              "[%d], slot as [%d], SlotType as [%d] - rc [%d] \n",
              enclosure, blade, rootComplex, rootPort, slot, slotType, 0);
    return 0;
}

int PCIMRI::_getPCIDeviceName(int vendorID, int deviceID, int subsystemVendorID, int subsystemID,
                              std::string& vendorName, std::string& productName) const {
    char vendor[kPciNameSize] = "Unknown";
    char product[kPciNameSize] = "Unknown";
    int rc = pci_get_device_name(vendorID, deviceID, subsystemVendorID, subsystemID, vendor, product);
    vendorName = vendor;
    productName = rc != 0 ? "Unknown" : product;
    return rc;
}

int PCIMRI::_getPCIDeviceName(int vendorID, int deviceID, std::string& vendorName, std::string& productName) const {
    return _getPCIDeviceName(vendorID, deviceID, -1, -1, vendorName, productName);
}

int PCIMRI::_getPCIConfigHeader(int bus, int device, int function, _PCIDEV_CONFIG_HEADER* header) const {
    return pci_read_config_header(bus, device, function, header);
}

int PCIMRI::_getPCISlotTableFromIRQ() {
    FILE* node = fopen(ORN::hostPath(kIrqTable).c_str(), "rb");
    if (!node) {
        _log.info("Cannot open dev/char/mem/pir.");
        return -1;
    }
    unsigned char header[32] = {};
    size_t got = fread(header, 1, sizeof header, node);
    if (got == 0) {
        _log.info("/dev/char/mem/pir is empty.");
        fclose(node);
        return -1;
    }
    unsigned size = static_cast<unsigned>(header[6]) | static_cast<unsigned>(header[7]) << 8;
    unsigned count = size < 32 ? 0 : (size - 32) / 16;
    bool added = false;
    for (unsigned i = 0; i < count; ++i) {
        unsigned char e[16];
        if (fread(e, 1, sizeof e, node) != sizeof e) break;
        _DEVFNTOSLOTMAP entry;
        entry.bus = e[0];
        entry.devfn = e[1];
        entry.slot = e[14];
        _slotTable.push_back(entry);
        added = true;
    }
    fclose(node);
    return added ? 0 : -1;
}

int PCIMRI::_getPCISlotTableFromVMW() {
    std::vector<int> words;
    int rc = getSlotTableFromVMKDriver(words);
    _log.info("getSlotTableFromVMKDriver returns rc %d", rc);
    if (rc != 0) return rc;
    for (int w : words) {
        uint32_t word = static_cast<uint32_t>(w);
        _DEVFNTOSLOTMAP entry;
        entry.bus = static_cast<int>(word >> 24);
        entry.devfn = static_cast<int>((word >> 16) & 0xFF);
        entry.slot = static_cast<int>(word & 0xFFFF);
        _slotTable.push_back(entry);
        _log.info("bus 0x%x devfn 0x%x slot %d", entry.bus, entry.devfn, entry.slot);
    }
    return rc;
}

int PCIMRI::_PopulatePCISlotTable() {
    std::string path = ORN::hostPath(kPciList);
    pcitext::LineFile list(path, kMaxSlotListLine);
    if (!list.isOpen()) {
        _log.info("ERROR: File [%s] has error [%d] on attempt to open \n", path.c_str(), errno);
        return 1;
    }
    int result = 0;
    int state = 0;
    int lineNo = 0;
    int bus = -1, device = -1, function = -1, slot = -1;
    std::string line;
    // One step of the Bus -> Slot -> Function sequence: false when the file is out of sequence.
    auto step = [&](const char* pattern, int expected, int& value, const char* failText, const char* seqText,
                    const char* expectText) {
        uint64_t v = 0;
        int n = pcitext::scan(line, pattern, {&v});
        if (n != 1) {
            _log.info(failText, n, lineNo);
            return true;
        }
        if (state != expected) {
            _log.info("%s", seqText);
            _log.info(expectText, state);
            return false;
        }
        value = static_cast<int>(v & 0x7FFFFFFF);
        state = expected + 1;
        return true;
    };
    while (list.next(line)) {
        ++lineNo;
        bool inSequence = true;
        if (line.find("   Bus: ") != std::string::npos) {
            inSequence = step("   Bus: 0x%x", 0, bus, " ERROR: Seen with getting Bus data [ %d ] at data line [%d] \n",
                              "File appears to be corrupt ... out of sequence for bus data\n",
                              "... expected value 0, actual value [%d]\n");
        } else if (line.find("   Slot: ") != std::string::npos) {
            inSequence = step("   Slot: 0x%x", 1, device,
                              " ERROR: Seen with getting Device data [ %d ] at data line [%d] \n",
                              "File appears to be corrupt ... out of sequence for device data",
                              "... expected value 1, actual value [%d]\n");
        } else if (line.find("   Function: ") != std::string::npos) {
            inSequence = step("   Function: 0x%x", 2, function,
                              " ERROR: Seen with getting function data [ %d ]  at data line [%d]\n",
                              "File appears to be corrupt ... out of sequence for function data",
                              "... expected value 2, actual value [%d]\n");
        } else if (line.find("   Physical Slot: ") != std::string::npos) {
            int64_t n = 0;
            int got = pcitext::scan(line, "   Physical Slot: %d", {&n});
            if (got != 1) {
                _log.info(" ERROR: Seen with getting Slot data [ %d ]  at data line [%d]\n", got, lineNo);
                continue;
            }
            if (state != 3) {
                _log.info("File appears to be corrupt ... out of sequence for slot data");
                inSequence = false;
            } else {
                slot = static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(n)));
                if (slot != 255) {
                    _DEVFNTOSLOTMAP entry;
                    entry.bus = bus;
                    entry.devfn = device << 3 | function;
                    entry.slot = slot;
                    _slotTable.push_back(entry);
                }
                state = 0;
                bus = device = function = slot = -1;
            }
        }
        if (!inSequence) {
            result = -1;
            break;
        }
    }
    if (state != 0) _log.info(" File is incomplete.  Saw only partital data.. \n");
    return result;
}

int PCIMRI::_getAllPCIDevices() {
    _log.info(" Enter _getAllPCIDevices() ");
    int embedded = 1;
    DIR* buses = nullptr;
    for (int bus = first_bus(&buses); bus >= 0; bus = next_bus(buses)) {
        DIR* devices = nullptr;
        for (int devfn = first_device(&devices, bus); devfn >= 0; devfn = next_device(devices)) {
            _PCIDEV_CONFIG_HEADER header;
            if (_getPCIConfigHeader(bus, devfn >> 3, devfn & 7, &header) != 0) continue;
            if (header.classCode == 6) continue;
            _addPciDevice(header, bus, devfn, embedded, "", "", 0, "", "", false);
        }
    }
    _log.info("Exit _getAllPCIDevices \n");
    return 0;
}

void PCIMRI::_printSlotTable() const {
    _log.info("PCI Slot Table:\n");
    for (const _DEVFNTOSLOTMAP& e : _slotTable) _log.info("   Bus 0x%x Devfn 0x%x Slot %d\n", e.bus, e.devfn, e.slot);
}
