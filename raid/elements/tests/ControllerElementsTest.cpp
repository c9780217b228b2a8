// The per-controller classes beside the array system: packages and product, locations, ports and
// protocol classes, firmware, licences, the status collection and the redundancy sets.
#include "RaidElementsTestSupport.h"

#include "elements/ORN_QRArrayControllerLocation.h"
#include "elements/ORN_QRArrayControllerPhysicalPackage.h"
#include "elements/ORN_QRArraySystem.h"
#include "elements/ORN_QRArraySystemLocation.h"
#include "elements/ORN_QRDAPort.h"
#include "elements/ORN_QRFirmware.h"
#include "elements/ORN_QRLicense.h"
#include "elements/ORN_QRPhysicalPackage.h"
#include "elements/ORN_QRPortController.h"
#include "elements/ORN_QRProduct.h"
#include "elements/ORN_QRSCSIProtocolController.h"
#include "elements/ORN_QRSCSIProtocolEndpoint.h"
#include "elements/ORN_QRStorageRedundancySet.h"
#include "elements/ORN_QRStorageSpecificCollection.h"

#include <CmpiCpp/CmpiContext.h>

namespace {

using namespace raidelementstest;
using Keys = std::vector<std::pair<std::string, std::string>>;

// The three kinds of controller name come in a fixed order: controllers[0] has a serial number,
// controllers[1] has a PCI slot but no serial, controllers[2] has neither. The tests pass n + 1 as
// the controller number, so index 2 is controller 3, and the expected tables are indexed the same
// way.
class ControllerElementsTest : public RaidElementsTest {
protected:
    void SetUp() override {
        RaidElementsTest::SetUp();
        read = readSmallMachine();
        ASSERT_EQ(read.size(), 2u);
        // Copies the second controller's data and blanks the serial in the copy. read[1] keeps its
        // serial; everything else, the location included, is equal in the two.
        read[1]->getLastQRData(slottedData);
        slottedData.setControllerSerialNumber("");
        controllers = {read[0], bareController(slottedData), bareController(controllerData(""))};
    }
    // Converts the location in the controller's last data with physlocToHWLocation, so the caption
    // checks fix the words around that text and not its own wording. The argument is the
    // zero-based index, not the controller number.
    std::string hw(int n) {
        QuorraControllerData d;
        controllers[n]->getLastQRData(d);
        physloc_t where;
        d.getPhysloc(where);
        return ORN::ORNPhysloc::physlocToHWLocation(where);
    }
    // The two controllers of the small machine as they were read, serials included. A change to
    // read[0] shows in controllers[0] too, since both hold the same pointer.
    std::vector<QuorraController*> read;
    std::vector<QuorraController*> controllers;
    QuorraControllerData slottedData;
    CmpiCpp::CmpiContext context;
};

TEST_F(ControllerElementsTest, PackagesAndProduct) {
    // The tag is the serial when there is one, else PCISLOT- with the slot, else EXTERNAL- with
    // the controller number. Index 1 is controller 2 in slot 6, which shows that the slot is used
    // there; index 2 has n + 1 = 3, hence EXTERNAL-3.
    const char* tags[] = {"QRC2640A71", "PCISLOT-6", "EXTERNAL-3"};
    for (int n = 0; n < 3; ++n) {
        ORN::ORN_QRPhysicalPackage package(logger, "root/vtq", n + 1, controllers[n]);
        ORN::ORN_QRArrayControllerPhysicalPackage controllerPackage(logger, "root/vtq", n + 1, controllers[n]);
        EXPECT_EQ(keys(package.getPath()), (Keys{{"CreationClassName", "ORN_QRPhysicalPackage"}, {"Tag", tags[n]}}));
        EXPECT_EQ(keys(controllerPackage.getPath()),
                  (Keys{{"CreationClassName", "ORN_QRArrayControllerPhysicalPackage"}, {"Tag", tags[n]}}));
        CmpiCpp::CmpiInstance i = package.getInstance();
        EXPECT_EQ(text(i, "PartNumber"), "N/A");
        EXPECT_EQ(text(i, "Version"), "N/A");
        EXPECT_EQ(text(i, "Description"), "Host Based RAID Controller");
        EXPECT_EQ(i.getProperty("RemovalConditions").getUint16(), 2);
    }
    CmpiCpp::CmpiInstance first = ORN::ORN_QRPhysicalPackage(logger, "root/vtq", 1, read[0]).getInstance();
    EXPECT_EQ(text(first, "SerialNumber"), "QRC2640A71");
    EXPECT_EQ(text(first, "Name"), "QRC2640A71");
    EXPECT_EQ(text(first, "Model"), "Quorra Q408i-e");
    // The wording depends on the location: this controller gives "Quorra " plus the location text,
    // the one in a slot "Quorra in " plus it.
    EXPECT_EQ(text(first, "ElementName"), "Quorra " + hw(0));
    CmpiCpp::CmpiInstance slotted = ORN::ORN_QRPhysicalPackage(logger, "root/vtq", 2, controllers[1]).getInstance();
    EXPECT_EQ(text(slotted, "ElementName"), "Quorra in " + hw(1));

    // A made-up serial names the board but is no serial number.
    QuorraControllerData made = controllerData("NoSerialNum00af0000");
    CmpiCpp::CmpiInstance m =
        ORN::ORN_QRArrayControllerPhysicalPackage(logger, "root/vtq", 1, bareController(made)).getInstance();
    EXPECT_FALSE(has(m, "SerialNumber"));
    EXPECT_EQ(text(m, "Name"), "NoSerialNum00af0000");
    EXPECT_EQ(text(m, "Tag"), "NoSerialNum00af0000");

    // The keys draw on different data: the controller number 2 ends IdentifyingNumber, the model
    // is Name and the firmware version is Version.
    ORN::ORN_QRProduct product(logger, "root/vtq", 2, read[1]);
    EXPECT_EQ(keys(product.getPath()), (Keys{{"IdentifyingNumber", "ORN_QRProduct-2"},
                                             {"Name", "Quorra Q408e-p"},
                                             {"Vendor", "VTE"},
                                             {"Version", "2.62"}}));
    CmpiCpp::CmpiInstance p = product.getInstance();
    // hw(1) reads controllers[1], not read[1], but the two share one location, so the text holds
    // for this product too.
    EXPECT_EQ(text(p, "ElementName"), "Quorra in " + hw(1));
    EXPECT_EQ(text(p, "Vendor"), "VTE");

    // A firmware update changes the product's keys: the kept path follows.
    EXPECT_EQ(product.path().getKey("Version").getString(), "2.62");
    EXPECT_FALSE(product.followArraySystemName());
    // Reads, edits and writes back the whole record so that the firmware version is the one
    // difference. The name of the array system does not change here, yet the call below has to
    // report true, because for a product the version is a key as well.
    QuorraControllerData updated;
    read[1]->getLastQRData(updated);
    updated.setFWVersion("3.00");
    read[1]->setLastQRData(updated);
    EXPECT_TRUE(product.followArraySystemName());
    EXPECT_EQ(product.path().getKey("Version").getString(), "3.00");
}

TEST_F(ControllerElementsTest, Locations) {
    ORN::ORN_QRArraySystemLocation slotSystem(logger, "root/vtq", 2, controllers[1]);
    ORN::ORN_QRArrayControllerLocation slotController(logger, "root/vtq", 2, controllers[1]);
    physloc_t where;
    slottedData.getPhysloc(where);
    char text23[32];
    BMC_physloc_to_str(where, text23);
    // Both classes share the Name but not the position: the array system's location gives the bare
    // slot number, the controller's location the full text form of the physical location.
    EXPECT_EQ(keys(slotSystem.getPath()), (Keys{{"Name", "PCISLOT-6"}, {"PhysicalPosition", "6"}}));
    EXPECT_EQ(keys(slotController.getPath()), (Keys{{"Name", "PCISLOT-6"}, {"PhysicalPosition", text23}}));
    EXPECT_EQ(std::string(text23).size(), 23u);
    CmpiCpp::CmpiInstance s = slotSystem.getInstance();
    EXPECT_EQ(text(s, "Caption"), "Quorra in " + hw(1));
    EXPECT_EQ(s.getProperty("ElementLocationTagDesc").getUint16(), 23);
    std::vector<std::string> numbers;
    std::vector<unsigned short> codes;
    // Zero is success. The call fills two parallel lists, and an empty one would make the [0]
    // accesses below undefined, which is why these checks are fatal.
    ASSERT_EQ(ORN::ORNPhysloc::createLocationInfoVectors(where, &numbers, &codes, false), 0);
    ASSERT_FALSE(numbers.empty());
    // The array system's location reports code 3 in place of the first code, so the expected list
    // is a copy with element 0 replaced. The controller's location is compared with the codes as
    // they came.
    std::vector<uint16_t> systemCodes(codes.begin(), codes.end());
    systemCodes[0] = 3;
    EXPECT_EQ(uint16s(s, "LocationInfoDesc"), systemCodes);
    EXPECT_EQ(strings(s, "LocationInformation"), numbers) << "a slot keeps its number";
    CmpiCpp::CmpiInstance c = slotController.getInstance();
    EXPECT_EQ(text(c, "Caption"), "Quorra in " + hw(1));
    EXPECT_EQ(uint16s(c, "LocationInfoDesc"), std::vector<uint16_t>(codes.begin(), codes.end()));
    EXPECT_EQ(strings(c, "LocationInformation"), numbers);

    // The embedded controller: its number as position, element 0 replaced.
    QuorraControllerData embedded;
    read[0]->getLastQRData(embedded);
    embedded.getPhysloc(where);
    numbers.clear();
    codes.clear();
    ORN::ORNPhysloc::createLocationInfoVectors(where, &numbers, &codes, false);
    ASSERT_FALSE(numbers.empty());
    CmpiCpp::CmpiInstance e = ORN::ORN_QRArraySystemLocation(logger, "root/vtq", 1, read[0]).getInstance();
    // There is no slot number to give, so the position is the controller number 1. For this
    // location the array system's class also replaces the first number with "0", while the
    // controller's class below returns the numbers unchanged.
    EXPECT_EQ(text(e, "PhysicalPosition"), "1");
    EXPECT_EQ(strings(e, "LocationInformation")[0], "0");
    EXPECT_EQ(uint16s(e, "LocationInfoDesc")[0], 3);
    CmpiCpp::CmpiInstance ec = ORN::ORN_QRArrayControllerLocation(logger, "root/vtq", 1, read[0]).getInstance();
    EXPECT_EQ(strings(ec, "LocationInformation"), numbers);

    // The null location.
    CmpiCpp::CmpiInstance n = ORN::ORN_QRArraySystemLocation(logger, "root/vtq", 3, controllers[2]).getInstance();
    EXPECT_EQ(text(n, "Name"), "EXTERNAL-3");
    EXPECT_EQ(text(n, "PhysicalPosition"), "3");
    EXPECT_EQ(n.getProperty("ElementLocationTagDesc").getUint16(), 3);
    // The code list is empty here: the 3 that replaces the first code elsewhere is not added when
    // there is no first code.
    EXPECT_TRUE(uint16s(n, "LocationInfoDesc").empty());
    CmpiCpp::CmpiInstance nc = ORN::ORN_QRArrayControllerLocation(logger, "root/vtq", 3, controllers[2]).getInstance();
    // The controller's location stays at 23 without a location, while the array system's location
    // above changes to 3.
    EXPECT_EQ(nc.getProperty("ElementLocationTagDesc").getUint16(), 23);

    // Type 0: "Quorra External " in both captions.
    QuorraController* typeZero = bareController(controllerData("P1", location(0x00, 0)));
    const std::string zeroText = ORN::ORNPhysloc::physlocToHWLocation(location(0x00, 0));
    EXPECT_EQ(text(ORN::ORN_QRArrayControllerLocation(logger, "root/vtq", 4, typeZero).getInstance(), "Caption"),
              "Quorra External " + zeroText);
    EXPECT_EQ(text(ORN::ORN_QRArraySystemLocation(logger, "root/vtq", 4, typeZero).getInstance(), "Caption"),
              "Quorra External " + zeroText);
}

// A location service that cannot start gives each class's texts; the paths still build.
TEST_F(ControllerElementsTest, LocationListsThatCannotBeMadeFailTheInstance) {
    // The fixture's machine is taken down before another is installed: first the adapter, then
    // what the process holds for physical locations. With a hold from the first machine still in
    // place, the location service could go on answering and the failure would not occur.
    adapter.reset();
    ORN::physloc_testing::releaseProcessHolds();
    json m = smallMachine();
    m["bmc"] = {{"present", false}};
    install(m);
    // Built after the new machine is installed, from the kept slottedData, so it has a slot
    // location but meets a location service that is absent.
    QuorraController* c = bareController(slottedData);
    ORN::ORN_QRArraySystemLocation system(logger, "root/vtq", 2, c);
    ORN::ORN_QRArrayControllerLocation controller(logger, "root/vtq", 2, c);
    logcore::Capture capture;
    // The two classes word the failure differently, and the status text differs from the logged
    // text: the controller's status says "index arrays" where its log line says "indexed arrays".
    // The strings are compared as written, so a change to one of them has to be made here too.
    EXPECT_EQ(statusOf([&] { system.getInstance(); }),
              (std::pair<int, std::string>{100, "lengths do not match for indexed arrays LocationInfo and LocationInfoDesc."}));
    EXPECT_TRUE(capture.contains("lengths do not match for indexed arrays locationInfo and LocationInfoDesc."));
    EXPECT_EQ(statusOf([&] { controller.getInstance(); }),
              (std::pair<int, std::string>{100, "lengths do not match for index arrays LocationInfo and LocationInfoDesc."}));
    EXPECT_TRUE(capture.contains("lengths do not match for indexed arrays LocationInfo and LocationInfoDesc."));
    // Without the service's numbers the id falls back to the controller number.
    EXPECT_EQ(system.getPath().getKey("Name").getString(), "PCISLOT-2");
    EXPECT_EQ(controller.getPath().getKey("Name").getString(), "PCISLOT-2");
}

TEST_F(ControllerElementsTest, PortsAndProtocolClasses) {
    // SystemName falls back to the slot or the controller number, but the class's own identifier
    // does not: for controllers 2 and 3 the identifier is empty and the system key alone tells
    // them apart.
    const char* systems[] = {"QRC2640A71", "PCISLOT-6", "EXTERNAL-3"};
    const char* ids[] = {"QRC2640A71", "", ""};  // the identifier keeps an empty serial
    for (int n = 0; n < 3; ++n) {
        // Builds the expected keys for the current n; the reference capture picks up systems[n]
        // and ids[n] of this pass. The last key is a parameter because the endpoint calls it Name
        // and the other three classes DeviceID.
        auto scoped = [&](const char* cls, const char* key) {
            return Keys{{"CreationClassName", cls},
                        {"SystemCreationClassName", "ORN_QRArraySystem"},
                        {"SystemName", systems[n]},
                        {key, ids[n]}};
        };
        EXPECT_EQ(keys(ORN::ORN_QRPortController(logger, "root/vtq", n + 1, controllers[n]).getPath()),
                  scoped("ORN_QRPortController", "DeviceID"));
        EXPECT_EQ(keys(ORN::ORN_QRDAPort(logger, "root/vtq", n + 1, controllers[n]).getPath()),
                  scoped("ORN_QRDAPort", "DeviceID"));
        EXPECT_EQ(keys(ORN::ORN_QRSCSIProtocolEndpoint(logger, "root/vtq", n + 1, controllers[n]).getPath()),
                  scoped("ORN_QRSCSIProtocolEndpoint", "Name"));
        EXPECT_EQ(keys(ORN::ORN_QRSCSIProtocolController(logger, "root/vtq", n + 1, controllers[n]).getPath()),
                  scoped("ORN_QRSCSIProtocolController", "DeviceID"));
    }
    // Port types: slot, embedded, no location.
    const uint16_t portTypes[] = {81, 82, 1};
    // portTypes is indexed like controllers: controllers[0] answers 81, the slotted copy
    // controllers[1] answers 82, and controllers[2], which has no location, answers 1.
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(ORN::ORN_QRDAPort(logger, "root/vtq", n + 1, controllers[n]).getInstance().getProperty("PortType").getUint16(),
                  portTypes[n]);

    struct Case {
        // Three independent inputs. op decides the port controller's status, health and text,
        // controllerStatus the array port's status and text, and type the text in
        // OtherControllerType. The rows combine unequal values, so a class that read the wrong
        // field would fail: in the second row op 2 gives Degraded on the port controller while
        // controllerStatus 3 gives Failed on the array port.
        int32_t op, controllerStatus, type;
        uint16_t portOp, portHealth;
        const char* portText;
        uint16_t daOp;
        const char* daText;
        const char* other;
    } cases[] = {
        {1, 2, 3, 2, 5, "Port controller is operating properly", 2, "Array port is operating properly", "SAS/SATA"},
        {2, 3, 1, 3, 10, "Port controller Degraded", 6, "Array port Failed", "SCSI"},
        {3, 1, 2, 6, 20, "Port controller Failed", 0, "Array port Unknown", "SAS/SATA"},
        {4, 0, 0, 0, 0, "Port controller Unknown", 0, "Array port Unknown", "Unknown"},
        {7, 9, 9, 0, 0, "Port controller Unknown", 0, "Array port Unknown", "Unknown"},
    };
    for (const Case& c : cases) {
        // A fresh record per row keeps one row's settings out of the next. The casts carry raw
        // numbers into the enums; the last row's 7, 9 and 9 have to end in Unknown, like the row
        // before it.
        QuorraControllerData d = controllerData("P1234");
        d.setControllerOperationalStatus(static_cast<controllerOperationalStatusEnum>(c.op));
        d.setControllerStatus(static_cast<controllerStatusEnum>(c.controllerStatus));
        d.setControllerType(static_cast<controllerTypeEnum>(c.type));
        QuorraController* q = bareController(d);
        CmpiCpp::CmpiInstance port = ORN::ORN_QRPortController(logger, "root/vtq", 1, q).getInstance();
        EXPECT_EQ(uint16s(port, "OperationalStatus"), std::vector<uint16_t>{c.portOp}) << c.op;
        EXPECT_EQ(port.getProperty("HealthState").getUint16(), c.portHealth);
        EXPECT_EQ(strings(port, "StatusDescriptions"), std::vector<std::string>{c.portText});
        EXPECT_EQ(port.getProperty("ControllerType").getUint16(), 1);
        EXPECT_EQ(text(port, "OtherControllerType"), c.other);
        CmpiCpp::CmpiInstance da = ORN::ORN_QRDAPort(logger, "root/vtq", 1, q).getInstance();
        EXPECT_EQ(uint16s(da, "OperationalStatus"), std::vector<uint16_t>{c.daOp}) << c.controllerStatus;
        EXPECT_EQ(strings(da, "StatusDescriptions"), std::vector<std::string>{c.daText});
        // The endpoint and the protocol controller report 2 and 5 in all five rows, even where the
        // controller has failed: their status is not taken from the data.
        for (CmpiCpp::CmpiInstance fixed : {ORN::ORN_QRSCSIProtocolEndpoint(logger, "root/vtq", 1, q).getInstance(),
                                            ORN::ORN_QRSCSIProtocolController(logger, "root/vtq", 1, q).getInstance()}) {
            EXPECT_EQ(uint16s(fixed, "OperationalStatus"), std::vector<uint16_t>{2});
            EXPECT_EQ(fixed.getProperty("HealthState").getUint16(), 5);
        }
    }
    // Captions of a type-0 location: the array port and the protocol controller say "External".
    QuorraController* zero = bareController(controllerData("P1", location(0x00, 0)));
    const std::string where = ORN::ORNPhysloc::physlocToHWLocation(location(0x00, 0));
    EXPECT_EQ(text(ORN::ORN_QRPortController(logger, "root/vtq", 1, zero).getInstance(), "ElementName"), "Quorra " + where);
    EXPECT_EQ(text(ORN::ORN_QRSCSIProtocolEndpoint(logger, "root/vtq", 1, zero).getInstance(), "ElementName"),
              "Quorra " + where);
    EXPECT_EQ(text(ORN::ORN_QRDAPort(logger, "root/vtq", 1, zero).getInstance(), "ElementName"), "Quorra External " + where);
    EXPECT_EQ(text(ORN::ORN_QRSCSIProtocolController(logger, "root/vtq", 1, zero).getInstance(), "ElementName"),
              "Quorra External " + where);
    CmpiCpp::CmpiInstance endpoint = ORN::ORN_QRSCSIProtocolEndpoint(logger, "root/vtq", 1, zero).getInstance();
    EXPECT_EQ(text(endpoint, "OtherConnectionType"), "PCI");
    EXPECT_EQ(strings(endpoint, "StatusDescriptions"), std::vector<std::string>{"Endpoint is operating properly"});
    EXPECT_EQ(ORN::ORN_QRSCSIProtocolController(logger, "root/vtq", 1, zero).getInstance().getProperty("MaxUnitsControlled").getUint32(),
              32u);
}

TEST_F(ControllerElementsTest, Firmware) {
    EXPECT_EQ(keys(ORN::ORN_QRFirmware(logger, "root/vtq", 3, controllers[2]).getPath()),
              (Keys{{"InstanceID", "VTQ:ORN_QRFirmware-3"}}));
    // clang-format off
    struct Case {
        // VersionString is the input unchanged, while the two numbers follow from a parse. "5.06"
        // gives 5 and 6, without the leading zero; "2620" has no dot and gives a major number
        // alone; the blank in "2.6 2" costs both numbers; the "T." before "4.1" is passed over.
        const char* version;
        int major, minor;  // -1: absent
    } cases[] = {
        {"1.98", 1, 98},
        {"5.06", 5, 6},
        {"2620", 2620, -1},
        {"2.6 2", -1, -1},
        {"T.4.1", 4, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        QuorraControllerData d = controllerData("P1");
        d.setFWVersion(c.version);
        d.setModel("M");
        CmpiCpp::CmpiInstance i = ORN::ORN_QRFirmware(logger, "root/vtq", 1, bareController(d)).getInstance();
        EXPECT_EQ(text(i, "VersionString"), c.version);
        // A number that cannot be read is left out of the instance, not reported as zero, so
        // presence is checked before the value.
        EXPECT_EQ(has(i, "MajorVersion"), c.major >= 0) << c.version;
        EXPECT_EQ(has(i, "MinorVersion"), c.minor >= 0) << c.version;
        if (c.major >= 0) {
            EXPECT_EQ(i.getProperty("MajorVersion").getUint16(), c.major);
        }
        if (c.minor >= 0) {
            EXPECT_EQ(i.getProperty("MinorVersion").getUint16(), c.minor);
        }
        EXPECT_EQ(text(i, "ElementName"), "M");
        EXPECT_EQ(strings(i, "TargetTypes"), std::vector<std::string>{"M"});
        EXPECT_EQ(strings(i, "IdentityInfoValue"), (std::vector<std::string>{"VTQ:M", "Storage Controller"}));
        EXPECT_EQ(strings(i, "StatusDescriptions"), std::vector<std::string>{"Array Firmware Status: OK"});
        EXPECT_EQ(uint16s(i, "Classifications"), std::vector<uint16_t>{10});
        EXPECT_TRUE(i.getProperty("IsEntity").getBoolean());
    }
}

TEST_F(ControllerElementsTest, Licences) {
    struct Case {
        // The first entry of op is the general state and the second the licence status itself, so
        // 0x8002 gives 15 and 0x8002. op has a single entry in the rows whose detail is null, and
        // the second entry is read only when detail is set.
        int32_t status;
        std::vector<uint16_t> op;
        const char* main;
        const char* detail;  // null: the second elements are null
        uint16_t health;
    } cases[] = {
        {0x8000, {2, 0x8000}, "License Key Status:OK", "Duplicate Feature Name", 5},
        {0x8002, {15, 0x8002}, "License Key Status:Dormant", "Key Expired", 10},
        {0x8003, {6, 0x8003}, "License Key Status:Error", "Hardware Mismatch", 25},
        {0x8006, {6, 0x8006}, "License Key Status:Error", "Serial Number Mismatch", 25},
        {0x8001, {0}, "License Key Status:Unknown", nullptr, 0},
        {0, {0}, "License Key Status:Unknown", nullptr, 0},
    };
    for (const Case& c : cases) {
        QuorraLicense l;
        l.setName("Advanced Array Pack");
        l.setVersionString(3);
        l.setOperationalStatus(static_cast<VTQRLicenseOperationalStatusEnum>(c.status));
        l.setIdentityInfoType("QRAFLEX");
        l.setIdentityInfoValue("QRA");
        l.setLicenseType(static_cast<VTQRLicenseTypeEnum>(1));
        // The first number ends up behind ORN_QRLicense in the key and the second behind
        // ORN_QRArrayController; unequal values would show a swap.
        ORN::ORN_QRLicense licence(logger, "root/vtq", 2, 1, l);
        EXPECT_EQ(keys(licence.getPath()), (Keys{{"InstanceID", "VTQ:ORN_QRArrayController-1,ORN_QRLicense-2"}}));
        CmpiCpp::CmpiInstance i = licence.getInstance();
        EXPECT_EQ(text(i, "VersionString"), "v.3");
        EXPECT_EQ(i.getProperty("MajorVersion").getUint16(), 3);
        EXPECT_FALSE(has(i, "MinorVersion"));
        EXPECT_EQ(i.getProperty("HealthState").getUint16(), c.health) << c.status;
        // Read element by element because the second one may be null. Both arrays keep two
        // elements for an unknown status, so an index into one still fits the other.
        CmpiCpp::CmpiArray op = i.getProperty("OperationalStatus").getArray();
        CmpiCpp::CmpiArray texts = i.getProperty("StatusDescriptions").getArray();
        ASSERT_EQ(op.getSize(), 2u);
        ASSERT_EQ(texts.getSize(), 2u);
        EXPECT_EQ(op.getElementAt(0).getUint16(), c.op[0]);
        EXPECT_EQ(texts.getElementAt(0).getString(), c.main);
        if (c.detail) {
            EXPECT_EQ(op.getElementAt(1).getUint16(), c.op[1]);
            EXPECT_EQ(texts.getElementAt(1).getString(), c.detail);
        } else {
            EXPECT_TRUE(op.getElementAt(1).isNull());
            EXPECT_TRUE(texts.getElementAt(1).isNull());
        }
        EXPECT_FALSE(has(i, "InstallDate"));
        EXPECT_EQ(i.getProperty("ValidDaysSinceInstall").getUint32(), 0u);
        EXPECT_EQ(strings(i, "IdentityInfoValue"), std::vector<std::string>{"VTQ:QRA"});
        EXPECT_EQ(strings(i, "IdentityInfoType"), std::vector<std::string>{"CIM:SoftwareFamilyQRAFLEX"});
    }
    // Days since installation count to each request, not to when the object was made.
    const time_t installed = 1700000000;
    // The arguments are the install time and the present time in seconds. Ten days and five
    // seconds are 864005 s, and 864005 / 86400 gives 10 whole days. A present time before the
    // install time gives 0 instead of a negative count, and an install time of 0 means that there
    // is no date.
    EXPECT_EQ(ORN::ORN_QRLicense::daysSinceInstall(installed, installed + 86400 * 10 + 5), 10u);
    EXPECT_EQ(ORN::ORN_QRLicense::daysSinceInstall(installed, installed - 86400), 0u) << "a clock behind the date";
    EXPECT_EQ(ORN::ORN_QRLicense::daysSinceInstall(0, installed), 0u);
    QuorraLicense dated;
    // The extra minute puts the age past the third day: 259260 / 86400 is still 3 when the clock
    // is read a moment later or a little behind.
    dated.setInstallDate(static_cast<int32_t>(ORN::hostTime() - 86400 * 3 - 60));
    CmpiCpp::CmpiInstance i = ORN::ORN_QRLicense(logger, "root/vtq", 1, 1, dated).getInstance();
    EXPECT_TRUE(has(i, "InstallDate"));
    EXPECT_EQ(i.getProperty("ValidDaysSinceInstall").getUint32(), 3u);
}

TEST_F(ControllerElementsTest, CollectionFold) {
    std::vector<std::unique_ptr<ORN::ORN_QRArraySystem>> systems;
    std::vector<QuorraController*> cs;
    for (int n = 0; n < 2; ++n) {
        cs.push_back(bareController(controllerData("P" + std::to_string(n))));
        systems.push_back(std::make_unique<ORN::ORN_QRArraySystem>(logger, "root/vtq", n + 1, cs.back()));
    }
    // Gives array n new data and volumes and then runs its manageDynamic, so that the system has
    // taken in the new state before the collection looks at it. The controllerStatus parameter
    // goes into the operational status field. Without a volumes argument the controller's logical
    // disk list becomes empty, which clears what an earlier step left.
    auto setStatus = [&](int n, int32_t controllerStatus, std::vector<QuorraLogicalDisk> volumes = {}) {
        QuorraControllerData d = controllerData("P" + std::to_string(n));
        d.setControllerOperationalStatus(static_cast<controllerOperationalStatusEnum>(controllerStatus));
        cs[n]->setLastQRData(d);
        cs[n]->setLastLogicalDisks(volumes);
        systems[n]->manageDynamic(false, context);
    };
    ORN::ORN_QRStorageSpecificCollection collection(logger, "root/vtq");
    EXPECT_EQ(keys(collection.getPath()), (Keys{{"InstanceID", "ORN_QRStorageSpecificCollection-1"}}));
    CmpiCpp::CmpiInstance before = collection.getInstance();
    EXPECT_EQ(uint16s(before, "GroupOperationalStatus"), std::vector<uint16_t>{2});
    EXPECT_EQ(strings(before, "GroupStatusDescriptions"), std::vector<std::string>{"Storage Arrays are operating properly"});
    EXPECT_EQ(text(before, "Caption"), "Storage Array Consolidated Status");

    logcore::Capture capture;
    // A fold over no arrays gives 2, and that result is not logged as bad.
    collection.manageDynamic(false, context, {});
    EXPECT_EQ(collection.getStatus(), 2);
    EXPECT_FALSE(capture.contains("Controller Operational Status bad, 2"));
    const std::vector<ORN::ORN_QRArraySystem*> members = {systems[0].get(), systems[1].get()};
    // clang-format off
    struct Step {
        // The steps run in order on one collection, and the logged Old value is the result of the
        // step before. The worst array decides: 1 and 2 give 3, then 3 and 2 give 6 with "Old: 3
        // New: 6", then the unknown array holds it at 6, and two good arrays bring it back to 2.
        int32_t first, second;  // controller statuses: 1 OK, 2 degraded, 3 failed
        std::vector<QuorraLogicalDisk> secondVolumes;
        int status;
        const char* log;
        const char* description;
    } steps[] = {
        {1, 2, {}, 3, "Controller Operational Status bad, 3", "One or more of the Array Controllers are not OK but not failed, one or more of the Storage Enclosures are not OK but not failed, one or more of the physical drives are not OK or one or more of the logical drives are not OK but not failed"},
        {3, 2, {}, 6, "Controller Operational Status change, Old: 3 New: 6", "One or more of the Array Controllers have failed, one or more of the Storage Enclosures have failed, one or more of the logical drives have failed"},
        {1, 1, {volume("v", 1)}, 6, nullptr, nullptr},  // an unknown array counts as failed
        {1, 1, {}, 2, "Controller Operational Status change, Old: 6 New: 2", "Storage Arrays are operating properly"},
    };
    // clang-format on
    for (const Step& s : steps) {
        // Both arrays are updated before the collection runs, or it would fold one new state with
        // one old.
        setStatus(0, s.first);
        setStatus(1, s.second, s.secondVolumes);
        // Cleared after the arrays have run, so that the lines found below come from the
        // collection's own run.
        capture.clear();
        collection.manageDynamic(true, context, members);
        EXPECT_EQ(collection.getStatus(), s.status);
        if (s.log) {
            EXPECT_TRUE(capture.contains(s.log)) << s.log;
            EXPECT_TRUE(capture.contains(std::string("Send ") + s.log)) << s.log;
            EXPECT_EQ(strings(collection.getInstance(), "GroupStatusDescriptions"), std::vector<std::string>{s.description});
        } else {
            EXPECT_EQ(capture.count("Controller Operational Status change, Old: 6 New: 6"), 0u);
        }
    }
}

TEST_F(ControllerElementsTest, RedundancySets) {
    QuorraController* c = bareController(controllerData("P1"));
    // The sets below are made from volumes given by identifier alone; their state comes from the
    // volume with that identifier in this list. "aa" is stored with false as its last argument and
    // leads to 4, "bb" with true and leads to 2.
    c->setLastLogicalDisks({volume("aa", 2, false), volume("bb", 2, true)});
    ORN::ORN_QRStorageRedundancySet a(logger, "root/vtq", 1, volume("aa"), c), b(logger, "root/vtq", 1, volume("bb"), c);
    EXPECT_EQ(keys(a.getPath()), (Keys{{"InstanceID", "ORN_QRStorageRedundancySet-aa"}}));
    EXPECT_EQ(keys(b.getPath()), (Keys{{"InstanceID", "ORN_QRStorageRedundancySet-bb"}}));
    EXPECT_EQ(a.getInstance().getProperty("RedundancyStatus").getUint16(), 2) << "until the first run";
    logcore::Capture capture;
    a.manageDynamic(false, context);
    b.manageDynamic(false, context);
    EXPECT_EQ(a.getInstance().getProperty("RedundancyStatus").getUint16(), 4);
    EXPECT_EQ(b.getInstance().getProperty("RedundancyStatus").getUint16(), 2);
    // One such change is expected in the log: a goes from 2 to 4, while b starts at 2 and stays
    // there.
    EXPECT_EQ(capture.count("Redundancy State change, Old: 2 New: 4"), 1u);
    // The new list turns "aa" to true and drops "bb". A set whose volume is missing reports 4 and
    // does not throw, and it goes on answering with its fixed properties, as the checks on b show.
    c->setLastLogicalDisks({volume("aa", 2, true)});
    a.manageDynamic(true, context);
    b.manageDynamic(true, context);
    EXPECT_EQ(a.getInstance().getProperty("RedundancyStatus").getUint16(), 2);
    EXPECT_EQ(b.getInstance().getProperty("RedundancyStatus").getUint16(), 4) << "its volume has gone";
    EXPECT_TRUE(capture.contains("Send Redundancy State change, Old: 4 New: 2"));
    CmpiCpp::CmpiInstance i = b.getInstance();
    EXPECT_EQ(text(i, "ElementName"), "Storage Redundancy Set");
    EXPECT_EQ(uint16s(i, "TypeOfSet"), std::vector<uint16_t>{5});
    EXPECT_EQ(type(i, "MinNumberNeeded"), CMPI_uint32);
}

}  // namespace
