// Enclosures and storage arrays behind an expander: names from the connector, the statuses from
// the SES pages, the drives in the bays, lost boxes, and the process-wide box array.
#include "SasTestSupport.h"

#include <map>

using namespace sastest;

namespace {

// Tests derive further box addresses by adding offsets to kSes, so an offset must not meet another
// device: 0x10 would land on kExpander. The offsets in use, 0x100 plus a phy and 0x1000 plus 0 to
// 128, stay clear of both other addresses.
constexpr uint64_t kExpander = 0x500605B0000000F0, kSes = 0x500605B0000000E0, kDisk = 0x5000C50000000200;

// The serial takes the address text from its thirteenth digit on, so kSes, ending in 00E0, gives
// "CAGE00E0". Fields that are not part of the enclosure itself, such as a failing command, go in
// through `extra`.
json ses(uint64_t a, const json& enclosure, const json& extra = json::object()) {
    return merged({{"address", address(a)}, {"type", "enclosure"}, {"vendor", "VT"}, {"product", "Drive Cage"},
                   {"revision", "0100"}, {"serial", "CAGE" + address(a).substr(12)}, {"enclosure", enclosure}},
                  extra);
}
// A null argument leaves that element type out altogether, which is not the same as an element
// with code 5, "not installed". Bay elements are added in either case.
json elements(const json& power, const json& cooling, const json& temperature, int bays = 4) {
    json e = json::array();
    if (!power.is_null()) e.push_back({{"type", 2}, {"codes", power}});
    if (!cooling.is_null()) e.push_back({{"type", 3}, {"codes", cooling}});
    if (!temperature.is_null()) e.push_back({{"type", 4}, {"codes", temperature}});
    // SES puts an overall status element ahead of the individual ones of a type, hence the extra
    // code: four bays need five codes and are still reported as a bayCount of 4.
    e.push_back({{"type", 0x17}, {"codes", json(std::vector<int>(bays + 1, 1))}});
    return e;
}

class EnclosureTest : public SasTest {
protected:
    // An HBA of `board` with an expander on phy 5 that holds the SES device (virtual phy) and,
    // in bay 4 of the enclosure only, one disk.
    void installCage(const std::string& board, const json& enclosureExtra = json::object()) {
        // The key "4" in both maps is the bay. In the carrier bytes 0x2A is at offset 2 and 0x3B
        // at offset 12; they come back as carrierValueA and carrierValueB.
        json enclosure = merged({{"elements", elements({1, 1, 1}, {1, 1, 1}, {1, 1})},
                                 {"bays", {{"4", address(kDisk)}}},
                                 {"carrierStatus", true},
                                 {"carriers", {{"4", {0, 0, 0x2A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x3B, 0, 0, 0}}}}},
                                enclosureExtra);
        // Five empty phys take positions 0 to 4, so the expander lands on phy 5, from which the
        // connector name follows.
        json h = hba({json::object(), json::object(), json::object(), json::object(), json::object(), attached(kExpander)},
                     {{"boardId", board}});
        // The order matters to callers: they patch the expander as /sas/devices/0 and the SES
        // device as /sas/devices/1. The disk is attached to no phy here, so a drive in the list
        // must have been found through the bay that names its address.
        install(machine({{"hbas", {h}},
                         {"devices",
                          {expander(kExpander, {attached(kSes, {{"virtual", true}})}), ses(kSes, enclosure), disk(kDisk)}}}));
    }
};

TEST_F(EnclosureTest, ABoxIsNamedByItsConnectorAndFindsTheDrivesInItsBays) {
    installCage("0x32281D9A");  // type 3: phy 5 is in the high group, "1I"
    SasHba* h = createAndUpdate();
    ASSERT_EQ(walk(h->boxList).size(), 1u);
    SasBox* box = h->boxList;
    EXPECT_STREQ(box->name, "Port 1I Box 1");
    // Compared by length, so the check needs no terminator after the two characters.
    EXPECT_EQ(std::string(box->portId, 2), "1I");
    EXPECT_EQ(box->boxOnPort, 1);
    EXPECT_STREQ(box->vendor, "VT");
    EXPECT_STREQ(box->product, "Drive Cage");
    EXPECT_STREQ(box->serialNumber, "CAGE00E0");
    EXPECT_EQ(box->bayCount, 4);
    EXPECT_EQ(box->kind, 2);
    EXPECT_EQ(box->attachment, 2);
    EXPECT_EQ(box->explored, 1);
    EXPECT_EQ(box->fixed1a + box->fixed1f + box->fixed2a + box->fixed3, 1 + 1 + 2 + 3);
    EXPECT_STREQ(box->sesSasAddressText, address(kSes).c_str());
    ASSERT_EQ(walk(h->phyDrvList).size(), 1u);
    SasPhysicalDrive* d = h->phyDrvList;
    // The drive's position refers to its box and bay, not to an expander phy: the second half is
    // the 4 of the bays map.
    EXPECT_EQ(+d->position.first, SAS_POSITION_IN_BOX + 1);
    EXPECT_EQ(+d->position.second, 4u);
    EXPECT_EQ(d->throughExpander, 1);
    UpdateSasData(&root);  // the bay status gives the carrier once the drive is known
    EXPECT_STREQ(d->location, "Port 1I Box 1 Bay 4");
    EXPECT_EQ(d->bayNumber, 4);
    EXPECT_EQ(d->carrierAuth, 4) << "bay status OK: a genuine carrier";
    EXPECT_EQ(d->carrierValueA, 0x2A);
    EXPECT_EQ(d->carrierValueB, 0x3B);
    EXPECT_EQ(d->placement, 2);
    EXPECT_EQ(d->connector, 2) << "type 3 ports are internal";
    EXPECT_EQ(walk(h->expanderList).size(), 1u);
}

TEST_F(EnclosureTest, StatusesFromTheEnclosureStatusPage) {
    struct Case {
        const char* what;
        json power, cooling, temperature;
        // Expected values, in the order of the checks below. In these rows the box condition is
        // the highest of the three part conditions. Status and condition can differ: with every
        // cooling element critical the fan status is 3 but its condition 4, while supplies in that
        // state give 4 for both. Parts that are absent give status 5 and leave the condition at 2.
        uint8_t psu, psuCond, temp, tempCond, fan, fanCond, box;
    } cases[] = {
        {"all ok", {1, 1, 1}, {1, 1, 1}, {1, 1}, 2, 2, 2, 2, 2, 2, 2},
        {"a fan not installed", {1, 1}, {0, 1, 5}, {1, 1}, 2, 2, 2, 2, 5, 3, 3},
        {"every cooling element critical", {1, 1}, {2, 2, 2}, {1, 1}, 2, 2, 2, 2, 3, 4, 4},
        {"no supply installed", {5, 5, 5}, {1, 1}, {1, 1}, 5, 2, 2, 2, 2, 2, 2},
        {"no temperature sensor", {1, 1}, {1, 1}, nullptr, 2, 2, 5, 2, 2, 2, 2},
        {"one supply critical", {1, 1, 2}, {1, 1}, {1, 1}, 3, 3, 2, 2, 2, 2, 3},
        {"every supply critical", {2, 2}, {1, 1}, {1, 1}, 4, 4, 2, 2, 2, 2, 4},
        {"a sensor noncritical", {1, 1}, {1, 1}, {1, 3}, 2, 2, 3, 3, 2, 2, 3},
        {"codes 8 and up are skipped", {1, 9}, {1, 15}, {1, 8}, 2, 2, 2, 2, 2, 2, 2},
    };
    installCage("0x32281D9A");
    SasHba* h = createAndUpdate();
    // One installed cage serves all rows, so a status must also recover from the row before: the
    // temperature status is 5 without a sensor and has to be 2 again in the next row.
    for (const Case& c : cases) {
        set("/sas/devices/1/enclosure/elements", elements(c.power, c.cooling, c.temperature));
        UpdateSasData(&root);
        ASSERT_NE(h->boxList, nullptr);
        const SasBox* b = h->boxList;
        EXPECT_EQ(b->powerSupplyStatus, c.psu) << c.what;
        EXPECT_EQ(b->powerSupplyCondition, c.psuCond) << c.what;
        EXPECT_EQ(b->temperatureStatus, c.temp) << c.what;
        EXPECT_EQ(b->temperatureCondition, c.tempCond) << c.what;
        EXPECT_EQ(b->fanStatus, c.fan) << c.what;
        EXPECT_EQ(b->fanCondition, c.fanCond) << c.what;
        EXPECT_EQ(b->condition, c.box) << c.what;
    }
    set("/sas/devices/1/fail", {"ses02"});
    // With the status page failing, supplies and sensors read as absent, but the fans get 4, a fan
    // status no row above produces. The conditions are checked as a sum, 6 being what three times
    // 2 gives.
    UpdateSasData(&root);
    const SasBox* b = h->boxList;
    EXPECT_EQ(b->powerSupplyStatus, 5);
    EXPECT_EQ(b->temperatureStatus, 5);
    EXPECT_EQ(b->fanStatus, 4);
    EXPECT_EQ(b->powerSupplyCondition + b->temperatureCondition + b->fanCondition, 6);
}

// Types 9 to 13 keep a box that disappears as lost for one pass; others drop it at once.
TEST_F(EnclosureTest, LostBoxes) {
    // This board is of type 9, so a present cage has attachment 3, where the type 3 board gives 2.
    installCage("0x0A221D9A");
    SasHba* h = createAndUpdate();
    ASSERT_NE(h->boxList, nullptr);
    EXPECT_EQ(h->boxList->attachment, 3);
    EXPECT_EQ(h->boxList->changed, 0) << "found in the first pass";
    EXPECT_STREQ(h->boxList->name, "Port 2I Box 1") << "type 9: the driver's connector name of phy 5";
    set("/sas/devices/0/phys", json::array());
    // The expander has lost its phys. The first pass after that keeps the record with attachment 4
    // and condition 4, and the failure reaches root.condition; the second pass removes the record.
    UpdateSasData(&root);
    ASSERT_NE(h->boxList, nullptr);
    EXPECT_EQ(h->boxList->attachment, 4);
    EXPECT_EQ(h->boxList->condition, 4);
    EXPECT_EQ(h->boxList->changed, 1);
    EXPECT_EQ(root.condition, 4);
    UpdateSasData(&root);
    EXPECT_EQ(h->boxList, nullptr);
    set("/sas/devices/0/phys", json::array({attached(kSes, {{"virtual", true}})}));
    // The same device comes back as a new box: it gets number 2 although the list was empty, so
    // the number of a dropped box is not used again.
    UpdateSasData(&root);
    ASSERT_NE(h->boxList, nullptr);
    EXPECT_EQ(h->boxList->changed, 1) << "a box that shows up after the first pass";
    EXPECT_EQ(h->boxList->boxNumber, 2);
    // The second half fills the same root, so the records of the first machine have to go before
    // another one is installed.
    FreeSasList(&root);

    installCage("0x32281D9A");
    h = createAndUpdate();
    ASSERT_NE(h->boxList, nullptr);
    set("/sas/devices/0/phys", json::array());
    // On the type 3 board a single pass is enough to empty the list.
    UpdateSasData(&root);
    EXPECT_EQ(h->boxList, nullptr);
}

// A box that gives no identity counts its bays from the expander phy it hangs on, less two; the
// first two phys give none, never a count wrapped below zero.
TEST_F(EnclosureTest, ABoxWithoutIdentityCountsItsBaysFromItsPhy) {
    std::vector<json> phys(6, json::object());
    json devices = json::array();
    // Phys 0 and 1 would go below zero, 2 is the first that gives exactly zero, and 5 gives 5 - 2
    // = 3. INQUIRY fails and the element list is empty, so neither can supply a count.
    for (int phy : {0, 1, 2, 5}) {
        const uint64_t a = kSes + 0x100 + static_cast<uint64_t>(phy);
        phys[static_cast<size_t>(phy)] = attached(a, {{"virtual", true}});
        devices.push_back(ses(a, {{"elements", json::array()}}, {{"fail", {"inquiry"}}}));
    }
    devices.push_back(expander(kExpander, phys));
    install(machine({{"hbas", {hba({attached(kExpander)})}}, {"devices", devices}}));
    SasHba* h = createAndUpdate();
    // Keyed by phy, so the order of the box list does not matter.
    std::map<int, int> bays;
    for (const SasBox* b : walk(h->boxList)) bays[b->position.second] = b->bayCount;
    EXPECT_EQ(bays, (std::map<int, int>{{0, 0}, {1, 0}, {2, 0}, {5, 3}}));
}

TEST_F(EnclosureTest, AStorageArrayKeepsItsOwnState) {
    installCage("0x32281D9A");
    set("/sas/devices/1/product", "VTSA-2040 SAS");
    set("/sas/devices/1/management", {"10.1.2.3", "10.1.2.4"});
    // Started before the create, so the count of SES requests further down covers discovery too.
    csmisim::startJournal();
    SasHba* h = createAndUpdate();
    ASSERT_NE(h->boxList, nullptr);
    const SasBox* b = h->boxList;
    // The cage underneath still has four bays, working fans and a serial number. A storage array
    // takes none of them: 255 bays, fan status 1 and an empty serial show that its values do not
    // come from the enclosure data.
    EXPECT_EQ(b->kind, 3);
    EXPECT_EQ(b->attachment, 3);
    EXPECT_EQ(b->bayCount, 255);
    EXPECT_EQ(b->condition, 2);
    EXPECT_EQ(b->fanStatus, 1);
    EXPECT_STREQ(b->serialNumber, "");
    EXPECT_STREQ(b->managementAddress1, "10.1.2.3");
    EXPECT_STREQ(b->managementAddress2, "10.1.2.4");
    EXPECT_STREQ(b->arraySasAddressText, address(kSes).c_str());
    EXPECT_EQ(sent(CSMI_CC_SSP_PASSTHRU, 0x1C), 0) << "no SES pages of a storage array";
    set("/sas/devices/0/phys", json::array());
    // The same board type drops an ordinary enclosure at once, as LostBoxes shows.
    UpdateSasData(&root);
    EXPECT_EQ(h->boxList->attachment, 4) << "an array is kept as lost on any HBA type";
    // Management addresses that fill their bytes without a terminator stay within them.
    set("/sas/devices/0/phys", json::array({attached(kSes, {{"virtual", true}})}));
    set("/sas/devices/1/raw", {{"vpd85", std::string(120, 'A')}});
    // The 120 hex digits make 60 bytes of 0xAA with no zero among them, so the copy itself must
    // end each text: after 28 characters in the first field and 24 in the second.
    UpdateSasData(&root);
    ASSERT_NE(h->boxList, nullptr);
    EXPECT_EQ(std::string(h->boxList->managementAddress1), std::string(28, '\xAA'));
    EXPECT_EQ(std::string(h->boxList->managementAddress2), std::string(24, '\xAA'));
}

TEST_F(EnclosureTest, TheBoxArrayHoldsAtMost128Boxes) {
    std::vector<json> phys;
    json devices = json::array();
    // One box more than the array holds.
    for (int i = 0; i < 129; ++i) {
        phys.push_back(attached(kSes + 0x1000 + i, {{"virtual", true}}));
        devices.push_back(ses(kSes + 0x1000 + i, {{"elements", json::array()}}));
    }
    devices.push_back(expander(kExpander, phys));
    install(machine({{"hbas", {hba({attached(kExpander)})}}, {"devices", devices}}));
    testing::internal::CaptureStderr();
    SasHba* h = createAndUpdate();
    // A second pass inside the capture shows that the refused box is not reported again.
    UpdateSasData(&root);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "boxmond: Storage Box Array Full\n") << "once, for the one box refused";
    std::vector<SasBox*> boxes = walk(h->boxList);
    ASSERT_EQ(boxes.size(), 129u) << "the refused box stays in its HBA's list";
    // Slots follow the list order, and the refused box is the last entry, boxes[128].
    for (int i = 0; i < 128; ++i) EXPECT_EQ(boxes[i]->arraySlot, i);
    testing::internal::CaptureStderr();
    // The 128 boxes with a slot leave silently; the single message comes from the refused one,
    // which the array does not hold.
    FreeSasList(&root);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "boxmond:Error Deleting storbox entry\n");
}

