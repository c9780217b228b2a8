// The PCI device and slot adapters: every device and slot of a machine, shared lists with two
// adapters alive at once, walks, getters and the slots' connector and location rules.
#include "mgmtport/MgmtportControl.h"
#include "physloc/ORNPhysloc.h"
#include "pciadapter/PCIDeviceMRA.h"
#include "pci/PCIMRI.h"
#include "pciadapter/PCISlotMRA.h"
#include "pci/tests/PciTestSupport.h"
#include "physloc/PhyslocTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace pcitest;

namespace {

// Collects the object pointers until a call returns something other than 0. It begins with
// getFirstData, so calling it again on the same adapter repeats the full walk. The pointers belong
// to the shared list and must not outlive the last adapter.
std::vector<PCIDeviceMRADataObject*> walk(PCIDeviceMRA& adapter) {
    std::vector<PCIDeviceMRADataObject*> out;
    PCIDeviceMRADataObject* o = nullptr;
    for (int rc = adapter.getFirstData(false, &o); rc == 0; rc = adapter.getNextData(false, &o)) out.push_back(o);
    return out;
}

std::vector<PCISlotMRADataObject*> walk(PCISlotMRA& adapter) {
    std::vector<PCISlotMRADataObject*> out;
    PCISlotMRADataObject* o = nullptr;
    for (int rc = adapter.getFirstData(false, &o); rc == 0; rc = adapter.getNextData(false, &o)) out.push_back(o);
    return out;
}

// Eight two-digit hex groups joined by dashes, byte 7 first and the kind in byte 0 last.
std::string locationText(PCISlotMRADataObject* o) {
    std::string t;
    o->getPhysLoc(t);
    return t;
}

// Adds a management controller to a machine description. The description is taken by value, so the
// caller's copy stays as it was; the blade flag ends up as the handle's blade indicator.
json withBmc(json m, bool blade = false) {
    m["bmc"] = {{"present", true}, {"manufacturerId", "0xB85C"}, {"productId", "0x0001"}, {"blade", blade ? 1 : 0}};
    return m;
}

}  // namespace

// Each test declares its adapters as locals, so they are gone by the time TearDown() runs. That
// lets TearDown() demand that both shared lists are empty and that no controller handle or library
// hold is left behind.
class PciAdapterTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Has to come before the counts are read, because holds kept for the whole process would
        // otherwise still show up in them.
        ORN::physloc_testing::releaseProcessHolds();
        auto counts = ORN::physloc_testing::refcounts();
        EXPECT_EQ(counts.pci, 0);
        EXPECT_EQ(counts.bmc, 0);
        EXPECT_FALSE(ORN::ORNPhysloc::isPCIInit());
        EXPECT_FALSE(ORN::ORNPhysloc::isBMCInit());
        EXPECT_EQ(mgmtport::counters().openHandles, 0);
        EXPECT_TRUE(_devices.empty());
        EXPECT_TRUE(_slots.empty());
    }
    ScratchRoot root;
    Logger log{"test"};
};

