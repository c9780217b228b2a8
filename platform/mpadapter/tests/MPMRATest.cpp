/*
 * Runs the data adapter against machines installed as JSON and compares what its data objects
 * answer with the records they came from. One table of getters, each with its JSON pointer, sample
 * values and the refresh that reads it again, drives most tests: it builds the records and then
 * checks the getters against them. Tests install a machine, walk it into copies, often install a
 * changed machine, and then look at which copies a refresh or a new walk changes. The blob reader
 * of the trap channel is tested here too, as it answers from the same mp section.
 */
#include "mpadapter/MPMRA.h"
#include "mpadapter/MPMRATLIF.h"

#include "hostpath/ScratchRoot.h"
#include "hwsim/Machine.h"
#include "simrecords/AdapterTesting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <type_traits>

using json = nlohmann::json;

namespace {

json toJson(const std::string& s) { return s; }
json toJson(uint16_t v) { return v; }
json toJson(uint32_t v) { return v; }
json toJson(long v) { return v; }
json toJson(bool v) { return v; }
// The order is that of the fields, so 0000:01:00.2 becomes [0, 1, 0, 2], the same form a record
// may use for a PCI function.
json toJson(const MP_PCIData& d) { return {d.segment, d.bus, d.device, d.function}; }
// Enumerations need their own template: as an exact match it wins over the integer and bool
// overloads, which would otherwise be equally good conversions and make the call ambiguous.
template <class T>
    requires std::is_enum_v<T>
json toJson(T v) {
    return static_cast<int>(v);
}
template <class T>
json toJson(const std::vector<T>& v) {
    // Starting from an array keeps an empty list as [], distinct from null.
    json a = json::array();
    for (const T& e : v) a.push_back(toJson(e));
    return a;
}

// A getter's value as JSON, or nothing when it is unfilled (and then it must not have touched
// its out-parameter).
using Probe = std::function<std::optional<json>(const MPMRADataObject&)>;
template <class T>
Probe probe(int (MPMRADataObject::*getter)(T&) const) {
    // The getter's type T is deduced from the member pointer, so getters with different
    // out-parameters fit into one table. The out-parameter starts from a known value, which makes
    // a write by a failing getter visible.
    return [getter](const MPMRADataObject& o) -> std::optional<json> {
        T untouched{};
        T v = untouched;
        if ((o.*getter)(v) != 0) {
            EXPECT_EQ(toJson(v), toJson(untouched)) << "an unfilled getter changed its out-parameter";
            return std::nullopt;
        }
        return toJson(v);
    };
}

// Walk marks values that no refresh reads again; the other names each stand for one refresh call
// of the adapter.
enum class Part { Walk, Status, Ip, Firmware };

// One row per getter. The getter's name is also the word that the "unfilled" control takes, and
// the pointer is relative to one processor record.
struct GetterCase {
    const char* getter;
    const char* pointer;
    Probe read;
    json value;  // in the first record
    json other;  // another valid value, for the refresh tests
    json bad;    // a value the getter cannot give
    Part part;   // the refresh that reads it again
};

const std::vector<GetterCase>& getterCases() {
    using D = MPMRADataObject;
    // Where a number has a limit, the samples sit on both sides of it: 65535 is accepted and 65536
    // refused for 16 bits, 4294967295 and 4294967296 likewise for 32 bits, and 2147483648 is one
    // too many for an enumeration. Lists of one element are written with json::array because
    // braces around a single value can be taken for the value itself.
    static const std::vector<GetterCase> cases = {
        {"getMPProductName", "/productName", probe(&D::getMPProductName), "Ovo 5 Management Processor", "Ovo 6", 5, Part::Walk},
        {"getMPFirmwareFamily", "/firmware/family", probe(&D::getMPFirmwareFamily), "Ovo 5", "Ovo 6", true, Part::Walk},
        {"getMPUID", "/uid", probe(&D::getMPUID), "uid-1", "uid-2", json::array(), Part::Walk},
        {"getMPPermanentAddr", "/permanentAddress", probe(&D::getMPPermanentAddr), "94:40:c9:3a:10:90", "x", 1, Part::Walk},
        {"getMPLicenseKey", "/licenseKey", probe(&D::getMPLicenseKey), "AAAAA-BBBBB-CCCCC", "ZZZZZ", 7, Part::Walk},
        {"getMPType", "/type", probe(&D::getMPType), 5, 4, 2147483648LL, Part::Walk},
        {"getMPLicense", "/license", probe(&D::getMPLicense), 2, 3, 1.5, Part::Walk},
        {"getMPHackerAttemptThreshold", "/hackerAttemptThreshold", probe(&D::getMPHackerAttemptThreshold), 3, 65535, 65536, Part::Walk},
        {"getMPHWVer", "/hwVersion", probe(&D::getMPHWVer), 1, 4294967295LL, 4294967296LL, Part::Walk},
        {"getMPProtocols", "/protocols", probe(&D::getMPProtocols), {1, 2, 3, 5}, json::array({7}), json::array({2147483648LL}), Part::Walk},
        {"getPCIInfo", "/pci", probe(&D::getPCIInfo), {{0, 1, 0, 0}, {0, 1, 0, 2}}, json::array({json::array({0, 2, 0, 1})}),
         json::array({json::array({0, 1, 0})}), Part::Walk},
        {"getMPEnabled", "/enabled", probe(&D::getMPEnabled), 2, 3, "Enabled", Part::Status},
        {"getMPHackerAttemptThresholdExceeded", "/hackerAttemptThresholdExceeded",
         probe(&D::getMPHackerAttemptThresholdExceeded), false, true, "no", Part::Status},
        {"getMPSelfTestError", "/selfTestError", probe(&D::getMPSelfTestError), 0, 4294967295LL, -1, Part::Status},
        {"getMPInterfaceError", "/interfaceError", probe(&D::getMPInterfaceError), false, true, 0, Part::Status},
        {"getMPHostName", "/hostName", probe(&D::getMPHostName), "ovo-01", "ovo-02", json::array(), Part::Ip},
        {"getMPURL", "/url", probe(&D::getMPURL), "https://10.0.14.21", "https://10.0.14.22", nullptr, Part::Ip},
        {"getMPIPv4Addr", "/ipv4/address", probe(&D::getMPIPv4Addr), "10.0.14.21", "10.0.14.22", 1, Part::Ip},
        {"getMPIPv4SubnetMask", "/ipv4/subnetMask", probe(&D::getMPIPv4SubnetMask), "255.255.255.0", "255.255.0.0", 1, Part::Ip},
        {"getMPIPv4GatewayAddr", "/ipv4/gateway", probe(&D::getMPIPv4GatewayAddr), "10.0.14.1", "10.0.0.1", 1, Part::Ip},
        {"getMPIPv6Addr", "/ipv6/address", probe(&D::getMPIPv6Addr), "fe80::1", "fe80::2", 1, Part::Ip},
        {"getMPIPv6GatewayAddr", "/ipv6/gateway", probe(&D::getMPIPv6GatewayAddr), "fe80::fe", "fe80::fd", 1, Part::Ip},
        {"getMPIPv6SubnetPrefixLength", "/ipv6/prefixLength", probe(&D::getMPIPv6SubnetPrefixLength), 64, 128, 65536, Part::Ip},
        {"getMPIPv6AddressSource", "/ipv6/addressSource", probe(&D::getMPIPv6AddressSource), 1, 2, -1, Part::Ip},
        {"getMPIPv6CurrentState", "/ipv6/currentState", probe(&D::getMPIPv6CurrentState), 2, 3, -2147483649LL, Part::Ip},
        {"getMPMangdAddr", "/managed/addresses", probe(&D::getMPMangdAddr), {"fe80::1", "2001:db8::21"}, json::array({"2001:db8::22"}),
         {"fe80::1", 1}, Part::Ip},
        {"getMPMangdPrefixLength", "/managed/prefixLengths", probe(&D::getMPMangdPrefixLength), {64, 64, 128}, json::array({48}),
         {64, 65536}, Part::Ip},
        {"getMPMangdSource", "/managed/sources", probe(&D::getMPMangdSource), {1, 2}, json::array({0}), {1, "x"}, Part::Ip},
        {"getMPMangdState", "/managed/states", probe(&D::getMPMangdState), {2, 2}, json::array({3}), "2", Part::Ip},
        {"getMPFWVer", "/firmware/version", probe(&D::getMPFWVer), "2.72", "2.80", 2.72, Part::Firmware},
        {"getMPDate", "/firmware/date", probe(&D::getMPDate), 1706054400, 1716054400, "01/24/2024", Part::Firmware},
    };
    return cases;
}

// A record with every getter's value (or its `other` value).
json processor(bool other = false) {
    json r = json::object();
    // Assigning through a JSON pointer creates the objects on the way, so "/firmware/version"
    // makes "firmware" first and "/firmware/date" then joins it.
    for (const GetterCase& c : getterCases()) r[json::json_pointer(c.pointer)] = other ? c.other : c.value;
    // The NIC condition has no getter and so no row in the table; it is added here so that
    // getUpdatedNicStatus returns MP_NIC_OK. The record has no id, so copies of it are tied to its
    // position in the list.
    r["nicCondition"] = 2;
    return r;
}

class MPMRATest : public ORN::ScratchRootTest {
protected:
    static void install(const std::vector<json>& processors, const json& mp = json::object()) {
        // The extra settings, such as the "adapter" or "setHostName" controls, are copied first
        // and the processors put beside them.
        json section = mp;
        section["processors"] = json(processors);
        hwsim::installJson({{"mp", section}});
    }
    // Every processor of one walk, and the code that ended it.
    std::vector<MPMRADataObject> walk(int* end = nullptr) {
        // The factory hands over a raw pointer that the caller must delete, hence the unique_ptr.
        // The returned copies outlive the adapter, which ends with this function.
        std::unique_ptr<MPMRA> mra(mpMRAFactory(log_));
        EXPECT_NE(mra, nullptr);
        if (!mra) return {};
        return simrecords::testing::walkAll<MPMRADataObject>(*mra, log_, end);
    }
    static std::string text(const MPMRADataObject& o, int (MPMRADataObject::*getter)(std::string&) const) {
        // An unfilled getter leaves its out-parameter as it was, so "unread" in a failure message
        // means that the value was not available.
        std::string v = "unread";
        (o.*getter)(v);
        return v;
    }
    Logger log_{"mptest"};
};

TEST_F(MPMRATest, WalkHandsOutTheProcessorsInOrderThenTwo) {
    json a = processor(), b = processor();
    a["productName"] = "first";
    b["productName"] = "second";
    install({a, b});
    int end = 0;
    auto list = walk(&end);
    EXPECT_EQ(end, 2);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(text(list[0], &MPMRADataObject::getMPProductName), "first");
    EXPECT_EQ(text(list[1], &MPMRADataObject::getMPProductName), "second");

    std::unique_ptr<MPMRA> mra(mpMRAFactory(log_));
    MPMRADataObject d(log_);
    // A null pointer is an error and not a crash, and the adapter can still start a walk
    // afterwards.
    EXPECT_NE(mra->getFirstData(nullptr), 0);
    ASSERT_EQ(mra->getFirstData(&d), 0);
    ASSERT_EQ(mra->getNextData(&d), 0);
    // The end of the list gives 2, and the object keeps the last processor instead of being
    // cleared.
    EXPECT_EQ(mra->getNextData(&d), 2);
    EXPECT_EQ(text(d, &MPMRADataObject::getMPProductName), "second") << "an ended walk leaves the object alone";
    // getFirstData starts again from the first processor even after a walk has ended.
    ASSERT_EQ(mra->getFirstData(&d), 0);
    EXPECT_EQ(text(d, &MPMRADataObject::getMPProductName), "first");
}

// walkError makes the walk fail once "after" processors have been handed out. With two processors
// and "after" 2, both are handed out and the walk then ends with -3 where it would have ended with
// 2. With one processor and "after" 4 the point is never reached, so the end is the normal 2.
TEST_F(MPMRATest, WalkEndsAndFailsAfterNProcessors) {
    struct Case {
        const char* what;
        json mp;
        size_t processors;
        int end;
    } cases[] = {
        {"no mp section", nullptr, 0, 2},
        {"no processors", json::object(), 0, 2},
        {"processors not a list", {{"processors", "x"}}, 0, 2},
        {"fails at once", {{"processors", {processor(), processor()}}, {"adapter", {{"walkError", {{"after", 0}, {"code", 7}}}}}}, 0, 7},
        {"fails after one", {{"processors", {processor(), processor()}}, {"adapter", {{"walkError", {{"after", 1}, {"code", 5}}}}}}, 1, 5},
        {"fails after the last", {{"processors", {processor(), processor()}}, {"adapter", {{"walkError", {{"after", 2}, {"code", -3}}}}}}, 2, -3},
        {"after beyond the list", {{"processors", json::array({processor()})}, {"adapter", {{"walkError", {{"after", 4}, {"code", 5}}}}}}, 1, 2},
        {"code 0 is no error", {{"processors", json::array({processor()})}, {"adapter", {{"walkError", {{"after", 0}, {"code", 0}}}}}}, 1, 2},
        {"a record that is no object", {{"processors", {processor(), 3}}}, 1, 1},
    };
    for (const Case& c : cases) {
        // A null in the table stands for a machine with no mp section at all, which is different
        // from an empty section but has to give the same result.
        hwsim::installJson(c.mp.is_null() ? json::object() : json{{"mp", c.mp}});
        int end = 0;
        EXPECT_EQ(walk(&end).size(), c.processors) << c.what;
        EXPECT_EQ(end, c.end) << c.what;
    }
}

// Each getter is tried on four records in one walk: switched off by the control, without its key,
// with a value of the wrong kind, and intact. The intact one comes last, which shows that the
// three before it do not end the walk.
TEST_F(MPMRATest, EveryGetterAnswersItsValueOrIsUnfilled) {
    for (const GetterCase& c : getterCases()) {
        json controlled = processor();
        controlled["unfilled"] = {c.getter};
        json absent = processor();
        json::json_pointer p(c.pointer);
        // Only the last key is removed from its parent: for "/firmware/version" the family and the
        // date stay in "firmware".
        absent[p.parent_pointer()].erase(p.back());
        json bad = processor();
        bad[p] = c.bad;
        install({controlled, absent, bad, processor()});
        auto list = walk();
        // A missing or bad value makes one getter unfilled; the record is still handed out, unlike
        // a record that is no object.
        ASSERT_EQ(list.size(), 4u);
        EXPECT_EQ(c.read(list[0]), std::nullopt) << c.getter << " under unfilled";
        EXPECT_EQ(c.read(list[1]), std::nullopt) << c.getter << " without " << c.pointer;
        EXPECT_EQ(c.read(list[2]), std::nullopt) << c.getter << " with " << c.bad.dump();
        EXPECT_EQ(c.read(list[3]), std::optional<json>(c.value)) << c.getter;
    }
    // A fresh object answers nothing.
    MPMRADataObject empty(log_);
    for (const GetterCase& c : getterCases()) EXPECT_EQ(c.read(empty), std::nullopt) << c.getter;
}

// A function may be given as text in hexadecimal or as four numbers, and one list may mix the two:
// "0001:af:1f.7" gives 1, 175, 31, 7. An empty list is a filled value. Refused are device 20 (32,
// above the highest device number 31), function 8 (above 7), a missing function, a trailing space,
// three numbers in place of four, a number beyond 32 bits and a text that is not in a list.
TEST_F(MPMRATest, PciFunctionsInBothForms) {
    struct Case {
        json pci;
        json expected;  // null: unfilled
    } cases[] = {
        {{"0000:01:00.0", "0000:01:00.2", "0000:01:00.4"}, {{0, 1, 0, 0}, {0, 1, 0, 2}, {0, 1, 0, 4}}},
        {json::array({"0001:af:1f.7"}), json::array({json::array({1, 0xaf, 0x1f, 7})})},
        {{{0, 3, 0, 2}, "0000:03:00.3"}, {{0, 3, 0, 2}, {0, 3, 0, 3}}},
        {json::array(), json::array()},
        {json::array({"0000:01:00"}), nullptr},
        {json::array({"0000:01:20.0"}), nullptr},
        {json::array({"0000:01:00.8"}), nullptr},
        {json::array({"0000:01:00.0 "}), nullptr},
        {json::array({json::array({0, 1, 0})}), nullptr},
        {json::array({json::array({0, 1, 0, 2147483648LL})}), nullptr},
        {"0000:01:00.0", nullptr},
    };
    Probe read = probe(&MPMRADataObject::getPCIInfo);
    for (const Case& c : cases) {
        json r = processor();
        r["pci"] = c.pci;
        install({r});
        // at(0) throws if the walk handed out nothing, so a walk that fails on a bad PCI entry
        // fails the test here.
        auto got = read(walk().at(0));
        if (c.expected.is_null()) {
            EXPECT_EQ(got, std::nullopt) << c.pci.dump();
        } else {
            EXPECT_EQ(got, std::optional<json>(c.expected)) << c.pci.dump();
        }
    }
}

TEST_F(MPMRATest, CopiesAreValuesThatOnlyTheRefreshesChange) {
    install({processor()});
    MPMRADataObject walked = walk().at(0);
    // From here on the machine holds the `other` values while the copies hold the first ones, so a
    // getter's answer tells which of the two records it came from.
    install({processor(true)});
    MPMRADataObject copy = walked;
    for (const GetterCase& c : getterCases()) {
        EXPECT_EQ(c.read(walked), std::optional<json>(c.value)) << c.getter << " changed without a refresh";
        EXPECT_EQ(c.read(copy), std::optional<json>(c.value)) << c.getter;
    }

    // Each refresh is paired with the part of the table it may change. getUpdatedNicStatus returns
    // a condition rather than a result code, so its lambda turns MP_NIC_OK into 0 to fit the
    // others.
    struct Refresh {
        const char* name;
        Part part;
        std::function<int(MPMRA&, MPMRADataObject*)> call;
    } refreshes[] = {
        {"getUpdatedMPStatus", Part::Status, [](MPMRA& m, MPMRADataObject* d) { return m.getUpdatedMPStatus(d); }},
        {"getUpdatedMPIPAddresses", Part::Ip, [](MPMRA& m, MPMRADataObject* d) { return m.getUpdatedMPIPAddresses(d); }},
        {"getUpdatedMPFW", Part::Firmware, [](MPMRA& m, MPMRADataObject* d) { return m.getUpdatedMPFW(d); }},
        {"getUpdatedNicStatus", Part::Walk,
         [](MPMRA& m, MPMRADataObject* d) { return m.getUpdatedNicStatus(d) == MP_NIC_OK ? 0 : 1; }},
    };
    std::unique_ptr<MPMRA> mra(mpMRAFactory(log_));
    for (const Refresh& r : refreshes) {
        // Each refresh gets a new copy of the walked object, so changes made by the one before do
        // not hide what this one does.
        MPMRADataObject d = walked;
        ASSERT_EQ(r.call(*mra, &d), 0) << r.name;
        for (const GetterCase& c : getterCases()) {
            // The NIC refresh is listed under Part::Walk, and the second condition keeps that from
            // meaning that the walk's values change: after it, every getter still gives its first
            // value.
            const json& expected = c.part == r.part && r.part != Part::Walk ? c.other : c.value;
            EXPECT_EQ(c.read(d), std::optional<json>(expected)) << r.name << " and " << c.getter;
        }
        // d was copied from walked, so a refresh that changed shared data in place would show up
        // here.
        for (const GetterCase& c : getterCases())
            EXPECT_EQ(c.read(walked), std::optional<json>(c.value)) << r.name << " reached another copy";
    }
}

// Numbers outside the enumeration, such as 9 and -1, are passed through unchanged. An absent
// condition, a text, and 4294967296, which does not fit in 32 bits, give MP_NIC_UNKNOWN.
TEST_F(MPMRATest, NicConditionIsReturnedAndKept) {
    struct Case {
        json condition;  // null: absent
        int expected;
    } cases[] = {
        {2, MP_NIC_OK}, {3, MP_NIC_DISABLED}, {4, MP_NIC_SHARED}, {5, MP_NIC_DISCONNECTED}, {6, MP_NIC_FAILED},
        {9, 9}, {-1, -1}, {nullptr, MP_NIC_UNKNOWN}, {"OK", MP_NIC_UNKNOWN}, {4294967296LL, MP_NIC_UNKNOWN},
    };
    // One adapter serves all the cases although the machine is replaced between them, so a refresh
    // has to read the machine as it is at the time of the call.
    std::unique_ptr<MPMRA> mra(mpMRAFactory(log_));
    for (const Case& c : cases) {
        json r = processor();
        if (c.condition.is_null())
            r.erase("nicCondition");
        else
            r["nicCondition"] = c.condition;
        install({r});
        MPMRADataObject d = walk().at(0);
        EXPECT_EQ(mra->getUpdatedNicStatus(&d), c.expected) << c.condition.dump();
    }
}

TEST_F(MPMRATest, FailingRefreshesLeaveTheCopyAlone) {
    install({processor()});
    MPMRADataObject walked = walk().at(0);
    std::unique_ptr<MPMRA> mra(mpMRAFactory(log_));
    auto unchanged = [&](const MPMRADataObject& d, const std::string& what) {
        for (const GetterCase& c : getterCases()) EXPECT_EQ(c.read(d), std::optional<json>(c.value)) << what << c.getter;
    };
    const char* controls[] = {"getUpdatedMPStatus", "getUpdatedMPIPAddresses", "getUpdatedMPFW", "getUpdatedNicStatus"};
    for (const char* control : controls) {
        // The record carries the `other` values, so a refresh that reports failure but still
        // writes something is caught by the comparison with the first values.
        json r = processor(true);
        r["failRefresh"] = {control};
        install({r});
        MPMRADataObject d = walked;
        std::string name = control;
        // This call returns a condition, so its failure shows as MP_NIC_UNKNOWN, which is 0;
        // testing for a non-zero code as below would be wrong for it.
        if (name == "getUpdatedNicStatus") {
            EXPECT_EQ(mra->getUpdatedNicStatus(&d), MP_NIC_UNKNOWN);
        } else {
            int rc = name == "getUpdatedMPStatus"        ? mra->getUpdatedMPStatus(&d)
                     : name == "getUpdatedMPIPAddresses" ? mra->getUpdatedMPIPAddresses(&d)
                                                         : mra->getUpdatedMPFW(&d);
            EXPECT_NE(rc, 0) << name;
        }
        // Must come before the firmware refresh below, which succeeds and changes two of the
        // getters.
        unchanged(d, name + ": ");
        // The other refreshes still work.
        if (name != "getUpdatedMPFW") {
            EXPECT_EQ(mra->getUpdatedMPFW(&d), 0) << name;
        }
    }

    // The processor gone from the machine, an object no walk filled, a null pointer.
    install({});
    // The list is empty now, so the copy's processor cannot be found, and both calls have to fail
    // without touching the copy.
    MPMRADataObject d = walked;
    EXPECT_NE(mra->getUpdatedMPStatus(&d), 0);
    EXPECT_EQ(mra->getUpdatedNicStatus(&d), MP_NIC_UNKNOWN);
    unchanged(d, "gone: ");
    install({processor()});
    MPMRADataObject fresh(log_);
    // A processor is installed again, so the failure comes from the object: no walk has filled it,
    // and it names no processor to read.
    EXPECT_NE(mra->getUpdatedMPIPAddresses(&fresh), 0);
    EXPECT_NE(mra->getUpdatedMPFW(nullptr), 0);
    EXPECT_EQ(mra->getUpdatedNicStatus(nullptr), MP_NIC_UNKNOWN);
}

TEST_F(MPMRATest, CopiesFollowTheirProcessorById) {
    json a = processor(), b = processor();
    a["id"] = 10;
    a["productName"] = "ten";
    b["id"] = 20;
    b["productName"] = "twenty";
    install({a, b});
    MPMRADataObject second = walk().at(1);
    // Only the record with id 20 gets the new version; the one with id 10 keeps 2.72.
    b["firmware"]["version"] = "3.00";
    install({b, a});  // reordered
    std::unique_ptr<MPMRA> mra(mpMRAFactory(log_));
    // The copy came from position 1, where the record with id 10 now stands. A lookup by position
    // would give 2.72, and the expected 3.00 shows that the id was followed.
    ASSERT_EQ(mra->getUpdatedMPFW(&second), 0);
    EXPECT_EQ(text(second, &MPMRADataObject::getMPFWVer), "3.00");

    // Without an id a copy names its position; a record there with an id is another processor.
    json plain = processor();
    install({plain});
    MPMRADataObject byPosition = walk().at(0);
    plain["firmware"]["version"] = "4.00";
    install({plain});
    ASSERT_EQ(mra->getUpdatedMPFW(&byPosition), 0);
    EXPECT_EQ(text(byPosition, &MPMRADataObject::getMPFWVer), "4.00");
    plain["id"] = 1;
    install({plain});
    // The position is the same, but the record there now has an id that the copy never had, so the
    // refresh fails instead of taking values from what may be another processor.
    EXPECT_NE(mra->getUpdatedMPFW(&byPosition), 0);
}

TEST_F(MPMRATest, HostNameHandedOverIsWhatTheProcessorReports) {
    install({processor()});
    std::unique_ptr<MPMRA> mra(mpMRAFactory(log_));
    // Walked before the name is handed over, so it holds the record's own "ovo-01".
    MPMRADataObject before = walk().at(0);
    ASSERT_EQ(mra->setMPHostName("esx-rs260-01.lab.example"), 0);
    EXPECT_EQ(text(before, &MPMRADataObject::getMPHostName), "ovo-01") << "a copy changes only when refreshed";
    ASSERT_EQ(mra->getUpdatedMPIPAddresses(&before), 0);
    // The installed record still says "ovo-01": the name handed over takes its place both in a
    // refresh and in a new walk.
    EXPECT_EQ(text(before, &MPMRADataObject::getMPHostName), "esx-rs260-01.lab.example");
    EXPECT_EQ(text(walk().at(0), &MPMRADataObject::getMPHostName), "esx-rs260-01.lab.example");

    // Kept by the processor: a later adapter (another process on this host root) sees it too.
    std::ifstream kept(mpHostNamePath());
    std::string stored((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    // The file holds exactly the name, without a line end.
    EXPECT_EQ(stored, "esx-rs260-01.lab.example");

    // A refusal keeps the name the processor had.
    struct Case {
        json control;
        int rc;
    } refusals[] = {{{{"refuse", true}}, 1}, {{{"refuse", true}, {"result", 13}}, 13}, {{{"refuse", true}, {"result", 0}}, 1}};
    // The name set earlier survives each new install because it is kept in a file and not in the
    // machine's JSON. A refusal with result 0 still returns 1, so it cannot be taken for success.
    for (const Case& c : refusals) {
        install({processor()}, {{"setHostName", c.control}});
        EXPECT_EQ(mra->setMPHostName("other"), c.rc) << c.control.dump();
        EXPECT_EQ(text(walk().at(0), &MPMRADataObject::getMPHostName), "esx-rs260-01.lab.example");
    }
    // A result without a refusal is ignored: the call returns 0 and the new name replaces the old
    // one.
    install({processor()}, {{"setHostName", {{"refuse", false}, {"result", 13}}}});
    EXPECT_EQ(mra->setMPHostName("accepted"), 0);
    EXPECT_EQ(text(walk().at(0), &MPMRADataObject::getMPHostName), "accepted");

    // The unfilled control wins over a handed-over name.
    json r = processor();
    r["unfilled"] = {"getMPHostName"};
    install({r});
    std::string name = "untouched";
    // The handed-over name is still on file at this point, yet the getter has to report no value.
    EXPECT_NE(walk().at(0).getMPHostName(name), 0);
}

// The "missing" control makes the factory return null, which callers have to expect; set to false
// it has no effect.
TEST_F(MPMRATest, NullFactory) {
    install({processor()}, {{"adapter", {{"missing", true}}}});
    EXPECT_EQ(mpMRAFactory(log_), nullptr);
    install({processor()}, {{"adapter", {{"missing", false}}}});
    std::unique_ptr<MPMRA> mra(mpMRAFactory(log_));
    EXPECT_NE(mra, nullptr);
}

// On a non-zero result the data has to stay "untouched", while an empty blob is a success that
// clears it. The name "perm/ipmanager" is looked up as one key and finds nothing, though joined
// into a pointer it would lead into the "perm" namespace. The text with a NUL inside is built with
// its length, since a plain literal would end at the NUL.
TEST_F(MPMRATest, BlobsAreReadByNamespaceAndName) {
    struct Case {
        const char* what;
        json mp;
        std::string ns, name;
        int rc;
        std::string data;
    } cases[] = {
        {"read", {{"blobs", {{"perm", {{"ipmanager", "ip=10.0.14.21"}}}}}}, "perm", "ipmanager", 0, "ip=10.0.14.21"},
        {"empty blob", {{"blobs", {{"perm", {{"ipmanager", ""}}}}}}, "perm", "ipmanager", 0, ""},
        {"a NUL inside is kept", {{"blobs", {{"perm", {{"b", std::string("a\0b", 3)}}}}}}, "perm", "b", 0,
         std::string("a\0b", 3)},
        {"other name", {{"blobs", {{"perm", {{"ipmanager", "x"}}}}}}, "perm", "other", 1, "untouched"},
        {"other namespace", {{"blobs", {{"perm", {{"ipmanager", "x"}}}}}}, "temp", "ipmanager", 1, "untouched"},
        {"a name that looks like a pointer", {{"blobs", {{"perm", {{"ipmanager", "x"}}}}}}, "perm/ipmanager", "", 1,
         "untouched"},
        {"no blobs", json::object(), "perm", "ipmanager", 1, "untouched"},
        {"blob not a text", {{"blobs", {{"perm", {{"ipmanager", 5}}}}}}, "perm", "ipmanager", 1, "untouched"},
        {"read refused", {{"blobs", {{"perm", {{"ipmanager", "x"}}}}}, {"blobRead", {{"refuse", true}, {"result", 4}}}},
         "perm", "ipmanager", 4, "untouched"},
    };
    Logger log("blobtest");
    MPMRATLIF channel(log);
    for (const Case& c : cases) {
        hwsim::installJson({{"mp", c.mp}});
        // getOvoBlobData takes its names by non-const reference, so the constant case has to be
        // copied into local strings.
        std::string ns = c.ns, name = c.name, data = "untouched";
        // Reading through a copy checks that a copied channel works like the one it was copied
        // from.
        MPMRATLIF copy = channel;
        EXPECT_EQ(copy.getOvoBlobData(ns, name, data), c.rc) << c.what;
        EXPECT_EQ(data, c.data) << c.what;
    }
}

// Three threads refresh different parts of one shared object while a fourth copies it and a fifth
// walks the list into an object of its own. No refresh reads the PCI list again, so each copy must
// show its two functions whatever the refreshes are doing.
TEST_F(MPMRATest, ConcurrentWalksRefreshesAndReadsOfSharedCopies) {
    std::vector<json> list;
    for (int i = 0; i < 4; ++i) {
        json r = processor();
        r["id"] = i;
        list.push_back(r);
    }
    install(list);
    std::unique_ptr<MPMRA> mra(mpMRAFactory(log_));
    // This copy names the processor with id 0, which stays installed for the whole test, so the
    // refreshes have a processor to read.
    MPMRADataObject shared = walk().at(0);
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                if (t == 0) mra->getUpdatedMPStatus(&shared);
                if (t == 1) mra->getUpdatedNicStatus(&shared);
                if (t == 2) mra->getUpdatedMPIPAddresses(&shared);
            }
        });
    threads.emplace_back([&] {
        while (!stop) {
            MPMRADataObject copy = shared;
            std::vector<MP_PCIData> pci;
            // Bad copies are counted in an atomic and checked once the threads have ended.
            if (copy.getPCIInfo(pci) != 0 || pci.size() != 2) torn++;
        }
    });
    threads.emplace_back([&] {
        MPMRADataObject d(log_);
        for (int i = 0; i < 50; ++i)
            for (int rc = mra->getFirstData(&d); rc == 0; rc = mra->getNextData(&d)) {
            }
    });
    // Thread 3 is the copying one and runs until stop is set. Joining it in this loop would wait
    // forever, so the others are joined first and it is stopped after them.
    for (size_t i = 0; i < threads.size(); ++i)
        if (i != 3) threads[i].join();
    stop = true;
    threads[3].join();
    EXPECT_EQ(torn.load(), 0);
}

