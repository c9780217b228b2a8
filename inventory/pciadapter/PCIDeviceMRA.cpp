/*
 * Turns the records of a PCIMRI inventory into data objects once, then serves them by index to the
 * adapters that are alive. The first adapter's constructor joins the shared list and runs the fill
 * step, which stores each accepted record in an object and lets initialize() derive location and
 * capability from it. After that the getters read the object's own members, and a walk is just a
 * position kept in the adapter. The join in the constructor is matched by a leave in the
 * destructor, and that pairing decides when the objects go away.
 */
#include "PCIDeviceMRA.h"

#include "AdapterList.h"
#include "physloc/ORNPhysloc.h"

std::vector<PCIDeviceMRADataObjectPCIMRI> _devices;

namespace {

// The function-local static is built on first use and wraps _devices, so every device adapter
// joins, reads and leaves through this one list object.
SharedAdapterList<PCIDeviceMRADataObjectPCIMRI>& deviceList() {
    static SharedAdapterList<PCIDeviceMRADataObjectPCIMRI> list(_devices);
    return list;
}

}  // namespace

// ---- Data objects ------------------------------------------------------------------------------

PCIDeviceMRADataObject::PCIDeviceMRADataObject(Logger& log) : _log(log) {
    _log.appendLogSource(":");
    _log.appendLogSource("PCIDeviceMRA");
    _log.info("cxtor()");
}

PCIDeviceMRADataObject::~PCIDeviceMRADataObject() { _log.info("dxtor()"); }

std::string PCIDeviceMRADataObject::CapabilityToString(PCICtrlCapabilityEnum capability) {
    // Indexed by the enum's numeric value, so the order must follow PCICtrlCapabilityEnum: 2 gives
    // "Supports 66MHz" and 15 the last entry. A new enumerator needs a text here and a higher
    // bound in the check below, which also sends negative values to the first text.
    static const char* const texts[] = {"Unknown",
                                        "Other",
                                        "Supports 66MHz",
                                        "Supports User Definable Features",
                                        "Supports Fast Back-to-Back Transactions",
                                        "PCI-X Capable",
                                        "PCI Power Management Supported",
                                        "Message Signaled Interrupts Supported",
                                        "Parity Error Recovery Capable",
                                        "AGP Supported",
                                        "Vital Product Data Supported",
                                        "Provides Slot Identification",
                                        "Hot Swap Supported",
                                        "Supports PCI Express",
                                        "Supports PCI Express Gen2",
                                        "Supports PCI Express Gen3"};
    int v = static_cast<int>(capability);
    return v >= 0 && v < 16 ? texts[v] : texts[0];
}

PCIDeviceMRADataObjectPCIMRI::PCIDeviceMRADataObjectPCIMRI(Logger& log)
    : PCIDeviceMRADataObject(log), _location(BMC_physloc_NULL) {
    _log.appendLogSource(":");
    _log.appendLogSource("PCIDeviceMRADataObjectPCIMRI");
    _log.info("cxtor()");
}

PCIDeviceMRADataObjectPCIMRI::~PCIDeviceMRADataObjectPCIMRI() { _log.info("dxtor()"); }

// The record has to be stored first, because getPCITuple() reads _device and the location lookup
// needs that tuple. The capability is appended rather than replaced, so an object is initialized
// once, right after construction.
void PCIDeviceMRADataObjectPCIMRI::initialize(PCIDevice& device) {
    _device = device;
    pcidev_t tuple;
    getPCITuple(tuple);
    _location = ORN::ORNPhysloc::getPhyslocFromPCITuple(tuple);
    // At most one capability comes out of the slot type: 7 yields PCI Express Gen3, while 2 and
    // other values outside 3 to 7 leave the list empty.
    switch (_device.slotType) {
        case 3: _capabilities.push_back(PCI_CAPABILITY_66MHZ); break;
        case 4: _capabilities.push_back(PCI_CAPABILITY_PCIX); break;
        case 5: _capabilities.push_back(PCI_CAPABILITY_PCI_EXPRESS); break;
        case 6: _capabilities.push_back(PCI_CAPABILITY_PCI_EXPRESS_GEN2); break;
        case 7: _capabilities.push_back(PCI_CAPABILITY_PCI_EXPRESS_GEN3); break;
        default: break;
    }
}

int PCIDeviceMRADataObjectPCIMRI::getPCITuple(pcidev_t& tuple) {
    // The segment is a fixed 0; the other three parts come from the stored record.
    tuple.segment = 0;
    tuple.bus = _device.busNum;
    tuple.device = _device.deviceNum;
    tuple.function = _device.functionNum;
    return 0;
}

int PCIDeviceMRADataObjectPCIMRI::getDeviceID(unsigned short& id) {
    id = static_cast<unsigned short>(_device.deviceID);
    return 0;
}

int PCIDeviceMRADataObjectPCIMRI::getDeviceID(std::string& productName) {
    productName = _device.productName;
    return 0;
}

int PCIDeviceMRADataObjectPCIMRI::getVendorID(unsigned short& id) {
    id = static_cast<unsigned short>(_device.vendorID);
    return 0;
}

int PCIDeviceMRADataObjectPCIMRI::getVendorID(std::string& vendorName) {
    vendorName = _device.vendorName;
    return 0;
}

int PCIDeviceMRADataObjectPCIMRI::getSubVendorID(unsigned short& id) {
    id = static_cast<unsigned short>(_device.subsystemVendorID);
    return 0;
}

