// The hypervisor's view of the RAID controllers end to end: the real plug-in in cimom, its view
// classes in root/cimv2 apart from the RAID model in root/vtq, their names and states on the
// built-in server and on small machines, the extents a rescan replaces, and the AutoStart
// instance answered before the provider is built.
#include "RaidE2ESupport.h"

#include "hwsim/Machine.h"

#include <gtest/gtest.h>

#include <string>

namespace raide2e {
namespace {

using e2e::Cli;

// Drives the plug-in through Cli and compares the instances it returns with the simulated
// hardware. Each test hands isolated() a machine description and a lambda; the lambda does the
// queries, hardware changes and runs, and returns plain JSON that is asserted on afterwards. Rows
// are addressed by position, so the checks depend on the enumeration order: the first controller's
// objects come before the second's.
TEST_F(RaidE2ETest, AutoStartAnswersWithoutBuildingTheProvider) {
    json r = isolated(e2e::defaultMachine(), [&] {
        Cli cli(regDir_);
        json out = e2e::instanceProperties(cli, "ORN_AutoStartQuorra");
        // The log is read after the query, so a provider built to answer it would be counted. The
        // count is appended to the instance array, which is why one instance gives a size of 2 and
        // r[1] is a number.
        out.push_back(e2e::countLines(e2e::slurp(logFile()), "_cmpiManagedInstanceFactory"));
        return out;
    });
    ASSERT_EQ(r.size(), 2u) << r.dump(2);
    EXPECT_EQ(r[0]["ProviderName"], "ORNQuorra");
    EXPECT_EQ(r[0]["WorkerMethodNameSpace"], "root/vtq");
    EXPECT_EQ(r[0]["WorkerPollInterval"], 30);
    EXPECT_EQ(r[0]["WorkerPollIntervalStagger"], 18);
    EXPECT_EQ(r[1], 0);
}

// The view classes must exist only in root/cimv2 and the RAID model classes only in the other
// namespace, so each list is also counted where it doesn't belong and has to come out as zero.
TEST_F(RaidE2ETest, BuiltInServerViewIsConsistentAndApartFromTheModel) {
    json r = isolated(e2e::defaultMachine(), [&] {
        Cli cli(regDir_);
        cimom::ObjectManager& om = cli.om();
        // The checker's JSON object is reused as the result: each class's instances are added
        // under the class name, beside its own "problems" and "counts" keys.
        json out = e2e::checkModel(om, viewClasses(), "root/cimv2").asJson();
        for (const std::string& cls : viewClasses()) out[cls] = e2e::instanceProperties(cli, cls, "root/cimv2");
        out["viewInVtq"] = counts(om, "root/vtq", viewClasses());
        out["raidInCimv2"] = counts(om, "root/cimv2", raidClasses());
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_EQ(r["counts"], json({{"VTVC_QRController", 2},
                                 {"VTVC_QRControllerFirmware", 2},
                                 {"VTVC_QRStorageVolume", 3},
                                 {"VTVC_QRStorageExtent", 14},
                                 {"VTVC_QRBattery", 2}}));
    for (const auto& [cls, n] : r["viewInVtq"].items()) EXPECT_EQ(n, 0) << cls;
    for (const auto& [cls, n] : r["raidInCimv2"].items()) EXPECT_EQ(n, 0) << cls;

    const json& c = r["VTVC_QRController"];
    EXPECT_EQ(c[0]["Name"], "vmwControllerVTQR1");
    EXPECT_EQ(c[1]["Name"], "vmwControllerVTQR2");
    EXPECT_EQ(c[0]["CreationClassName"], "VTVC_QRController");
    EXPECT_EQ(c[0]["HealthState"], 5);
    // Only the fixed parts of the name are checked, its start, " Controller" and the closing
    // controller name; the text between them is left open.
    EXPECT_EQ(c[0]["ElementName"].get<std::string>().substr(0, 3), "VTQ");
    EXPECT_NE(c[0]["ElementName"].get<std::string>().find(" Controller"), std::string::npos);
    EXPECT_TRUE(c[0]["ElementName"].get<std::string>().ends_with(" : VTQR1")) << c[0]["ElementName"];

    const json& f = r["VTVC_QRControllerFirmware"][1];
    EXPECT_EQ(f["InstanceID"], "VTQ:Quorra Controller VTQR2");
    EXPECT_EQ(f["ElementName"], "Quorra Controller VTQR2");
    EXPECT_EQ(f["Caption"], "Quorra Controller VTQR2 Firmware");
    EXPECT_EQ(f["Name"], "Quorra Controller VTQR2 Firmware");
    EXPECT_EQ(f["VersionString"], "2.62");

    const json& b = r["VTVC_QRBattery"][0];
    EXPECT_EQ(b["DeviceID"], "Battery on VTQR1");
    EXPECT_EQ(b["ElementName"], "Battery on VTQR1");
    EXPECT_EQ(b["SystemCreationClassName"], "ORN_ComputerSystem");
    EXPECT_EQ(b["HealthState"], 5);
    EXPECT_EQ(b["BatteryStatus"], 3);

    const json& v = r["VTVC_QRStorageVolume"];
    // The expected size repeats the view's integer arithmetic in the same order, giving 447GB.
    // Multiplying first or using floating point could round differently for other disks.
    EXPECT_EQ(v[0]["ElementName"], "Logical Volume 1 on VTQR1 : RAID 1 : " +
                                       std::to_string(937703088ull / 1048576 * 512 / 1024) + "GB : Disk 1,2");
    EXPECT_TRUE(v[0]["DeviceID"].get<std::string>().starts_with("VTVC_QRStorageVolume-")) << v[0]["DeviceID"];
    EXPECT_EQ(v[0]["HealthState"], 5);
    EXPECT_EQ(v[0]["BlockSize"], 512);
    EXPECT_EQ(v[1]["ElementName"].get<std::string>().substr(0, 37), "Logical Volume 2 on VTQR1 : RAID 5 : ");
    // Disk numbers are one above the drive's index in the machine description. The list holds the
    // RAID 5's data drives, indexes 2 to 5, and also its spare, index 6, shown as disk 7.
    EXPECT_TRUE(v[1]["ElementName"].get<std::string>().ends_with(" : Disk 3,4,5,6,7")) << v[1]["ElementName"];
    EXPECT_TRUE(v[2]["ElementName"].get<std::string>().starts_with("Logical Volume 1 on VTQR2 : RAID 6 : "));

    const json& e = r["VTVC_QRStorageExtent"];
    // The ID is built from the class name, the drive's model and its serial, with no controller or
    // position in it. That is what lets an extent keep to its drive when indexes shift.
    EXPECT_EQ(e[0]["DeviceID"], "VTVC_QRStorageExtent-QS0480SATA6G-QS7A1001");
    EXPECT_EQ(e[0]["Caption"], "Disk 1 on VTQR1");
    EXPECT_EQ(e[0]["Name"], "QS7A1001");
    EXPECT_EQ(e[0]["Primordial"], true);
    EXPECT_EQ(e[0]["HealthState"], 5);
    EXPECT_EQ(e[0]["NumberOfBlocks"], 937703088ull);
    EXPECT_EQ(e[0]["ElementName"], "Disk 1 on VTQR1 : Port 1I Box 1 Bay 1 : " +
                                       std::to_string(937703088ull / 1048576 * 512 / 1024) + "GB : Data Disk");
    EXPECT_TRUE(e[6]["ElementName"].get<std::string>().ends_with(" : Spare Disk")) << e[6]["ElementName"];
    // Index 7 is the second controller's first drive: the first controller has seven, and disk
    // numbers start again at 1 on each controller.
    EXPECT_EQ(e[7]["Caption"], "Disk 1 on VTQR2");
}

// Drive and volume states as the view shows them, on one controller of the built-in server.
TEST_F(RaidE2ETest, ViewStatesFollowTheDrives) {
    json c = controller(0);
    c["drives"][6]["state"] = "predictive";  // the spare
    c["drives"][0]["state"] = "failed";      // one of the mirror
    c["drives"][2]["state"] = "failed";      // RAID 5 with a spare: rebuilds
    c["drives"][3]["state"] = "failed";      // and a second one: failed
    // One battery, neither charged nor failed, has to give health 10 with status 11, the pair that
    // code 3 has in the battery table of the value tests.
    c["cache"]["battery"] = {{"count", 1}, {"charged", 0}, {"failed", 0}, {"source", "counts"}};
    json r = isolated(machineWith(json::array({c})), [&] {
        Cli cli(regDir_);
        json out;
        for (const std::string& cls : viewClasses()) out[cls] = e2e::instanceProperties(cli, cls, "root/cimv2");
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    const json& e = r["VTVC_QRStorageExtent"];
    // Failed drives keep their extents, so all seven remain and the indexes below still match the
    // drive indexes.
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[6]["HealthState"], 10);
    EXPECT_TRUE(e[6]["ElementName"].get<std::string>().ends_with(" : Spare Disk : Predictive Failure"))
        << e[6]["ElementName"];
    // The controller reports a failed drive as 4, "Error" as 3 is: a major failure all the same.
    EXPECT_EQ(e[0]["HealthState"], 20) << e[0].dump();
    const json& v = r["VTVC_QRStorageVolume"];
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0]["HealthState"], 10) << v[0].dump();  // degraded mirror
    // The separator after the disk list shows that a degraded volume's name carries more text at
    // its end; on the healthy server the same name stops at "Disk 1,2".
    EXPECT_NE(v[0]["ElementName"].get<std::string>().find(" : Disk 1,2 : "), std::string::npos) << v[0]["ElementName"];
    EXPECT_EQ(v[1]["HealthState"], 20) << v[1].dump();  // failed
    ASSERT_EQ(r["VTVC_QRBattery"].size(), 1u);
    EXPECT_EQ(r["VTVC_QRBattery"][0]["HealthState"], 10);
    EXPECT_EQ(r["VTVC_QRBattery"][0]["BatteryStatus"], 11);
}

// The controller and its firmware appear even with nothing attached. Classes without instances are
// still listed with a zero, and the whole object is compared, so an error result would fail here
// too.
TEST_F(RaidE2ETest, ControllerWithoutBatteryOrVolumesHasNoSuchViewObjects) {
    json r = isolated(machineWith(json::array({bareController(0)})), [&] {
        Cli cli(regDir_);
        return counts(cli.om(), "root/cimv2", viewClasses());
    });
    EXPECT_EQ(r, json({{"VTVC_QRController", 1},
                       {"VTVC_QRControllerFirmware", 1},
                       {"VTVC_QRStorageVolume", 0},
                       {"VTVC_QRStorageExtent", 0},
                       {"VTVC_QRBattery", 0}}));
}

// A drive pulled from the first controller, before any run rebuilds the view: the extents named
// by their drives' serials still show their own drives, not the ones that moved to their index;
// the pulled drive's extent shows only its caption.
TEST_F(RaidE2ETest, ViewExtentsFollowTheirDrivesNotTheirIndex) {
    json r = isolated(e2e::defaultMachine(), [&] {
        Cli cli(regDir_);
        json out;
        out["before"] = e2e::instanceProperties(cli, "VTVC_QRStorageExtent", "root/cimv2");
        hwsim::set("/raid/controllers/0/drives/0/state", "pulled");
        hwsim::settle();
        // No "work" run comes between the two queries, so the extent names are still those of the
        // first one, and only the properties are read afresh from the changed hardware.
        out["after"] = e2e::instanceProperties(cli, "VTVC_QRStorageExtent", "root/cimv2");
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    ASSERT_EQ(r["after"].size(), 14u);
    // Before the pull this name went on with port, size and role; now just the caption is left,
    // and properties taken from the drive, such as NumberOfBlocks, are absent, not zero.
    EXPECT_EQ(r["after"][0]["ElementName"], "Disk 1 on VTQR1") << r["after"][0].dump();
    EXPECT_FALSE(r["after"][0].contains("NumberOfBlocks"));
    // Whole property sets are compared. A lookup by index would give extent 1 the data of the
    // drive that moved into its place, and so on down the first controller.
    for (size_t i = 1; i < 14; ++i) EXPECT_EQ(r["after"][i], r["before"][i]) << i;
}

// A drive added to the second controller is an event-driven rescan of that controller alone:
// the next run replaces its extents, and only its.
TEST_F(RaidE2ETest, RescanReplacesOnlyThatControllersExtents) {
    json r = isolated(e2e::defaultMachine(), [&] {
        Cli cli(regDir_);
        cimom::ObjectManager& om = cli.om();
        json out;
        auto extents = [&] {
            json ids = json::array();
            for (const auto& p : om.enumerateInstanceNames({"root/cimv2", "VTVC_QRStorageExtent"}))
                ids.push_back(p.key("DeviceID")->asString());
            return ids;
        };
        out["before"] = extents();
        // A run with no hardware change comes first, to show that the run by itself leaves the
        // extents and their order alone.
        cli.run("work");
        out["quiet"] = extents();
        // The new drive is a copy of the controller's last one with its own number, serial and
        // bay. The model stays the same, so its extent ID differs from the original's only in the
        // serial.
        json d = e2e::defaultMachine()["raid"]["controllers"][1]["drives"][6];
        d["number"] = 7;
        d["serial"] = "QH9M3008";
        d["bay"] = 8;
        hwsim::set("/raid/controllers/1/drives/-", d);
        hwsim::settle();
        cli.run("work");
        out["after"] = extents();
        const std::string log = e2e::slurp(logFile());
        out["rescan1"] = e2e::countLines(log, "Internal controller 1 needs rescan.");
        out["rescan2"] = e2e::countLines(log, "Internal controller 2 needs rescan.");
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    ASSERT_EQ(r["before"].size(), 14u);
    EXPECT_EQ(r["quiet"], r["before"]);
    ASSERT_EQ(r["after"].size(), 15u) << r["after"].dump(2);
    // The comparison is order-sensitive: the new extent belongs at the very end, because the
    // second controller's extents come last and the drive was appended to its list.
    json expected = r["before"];
    expected.push_back("VTVC_QRStorageExtent-QH2400SAS12G-QH9M3008");
    EXPECT_EQ(r["after"], expected);
    // The log numbers controllers from 1, so index 1 in the machine description is "controller 2".
    // The log covers both runs, so a count of 1 also rules out a rescan during the quiet one.
    EXPECT_EQ(r["rescan1"], 0);
    EXPECT_EQ(r["rescan2"], 1);
}

}  // namespace
}  // namespace raide2e