// The built-in machine: one processor, the one the "bmc" section describes, whose PCI functions
// are the management processor's functions of the PCI list.
TEST_F(MPMRATest, DefaultMachineProcessorAgreesWithTheBmcAndPciSections) {
    std::ifstream in(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
    json m = json::parse(in);
    hwsim::installJson(m);
    int end = 0;
    auto list = walk(&end);
    EXPECT_EQ(end, 2);
    ASSERT_EQ(list.size(), 1u);
    const MPMRADataObject& mp = list[0];
    // The expected values are taken from other sections of the same JSON, so a change to one
    // section alone makes the test fail.
    const json& bmc = m["bmc"];
    EXPECT_EQ(text(mp, &MPMRADataObject::getMPProductName), bmc["productName"]);
    EXPECT_EQ(text(mp, &MPMRADataObject::getMPFWVer), bmc["firmwareVersion"]);
    EXPECT_EQ(text(mp, &MPMRADataObject::getMPFWVer), "2.72");
    EXPECT_EQ(text(mp, &MPMRADataObject::getMPIPv4Addr), m["smbios"]["oem"]["rackLocation"]["bmcIpAddress"]);

    std::vector<MP_PCIData> pci;
    ASSERT_EQ(mp.getPCIInfo(pci), 0);
    std::set<std::string> fromAdapter, fromList;
    char address[32];
    for (const MP_PCIData& f : pci) {
        // Builds the text form used by the PCI list, so that {0, 1, 0, 2} becomes "0000:01:00.2"
        // and the two sets can be compared.
        std::snprintf(address, sizeof address, "%04x:%02x:%02x.%x", f.segment, f.bus, f.device, f.function);
        fromAdapter.insert(address);
    }
    for (const json& f : m["pci"]["functions"]) {
        const std::string name = f.value("deviceName", "");
        // rfind with position 0 is a test for a prefix: it selects the functions on bus 01 whose
        // device name starts with "Ovo ".
        if (f["address"].get<std::string>().rfind("0000:01:", 0) == 0 && name.rfind("Ovo ", 0) == 0)
            fromList.insert(f["address"].get<std::string>());
    }
    // The fixed set keeps the next comparison from passing with two sets that are equal but empty
    // or wrong.
    EXPECT_EQ(fromAdapter, (std::set<std::string>{"0000:01:00.0", "0000:01:00.2", "0000:01:00.4"}));
    EXPECT_EQ(fromAdapter, fromList);

    // Every getter is filled on the built-in processor, and it is enabled with a working NIC.
    for (const GetterCase& c : getterCases()) EXPECT_NE(c.read(mp), std::nullopt) << c.getter;
    mpEnabledEnum enabled;
    ASSERT_EQ(mp.getMPEnabled(enabled), 0);
    EXPECT_EQ(enabled, MP_ENABLED);
    std::unique_ptr<MPMRA> mra(mpMRAFactory(log_));
    // The walked object is reached through a const reference, and a refresh writes into its
    // argument, so it needs a copy.
    MPMRADataObject copy = mp;
    EXPECT_EQ(mra->getUpdatedNicStatus(&copy), MP_NIC_OK);

    std::string ns = "perm", name = "ipmanager", data;
    MPMRATLIF channel(log_);
    EXPECT_EQ(channel.getOvoBlobData(ns, name, data), 0);
    // The content is left open: the built-in machine only has to have some text under this name.
    EXPECT_FALSE(data.empty());
}

}  // namespace
