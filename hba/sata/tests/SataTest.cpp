// The SATA and IDE controller list: PCI order, types, what is left out, and a consumer program
// that sees only the public header.
#include "sata/sataMRA.h"

#include "hostpath/ScratchRoot.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"
#include "physloc/platformid/PlatformId.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

namespace {

using json = nlohmann::json;

// The class text holds class and subclass together, "0x0106" being class 1, subclass 6. The
// revision is fixed at 0x09, which the first test reads back as 9.
json function(const std::string& address, const std::string& cls, const std::string& device) {
    return {{"address", address}, {"vendorId", "0x8086"}, {"deviceId", device}, {"subVendorId", "0x1d9a"},
            {"subDeviceId", "0x00e1"}, {"class", cls}, {"revision", "0x09"}};
}

class SataTest : public ORN::ScratchRootTest {
protected:
    void SetUp() override {
        ScratchRootTest::SetUp();
        logcore::setQuiet(true);
        ORN::platformid::resetScan();
    }
    void TearDown() override {
        ORN::platformid::resetScan();
        ScratchRootTest::TearDown();
    }
    // Resets the platform scan after the machine is installed, so install has to come before the
    // sataMRA or GetPCICntrlInfo call that is to see these functions.
    void install(const json& functions) {
        json m;
        m["pci"] = {{"layout", "standard"}, {"nameDatabases", false}, {"functions", functions}};
        m["smbios"] = {{"system", {{"manufacturer", "Veltron Company"}, {"productName", "ProServ test"}}}};
        hwsim::installJson(m);
        ORN::platformid::resetScan();
    }
    Logger log{"satatest"};
};

// Of six functions three remain: 0x0c03 drops out by class, 0x0104 and 0x0107 by subclass. The IDE
// function sits between the two SATA ones, so a list grouped by type instead of PCI order would
// fail.
TEST_F(SataTest, AhciAndIdeControllersInPciOrder) {
    install({function("0000:00:11.5", "0x0106", "0xa1d2"), function("0000:00:14.0", "0x0c03", "0xa1af"),
             function("0000:00:1f.2", "0x0101", "0xa182"), function("0000:18:00.0", "0x0104", "0x028f"),
             function("0000:5c:00.0", "0x0107", "0x0097"), function("0000:60:00.0", "0x0106", "0x7901")});
    sataMRA mra(log);
    EXPECT_EQ(mra.Create_sata_list(), 0);
    int count = -1;
    EXPECT_EQ(mra.getSATAControllerIndex(count), 0);
    ASSERT_EQ(count, 3) << "the RAID and SAS functions are not listed";
    const int ids[3] = {0xa1d2, 0xa182, 0x7901}, types[3] = {1, 2, 1};
    for (int i = 0; i < 3; ++i) {
        int id = 0, type = 0;
        EXPECT_EQ(mra.getSATADeviceID(i, id), 0);
        EXPECT_EQ(id, ids[i]) << i;
        EXPECT_EQ(mra.getSATAControllerType(i, type), 0);
        EXPECT_EQ(type, types[i]) << i;
    }
    // Calls the free function directly with an empty vector, to check fields that sataMRA has no
    // getter for. Entry 1 is 0000:00:1f.2, hence device 0x1f and function 2.
    std::vector<SATA_CNTRL> list;
    EXPECT_EQ(GetPCICntrlInfo(list), 3);
    EXPECT_EQ(list[1].pciDevice, 0x1f);
    EXPECT_EQ(list[1].pciFunction, 2);
    EXPECT_EQ(list[2].pciBus, 0x60);
    EXPECT_EQ(list[0].revisionID, 9);
    EXPECT_EQ(list[0].reserved, 0);
}

TEST_F(SataTest, NoControllerGivesThree) {
    install(json::array({function("0000:18:00.0", "0x0104", "0x028f")}));
    sataMRA mra(log);
    EXPECT_EQ(mra.Create_sata_list(), 3);
    // Starts at -1 so that the 0 below proves the getter wrote the count even after
    // Create_sata_list returned 3.
    int count = -1;
    mra.getSATAControllerIndex(count);
    EXPECT_EQ(count, 0);
}

// An index outside the list is refused and leaves the caller's value alone.
TEST_F(SataTest, IndexesOutsideTheListAreRefused) {
    install(json::array({function("0000:00:17.0", "0x0106", "0xa182")}));
    sataMRA mra(log);
    ASSERT_EQ(mra.Create_sata_list(), 0);
    // With one controller only index 0 is valid: -1 lies just below the range, 1 equals the count
    // and is the first index past it, and 1000 is far outside.
    for (int index : {-1, 1, 1000}) {
        int id = 77, type = 77;
        std::string model = "kept";
        EXPECT_EQ(mra.getSATADeviceID(index, id), -1);
        EXPECT_EQ(mra.getSATAControllerType(index, type), -1);
        EXPECT_EQ(mra.getSATAControllerModel(index, model), -1);
        EXPECT_EQ(id, 77);
        EXPECT_EQ(type, 77);
        EXPECT_EQ(model, "kept");
    }
}

TEST_F(SataTest, TheLogSourcesAndLines) {
    // The capture has to exist before the sataMRA does, or the constructor's line would be missed.
    logcore::Capture capture;
    {
        // The inner block ends the object's life before the lines are read; without it "dxtor()"
        // would not be among them yet. The empty function list shows that the three lines do not
        // depend on finding a controller.
        install(json::array());
        sataMRA mra(log);
        mra.Create_sata_list();
    }
    EXPECT_EQ(gSataMRALog.getLogSource(), "ORNSATAMRA");
    const auto lines = capture.messagesFrom("satatest:sataMRA");
    EXPECT_EQ(lines, (std::vector<std::string>{"cxtor()", "Create_sata_list()", "dxtor()"}));
}

TEST_F(SataTest, AConsumerOfTheDefaultMachine) {
    hwsim::install(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
    std::string out;
    // The consumer runs as a process of its own, so it learns the scratch root, and a log path
    // inside it, from its environment. SATA_CONSUMER must be a string literal, as it is joined to
    // the text before it at compile time.
    FILE* p = popen(("ORN_ROOT='" + root_ + "' ORN_LOG='" + root_ + "/orn.log' " SATA_CONSUMER).c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    // A zero status means the consumer itself exited with 0; its output has been read to the end
    // by then.
    EXPECT_EQ(pclose(p), 0);
    EXPECT_EQ(out,
              "result 0 count 2\n"
              "controller 0 device 0xa1d2 type 1 \"C620 Series Chipset Family SSATA Controller [AHCI mode]\"\n"
              "controller 1 device 0xa182 type 1 \"C620 Series Chipset Family SATA Controller [AHCI mode]\"\n"
              "past the end -1 untouched\n");
}

}  // namespace
