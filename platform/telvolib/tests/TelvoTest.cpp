#include "telvolib/TelvoControl.h"
#include "telvolib/telvolib.h"

#include "hostpath/ScratchRoot.h"
#include "hwsim/Machine.h"

#include <gtest/gtest.h>

#include <string>

using json = nlohmann::json;

namespace {

class TelvoTest : public ORN::ScratchRootTest {
protected:
    void SetUp() override {
        ScratchRootTest::SetUp();
        telvolib::resetCounters();
        hwsim::installJson({{"fchba",
                             {{"adapters", json::array({{{"libraryPath", "/lib/a.so"}, {"pci", "00ff:86:01.1"}},
                                                        {{"libraryPath", "/lib/a.so"},
                                                         {"pci", "0000:86:00.1"},
                                                         {"telvo", {{"failFirst", 2}}}},
                                                        {{"libraryPath", "/lib/b.so"}, {"pci", "0000:87:00"}}})}}}});
    }
    int call(const char* path, unsigned handle) {
        bus = devfn = segment = 0;
        return getTelvoPCIInfo(path, handle, &reserved, &bus, &devfn, &segment, message);
    }
    uint32_t reserved = 7;
    uint8_t bus = 0, devfn = 0, segment = 0;
    char message[TELVO_MESSAGE_SIZE];
};

TEST_F(TelvoTest, FindsTheFunctionByLibraryAndHandle) {
    ASSERT_EQ(call("/lib/a.so", 1), 0) << message;
    EXPECT_EQ(bus, 0x86);
    EXPECT_EQ(devfn, (1 << 3) | 1);
    EXPECT_EQ(segment, 0xff);
    EXPECT_EQ(reserved, 0u);
    EXPECT_STREQ(message, "PCI function 00ff:86:01.1 of /lib/a.so");
    EXPECT_NE(call("/lib/b.so", 1), 0);  // another library does not serve it
    EXPECT_NE(call("/lib/a.so", 0), 0);
    EXPECT_NE(call("/lib/a.so", 4), 0);
    EXPECT_NE(call("/lib/b.so", 3), 0) << "an address without a function";
    EXPECT_EQ(telvolib::counters().failures, 4);
}

TEST_F(TelvoTest, FailsTheFirstCallsThenAnswers) {
    EXPECT_EQ(call("/lib/a.so", 2), 1);
    EXPECT_EQ(call("/lib/a.so", 2), 1);
    EXPECT_EQ(call("/lib/a.so", 2), 0) << message;
    EXPECT_EQ(devfn, 1);
    hwsim::set("/fchba/adapters/1/telvo", {{"message", std::string(300, 'm')}});
    EXPECT_EQ(call("/lib/a.so", 2), 0);
    EXPECT_EQ(std::string(message, sizeof message), std::string(256, 'm'));  // fills it, no terminator
    hwsim::set("/fchba/adapters/1/telvo", {{"fail", 9}});
    EXPECT_EQ(call("/lib/a.so", 2), 9);
}

}  // namespace
