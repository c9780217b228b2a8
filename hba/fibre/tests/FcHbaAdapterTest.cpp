// The adapter enumeration and the adapter data on small simulated machines: cleanStr, the fills
// and what a failing HBA API call leaves, the PCI address from telvolib, the part number, and
// how loads, frees, opens and closes pair up, the location service's references among them.
#include "fibre/FcHbaMRA.h"

#include "hbabridge/HbaBridgeControl.h"
#include "hostpath/ScratchRoot.h"
#include "hostpath/Settings.h"
#include "hwsim/Machine.h"
#include "physloc/ORNPhysloc.h"
#include "physloc/PhyslocReference.h"
#include "physloc/PhyslocTesting.h"
#include "physloc/platformid/PlatformId.h"
#include "telvolib/TelvoControl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using json = nlohmann::json;

namespace {

// One online port with overrides. merge_patch merges nested objects, so passing statistics with
// rxWords alone would keep txWords at 1000, while a null value would remove its key.
json port(const std::string& wwn, json more = json::object()) {
    json p = {{"portWWN", wwn}, {"state", "Online"}, {"speed", "16G"}, {"statistics", {{"txWords", 1000}}}};
    p.merge_patch(more);
    return p;
}

// The index becomes the PCI function and the last digit of the node WWN, so it must stay a single
// digit. Index 1 gives 0000:86:00.1 and a WWN ending in a1. The doubled and trailing spaces are
// input for the cleaning checks; the model has them too and is expected back unchanged.
json adapter(int index, json ports, json more = json::object()) {
    json a = {{"name", "fc-" + std::to_string(index)},
              {"libraryPath", "/lib/fc.so"},
              {"pci", "0000:86:00." + std::to_string(index)},
              {"manufacturer", "Emulex  Corporation  "},
              {"serialNumber", "S1"},
              {"model", "LPe  31002 "},
              {"modelDescription", "Two  Port"},
              {"nodeWWN", "20:00:00:10:9b:8e:4c:a" + std::to_string(index)},
              {"firmwareVersion", "12.8"},
              {"ports", std::move(ports)}};
    a.merge_patch(more);
    return a;
}

// Reads the simulated machine from the source tree; json::parse throws if the file cannot be read,
// which fails the test that asked for it.
json defaultMachine() {
    std::ifstream in(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
    return json::parse(in);
}

// Each test installs its own machine and then reads the adapters through the real classes. The
// counters of the two simulated libraries start from zero in each test, so the expected loads,
// opens and calls are absolute numbers.
class FcHbaAdapterTest : public ORN::ScratchRootTest {
protected:
    void SetUp() override {
        ScratchRootTest::SetUp();
        logcore::setQuiet(true);
        hbabridge::resetCounters();
        telvolib::resetCounters();
    }
    void install(json adapters) {
        json m = defaultMachine();
        // Replaces the whole HBA section, while the rest of the default machine, with its PCI
        // functions and slots, stays in place for the lookups.
        m["fchba"] = {{"adapters", std::move(adapters)}};
        hwsim::installJson(m);
        // Comes after the new machine is installed, so that no platform result from an earlier
        // machine is carried over.
        ORN::platformid::resetScan();
    }
    // Every adapter of one enumeration, and the status of each step.
    std::vector<std::unique_ptr<FcHbaAdapter>> enumerate(std::vector<int>* statuses = nullptr) {
        // This object ends when the function returns, so the adapters handed back have already
        // outlived it.
        FcHbaMRA mra(log_);
        std::vector<std::unique_ptr<FcHbaAdapter>> out;
        // Starts as a failure, so an OK in the list must have been written by the enumeration.
        FcHbaAdapterStatusEnum status = FCHBA_ADAPTER_ALLOC_FAILED;
        for (FcHbaAdapter* a = mra.getFirstData(status); a; a = mra.getNextData(a, status)) {
            // The vector takes ownership at once, but the object itself does not move, so the loop
            // can still pass the raw pointer to getNextData.
            out.emplace_back(a);
            if (statuses) statuses->push_back(status);
        }
        return out;
    }

    Logger log_{"test"};
};

// Runs cleanStr on a writable copy. For "ABC" the buffer is A, B, C, the terminator and Z; the
// returned string ends at the terminator that cleanStr leaves.
std::string cleaned(std::string text) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    buffer.push_back('Z');  // must stay: nothing past the terminator is touched
    cleanStr(buffer.data());
    EXPECT_EQ(buffer.back(), 'Z') << text;
    return buffer.data();
}

// A run of spaces shrinks to one, at the front too, so "  X" keeps one leading space and a text of
// spaces alone ends as a single space. Trailing bytes outside the range from '!' to '}' are
// dropped: '~', 0x7f, 0x80 and 0xff go, '}' stays. Tabs are dropped at the end but are not folded
// inside the text.
TEST(CleanStr, TrimsTrailingBytesAndFoldsSpaceRuns) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"ABC123   ", "ABC123"},
                 {"Dual  Port   HBA", "Dual Port HBA"},
                 {"  X", " X"},
                 {"   ", " "},
                 {"", ""},
                 {"A", "A"},
                 {"AB~\x7f\x80\xff", "AB"},
                 {"Tab\t\tX\t", "Tab\t\tX"},
                 {"}", "}"}};
    for (const auto& c : cases) EXPECT_EQ(cleaned(c.in), c.out) << c.in;
    // A null pointer must be accepted and do nothing; the check is that the call returns.
    cleanStr(nullptr);
}

