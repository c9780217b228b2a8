// Disk and tape data through the entry points: identity, capacity, speed, failure prediction,
// grown defects, connectors and location texts, SSD wear, carriers and the poll countdown.
#include "SasTestSupport.h"

using namespace sastest;

namespace {

constexpr uint64_t kDisk = 0x5000C50000000300;

class DriveTest : public SasTest {
protected:
    // One device on phy `phy` of an HBA of `board`.
    SasHba* one(const json& device, const std::string& board = "0x0A221D9A", int phy = 0, const json& hbaExtra = json::object()) {
        std::vector<json> phys(static_cast<size_t>(phy) + 1, json::object());
        phys[phy] = attached(parseAddress(device));
        install(machine({{"hbas", {hba(phys, merged({{"boardId", board}}, hbaExtra))}}, {"devices", {device}}}));
        return createAndUpdate();
    }
    static uint64_t parseAddress(const json& device) { return std::stoull(device["address"].get<std::string>(), nullptr, 16); }
    SasPhysicalDrive* drive() { return root.hbaList ? root.hbaList->phyDrvList : nullptr; }
};

TEST_F(DriveTest, IdentityAddressAndLocation) {
    one(disk(kDisk, {{"vendor", "VT"}, {"product", "EG0900JFCKB"}, {"revision", "HPD1"}, {"serial", " AB 12 C "},
                     {"scsi", {{"host", 2}, {"target", 4}}}, {"location", {{"bay", 3}, {"carrierSlot", 7}}}}),
        "0x0A221D9A", 2, {{"raid", {{"sets", json::array()}}}});
    SasPhysicalDrive* d = drive();
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->model, "VT      EG0900JFCKB     ");
    EXPECT_STREQ(d->firmware, "HPD1");
    EXPECT_STREQ(d->serialNumber, "AB12C") << "blanks squeezed out";
    EXPECT_STREQ(d->sasAddressText, address(kDisk).c_str());
    EXPECT_EQ(d->interfaceType, 2);
    EXPECT_EQ(d->phyId, 2);
    EXPECT_EQ(d->status, 2);
    EXPECT_EQ(d->condition, 2);
    EXPECT_EQ(d->bayNumber, 3);
    EXPECT_EQ(d->carrierSlot, 7);
    EXPECT_STREQ(d->location, "Port 1I Bay 3");
    EXPECT_STREQ(d->osDevice, "/dev/sg0") << "mapped in passes that read the RAID information";
    EXPECT_STREQ(d->hbaLocation, root.hbaList->location);
    EXPECT_EQ(d->connector, 2);
    EXPECT_EQ(d->placement, 2);
    EXPECT_EQ(d->throughExpander, 0);
}

TEST_F(DriveTest, LocationTextsByHbaType) {
    struct Case {
        const char* board;
        int phy;
        const char* text;
        uint8_t connector;
    } cases[] = {{"0x32281D9A", 1, "Port 2I Device 1", 2}, {"0x32441D9A", 5, "Port 1E Device 5", 3},
                 {"0x32461D9A", 0, "Port 1E Device 0", 3}, {"0x12345678", 2, " Device 2", 1},
                 {"0x0A221D9A", 6, "Port 2I Device 6", 2}};
    for (const Case& c : cases) {
        one(disk(kDisk), c.board, c.phy);
        ASSERT_NE(drive(), nullptr);
        EXPECT_STREQ(drive()->location, c.text) << c.board;
        EXPECT_EQ(drive()->connector, c.connector) << c.board;
        FreeSasList(&root);
    }
    // A driver that cannot name the connector gives "??".
    one(disk(kDisk), "0x0A261D9A", 1, {{"fail", {{"0xCC770024", {{"returnCode", 1}}}}}});
    EXPECT_STREQ(drive()->location, "Port ?? Device 1");
    EXPECT_EQ(drive()->connector, 3) << "type 13: only phys 4 to 7 are internal";
}