// Checks the adapters against an inventory the test reads itself, then against each other: the
// second adapter must hand out the very same objects, and they must survive the first one's end.
TEST_F(PciAdapterTest, DefaultMachineWithTwoAdaptersAliveAtOnce) {
    json m = defaultMachine();
    root.install(m);
    PCIMRI inventory(log);
    // Applies the adapter's own filter, notInPciList, so that entry i here and object i of the
    // walk describe the same function.
    std::vector<const PCIDevice*> listed;
    for (const PCIDevice& d : inventory.pciDevices)
        if (!d.notInPciList) listed.push_back(&d);
    ASSERT_FALSE(listed.empty());

    std::unique_ptr<PCIDeviceMRA> first(pciDeviceMRAFactory(log));
    std::vector<PCIDeviceMRADataObject*> fromFirst = walk(*first);
    std::unique_ptr<PCIDeviceMRA> second(pciDeviceMRAFactory(log));
    std::vector<PCIDeviceMRADataObject*> fromSecond = walk(*second);
    // Compares pointers, not contents, so a second adapter that built objects of its own would
    // fail here.
    EXPECT_EQ(fromFirst, fromSecond);
    ASSERT_EQ(fromFirst.size(), listed.size());
    first.reset();  // the list stays for the adapter still alive

    for (size_t i = 0; i < listed.size(); ++i) {
        const PCIDevice& d = *listed[i];
        PCIDeviceMRADataObject* o = fromFirst[i];
        SCOPED_TRACE(d.busdevfuncStr);
        // Starts at -1 so that a field getPCITuple() failed to write would show, above all the
        // segment, whose expected value is 0.
        pcidev_t t{-1, -1, -1, -1};
        o->getPCITuple(t);
        EXPECT_EQ(std::vector<int>({t.segment, t.bus, t.device, t.function}),
                  std::vector<int>({0, d.busNum, d.deviceNum, d.functionNum}));
        unsigned short vendor = 0, device = 0, subVendor = 0, subDevice = 0;
        o->getVendorID(vendor);
        o->getDeviceID(device);
        o->getSubVendorID(subVendor);
        o->getSubDeviceID(subDevice);
        EXPECT_EQ(std::vector<int>({vendor, device, subVendor, subDevice}),
                  std::vector<int>({d.vendorID, d.deviceID, d.subsystemVendorID, d.subsystemID}));
        std::string vendorName, productName, product, location;
        o->getVendorID(vendorName);
        o->getDeviceID(productName);
        o->getPciProductStr(product);
        EXPECT_EQ(product, d.vendorName + " " + d.productName + "(" + d.revisionString + ")");
        EXPECT_EQ(productName, d.productName);
        o->getPhysLoc(location);
        EXPECT_EQ(location, ORN::ORNPhysloc::getPhyslocStrFromPCITuple(t));
        std::vector<PCICtrlCapabilityEnum> caps = o->getCapabilities();
        // Slot types 3 to 7 map to exactly one capability; the others give an empty list.
        EXPECT_EQ(caps.size(), d.slotType >= 3 && d.slotType <= 7 ? 1u : 0u);
    }

    // The defaults make a machine description without SMBIOS data count as zero slot records
    // instead of throwing.
    size_t slotRecords = m.value("smbios", json::object()).value("systemSlots", json::array()).size();
    std::unique_ptr<PCISlotMRA> slotsA(pciSlotMRAFactory(log));
    std::unique_ptr<PCISlotMRA> slotsB(pciSlotMRAFactory(log));
    std::vector<PCISlotMRADataObject*> a = walk(*slotsA);
    EXPECT_EQ(a.size(), slotRecords);
    slotsA.reset();
    // The adapter that filled the list is gone, yet the other must still return the same pointers.
    EXPECT_EQ(walk(*slotsB), a);
    // The text is 8 groups of 2 digits plus 7 dashes, 23 characters, so the kind byte starts at
    // position 21.
    for (PCISlotMRADataObject* s : a) EXPECT_EQ(locationText(s).substr(21), "85");
    slotsB.reset();
    second.reset();
}