TEST_F(FcHbaAdapterTest, EnumeratesFillsAndPairsLoadsFreesOpensAndCloses) {
    install(json::array({adapter(0, json::array({port("10:00:00:10:9b:8e:4c:a0"), port("10:00:00:10:9b:8e:4c:b0")})),
                         adapter(1, json::array({port("10:00:00:10:9b:8e:4c:a1")}))}));
    std::vector<int> statuses;
    auto adapters = enumerate(&statuses);
    ASSERT_EQ(adapters.size(), 2u);
    EXPECT_EQ(statuses, (std::vector<int>{0, 0}));
    EXPECT_EQ(adapters[1]->getAdapterIndex(), 1);
    FcHbaAdapter& a = *adapters[0];
    EXPECT_EQ(a.getName(), "fc-0");
    EXPECT_EQ(a.getManufacturer(), "Emulex Corporation");  // cleaned
    EXPECT_EQ(a.getModelDescription(), "Two Port");
    EXPECT_EQ(a.getModel(), "LPe  31002 ");  // the model is taken as given
    // The node WWN is written without colons, unlike the port WWN below, though both come from the
    // same colon-separated form in the machine.
    EXPECT_EQ(a.nodeWWNtoString(), "200000109B8E4CA0");
    EXPECT_EQ(a.getNumberOfPorts(), 2);
    ASSERT_EQ(a.ports.size(), 2u);
    EXPECT_EQ(a.ports[1].portWWNtoString(), "10:00:00:10:9B:8E:4C:B0");
    EXPECT_EQ(a.ports[1].getTxWords(), 1000u);
    // The search goes by port number and returns a pointer into the ports list, so port 1 is the
    // second element and 2, past both ports, gives null.
    EXPECT_EQ(a.findPort(1), &a.ports[1]);
    EXPECT_EQ(a.findPort(2), nullptr);
    // The default machine's slot 4 card; off the partitioned platform no part number.
    pcidev_t pci;
    ASSERT_EQ(a.getPCIInfo(pci), 0);
    EXPECT_EQ(pci.bus, 0x86);
    EXPECT_EQ(adapters[1]->getPCISlot(), "4");
    EXPECT_EQ(a.getPartNumber(), "");

    // Past the last adapter, and for no previous adapter: null, the status untouched.
    {
        FcHbaMRA mra(log_);
        FcHbaAdapterStatusEnum status = FCHBA_ADAPTER_ALLOC_FAILED;
        // The count is 2 and this adapter has index 1, so the next index 2 is already past the
        // end.
        EXPECT_EQ(mra.getNextData(adapters[1].get(), status), nullptr);
        EXPECT_EQ(mra.getNextData(nullptr, status), nullptr);
        EXPECT_EQ(status, FCHBA_ADAPTER_ALLOC_FAILED);
    }
    // The adapters outlive their enumerations and still refill.
    EXPECT_EQ(a.updateAll(), 0);
    hbabridge::Counters c = hbabridge::counters();
    // One load for the enumeration and one for the FcHbaMRA in the block above. The three opens
    // are the two first fills and the refill of adapter 0, each closed again. No free is counted
    // yet, because both adapters are still alive.
    EXPECT_EQ(c.loads, 2);
    EXPECT_EQ(c.frees, 0);
    EXPECT_EQ(c.opens, 3);
    EXPECT_EQ(c.closes, 3);
    EXPECT_EQ(c.openHandles, 0);
    adapters.clear();
    // Destroying the two adapters frees the library twice, which balances the two loads.
    EXPECT_EQ(hbabridge::counters().frees, 2);
}