TEST_F(DriveTest, CapacityFromBothReadCapacityForms) {
    struct Case {
        uint64_t blocks;
        uint32_t length;
        uint32_t mib, blockLength, blockCount;
        int readCapacity16;
    } cases[] = {
        {2048, 512, 1, 512, 2048, 0},
        {0x100000000ull + 2048, 512, 2097153, 512, 0, 1},   // past 32 bits: the 16-byte form, no block count
        {4194304, 520, 2080, 520, 4194304, 0},            // 520-byte blocks: the true size
        {2016, 4160, 7, 4160, 2016, 0},
        {1024, 0, 0, 0, 1024, 0},
    };
    for (const Case& c : cases) {
        csmisim::startJournal();
        one(disk(kDisk, {{"blocks", c.blocks}, {"blockLength", c.length}}));
        ASSERT_NE(drive(), nullptr);
        EXPECT_EQ(+drive()->capacityMiB, c.mib) << c.blocks << "x" << c.length;
        EXPECT_EQ(+drive()->blockLength, c.blockLength) << c.blocks;
        EXPECT_EQ(+drive()->blockCount, c.blockCount) << c.blocks;
        EXPECT_EQ(sent(CSMI_CC_SSP_PASSTHRU, 0x9E), c.readCapacity16) << c.blocks;
        FreeSasList(&root);
    }
}

TEST_F(DriveTest, NoIdentityOrNoCapacity) {
    one(disk(kDisk, {{"raw", {{"inquiry", "00000602"}}}}));  // a short reply: no vendor text
    ASSERT_NE(drive(), nullptr);
    EXPECT_STREQ(drive()->model, "");
    EXPECT_EQ(drive()->status, 4);
    EXPECT_EQ(drive()->condition, 4);
    FreeSasList(&root);
    one(disk(kDisk, {{"blocks", 0}}));
    EXPECT_EQ(drive()->status, 5);
    EXPECT_EQ(drive()->condition, 4);
}

TEST_F(DriveTest, SpeedCodes) {
    struct Case {
        json rpm;
        uint8_t speed;
    } cases[] = {{7200, 2}, {7100, 1}, {10000, 3}, {10099, 3}, {15000, 4}, {5400, 1}, {nullptr, 1}};
    for (const Case& c : cases) {
        json d = disk(kDisk);
        if (c.rpm.is_null()) d.erase("rpm");
        else d["rpm"] = c.rpm;
        one(d);
        EXPECT_EQ(drive()->speed, c.speed) << c.rpm;
        FreeSasList(&root);
    }
}

TEST_F(DriveTest, FailurePrediction) {
    one(disk(kDisk, {{"smart", {{"asc", 0x5D}, {"ascq", 0x14}}}}));
    EXPECT_EQ(drive()->smartSupport, 3);
    EXPECT_EQ(drive()->smartStatus, 4);
    EXPECT_EQ(drive()->status, 3);
    EXPECT_EQ(drive()->condition, 3);
    EXPECT_EQ(root.condition, 3) << "an unassigned degraded drive counts";
    set("/sas/devices/0/smart", {{"asc", 0x0B}});
    UpdateSasData(&root);
    EXPECT_EQ(drive()->smartStatus, 2);
    EXPECT_EQ(drive()->status, 2);
    FreeSasList(&root);
    one(disk(kDisk, {{"smart", {{"enabled", false}, {"asc", 0x5D}}}}));
    EXPECT_EQ(drive()->smartSupport, 2);
    EXPECT_EQ(drive()->smartStatus, 1);
    FreeSasList(&root);
    root.options = 2;
    csmisim::startJournal();
    one(disk(kDisk, {{"smart", {{"asc", 0x5D}}}}));
    EXPECT_EQ(drive()->smartStatus, 0) << "option bit 1 skips failure prediction";
    EXPECT_EQ(sent(CSMI_CC_SSP_PASSTHRU, 0x1A), 1) << "only the speed's mode page";
}

TEST_F(DriveTest, GrownDefects) {
    struct Case {
        int format, count;
        uint32_t reallocs;
    } cases[] = {{5, 3, 3}, {4, 2, 2}, {0, 7, 7}, {6, 1, 1}, {3, 9, 0}};
    for (const Case& c : cases) {
        one(disk(kDisk, {{"defects", {{"format", c.format}, {"count", c.count}}}}));
        EXPECT_EQ(+drive()->usedReallocs, c.reallocs) << c.format;
        FreeSasList(&root);
    }
    root.options = 1;
    one(disk(kDisk, {{"defects", {{"count", 4}}}}));
    EXPECT_EQ(+drive()->usedReallocs, 0u) << "option bit 0 skips the count";
}

