// The shared inventory and controller handle: references taken and given back from several
// threads, the holds of the PCI-tuple conversion, and the reference type that gives back only the
// sides it got.
#include "physloc/ORNPhysloc.h"
#include "physloc/PhyslocReference.h"
#include "physloc/PhyslocTesting.h"
#include "TestMachine.h"

#include "logcore/Logger.h"
#include "mgmtport/MgmtportControl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using ORN::ORNPhysloc;
using ORN::PhyslocReference;
using physloc_test::Platform;

namespace {

// Gives each test a rack server with no references taken and fresh counters, so that counts can be
// compared with exact numbers.
class ReferenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        logcore::setQuiet(true);
        physloc_test::installPlatform(Platform::Rack);
        mgmtport::resetCounters();
        // Taken as the level to return to, so expectReleased does not depend on this number being
        // zero.
        baseHandles_ = mgmtport::counters().openHandles;
    }
    void TearDown() override { ORN::physloc_testing::releaseProcessHolds(); }

    static ORN::physloc_testing::Refcounts counts() { return ORN::physloc_testing::refcounts(); }
    // A reference taken while the controller cannot be opened (its message kept off the output).
    static PhyslocReference withoutController(int flags) {
        // The controller is missing just while the reference is constructed. The rack server is
        // back before the return, so later references can open the handle while this one still
        // lacks its controller side.
        physloc_test::installPlatform(Platform::NoController);
        testing::internal::CaptureStdout();
        PhyslocReference reference(flags);
        testing::internal::GetCapturedStdout();
        physloc_test::installPlatform(Platform::Rack);
        return reference;
    }

    // Nothing referenced, nothing open, every open of the handle matched by a close.
    void expectReleased() {
        // The counts alone would not be enough, because process holds are kept apart from them;
        // the two init checks show that no hold keeps a side open either.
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
    // The counts go 1, 2, 1, 0. The sides open at the first step and close at the last, and the
    // steps between leave the handle alone.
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
    // Flag 1 is the PCI side and flag 2 the controller side; 255 takes both. Each has its own
    // count, so closing one must not touch the other.
    ORNPhysloc::init(1);
    EXPECT_TRUE(ORNPhysloc::isPCIInit());
    ORNPhysloc::close(1);
    EXPECT_FALSE(ORNPhysloc::isPCIInit());
    EXPECT_TRUE(ORNPhysloc::isBMCInit());
    ORNPhysloc::close(2);
    expectReleased();
}

TEST_F(ReferenceTest, StrayCloseLeavesTheCountAtZero) {
    // If this took the counts to -1, the init that follows would bring them to 0 and its sides
    // would look unreferenced.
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
    // The two sides succeed or fail separately: init answers 1 for the controller but has still
    // taken the PCI side, and the caller has to give that back.
    EXPECT_EQ(ORN::physloc_testing::refcounts().pci, 1);
    EXPECT_FALSE(ORNPhysloc::isBMCInit());
    ORNPhysloc::close(255);
    expectReleased();

    // Once the controller answers again a new reference opens it.
    physloc_test::installPlatform(Platform::Rack);
    // A failed open is not remembered, so no reset is needed before trying again.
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
            // Threads 0, 3 and 6 take the controller alone and the other five take both sides, so
            // the two counts move differently.
            const int flags = (t % 3 == 0) ? 2 : 255;
            for (int i = 0; i < kRounds; ++i) {
                ORNPhysloc::init(flags);
                // While this thread holds its references the sides must stay up.
                if (!ORNPhysloc::isBMCInit() || ((flags & 1) && !ORNPhysloc::isPCIInit())) lostWhileHeld.fetch_add(1);
                // A lookup in the middle of the round uses the shared state while other threads
                // open and close it.
                std::vector<std::string> numbers;
                std::vector<unsigned short> codes;
                ORNPhysloc::createLocationInfoVectors(BMC_physloc_NULL, &numbers, &codes, false);
                ORNPhysloc::close(flags);
            }
        });
    }
    for (std::thread& th : threads) th.join();
    // The threads just count their misses, and the check is made once after all have joined. It
    // covers 320 rounds, 8 threads with 40 each.
    EXPECT_EQ(lostWhileHeld.load(), 0);
    expectReleased();
}