// Covers both ways to a count of 0: a library that loads but lists no adapter, and a library that
// does not load although the machine has an adapter.
TEST_F(FcHbaAdapterTest, NoAdapterOrNoLibraryHandsOutNothing) {
    install(json::array());
    FcHbaAdapterStatusEnum status = FCHBA_ADAPTER_ALLOC_FAILED;
    {
        FcHbaMRA mra(log_);
        EXPECT_EQ(mra.getFirstData(status), nullptr);
        // getFirstData writes OK before it looks at the count, so a null adapter with an OK status
        // means there was nothing to hand out, not that making one failed.
        EXPECT_EQ(status, FCHBA_ADAPTER_OK);
    }
    install(json::array({adapter(0, json::array())}));
    hwsim::set("/fchba/library/loadResult", 1);
    // Must exist before the FcHbaMRA, since the warning is logged in its constructor.
    logcore::Capture capture;
    FcHbaMRA mra(log_);
    EXPECT_FALSE(mra.libraryLoaded());
    status = FCHBA_ADAPTER_ALLOC_FAILED;
    EXPECT_EQ(mra.getFirstData(status), nullptr);
    EXPECT_EQ(status, FCHBA_ADAPTER_OK);
    EXPECT_TRUE(capture.contains("Could not load HBA library"));
    // Frees come from adapter objects, and none was made here, so the failed load is not matched
    // by a free.
    EXPECT_EQ(hbabridge::counters().frees, 0);
}

// The two adapters stop at different steps. Adapter 0 gets its name and then fails to open, so the
// name is kept; adapter 1 fails at the name itself. In both cases the fields not reached show
// their defaults.
TEST_F(FcHbaAdapterTest, FailedNameOrOpenStillHandsOutTheAdapterWithItsDefaults) {
    install(json::array({adapter(0, json::array({port("10:00:00:10:9b:8e:4c:a0")}), {{"failOpen", true}}),
                         adapter(1, json::array(), {{"failName", true}})}));
    logcore::Capture capture;
    std::vector<int> statuses;
    auto adapters = enumerate(&statuses);
    ASSERT_EQ(adapters.size(), 2u);
    // 1 is FCHBA_ADAPTER_FILL_FAILED. The enumeration goes on after it, so a bad adapter does not
    // hide the next one.
    EXPECT_EQ(statuses, (std::vector<int>{1, 1}));
    EXPECT_EQ(adapters[0]->getName(), "fc-0");
    EXPECT_EQ(adapters[0]->getSerialNumber(), "Undefined");
    EXPECT_EQ(adapters[0]->nodeWWNtoString(), "0000000000000000");
    EXPECT_TRUE(adapters[0]->ports.empty());
    EXPECT_EQ(adapters[1]->getName(), "Undefined");
    pcidev_t pci;
    // A result of 1 means that no PCI address was read, and the slot then reads "-1".
    EXPECT_EQ(adapters[0]->getPCIInfo(pci), 1);
    EXPECT_EQ(adapters[0]->getPCISlot(), "-1");
    EXPECT_TRUE(capture.contains("HBA_OpenAdapter() fc-0 Failed()"));
    EXPECT_TRUE(capture.contains("HBA_GetAdapterName() Failed()"));
    EXPECT_EQ(hbabridge::counters().openHandles, 0);
}

