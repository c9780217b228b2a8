// The enclosure classes (enclosure, processor, drive cage, the two locations and the firmware):
// keys, the port-letter rule, the processor's status, "N/A" and left-out texts, kept and current
// paths, versions, enclosures gone from the snapshot; and the driver identity.
#include "RaidElementsTestSupport.h"

#include "elements/ORN_QRDriveCage.h"
#include "elements/ORN_QRDriveCageLocation.h"
#include "elements/ORN_QREnclosureFirmware.h"
#include "elements/ORN_QRSoftwareIdentityDriver.h"
#include "elements/ORN_QRStorageEnclosure.h"
#include "elements/ORN_QRStorageEnclosureLocation.h"
#include "elements/ORN_QRStorageEnclosureProcessor.h"

namespace raidelementstest {
namespace {

using ORN::CmpiManagedInstance;
using Keys = std::vector<std::pair<std::string, std::string>>;

struct EnclosureObjects {
    std::unique_ptr<ORN::ORN_QRStorageEnclosure> enclosure;
    std::unique_ptr<ORN::ORN_QRStorageEnclosureProcessor> processor;
    std::unique_ptr<ORN::ORN_QRDriveCage> cage;
    std::unique_ptr<ORN::ORN_QRDriveCageLocation> cageLocation;
    std::unique_ptr<ORN::ORN_QRStorageEnclosureLocation> location;
    std::unique_ptr<ORN::ORN_QREnclosureFirmware> firmware;

