// The provider and its classes in process, on an in-process broker: what the object manager
// stand-in cannot steer (indications switched off, the live data objects, up-call arguments).
#include "CmpiCpp.h"
#include "cimwrap/tests/FakeBroker.h"
#include "framework/ORNUtil.h"
#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"
#include "sensor/ORNSensorProvider.h"
#include "sensor/ORN_NumericSensor.h"
#include "thermadapter/SensorMRA.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>

namespace {

using json = nlohmann::json;

// Builds one sensor of the simulated machine with thresholds 70 and 80. A null state leaves the
// key out, and the tests that do so steer the sensor by its reading; a state of 0 is a number, not
// null, so it is written.
json sensorRecord(int id, double reading, json state = nullptr) {
    json s = {{"id", id},
              {"name", "S" + std::to_string(id)},
              {"location", "Memory"},
              {"reading", reading},
              {"thresholds", {{"critical", 70.0}, {"fatal", 80.0}}}};
    if (!state.is_null()) s["state"] = state;
    return s;
}

class SensorProviderTest : public ::testing::Test {
protected:
    // Runs before each test. The fake broker has to be in place, with its invoke hook set, before
    // start() builds a provider on it.
    void SetUp() override {
        logcore::setQuiet(true);
        // mkdtemp replaces the X's in the string's own buffer, so the pattern must be a writable
        // std::string, and it holds the real directory name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "sensorprovider-XXXXXX").string();
        // A failure here skips the test body but not TearDown(), which is why TearDown() checks
        // rawContext_ for null.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        ORN::setHostRoot(root_);
        ORN::ORNUtil::setBroker(CmpiCpp::CmpiBroker(fake_.cmpi()));
        // Stands in for method calls to other providers. Each one is answered with success and a
        // uint32; only PostStatus leaves a trace, its Status argument, which is appended to
        // posted_ in call order.
        fake_.onInvoke = [this](const CMPIObjectPath*, const char* method, const CMPIArgs* in, CMPIArgs*,
                                CMPIStatus* rc) {
            if (std::string(method) == "PostStatus") {
                CMPIData status = in->ft->getArg(in, "Status", nullptr);
                posted_.push_back(status.value.uint16);
            }
            if (rc) *rc = CMPIStatus{CMPI_RC_OK, nullptr};
            CMPIData d{};
            d.type = CMPI_uint32;
            d.state = CMPI_goodValue;
            return d;
        };
        rawContext_ = fake_.newContext();
        context_ = CmpiCpp::CmpiContext(rawContext_);
    }
    // Tears down in dependency order: the provider goes while the broker, context and host root
    // are still there, and the wrapper is replaced before the raw context under it is released by
    // hand.
    void TearDown() override {
        provider_.reset();
        context_ = CmpiCpp::CmpiContext();
        if (rawContext_) rawContext_->ft->release(rawContext_);
        ORN::setHostRoot("");
        // With an error_code, remove_all reports a failure instead of throwing out of the
        // teardown.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Installs the machine first because the provider creates its sensors in its constructor. On a
    // repeated call within one test the new provider is built before the assignment destroys the
    // old one, so both exist for a moment.
    void start(const json& sensors) {
        hwsim::installJson({{"mp", {{"trapPassThrough", {{"refuse", false}}}}}, {"sensors", {{"items", sensors}}}});
        provider_ = std::make_unique<ORN::ORNSensorProvider>(CmpiCpp::CmpiBroker(fake_.cmpi()), log_);
    }
    // Event IDs of the indications the broker has recorded, oldest first. Tests that loop over
    // cases clear fake_.indications themselves, otherwise earlier events would show up here.
    std::vector<std::string> eventIds() const {
        std::vector<std::string> out;
        for (const auto& i : fake_.indications)
            out.push_back(CmpiCpp::CmpiInstance(i.instance.v.inst).getProperty("EventID").getString());
        return out;
    }
    // Needs at least one recorded indication; callers assert on eventIds() first, since back() on
    // an empty container is undefined.
    CmpiCpp::CmpiInstance lastIndication() const {
        return CmpiCpp::CmpiInstance(fake_.indications.back().instance.v.inst);
    }

    // Declared first and so destroyed last, after the context wrapper and the provider that were
    // made from it.
    fake::Broker fake_;
    fake::Broker::CallScope call_;
    CMPIContext* rawContext_ = nullptr;
    CmpiCpp::CmpiContext context_;
    Logger log_{"ORNSensor"};
    std::string root_;
    std::unique_ptr<ORN::ORNSensorProvider> provider_;
    std::vector<uint16_t> posted_;
};

// The four worker rounds see readings 30, 75, 30 and 30, which gives the posted statuses 2, 6, 2,
// 2. Only the second round raises an event, because the fall back to 30 is noticed while alerts
// are off.
TEST_F(SensorProviderTest, ChangesWhileIndicationsAreOffAreStoredAndNeverSentLater) {
    start(json::array({sensorRecord(1, 30)}));
    provider_->activateFilter(context_, nullptr, "ORN_SensorIndication", CmpiCpp::CmpiObjectPath(), true);
    provider_->deactivateFilter(context_, nullptr, "ORN_SensorIndication", CmpiCpp::CmpiObjectPath(), true);
    // The first round only stores the sensor's state. Without it the step to 75 would have no
    // earlier state to be compared with.
    provider_->_backgroundWorker(context_);
    hwsim::set("/sensors/items/0/reading", 75.0);
    provider_->_backgroundWorker(context_);
    EXPECT_EQ(eventIds(), std::vector<std::string>({"1"}));  // deactivateFilter leaves alerts on

    provider_->disableIndications(context_);
    hwsim::set("/sensors/items/0/reading", 30.0);
    // This round stores the return to normal without an alert, so the round after
    // enableIndications() finds no change to report.
    provider_->_backgroundWorker(context_);
    provider_->enableIndications(context_);
    provider_->_backgroundWorker(context_);
    EXPECT_EQ(eventIds(), std::vector<std::string>({"1"}));
    // Statuses are still polled and posted while alerts are off.
    EXPECT_EQ(posted_, std::vector<uint16_t>({2, 6, 2, 2}));
}

TEST_F(SensorProviderTest, AlertWithAnUnreadableThresholdCarriesNoTemperatureVariables) {
    // "none" is the control case: no threshold getter fails, so the same state change must carry
    // the variables.
    for (const char* getter : {"getCriticalThreshold", "getFatalThreshold", "none"}) {
        SCOPED_TRACE(getter);
        fake_.indications.clear();
        json s = sensorRecord(1, 30, 1);
        s["failGetters"] = json::array({getter});
        start(json::array({s}));
        provider_->enableIndications(context_);
        provider_->_backgroundWorker(context_);
        // Going from state 1 to 4 raises event 1 in each case; an unreadable threshold costs the
        // alert its variables, not the alert itself.
        hwsim::set("/sensors/items/0/state", 4);
        provider_->_backgroundWorker(context_);
        ASSERT_EQ(eventIds(), std::vector<std::string>({"1"}));
        EXPECT_EQ(lastIndication().hasProperty("VariableValues"), std::string(getter) == "none");
    }
    // NaN thresholds count as unreadable too.
    fake_.indications.clear();
    json s = sensorRecord(1, 30, 1);
    // JSON has no NaN number, so the record carries it as a string.
    s["thresholds"]["fatal"] = "NaN";
    start(json::array({s}));
    provider_->enableIndications(context_);
    provider_->_backgroundWorker(context_);
    hwsim::set("/sensors/items/0/state", 5);
    provider_->_backgroundWorker(context_);
    ASSERT_EQ(eventIds(), std::vector<std::string>({"1"}));
    EXPECT_FALSE(lastIndication().hasProperty("VariableValues"));
}

// The reading stays at 30 throughout, so the state alone decides: a higher number raises event 1,
// a lower one event 2, an equal one nothing. Leaving state 0 raises nothing either, although 0 to
// 5 is a rise.
TEST_F(SensorProviderTest, EventFollowsTheNumericOrderOfTheStates) {
    struct Case {
        int from, to;
        std::vector<std::string> events;
    };
    const Case cases[] = {{1, 4, {"1"}}, {5, 4, {"2"}}, {4, 4, {}}, {1, 3, {"1"}}, {4, 1, {"2"}}, {0, 5, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        fake_.indications.clear();
        // A new provider for each case, so that its first worker round stores c.from as the
        // starting state and nothing carries over from the case before.
        start(json::array({sensorRecord(1, 30, c.from)}));
        provider_->enableIndications(context_);
        provider_->_backgroundWorker(context_);
        hwsim::set("/sensors/items/0/state", c.to);
        provider_->_backgroundWorker(context_);
        EXPECT_EQ(eventIds(), c.events);
    }
}

TEST_F(SensorProviderTest, DataObjectsLiveExactlyAsLongAsTheProvider) {
    // The counter is not tied to this provider, so the test compares differences from this
    // baseline rather than absolute counts.
    const long before = thermadapter::counters().liveDataObjects;
    json skipped = sensorRecord(2, 30);
    skipped["failGetters"] = json::array({"getSensorState"});
    start(json::array({sensorRecord(1, 30), skipped, sensorRecord(3, 30)}));
    // The skipped sensor's data object is gone at once; the others live with their sensors.
    EXPECT_EQ(thermadapter::counters().liveDataObjects - before, 2);
    EXPECT_EQ(provider_->collection().size(), 8u);
    // Destroyed here rather than in TearDown(), so that the count can be checked afterwards.
    provider_.reset();
    EXPECT_EQ(thermadapter::counters().liveDataObjects, before);
}

TEST(NumericSensorTemperature, PublishedTruncatedTowardZeroOrLeftOut) {
    struct Case {
        float in;
        std::optional<int32_t> out;
    };
    // The large values sit at the edges of int32_t as floats see them. 2147483520 is the last
    // float below 2^31, and 2^31 itself is already one too many. At the other end -2^31 fits
    // exactly, while the next float down, -2147483904, does not.
    const Case cases[] = {{45.9f, 45},
                          {-3.7f, -3},
                          {70.5f, 70},
                          {0.0f, 0},
                          {2147483520.0f, 2147483520},
                          {2147483648.0f, std::nullopt},
                          {-2147483648.0f, std::numeric_limits<int32_t>::min()},
                          {-2147483904.0f, std::nullopt},
                          {NAN, std::nullopt},
                          {INFINITY, std::nullopt},
                          {-INFINITY, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(ORN::ORN_NumericSensor::publishedCelsius(c.in), c.out) << c.in;
}

// The mapping is not a simple limit: 2 is an error while 3 is OK. It is also separate from the
// events, as a change from 1 to 3 raises event 1 though both states map to OK. Unknown values such
// as -1 count as errors.
TEST(NumericSensorStatus, StatesMapToOkOrError) {
    for (int s : {0, 1, 3}) EXPECT_EQ(ORN::ORN_NumericSensor::statusOf(s), ORN::OPSTATUS_OK) << s;
    for (int s : {2, 4, 5, 6, -1}) EXPECT_EQ(ORN::ORN_NumericSensor::statusOf(s), ORN::OPSTATUS_ERROR) << s;
}

}  // namespace