// Covers the walk's return codes, capabilities, texts and locations on a small fixed machine. The
// 0x15b3 adapter has two ports on one function, so four functions must give four objects although
// the inventory also records the second port.
TEST_F(PciAdapterTest, DeviceObjects) {
    json functions = {
        fn("0000:02:00.0", 0x14e4, 0x1657, 0x0200, {{"vmkName", "vmnic0"}, {"revision", "0x01"}}),
        fn("0000:08:00.0", 0x15b3, 0x1007, 0x0200, {{"vmkName", "vmnic2"}, {"module", "nmlx4_core"},
                                                    {"nicPorts", {"vmnic2", "vmnic3"}}, {"physicalSlot", 1}}),
        fn("0000:09:00.0", 0x1000, 0x0097, 0x0107, {{"physicalSlot", 2}}),
        fn("0000:0a:00.0", 0x10df, 0xe300, 0x0c04, {{"physicalSlot", 3}}),
    };
    // The second argument ties each record to a function by bus number: bus 8 gets type 0xB6
    // (Gen3), bus 9 gets 0xAA (PCI Express) and bus 0x0a gets 0xB0 (Gen2). Bus 2 has no record and
    // therefore no capability.
    json slots = {slotRecord(1, 8, 0, 0xB6), slotRecord(2, 9, 0, 0xAA), slotRecord(3, 0x0a, 0, 0xB0)};
    root.install(withBmc(machine(functions, slots)));
    // Names just one device, so the others must fall back to "Unknown".
    root.write("/etc/vmware/pci.ids", "14e4  Broadcom\n\t1657  BCM5719\n");

    std::unique_ptr<PCIDeviceMRA> adapter(pciDeviceMRAFactory(log));
    PCIDeviceMRADataObject* o = nullptr;
    // Before any getFirstData the walk starts at the first object.
    ASSERT_EQ(adapter->getNextData(false, &o), 0);
    pcidev_t t;
    o->getPCITuple(t);
    EXPECT_EQ(t.bus, 2);

    std::vector<int> results;
    results.push_back(adapter->getFirstData(false, &o));
    // Four objects use up getFirstData and three of these calls; the last two must both report the
    // end, which shows that it is stable.
    for (int i = 0; i < 5; ++i) results.push_back(adapter->getNextData(false, &o));
    EXPECT_EQ(results, (std::vector<int>{0, 0, 0, 0, 2, 2}));  // the nmlx4 second port is no object

    std::vector<PCIDeviceMRADataObject*> objects = walk(*adapter);
    ASSERT_EQ(objects.size(), 4u);
    std::vector<std::vector<PCICtrlCapabilityEnum>> caps;
    for (auto* x : objects) caps.push_back(x->getCapabilities());
    EXPECT_EQ(caps, (std::vector<std::vector<PCICtrlCapabilityEnum>>{
                        {}, {PCI_CAPABILITY_PCI_EXPRESS_GEN3}, {PCI_CAPABILITY_PCI_EXPRESS}, {PCI_CAPABILITY_PCI_EXPRESS_GEN2}}));

    std::string text;
    // Class 0x0200 splits into base class 2 and subclass 0; this text carries the base class
    // alone.
    objects[0]->getClassCode(text);
    EXPECT_EQ(text, "class code: 2");
    objects[0]->getPciProductStr(text);
    EXPECT_EQ(text, "Broadcom BCM5719(01)");
    objects[2]->getPciProductStr(text);
    EXPECT_EQ(text, "Unknown Unknown(01)");
    // Both start at 9, so the 0 and the 7 expected below can only come from the getters. The 7 is
    // the low byte of class 0x0107.
    unsigned char cacheLine = 9, subClass = 9;
    objects[2]->getCacheLineSize(cacheLine);
    objects[2]->getSubClassCode(subClass);
    EXPECT_EQ(cacheLine, 0);
    EXPECT_EQ(subClass, 7);

    // The function in slot 1 carries the slot's location, with 01 in byte 2 and kind 85. The
    // function without a physical slot, checked next, has kind 88 instead.
    objects[1]->getPhysLoc(text);
    EXPECT_EQ(text, "FF-FF-FF-FF-FF-01-FF-85");
    objects[0]->getPhysLoc(text);
    EXPECT_EQ(text, "FF-FF-FF-FF-FF-00-01-88");
    // Byte 0 is deliberately not 0x85: a device object must return the location unchanged, unlike
    // a slot object, which resets its kind.
    physloc_t given = {{0x93, 1, 2, 3, 4, 5, 6, 7}}, back;
    objects[0]->setPhysLoc(given);
    objects[0]->getPhysLoc(back);
    EXPECT_EQ(back, given);

    // Both ends of the text table: value 0, value 16 just past the end, and value 15 as the last
    // valid entry.
    EXPECT_EQ(PCIDeviceMRADataObject::CapabilityToString(PCI_CAPABILITY_UNKNOWN), "Unknown");
    EXPECT_EQ(PCIDeviceMRADataObject::CapabilityToString(static_cast<PCICtrlCapabilityEnum>(16)), "Unknown");
    EXPECT_EQ(PCIDeviceMRADataObject::CapabilityToString(PCI_CAPABILITY_PCI_EXPRESS_GEN3), "Supports PCI Express Gen3");
    EXPECT_EQ(PCIDeviceMRADataObject::CapabilityToString(PCI_CAPABILITY_66MHZ), "Supports 66MHz");
}

