// The shared inventory and controller handle: references taken and given back from several
// threads, and the holds of the PCI-tuple conversion.
#include "physloc/ORNPhysloc.h"
#include "physloc/PhyslocTesting.h"
#include "TestMachine.h"

#include "logcore/Logger.h"
#include "mgmtport/MgmtportControl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using ORN::ORNPhysloc;
using physloc_test::Platform;

namespace {

class ReferenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        logcore::setQuiet(true);
        physloc_test::installPlatform(Platform::Rack);
        mgmtport::resetCounters();
        baseHandles_ = mgmtport::counters().openHandles;
    }
    void TearDown() override { ORN::physloc_testing::releaseProcessHolds(); }

    // Nothing referenced, nothing open, every open of the handle matched by a close.
    void expectReleased() {
        ORN::physloc_testing::Refcounts r = ORN::physloc_testing::refcounts();
        EXPECT_EQ(r.pci, 0);
        EXPECT_EQ(r.bmc, 0);
        EXPECT_FALSE(ORNPhysloc::isPCIInit());
        EXPECT_FALSE(ORNPhysloc::isBMCInit());
        mgmtport::Counters n = mgmtport::counters();
        EXPECT_EQ(n.opens, n.closes);
        EXPECT_EQ(n.openHandles, baseHandles_);
    }

    physloc_test::ScratchRoot root_;
    long baseHandles_ = 0;
};

TEST_F(ReferenceTest, LastCloseOfEachSideReleasesIt) {
    EXPECT_EQ(ORNPhysloc::init(255), 0);
    EXPECT_EQ(ORNPhysloc::init(255), 0);
    EXPECT_EQ(ORNPhysloc::close(255), 0);
    EXPECT_TRUE(ORNPhysloc::isPCIInit());
    EXPECT_TRUE(ORNPhysloc::isBMCInit());
    EXPECT_EQ(mgmtport::counters().opens, 1) << "the handle opens once for both references";
    ORNPhysloc::close(255);
    expectReleased();
}

TEST_F(ReferenceTest, ControllerSideAlone) {
    EXPECT_EQ(ORNPhysloc::init(2), 0);
    EXPECT_TRUE(ORNPhysloc::isBMCInit());
    EXPECT_FALSE(ORNPhysloc::isPCIInit());
    ORNPhysloc::init(1);
    EXPECT_TRUE(ORNPhysloc::isPCIInit());
    ORNPhysloc::close(1);
    EXPECT_FALSE(ORNPhysloc::isPCIInit());
    EXPECT_TRUE(ORNPhysloc::isBMCInit());
    ORNPhysloc::close(2);
    expectReleased();
}

TEST_F(ReferenceTest, StrayCloseLeavesTheCountAtZero) {
    EXPECT_EQ(ORNPhysloc::close(255), 0);
    ORNPhysloc::init(255);
    EXPECT_EQ(ORN::physloc_testing::refcounts().pci, 1);
    EXPECT_EQ(ORN::physloc_testing::refcounts().bmc, 1);
    ORNPhysloc::close(255);
    expectReleased();
}

TEST_F(ReferenceTest, FailedOpenLeavesNoControllerReference) {
    physloc_test::installPlatform(Platform::NoController);
    testing::internal::CaptureStdout();
    EXPECT_EQ(ORNPhysloc::init(255), 1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, std::string("BMC_open() init failed: ") + BMC_strerror(BMC_ERR_NODEV) + "\n");
    EXPECT_EQ(ORN::physloc_testing::refcounts().bmc, 0);
    EXPECT_EQ(ORN::physloc_testing::refcounts().pci, 1);
    EXPECT_FALSE(ORNPhysloc::isBMCInit());
    ORNPhysloc::close(255);
    expectReleased();

    // Once the controller answers again a new reference opens it.
    physloc_test::installPlatform(Platform::Rack);
    EXPECT_EQ(ORNPhysloc::init(2), 0);
    EXPECT_TRUE(ORNPhysloc::isBMCInit());
    ORNPhysloc::close(2);
    expectReleased();
}

TEST_F(ReferenceTest, ReferencesFromSeveralThreadsBalance) {
    constexpr int kThreads = 8, kRounds = 40;
    std::atomic<int> ready{0};
    std::atomic<int> lostWhileHeld{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            ready.fetch_add(1);
            while (ready.load() < kThreads) std::this_thread::yield();
            const int flags = (t % 3 == 0) ? 2 : 255;
            for (int i = 0; i < kRounds; ++i) {
                ORNPhysloc::init(flags);
                // While this thread holds its references the sides must stay up.
                if (!ORNPhysloc::isBMCInit() || ((flags & 1) && !ORNPhysloc::isPCIInit())) lostWhileHeld.fetch_add(1);
                std::vector<std::string> numbers;
                std::vector<unsigned short> codes;
                ORNPhysloc::createLocationInfoVectors(BMC_physloc_NULL, &numbers, &codes, false);
                ORNPhysloc::close(flags);
            }
        });
    }
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(lostWhileHeld.load(), 0);
    expectReleased();
}

TEST_F(ReferenceTest, PciConversionKeepsItsHoldsWhateverOthersClose) {
    pcidev_t unknown;
    unknown.bus = 0x7E;
    EXPECT_EQ(ORNPhysloc::getPhyslocStrFromPCITuple(unknown), "FF-FF-FF-FF-FF-FF-FF-8F");
    ORN::physloc_testing::Refcounts r = ORN::physloc_testing::refcounts();
    EXPECT_TRUE(r.pciKeptForProcess);
    EXPECT_TRUE(r.bmcKeptForProcess);
    EXPECT_EQ(r.pci, 0) << "the holds are not counted as references";

    // A close without a matching init cannot take the inventory away from the conversion.
    ORNPhysloc::close(255);
    ORNPhysloc::init(255);
    ORNPhysloc::close(255);
    ORNPhysloc::close(255);
    EXPECT_TRUE(ORNPhysloc::isPCIInit());
    EXPECT_TRUE(ORNPhysloc::isBMCInit());
    EXPECT_EQ(mgmtport::counters().opens, 1);

    ORN::physloc_testing::releaseProcessHolds();
    expectReleased();
}

}  // namespace
