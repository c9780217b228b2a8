// The SATA controller list.
#include "sataMRA.h"

#include "pci/PCIMRI.h"

Logger gSataMRALog("ORNSATAMRA");

// The suffix goes onto the member's own source name: given a logger named "satatest", the lines
// come from "satatest:sataMRA".
sataMRA::sataMRA(Logger& log) : _log(log) {
    _log.appendLogSource(":sataMRA");
    _log.info("cxtor()");
}

sataMRA::~sataMRA() { _log.info("dxtor()"); }

int sataMRA::Create_sata_list() {
    _log.info("Create_sata_list()");
    _count = GetPCICntrlInfo(_controllers);
    return _count == 0 ? 3 : 0;
}

int sataMRA::getSATAControllerIndex(int& out) {
    out = _count;
    return 0;
}

int sataMRA::getSATADeviceID(int index, int& out) {
    if (!_valid(index)) return -1;
    out = _controllers[index].deviceID;
    return 0;
}

int sataMRA::getSATAControllerModel(int index, std::string& out) {
    if (!_valid(index)) return -1;
    out = _controllers[index].productName;
    return 0;
}

int sataMRA::getSATAControllerType(int index, int& out) {
    if (!_valid(index)) return -1;
    out = _controllers[index].controllerType;
    return 0;
}

// Builds a new PCIMRI inventory on each call and logs it through gSataMRALog, whichever logger a
// sataMRA was constructed with.
int GetPCICntrlInfo(std::vector<SATA_CNTRL>& controllers) {
    PCIMRI inventory(gSataMRALog);
    int appended = 0;
    for (const PCIDevice& d : inventory.devices) {
        // Class 1 is mass storage. Its RAID (subclass 4) and SAS (subclass 7) functions are left
        // out: 0x0104 passes the class test and fails the subclass one, while a USB controller,
        // 0x0c03, already fails on class.
        if (d.classCode != 1 || (d.subClassCode != 6 && d.subClassCode != 1)) continue;
        SATA_CNTRL c;
        c.pciBus = d.busNum;
        c.pciDevice = d.deviceNum;
        c.pciFunction = d.functionNum;
        c.deviceID = d.deviceID;
        c.vendorID = d.vendorID;
        c.revisionID = d.revisionID;
        c.subsystemID = d.subsystemID;
        c.subsystemVendorID = d.subsystemVendorID;
        c.vendorName = d.vendorName;
        c.productName = d.productName;
        c.revisionString = d.revisionString;
        c.slot = d.slot;
        c.slotType = d.slotType;
        c.embeddedID = d.embeddedID;
        c.reserved = 0;
        // The filter above lets only subclasses 6 and 1 through, so "not 6" means IDE here;
        // admitting another subclass there needs a type of its own here.
        c.controllerType = d.subClassCode == 6 ? 1 : 2;
        controllers.push_back(c);
        ++appended;
    }
    return appended;
}