// With nothing to list, construction must still succeed and walks must return 2.
TEST_F(PciAdapterTest, EmptyInventoryAndNoSlots) {
    json m = withBmc(machine(json::array()));
    m["pci"]["noPciList"] = true;
    root.install(m);
    std::unique_ptr<PCIDeviceMRA> devices(pciDeviceMRAFactory(log));
    std::unique_ptr<PCISlotMRA> slots(pciSlotMRAFactory(log));
    PCIDeviceMRADataObject* d = nullptr;
    PCISlotMRADataObject* s = nullptr;
    EXPECT_EQ(devices->getFirstData(false, &d), 2);
    EXPECT_EQ(devices->getNextData(false, &d), 2);
    // Asked twice because a failed call must not move the position.
    EXPECT_EQ(devices->getNextData(false, &d), 2);
    EXPECT_EQ(slots->getFirstData(false, &s), 2);  // no SMBIOS table at all
    EXPECT_EQ(slots->getNextData(false, &s), 2);
    // A call that returns 2 leaves the out pointer untouched, so both are still null.
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(devices->updateAll(), 0);
    EXPECT_EQ(slots->updateAll(), 0);
}

namespace {

struct SlotExpect {
    const char* name;
    json record;
    // Held as a plain number so that the table pins the enum's actual values, such as 98 for
    // PCI-X.
    int connectorType;
    const char* pinout;
    unsigned short layout;
    std::string location;
    // Rows that leave this out expect no hot-plug support.
    bool hotPlug = false;
};

// Copies every key of extra over the record, replacing a key that is already there.
json slotWith(json record, const json& extra) {
    for (auto it = extra.begin(); it != extra.end(); ++it) record[it.key()] = it.value();
    return record;
}

}  // namespace

TEST_F(PciAdapterTest, SlotConnectorsAndLocations) {
    // Slot id 3 lands in byte 2, the sixth group; the bytes this platform does not fill stay FF.
    const std::string slot3 = "FF-FF-FF-FF-FF-03-FF-85";
    // In the slotRecord calls the fourth argument is the SMBIOS slot type and the sixth the bus
    // data width. The hot-plug row also uses id 0x10B to show that the location keeps just its low
    // byte, 0B.
    SlotExpect cases[] = {
        {"PCI Express x16", slotRecord(3, 5, 0, 0xAA, "", 13), 1, "PCI Express", 24, slot3},
        {"PCI Express Gen3 x12 keeps the plain layout", slotRecord(3, 5, 0, 0xB3, "", 12), 1, "PCI Express Gen3", 18, slot3},
        {"PCI Express Gen2 x8", slotRecord(3, 5, 0, 0xAB, "", 11), 1, "PCI Express Gen2", 22, slot3},
        {"PCI Express x1", slotRecord(3, 5, 0, 0xA5, "", 8), 1, "PCI Express", 19, slot3},
        {"PCI-X", slotRecord(3, 5, 0, 18), 98, "PCI-X", 17, slot3},
        {"PCI", slotRecord(3, 5, 0, 6), 43, "PCI", 16, slot3},
        {"PCI 66 MHz", slotRecord(3, 5, 0, 14), 80, "PCI-66MHz", 16, slot3},
        {"ISA keeps the defaults", slotRecord(3, 5, 0, 3), 1, "Unavailable", 0, slot3},
        {"hot plug", slotWith(slotRecord(0x10B, 5, 0, 0xB6, "", 13), {{"characteristics2", 0x03}}), 1,
         "PCI Express Gen3", 24, "FF-FF-FF-FF-FF-0B-FF-85", true},
    };
    for (const SlotExpect& c : cases) {
        SCOPED_TRACE(c.name);
        // A new machine takes effect because the previous round's adapter died at the end of the
        // loop body. Were it still alive, the new adapter would join its list and see the old
        // slot.
        root.install(withBmc(machine(json::array(), {c.record})));
        std::unique_ptr<PCISlotMRA> adapter(pciSlotMRAFactory(log));
        std::vector<PCISlotMRADataObject*> slots = walk(*adapter);
        ASSERT_EQ(slots.size(), 1u);
        // getConnectorLayout() is declared on the concrete class only, so the base pointer has to
        // be cast.
        auto* s = static_cast<PCISlotMRADataObjectPCIMRI*>(slots[0]);
        PCIConnectorTypeEnum type;
        std::string pinout;
        // Starting values differ from what is expected, so a getter that wrote nothing would be
        // caught; layout 0 is a real expectation in the ISA row.
        unsigned short layout = 0xFFFF;
        bool hotPlug = !c.hotPlug, poweredOn = false;
        s->getConnectorType(type);
        s->getConnectorPinout(pinout);
        s->getConnectorLayout(layout);
        s->getSupportsHotPlug(hotPlug);
        s->getPoweredOn(poweredOn);
        EXPECT_EQ(type, c.connectorType);
        EXPECT_EQ(pinout, c.pinout);
        EXPECT_EQ(layout, c.layout);
        EXPECT_EQ(locationText(s), c.location);
        EXPECT_EQ(hotPlug, c.hotPlug);
        EXPECT_TRUE(poweredOn);
    }
}