// The array keeps boxes of several HBAs in order, moving slots as boxes come and go.
TEST_F(EnclosureTest, BoxArrayOrderAcrossHbas) {
    SasBox boxes[4] = {};
    // Pairs of HBA index and box number, inserted out of order. Sorted by HBA first and number
    // second they are (0,1), (0,2), (1,1), (1,2), which are boxes 2, 1, 0 and 3. Slots starting at
    // 0 also require that the process-wide array is empty beforehand.
    const uint32_t keys[4][2] = {{1, 1}, {0, 2}, {0, 1}, {1, 2}};
    for (int i = 0; i < 4; ++i) {
        boxes[i].hbaIndex = keys[i][0];
        boxes[i].boxNumber = static_cast<uint8_t>(keys[i][1]);
        ASSERT_EQ(BoxInsertInstance(&boxes[i]), 0);
    }
    EXPECT_EQ(boxes[2].arraySlot, 0);
    EXPECT_EQ(boxes[1].arraySlot, 1);
    EXPECT_EQ(boxes[0].arraySlot, 2);
    EXPECT_EQ(boxes[3].arraySlot, 3);
    boxes[1].announced = 1;
    // Removing slot 1 closes the gap: boxes 0 and 3 move from slots 2 and 3 to 1 and 2.
    EXPECT_EQ(BoxRemoveInstance(&boxes[1]), 0);
    EXPECT_EQ(boxes[1].announced, 0);
    EXPECT_EQ(boxes[0].arraySlot, 1);
    EXPECT_EQ(boxes[3].arraySlot, 2);
    // The array refers to these local records, so they must leave it before the function returns.
    for (int i : {0, 2, 3}) EXPECT_EQ(BoxRemoveInstance(&boxes[i]), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(BoxRemoveInstance(&boxes[0]), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "boxmond:Error Deleting storbox entry\n");
}

}  // namespace
