// The exported location-service pair and the pass's own reference: a close gives back what one
// earlier init took, the ones without the controller first, so an init whose controller side
// failed never takes another user's controller reference, and a stray close takes nothing.
#include "SasTestSupport.h"

#include "mgmtport/MgmtportControl.h"
#include "physloc/ORNPhysloc.h"
#include "physloc/PhyslocReference.h"
#include "physloc/PhyslocTesting.h"

#include <algorithm>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace sastest;
using ORN::ORNPhysloc;
using ORN::PhyslocReference;

namespace {

class LocationServiceTest : public SasTest {
protected:
    void SetUp() override {
        SasTest::SetUp();
        install(machine({{"hbas", {hba({attached(0x5000C50000000100)})}}, {"devices", {disk(0x5000C50000000100)}}}));
        ORN::physloc_testing::releaseProcessHolds();
        mgmtport::resetCounters();
    }
    void TearDown() override {
        ORN::physloc_testing::releaseProcessHolds();
        SasTest::TearDown();
    }

    static ORN::physloc_testing::Refcounts counts() { return ORN::physloc_testing::refcounts(); }
    void controller(bool present) { set("/bmc/present", present); }
    // ORNPhyslocInit while the controller cannot be opened (its message kept off the output).
    int initWithoutController() {
        controller(false);
        testing::internal::CaptureStdout();
        const int failed = ORNPhyslocInit();
        testing::internal::GetCapturedStdout();
        controller(true);
        return failed;
    }
    static void expectReleased() {
        EXPECT_EQ(counts().pci, 0);
        EXPECT_EQ(counts().bmc, 0);
        EXPECT_FALSE(ORNPhysloc::isPCIInit());
        EXPECT_FALSE(ORNPhysloc::isBMCInit());
    }
};

TEST_F(LocationServiceTest, ThePairAnswersAsTheService) {
    EXPECT_EQ(ORNPhyslocInit(), 0);
    EXPECT_EQ(counts().pci, 1);
    EXPECT_EQ(counts().bmc, 1);
    EXPECT_EQ(ORNPhyslocClose(), 0);
    expectReleased();
    EXPECT_EQ(initWithoutController(), 1);
    EXPECT_EQ(counts().pci, 1);
    EXPECT_EQ(counts().bmc, 0);
    EXPECT_EQ(ORNPhyslocClose(), 0);
    expectReleased();
}

// The other user takes its sides after the pair's init failed to open the controller; the
// pair's close gives back the PCI side alone and leaves the other user's handle open.
TEST_F(LocationServiceTest, ACloseAfterAFailedInitLeavesTheOtherUsersController) {
    for (const int otherFlags : {PhyslocReference::kBothSides, PhyslocReference::kControllerSide}) {
        SCOPED_TRACE("the other user's flags " + std::to_string(otherFlags));
        EXPECT_EQ(initWithoutController(), 1);
        {
            const PhyslocReference other(otherFlags);
            EXPECT_EQ(ORNPhyslocClose(), 0);
            EXPECT_EQ(counts().bmc, 1) << "the other user's reference stays";
            EXPECT_TRUE(ORNPhysloc::isBMCInit());
            EXPECT_EQ(mgmtport::counters().closes, 0);
            const bool otherHasPci = (otherFlags & PhyslocReference::kPciSide) != 0;
            EXPECT_EQ(counts().pci, otherHasPci ? 1 : 0);
            EXPECT_EQ(ORNPhysloc::isPCIInit(), otherHasPci);
        }
        expectReleased();
        mgmtport::resetCounters();
    }
}

// Pair users of which the first could not open the controller (once it is open, a later init
// finds it open). Their closes are the same calls whichever user makes them, so a failed user
// closing first and the other order are one case: after each close the controller references
// left are as many as the users that opened it and could still be open, and its handle closes
// with the last of those alone.
TEST_F(LocationServiceTest, PairUsersThatOpenedTheControllerKeepItWhateverTheOrder) {
    const std::vector<std::vector<bool>> orders = {{false, true}, {false, false, true}, {false, true, true}};
    for (const std::vector<bool>& opened : orders) {
        std::string trace = "inits opening the controller:";
        for (const bool o : opened) trace += o ? " yes" : " no";
        SCOPED_TRACE(trace);
        int opening = 0;
        for (const bool o : opened) {
            if (o) {
                EXPECT_EQ(ORNPhyslocInit(), 0);
                ++opening;
            } else {
                EXPECT_EQ(initWithoutController(), 1);
            }
        }
        const int users = static_cast<int>(opened.size());
        for (int left = users - 1; left >= 0; --left) {
            EXPECT_EQ(ORNPhyslocClose(), 0);
            const int controllerUsers = std::min(opening, left);
            EXPECT_EQ(counts().pci, left);
            EXPECT_EQ(counts().bmc, controllerUsers) << "after a close with " << left << " users left";
            EXPECT_EQ(ORNPhysloc::isBMCInit(), controllerUsers > 0);
            EXPECT_EQ(mgmtport::counters().closes, controllerUsers > 0 ? 0 : 1);
        }
        expectReleased();
        mgmtport::resetCounters();
    }
}

TEST_F(LocationServiceTest, ACloseWithNoInitOutstandingGivesBackNothing) {
    const PhyslocReference other(PhyslocReference::kBothSides);
    EXPECT_EQ(ORNPhyslocClose(), 0);
    EXPECT_EQ(ORNPhyslocInit(), 0);
    EXPECT_EQ(ORNPhyslocClose(), 0);
    EXPECT_EQ(ORNPhyslocClose(), 0);
    EXPECT_EQ(counts().pci, 1);
    EXPECT_EQ(counts().bmc, 1);
    EXPECT_TRUE(ORNPhysloc::isBMCInit());
}

// The consumer keeps the pair open around passes that take their own references; its close
// after them gives back its own PCI side and nothing of the other user's.
TEST_F(LocationServiceTest, PassesInsideAFailedInitTakeAndGiveBackTheirOwn) {
    EXPECT_EQ(initWithoutController(), 1);
    {
        const PhyslocReference other(PhyslocReference::kControllerSide);
        createAndUpdate();
        EXPECT_EQ(UpdateSasData(&root), 0);
        EXPECT_EQ(counts().pci, 1) << "the consumer's";
        EXPECT_EQ(counts().bmc, 1) << "the other user's";
        EXPECT_EQ(ORNPhyslocClose(), 0);
        EXPECT_EQ(counts().pci, 0);
        EXPECT_EQ(counts().bmc, 1);
    }
    ORN::physloc_testing::releaseProcessHolds();  // the passes' slot look-ups keep both sides
    expectReleased();
}

// Pairs from several threads beside another user: what they took is given back, and nothing else.
TEST_F(LocationServiceTest, PairsFromSeveralThreadsBalance) {
    constexpr int kThreads = 6, kRounds = 50;
    {
        const PhyslocReference other(PhyslocReference::kBothSides);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([] {
                for (int i = 0; i < kRounds; ++i) {
                    ORNPhyslocInit();
                    ORNPhyslocClose();
                }
            });
        for (std::thread& th : threads) th.join();
        EXPECT_EQ(ORNPhyslocClose(), 0);
        EXPECT_EQ(counts().pci, 1);
        EXPECT_EQ(counts().bmc, 1);
    }
    expectReleased();
}

}  // namespace