// Refills one adapter while parts of the machine fail. Failed adapter attributes leave the earlier
// data in place, but once they are read again the port list is built anew, so values of the
// earlier ports do not survive.
TEST_F(FcHbaAdapterTest, LaterFillsKeepWhatTheyCannotRead) {
    install(json::array({adapter(
        0, json::array({port("10:00:00:10:9b:8e:4c:a0"), port("10:00:00:10:9b:8e:4c:b0"),
                        port("10:00:00:10:9b:8e:4c:c0", {{"statistics", {{"txWords", 7}, {"rxWords", 9}}}})}))}));
    auto adapters = enumerate();
    ASSERT_EQ(adapters.size(), 1u);
    FcHbaAdapter& a = *adapters[0];
    ASSERT_EQ(a.ports.size(), 3u);

    // Attributes that fail keep the texts and the ports.
    hwsim::set("/fchba/adapters/0/failAttributes", true);
    hwsim::set("/fchba/adapters/0/serialNumber", "S2");
    EXPECT_EQ(a.updateAll(), 1);
    EXPECT_EQ(a.getSerialNumber(), "S1");
    EXPECT_EQ(a.ports.size(), 3u);
    hwsim::set("/fchba/adapters/0/failAttributes", false);

    // A port whose attributes fail is left out, later ones move down; one whose statistics fail
    // is there with zero counters, and an unsupported counter reads 0, not the earlier value.
    hwsim::set("/fchba/adapters/0/ports/0/failAttributes", true);
    hwsim::set("/fchba/adapters/0/ports/2/failStatistics", true);
    // As a 64-bit value -1 is all ones, the mark of an unsupported counter. The first fill had
    // read 1000 here.
    hwsim::set("/fchba/adapters/0/ports/1/statistics/txWords", -1);
    EXPECT_EQ(a.updateAll(), 1);
    EXPECT_EQ(a.getSerialNumber(), "S2");
    // Port 0 is dropped, so ports 1 and 2 now sit at positions 0 and 1. A position in the list is
    // therefore not a port number, and findPort is the way to look one up.
    ASSERT_EQ(a.ports.size(), 2u);
    EXPECT_EQ(a.ports[0].getPortNumber(), 1);
    EXPECT_EQ(a.ports[0].getTxWords(), 0u);
    EXPECT_EQ(a.ports[1].getPortNumber(), 2);
    // The first fill had read 9; the failed statistics leave the new port object at its initial 0.
    EXPECT_EQ(a.ports[1].getRxWords(), 0u);
    EXPECT_EQ(a.findPort(0), nullptr);
    EXPECT_EQ(a.findPort(2), &a.ports[1]);
    EXPECT_EQ(a.getNumberOfPorts(), 3);  // the attribute, not the list's size
    // Fills that return 1 must close the handle they opened as well.
    EXPECT_EQ(hbabridge::counters().openHandles, 0);
}

// The flag reports a change in the firmware version, the serial number, the node WWN or a port
// WWN. Each is changed by itself, so each must be able to set the flag alone.
TEST_F(FcHbaAdapterTest, UpdateAllTellsWhetherANamingTextChanged) {
    install(json::array({adapter(0, json::array({port("10:00:00:10:9b:8e:4c:a0")}))}));
    auto adapters = enumerate();
    FcHbaAdapter& a = *adapters.at(0);
    // Starts true, so the check below shows that updateAll writes false and does not merely leave
    // the flag alone.
    bool changed = true;
    EXPECT_EQ(a.updateAll(&changed), 0);
    EXPECT_FALSE(changed);
    for (const auto& [pointer, value] : std::vector<std::pair<std::string, json>>{
             {"/fchba/adapters/0/firmwareVersion", "12.9"},
             {"/fchba/adapters/0/serialNumber", "S9"},
             {"/fchba/adapters/0/nodeWWN", "20:00:00:10:9b:8e:4c:ff"},
             {"/fchba/adapters/0/ports/0/portWWN", "10:00:00:10:9b:8e:4c:ff"}}) {
        hwsim::set(pointer, value);
        // Cleared before each fill, so a true value must come from this change and not from the
        // previous round.
        changed = false;
        EXPECT_EQ(a.updateAll(&changed), 0) << pointer;
        EXPECT_TRUE(changed) << pointer;
    }
    hwsim::set("/fchba/adapters/0/driverVersion", "13");
    // The flag enters as true from the last round, so false must again be written by this fill.
    EXPECT_EQ(a.updateAll(&changed), 0);
    EXPECT_FALSE(changed) << "the driver version names nothing";
}

