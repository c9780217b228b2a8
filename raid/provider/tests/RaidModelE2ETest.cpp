// The RAID model end to end: the real plug-in in cimom on the built-in server and on small
// machines: the consistency of the whole model in both namespaces with its foreign ends, what
// each part of a controller adds, links that stay within their controller, the licences' numbers,
// and adapter data that is bad or missing.
#include "RaidE2ESupport.h"

#include <gtest/gtest.h>

namespace raide2e {
namespace {

using e2e::Cli;

// Instances in root/vtq, the AutoStart instance left out.
int total(const json& counts) {
    int n = 0;
    for (const auto& [cls, c] : counts.items())
        if (cls != "ORN_AutoStartQuorra") n += c.get<int>();
    return n;
}

// The instance counts of every RAID class on the built-in server (two controllers: 14 drives, 3
// volumes, an enclosure each, 2 + 2 SAS ports, one licence).
json expectedBuiltInCounts() {
    json c = json::object();
    // none on this server: no cache pairs, no spare standing in for a drive
    for (const char* cls : {"ORN_QRCacheVolumeStorageVolume", "ORN_QRSpareExtentStorageExtent"})
        c[cls] = 0;
    // one: the storage collection, the licence, the redundancy set of the volume with a spare
    for (const char* cls : {"ORN_AutoStartQuorra", "ORN_QRArrayControllerLicense", "ORN_QRLicense",
                            "ORN_QRSpareExtentStorageRedundancySet", "ORN_QRStorageGroupHostedCollection",
                            "ORN_QRStorageRedundancySet", "ORN_QRStorageSpecificCollection"})
        c[cls] = 1;
    // one per controller, enclosure or cage
    for (const char* cls : {"ORN_QRArrayController", "ORN_QRArrayControllerLocation",
                            "ORN_QRArrayControllerPhysicalPackage",
                            "ORN_QRArrayControllerPhysicalPackageArrayController",
                            "ORN_QRArrayControllerPhysicalPackageArrayControllerLocation", "ORN_QRArraySystem",
                            "ORN_QRArraySystemArrayController", "ORN_QRArraySystemDAPort",
                            "ORN_QRArraySystemFirmware", "ORN_QRArraySystemLocation",
                            "ORN_QRArraySystemPortController", "ORN_QRArraySystemPrimordialPool",
                            "ORN_QRArraySystemSCSIProtocolController", "ORN_QRArraySystemSCSIProtocolEndpoint",
                            "ORN_QRArraySystemStorageEnclosureProcessor", "ORN_QRArraySystemStoragePool",
                            "ORN_QRComputerSystemArraySystem", "ORN_QRComputerSystemPortController", "ORN_QRDAPort",
                            "ORN_QRDAPortSCSIProtocolEndpoint", "ORN_QRDriveCage",
                            "ORN_QRDriveCageDriveCageLocation", "ORN_QRDriveCageLocation",
                            "ORN_QRElementSoftwareIdentityDriver", "ORN_QREnclosureFirmware", "ORN_QRFirmware",
                            "ORN_QRFirmwareArraySystem", "ORN_QRInstalledSoftwareIdentityDriver",
                            "ORN_QRPhysicalPackage", "ORN_QRPhysicalPackageArrayControllerPhysicalPackage",
                            "ORN_QRPhysicalPackageArraySystem", "ORN_QRPhysicalPackageArraySystemLocation",
                            "ORN_QRPhysicalPackagePortController", "ORN_QRPhysicalPackageStorageEnclosure",
                            "ORN_QRPortController", "ORN_QRPortControllerPCIDevice", "ORN_QRPrimordialPool",
                            "ORN_QRPrimordialPoolStorageCapabilities", "ORN_QRPrimordialPoolStoragePool",
                            "ORN_QRProduct", "ORN_QRProductPhysicalPackage", "ORN_QRSCSIProtocolController",
                            "ORN_QRSCSIProtocolEndpoint", "ORN_QRSCSIProtocolEndpointSCSIProtocolController",
                            "ORN_QRSoftwareIdentityDriver", "ORN_QRStorageEnclosure",
                            "ORN_QRStorageEnclosureDriveCage", "ORN_QRStorageEnclosureEnclosureLocation",
                            "ORN_QRStorageEnclosureLocation", "ORN_QRStorageEnclosureProcessor",
                            "ORN_QRStorageEnclosureProcessorEnclosureFirmware",
                            "ORN_QRStorageEnclosureStorageEnclosureProcessor", "ORN_QRStoragePool",
                            "ORN_QRStoragePoolStorageCapabilities", "ORN_QRStorageSpecificCollectionArraySystem"})
        c[cls] = 2;
    // one per volume
    for (const char* cls : {"ORN_QRArraySystemStorageVolume", "ORN_QRSCSIProtocolControllerStorageVolume",
                            "ORN_QRStoragePoolStorageVolume", "ORN_QRStorageSetting", "ORN_QRStorageVolume",
                            "ORN_QRStorageVolumeStorageSetting"})
        c[cls] = 3;
    // one per SAS port, the capabilities of two pools per controller, the redundancy set's data drives
    for (const char* cls : {"ORN_QRArraySystemISASPort", "ORN_QRArraySystemISASSCSIProtocolEndpoint",
                            "ORN_QRISASPort", "ORN_QRISASPortISASSCSIProtocolEndpoint",
                            "ORN_QRISASSCSIProtocolEndpoint", "ORN_QRPortControllerISASPort",
                            "ORN_QRStorageCapabilities", "ORN_QRStorageRedundancySetStorageExtent"})
        c[cls] = 4;
    // one per drive of the controller whose carriers authenticate
    for (const char* cls : {"ORN_QRTavelDriveCarrierAppFirmware", "ORN_QRTavelDriveCarrierBootldrFirmware",
                            "ORN_QRTavelDrvCarrierAppElementFirmwareIdentity",
                            "ORN_QRTavelDrvCarrierAppInstalledFirmwareIdentity",
                            "ORN_QRTavelDrvCarrierBootldrElementFirmwareIdentity",
                            "ORN_QRTavelDrvCarrierBootldrInstalledFirmwareIdentity"})
        c[cls] = 7;
    // one per data drive
    for (const char* cls : {"ORN_QRStorageExtentStorageVolume", "ORN_QRStoragePoolStorageExtent"})
        c[cls] = 12;
    // one per drive
    for (const char* cls : {"ORN_QRArraySystemDiskDrive", "ORN_QRArraySystemStorageExtent", "ORN_QRDiskDrive",
                            "ORN_QRDiskDriveDiskDriveFirmware", "ORN_QRDiskDriveFirmware", "ORN_QRDiskDriveLocation",
                            "ORN_QRDiskDriveMediaAccessStatData", "ORN_QRDiskDriveStorageExtent",
                            "ORN_QRDiskPhysicalPackage", "ORN_QRDiskPhysicalPackageDiskDrive",
                            "ORN_QRDiskPhysicalPackageDiskDriveLocation", "ORN_QRDriveCageDiskPhysicalPackage",
                            "ORN_QRMediaAccessStatData", "ORN_QRStorageExtent"})
        c[cls] = 14;
    // one per drive path (the second controller's drives have two), each with its initiator on
    // the path's port
    for (const char* cls : {"ORN_QRSCSIInitiatorTargetLogicalUnitPath", "ORN_QRArraySystemTSASPort",
                            "ORN_QRArraySystemTSASSCSIProtocolEndpoint", "ORN_QRDiskDriveTSASSCSIProtocolEndpoint", "ORN_QRTSASPort",
                            "ORN_QRTSASPortTSASSCSIProtocolEndpoint", "ORN_QRTSASSCSIProtocolEndpoint"})
        c[cls] = 21;
    return c;
}

// What two SAS ports, an enclosure with firmware, a data drive with a serial, an authenticated
// carrier, statistics and two paths, and a volume of that drive add to a bare controller.
json expectedPartsDifference() {
    json d = json::object();
    // each SAS port: the port and its initiator endpoint with their links
    for (const char* cls : {"ORN_QRISASPort", "ORN_QRArraySystemISASPort", "ORN_QRISASSCSIProtocolEndpoint",
                            "ORN_QRArraySystemISASSCSIProtocolEndpoint", "ORN_QRISASPortISASSCSIProtocolEndpoint",
                            "ORN_QRPortControllerISASPort"})
        d[cls] = 2;
    // the enclosure: 13 objects
    for (const char* cls : {"ORN_QRStorageEnclosure", "ORN_QRPhysicalPackageStorageEnclosure", "ORN_QRStorageEnclosureLocation",
                            "ORN_QRStorageEnclosureEnclosureLocation", "ORN_QRStorageEnclosureProcessor",
                            "ORN_QRStorageEnclosureStorageEnclosureProcessor", "ORN_QRArraySystemStorageEnclosureProcessor",
                            "ORN_QREnclosureFirmware", "ORN_QRStorageEnclosureProcessorEnclosureFirmware", "ORN_QRDriveCage",
                            "ORN_QRDriveCageLocation", "ORN_QRDriveCageDriveCageLocation", "ORN_QRStorageEnclosureDriveCage"})
        d[cls] = 1;
    // the drive, its extent, firmware, carrier firmware, package in the cage, location, statistics
    for (const char* cls : {"ORN_QRDiskDrive", "ORN_QRArraySystemDiskDrive", "ORN_QRStorageExtent",
                            "ORN_QRArraySystemStorageExtent", "ORN_QRDiskDriveStorageExtent", "ORN_QRStoragePoolStorageExtent",
                            "ORN_QRDiskDriveFirmware", "ORN_QRDiskDriveDiskDriveFirmware", "ORN_QRTavelDriveCarrierAppFirmware",
                            "ORN_QRTavelDrvCarrierAppElementFirmwareIdentity",
                            "ORN_QRTavelDrvCarrierAppInstalledFirmwareIdentity", "ORN_QRTavelDriveCarrierBootldrFirmware",
                            "ORN_QRTavelDrvCarrierBootldrElementFirmwareIdentity",
                            "ORN_QRTavelDrvCarrierBootldrInstalledFirmwareIdentity", "ORN_QRDiskPhysicalPackage",
                            "ORN_QRDriveCageDiskPhysicalPackage", "ORN_QRDiskPhysicalPackageDiskDrive", "ORN_QRDiskDriveLocation",
                            "ORN_QRDiskPhysicalPackageDiskDriveLocation", "ORN_QRMediaAccessStatData",
                            "ORN_QRDiskDriveMediaAccessStatData"})
        d[cls] = 1;
    // each path of the drive: its target port and endpoint with their links
    for (const char* cls : {"ORN_QRTSASPort", "ORN_QRArraySystemTSASPort", "ORN_QRTSASSCSIProtocolEndpoint",
                            "ORN_QRArraySystemTSASSCSIProtocolEndpoint", "ORN_QRTSASPortTSASSCSIProtocolEndpoint",
                            "ORN_QRDiskDriveTSASSCSIProtocolEndpoint", "ORN_QRSCSIInitiatorTargetLogicalUnitPath"})
        d[cls] = 2;
    // the volume, its setting, its pool and its drive's extent
    for (const char* cls : {"ORN_QRStorageVolume", "ORN_QRArraySystemStorageVolume", "ORN_QRSCSIProtocolControllerStorageVolume",
                            "ORN_QRStorageSetting", "ORN_QRStorageVolumeStorageSetting", "ORN_QRStoragePoolStorageVolume",
                            "ORN_QRStorageExtentStorageVolume"})
        d[cls] = 1;
    return d;
}

// The classes whose counts differ between two count tables: class -> after - before.
json difference(const json& before, const json& after) {
    json d = json::object();
    for (const auto& [cls, n] : after.items()) {
        const int delta = n.get<int>() - before.value(cls, 0);
        if (delta != 0) d[cls] = delta;
    }
    return d;
}

json model(Cli& cli, const std::string& log) {
    cimom::ObjectManager& om = cli.om();
    json out = e2e::checkModel(om, raidClasses()).asJson();
    out["view"] = e2e::checkModel(om, viewClasses(), "root/cimv2").asJson();
    out["log"] = e2e::countLines(e2e::slurp(log), "failed to _internalQRControllerMRA::getFirstData()");
    return out;
}

TEST_F(RaidE2ETest, BuiltInServerServesItsModelConsistently) {
    json r = isolated(e2e::defaultMachine(), [&] {
        Cli cli(regDir_);
        cimom::ObjectManager& om = cli.om();
        json out = model(cli, logFile());
        // The ends as the object manager keeps references: local instance paths.
        const cimom::ObjectPath system = om.enumerateInstanceNames({"root/vtq", "ORN_ComputerSystem"}).at(0);
        out["host"] = system.local().str();
        out["hostName"] = system.key("Name")->asString();
        out["systemEnds"] = json::array();
        for (const char* cls : {"ORN_QRComputerSystemArraySystem", "ORN_QRComputerSystemPortController"})
            for (const auto& p : om.enumerateInstanceNames({"root/vtq", cls}))
                out["systemEnds"].push_back(p.key("GroupComponent")->asRef().str());
        for (const auto& p : om.enumerateInstanceNames({"root/vtq", "ORN_QRStorageGroupHostedCollection"}))
            out["systemEnds"].push_back(p.key("Antecedent")->asRef().str());
        out["pci"] = json::array();
        for (const auto& p : om.enumerateInstanceNames({"root/vtq", "ORN_QRPortControllerPCIDevice"}))
            out["pci"].push_back(p.key("SystemElement")->asRef().str());
        for (const char* cls : {"ORN_QRArraySystem", "ORN_QRStorageVolume", "ORN_QRDiskDrive", "ORN_QRLicense"})
            out[cls] = e2e::instanceProperties(cli, cls);
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_EQ(r["view"]["problems"], json::array()) << r["view"]["problems"].dump(2);
    EXPECT_EQ(r["foreign"], json::array({"ORN_ComputerSystem", "ORN_PCIDevice"}));
    EXPECT_EQ(r["log"], 0);
    ASSERT_EQ(r["systemEnds"].size(), 5u);
    for (const json& end : r["systemEnds"]) EXPECT_EQ(end, r["host"]);
    const std::string hostName = r["hostName"].get<std::string>();
    auto pciPath = [&](const std::string& address) {
        return "root/vtq:ORN_PCIDevice.CreationClassName=\"ORN_PCIDevice\",DeviceID=\"VTQ:ORN_PCIDevice:" + address +
               "\",SystemCreationClassName=\"ORN_ComputerSystem\",SystemName=\"" + hostName + "\"";
    };
    EXPECT_EQ(r["pci"], json::array({pciPath("0000:18:00.0"), pciPath("0000:af:00.0")}));
    EXPECT_EQ(r["view"]["counts"]["VTVC_QRStorageExtent"], 14);
    EXPECT_EQ(r["counts"], expectedBuiltInCounts()) << r["counts"].dump(1);
    EXPECT_EQ(total(r["counts"]), 554 + 21);
}

TEST_F(RaidE2ETest, ServerWithoutControllersHasNoRaidInstances) {
    json r = isolated(machineWith(json::array()), [&] {
        Cli cli(regDir_);
        return model(cli, logFile());
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array());
    EXPECT_EQ(r["log"], 1);
    EXPECT_EQ(total(r["counts"]), 0) << r["counts"].dump(1);
    EXPECT_EQ(r["counts"]["ORN_AutoStartQuorra"], 1);
    EXPECT_EQ(total(r["view"]["counts"]), 0);
}

// A controller without licences, SAS ports, enclosures, drives and volumes: its 43 objects and
// the storage collection's three; the view's controller and firmware.
TEST_F(RaidE2ETest, BareControllerHasItsFixedObjects) {
    json r = isolated(machineWith(json::array({bareController(0)})), [&] {
        Cli cli(regDir_);
        return model(cli, logFile());
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_EQ(total(r["counts"]), 43 + 3) << r["counts"].dump(1);
    EXPECT_EQ(r["counts"]["ORN_QRStorageSpecificCollection"], 1);
    EXPECT_EQ(r["counts"]["ORN_QRStorageSpecificCollectionArraySystem"], 1);
    EXPECT_EQ(r["counts"]["ORN_QRStoragePool"], 1);
    EXPECT_EQ(r["counts"]["ORN_QRStorageCapabilities"], 2);
    EXPECT_EQ(total(r["view"]["counts"]), 2);
}

// What each part adds to a bare controller: two SAS ports, an enclosure, a data drive with
// two paths and a volume of it.
TEST_F(RaidE2ETest, EachPartAddsItsTree) {
    json parts = bareController(0);
    parts.erase("identifyBoardId");  // the built-in board: ports 1I and 2I
    parts["enclosures"] = json::array({e2e::defaultMachine()["raid"]["controllers"][0]["enclosures"][0]});
    json d = drive(0, "QH9K2003", 3);
    d["paths"] = json::array({{{"port", "1I"}, {"box", 1}}, {{"port", "2I"}, {"box", 1}}});
    parts["drives"] = json::array({d});
    parts["volumes"] = json::array({{{"number", 0}, {"raid", "0"}, {"drives", {0}}}});
    json r = isolated(machineWith(json::array({bareController(0)})), [&] {
        Cli cli(regDir_);
        return model(cli, logFile())["counts"];
    });
    json s = isolated(machineWith(json::array({parts})), [&] {
        Cli cli(regDir_);
        return model(cli, logFile());
    });
    ASSERT_FALSE(s.contains("error")) << s.dump(2);
    EXPECT_EQ(s["problems"], json::array()) << s["problems"].dump(2);
    EXPECT_EQ(difference(r, s["counts"]), expectedPartsDifference()) << difference(r, s["counts"]).dump(1);
}

// Each controller has a data LUN naming its cache LUN by number, the same numbers on both, and a
// data LUN naming none: each pair links within its controller, the third links to nothing.
TEST_F(RaidE2ETest, CachePairsLinkOnlyWithinTheirController) {
    json controllers = json::array();
    for (int i : {0, 1}) {
        json c = controller(i);
        c["volumes"] = json::array({{{"number", 0}, {"raid", "1"}, {"drives", {0, 1}}, {"type", "data"}, {"relatedLun", 1}},
                                    {{"number", 1}, {"raid", "0"}, {"drives", {2}}, {"type", "cache"}},
                                    {{"number", 2}, {"raid", "0"}, {"drives", {3}}, {"type", "data"}}});
        controllers.push_back(c);
    }
    json r = isolated(machineWith(controllers), [&] {
        Cli cli(regDir_);
        cimom::ObjectManager& om = cli.om();
        json out = model(cli, logFile());
        out["pairs"] = json::array();
        for (const cimom::Instance& i : om.enumerateInstances({"root/vtq", "ORN_QRCacheVolumeStorageVolume"})) {
            const cimom::ObjectPath cache = i.path().key("Dependent")->asRef();
            const cimom::ObjectPath data = i.path().key("Antecedent")->asRef();
            out["pairs"].push_back({data.key("SystemName")->asString(), cache.key("SystemName")->asString(),
                                    om.getInstance(data).at("LogicalVolumeType").asUint64(),
                                    om.getInstance(cache).at("LogicalVolumeType").asUint64()});
        }
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_EQ(r["pairs"], json::array({{"QRC2640A71", "QRC2640A71", 2, 3}, {"QRC2711B05", "QRC2711B05", 2, 3}}))
        << r["pairs"].dump();
}

// Bad adapter data: a controller whose node cannot be opened, commands that fail, codes out of
// every range, texts without their terminator. The model is built from what reads, consistent,
// and nothing crashes. One test a case, side by side.
struct BadDataCase {
    const char* label;
    json controls;
    json drive0;  // merged into the first drive
};

class RaidBadDataE2ETest : public RaidE2ETest, public ::testing::WithParamInterface<BadDataCase> {};

TEST_P(RaidBadDataE2ETest, BadAdapterDataLeavesPropertiesOut) {
    const BadDataCase& c = GetParam();
    json m = e2e::defaultMachine();
    json& first = m["raid"]["controllers"][0];
    first["controls"] = c.controls;
    first["drives"][0].merge_patch(c.drive0);
    if (std::string(c.label) == "CodesOutOfRange") first["volumes"][0]["status"] = 26;
    json r = isolated(m, [&] {
        Cli cli(regDir_);
        return model(cli, logFile());
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_EQ(r["view"]["problems"], json::array()) << r["view"]["problems"].dump(2);
    EXPECT_GE(r["counts"]["ORN_QRArraySystem"], 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, RaidBadDataE2ETest,
    ::testing::Values(
        BadDataCase{"NodeMissing", {{"nodeMissing", true}}, json::object()},
        BadDataCase{"CommandsFail", {{"commands", {{"tavk_identify_physical_device", {{"result", -1}}}, {"tavk_sense_monitor_and_performance_statistics", {{"result", -1}}}, {"tavk_identify_logical_drive_status_alloc", {{"result", 3}, {"status", 1}}}, {"tavk_read_license_key", {{"result", -1}}}, {"tavk_sense_subsystem_info", {{"result", -1}}}}}}, json::object()},
        BadDataCase{"CodesOutOfRange", json::object(), {{"interface", 77}, {"failureReason", 250}, {"state", "failed"}}},
        BadDataCase{"UnterminatedTexts", {{"unterminatedTexts", true}}, json::object()}),
    [](const ::testing::TestParamInfo<BadDataCase>& info) { return std::string(info.param.label); });
// clang-format on

}  // namespace
}  // namespace raide2e
