/*
 * Checks the platform facts taken from SMBIOS: whether the product family is a partitioned one,
 * and whether the vessa6 processor numbers apply. Each test describes a simulated machine as JSON,
 * installs it and then asks the static platform tests, which scan on the first call and answer
 * from the recorded facts after that. Those facts outlive a test, so the fixture forgets them
 * before and after each one. A machine swapped in midway shows up just after a reset or after a
 * scan that failed.
 */
#include "physloc/ORNPhysloc.h"
#include "hostpath/ScratchRoot.h"
#include "physloc/platformid/PlatformId.h"

#include "hostpath/HostPath.h"
#include "logcore/Logger.h"
#include "hwsim/Machine.h"
#include "systemadapter/ComputerSystemMRA.h"
#include "hostpath/Settings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

using json = nlohmann::json;
using ORN::ORNPhysloc;

namespace {

class PlatformIdTest : public ORN::ScratchRootTest {
protected:
    void SetUp() override {
        logcore::setQuiet(true);
        ORN::ScratchRootTest::SetUp();
        ORN::platformid::resetScan();
    }
    // The reset here keeps this test's facts from answering for a later test in the same process.
    void TearDown() override {
        ORN::platformid::resetScan();
        ORN::ScratchRootTest::TearDown();
    }
    // Replaces the simulated machine without forgetting facts already read; a test that wants a
    // new scan has to reset as well.
    static void install(const json& smbios) { hwsim::installJson({{"smbios", smbios}}); }
};

json sysRecord(const std::string& family) {
    return {{"manufacturer", "Veltron Company"}, {"productName", "ProServ"}, {"family", family}};
}

// Memory devices with the maker's DIMM-location records, first record first.
json dimms(std::vector<std::pair<int, int>> boardAndProcessor) {
    json devices = json::array();
    int n = 1;
    // Braced initializers run left to right, so the locator reads n before the dimm field
    // increments it: the first device is "DIMM 1" with dimm 1, the second "DIMM 2" with dimm 2.
    for (auto [board, processor] : boardAndProcessor)
        devices.push_back({{"sizeMB", 16384},
                           {"locator", "DIMM " + std::to_string(n)},
                           {"dimmLocation", {{"board", board}, {"dimm", n++}, {"processor", processor}}}});
    return json::array({{{"devices", devices}}});
}

struct Case {
    const char* what;
    json smbios;
    bool partitioned;
    bool vessa6;
};
// Lets gtest name the case in a failure message instead of dumping the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class PlatformFacts : public PlatformIdTest, public ::testing::WithParamInterface<Case> {};

TEST_P(PlatformFacts, ReadFromTheTable) {
    const Case& c = GetParam();
    install(c.smbios);
    EXPECT_EQ(ORNPhysloc::isTorvaZindle(), c.partitioned);
    EXPECT_EQ(ORNPhysloc::use_vessa6ProcessorNumbers(), c.vessa6);
}

const std::string kTZ = ORN::Settings::kPartitionedFamilies[2];

// The vessa6 answer rests on the first DIMM record alone: {0xFF, 0} followed by {0xFF, 2} gives
// false because the first has processor 0, while {0xFF, 1} followed by {0, 0} gives true. With no
// records at all it is true as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformFacts,
    ::testing::Values(
        Case{"partitioned family", {{"system", sysRecord(kTZ)}, {"memoryArrays", dimms({{0, 0}})}}, true, false},
        Case{"other family", {{"system", sysRecord("ProServ RS")}, {"memoryArrays", dimms({{0xFF, 0}})}}, false, false},
        Case{"family is compared whole", {{"system", sysRecord(kTZ + "0")}, {"memoryArrays", dimms({{0, 0}})}}, false,
             false},
        Case{"no System record", {{"memoryArrays", dimms({{0, 0}})}}, false, false},
        Case{"no DIMM-location records", {{"system", sysRecord("ProServ RS")}}, false, true},
        Case{"first record on processor 0", {{"system", sysRecord("x")}, {"memoryArrays", dimms({{0xFF, 0}, {0xFF, 2}})}},
             false, false},
        Case{"first record on processor 1, no board", {{"system", sysRecord("x")}, {"memoryArrays", dimms({{0xFF, 1}, {0, 0}})}},
             false, true},
        Case{"first record on processor 1 and board 0", {{"system", sysRecord("x")}, {"memoryArrays", dimms({{0, 1}})}},
             false, false}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name = info.param.what;
        // Test names may hold letters, digits and underscores, so "no System record" becomes
        // "no_System_record". The cast matters because isalnum is undefined for negative char
        // values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(PlatformIdTest, FactsAreReadOncePerProcess) {
    install({{"system", sysRecord(kTZ)}, {"memoryArrays", dimms({{0, 0}})}});
    EXPECT_TRUE(ORNPhysloc::isTorvaZindle());
    // This table would turn both answers round: another family, and no DIMM records, which reads
    // as vessa6. Unchanged answers therefore prove that the first scan still counts.
    install({{"system", sysRecord("ProServ RS")}});
    EXPECT_TRUE(ORNPhysloc::isTorvaZindle()) << "the table is not read again";
    EXPECT_FALSE(ORNPhysloc::use_vessa6ProcessorNumbers());
}

TEST_F(PlatformIdTest, FailedScanRecordsNothingAndIsRetried) {
    hwsim::installJson(json::object());  // no SMBIOS node at all
    EXPECT_FALSE(ORNPhysloc::isTorvaZindle());
    EXPECT_FALSE(ORNPhysloc::use_vessa6ProcessorNumbers()) << "a failed scan is not 'no DIMM records'";
    // No reset is needed here, since the failed scan left the scanned flag unset and the next call
    // scans again.
    install({{"system", sysRecord(kTZ)}});
    EXPECT_TRUE(ORNPhysloc::isTorvaZindle());
    EXPECT_TRUE(ORNPhysloc::use_vessa6ProcessorNumbers());
}

TEST_F(PlatformIdTest, ConcurrentFirstCallsAgree) {
    install({{"system", sysRecord(kTZ)}});
    constexpr int kThreads = 8;
    std::atomic<int> ready{0}, partitioned{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&] {
            // Each thread waits until all eight have arrived, so that several can find the facts
            // unread at once. One scans under the lock; the others wait for it and must see the
            // finished result.
            ready.fetch_add(1);
            while (ready.load() < kThreads) std::this_thread::yield();
            if (ORNPhysloc::isTorvaZindle()) partitioned.fetch_add(1);
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(partitioned.load(), kThreads);
}

// The computer-system adapter answers the same question from the same machine; the two never
// disagree, whatever the SMBIOS section holds.
TEST_F(PlatformIdTest, ComputerSystemAdapterAgreesWithThePlatformTest) {
    // The expected answers are not written down, as agreement is the point. The rows cover near
    // misses: a longer name, lower case, text after an embedded NUL, a malformed uuid, a section
    // marked not present and a table without a System record.
    const json cases[] = {
        {{"system", sysRecord(kTZ)}},
        {{"system", sysRecord(ORN::Settings::kPartitionedFamilies[0])}},
        {{"system", sysRecord("ProServ RS")}},
        {{"system", sysRecord(kTZ + "0")}},
        {{"system", sysRecord("proserv tz32")}},
        {{"system", sysRecord(kTZ + std::string(1, '\0') + "tail")}},
        {{"system", [] { json r = sysRecord(kTZ); r["uuid"] = "zz"; return r; }()}},
        {{"system", sysRecord(kTZ)}, {"present", 0}},
        {{"bios", {{"version", "U30"}}}},
        json::object(),
    };
    Logger log("platformid-test");
    for (const json& smbios : cases) {
        // Without this the platform test would go on answering for the first row while the adapter
        // reads the current one.
        ORN::platformid::resetScan();
        hwsim::installJson({{"smbios", smbios}, {"system", {{"productName", "ProServ"}}}});
        std::unique_ptr<ComputerSystemMRA> mra(computerSystemMRAFactory(log));
        ASSERT_NE(mra, nullptr);
        ComputerSystemMRADataObject data(log);
        ASSERT_EQ(mra->getFirstData(false, data), 0);
        bool adapter = false;
        ASSERT_EQ(data.get_isTorvaZindle(adapter), 0) << smbios.dump();
        EXPECT_EQ(adapter, ORNPhysloc::isTorvaZindle()) << smbios.dump();
    }
}

}  // namespace
