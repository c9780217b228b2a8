// Replies that lie about their lengths and counts, short replies and looping fabrics: a clear
// fallback, and nothing read or written outside a buffer (the sanitizer build runs these too).
#include "SasTestSupport.h"

using namespace sastest;

namespace {

constexpr uint64_t kExpander = 0x500605B0000000F0, kSes = 0x500605B0000000E0, kDisk = 0x5000C50000000400;

// Two digits per byte, the form in which the simulated machine takes raw replies; the third
// character of the buffer is for the terminator.
std::string hex(const std::vector<uint8_t>& bytes) {
    std::string out;
    char b[3];
    for (uint8_t v : bytes) {
        snprintf(b, sizeof b, "%02X", v);
        out += b;
    }
    return out;
}
// Stores the address big-endian, as SAS pages carry it: the top byte goes to v[at], the lowest to
// v[at + 7]. The caller must leave eight bytes from `at` on.
void put64(std::vector<uint8_t>& v, size_t at, uint64_t a) {
    for (int i = 0; i < 8; ++i) v[at + i] = static_cast<uint8_t>(a >> (56 - 8 * i));
}

class HostileTest : public SasTest {
protected:
    // The disk is also attached directly to the HBA's phy 1, so it is found whatever the SES pages
    // say. `sesRaw` maps page names to the hex text of the replies.
    void installCage(const json& sesRaw, const json& extraDevices = json::array()) {
        json devices = {expander(kExpander, {attached(kSes, {{"virtual", true}})}),
                        {{"address", address(kSes)}, {"type", "enclosure"}, {"vendor", "VT"}, {"product", "Cage"},
                         {"enclosure", {{"carrierStatus", true}}}, {"raw", sesRaw}},
                        disk(kDisk)};
        for (const json& d : extraDevices) devices.push_back(d);
        install(machine({{"hbas", {hba({attached(kExpander), attached(kDisk)})}}, {"devices", devices}}));
    }
};

TEST_F(HostileTest, SesPagesWithOverlongCountsAndDescriptors) {
    std::vector<uint8_t> config(40, 0), status(24, 0), additional(2048, 0);
    config[0] = 1;
    config[2] = config[3] = 0xFF;  // claims 65535 bytes
    config[10] = 255;              // 255 type headers
    // A descriptor length of zero makes the type headers start at byte 12, four bytes each: 255
    // bay elements there, 200 cooling elements at byte 16.
    config[11] = 0;
    config[12] = 0x17, config[13] = 255;  // 255 bay elements
    config[16] = 0x03, config[17] = 200;
    status[0] = 2;
    status[2] = status[3] = 0xFF;
    // The 24-byte page has room for four elements, at bytes 8, 12, 16 and 20. They become
    // bayStatus[0] to [3]. The cooling elements would follow 255 bay elements and their overall
    // element, at byte 8 + 256 * 4 = 1032.
    for (size_t i = 8; i < status.size(); i += 4) status[i] = 2;
    additional[0] = 0x0A;
    additional[2] = additional[3] = 0xFF;
    // 300 empty descriptors (bay index past the bay array), then one whose phy count overruns it.
    size_t at = 8;
    // A length byte of 4 makes a descriptor of 6 bytes, so 300 of them end at 8 + 1800 = 1808,
    // where the overrunning one starts.
    for (int k = 0; k < 300 && at + 6 <= 1900; ++k, at += 6) additional[at + 1] = 4;
    additional[at] = 0x06, additional[at + 1] = 34, additional[at + 2] = 200;  // 200 phy descriptors in 36 bytes
    // The first phy descriptor begins four bytes in and is well formed, naming the cage and a real
    // disk; what follows it is where a reader trusting the count of 200 would go astray.
    put64(additional, at + 4 + 4, kSes);
    put64(additional, at + 4 + 12, kDisk);
    installCage({{"ses01", hex(config)}, {"ses02", hex(status)}, {"ses0A", hex(additional)}});
    SasHba* h = createAndUpdate();
    UpdateSasData(&root);
    ASSERT_NE(h->boxList, nullptr);
    const SasBox* b = h->boxList;
    EXPECT_EQ(b->bayCount, 255) << "the bay element count as given";
    for (int j = 0; j < 4; ++j) EXPECT_EQ(b->bayStatus[j], 2) << "bay statuses up to the end of the status page";
    EXPECT_EQ(b->bayStatus[4], 0);
    EXPECT_EQ(b->fanStatus, 4) << "the cooling elements lie past the status page";
    // The many descriptors neither add drives nor duplicate the directly attached one.
    EXPECT_EQ(walk(h->phyDrvList).size(), 1u);
}

TEST_F(HostileTest, RaidConfigurationsWithZeroHugeOrOverlongDriveCounts) {
    struct Case {
        json raid;
        // The expected count is the smaller of the set's room and the drive count. Three drives
        // are listed, so without an explicit driveCount a room of 2 gives 2 and a huge room gives
        // 3.
        uint32_t members;
    } cases[] = {
        {{{"maxDrivesPerSet", 0}}, 0},
        {{{"maxDrivesPerSet", 4294967295u}}, 3},
        {{{"maxDrivesPerSet", 2}}, 2},
        {{{"maxDrivesPerSet", 2}, {"driveCount", 200}}, 2},
        {{{"maxDrivesPerSet", 16}, {"driveCount", 255}}, 16},  // the set's room, read as the driver left it
    };
    for (const Case& c : cases) {
        // These addresses belong to no installed device, so the member count can come from the
        // RAID configuration alone.
        json set = {{"index", 0}, {"drives", {{{"address", address(kDisk)}}, {{"address", address(kDisk + 1)}}, {{"address", address(kDisk + 2)}}}}};
        if (c.raid.contains("driveCount")) set["driveCount"] = c.raid["driveCount"];
        json raid = {{"maxDrivesPerSet", c.raid["maxDrivesPerSet"]}, {"sets", {set}}};
        install(machine({{"hbas", {hba({}, {{"raid", raid}})}}}));
        SasHba* h = createAndUpdate();
        ASSERT_NE(h->logDrvList, nullptr) << c.raid;
        EXPECT_EQ(+h->logDrvList->dataDrives.count, c.members) << c.raid;
        // The next case fills the same root again.
        FreeSasList(&root);
    }
}

TEST_F(HostileTest, ShortAndOverlongDevicePages) {
    std::vector<uint8_t> pages(300, 0x05);
    pages[2] = 0xFF, pages[3] = 0xFF;
    // 0x11 is the solid state media log page. It stands at code index 249, while the last code
    // with room in the reply has index 247, so it must not count.
    pages[4 + 249] = 0x11;  // past the 248 codes the reply has room for
    // The first disk identifies itself and then gives overlong, truncated or empty pages; the
    // second already fails at INQUIRY. That is why they end with different statuses, 5 and 4.
    install(machine({{"hbas", {hba({attached(kDisk), attached(kDisk + 1)})}},
                     {"devices",
                      {disk(kDisk, {{"raw", {{"vpd80", hex(std::vector<uint8_t>(300, 'A'))}, {"log00", hex(pages)},
                                            {"capacity10", "0000"}, {"mode04", "00"}, {"log2F", ""}}}}),
                       disk(kDisk + 1, {{"raw", {{"inquiry", "00"}}}})}}}));
    SasHba* h = createAndUpdate();
    std::vector<SasPhysicalDrive*> drives = walk(h->phyDrvList);
    ASSERT_EQ(drives.size(), 2u);
    SasPhysicalDrive* a = FindPhyDrvBySasAddress(h->phyDrvList, drives[0]->sasAddress);
    EXPECT_EQ(std::string(a->serialNumber), std::string(40, 'A')) << "cut to its field";
    EXPECT_EQ(a->ssdState, 2);
    EXPECT_EQ(+a->capacityMiB, 0u);
    EXPECT_EQ(a->status, 5);
    EXPECT_EQ(a->speed, 1);
    EXPECT_EQ(drives[1]->status, 4) << "a one-byte INQUIRY: no identification";
}

TEST_F(HostileTest, DriverRepliesWithBogusCounts) {
    std::vector<uint8_t> phys(2052, 0xFF);  // 255 phys, every entity all ones
    std::vector<uint8_t> location(28, 0);
    install(machine({{"hbas", {hba({attached(kDisk)}, {{"raw", {{"0xCC770014", hex(phys)}, {"0xCC770024", "41"}}}})}},
                     {"devices", {disk(kDisk)}}}));
    SasHba* h = createAndUpdate();
    UpdateSasData(&root);
    // None or one is accepted: what matters is that 255 identical entities do not become 255
    // records.
    EXPECT_LE(walk(h->expanderList).size(), 1u) << "the one address all the entities share";
    set("/sas/hbas/0/raw", json::object());
    set("/sas/devices/0/raw", {{"reportGeneral", ""}});
    // With the HBA's raw replies gone, the next pass must find exactly the one real disk, with
    // nothing left over from the bogus phys.
    UpdateSasData(&root);
    EXPECT_EQ(walk(h->phyDrvList).size(), 1u);
}

TEST_F(HostileTest, DiscoverLoopsAndExpandersReachedTwice) {
    const uint64_t a = kExpander, b = kExpander + 1, c = kExpander + 2;
    // The HBA reaches a and b directly, a lists itself, and the three refer to each other, so a
    // walk without a record of visited expanders would not end. The disk hangs on two phys of c
    // and must still be one drive.
    install(machine({{"hbas", {hba({attached(a), attached(b)})}},
                     {"devices",
                      {expander(a, {attached(b), attached(a), attached(c)}), expander(b, {attached(a), attached(c)}),
                       expander(c, {attached(a), attached(b), attached(kDisk), attached(kDisk)}), disk(kDisk)}}}));
    csmisim::startJournal();
    SasHba* h = createAndUpdate();
    EXPECT_EQ(walk(h->expanderList).size(), 3u);
    EXPECT_EQ(walk(h->phyDrvList).size(), 1u);
    // 0x10 is the SMP DISCOVER function, sent once per phy: a has 3, b has 2 and c has 4, in all
    // 9. Exploring b a second time would already make 11.
    EXPECT_EQ(sent(CSMI_CC_SMP_PASSTHRU, 0x10), 3 + 2 + 4) << "each expander explored once";
    SasExpander* third = FindExpanderBySasAddress(h->expanderList, h->expanderList->next->next->sasAddress);
    // Both a and b lead to c; the parent recorded is a, the head of the list.
    EXPECT_EQ(+third->position.first, +h->expanderList->deviceNumber) << "found through the first expander";
}

}  // namespace
