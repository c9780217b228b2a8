// The guards of the include filters and of the physical-location service: what they take is
// given back when they go, also from a constructor that throws after them, and a failed filter
// init is logged. What the location-service guard holds and gives back is tested with the
// service's reference type (inventory/physloc/tests).
#include "framework/ResourceUse.h"

#include "UtilScratchRoot.h"
#include "evsieve/ORNEVFilters.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"
#include "physloc/ORNPhysloc.h"
#include "physloc/PhyslocTesting.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

namespace {

using ORN::FilterUse;
using ORN::ORNPhysloc;
using ORN::PhyslocUse;
using json = nlohmann::json;

class ResourceUseTest : public UtilScratchRoot {
protected:
    void SetUp() override {
        UtilScratchRoot::SetUp();
        logcore::setQuiet(true);
        hwsim::installJson({{"bmc", {{"present", 1}}}});
    }
    void TearDown() override {
        ORN::physloc_testing::releaseProcessHolds();
        hwsim::installJson(json::object());
        UtilScratchRoot::TearDown();
    }
    static ORN::physloc_testing::Refcounts counts() { return ORN::physloc_testing::refcounts(); }
    static void expectReleased() {
        EXPECT_EQ(counts().pci, 0);
        EXPECT_EQ(counts().bmc, 0);
        EXPECT_FALSE(ORNPhysloc::isPCIInit());
        EXPECT_FALSE(ORNPhysloc::isBMCInit());
    }

    Logger log_{"test"};
};

// A constructor that throws after its guards: the members taken before the throw, and the one
// emplaced in its body, are given back.
TEST_F(ResourceUseTest, AThrowingConstructorGivesBackItsGuards) {
    struct Owner {
        PhyslocUse early{PhyslocUse::kBothSides};
        std::optional<PhyslocUse> late;
        explicit Owner(Logger& log) : filters(log) {
            late.emplace(PhyslocUse::kControllerSide);
            EXPECT_EQ(ORN::physloc_testing::refcounts().bmc, 2);
            throw std::runtime_error("model build failed");
        }
        FilterUse filters;
    };
    EXPECT_THROW(Owner{log_}, std::runtime_error);
    expectReleased();
}

TEST_F(ResourceUseTest, AFailedFilterInitIsLoggedAndTheFiltersStillWork) {
    hwsim::installJson({{"bmc", {{"present", 1}}}, {"evsieve", {{"failInit", 3}}}});
    logcore::Capture capture;
    {
        FilterUse filters(log_);
        EXPECT_TRUE(capture.contains("Init EV for filter failed with 3"));
        std::vector<bool> bits;
        EXPECT_EQ(ORN::ORNEVFilters::getMPEVFilter(&bits), 0);
        EXPECT_EQ(bits.size(), 8u);
    }
    hwsim::installJson({{"evsieve", json::object()}});
    logcore::Capture clean;
    { FilterUse filters(log_); }
    EXPECT_FALSE(clean.contains("Init EV for filter failed"));
}

}  // namespace