// Fills the fixed-size fields to the last byte, leaving no room for a terminator, and expects the
// text cut at the field's size with nothing read beyond it.
TEST_F(FcHbaAdapterTest, UnterminatedFieldsAreReadWithinTheirBounds) {
    const std::string serial(64, 'S');
    // 60 letters and 4 spaces take all 64 bytes; after cleaning, the 60 letters remain.
    const std::string manufacturer = std::string(60, 'M') + "    ";
    // A library path that fills its buffer: telvolib knows no such library, and its message
    // about it fills the message buffer.
    json a = adapter(0, json::array({port("10:00:00:10:9b:8e:4c:a0", {{"osDeviceName", std::string(300, 'd')}})}),
                     {{"serialNumber", serial}, {"manufacturer", manufacturer}, {"libraryPath", std::string(300, 'l')}});
    json b = adapter(1, json::array(), {{"name", std::string(1100, 'n')}});
    install(json::array({a, b}));
    logcore::Capture capture;
    std::vector<int> statuses;
    auto adapters = enumerate(&statuses);
    ASSERT_EQ(adapters.size(), 2u);
    // Adapter 0 is OK although its telvolib access failed, so that failure does not count against
    // the fill. Adapter 1 gets 1 because its open failed.
    EXPECT_EQ(statuses, (std::vector<int>{0, 1}));
    EXPECT_EQ(adapters[0]->getSerialNumber(), serial);
    EXPECT_EQ(adapters[0]->getManufacturer(), std::string(60, 'M'));
    EXPECT_EQ(adapters[0]->ports.at(0).getOSDeviceName(), std::string(256, 'd'));
    const std::string failed = "telvo access failed: vendor handle 1 is not served by ";
    // The first 21 characters, "telvo access failed: ", are the log's own prefix and lie outside
    // the 256-character message. The message text before the path takes 33 characters, which
    // leaves room for 223 of the 300 letters.
    EXPECT_TRUE(capture.contains(failed + std::string(256 - (failed.size() - 21), 'l')));
    // The name fills the bridge's buffer, so the open finds no adapter of that name.
    EXPECT_EQ(adapters[1]->getName(), std::string(1024, 'n'));
}

// The reported count is above the largest int, 2147483647, so the limit has to apply before it is
// used as one. The limit also bounds the loop over the ports.
TEST_F(FcHbaAdapterTest, HugePortCountsAreReadAsTheMost) {
    install(json::array({adapter(0, json::array({port("10:00:00:10:9b:8e:4c:a0")}), {{"numberOfPorts", 4000000000u}})}));
    logcore::Capture capture;
    auto adapters = enumerate();
    ASSERT_EQ(adapters.size(), 1u);
    EXPECT_EQ(adapters[0]->getNumberOfPorts(), 256);
    EXPECT_EQ(adapters[0]->ports.size(), 1u);
    // All 256 indexes are tried, but the machine has one port, so the failed reads add nothing to
    // the list.
    EXPECT_EQ(hbabridge::counters().portReads, 256);
    EXPECT_TRUE(capture.contains("NumberOfPorts 4000000000 of fc-0 is above 256; reading 256"));
}