int PCIDeviceMRADataObjectPCIMRI::getSubDeviceID(unsigned short& id) {
    id = static_cast<unsigned short>(_device.subsystemID);
    return 0;
}

int PCIDeviceMRADataObjectPCIMRI::getClassCode(unsigned char& classCode) {
    classCode = static_cast<unsigned char>(_device.classCode);
    return 0;
}

int PCIDeviceMRADataObjectPCIMRI::getClassCode(std::string& text) {
    // The number is printed in decimal, so base class 0x0C reads "class code: 12".
    text = "class code: " + std::to_string(_device.classCode);
    return 0;
}

int PCIDeviceMRADataObjectPCIMRI::getSubClassCode(unsigned char& subClassCode) {
    subClassCode = static_cast<unsigned char>(_device.subClassCode);
    return 0;
}

int PCIDeviceMRADataObjectPCIMRI::getProgrammingInterface(unsigned char& progIF) {
    progIF = static_cast<unsigned char>(_device.progIF);
    return 0;
}

int PCIDeviceMRADataObjectPCIMRI::getRevisionID(unsigned char& revision) {
    revision = static_cast<unsigned char>(_device.revisionID);
    return 0;
}

int PCIDeviceMRADataObjectPCIMRI::getCacheLineSize(unsigned char& size) {
    size = static_cast<unsigned char>(_device.cacheLineSize);
    return 0;
}

int PCIDeviceMRADataObjectPCIMRI::getPciProductStr(std::string& text) {
    // Vendor Broadcom, product BCM5719 and revision 01 give "Broadcom BCM5719(01)", with no blank
    // before the bracket.
    text = _device.vendorName + " " + _device.productName + "(" + _device.revisionString + ")";
    return 0;
}

int PCIDeviceMRADataObjectPCIMRI::getPhysLoc(std::string& text) {
    text = mgmtport::physlocText(_location);
    return 0;
}

int PCIDeviceMRADataObjectPCIMRI::getPhysLoc(physloc_t& location) {
    location = _location;
    return 0;
}

// Stores all eight bytes as given, including the kind in byte 0. Adapters share the objects, so
// the new location shows up in every walk until the list is emptied.
int PCIDeviceMRADataObjectPCIMRI::setPhysLoc(const physloc_t& location) {
    _location = location;
    return 0;
}

std::vector<PCICtrlCapabilityEnum> PCIDeviceMRADataObjectPCIMRI::getCapabilities() const { return _capabilities; }

// ---- Adapter -----------------------------------------------------------------------------------

PCIDeviceMRA::PCIDeviceMRA(Logger& log) : _log(log) {
    _log.appendLogSource(":");
    _log.appendLogSource("PCIDeviceMRA");
    _log.info("cxtor()");
}

PCIDeviceMRA::~PCIDeviceMRA() { _log.info("dxtor()"); }

int PCIDeviceMRA::updateAll() { return 0; }

PCIDeviceMRAPCIMRI::PCIDeviceMRAPCIMRI(Logger& log) : PCIDeviceMRA(log) {
    _log.appendLogSource(":");
    _log.appendLogSource("PCIDeviceMRAPCIMRI");
    _log.info("cxtor()");
    // The fill step runs only for the adapter that finds the list unused. It builds the objects
    // from the caller's logger, not from _log, so they are not tied to this adapter, which may go
    // before they do.
    deviceList().join([&log](std::vector<PCIDeviceMRADataObjectPCIMRI>& list) {
        PCIMRI inventory(log);
        // An upper bound, since skipped records take no place; it spares the objects from being
        // copied again as the vector grows.
        list.reserve(inventory.pciDevices.size());
        for (const PCIDevice& record : inventory.pciDevices) {
            PCIDeviceMRADataObjectPCIMRI object(log);
            // The second port of an nmlx4 adapter shares its function with the first.
            if (record.notInPciList) continue;
            // initialize() takes a non-const reference and the record is const here, hence the
            // local copy.
            PCIDevice copy = record;
            object.initialize(copy);
            list.push_back(object);
        }
    });
}

PCIDeviceMRAPCIMRI::~PCIDeviceMRAPCIMRI() {
    _log.info("dxtor()");
    deviceList().leave();
}

// Restarts the walk. The refresh flag is ignored, and on an empty list the position stays where it
// was. A null out still counts as success and moves the walk on.
int PCIDeviceMRAPCIMRI::getFirstData(bool, PCIDeviceMRADataObject** out) {
    _log.info("getFirstData()");
    PCIDeviceMRADataObjectPCIMRI* first = deviceList().at(0);
    if (!first) return 2;
    if (out) *out = first;
    _next = 1;
    return 0;
}

int PCIDeviceMRAPCIMRI::getNextData(bool, PCIDeviceMRADataObject** out) {
    _log.info("getNextData()");
    // The index may equal the list size; at() then gives null. The position is not advanced in
    // that case, so further calls keep returning 2.
    PCIDeviceMRADataObjectPCIMRI* next = deviceList().at(static_cast<size_t>(_next));
    if (!next) return 2;
    if (out) *out = next;
    ++_next;
    return 0;
}

// Does no work: the objects keep the state of the first fill until the last adapter has gone and a
// new one joins.
int PCIDeviceMRAPCIMRI::updateAll() { return 0; }

// The caller owns the adapter and must delete it, since its destructor is what leaves the shared
// list.
PCIDeviceMRA* pciDeviceMRAFactory(Logger& log) {
    log.info("pciDeviceMRAFactory()");
    return new PCIDeviceMRAPCIMRI(log);
}
