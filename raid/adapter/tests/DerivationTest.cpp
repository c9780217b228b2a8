// The controller data record from the controller's answers: one controller per row of each
// table, read through the simulated controllers; the battery through the management
// processor's sensor and the SMBIOS fallback.
#include "RaidTestSupport.h"

#include <gtest/gtest.h>

namespace {

using raidtest::json;

// Checks how cache, battery, identity and encryption values in a controller's data record follow
// from its raw answers. Most tests turn a table into a list of controllers, read them all in one
// pass and match records to rows by position; the battery sensor test instead builds a new machine
// per row, since its inputs belong to the machine. The getters fill variables passed by reference,
// and expected values are bare enum numbers. This helper gives a controller without drives or
// volumes, so those cannot affect the derived statuses.
json plain(const std::string& name) { return raidtest::controller(name, json::array(), json::array()); }

// Fixture for tests that need several controllers on one machine and their records in the order
// given.
class DerivationTest : public raidtest::RaidTest {
protected:
    // Reads every controller of the list, in order.
    std::vector<QuorraControllerData> readAll(const json& controllers) {
        // All controllers are installed before the adapter starts. The walk then begins with the
        // one start returns and asks for the next until null, copying each record out, so the
        // caller holds no controller pointers.
        installRaid({{"controllers", controllers}});
        std::vector<QuorraControllerData> out;
        for (QuorraController* c = start(); c; c = adapter->getNextData(c)) out.push_back(c->getQRData());
        // A non-fatal check, since the function returns a value; the table tests therefore loop
        // over the records received and not over the rows.
        EXPECT_EQ(out.size(), controllers.size());
        return out;
    }
};

// The status depends on the shares of charged and failed batteries, not on the bare counts, and an
// unconfigured cache overrides both.
TEST_F(DerivationTest, BatteryFromTheCounts) {
    // The status and the presence of a battery are separate answers: a count of 0 gives 4 and "no"
    // (2), while an unconfigured cache gives 4 with presence left at 0.
    struct Case {
        json battery;
        json cache;
        int status, hasBattery;
    };
    // With four batteries, three charged is 75 percent and enough for 1, while two charged is 50
    // percent and gives 3. Two failed, 50 percent, gives 2; one failed, 25 percent, is not enough
    // for that, yet spoils the good result and leaves 0.
    const Case cases[] = {
        {{{"count", 4}, {"charged", 3}, {"failed", 1}}, json::object(), 0, 1},  // 25 % failed, 75 % charged
        {{{"count", 4}, {"charged", 3}}, json::object(), 1, 1},
        {{{"count", 4}, {"charged", 2}, {"failed", 2}}, json::object(), 2, 1},
        {{{"count", 4}, {"charged", 2}}, json::object(), 3, 1},
        {{{"count", 0}}, json::object(), 4, 2},
        {{{"count", 1}, {"source", "shortcut"}}, json::object(), 2, 1},
        {{{"count", 1}, {"charged", 1}, {"source", "shortcut"}}, json::object(), 1, 1},
        {{{"count", 2}, {"charged", 2}}, {{"configured", false}}, 4, 0},
    };
    json list = json::array();
    for (const Case& c : cases) {
        // The list size serves as a running number, so the names are q0, q1 and so on, with no
        // duplicates.
        json ctl = plain("q" + std::to_string(list.size()));
        ctl["cache"] = {{"present", true}, {"sizeMiB", 1024}, {"battery", c.battery}};
        // Merged last so that a row can override the common cache settings, as the unconfigured
        // one does.
        ctl["cache"].update(c.cache);
        list.push_back(ctl);
    }
    const std::vector<QuorraControllerData> got = readAll(list);
    for (size_t i = 0; i < got.size(); ++i) {
        batteryStatusEnum b;
        got[i].getBatteryStatus(b);
        EXPECT_EQ(b, cases[i].status) << cases[i].battery.dump();
        cacheHasBatteryEnum has;
        got[i].getCacheHasBattery(has);
        EXPECT_EQ(has, cases[i].hasBattery) << cases[i].battery.dump();
    }
}

// The battery state is taken from a sensor of the management processor; when that cannot be read,
// the SMBIOS device records are asked instead.
TEST_F(DerivationTest, BatteryThroughTheManagementProcessor) {
    // Each row patches the default machine in up to three places and leaves the rest alone; an
    // empty object changes nothing.
    struct Case {
        const char* what;
        json sensorPatch;  // merged into the storage battery sensor (bmc/sensors/3)
        json controls;     // bmc/controls
        json i2c;          // smbios/oem/i2cDevices, null: the default machine's
        int status;
    };
    // The states value is a set of bits: 4 is present, 1 low and 2 failed. So 5 is present and
    // low, 6 present and failed, and 0 not present. The two read error rows have the same sensor
    // fault and differ in the SMBIOS record, which shows where the answer came from.
    const Case cases[] = {
        {"present", {{"states", 4}}, json::object(), nullptr, 1},
        {"present and low", {{"states", 5}}, json::object(), nullptr, 3},
        {"present and failed", {{"states", 6}}, json::object(), nullptr, 2},
        {"not present", {{"states", 0}}, json::object(), nullptr, 4},
        {"read error: SMBIOS says unknown", {{"readError", 8}}, json::object(), nullptr, 0},
        {"read error: SMBIOS says not present", {{"readError", 8}}, json::object(),
         json::array({{{"bus", 2}, {"address", "0x80"}, {"deviceType", 0}, {"info", 0}}}), 4},
        {"no battery sensor", {{"sensorType", 1}}, json::object(), nullptr, 0},
        {"no SMBIOS record of type 0", {{"sensorType", 1}}, json::object(),
         json::array({{{"bus", 2}, {"address", "0xA0"}, {"deviceType", 3}}}), 0},
        {"open error", json::object(), {{"openError", 3}}, nullptr, 0},
    };
    for (const Case& c : cases) {
        // A fresh machine per row keeps one row's patches from leaking into the next.
        json m = raidtest::defaultMachine();
        m["bmc"]["sensors"][3].update(c.sensorPatch);
        m["bmc"]["controls"].update(c.controls);
        // Null means "keep the default devices", which is different from an empty list of devices.
        if (!c.i2c.is_null()) m["smbios"]["oem"]["i2cDevices"] = c.i2c;
        install(m);
        // The capture has to exist before the adapter starts, because the failure is logged while
        // the controller is being read.
        logcore::Capture capture;
        QuorraController* q = start();
        ASSERT_NE(q, nullptr) << c.what;
        batteryStatusEnum b;
        q->getQRData().getBatteryStatus(b);
        EXPECT_EQ(b, c.status) << c.what;
        // Status 0 also results from other rows, so for the failed open the log record is what
        // tells the case apart.
        if (c.controls.contains("openError")) {
            bool logged = false;
            // rfind with position 0 matches at the start of the message and nowhere else, so the
            // error text that follows may vary.
            for (const logcore::Record& r : capture.records())
                logged = logged || (r.level == Logger::Level::Error && r.message.rfind("BMC_open() failed: ", 0) == 0);
            EXPECT_TRUE(logged) << "the management processor's failure goes to the log";
        }
        // The adapter goes before the next machine is installed, and the controller pointer is not
        // used after it.
        adapter.reset();
    }
}

// Four results are derived from the same answers and need not agree. A cache disabled for good
// with reason 40, for instance, gives cache operational status 3, as does the temporary reason 9,
// yet the controller itself goes to 3 and not 2.
TEST_F(DerivationTest, CacheStatesAndOperationalStatuses) {
    struct Case {
        json cache;
        json features;
        int cacheStatus, cacheState, cacheOp, controllerOp;
    };
    // The state is not the raw disable reason: 1 becomes 4, 33 becomes 34, and both 9 and 40
    // become 8. Unsaved data outweighs an "ok" status and gives 4, whereas the failsafe speed,
    // which is a feature and not a cache setting, changes the state and leaves the cache status at
    // 1.
    const Case cases[] = {
        {{{"status", "ok"}}, json::object(), 1, 1, 2, 1},
        {{{"status", "temporarilyDisabled"}, {"disableReason", 9}}, json::object(), 2, 8, 3, 2},
        {{{"status", "temporarilyDisabled"}, {"disableReason", 1}}, json::object(), 2, 4, 2, 2},
        {{{"status", "permanentlyDisabled"}, {"disableReason", 33}}, json::object(), 3, 34, 4, 3},
        {{{"status", "permanentlyDisabled"}, {"disableReason", 40}}, json::object(), 3, 8, 3, 3},
        {{{"status", "ok"}, {"validData", true}}, json::object(), 1, 14, 3, 1},
        {{{"status", "ok"}, {"lowBatteryDataLoss", true}}, json::object(), 1, 12, 4, 1},
        {{{"status", "ok"}, {"errorDetected", true}}, json::object(), 1, 13, 1, 2},
        {{{"status", "ok"}, {"unsaved", true}}, json::object(), 4, 31, 3, 2},
        {{{"status", "ok"}}, {{"failsafeSpeed", true}}, 1, 32, 3, 1},
        {{{"status", "none"}}, json::object(), 4, 1, 2, 1},
        {{{"configured", false}}, json::object(), 4, 1, 2, 1},
    };
    json list = json::array();
    for (const Case& c : cases) {
        json ctl = plain("q" + std::to_string(list.size()));
        // One charged battery in every controller keeps battery trouble out of the statuses, so
        // differences come from the row.
        ctl["cache"] = {{"present", true}, {"sizeMiB", 1024}, {"battery", {{"count", 1}, {"charged", 1}}}};
        ctl["cache"].update(c.cache);
        ctl["features"] = c.features;
        list.push_back(ctl);
    }
    const std::vector<QuorraControllerData> got = readAll(list);
    for (size_t i = 0; i < got.size(); ++i) {
        cacheStatusEnum s;
        cacheStateEnum st;
        cacheOperationalStatusEnum op;
        controllerOperationalStatusEnum cop;
        got[i].getCacheStatus(s);
        got[i].getCacheState(st);
        got[i].getCacheOperationalStatus(op);
        got[i].getControllerOperationalStatus(cop);
        // Rows have no names, so their JSON identifies them in a failure message; the features are
        // needed because one row differs from the first in those alone.
        const std::string what = cases[i].cache.dump() + cases[i].features.dump();
        EXPECT_EQ(s, cases[i].cacheStatus) << what;
        EXPECT_EQ(st, cases[i].cacheState) << what;
        EXPECT_EQ(op, cases[i].cacheOp) << what;
        EXPECT_EQ(cop, cases[i].controllerOp) << what;
    }
}

// Four controllers share the cases out: q0 and q1 cover missing serials, sizes, priorities and
// modes, q2 an unknown board with encryption in error, and q3 encryption restrictions and the
// backup power rule.
TEST_F(DerivationTest, IdentitySizesPrioritiesAndFlags) {
    json a = plain("q0");
    a["pci"] = "0000:03:00.0";
    a["serial"] = "";
    a["rebuildPriority"] = 70;
    a["expandPriority"] = 0;
    a["cache"] = {{"sizeMiB", 4096}, {"readPercent", nullptr}, {"writePercent", 255}};
    a["features"] = {{"dualParity", "yes"}, {"hbaMode", true}, {"hbaModeEnabled", true}, {"sanitizeErase", true}};
    json b = plain("q1");
    b["serial"] = "   ";
    b["pci"] = "0001:5e:1f.7";
    b["rebuildPriority"] = 100;
    b["expandPriority"] = 118;
    b["features"] = {{"extendedRebuildPriorities", true}, {"dualParity", "notAvailable"}, {"splitCache", true},
                     {"readAllocationError", true}, {"hbaMode", true}};
    b["cache"] = {{"sizeMiB", 2048}, {"readPercent", 25}, {"writePercent", 75},
                  {"split", {{"readMiB", 100}, {"writeMiB", 200}, {"totalMiB", 300}}},
                  {"battery", {{"count", 1}, {"charged", 1}}}};
    json c = plain("q2");
    // An identification that matches no known board; the model, type and port checks below depend
    // on it.
    c["identifyBoardId"] = 0x12345678;
    c["rebuildPriority"] = 100;
    c["expandPriority"] = 50;
    c["features"] = {{"encryption", {{"enabled", true}, {"localKey", true}, {"selfTestFailed", true}}}};
    c["cache"] = {{"sizeMiB", 512}, {"capacitor", true}, {"battery", {{"count", 1}, {"charged", 1}}}};
    json d = plain("q3");
    d["features"] = {{"encryption", {{"controllerPasswordMissing", true}, {"encryptedDenied", true}}},
                     {"backupPowerRule", true}};
    d["cache"] = {{"capacitor", true}, {"battery", {{"count", 1}, {"charged", 1}}}};
    const std::vector<QuorraControllerData> got = readAll(json::array({a, b, c, d}));

    std::string text;
    got[0].getControllerSerialNumber(text);
    // The substitute serial is made of the PCI address without its separators, the function padded
    // to two digits: 0000, 03, 00, 00. In the second one, 0001:5e:1f.7 becomes 00015e1f07.
    EXPECT_EQ(text, "NoSerialNum0000030000");
    got[1].getControllerSerialNumber(text);
    EXPECT_EQ(text, "NoSerialNum00015e1f07") << "a serial of blanks is none";
    got[0].getManufacturer(text);
    EXPECT_EQ(text, "VTQ     ") << "blank padding kept";
    got[0].getFWVersion(text);
    EXPECT_EQ(text, "2.62");
    // Starts at 7 so that the 0 expected below must have been written by the call.
    uint32_t size32 = 7;
    uint64_t size64 = 0;
    got[0].getCacheSizeInBytes(size32);
    got[0].getExtendedCacheSizeTotal(size64);
    // 4096 MiB is 2^32 bytes, one more than 32 bits can express, so the small field gives 0 and
    // the 64-bit one holds the size. 2048 MiB, or 2^31, still fits.
    EXPECT_EQ(size32, 0u) << "4 GiB does not fit the 32-bit size";
    EXPECT_EQ(size64, 4096ull << 20);
    got[1].getCacheSizeInBytes(size32);
    EXPECT_EQ(size32, 2048u << 20);
    uint16_t percent;
    got[0].getCacheReadPercent(percent);
    // Neither a missing percentage nor 255, which is above 100, is passed on; both read as 0.
    EXPECT_EQ(percent, 0);
    got[0].getCacheWritePercent(percent);
    EXPECT_EQ(percent, 0);
    got[1].getCacheReadPercent(percent);
    EXPECT_EQ(percent, 25);

    rebuildPriorityEnum rp;
    expandPriorityEnum ep;
    // Pairs of rebuild and expand priority. The raw rebuild value 100 means 5 on the second
    // controller, which has the extended priorities, and 2 on the third, which lacks them. The
    // fourth sets none and is left out.
    const std::pair<int, int> priorities[] = {{2, 1}, {5, 3}, {2, 2}};
    for (int i = 0; i < 3; ++i) {
        got[i].getRebuildPriority(rp);
        got[i].getExpandPriority(ep);
        EXPECT_EQ(rp, priorities[i].first) << i;
        EXPECT_EQ(ep, priorities[i].second) << i;
    }

    KRVSupportedTypeEnum krv;
    got[0].getKRVSupportedType(krv);
    // "yes" gives 1 and "notAvailable" gives 3; the third controller says nothing about the
    // feature and gets 2.
    EXPECT_EQ(krv, 1);
    got[1].getKRVSupportedType(krv);
    EXPECT_EQ(krv, 3);
    got[2].getKRVSupportedType(krv);
    EXPECT_EQ(krv, 2);
    EXPECT_TRUE(got[0].checkHBAModeSupported());
    EXPECT_TRUE(got[0].checkHBAModeEnabled());
    // Supported and enabled are independent flags: this controller can use the mode but has not
    // switched it on.
    EXPECT_TRUE(got[1].checkHBAModeSupported());
    EXPECT_FALSE(got[1].checkHBAModeEnabled());
    EXPECT_TRUE(got[0].checkSanitizeEraseSupported());
    EXPECT_FALSE(got[1].checkSanitizeEraseSupported());

    EXPECT_TRUE(got[1].checkSplitCacheSupported());
    uint32_t split;
    got[1].getCacheSizeTotal(split);
    // The total is in bytes, 300 MiB being 314572800, while the read and write parts below stay in
    // MiB.
    EXPECT_EQ(split, 300u << 20);
    got[1].getSplitReadSize(split);
    EXPECT_EQ(split, 100u);
    got[1].getSplitWriteSize(split);
    EXPECT_EQ(split, 200u);
    readCacheStatusEnum rc;
    got[1].getReadCacheStatus(rc);
    // The read allocation error sets this to 2; the first controller, without a split cache, stays
    // at 0.
    EXPECT_EQ(rc, 2);
    got[0].getReadCacheStatus(rc);
    EXPECT_EQ(rc, 0);

    got[2].getModel(text);
    EXPECT_EQ(text, "Unknown Quorra");
    controllerTypeEnum type;
    got[2].getControllerType(type);
    EXPECT_EQ(type, 0);
    std::vector<std::string> ports;
    got[2].getQRPorts(ports);
    EXPECT_TRUE(ports.empty());

    EncryptionStatusEnum states[8];
    got[2].getEncryptionStatus(states);
    // The array lists the states that apply, from the front; here one entry is followed by 0.
    EXPECT_EQ(states[0], 3);
    EXPECT_EQ(states[1], 0);
    EncryptSelfTestStatusEnum selfTest;
    got[2].getEncryptionSelfTestStatus(selfTest);
    EXPECT_EQ(selfTest, 3);
    controllerOperationalStatusEnum op;
    got[2].getControllerOperationalStatus(op);
    EXPECT_EQ(op, 3) << "a failed encryption self-test is an error";
    got[3].getEncryptionStatus(states);
    // Two restrictions at once fill two entries, so a caller has to look beyond the first.
    EXPECT_EQ(states[0], 2);
    EXPECT_EQ(states[1], 4);
    EncryptedCntlrPwdAvailStatusEnum pwd;
    got[3].getEncryptedCntlrPwdAvailStatus(pwd);
    EXPECT_EQ(pwd, 2);
    EncryptLDCreationPolicyEnum policy;
    got[3].getEncryptLDCreationPolicy(policy);
    EXPECT_EQ(policy, 3);
    // The array still holds the 2 of the previous call, so reading 0 shows that the call
    // overwrites it with the record's untouched value.
    got[0].getEncryptionStatus(states);
    EXPECT_EQ(states[0], 0) << "no encryption support: untouched";

    cacheBackupPowerSourceEnum backup;
    got[0].getCacheBackupPowerSource(backup);
    EXPECT_EQ(backup, 3) << "no battery";
    got[2].getCacheBackupPowerSource(backup);
    EXPECT_EQ(backup, 1) << "without the rule a capacitor reads as the battery";
    // The third and fourth controllers both have a capacitor and a charged battery; the backup
    // power rule alone makes the difference between 1 and 2.
    got[3].getCacheBackupPowerSource(backup);
    EXPECT_EQ(backup, 2);
}

}  // namespace