TEST_F(ReferenceTest, PciConversionKeepsItsHoldsWhateverOthersClose) {
    pcidev_t unknown;
    // The function is not in the inventory, so the answer is the unknown PCI location; even such a
    // lookup takes the holds.
    unknown.bus = 0x7E;
    EXPECT_EQ(ORNPhysloc::getPhyslocStrFromPCITuple(unknown), "FF-FF-FF-FF-FF-FF-FF-8F");
    ORN::physloc_testing::Refcounts r = ORN::physloc_testing::refcounts();
    EXPECT_TRUE(r.pciKeptForProcess);
    EXPECT_TRUE(r.bmcKeptForProcess);
    EXPECT_EQ(r.pci, 0) << "the holds are not counted as references";

    // A close without a matching init cannot take the inventory away from the conversion.
    ORNPhysloc::close(255);
    // One init against three closes: the count goes 0, 1, 0, 0 and would fall below zero if it
    // were not held there. The process holds keep both sides open throughout, so init finds the
    // handle open and opens stays at 1.
    ORNPhysloc::init(255);
    ORNPhysloc::close(255);
    ORNPhysloc::close(255);
    EXPECT_TRUE(ORNPhysloc::isPCIInit());
    EXPECT_TRUE(ORNPhysloc::isBMCInit());
    EXPECT_EQ(mgmtport::counters().opens, 1);

    ORN::physloc_testing::releaseProcessHolds();
    expectReleased();
}

TEST_F(ReferenceTest, AReferenceHoldsItsSidesForItsLife) {
    {
        PhyslocReference both(PhyslocReference::kBothSides);
        EXPECT_EQ(both.held(), PhyslocReference::kBothSides);
        EXPECT_EQ(counts().pci, 1);
        EXPECT_EQ(counts().bmc, 1);
        {
            // Raises the controller count to 2 and leaves the PCI count at 1; the end of the inner
            // scope takes back exactly that.
            PhyslocReference controllerOnly(PhyslocReference::kControllerSide);
            EXPECT_EQ(counts().pci, 1);
            EXPECT_EQ(counts().bmc, 2);
        }
        EXPECT_EQ(counts().bmc, 1);
        EXPECT_TRUE(ORNPhysloc::isBMCInit());
    }
    expectReleased();
}

// What a reference got and what init answers for the same flags on the same machine.
TEST_F(ReferenceTest, AReferenceAnswersAsInitAndHoldsWhatOpened) {
    struct Case {
        Platform platform;
        int flags;
        int failed;
        int held;
    };
    // Where the controller is missing, the sides held are the flags asked for less the controller
    // bit. Asking for the PCI side alone does not fail, since the controller is not needed for it.
    const Case cases[] = {
        {Platform::Rack, PhyslocReference::kBothSides, 0, PhyslocReference::kBothSides},
        {Platform::Rack, PhyslocReference::kControllerSide, 0, PhyslocReference::kControllerSide},
        {Platform::NoController, PhyslocReference::kBothSides, 1,
         PhyslocReference::kBothSides & ~PhyslocReference::kControllerSide},
        {Platform::NoController, PhyslocReference::kControllerSide, 1, 0},
        {Platform::NoController, PhyslocReference::kPciSide, 0, PhyslocReference::kPciSide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(physloc_test::name(c.platform)) + " flags " + std::to_string(c.flags));
        physloc_test::installPlatform(c.platform);
        testing::internal::CaptureStdout();
        const int answer = ORNPhysloc::init(c.flags);
        // Returns what init took, so that the counts read below belong to the reference alone.
        ORNPhysloc::close(c.flags);
        {
            PhyslocReference reference(c.flags);
            // The capture covers init and the constructor, which both may print the open message.
            // It ends before the checks, so that their failure messages are not swallowed.
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(answer, c.failed);
            EXPECT_EQ(reference.failed(), c.failed);
            EXPECT_EQ(reference.held(), c.held);
            EXPECT_EQ(counts().pci, (c.held & PhyslocReference::kPciSide) ? 1 : 0);
            EXPECT_EQ(counts().bmc, (c.held & PhyslocReference::kControllerSide) ? 1 : 0);
        }
        expectReleased();
    }
}

