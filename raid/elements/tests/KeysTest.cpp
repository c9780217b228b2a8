// The shared key, caption and path helpers, the Identify argument and the record matchers.
#include "RaidElementsTestSupport.h"

#include "elements/RaidElement.h"

#include <limits>
#include <memory>
#include <vector>

namespace {

using namespace raidelementstest;
using ORN::CaptionVariant;

class KeysTest : public RaidElementsTest {};

TEST_F(KeysTest, ArraySystemNamesOfTheThreeKindsOfController) {
    std::vector<QuorraController*> read = readSmallMachine();
    ASSERT_EQ(read.size(), 2u);
    QuorraControllerData slotted;
    read[1]->getLastQRData(slotted);
    slotted.setControllerSerialNumber("");
    QuorraControllerData first;
    read[0]->getLastQRData(first);

    struct Case {
        QuorraControllerData data;
        int number;
        const char* name;
    } cases[] = {
        {first, 1, "QRC2640A71"},
        {slotted, 2, "PCISLOT-6"},
        {controllerData(""), 3, "EXTERNAL-3"},
        {controllerData("  P12 34 "), 4, "P1234"},
        {controllerData("   "), 5, "EXTERNAL-5"},
        {QuorraControllerData(), 6, "EXTERNAL-6"},  // never read: "not set" is no serial
        {QuorraControllerData(), 7, "EXTERNAL-7"},
        {controllerData("", location(0x08, 0)), 8, "EMBEDDED-0"},
    };
    for (const Case& c : cases) EXPECT_EQ(ORN::getArraySystemName(c.data, c.number), c.name) << c.number;
    EXPECT_EQ(ORN::physlocToLocationId(1, location(0x05, 3), 9), "UNKNOWN-9");
}

TEST_F(KeysTest, CaptionVariantsByLocation) {
    const physloc_t slot = location(0x05, 3), embedded = location(0x08, 0), typeZero = location(0x00, 0);
    struct Case {
        int rc;
        physloc_t where;
        CaptionVariant variant;
        const char* prefix;
    } cases[] = {
        {0, slot, CaptionVariant::External, "Quorra in "},
        {0, embedded, CaptionVariant::External, "Quorra "},
        {0, typeZero, CaptionVariant::External, "Quorra External "},
        {1, slot, CaptionVariant::External, "Quorra Unknown "},
        {0, slot, CaptionVariant::Plain, "Quorra in "},
        {0, typeZero, CaptionVariant::Plain, "Quorra "},
        {1, slot, CaptionVariant::Plain, "Quorra Unknown "},
        {0, typeZero, CaptionVariant::SlotUnknown, "Quorra External "},
        {0, embedded, CaptionVariant::SlotUnknown, "Quorra "},
        {1, slot, CaptionVariant::SlotUnknown, "Quorra in Slot Unknown"},
    };
    for (const Case& c : cases) {
        const std::string caption = ORN::controllerCaption(c.rc, c.where, c.variant);
        const std::string where = ORN::ORNPhysloc::physlocToHWLocation(c.rc ? BMC_physloc_NULL : c.where);
        EXPECT_EQ(caption, c.prefix + where) << c.prefix;
    }
    EXPECT_EQ(ORN::getControllerLocationCaption(controllerData("", typeZero)),
              ORN::controllerCaption(0, typeZero, CaptionVariant::External));
}

TEST_F(KeysTest, DiskDeviceIdsAndTheirSerialRule) {
    struct Case {
        QuorraPhysicalDisk d;
        const char* id;
    } cases[] = {
        {disk("QH9K2003", 1, 3), "QH1200SAS12G-QH9K2003"},
        {disk("  QH9K 2003 ", 1, 3), "QH1200SAS12G-QH9K2003"},
        {disk("    ", 2, 5), "1-2:5"},
        {disk("", 2, 5), "1-2:5"},
        {disk("", -1, 0), "1--1:0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ORN::diskDeviceId(1, c.d), c.id);
        CmpiCpp::CmpiObjectPath p = ORN::makeDiskDrivePath(controllerData("P1"), 1, c.d);
        EXPECT_EQ(p.getKey("DeviceID").getString(), c.id);
        EXPECT_EQ(keys(p), (std::vector<std::pair<std::string, std::string>>{
                               {"SystemCreationClassName", "ORN_QRArraySystem"},
                               {"CreationClassName", "ORN_QRDiskDrive"},
                               {"SystemName", "P1"},
                               {"DeviceID", c.id}}));
    }
    // The scan and the snapshot's positions give the same drive: the first that matches.
    const auto disks = std::make_shared<const std::vector<QuorraPhysicalDisk>>(std::vector<QuorraPhysicalDisk>{
        disk("A1", 2, 5), disk(" ", 2, 5), disk("", 2, 6), disk("A1", 3, 1), disk("", 2, 5), disk(" A1", 2, 6)});
    const QuorraDiskPositions positions(disks);
    struct Find {
        std::string serial;
        int32_t box, bay;
        int index;
        const char* why;
    } finds[] = {
        {"", 2, 5, 1, "a drive with a serial never answers box and bay"},
        {"  ", 2, 6, 2, "the first serial-less drive there"},
        {"A1", 9, 9, 0, "a serial wherever the drive sits, its first drive"},
        {" A1", 1, 1, 5, "a serial as reported, blanks kept"},
        {"B1", 2, 5, -1, "no drive of that serial"},
        {"", 3, 1, -1, "only a drive with a serial there"},
    };
    for (const Find& f : finds) {
        EXPECT_EQ(ORN::findDiskBySerialOrBoxBay(*disks, f.serial, f.box, f.bay), f.index) << f.why;
        EXPECT_EQ(ORN::findDiskBySerialOrBoxBay(positions, f.serial, f.box, f.bay), f.index) << f.why;
    }
}

TEST_F(KeysTest, AlertingElementPaths) {
    const QuorraControllerData data = controllerData("P1234");
    using Keys = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(keys(ORN::makeArrayControllerPath(data, 1)),
              (Keys{{"CreationClassName", "ORN_QRArrayController"}, {"Name", "P1234"}}));
    EXPECT_EQ(keys(ORN::makeStorageVolumePath(data, 1, volume("600508b1001c"))),
              (Keys{{"SystemCreationClassName", "ORN_QRArraySystem"},
                    {"CreationClassName", "ORN_QRStorageVolume"},
                    {"SystemName", "P1234"},
                    {"DeviceID", "600508b1001c"}}));
    EXPECT_EQ(keys(ORN::makeStorageEnclosurePath(2, enclosure(3))),
              (Keys{{"CreationClassName", "ORN_QRStorageEnclosure"}, {"Tag", "2-3"}}));
    EXPECT_EQ(keys(ORN::makeEnclosureProcessorPath(2, enclosure(3))),
              (Keys{{"CreationClassName", "ORN_QRStorageEnclosureProcessor"}, {"Name", "2-3"}}));
    CmpiCpp::CmpiObjectPath p = ORN::makeArrayControllerPath(data, 1);
    EXPECT_EQ(p.getNameSpace().str(), "root/vtq");
    EXPECT_EQ(p.getHost().str(), ORN::ORNUtil::getHostName());
}

TEST_F(KeysTest, ControllerPCIDevicePathIsThePCIDevicesOwn) {
    struct Case {
        QuorraControllerPCIInfo pci;
        const char* id;
    } cases[] = {
        {{0, 0, 0x18, 0, 0}, "VTQ:ORN_PCIDevice:0000:18:00.0"},
        {{0, 0, 0xaf, 17, 1}, "VTQ:ORN_PCIDevice:0000:af:17.1"},
        {{0, 3, 0x18, 2, 0}, "VTQ:ORN_PCIDevice:0000:18:02.0"},  // the segment is never printed
    };
    for (const Case& c : cases) {
        QuorraControllerData d;
        d.setPCIInfo(c.pci);
        CmpiCpp::CmpiObjectPath p = ORN::makeControllerPCIDevicePath(d);
        EXPECT_EQ(p.getKey("DeviceID").getString(), c.id);
        EXPECT_TRUE(p == ORN::ORNUtil::getPCIDevicePath(static_cast<int>(c.pci.segment), c.pci.bus, c.pci.device,
                                                        c.pci.function));
    }
    using Keys = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(keys(ORN::makeControllerPCIDevicePath(1, QuorraControllerPCIInfo{})),
              (Keys{{"CreationClassName", "ORN_PCIDevice"},
                    {"SystemCreationClassName", "ORN_ComputerSystem"},
                    {"SystemName", ORN::ORNUtil::getHostName()},
                    {"DeviceID", "VTQ:ORN_PCIDevice:NO PCI DATA"}}));
}

TEST_F(KeysTest, IdentifyDurationIsTenthsSaturated) {
    // clang-format off
    struct Case {
        uint64_t duration;
        uint32_t blink;
    } cases[] = {
        {0, 0},
        {5, 50},
        {429496729, 4294967290u},
        {429496730, 4294967295u},
        {std::numeric_limits<uint32_t>::max(), 4294967295u},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(ORN::identifyBlinkTime(c.duration), c.blink) << c.duration;

    uint32_t blink = 7;
    EXPECT_EQ(ORN::readIdentifyDuration(durationArgs(static_cast<CMPIUint32>(5)), blink), ORN::DurationArg::Read);
    EXPECT_EQ(blink, 50u);
    EXPECT_EQ(ORN::readIdentifyDuration(args(), blink), ORN::DurationArg::Missing);
    EXPECT_EQ(ORN::readIdentifyDuration(durationArgs(static_cast<CMPIUint16>(5)), blink), ORN::DurationArg::WrongType);
    EXPECT_EQ(ORN::readIdentifyDuration(durationArgs(std::string("5")), blink), ORN::DurationArg::WrongType);
    EXPECT_EQ(blink, 50u);
}

TEST_F(KeysTest, RecordMatchers) {
    QuorraPhysicalDisk twoPaths = disk("S1", 1, 3);
    twoPaths.setLastAllPhysicalPaths({path("1I", 1), path("2I", 1)});
    QuorraPhysicalDisk noLastPaths = disk("S2", 1, 4);
    noLastPaths.setLastAllPhysicalPaths({});
    // clang-format off
    struct Case {
        QuorraPhysicalDisk d;
        std::string serial;
        int32_t box, bay;
        bool serialOrBoxBay;
    } serialCases[] = {
        {disk("S1", 1, 3), "S1", 9, 9, true},      // a serial matches anywhere
        {disk("S1", 1, 3), "", 1, 3, false},       // a drive with a serial never matches box and bay
        {disk("", 1, 3), "", 1, 3, true},
        {disk("  ", 1, 3), "", 1, 3, true},        // blanks are no serial
        {disk("", 1, 3), " ", 1, 3, true},
        {disk("", 1, 3), "", 1, 4, false},
        {disk("", 1, 3), "", 2, 3, false},
        {disk("S1", 1, 3), "S2", 1, 3, false},
    };
    // clang-format on
    for (const Case& c : serialCases) {
        EXPECT_EQ(ORN::diskMatchesSerialOrBoxBay(c.d, c.serial, c.box, c.bay), c.serialOrBoxBay)
            << c.d.getSerialNumber() << "|" << c.serial << " " << c.box << ":" << c.bay;
        EXPECT_EQ(ORN::diskMatchesDriveKey(c.d, {c.serial, c.box, c.bay}), c.serialOrBoxBay);
    }
    // clang-format off
    struct PortCase {
        QuorraPhysicalDisk d;
        const char* port;
        int32_t box, bay;
        bool matches;
    } portCases[] = {
        {twoPaths, "2I", 1, 3, true},
        {twoPaths, "1I", 1, 3, true},
        {twoPaths, "1E", 1, 3, false},
        {twoPaths, "2I", 1, 4, false},
        {noLastPaths, "1I", 1, 4, false},  // its current paths do not count
    };
    // clang-format on
    for (const PortCase& c : portCases)
        EXPECT_EQ(ORN::diskMatchesPortBoxBay(c.d, c.port, c.box, c.bay), c.matches) << c.port << " " << c.bay;
    EXPECT_TRUE(ORN::enclosureMatchesBox(enclosure(2), 2));
    EXPECT_FALSE(ORN::enclosureMatchesBox(enclosure(2), 3));
}

}  // namespace