// The simulated library fails its first two calls. The enumeration makes the first and the next
// updateAll the second; the one after that succeeds.
TEST_F(FcHbaAdapterTest, TelvoFailuresAreRetriedUntilOneSucceeds) {
    install(json::array({adapter(0, json::array(), {{"telvo", {{"failFirst", 2}}}, {"pci", "00ff:86:00.1"}})}));
    auto adapters = enumerate();
    FcHbaAdapter& a = *adapters.at(0);
    pcidev_t pci;
    EXPECT_EQ(a.getPCIInfo(pci), 1);
    EXPECT_EQ(a.getPhysloc(), BMC_physloc_NULL);
    a.updateAll();
    EXPECT_EQ(a.getPCIInfo(pci), 1);
    a.updateAll();
    ASSERT_EQ(a.getPCIInfo(pci), 0);
    EXPECT_EQ(pci.segment, 0);  // 255 reads as 0
    EXPECT_EQ(pci.bus, 0x86);
    EXPECT_EQ(pci.device, 0);
    EXPECT_EQ(pci.function, 1);
    EXPECT_EQ(a.getPCISlot(), "4");
    EXPECT_EQ(a.getPhyslocStr(), "FF-FF-FF-FF-FF-04-FF-85");
    a.updateAll();
    // There were four fills but three calls: after the success the address is kept and the last
    // updateAll does not ask again.
    EXPECT_EQ(telvolib::counters().calls, 3);  // read once it succeeded
}

TEST_F(FcHbaAdapterTest, PartNumberOnThePartitionedPlatform) {
    json m = defaultMachine();
    // The row's key is 16 hex digits, cut below into four groups of four: vendor, device,
    // subsystem vendor and subsystem device.
    const auto& row = ORN::Settings::kFcPartNumbers[11];
    const std::string key = row.key;
    m["smbios"]["system"]["family"] = ORN::Settings::kPartitionedFamilies[0];
    m["bmc"]["productId"] = 0x8203;
    for (json& f : m["pci"]["functions"]) {
        // Function 0 alone receives these ids. Function 1, which belongs to adapter 1, keeps those
        // of the default machine, and they lead to the table's first row.
        if (f["address"] != "0000:86:00.0") continue;
        f["vendorId"] = "0x" + key.substr(0, 4);
        f["deviceId"] = "0x" + key.substr(4, 4);
        f["subVendorId"] = "0x" + key.substr(8, 4);
        f["subDeviceId"] = "0x" + key.substr(12, 4);
    }
    m["fchba"] = {{"adapters", json::array({adapter(0, json::array()), adapter(1, json::array())})}};
    // Installed directly because install() starts from an unchanged default machine and would lose
    // the edits made above.
    hwsim::installJson(m);
    ORN::platformid::resetScan();
    auto adapters = enumerate();
    ASSERT_EQ(adapters.size(), 2u);
    EXPECT_EQ(adapters[0]->getPartNumber(), row.partNumber);
    EXPECT_EQ(adapters[1]->getPartNumber(), ORN::Settings::kFcPartNumbers[0].partNumber);
    // Drops the partitioned platform's result so that it does not reach whatever runs next in this
    // process.
    ORN::platformid::resetScan();
}

// An adapter made while the management controller cannot be opened holds the PCI side alone;
// when it goes another user's controller reference and handle stay.
TEST_F(FcHbaAdapterTest, AnAdapterWhoseControllerFailedLeavesAnotherUsersHandle) {
    install(json::array());
    // Gives up references held for the whole process, so the counts checked below belong to this
    // test's own objects.
    ORN::physloc_testing::releaseProcessHolds();
    hwsim::set("/bmc/present", false);
    // Discards what is printed while the adapter is made without a controller.
    testing::internal::CaptureStdout();
    auto fc = std::make_unique<FcHbaAdapter>(log_);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(ORN::physloc_testing::refcounts().pci, 1);
    EXPECT_EQ(ORN::physloc_testing::refcounts().bmc, 0);

    hwsim::set("/bmc/present", true);
    {
        // Taken while the adapter still exists, so the adapter's release happens with a controller
        // reference that is not its own. Releasing both sides regardless would drop the count to 0
        // and close this user's handle.
        const ORN::PhyslocReference other(ORN::PhyslocReference::kControllerSide);
        fc.reset();
        EXPECT_EQ(ORN::physloc_testing::refcounts().bmc, 1) << "the other user's reference stays";
        EXPECT_TRUE(ORN::ORNPhysloc::isBMCInit());
        EXPECT_EQ(ORN::physloc_testing::refcounts().pci, 0);
    }
    // The block's end released the last controller reference, and the handle is closed with it.
    EXPECT_FALSE(ORN::ORNPhysloc::isBMCInit());
}

}  // namespace