// Two users, the first of which could not open the controller: when it goes it gives back its
// PCI side alone, and the second keeps the handle open and its own PCI side.
TEST_F(ReferenceTest, AUserWhoseControllerFailedLeavesTheOtherUsersHandle) {
    for (const int otherFlags : {PhyslocReference::kBothSides, PhyslocReference::kControllerSide}) {
        SCOPED_TRACE("the other user's flags " + std::to_string(otherFlags));
        // An optional lets the test end this reference before the other one, which scopes alone
        // would not allow in this order.
        std::optional<PhyslocReference> failed(withoutController(PhyslocReference::kBothSides));
        EXPECT_EQ(failed->failed(), 1);
        EXPECT_EQ(counts().pci, 1);
        EXPECT_EQ(counts().bmc, 0);
        {
            PhyslocReference other(otherFlags);
            EXPECT_EQ(other.failed(), 0);
            failed.reset();
            EXPECT_EQ(counts().bmc, 1) << "the other user's reference stays";
            EXPECT_TRUE(ORNPhysloc::isBMCInit());
            EXPECT_EQ(mgmtport::counters().closes, 0) << "the handle stays open under the other user";
            const bool otherHasPci = (otherFlags & PhyslocReference::kPciSide) != 0;
            // With both sides asked for, the PCI count goes from 2 to 1. With the controller
            // alone, it goes from 1 to 0 and the inventory closes although the handle stays open.
            EXPECT_EQ(counts().pci, otherHasPci ? 1 : 0);
            EXPECT_EQ(ORNPhysloc::isPCIInit(), otherHasPci);
        }
        expectReleased();
        // The next pass again expects no closes so far, so the closes of this pass must be
        // cleared.
        mgmtport::resetCounters();
    }
}

// A moved reference gives back once, from where it ends up; a reference moved onto gives back
// what it held first. The keeper's references show any side given back twice.
TEST_F(ReferenceTest, AMovedReferenceGivesBackOnce) {
    {
        // Keeps each count at 1 or more. A count stops at zero, so without the keeper a side given
        // back twice would go unnoticed.
        const PhyslocReference keeper(PhyslocReference::kBothSides);
        PhyslocReference first(PhyslocReference::kBothSides);
        PhyslocReference second(std::move(first));
        EXPECT_EQ(first.held(), 0);
        // A reference that was moved from holds nothing, so releasing it succeeds and changes no
        // count.
        EXPECT_EQ(first.release(), 0);
        EXPECT_EQ(second.held(), PhyslocReference::kBothSides);
        EXPECT_EQ(counts().pci, 2);
        EXPECT_EQ(counts().bmc, 2);

        PhyslocReference third(PhyslocReference::kControllerSide);
        EXPECT_EQ(counts().bmc, 3);
        // The controller count drops from 3 to 2 as third gives up its own side; taking over the
        // sides of second adds nothing, as those were already counted.
        third = std::move(second);
        EXPECT_EQ(counts().pci, 2);
        EXPECT_EQ(counts().bmc, 2) << "the controller side third held first is given back";

        // The vector moves its references as it grows.
        std::vector<PhyslocReference> held;
        held.push_back(std::move(third));
        held.emplace_back(PhyslocReference::kControllerSide);
        held.emplace_back(PhyslocReference::kPciSide);
        EXPECT_EQ(counts().pci, 3);
        EXPECT_EQ(counts().bmc, 3);
        // Gives back both sides early. The clear that follows must not do so again: each count
        // goes from 3 to 2 here and to 1 after the clear, which leaves the keeper.
        EXPECT_EQ(held.front().release(), 0);
        held.clear();
        EXPECT_EQ(counts().pci, 1);
        EXPECT_EQ(counts().bmc, 1);
        EXPECT_TRUE(ORNPhysloc::isBMCInit());
    }
    expectReleased();
}

}  // namespace
