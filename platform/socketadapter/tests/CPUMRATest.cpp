/*
 * Drives the processor adapter through simulated machines and checks what its walks, records and
 * caches answer. Most tests follow one path: a JSON machine is installed, an adapter from
 * cpuMRAFactory walks it, and the getters of the resulting records are compared with tables of
 * expected values. The installed machine and the adapter's counters are shared by the whole
 * process, so a test installs its own machine before it reads and resets the counters before it
 * counts. The later part of the code covers overlapping walks and walks from several threads.
 */
#include "socketadapter/CPUMRA.h"

#include "hostpath/ScratchRoot.h"
#include "hwsim/Machine.h"
#include "simrecords/AdapterTesting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <vector>

using json = nlohmann::json;

namespace {

// Fixture with the two shortcuts the tests build on: `walk` for the machine as it stands, and
// `only` for a machine made of a single processor. Both use a new adapter per call, so no walk
// position carries over from one call to the next.
class SocketAdapterTest : public ORN::ScratchRootTest {
protected:
    // Replaces the whole machine, not just its processors. `extra` holds the other keys of the
    // "cpu" section, such as spsFirmware; a "processors" key in it would be overwritten.
    static void install(json processors, json extra = json::object()) {
        json cpu = std::move(extra);
        cpu["processors"] = std::move(processors);
        // The double braces matter: a list whose elements are all pairs starting with a string
        // becomes a JSON object, here {"cpu": {...}}.
        hwsim::installJson({{"cpu", cpu}});
    }

    // The records of one fresh walk, and the code that ended it.
    std::vector<CPUMRADataObject> walk(int* endCode = nullptr) {
        // The factory hands over ownership, so the adapter dies when this method returns. The
        // returned records outlive it because they are value copies.
        std::unique_ptr<CPUMRA> mra(cpuMRAFactory(log_));
        return simrecords::testing::walkAll<CPUMRADataObject>(*mra, log_, endCode);
    }

    // The record of a machine with just this processor. The machine installed before is gone
    // afterwards, so a test that still needs it must install it again.
    CPUMRADataObject only(const json& processor, json extra = json::object()) {
        install(json::array({processor}), std::move(extra));
        auto list = walk();
        EXPECT_EQ(list.size(), 1u);
        // EXPECT_EQ does not stop the test, so a walk without records must still yield something
        // to return: an unfilled record, whose processor getters fail, instead of a read past the
        // end of the list.
        return list.empty() ? CPUMRADataObject(log_) : list[0];
    }

