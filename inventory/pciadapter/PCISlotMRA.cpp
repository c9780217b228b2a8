/*
 * Builds slot objects from SMBIOS slot records, combined with two facts about the machine: whether
 * the management controller reports a blade and whether the product family is a partitioned one.
 * The first adapter to join the shared list runs _buildSlots(), which fills _slots directly; later
 * adapters only read it. The family decides how a slot's location is found, the blade flag only
 * changes the pinout text, and the slot type picks connector and layout. Walking uses a position
 * held in each adapter, so two adapters can walk the same objects independently.
 */
#include "PCISlotMRA.h"

#include "AdapterList.h"
#include "pci/PCIMRI.h"
#include "hostpath/Settings.h"
#include "pci/SlotDesignation.h"
#include "smbios/SmBios.h"

#include <algorithm>
#include <cstring>

std::vector<PCISlotMRADataObjectPCIMRI> _slots;

namespace {

// Wraps _slots for the whole process; built on the first call, and the single place through which
// slot adapters join, read and leave.
SharedAdapterList<PCISlotMRADataObjectPCIMRI>& slotList() {
    static SharedAdapterList<PCISlotMRADataObjectPCIMRI> list(_slots);
    return list;
}

constexpr uint8_t kSlotKind = 0x85;  // class 8 (PCI/IO), detail 5 (slot)

// SMBIOS bus data width of a PCI Express slot -> connector layout.
unsigned short expressLayout(unsigned width) {
    // Width 13 gives 24, for example. Width 12 has no case and ends at 18, the same value the
    // caller came in with, so such a slot keeps the plain layout.
    switch (width) {
        case 8: return 19;   // x1
        case 9: return 20;   // x2
        case 10: return 21;  // x4
        case 11: return 22;  // x8
        case 13: return 24;  // x16
        case 14: return 25;  // x32
        default: return 18;  // x12 and widths without a layout of their own
    }
}

}  // namespace

// ---- Data objects ------------------------------------------------------------------------------

PCISlotMRADataObject::PCISlotMRADataObject(Logger& log) : _log(log) {
    _log.appendLogSource(":");
    _log.appendLogSource("PCISlotMRA");
}

PCISlotMRADataObject::~PCISlotMRADataObject() { _log.info("dxtor()"); }

PCISlotMRADataObjectPCIMRI::PCISlotMRADataObjectPCIMRI(Logger& log) : PCISlotMRADataObject(log) {
    // _ownLog is separate from the base class's _log, which starts from the caller's logger.
    // Construction is reported through both; on destruction this class reports through _ownLog and
    // the base through _log.
    _ownLog.appendLogSource(":");
    _ownLog.appendLogSource("PCISlotMRADataObjectPCIMRI");
    // A slot whose position never gets filled in keeps this state and reads
    // FF-FF-FF-FF-FF-FF-FF-85. The kind byte has to be set after the assignment, which overwrites
    // all eight bytes.
    _location = BMC_physloc_NULL;
    _location.byte[0] = kSlotKind;
    _log.info("cxtor()");
    _ownLog.info("cxtor()");
}

PCISlotMRADataObjectPCIMRI::~PCISlotMRADataObjectPCIMRI() { _ownLog.info("dxtor()"); }

int PCISlotMRADataObjectPCIMRI::getConnectorPinout(std::string& pinout) {
    pinout = _connectorPinout;
    return 0;
}

int PCISlotMRADataObjectPCIMRI::setConnectorPinout(const std::string& pinout) {
    _connectorPinout = pinout;
    return 0;
}

int PCISlotMRADataObjectPCIMRI::getConnectorType(PCIConnectorTypeEnum& type) {
    type = _connectorType;
    return 0;
}

int PCISlotMRADataObjectPCIMRI::setConnectorType(const PCIConnectorTypeEnum& type) {
    _connectorType = type;
    return 0;
}

int PCISlotMRADataObjectPCIMRI::getPhysLoc(std::string& text) {
    text = mgmtport::physlocText(_location);
    return 0;
}

int PCISlotMRADataObjectPCIMRI::getPhysLoc(physloc_t& location) {
    location = _location;
    return 0;
}

int PCISlotMRADataObjectPCIMRI::setPhysLoc(const physloc_t& location) {
    _location = location;
    // Must follow the copy: a location arriving with 0x93 in byte 0 is stored with 0x85. This also
    // turns a slot built with kind 0x83 or 0x84 into 0x85.
    _location.byte[0] = kSlotKind;
    return 0;
}