TEST_F(DriveTest, SataDrivesAreReadEveryPass) {
    one(disk(kDisk, {{"protocol", "sata"}, {"rpm", 7200}}), "0x0A221D9A", 1);
    EXPECT_EQ(drive()->interfaceType, 3);
    EXPECT_EQ(drive()->speed, 1);
    EXPECT_EQ(drive()->ssdState, 2);
    csmisim::startJournal();
    UpdateSasData(&root);
    EXPECT_EQ(sent(CSMI_CC_SSP_PASSTHRU, 0x25), 1) << "capacity";
    EXPECT_EQ(sent(CSMI_CC_SSP_PASSTHRU, 0x12), 2) << "INQUIRY and the serial number page";
    EXPECT_EQ(sent(CSMI_CC_SSP_PASSTHRU, 0x37), 0) << "no grown defects for SATA";
}

TEST_F(DriveTest, Tapes) {
    json tape = {{"address", address(kDisk)}, {"type", "tape"}, {"vendor", "ACME"}, {"product", "Tape Drive 8"},
                 {"revision", "T100"}, {"serial", "TAPE01"}};
    one(tape, "0x0A221D9A", 3);
    SasTapeDrive* t = root.hbaList->tapeDrvList;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(+t->tapeNumber, 4u);
    EXPECT_STREQ(t->location, "Device 4");
    EXPECT_STREQ(t->model, "ACME Tape Drive 8");
    EXPECT_STREQ(t->firmware, "T100");
    EXPECT_STREQ(t->serialNumber, "TAPE01");
    EXPECT_EQ(t->status, 2);
    EXPECT_EQ(t->present, 1);
    // The maker's page names the drive when its vendor is one of the two.
    set("/sas/devices/0/vendorPage", {{"vendor", "vt"}, {"product", "LTO-9 FH"}, {"revision", "V200"}});
    UpdateSasData(&root);
    EXPECT_STREQ(t->model, "vt LTO-9 FH");
    EXPECT_STREQ(t->firmware, "V200");
    set("/sas/devices/0/vendorPage", {{"vendor", "OTHER"}, {"product", "X"}, {"revision", "X"}});
    UpdateSasData(&root);
    EXPECT_STREQ(t->model, "ACME Tape Drive 8");
    // A tape that goes away stays offline, never swept.
    set("/sas/hbas/0/phys/3", json::object());
    UpdateSasData(&root);
    UpdateSasData(&root);
    ASSERT_EQ(root.hbaList->tapeDrvList, t);
    EXPECT_EQ(t->status, 3);
    EXPECT_EQ(t->condition, 4);
    EXPECT_EQ(root.condition, 4);
    FreeSasList(&root);
    root.options = 4;
    one(tape);
    EXPECT_EQ(root.hbaList->tapeDrvList, nullptr) << "option bit 2 ignores tapes";
}

TEST_F(DriveTest, SsdWearGradesAndRemainingHours) {
    struct Case {
        int hours, used;
        bool wearOut;
        uint32_t remaining;
        uint8_t grade, status;
    } cases[] = {
        {5000, 5000, false, 5000, 2, 2}, {1000, 9000, false, 111, 3, 2}, {1000, 9600, false, 41, 4, 2},
        {1000, 9850, false, 15, 5, 2},   {1000, 10001, false, 0, 5, 2},  {1000, 10001, true, 0, 6, 10},
        {1000, 20000, false, 0, 5, 2},   {0, 5000, false, UINT32_MAX, 2, 2},
    };
    root.pollInterval = 0;  // the workload log is read every pass
    for (const Case& c : cases) {
        one(disk(kDisk, {{"ssd", {{"powerOnHours", c.hours}, {"enduranceUsed", c.used}, {"wearOut", c.wearOut}}}}));
        SasPhysicalDrive* d = drive();
        EXPECT_EQ(d->ssdState, 3);
        EXPECT_EQ(d->speed, 5);
        EXPECT_EQ(+d->powerOnHours, static_cast<uint32_t>(c.hours));
        EXPECT_EQ(+d->enduranceUsed, static_cast<uint32_t>(c.used));
        EXPECT_EQ(+d->remainingHours, c.remaining) << c.hours << "/" << c.used;
        EXPECT_EQ(d->ssdWear, c.grade) << c.hours << "/" << c.used;
        EXPECT_EQ(d->status, c.status) << c.hours << "/" << c.used;
        FreeSasList(&root);
    }
}