    Logger log_{"sockettest"};
};

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
// When the getter fails, the failure is reported and the result is 0, a number the tests give to
// no processor.
unsigned number(const CPUMRADataObject& r) {
    unsigned n = 0;
    EXPECT_EQ(r.getProcNumber(n), 0);
    return n;
}

TEST_F(SocketAdapterTest, WalkFillsTheRecordWithEachProcessorThenTwo) {
    install(json::array({{{"number", 1}}, {{"number", 2}}, {{"number", 7}}}));
    // Neither a success nor an end code, so the 2 expected below must have been written by the
    // walk.
    int end = -1;
    auto list = walk(&end);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(end, 2);
    EXPECT_EQ(number(list[0]), 1u);
    EXPECT_EQ(number(list[1]), 2u);
    EXPECT_EQ(number(list[2]), 7u);

    std::unique_ptr<CPUMRA> mra(cpuMRAFactory(log_));
    CPUMRADataObject r(log_);
    EXPECT_FALSE(r.filled());
    // Without a getFirstData call there is no machine to walk, and the answer is the same 2 as at
    // the end of a walk.
    EXPECT_EQ(mra->getNextData(false, r), 2) << "no walk started";
    ASSERT_EQ(mra->getFirstData(false, r), 0);
    ASSERT_EQ(mra->getNextData(false, r), 0);
    EXPECT_TRUE(r.filled());
    // getFirstData starts over.
    ASSERT_EQ(mra->getFirstData(false, r), 0);
    // The record held processor 2 before the restart, so number 1 shows that the walk went back to
    // the beginning instead of moving on to 7.
    EXPECT_EQ(number(r), 1u);
    // After the end the record keeps its last processor and the walk stays ended.
    for (int i = 0; i < 2; ++i) ASSERT_EQ(mra->getNextData(false, r), 0);
    EXPECT_EQ(mra->getNextData(false, r), 2);
    // Asking again after the end must neither wrap round to processor 1 nor turn into another
    // code.
    EXPECT_EQ(mra->getNextData(false, r), 2);
    EXPECT_EQ(number(r), 7u);
}

// Separates the ways a walk can stop: 2 for a plain end, including a missing or malformed
// processor list, the processor's own enumError code, and 1 for an entry that is no object.
TEST_F(SocketAdapterTest, WalkEndsAndErrors) {
    struct Case {
        const char* what;
        json machine;
        // The processors delivered before the walk stopped. In the halfway case processor 2
        // answers 9, so the list is {1} and processor 3 is never reached.
        std::vector<unsigned> numbers;
        int end;
    };
    // clang-format off
    const Case cases[] = {
        {"no cpu section", json::object(), {}, 2},
        {"section without processors", {{"cpu", {{"spsFirmware", "1.0"}}}}, {}, 2},
        {"processors not a list", {{"cpu", {{"processors", {{"number", 1}}}}}}, {}, 2},
        {"first processor refused", {{"cpu", {{"processors", json::array({{{"number", 1}, {"enumError", 5}}})}}}}, {}, 5},
        {"walk failing halfway", {{"cpu", {{"processors", json::array({{{"number", 1}}, {{"number", 2}, {"enumError", 9}}, {{"number", 3}}})}}}}, {1}, 9},
        {"entry that is no object", {{"cpu", {{"processors", json::array({{{"number", 1}}, 4, {{"number", 3}}})}}}}, {1}, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Installed directly, since `install` would add a processors list to the cases that are
        // about not having one.
        hwsim::installJson(c.machine);
        int end = 0;
        auto list = walk(&end);
        std::vector<unsigned> got;
        for (const auto& r : list) got.push_back(number(r));
        EXPECT_EQ(got, c.numbers) << c.what;
        EXPECT_EQ(end, c.end) << c.what;
    }
    // A refused processor leaves the caller's record as it was.
    install(json::array({{{"number", 1}}, {{"number", 2}, {"enumError", 4}}}));
    std::unique_ptr<CPUMRA> mra(cpuMRAFactory(log_));
    CPUMRADataObject r(log_);
    ASSERT_EQ(mra->getFirstData(false, r), 0);
    EXPECT_EQ(mra->getNextData(false, r), 4);
    // The record was filled with processor 1 and the refused call returned 4, so a 2 here would
    // mean that it was written before the error was noticed.
    EXPECT_EQ(number(r), 1u);
}

TEST_F(SocketAdapterTest, FactoryCanBeMadeToGiveNoAdapter) {
    hwsim::installJson({{"cpu", {{"adapter", {{"missing", true}}}}}});
    // The temporary unique_ptr takes whatever the factory returns, so an adapter that is made
    // against expectation is still deleted.
    EXPECT_EQ(std::unique_ptr<CPUMRA>(cpuMRAFactory(log_)), nullptr);
    // The flag is looked up at each factory call: changing it in the installed machine is enough,
    // with no new install.
    hwsim::set("/cpu/adapter/missing", false);
    EXPECT_NE(std::unique_ptr<CPUMRA>(cpuMRAFactory(log_)), nullptr);
}

// A record and its copies keep what the walk saw; the next walk sees the change.
TEST_F(SocketAdapterTest, RecordsAreValueCopiesOfTheirWalk) {
    install(json::array({{{"number", 1},
                          {"status", "OK"},
                          {"caches", json::array({{{"description", "L1-Cache"}, {"level", 3}}})}}}),
            {{"spsFirmware", "4.1"}});
    std::unique_ptr<CPUMRA> mra(cpuMRAFactory(log_));
    CPUMRADataObject record(log_);
    ASSERT_EQ(mra->getFirstData(false, record), 0);
    // Copied before the machine changes, as is the single cache below, so each of the three
    // holders has to keep the old values by itself.
    CPUMRADataObject copy = record;
    CPUMRACacheObject cache = record.getCaches().at(0);
    // The adapter goes first, which shows that records and caches do not lean on it for their
    // data.
    mra.reset();

    hwsim::set("/cpu/processors/0/status", "Error");
    hwsim::set("/cpu/processors/0/caches/0/level", 5);
    hwsim::set("/cpu/spsFirmware", "9.9");
    // Starts at a value other than the expected OK, so the getter has to write it.
    ORN::operationalStatus s = ORN::OPSTATUS_UNKNOWN;
    unsigned level = 0;
    std::string sps;
    for (const CPUMRADataObject* r : {&record, &copy}) {
        ASSERT_EQ(r->getOperationalStatus(s), 0);
        EXPECT_EQ(s, ORN::OPSTATUS_OK);
        ASSERT_EQ(r->getSPSFirmwareVersion(sps), 0);
        EXPECT_EQ(sps, "4.1");
        ASSERT_EQ(r->getCaches().size(), 1u);
        ASSERT_EQ(r->getCaches()[0].getCacheLevel(level), 0);
        EXPECT_EQ(level, 3u);
    }
    ASSERT_EQ(cache.getCacheLevel(level), 0);
    EXPECT_EQ(level, 3u);

    // The same paths now give the new values, which proves that the changes above did reach the
    // machine and that the old records really ignored them.
    auto fresh = walk();
    ASSERT_EQ(fresh.size(), 1u);
    ASSERT_EQ(fresh[0].getOperationalStatus(s), 0);
    EXPECT_EQ(s, ORN::OPSTATUS_ERROR);
    ASSERT_EQ(fresh[0].getCaches()[0].getCacheLevel(level), 0);
    EXPECT_EQ(level, 5u);
    ASSERT_EQ(fresh[0].getSPSFirmwareVersion(sps), 0);
    EXPECT_EQ(sps, "9.9");

    // A later processor of the same walk is from the machine the walk started with.
    install(json::array({{{"number", 1}}, {{"number", 2}}}));
    mra.reset(cpuMRAFactory(log_));
    ASSERT_EQ(mra->getFirstData(false, record), 0);
    // Changes processor 2 to 20 between the two calls. getNextData still answers 2 because
    // getFirstData fixed the machine for the whole walk.
    hwsim::set("/cpu/processors/1/number", 20);
    ASSERT_EQ(mra->getNextData(false, record), 0);
    EXPECT_EQ(number(record), 2u);
}

// Crosses each plain unsigned getter with each value, then adds the absent, forced-failure and
// unfilled cases. The core and thread counts have a test of their own because their failure codes
// carry meaning.
TEST_F(SocketAdapterTest, UnsignedGettersTakeTheir32BitValues) {
    using Get = int (CPUMRADataObject::*)(unsigned int&) const;
    // One row ties a getter to its two names: `field` is the JSON key it reads, `name` is what
    // failGetters has to list to make it fail.
    struct Getter {
        const char* name;
        const char* field;
        Get get;
    };
    // The cast on getStepping names the unsigned overload; the text overload is checked in
    // TextAndFlagGetters.
    const Getter getters[] = {
        {"getProcNumber", "number", &CPUMRADataObject::getProcNumber},
        {"getCoreEnabled", "coreEnabled", &CPUMRADataObject::getCoreEnabled},
        {"getCpuStatus", "cpuStatus", &CPUMRADataObject::getCpuStatus},
        {"getFamily", "family", &CPUMRADataObject::getFamily},
        {"getModel", "model", &CPUMRADataObject::getModel},
        {"getStepping", "stepping", static_cast<Get>(&CPUMRADataObject::getStepping)},
        {"getMaxClockSpeed", "maxClockSpeed", &CPUMRADataObject::getMaxClockSpeed},
        {"getCurrentClockSpeed", "currentClockSpeed", &CPUMRADataObject::getCurrentClockSpeed},
        {"getExternalClock", "externalClock", &CPUMRADataObject::getExternalClock},
        {"getDataWidth", "dataWidth", &CPUMRADataObject::getDataWidth},
        {"getAddressWidth", "addressWidth", &CPUMRADataObject::getAddressWidth},
    };
    struct Value {
        json value;
        // nullopt means that the getter has to fail.
        std::optional<unsigned> expected;
    };
    // 4294967295 is the largest 32-bit value and must pass; 4294967296 must fail and not wrap to
    // 0. The text "12" and the fraction 2.5 are refused, not converted.
    const Value values[] = {
        {0, 0u},
        {12, 12u},
        {4294967295LL, 4294967295u},
        {4294967296LL, std::nullopt},
        {-1, std::nullopt},
        {"12", std::nullopt},
        {2.5, std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const Getter& g : getters) {
        for (const Value& v : values) {
            const CPUMRADataObject r = only({{g.field, v.value}});
            // A marker that no row expects. For -1 the getter must return non-zero and `out` must
            // still be 31337, which checks the code and the untouched parameter together.
            unsigned out = 31337;
            int rc = (r.*g.get)(out);
            EXPECT_EQ(rc == 0, v.expected.has_value()) << g.name << " " << v.value.dump();
            EXPECT_EQ(out, v.expected.value_or(31337)) << g.name << " " << v.value.dump();
        }
        unsigned out = 0;
        EXPECT_NE((only(json::object()).*g.get)(out), 0) << g.name << " absent";
        // The field holds a valid 5, so the failure can come from failGetters alone.
        EXPECT_NE((only({{g.field, 5}, {"failGetters", {g.name}}}).*g.get)(out), 0) << g.name << " failGetters";
        EXPECT_NE((CPUMRADataObject(log_).*g.get)(out), 0) << g.name << " not filled";
    }
}

TEST_F(SocketAdapterTest, TextAndFlagGetters) {
    using Text = int (CPUMRADataObject::*)(std::string&) const;
    using Flag = int (CPUMRADataObject::*)(bool&) const;
    struct TextGetter {
        const char* name;
        const char* field;
        Text get;
    };
    const TextGetter texts[] = {
        {"getCpuDescription", "description", &CPUMRADataObject::getCpuDescription},
        {"getFamilyDescription", "familyDescription", &CPUMRADataObject::getFamilyDescription},
        {"getManufacturer", "manufacturer", &CPUMRADataObject::getManufacturer},
        {"getRole", "role", &CPUMRADataObject::getRole},
        {"getFirmwareVersion", "firmwareVersion", &CPUMRADataObject::getFirmwareVersion},
    };
    for (const TextGetter& g : texts) {
        std::string out = "before";
        ASSERT_EQ((only({{g.field, "Xeon"}}).*g.get)(out), 0) << g.name;
        EXPECT_EQ(out, "Xeon");
        // An empty text is a value like any other: the getter succeeds and overwrites "Xeon" with
        // it.
        ASSERT_EQ((only({{g.field, ""}}).*g.get)(out), 0) << g.name;
        EXPECT_EQ(out, "");
        // Set once for the three failing calls that follow; the check after them catches a write
        // by any of the three.
        out = "before";
        EXPECT_NE((only({{g.field, 5}}).*g.get)(out), 0) << g.name;
        EXPECT_NE((only(json::object()).*g.get)(out), 0) << g.name;
        EXPECT_NE((only({{g.field, "x"}, {"failGetters", {g.name}}}).*g.get)(out), 0) << g.name;
        EXPECT_EQ(out, "before") << g.name;
    }
    // The text stepping is the number's decimal form and fails with it.
    std::string stepping;
    ASSERT_EQ(only({{"stepping", 7}}).getStepping(stepping), 0);
    EXPECT_EQ(stepping, "7");
    EXPECT_NE(only({{"stepping", "B1"}}).getStepping(stepping), 0);
    // Both overloads of getStepping answer to the same name in failGetters.
    EXPECT_NE(only({{"stepping", 7}, {"failGetters", {"getStepping"}}}).getStepping(stepping), 0);

    struct FlagGetter {
        const char* name;
        const char* field;
        Flag get;
    };
    const FlagGetter flags[] = {
        {"get64BitCapable", "is64BitCapable", &CPUMRADataObject::get64BitCapable},
        {"getVTStatus", "vtEnabled", &CPUMRADataObject::getVTStatus},
        {"getBootstrap", "bootstrap", &CPUMRADataObject::getBootstrap},
    };
    for (const FlagGetter& g : flags) {
        for (bool value : {true, false}) {
            // Starts as the opposite of the expected flag, so a getter that returns 0 without
            // writing is caught for true and for false.
            bool out = !value;
            ASSERT_EQ((only({{g.field, value}}).*g.get)(out), 0) << g.name;
            EXPECT_EQ(out, value) << g.name;
        }
        bool out = false;
        // A number is not taken as a flag, not even 1.
        EXPECT_NE((only({{g.field, 1}}).*g.get)(out), 0) << g.name;
        EXPECT_NE((only(json::object()).*g.get)(out), 0) << g.name;
        EXPECT_NE((only({{g.field, true}, {"failGetters", {g.name}}}).*g.get)(out), 0) << g.name;
    }
}

TEST_F(SocketAdapterTest, OperationalStatusAndLocation) {
    struct Case {
        json status;
        std::optional<int> expected;
    };
    // Names match whatever their case, as "ok" gives 2. Numbers are passed on without a check
    // against the 0 to 18 of the names, so 65540 and -7 come through; 4294967296 fails because it
    // does not fit an int.
    const Case cases[] = {
        {"OK", 2},
        {"ok", 2},
        {"Degraded", 3},
        {"PredictiveFailure", 5},
        {"Error", 6},
        {"Stopped", 10},
        {"Unknown", 0},
        {"PowerMode", 18},
        {2, 2},
        {0, 0},
        {65540, 65540},
        {-7, -7},
        {"Broken", std::nullopt},
        {5.5, std::nullopt},
        {nullptr, std::nullopt},
        {4294967296LL, std::nullopt},
    };
    for (const Case& c : cases) {
        // Dormant is 15 in the header's order of names, a value no row expects, so it marks an
        // untouched parameter.
        ORN::operationalStatus s = ORN::OPSTATUS_DORMANT;
        int rc = only({{"status", c.status}}).getOperationalStatus(s);
        EXPECT_EQ(rc == 0, c.expected.has_value()) << c.status.dump();
        EXPECT_EQ(static_cast<int>(s), c.expected.value_or(ORN::OPSTATUS_DORMANT)) << c.status.dump();
    }
    ORN::operationalStatus s;
    EXPECT_NE(only({{"status", "OK"}, {"failGetters", {"getOperationalStatus"}}}).getOperationalStatus(s), 0);

    struct Loc {
        json physloc;
        const char* text;  // null: the getter fails
    };
    // The two forms run in opposite directions. The array starts with byte 0, so 0x10, 0xFF, 1
    // puts kind 0x10 in byte 0 and socket 1 in byte 2; the text starts with byte 7 and therefore
    // ends in 01-FF-10.
    const Loc locs[] = {
        {"FF-FF-FF-FF-FF-02-FF-10", "FF-FF-FF-FF-FF-02-FF-10"},
        {json::array({0x10, 0xFF, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), "FF-FF-FF-FF-FF-01-FF-10"},
        {"10-FF", nullptr},
        {json::array({0x10, 1}), nullptr},
        {json::array({0x10, 0xFF, -1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), nullptr},
        {16, nullptr},
    };
    for (const Loc& l : locs) {
        // The null location prints as eight FF, which is what the failing rows compare with; it
        // has to be set anew for each row.
        physloc_t p = BMC_physloc_NULL;
        int rc = only({{"physloc", l.physloc}}).getPhysLoc(p);
        EXPECT_EQ(rc == 0, l.text != nullptr) << l.physloc.dump();
        EXPECT_EQ(mgmtport::physlocText(p), l.text ? l.text : "FF-FF-FF-FF-FF-FF-FF-FF") << l.physloc.dump();
    }
    physloc_t p;
    EXPECT_NE(only({{"physloc", "FF-FF-FF-FF-FF-02-FF-10"}, {"failGetters", {"getPhysLoc"}}}).getPhysLoc(p), 0);
}

// Core and thread counts tell a count from "not reported" (1) and a failed read (other).
TEST_F(SocketAdapterTest, CountsAnswerValueNotReportedOrFailure) {
    struct Case {
        const char* what;
        json processor;
        int coresRc;
        unsigned cores;
        int threadsRc;
        unsigned threads;
    };
    // clang-format off
    const Case cases[] = {
        {"both", {{"cores", 4}, {"threads", 8}}, 0, 4, 0, 8},
        {"zero cores", {{"cores", 0}, {"threads", 0}}, 0, 0, 0, 0},
        {"absurd counts pass as they are", {{"cores", 100000}, {"threads", 4000000000LL}}, 0, 100000, 0, 4000000000u},
        {"not reported", json::object(), 1, 0, 1, 0},
        {"null is not reported", {{"cores", nullptr}, {"threads", nullptr}}, 1, 0, 1, 0},
        {"bad values are failed reads", {{"cores", "4"}, {"threads", -8}}, 2, 0, 2, 0},
        {"failing reads", {{"cores", 4}, {"threads", 8}, {"failGetters", {"getCoreCount", "getThreadCount"}}}, 2, 0, 2, 0},
        {"one failing", {{"cores", 4}, {"threads", 8}, {"failGetters", {"getThreadCount"}}}, 0, 4, 2, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        const CPUMRADataObject r = only(c.processor);
        // Both start at 0, which the failing rows expect back. A count of 0 and a count not
        // reported therefore differ in the return code alone: 0 against 1.
        unsigned cores = 0, threads = 0;
        EXPECT_EQ(r.getCoreCount(cores), c.coresRc) << c.what;
        EXPECT_EQ(cores, c.cores) << c.what;
        EXPECT_EQ(r.getThreadCount(threads), c.threadsRc) << c.what;
        EXPECT_EQ(threads, c.threads) << c.what;
    }
    unsigned n;
    // The answer must not be 1, since a caller would take that for a processor that exists but
    // does not report its count.
    EXPECT_GT(CPUMRADataObject(log_).getCoreCount(n), 1) << "a record no walk filled has no processor to read";
}

TEST_F(SocketAdapterTest, CoreStatusNamesTheDisabledCores) {
    struct Case {
        const char* what;
        json processor;
        std::vector<unsigned> enabled, disabled;
    };
    // With 4 cores, 0 and 5 lie outside the range 1 to 4 and count as disabled. Without a core
    // count there is no upper bound, so even core 64 is enabled. The "x" among the disabled cores
    // is skipped while 1 and 4 still apply.
    const Case cases[] = {
        {"all enabled", {{"cores", 4}}, {1, 2, 3, 4}, {0, 5, 1000}},
        {"core 2 disabled", {{"cores", 4}, {"disabledCores", {2}}}, {1, 3, 4}, {2}},
        {"several", {{"cores", 4}, {"disabledCores", {1, 4, "x"}}}, {2, 3}, {1, 4}},
        {"count not reported: any core from 1", {{"disabledCores", {3}}}, {1, 2, 4, 64}, {0, 3}},
        {"made to fail", {{"cores", 4}, {"failGetters", {"getCoreStatus"}}}, {}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        const CPUMRADataObject r = only(c.processor);
        for (unsigned core : c.enabled) EXPECT_EQ(r.getCoreStatus(core), 0) << c.what << " core " << core;
        for (unsigned core : c.disabled) EXPECT_NE(r.getCoreStatus(core), 0) << c.what << " core " << core;
    }
    EXPECT_NE(CPUMRADataObject(log_).getCoreStatus(1), 0);
}

// The version sits beside the processors in the "cpu" section, yet a processor's failGetters can
// still make its own record fail to answer it.
TEST_F(SocketAdapterTest, SPSFirmwareAnswersOnlyWhenItExists) {
    struct Case {
        const char* what;
        json cpu;  // besides the processors
        json processor;
        const char* version;  // null: the getter fails
    };
    const Case cases[] = {
        {"present", {{"spsFirmware", "04.01.04.381.0"}}, json::object(), "04.01.04.381.0"},
        {"absent", json::object(), json::object(), nullptr},
        {"null", {{"spsFirmware", nullptr}}, json::object(), nullptr},
        {"not a text", {{"spsFirmware", 4}}, json::object(), nullptr},
        {"made to fail in the record", {{"spsFirmware", "4.1"}}, {{"failGetters", {"getSPSFirmwareVersion"}}}, nullptr},
    };
    for (const Case& c : cases) {
        const CPUMRADataObject r = only(c.processor, c.cpu);
        std::string v = "before";
        int rc = r.getSPSFirmwareVersion(v);
        EXPECT_EQ(rc == 0, c.version != nullptr) << c.what;
        EXPECT_EQ(v, c.version ? c.version : "before") << c.what;
    }
    // A record that no walk filled: the firmware of the machine it was made on.
    install(json::array(), {{"spsFirmware", "4.2"}});
    // The version is read at construction, so the change to 5.0 on the next line does not reach
    // this record.
    CPUMRADataObject empty(log_);
    hwsim::set("/cpu/spsFirmware", "5.0");
    std::string v;
    ASSERT_EQ(empty.getSPSFirmwareVersion(v), 0);
    EXPECT_EQ(v, "4.2");
    EXPECT_EQ(walk().size(), 0u);
    hwsim::erase("/cpu/spsFirmware");
    // A new record is needed here: `empty` would go on answering 4.2 after the erase.
    EXPECT_NE(CPUMRADataObject(log_).getSPSFirmwareVersion(v), 0);
}

TEST_F(SocketAdapterTest, CachesInTheirOrderWithTheirGetters) {
    using Get = int (CPUMRACacheObject::*)(unsigned int&) const;
    struct Getter {
        const char* name;
        const char* field;
        Get get;
    };
    const Getter getters[] = {
        {"getCacheLevel", "level", &CPUMRACacheObject::getCacheLevel},
        {"getCurrentCacheType", "type", &CPUMRACacheObject::getCurrentCacheType},
        {"getBlockSize", "blockSize", &CPUMRACacheObject::getBlockSize},
        {"getBlockNum", "blocks", &CPUMRACacheObject::getBlockNum},
        {"getAssociativity", "associativity", &CPUMRACacheObject::getAssociativity},
        {"getReadPolicy", "readPolicy", &CPUMRACacheObject::getReadPolicy},
        {"getWritePolicy", "writePolicy", &CPUMRACacheObject::getWritePolicy},
    };
    json full = {{"description", "L2-Cache"}};
    unsigned v = 10;
    // Gives the fields 10 to 16 in table order, level 10 up to writePolicy 16. As no two are
    // equal, a getter that reads its neighbour's field is caught. The numbers need not be
    // meaningful cache values, since the getters pass them on as they are.
    for (const Getter& g : getters) full[g.field] = v++;
    const CPUMRADataObject r = only(
        {{"number", 1},
         {"caches",
          json::array(
              {{{"description", "L1-Cache"}}, full, "junk", {{"level", -3}, {"failGetters", {"getBlockSize"}}}})}});
    const auto& caches = r.getCaches();
    // "junk" is dropped and the later entries move up, so caches[2] is the fourth entry of the
    // list, the one with level -3.
    ASSERT_EQ(caches.size(), 3u) << "the entry that is no object is left out";
    std::string d;
    ASSERT_EQ(caches[0].getCacheDescription(d), 0);
    EXPECT_EQ(d, "L1-Cache");
    ASSERT_EQ(caches[1].getCacheDescription(d), 0);
    EXPECT_EQ(d, "L2-Cache");
    EXPECT_NE(caches[2].getCacheDescription(d), 0);
    // Counts from 10 again; this works because the loop visits the getters in the order in which
    // the fields were filled.
    v = 10;
    for (const Getter& g : getters) {
        unsigned out = 0;
        ASSERT_EQ((caches[1].*g.get)(out), 0) << g.name;
        EXPECT_EQ(out, v++) << g.name;
        EXPECT_NE((caches[0].*g.get)(out), 0) << g.name << " absent";
        EXPECT_NE((caches[2].*g.get)(out), 0) << g.name << " negative level, failing block size, rest absent";
        EXPECT_NE((CPUMRACacheObject().*g.get)(out), 0) << g.name << " empty";
    }
    EXPECT_TRUE(CPUMRADataObject(log_).getCaches().empty());
    EXPECT_TRUE(only({{"number", 1}}).getCaches().empty());
    EXPECT_TRUE(only({{"caches", "L1"}}).getCaches().empty());
}

TEST_F(SocketAdapterTest, CountersSeeWalksThatOverlap) {
    install(json::array({{{"number", 1}}, {{"number", 2}}}));
    // The counts run for the whole process, so walks of earlier tests would otherwise be included.
    socketadapter::resetCounters();
    walk();
    walk();
    auto c = socketadapter::counters();
    EXPECT_EQ(c.walks, 2);
    // Two walks over two processors fill 2 x 2 = 4 records; the call that ends a walk with 2 fills
    // none and is not counted.
    EXPECT_EQ(c.recordsFilled, 4);
    EXPECT_EQ(c.overlappingWalks, 0);

    // A second walk started on an adapter before its first one ended.
    std::unique_ptr<CPUMRA> mra(cpuMRAFactory(log_));
    CPUMRADataObject a(log_), b(log_);
    ASSERT_EQ(mra->getFirstData(false, a), 0);
    // Overlap belongs to the adapter, not to the record: the walk begun for `a` still had
    // processor 2 to come, so this start counts although it fills `b`.
    ASSERT_EQ(mra->getFirstData(false, b), 0);
    EXPECT_EQ(socketadapter::counters().overlappingWalks, 1);
    // Runs the walk to its 2, which marks it as ended; stopping earlier would make the next
    // getFirstData count as a second overlap.
    while (mra->getNextData(false, b) == 0) {
    }
    ASSERT_EQ(mra->getFirstData(false, a), 0);
    EXPECT_EQ(socketadapter::counters().overlappingWalks, 1) << "the earlier walk had ended";
}

// Walks from request threads and the worker at once, while the machine changes.
TEST_F(SocketAdapterTest, ConcurrentWalksAndReads) {
    json processors = json::array();
    for (unsigned i = 1; i <= 8; ++i)
        processors.push_back({{"number", i}, {"status", "OK"}, {"caches", json::array({{{"level", 3}}})}});
    install(processors);
    std::unique_ptr<CPUMRA> shared(cpuMRAFactory(log_));
    // Filled before the threads and the changes start, so these records must show "OK" throughout,
    // also for the processor whose status is being switched.
    const auto kept = walk();
    std::atomic<bool> stop{false};
    // The threads count their mismatches here, and the total is checked once after they have been
    // joined.
    std::atomic<int> bad{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        // Captures by reference, which holds because the threads are joined before the adapter,
        // the kept records and the counters go out of scope.
        threads.emplace_back([&] {
            while (!stop) {
                // Own adapters see whole walks of eight.
                if (walk().size() != 8) ++bad;
                for (const auto& r : kept) {
                    ORN::operationalStatus s;
                    unsigned level;
                    if (r.getOperationalStatus(s) != 0 || s != ORN::OPSTATUS_OK) ++bad;
                    if (r.getCaches().at(0).getCacheLevel(level) != 0 || level != 3) ++bad;
                }
                // One shared adapter: its walk moves on whoever calls, and never breaks.
                CPUMRADataObject r(log_);
                // Another thread may restart or advance the shared walk between two calls, so
                // processors can repeat or be skipped here. That is why the check is for a number
                // from 1 to 8 and not for an order or a total.
                for (int rc = shared->getFirstData(false, r); rc == 0; rc = shared->getNextData(false, r)) {
                    unsigned n;
                    if (r.getProcNumber(n) != 0 || n < 1 || n > 8) ++bad;
                }
            }
        });
    }
    // Index 3 is processor 4. Even rounds set "Error" and odd ones "OK", while the number of
    // processors stays at eight, as the walks on own adapters require.
    for (int i = 0; i < 10; ++i) hwsim::set("/cpu/processors/3/status", i % 2 ? "OK" : "Error");
    stop = true;
    for (auto& t : threads) t.join();
    EXPECT_EQ(bad.load(), 0);
}

}  // namespace