int PCISlotMRADataObjectPCIMRI::getSupportsHotPlug(bool& hotPlug) {
    hotPlug = _supportsHotPlug;
    return 0;
}

int PCISlotMRADataObjectPCIMRI::setSupportsHotPlug(const bool& hotPlug) {
    _supportsHotPlug = hotPlug;
    return 0;
}

int PCISlotMRADataObjectPCIMRI::getPoweredOn(bool& poweredOn) {
    poweredOn = _poweredOn;
    return 0;
}

int PCISlotMRADataObjectPCIMRI::setPoweredOn(const bool& poweredOn) {
    _poweredOn = poweredOn;
    return 0;
}

int PCISlotMRADataObjectPCIMRI::getConnectorLayout(unsigned short& layout) {
    layout = _connectorLayout;
    return 0;
}

bool PCISlotMRADataObjectPCIMRI::operator==(const PCISlotMRADataObjectPCIMRI& other) const {
    // Byte 0 (kind), byte 1 and byte 3 are left out. On partitioned machines byte 3 holds the root
    // port, so two slots that differ only there compare equal.
    for (int i : {7, 6, 5, 4, 2})
        if (_location.byte[i] != other._location.byte[i]) return false;
    return true;
}

// ---- Adapter -----------------------------------------------------------------------------------

PCISlotMRA::PCISlotMRA(Logger& log) : _log(log) {
    _log.appendLogSource(":");
    _log.appendLogSource("PCISlotMRA");
    _log.info("cxtor()");
}

PCISlotMRA::~PCISlotMRA() { _log.info("dxtor()"); }

int PCISlotMRA::updateAll() { return 0; }

PCISlotMRAPCIMRI::PCISlotMRAPCIMRI(Logger& log) : PCISlotMRA(log) {
    _log.appendLogSource(":");
    _log.appendLogSource("PCISlotMRAPCIMRI");
    _log.info("cxtor()");
    // The lambda ignores its argument because _buildSlots() writes to _slots, the very vector the
    // shared list wraps.
    slotList().join([this](std::vector<PCISlotMRADataObjectPCIMRI>&) { _buildSlots(); });
}

PCISlotMRAPCIMRI::~PCISlotMRAPCIMRI() {
    _log.info("dxtor()");
    slotList().leave();
}

