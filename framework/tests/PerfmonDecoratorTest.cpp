// The timing decorator: one duration line per step, exceptions timed and passed on unchanged, and
// the arithmetic of the line.
#include "FakeProvider.h"
#include "FwTestSupport.h"
#include "framework/PerfmonDecorator.h"

#include <CmpiCpp/CmpiArgs.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>


using CmpiCpp::CmpiStatus;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class PerfmonDecoratorTest : public FwCimomTest {
protected:
    void SetUp() override {
        FwCimomTest::SetUp();
        factoryHook = nullptr;
        fake_ = new FakeProvider;
        nextProvider = fake_;
        decorator_ = std::make_unique<ORN::PerfmonDecorator>(fwtest::broker(), logger_, &fakeFactory);
    }
    void TearDown() override {
        decorator_.reset();
        factoryHook = nullptr;
        FwCimomTest::TearDown();
    }
    // The step names of the duration lines, checked for their form.
    std::vector<std::string> steps() {
        std::vector<std::string> names;
        for (const std::string& m : capture_.messagesFrom("ORNFwUnit:perfmon")) {
            // "<step> completed in <seconds>.<hundredths>s"
            size_t at = m.find(" completed in ");
            size_t dot = m.rfind('.');
            bool wellFormed = at != std::string::npos && dot != std::string::npos && m.size() == dot + 4 &&
                              m.back() == 's' && dot > at + 14 &&
                              m.find_first_not_of("0123456789", at + 14) == dot &&
                              m.find_first_not_of("0123456789", dot + 1) == dot + 3;
            EXPECT_TRUE(wellFormed) << m;
            names.push_back(m.substr(0, at));
        }
        return names;
    }

    logcore::Capture capture_;
    Logger logger_{"ORNFwUnit"};
    FakeProvider* fake_ = nullptr;
    std::unique_ptr<ORN::PerfmonDecorator> decorator_;
    CmpiCpp::CmpiContext ctx_;
};

TEST_F(PerfmonDecoratorTest, DurationsAreCutToHundredths) {
    struct Case {
        timeval start, end;
        const char* line;
    };
    const Case cases[] = {
        {{10, 900000}, {11, 100000}, "x completed in 0.20s"},
        {{10, 100000}, {11, 900000}, "x completed in 1.80s"},
        {{5, 0}, {5, 9000}, "x completed in 0.00s"},
        {{5, 0}, {7, 0}, "x completed in 2.00s"},
        {{100, 0}, {165, 999999}, "x completed in 65.99s"},
        {{11, 0}, {10, 0}, "x completed in 0.00s"},  // the clock set back
    };
    for (Case c : cases) {
        capture_.clear();
        decorator_->_logTimeTaken("x", &c.start, &c.end);
        EXPECT_THAT(capture_.messagesFrom("ORNFwUnit:perfmon"), ElementsAre(c.line));
    }
}

TEST_F(PerfmonDecoratorTest, EveryStepIsTimedUnderItsName) {
    PathSink paths;
    InstanceSink instances;
    const CmpiCpp::CmpiObjectPath p = FakeProvider::value(1);
    struct MethodSink : CmpiCpp::CmpiMethodResult {
        void deliver(const CmpiCpp::CmpiData&) override {}
        void deliver(const CmpiCpp::CmpiName&, const CmpiCpp::CmpiData&) override {}
    } method;
    capture_.clear();
    decorator_->enumInstanceNames(ctx_, p, paths);
    decorator_->enumInstances(ctx_, p, nullptr, instances);
    decorator_->getInstance(ctx_, p, nullptr, instances);
    decorator_->deleteInstance(ctx_, p);
    decorator_->invokeMethod(ctx_, p, "PerformWork", CmpiCpp::CmpiArgs(), method);
    decorator_->associatorNames(ctx_, p, "", "", "", "", paths);
    decorator_->references(ctx_, p, "", "", nullptr, instances);
    decorator_->activateFilter(ctx_, nullptr, "C", p, true);
    decorator_->disableIndications(ctx_);
    EXPECT_EQ(decorator_->unloadOK(ctx_), 2);
    decorator_->cleanup(ctx_, false);
    EXPECT_THAT(steps(), ElementsAre("enumInstanceNames", "enumInstances", "getInstance", "deleteInstance",
                                     "invokeMethod", "associatorNames", "references", "activateFilter",
                                     "disableIndications", "unloadOK", "cleanup"));
    EXPECT_EQ(fake_->calls().size(), 11u);

    capture_.clear();
    decorator_.reset();
    EXPECT_THAT(steps(), ElementsAre("destructor"));
}

TEST_F(PerfmonDecoratorTest, AFailedStepIsTimedAndItsExceptionPassesUnchanged) {
    const CmpiStatus status(CMPI_RC_ERR_NOT_FOUND, "gone");
    fake_->fail = status;
    PathSink paths;
    capture_.clear();
    try {
        decorator_->enumInstanceNames(ctx_, FakeProvider::value(1), paths);
        ADD_FAILURE() << "nothing thrown";
    } catch (const CmpiStatus& thrown) {
        EXPECT_EQ(thrown, status);
    }
    fake_->fail.reset();
    fake_->failWithRuntimeError = true;
    EXPECT_THROW(decorator_->enableIndications(ctx_), std::runtime_error);
    EXPECT_THAT(steps(), ElementsAre("enumInstanceNames", "enableIndications"));

    // A construction that throws is timed as well.
    capture_.clear();
    factoryHook = [] { throw std::runtime_error("no hardware"); };
    EXPECT_THROW(ORN::PerfmonDecorator(fwtest::broker(), logger_, &fakeFactory), std::runtime_error);
    EXPECT_THAT(steps(), ElementsAre("constructor"));
}

TEST_F(PerfmonDecoratorTest, GetBrokerIsItsOwnAndUntimed) {
    static const CMPIBroker other{};
    fake_->broker = &other;
    capture_.clear();
    EXPECT_EQ(decorator_->getBroker(), ORN::ORNUtil::getBroker());
    EXPECT_THAT(capture_.messages(), IsEmpty());
}

}  // namespace