    std::vector<CmpiManagedInstance*> all() const {
        return {enclosure.get(), processor.get(), cage.get(), cageLocation.get(), location.get(), firmware.get()};
    }
};

// An enclosure reached through `ports` (box 1), its paths also the consumer's last paths.
QuorraEnclosure reached(uint32_t box, const std::vector<std::string>& ports) {
    QuorraEnclosure e = enclosure(box);
    std::vector<QuorraPhysicalPath> paths;
    for (const std::string& p : ports) paths.push_back(path(p, 1));
    e.setPaths(paths);
    e.setLastAllPhysicalPaths(paths);
    return e;
}

class EnclosureElementsTest : public RaidElementsTest {
protected:
    EnclosureObjects make(int number, const QuorraEnclosure& e, QuorraController* c) {
        EnclosureObjects o;
        o.enclosure = std::make_unique<ORN::ORN_QRStorageEnclosure>(logger, "root/vtq", number, e, c);
        o.processor = std::make_unique<ORN::ORN_QRStorageEnclosureProcessor>(logger, "root/vtq", number, e, c);
        o.cage = std::make_unique<ORN::ORN_QRDriveCage>(logger, "root/vtq", number, e, c);
        o.cageLocation = std::make_unique<ORN::ORN_QRDriveCageLocation>(logger, "root/vtq", number, e, c);
        o.location = std::make_unique<ORN::ORN_QRStorageEnclosureLocation>(logger, "root/vtq", number, e, c);
        o.firmware = std::make_unique<ORN::ORN_QREnclosureFirmware>(logger, "root/vtq", number, e, c);
        return o;
    }
    QuorraController* withEnclosures(const std::vector<QuorraEnclosure>& enclosures) {
        QuorraController* c = bareController(controllerData("P1"));
        c->setLastAllEnclosures(enclosures);
        return c;
    }
};

TEST_F(EnclosureElementsTest, KeysNameTheControllerAndTheEnclosureBox) {
    const QuorraEnclosure e = reached(1, {"1E"});
    const EnclosureObjects o = make(2, e, withEnclosures({e}));
    EXPECT_EQ(keys(o.enclosure->getPath()), (Keys{{"CreationClassName", "ORN_QRStorageEnclosure"}, {"Tag", "2-1"}}));
    EXPECT_EQ(keys(o.processor->getPath()),
              (Keys{{"CreationClassName", "ORN_QRStorageEnclosureProcessor"}, {"Name", "2-1"}}));
    EXPECT_EQ(keys(o.cage->getPath()),
              (Keys{{"CreationClassName", "ORN_QRDriveCage"}, {"Tag", "ORN_QRDriveCage-2-1"}}));
    EXPECT_EQ(keys(o.cageLocation->getPath()),
              (Keys{{"Name", "ORN_QRDriveCageLocation"}, {"PhysicalPosition", "2-1"}}));
    EXPECT_EQ(keys(o.location->getPath()),
              (Keys{{"Name", "ORN_QRStorageEnclosureLocation"}, {"PhysicalPosition", "2-1"}}));
    EXPECT_EQ(keys(o.firmware->getPath()), (Keys{{"InstanceID", "VTQ:ORN_QREnclosureFirmware-2-1"}}));
    EXPECT_EQ(keys(o.enclosure->getPath()), keys(ORN::makeStorageEnclosurePath(2, e)));
    EXPECT_EQ(keys(o.processor->getPath()), keys(ORN::makeEnclosureProcessorPath(2, e)));
    for (CmpiManagedInstance* x : o.all()) {
        EXPECT_EQ(keys(x->getInstance().getObjectPath()), keys(x->getPath()));
        EXPECT_EQ(x->getPath().getClassName().str(), x->getClassName().str());
    }
    EXPECT_EQ(o.processor->getControllerNumber(), 2);
    EXPECT_EQ(o.cage->getControllerNumber(), 2);
    EXPECT_EQ(o.firmware->getEnclosureBoxNumber(), 1u);
}

TEST_F(EnclosureElementsTest, PortLettersTellInternalFromExternal) {
    struct Case {
        std::vector<std::string> ports;
        uint16_t location;
        const char* tag;
        const char* user;
    } cases[] = {
        {{"1I"}, 1, "Internal", "Port: 1I Box: 1"},
        {{"1E", "2E"}, 2, "External", "Port: 1E Box: 1,Port: 2E Box: 1"},
        {{"1I", "2E"}, 1, "Internal", "Port: 1I Box: 1,Port: 2E Box: 1"},
        {{"3X"}, 2, "External", "Port: 3X Box: 1"},
        {{"12"}, 0, "Unknown", "Port: 12 Box: 1"},
        {{}, 0, "Unknown", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        const QuorraEnclosure e = reached(0, c.ports);
        const EnclosureObjects o = make(1, e, withEnclosures({e}));
        const CmpiCpp::CmpiInstance i = o.enclosure->getInstance();
        EXPECT_EQ(i.getProperty("Location").getUint16(), c.location);
        EXPECT_EQ(type(i, "Location"), CMPI_uint16);
        EXPECT_EQ(text(i, "ElementName"), c.user);
        EXPECT_EQ(text(i, "Name"), c.user);
        const CmpiCpp::CmpiInstance l = o.location->getInstance();
        EXPECT_EQ(text(l, "ElementLocationTag"), c.tag);
        for (const char* name : {"Caption", "Description", "ElementName"}) EXPECT_EQ(text(l, name), c.user);
        EXPECT_EQ(l.getProperty("ElementLocationTagDesc").getUint16(), 19);
        EXPECT_EQ(text(o.processor->getInstance(), "ElementName"), c.user);
    }
}

TEST_F(EnclosureElementsTest, ProcessorStatusFollowsTheOverallStatusAndPassesTheRawStates) {
    // clang-format off
    struct Case {
        int32_t fan, power, temperature;
        std::vector<uint16_t> operational;
        uint16_t health;
    } cases[] = {
        {0x8001, 0x8006, 0x8009, {2, 32769, 32774, 32777}, 5},
        {0x8002, 0x8006, 0x8009, {3, 32770, 32774, 32777}, 10},
        {0x8001, 0x8007, 0x8009, {3, 32769, 32775, 32777}, 10},
        {0x8001, 0x8006, 0x800A, {3, 32769, 32774, 32778}, 10},
        {0x8003, 0x8006, 0x8009, {6, 32771, 32774, 32777}, 20},
        {0x8001, 0x8006, 0x800B, {6, 32769, 32774, 32779}, 20},
    };
    // clang-format on
    for (const Case& c : cases) {
        QuorraEnclosure e = reached(0, {"1E"});
        e.setFanStatus(static_cast<EnclosureFanStatusTypeEnum>(c.fan));
        e.setPowerSupplyStatus(static_cast<EnclosurePowerSupplyStatusTypeEnum>(c.power));
        e.setTempSensorStatus(static_cast<EnclosureTempSensorStatusTypeEnum>(c.temperature));
        const CmpiCpp::CmpiInstance i =
            ORN::ORN_QRStorageEnclosureProcessor(logger, "root/vtq", 1, e, withEnclosures({e})).getInstance();
        EXPECT_EQ(uint16s(i, "OperationalStatus"), c.operational);
        EXPECT_EQ(i.getProperty("HealthState").getUint16(), c.health);
        EXPECT_FALSE(has(i, "StatusDescriptions"));
        EXPECT_EQ(strings(i, "OtherIdentifyingInfo"), std::vector<std::string>{"1E:0"});
        EXPECT_EQ(strings(i, "IdentifyingDescriptions"), std::vector<std::string>{"Other Vendor Specific Name"});
        EXPECT_EQ(text(i, "NameFormat"), "Other");
        EXPECT_EQ(uint16s(i, "Dedicated"), std::vector<uint16_t>{2});
        EXPECT_EQ(strings(i, "OtherDedicatedDescriptions"), std::vector<std::string>{"SDE"});
    }
    QuorraEnclosure bare = reached(0, {});
    bare.setBoxNumber(4);
    const CmpiCpp::CmpiInstance i =
        ORN::ORN_QRStorageEnclosureProcessor(logger, "root/vtq", 1, bare, withEnclosures({bare})).getInstance();
    EXPECT_EQ(strings(i, "OtherIdentifyingInfo"), std::vector<std::string>{":4"});
}

TEST_F(EnclosureElementsTest, EmptyTextsReadNAOnTheEnclosureAndAreLeftOutOnTheCage) {
    // clang-format off
    struct Case {
        const char* serial;
        const char* maker;
        const char* model;
    } cases[] = {
        {"QB8C4410A3", "VTQ", "QB8 SFF Cage"},
        {"", "", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        QuorraEnclosure e = reached(0, {"1E", "2E"});
        e.setSerialNumber(c.serial);
        e.setManufacturer(c.maker);
        e.setModel(c.model);
        e.setDriveBays(12);
        const EnclosureObjects o = make(1, e, withEnclosures({e}));
        const auto orNA = [](const char* t) { return std::string(*t ? t : "N/A"); };
        const auto orAbsent = [](const char* t) { return std::string(*t ? t : "<absent>"); };
        const CmpiCpp::CmpiInstance i = o.enclosure->getInstance();
        EXPECT_EQ(text(i, "SerialNumber"), orNA(c.serial));
        EXPECT_EQ(text(i, "Manufacturer"), orNA(c.maker));
        EXPECT_EQ(text(i, "Model"), orNA(c.model));
        EXPECT_EQ(text(i, "Tag"), "1-0");
        EXPECT_EQ(text(i, "Description"), "Quorra Enclosure Physical Package");
        EXPECT_EQ(i.getProperty("RemovalConditions").getUint16(), 2);
        const CmpiCpp::CmpiInstance g = o.cage->getInstance();
        EXPECT_EQ(text(g, "SerialNumber"), orNA(c.serial));
        EXPECT_EQ(text(g, "Name"), orNA(c.serial));
        EXPECT_EQ(text(g, "Manufacturer"), orAbsent(c.maker));
        EXPECT_EQ(text(g, "Model"), orAbsent(c.model));
        EXPECT_EQ(text(g, "ElementName"), "Port: 1E,2E");
        EXPECT_EQ(text(g, "Description"), "Quorra Drive Cage");
        EXPECT_EQ(g.getProperty("DriveBays").getUint32(), 12u);
        EXPECT_EQ(type(g, "DriveBays"), CMPI_uint32);
        EXPECT_EQ(g.getProperty("BackplaneSpeed").getUint16(), 0);
        EXPECT_EQ(g.getProperty("DuplexLocation").getUint16(), 0);
        for (const char* name : {"PartNumber", "Version"}) {
            EXPECT_EQ(text(i, name), "N/A");
            EXPECT_EQ(text(g, name), "N/A");
        }
    }
}

TEST_F(EnclosureElementsTest, CageLocationKeepsThePortsOfConstructionAndTellsTheDuplexPosition) {
    // clang-format off
    struct Case {
        int32_t duplex;
        const char* tag;
    } cases[] = {
        {0, "Non Duplex"},
        {1, "Duplex Top"},
        {2, "Duplex Bottom"},
        {7, nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        QuorraEnclosure e = reached(0, {"1E", "2E"});
        e.setDuplexLocation(static_cast<CageDuplexLocationTypeEnum>(c.duplex));
        QuorraController* controller = withEnclosures({e});
        const EnclosureObjects o = make(1, e, controller);
        // A path that joins later shows in the current texts only.
        QuorraEnclosure later = e;
        later.setPaths({path("1E", 1), path("2E", 1), path("3E", 1)});
        controller->setLastAllEnclosures({later});
        const CmpiCpp::CmpiInstance l = o.cageLocation->getInstance();
        EXPECT_EQ(text(l, "ElementLocationTag"), c.tag ? c.tag : "<absent>");
        EXPECT_EQ(l.getProperty("ElementLocationTagDesc").getUint16(), 22);
        EXPECT_EQ(strings(l, "LocationInformation"), (std::vector<std::string>{"1E", "2E"}));
        EXPECT_EQ(uint16s(l, "LocationInfoDesc"), (std::vector<uint16_t>{13, 13}));
        EXPECT_EQ(type(l, "LocationInfoDesc"), CMPI_uint16A);
        for (const char* name : {"Caption", "Description", "ElementName"}) EXPECT_EQ(text(l, name), "Drive Cage");
        EXPECT_EQ(text(o.cage->getInstance(), "ElementName"), "Port: 1E,2E,3E");
        EXPECT_EQ(text(o.location->getInstance(), "Caption"), "Port: 1E Box: 1,Port: 2E Box: 1,Port: 3E Box: 1");
        EXPECT_EQ(o.cageLocation->getPortStr(), "1E,2E");
    }
    const QuorraEnclosure none = reached(0, {});
    const CmpiCpp::CmpiInstance l =
        ORN::ORN_QRDriveCageLocation(logger, "root/vtq", 1, none, withEnclosures({none})).getInstance();
    EXPECT_TRUE(strings(l, "LocationInformation").empty());
    EXPECT_TRUE(uint16s(l, "LocationInfoDesc").empty());
}

TEST_F(EnclosureElementsTest, FirmwareVersionsAndModel) {
    // clang-format off
    struct Case {
        const char* version;
        const char* model;
        int major, minor;  // -1: absent
    } cases[] = {
        {"1.02", "ABC", 1, 2},
        {"0150", "ABC", 150, -1},
        {"v.1.5", "ABC", 1, 5},
        {"T1.5", "ABC", 0, 5},
        {"1.5a", "ABC", -1, -1},
        {"70000.1", "", 4464, 1},
        {"", "", -1, -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        QuorraEnclosure e = reached(3, {"1I"});
        e.setFWVersion(c.version);
        e.setModel(c.model);
        e.setManufacturer("VTQ");
        const CmpiCpp::CmpiInstance i =
            ORN::ORN_QREnclosureFirmware(logger, "root/vtq", 2, e, withEnclosures({e})).getInstance();
        EXPECT_EQ(text(i, "InstanceID"), "VTQ:ORN_QREnclosureFirmware-2-3");
        EXPECT_EQ(text(i, "VersionString"), *c.version ? c.version : "<absent>");
        EXPECT_EQ(has(i, "MajorVersion") ? i.getProperty("MajorVersion").getUint16() : -1, c.major);
        EXPECT_EQ(has(i, "MinorVersion") ? i.getProperty("MinorVersion").getUint16() : -1, c.minor);
        EXPECT_EQ(text(i, "Manufacturer"), "VTQ");
        for (const char* name : {"Caption", "Name", "Description"})
            EXPECT_EQ(text(i, name), "Storage Enclosure Processor Firmware");
        EXPECT_EQ(strings(i, "ClassificationDescriptions"),
                  std::vector<std::string>{"Storage Enclosure Processor Firmware"});
        EXPECT_TRUE(i.getProperty("IsEntity").getBoolean());
        if (*c.model) {
            EXPECT_EQ(text(i, "ElementName"), c.model);
            EXPECT_EQ(strings(i, "TargetTypes"), std::vector<std::string>{c.model});
            EXPECT_EQ(strings(i, "IdentityInfoValue"), (std::vector<std::string>{"VTQ:ABC", "Storage Device"}));
        } else {
            for (const char* name : {"ElementName", "TargetTypes", "IdentityInfoType", "IdentityInfoValue"})
                EXPECT_FALSE(has(i, name)) << name;
        }
    }
}

TEST_F(EnclosureElementsTest, AGoneEnclosureAnswers100WhilePathsStillWork) {
    const QuorraEnclosure e = reached(0, {"1I"});
    QuorraController* c = withEnclosures({e});
    const EnclosureObjects o = make(1, e, c);
    for (CmpiManagedInstance* x : o.all()) EXPECT_NO_THROW(x->getInstance());
    c->setLastAllEnclosures({reached(1, {"1I"})});
    for (CmpiManagedInstance* x : o.all()) {
        SCOPED_TRACE(x->getClassName().str());
        EXPECT_EQ(statusOf([&] { x->getInstance(); }),
                  (std::pair<int, std::string>{100, "getInstance, findEnclosureInVector could not find enclosure"}));
        EXPECT_NO_THROW(x->getPath());
    }
}

TEST_F(EnclosureElementsTest, TheMachinesEnclosuresReadThroughTheAdapter) {
    const std::vector<QuorraController*> read = readSmallMachine();
    // clang-format off
    struct Case {
        size_t controller;
        const char* tag;
        const char* model;
        uint16_t location;
        const char* firmware;
    } cases[] = {
        {0, "1-0", "QB8 SFF Cage", 1, "1.24"},
        {1, "2-0", "QE12 LFF Encl", 2, "3.40"},
    };
    // clang-format on
    for (const Case& c : cases) {
        QuorraController* controller = read[c.controller];
        controller->setLastAllEnclosures(controller->getAllEnclosures());
        const std::vector<QuorraEnclosure> enclosures = controller->getAllEnclosures();
        ASSERT_EQ(enclosures.size(), 1u);
        const EnclosureObjects o = make(static_cast<int>(c.controller) + 1, enclosures[0], controller);
        const CmpiCpp::CmpiInstance i = o.enclosure->getInstance();
        EXPECT_EQ(text(i, "Tag"), c.tag);
        EXPECT_EQ(text(i, "Model"), c.model);
        EXPECT_EQ(i.getProperty("Location").getUint16(), c.location);
        EXPECT_EQ(text(o.firmware->getInstance(), "VersionString"), c.firmware);
        EXPECT_EQ(uint16s(o.processor->getInstance(), "OperationalStatus")[0], 2);
    }
}

TEST_F(EnclosureElementsTest, DriverIdentityCopiesTheDriverOfConstruction) {
    // clang-format off
    struct Case {
        const char* version;
        int major, minor, revision;  // -1: absent
    } cases[] = {
        {"v5.0.0-1", 5, 0, 0},
        {"1.2", 1, 2, -1},
        {"70.4149.0.5000-1OEM", 70, 4149, 0},
        {"", -1, -1, -1},
        {"1.2a-3", -1, -1, -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        QuorraControllerData data = controllerData("P1");
        data.setDriverVersion(c.version);
        data.setDriverName("smartpqi");
        data.setManufacturer("VTQ     ");
        data.setModel("Q408i-e");
        ORN::ORN_QRSoftwareIdentityDriver driver(logger, "root/vtq", 2, data);
        data.setDriverVersion("9.9.9");  // later reads do not reach the object
        const CmpiCpp::CmpiInstance i = driver.getInstance();
        EXPECT_EQ(keys(driver.getPath()), (Keys{{"InstanceID", "VTQ:ORN_QRSoftwareIdentityDriver:2"}}));
        EXPECT_EQ(text(i, "InstanceID"), "VTQ:ORN_QRSoftwareIdentityDriver:2");
        EXPECT_EQ(text(i, "Caption"), "Quorra Controller Driver VTQ     Q408i-e");
        EXPECT_EQ(text(i, "ElementName"), "Quorra Controller Driver VTQ     Q408i-e");
        EXPECT_EQ(strings(i, "ClassificationDescriptions"),
                  std::vector<std::string>{"Quorra Controller Driver VTQ     Q408i-e"});
        EXPECT_EQ(strings(i, "IdentityInfoValue"),
                  (std::vector<std::string>{"VTQ:Quorra Controller Driver.", "VTQ     Q408i-e"}));
        EXPECT_EQ(text(i, "Name"), "smartpqi");
        EXPECT_EQ(text(i, "Manufacturer"), "Veltron Company");
        EXPECT_EQ(text(i, "VersionString"), *c.version ? c.version : "<absent>");
        EXPECT_EQ(has(i, "MajorVersion") ? i.getProperty("MajorVersion").getUint16() : -1, c.major);
        EXPECT_EQ(has(i, "MinorVersion") ? i.getProperty("MinorVersion").getUint16() : -1, c.minor);
        EXPECT_EQ(has(i, "RevisionNumber") ? i.getProperty("RevisionNumber").getUint16() : -1, c.revision);
        EXPECT_EQ(uint16s(i, "Classifications"), std::vector<uint16_t>{2});
        EXPECT_EQ(strings(i, "StatusDescriptions"), std::vector<std::string>{"QR Software is installed properly"});
        EXPECT_EQ(driver.getControllerNumber(), 2);
    }
}

}  // namespace
}  // namespace raidelementstest