// The same types 0xAA and 0xB6 read "PCI Express" and "PCI Express Gen3" on other servers; the
// controller's blade flag alone adds "Mezzanine".
TEST_F(PciAdapterTest, BladeSlotsAreMezzanines) {
    root.install(withBmc(machine(json::array(), {slotRecord(1, 5, 0, 0xAA), slotRecord(2, 6, 0, 0xB6)}), true));
    std::unique_ptr<PCISlotMRA> adapter(pciSlotMRAFactory(log));
    std::vector<std::string> pinouts;
    for (PCISlotMRADataObject* s : walk(*adapter)) {
        std::string p;
        s->getConnectorPinout(p);
        pinouts.push_back(p);
    }
    EXPECT_EQ(pinouts, (std::vector<std::string>{"PCI Express Mezzanine", "PCI Express Gen3 Mezzanine"}));
}

// A controller that cannot be opened must not cost any slots: the warning is logged, the server
// counts as no blade and the build goes on.
TEST_F(PciAdapterTest, WithoutAControllerTheServerIsNoBlade) {
    json m = machine(json::array(), {slotRecord(1, 5, 0, 0xAA)});
    m["bmc"] = {{"present", false}};
    root.install(m);
    // Must exist before the adapter is made, because the warning is logged while its constructor
    // runs.
    logcore::Capture capture;
    std::unique_ptr<PCISlotMRA> adapter(pciSlotMRAFactory(log));
    std::vector<PCISlotMRADataObject*> slots = walk(*adapter);
    ASSERT_EQ(slots.size(), 1u);
    std::string p;
    slots[0]->getConnectorPinout(p);
    EXPECT_EQ(p, "PCI Express");
    EXPECT_TRUE(capture.contains("BMC open failed. Check /etc/init.d/vtmgmtbase status"));
}

// On this family the location comes from the designation text and not from the record's id. Five
// records give four objects, since the type 9 one is dropped.
TEST_F(PciAdapterTest, PartitionedPlatformSlots) {
    json records = {
        slotRecord(1, 0x40, 2, 0xB6, "1/2/3/5/12"),
        slotRecord(2, 0x41, 2, 0xB6, "2/1/0/3/4"),
        slotRecord(3, 0x42, 2, 9, "1/2/3/7/6"),  // proprietary: no object here
        slotRecord(4, 0x43, 2, 0xAA, "Slot 4"),
        slotRecord(5, 0x44, 2, 0xAA, "1/2/3/4/5" + std::string(40, ' ') + "/9"),
    };
    root.install(withBmc(machine(json::array(), records, "ProServ TZ16", "partitioned")));
    std::unique_ptr<PCISlotMRA> adapter(pciSlotMRAFactory(log));
    std::vector<std::string> locations;
    for (PCISlotMRADataObject* s : walk(*adapter)) locations.push_back(locationText(s));
    // Root port 5 turns the kind into 84 and root port 3 into 83, while root port 4 keeps 85. Slot
    // 12 prints as 0C, "Slot 4" does not parse and stays FF throughout, and the text after the
    // blanks in the last record has no effect.
    EXPECT_EQ(locations, (std::vector<std::string>{"01-00-02-03-05-0C-FF-84", "02-00-01-00-03-04-FF-83",
                                                   "FF-FF-FF-FF-FF-FF-FF-85", "01-00-02-03-04-05-FF-85"}));
}