// Expects _slots to be empty and appends to it. A controller that cannot be opened only costs the
// blade flag, whereas a failed SMBIOS scan ends the build with no slots, which a walk then reports
// as 2.
void PCISlotMRAPCIMRI::_buildSlots() {
    bool blade = false;
    {
        BMC_handle_t handle;
        memset(&handle, 0, sizeof handle);
        if (BMC_open(&handle, 0, 97) != 0) {
            _log.warn("BMC open failed. Check /etc/init.d/vtmgmtbase status");
        } else {
            // Read before the close, while the handle is still open. The handle is needed for
            // nothing else.
            blade = handle.bladeIndicator != 0;
            BMC_close(&handle);
        }
    }

    SmBios smbios(_log);
    if (smbios.scan() != 0) return;
    std::string family;
    if (DmiSystem* system = smbios.getDmiSystem()) {
        family = system->family;
        _log.info("Productfamily=%s", family.c_str());
    }
    bool partitioned = ORN::Settings::isPartitionedFamily(family);

    std::vector<DmiSystemSlot*> records;
    smbios.getSystemSlots(records);
    // On partitioned machines records of type 9, the proprietary slots, get no object. Elsewhere
    // they stay in the list.
    if (partitioned)
        records.erase(std::remove_if(records.begin(), records.end(), [](const DmiSystemSlot* s) { return s->type == 9; }),
                      records.end());
    _slots.reserve(records.size());
    for (const DmiSystemSlot* record : records) {
        PCISlotMRADataObjectPCIMRI slot(_log);
        if (partitioned) {
            ORN::pci::SlotDesignation where;
            // Designation "1/2/3/5/12" gives enclosure 1, blade 2, root complex 3, root port 5 and
            // slot 12, which prints as 01-00-02-03-05-0C-FF-84. A designation that does not parse,
            // such as "Slot 4", still yields an object, with slot number 255 and the unset
            // location.
            if (ORN::pci::parseSlotDesignation(record->designation, where)) {
                slot._location.byte[7] = static_cast<uint8_t>(where.enclosure);
                slot._location.byte[6] = 0;
                slot._location.byte[5] = static_cast<uint8_t>(where.blade);
                slot._location.byte[4] = static_cast<uint8_t>(where.rootComplex);
                slot._location.byte[3] = static_cast<uint8_t>(where.rootPort);
                slot._location.byte[2] = static_cast<uint8_t>(where.slot);
                slot._slotNumber = where.slot & 0xFF;
                // Written straight into byte 0, because setPhysLoc() would force the kind back to
                // 0x85. Root ports other than 3, 5 and 7 keep 0x85.
                if (where.rootPort == 3)
                    slot._location.byte[0] = 0x83;
                else if (where.rootPort == 5 || where.rootPort == 7)
                    slot._location.byte[0] = 0x84;
            }
        } else {
            slot._slotNumber = record->id;
            // Only the low byte fits: id 0x10B is kept whole in _slotNumber but appears as 0B in
            // the location.
            slot._location.byte[2] = static_cast<uint8_t>(record->id & 0xFF);
        }
        switch (PCIMRI::getPCISlotType(record->type)) {
            case 2:
                slot._connectorType = PCI_CONNECTOR_PCI;
                slot._connectorPinout = "PCI";
                slot._connectorLayout = 16;
                break;
            case 3:
                slot._connectorType = PCI_CONNECTOR_PCI_66MHZ;
                slot._connectorPinout = "PCI-66MHz";
                slot._connectorLayout = 16;
                break;
            case 4:
                slot._connectorType = PCI_CONNECTOR_PCIX;
                slot._connectorPinout = "PCI-X";
                slot._connectorLayout = 17;
                break;
            case 5:
                // The three PCI Express cases share this connector type, so only the pinout text
                // tells the generations apart. Their layout 18 is provisional and is refined by
                // width after the switch.
                slot._connectorType = PCI_CONNECTOR_OTHER;
                slot._connectorPinout = blade ? "PCI Express Mezzanine" : "PCI Express";
                slot._connectorLayout = 18;
                break;
            case 6:
                slot._connectorType = PCI_CONNECTOR_OTHER;
                slot._connectorPinout = blade ? "PCI Express Gen2 Mezzanine" : "PCI Express Gen2";
                slot._connectorLayout = 18;
                break;
            case 7:
                slot._connectorType = PCI_CONNECTOR_OTHER;
                slot._connectorPinout = blade ? "PCI Express Gen3 Mezzanine" : "PCI Express Gen3";
                slot._connectorLayout = 18;
                break;
            // Other slot types, ISA for one, keep the constructor's values: pinout "Unavailable",
            // type OTHER and layout 0.
            default:
                break;
        }
        // 18 marks a PCI Express slot at this point; the conventional layouts 16 and 17 pass
        // through whatever their width.
        if (slot._connectorLayout == 18) slot._connectorLayout = expressLayout(record->busDataWidth);
        // Bit 1 of the second characteristics byte is the hot-plug bit, so 0x03 sets the flag and
        // 0x01 does not.
        slot._supportsHotPlug = (record->characteristics2 & 0x02) != 0;
        slot._poweredOn = true;
        _slots.push_back(slot);
    }
}

// Puts the walk back to the start; the refresh flag has no effect. With no slots it returns 2 and
// leaves both the out pointer and the position alone.
int PCISlotMRAPCIMRI::getFirstData(bool, PCISlotMRADataObject** out) {
    _log.info("getFirstData()");
    PCISlotMRADataObjectPCIMRI* first = slotList().at(0);
    if (!first) return 2;
    if (out) *out = first;
    _next = 1;
    return 0;
}

int PCISlotMRAPCIMRI::getNextData(bool, PCISlotMRADataObject** out) {
    _log.info("getNextData() Slots");
    // Past the last slot this is null and _next stays put, so repeated calls go on returning 2.
    PCISlotMRADataObjectPCIMRI* next = slotList().at(static_cast<size_t>(_next));
    if (!next) return 2;
    if (out) *out = next;
    ++_next;
    return 0;
}

int PCISlotMRAPCIMRI::updateAll() { return 0; }

// The caller must delete the adapter; only its destructor gives up its share of _slots.
PCISlotMRA* pciSlotMRAFactory(Logger& log) {
    log.info("pciSlotMRAFactory()");
    return new PCISlotMRAPCIMRI(log);
}