TEST_F(DriveTest, InvalidAndOlderWorkloadLogs) {
    root.pollInterval = 0;
    one(disk(kDisk, {{"ssd", {{"powerOnHours", 0xFFFF}, {"enduranceUsed", 100}}}}));
    EXPECT_EQ(drive()->ssdInvalid, 1);
    EXPECT_EQ(drive()->ssdWear, 1);
    EXPECT_EQ(+drive()->powerOnHours, UINT32_MAX);
    set("/sas/devices/0/ssd/powerOnHours", 100);
    UpdateSasData(&root);
    EXPECT_EQ(drive()->ssdWear, 1) << "the invalid flag stays for the record's life";
    FreeSasList(&root);
    one(disk(kDisk, {{"ssd", {{"powerOnHours", 100}, {"enduranceUsed", 100}, {"format", "VT02"}}}}));
    EXPECT_EQ(drive()->ssdWear, 1);
    EXPECT_EQ(+drive()->enduranceUsed, UINT32_MAX);
    FreeSasList(&root);
    // A SATA SSD on an HBA of type 5: detected, but no workload data there.
    one(disk(kDisk, {{"protocol", "sata"}, {"ssd", {{"powerOnHours", 100}, {"enduranceUsed", 100}}}}), "0x32441D9A");
    EXPECT_EQ(drive()->ssdState, 3);
    EXPECT_EQ(drive()->speed, 5);
    EXPECT_EQ(drive()->ssdWear, 1);
    EXPECT_EQ(+drive()->powerOnHours, UINT32_MAX);
    FreeSasList(&root);
    one(disk(kDisk, {{"protocol", "sata"}, {"ssd", {{"powerOnHours", 5000}, {"enduranceUsed", 5000}}}}));
    EXPECT_EQ(drive()->ssdWear, 2) << "SATA workload log through STP";
    EXPECT_EQ(+drive()->remainingHours, 5000u);
}

TEST_F(DriveTest, DirectCarriers) {
    struct Case {
        json carrier;
        uint8_t auth, a, b, status, condition;
    } cases[] = {
        {{{"auth", 1}, {"data", {0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8}}}, 4, 9, 8, 2, 2},
        {{{"auth", 255}}, 3, 0, 0, 12, 3},
        {{{"auth", 0}}, 2, 0, 0, 2, 2},
        {{{"answers", false}}, 1, 0, 0, 2, 2},
        {{{"auth", 1}}, 4, 0, 0, 2, 2},  // the I2C read fails
    };
    for (const Case& c : cases) {
        one(disk(kDisk, {{"scsi", {{"target", 1}}}, {"location", {{"bay", 2}, {"carrierSlot", 5}}}}), "0x0A221D9A", 0,
            {{"carriers", {{"5", c.carrier}}}});
        SasPhysicalDrive* d = drive();
        EXPECT_EQ(d->carrierSlot, 5);
        EXPECT_EQ(d->carrierAuth, c.auth) << c.carrier;
        EXPECT_EQ(d->carrierValueA, c.a) << c.carrier;
        EXPECT_EQ(d->carrierValueB, c.b) << c.carrier;
        EXPECT_EQ(d->status, c.status) << c.carrier;
        EXPECT_EQ(d->condition, c.condition) << c.carrier;
        FreeSasList(&root);
    }
}

// The slow reads (grown defects, the workload log) run when the countdown has just reached 0:
// every pass for interval 0 and for 7200 (kept at 3600), every 120 passes for 30.
TEST_F(DriveTest, PollCountdown) {
    struct Case {
        uint32_t interval;
        int passes;
        std::vector<int> readIn;
    } cases[] = {{0, 4, {1, 2, 3, 4}}, {7200, 4, {1, 2, 3, 4}}, {30, 122, {1, 121}}};
    for (const Case& c : cases) {
        root.pollInterval = c.interval;
        one(disk(kDisk, {{"ssd", {{"powerOnHours", 10}, {"enduranceUsed", 10}}}}));
        std::vector<int> defects, workload;
        for (int pass = 2; pass <= c.passes; ++pass) {
            csmisim::startJournal();
            UpdateSasData(&root);
            if (sent(CSMI_CC_SSP_PASSTHRU, 0x37)) defects.push_back(pass);
            if (sent(CSMI_CC_SSP_PASSTHRU, 0x4D) > 1) workload.push_back(pass);  // the failure-prediction page is read every pass
        }
        defects.insert(defects.begin(), 1);
        workload.insert(workload.begin(), 1);
        EXPECT_EQ(defects, c.readIn) << c.interval;
        EXPECT_EQ(workload, c.readIn) << c.interval;
        FreeSasList(&root);
    }
}

}  // namespace