TEST_F(PciAdapterTest, SlotLocationSettersAndComparison) {
    root.install(withBmc(machine(json::array(), {slotRecord(1, 5, 0, 0xAA), slotRecord(2, 6, 0, 0xAA)})));
    std::unique_ptr<PCISlotMRA> adapter(pciSlotMRAFactory(log));
    std::vector<PCISlotMRADataObject*> slots = walk(*adapter);
    ASSERT_EQ(slots.size(), 2u);
    auto* a = static_cast<PCISlotMRADataObjectPCIMRI*>(slots[0]);
    auto* b = static_cast<PCISlotMRADataObjectPCIMRI*>(slots[1]);
    // On an ordinary machine the ids 1 and 2 sit in byte 2, which is enough to tell the slots
    // apart.
    EXPECT_FALSE(*a == *b);

    // Each byte from 1 to 7 holds its own index, so a misplaced byte would show in the check
    // below.
    physloc_t loc = {{0x93, 1, 2, 3, 4, 5, 6, 7}}, back;
    a->setPhysLoc(loc);
    a->getPhysLoc(back);
    EXPECT_EQ(back.byte[0], 0x85);
    EXPECT_EQ(std::vector<int>(back.byte + 1, back.byte + 8), std::vector<int>({1, 2, 3, 4, 5, 6, 7}));
    loc.byte[3] = 0x33;  // bytes 0, 1 and 3 do not count
    loc.byte[1] = 0x44;
    b->setPhysLoc(loc);
    EXPECT_TRUE(*a == *b);
    loc.byte[2] = 0x22;
    b->setPhysLoc(loc);
    EXPECT_FALSE(*a == *b);

    // A copy carries its own values. The setters that follow are applied to it alone, and the last
    // check reads the listed object's pinout to prove it did not change.
    PCISlotMRADataObjectPCIMRI copy = *a;
    EXPECT_TRUE(copy == *a);
    copy.setConnectorPinout("Custom");
    copy.setConnectorType(PCI_CONNECTOR_PCIX);
    copy.setSupportsHotPlug(true);
    copy.setPoweredOn(false);
    std::string pinout;
    bool hot = false, on = true;
    PCIConnectorTypeEnum type;
    copy.getConnectorPinout(pinout);
    copy.getConnectorType(type);
    copy.getSupportsHotPlug(hot);
    copy.getPoweredOn(on);
    EXPECT_EQ(pinout, "Custom");
    EXPECT_EQ(type, PCI_CONNECTOR_PCIX);
    EXPECT_TRUE(hot);
    EXPECT_FALSE(on);
    a->getConnectorPinout(pinout);
    EXPECT_EQ(pinout, "PCI Express");
}

TEST_F(PciAdapterTest, UnreadableSmbiosGivesNoSlots) {
    json m = withBmc(machine(json::array(), {slotRecord(1, 5, 0, 0xAA)}));
    root.install(m);
    // The file is there but its content is no valid table. The adapter must still construct, with
    // an empty list.
    root.write("/vmfs/devices/char/mem/smbios", "not an SMBIOS table");
    std::unique_ptr<PCISlotMRA> adapter(pciSlotMRAFactory(log));
    PCISlotMRADataObject* s = nullptr;
    EXPECT_EQ(adapter->getFirstData(false, &s), 2);
}

// Lets the adapter that filled the list go first and adds another while the list is in use, so its
// lifetime has to follow the number of adapters alive and not the one that built it.
TEST_F(PciAdapterTest, AdaptersComeAndGoInAnyOrder) {
    root.install(withBmc(machine({fn("0000:02:00.0", 0x14e4, 0x1657, 0x0200), fn("0000:03:00.0", 0x14e4, 0x1657, 0x0200)},
                                 {slotRecord(1, 5, 0, 0xAA)})));
    std::unique_ptr<PCIDeviceMRA> a(pciDeviceMRAFactory(log));
    std::unique_ptr<PCIDeviceMRA> b(pciDeviceMRAFactory(log));
    PCIDeviceMRADataObject* fromA = nullptr;
    ASSERT_EQ(a->getFirstData(false, &fromA), 0);
    a.reset();
    std::unique_ptr<PCIDeviceMRA> c(pciDeviceMRAFactory(log));  // joins while b lives: same objects
    EXPECT_EQ(walk(*c).size(), 2u);
    // b has kept the list since before a went, so its first object is the same pointer a handed
    // out.
    EXPECT_EQ(walk(*b).front(), fromA);
    std::string product;
    fromA->getPciProductStr(product);  // still valid: b and c keep the list
    b.reset();
    c.reset();
    // c was the last adapter alive, so its end empties the list; fromA must not be used from here
    // on.
    EXPECT_TRUE(_devices.empty());
    std::unique_ptr<PCIDeviceMRA> d(pciDeviceMRAFactory(log));  // a new round builds afresh
    EXPECT_EQ(walk(*d).size(), 2u);
}
