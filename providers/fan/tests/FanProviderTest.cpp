// The fan provider on its own: the model it builds from the adapters and what its worker runs do.
#include "framework/AssociationBase.h"
#include "FanTestSupport.h"
#include "fan/ORNFanProvider.h"
#include "fan/ORN_Fan.h"
#include "hostpath/Settings.h"

#include <map>
#include <set>
#include <sstream>

namespace fantest {
namespace {

// A method result that keeps the values delivered to it.
class MethodSink : public CmpiCpp::CmpiMethodResult {
public:
    using CmpiCpp::CmpiMethodResult::deliver;
    // An override hides the base class's other deliver() overloads; the using line above keeps
    // them callable on this type.
    void deliver(const CmpiCpp::CmpiData& value) override { values.push_back(value); }
    // Values that come with a name are dropped, so the list holds return values only and its size
    // can be compared with the number of calls.
    void deliver(const CmpiCpp::CmpiName&, const CmpiCpp::CmpiData&) override {}
    std::vector<CmpiCpp::CmpiData> values;
};

// Keeps the delivered instances in order of arrival. A request that is refused leaves the list as
// it was.
class InstanceSink : public CmpiCpp::CmpiInstanceResult {
public:
    void deliver(const CmpiCpp::CmpiInstance& instance) override { instances.push_back(instance); }
    std::vector<CmpiCpp::CmpiInstance> instances;
};

// Two fans of one group, one of them hidden: of its objects only its slot and the slot's chassis link stay.
const char* const kOneOfTwoHidden =
    "AssociatedFanSensor:1/2 Fan:1/2 FanCollection:1/1 FanElementLocation:1/2 FanInSlot:1/2 "
    "FanLocation:1/2 FanModule:1/2 FanRedundancySet:1/1 FanSlot:2/2 FanSpeedSensor:1/2 "
    "HostedFanCollection:1/1 HostedFanRedundancySet:1/1 MemberOfFanCollection:1/2 "
    "MemberOfFanRedundancy:1/2 RealizesFan:1/2 SystemFan:1/2 SystemFanSensor:1/2 SystemFanSlot:2/2 "
    "SystemPhysicalFan:1/2 ";

// One recorded PostStatus call, reduced to the two arguments the tests compare.
struct Posted {
    std::string className;
    int status;
};

class FanProviderTest : public FanTest {
protected:
    // Installs the machine first, because the provider's model is already complete when its
    // constructor returns. The separate reset() destroys the old provider before the new one is
    // made; assignment alone would keep both alive for a while. References and instance pointers
    // taken from an earlier build() are no longer valid afterwards.
    ORN::ORNFanProvider& build(const json& m) {
        install(m);
        provider_.reset();
        provider_ = std::make_unique<ORN::ORNFanProvider>(CmpiCpp::CmpiBroker(fake_.cmpi()), log_);
        return *provider_;
    }
    // Runs the worker once in the calling thread, so its effects can be checked right after. Tests
    // change the machine with set() and then call this to make the provider notice.
    void work() { EXPECT_EQ(provider_->_backgroundWorker(context_), 0); }

    // Instances of a class in collection order.
    std::vector<ORN::CmpiManagedInstance*> of(const std::string& cls) {
        // The pointers belong to the provider's collection and end with it, so they must not be
        // kept across build(). Hidden instances are included, which lets a test ask for the path
        // of an absent fan.
        std::vector<ORN::CmpiManagedInstance*> out;
        auto& c = provider_->collection();
        for (unsigned i = 0; i < c.size(); ++i)
            if (c.getManagedInstance(i)->getClassName() == cls) out.push_back(c.getManagedInstance(i));
        return out;
    }
    // "class:shown/all" for every class of the model, in alphabetical order.
    std::string census() {
        // The ordered map gives the alphabetical order the expected texts rely on, whatever the
        // order in the collection.
        std::map<std::string, std::pair<int, int>> counts;
        auto& c = provider_->collection();
        for (unsigned i = 0; i < c.size(); ++i) {
            auto* instance = c.getManagedInstance(i);
            // Drops the four characters "ORN_", so ORN_FanSlot is counted as FanSlot.
            auto& n = counts[instance->getClassName().str().substr(4)];
            n.first += instance->visible() ? 1 : 0;
            n.second += 1;
        }
        std::ostringstream out;
        // Each entry ends in a space, the last one too. Searches that include it, such as
        // "FanSpeedSensor:1/2 ", cannot match a longer number like 1/20.
        for (const auto& [cls, n] : counts) out << cls << ":" << n.first << "/" << n.second << " ";
        return out.str();
    }
    // Lists one key of each instance of the class, hidden ones included, in collection order.
    // Position i therefore means the same fan for ORN_Fan, ORN_FanModule and ORN_FanSlot, which
    // the index tests build on.
    std::vector<std::string> keys(const std::string& cls, const char* key) {
        std::vector<std::string> out;
        for (auto* i : of(cls)) out.push_back(i->getPath().getKey(key).str());
        return out;
    }
    // Every association is shown exactly while its ends of this provider are.
    void expectAssociationsFollowTheirEnds(const std::string& where) {
        auto& c = provider_->collection();
        for (unsigned i = 0; i < c.size(); ++i) {
            ORN::CmpiManagedInstance* instance = c.getManagedInstance(i);
            // For instances that are not FollowsEnds the cast gives null and they are passed over,
            // so one loop can walk the whole collection.
            if (auto* a = dynamic_cast<ORN::FollowsEnds*>(instance)) {
                EXPECT_EQ(instance->visible(), a->endsVisible()) << where << ": " << instance->getPath().str();
            }
        }
    }
    // Replaces the fake broker's answer to method calls. Every call succeeds with a uint32 of 0,
    // but only PostStatus on ORN_ComputerSystem is stored. Tests that do not call this keep the
    // fake's own behaviour, which RefusedPostStatusIsLoggedAndIgnored depends on.
    void recordPostStatus() {
        fake_.onInvoke = [this](const CMPIObjectPath* op, const char* method, const CMPIArgs* in, CMPIArgs*,
                                CMPIStatus* st) {
            CmpiCpp::CmpiObjectPath path(op);
            CmpiCpp::CmpiArgs args(in);
            if (path.getClassName() == "ORN_ComputerSystem" && std::string(method) == "PostStatus")
                posted_.push_back({args.getArg("ClassName").getString(), args.getArg("Status").getUint16()});
            // The caller may pass no status, so the pointer is checked before it is written.
            if (st) *st = CMPIStatus{CMPI_RC_OK, nullptr};
            return CMPIData{CMPI_uint32, CMPI_goodValue, {.uint32 = 0}};
        };
    }
    std::string groupStatus() {
        auto c = of("ORN_FanCollection");
        return c.empty() ? "none" : text(c[0]->getInstance(), "GroupOperationalStatus");
    }

    // Empty until build() is called; the helpers above use it unchecked, so a test has to build
    // first.
    std::unique_ptr<ORN::ORNFanProvider> provider_;
    // In order of arrival. build() does not clear it, so a test that builds several times has to
    // do so itself.
    std::vector<Posted> posted_;
};

TEST_F(FanProviderTest, BuildsThirteenObjectsPerFanThenSetsAndCollection) {
    // The third argument of fan() is its redundancy group. Fan 3 is given group 0, which no set
    // has, so it counts among the three MemberOfFanCollection but not among the two
    // MemberOfFanRedundancy.
    build(machine(json::array({fan(1), fan(2), fan(3, "OK", 0)}), json::array({group(1)})));
    EXPECT_EQ(census(),
              "AssociatedFanSensor:3/3 Fan:3/3 FanCollection:1/1 FanElementLocation:3/3 FanInSlot:3/3 "
              "FanLocation:3/3 FanModule:3/3 FanRedundancySet:1/1 FanSlot:3/3 FanSpeedSensor:3/3 "
              "HostedFanCollection:1/1 HostedFanRedundancySet:1/1 MemberOfFanCollection:3/3 "
              "MemberOfFanRedundancy:2/2 RealizesFan:3/3 SystemFan:3/3 SystemFanSensor:3/3 SystemFanSlot:3/3 "
              "SystemPhysicalFan:3/3 ");
    // The system ends are the standard paths; on this platform the chassis is the plain one.
    auto systemFan = of("ORN_SystemFan")[0]->getPath();
    EXPECT_EQ(systemFan.getKey("GroupComponent").getObjectPath(), ORN::ORNUtil::getComputerSystemPath());
    EXPECT_EQ(systemFan.getKey("PartComponent").getObjectPath(), of("ORN_Fan")[0]->getPath());
    EXPECT_EQ(of("ORN_SystemPhysicalFan")[0]->getPath().getKey("GroupComponent").getObjectPath(),
              ORN::ORNUtil::getChassisPath());
}

// Fan indexes: the adapter's ids while readable and unique, else one past the largest so far.
TEST_F(FanProviderTest, FanIndexesNeverCollide) {
    struct Case {
        std::vector<int> ids;  // 0: getFanID fails for this fan
        std::string expected;
    };
    // In the first row 4 and 7 are kept and the failed read becomes 7 + 1 = 8. The ids 21 and 22
    // could be read, but they come after the failure, so they are not used and the count goes on
    // with 9 and 10. In the last row the second 3 becomes 4, and the real 4 behind it has to move
    // to 5.
    const Case cases[] = {
        {{4, 7, 0, 21, 22}, "VTQ:ORN_Fan:4 VTQ:ORN_Fan:7 VTQ:ORN_Fan:8 VTQ:ORN_Fan:9 VTQ:ORN_Fan:10 "},
        {{0, 31, 32}, "VTQ:ORN_Fan:1 VTQ:ORN_Fan:2 VTQ:ORN_Fan:3 "},
        {{7, 4, 0}, "VTQ:ORN_Fan:7 VTQ:ORN_Fan:4 VTQ:ORN_Fan:8 "},
        {{3, 3, 4}, "VTQ:ORN_Fan:3 VTQ:ORN_Fan:4 VTQ:ORN_Fan:5 "},
    };
    for (const Case& c : cases) {
        json fans = json::array();
        int n = 100;
        for (int id : c.ids) {
            // A fan without readable id is first made with a number from 101 up. All ids are
            // erased below and only the readable ones put back, so in the end its record has no id
            // at all.
            json f = fan(id ? id : ++n);
            if (id == 0) f["failGetters"] = json::array({"getFanID"});
            fans.push_back(f);
        }
        // Records of equal ids are told apart by position.
        for (json& f : fans) f.erase("id");
        for (size_t i = 0; i < fans.size(); ++i)
            if (c.ids[i]) fans[i]["id"] = c.ids[i];
        build(machine(fans));
        std::string got;
        for (const auto& k : keys("ORN_Fan", "DeviceID")) got += k + " ";
        EXPECT_EQ(got, c.expected);
        // Every element of one fan carries the fan's index.
        EXPECT_EQ(keys("ORN_FanModule", "Tag").size(), c.ids.size());
        for (size_t i = 0; i < c.ids.size(); ++i) {
            // "VTQ:ORN_Fan:" has 12 characters, so "VTQ:ORN_Fan:8" leaves "8".
            const std::string index = keys("ORN_Fan", "DeviceID")[i].substr(12);
            EXPECT_EQ(keys("ORN_FanModule", "Tag")[i], "VTQ:ORN_FanModule:" + index);
            EXPECT_EQ(keys("ORN_FanSlot", "Tag")[i], "VTQ:ORN_FanSlot:" + index);
        }
    }
}

// No two objects of a class share a path, whatever ids the adapters give.
void expectDistinctPaths(ORN::CmpiManagedInstanceCollection& c, const std::string& where) {
    // One set serves all classes, since an object path names its class. insert() reports false in
    // its second member when the path was there before. Hidden objects are checked as well.
    std::set<std::string> seen;
    for (unsigned i = 0; i < c.size(); ++i) {
        const std::string path = c.getManagedInstance(i)->getPath().str();
        EXPECT_TRUE(seen.insert(path).second) << where << ": " << path << " twice";
    }
}

TEST_F(FanProviderTest, FanIndexesStayDistinctAtTheTopOfTheRange) {
    // The largest int, where one past the largest would overflow. Ids are held as json so that
    // null and numbers beyond int fit in the same list.
    const json kTop = 2147483647;
    const json kFails = nullptr;  // getFanID fails for this fan
    struct Case {
        std::vector<json> ids;
        std::string expected;
    };
    // When nothing is left above the largest id, the lowest free number from 1 up is taken. In the
    // third row 2 and 2147483647 are kept, the repeated 2 becomes 1, and the failed read becomes
    // 3, since 1 and 2 are taken by then. A negative id is kept, but does not pull the count below
    // 1, as the last row shows.
    const Case cases[] = {
        {{kTop, kFails, kFails}, "VTQ:ORN_Fan:2147483647 VTQ:ORN_Fan:1 VTQ:ORN_Fan:2 "},
        {{kTop, kTop, kTop}, "VTQ:ORN_Fan:2147483647 VTQ:ORN_Fan:1 VTQ:ORN_Fan:2 "},
        {{2, kTop, 2, kFails}, "VTQ:ORN_Fan:2 VTQ:ORN_Fan:2147483647 VTQ:ORN_Fan:1 VTQ:ORN_Fan:3 "},
        // An id the adapter cannot give as an int is a failed read.
        {{18446744073709551615u, 5}, "VTQ:ORN_Fan:1 VTQ:ORN_Fan:2 "},
        {{-2147483648, kFails}, "VTQ:ORN_Fan:-2147483648 VTQ:ORN_Fan:1 "},
    };
    for (const Case& c : cases) {
        json fans = json::array();
        for (size_t i = 0; i < c.ids.size(); ++i) {
            // The position gives the other fields of the record distinct values; the id itself is
            // replaced on the next line.
            json f = fan(int(i) + 1);
            f["id"] = c.ids[i];
            if (c.ids[i].is_null()) f["failGetters"] = json::array({"getFanID"});
            fans.push_back(f);
        }
        // The group adds a redundancy set and its member associations, so their paths go through
        // the distinctness check too.
        build(machine(fans, json::array({group(1)})));
        std::string got;
        for (const auto& k : keys("ORN_Fan", "DeviceID")) got += k + " ";
        EXPECT_EQ(got, c.expected);
        expectDistinctPaths(provider_->collection(), c.expected);
    }
}

TEST_F(FanProviderTest, RedundancySetKeysStayDistinct) {
    const json kFails = nullptr;  // getFanRedundancyGroupId fails for this group
    struct Case {
        std::vector<json> ids;
        std::string expected;
    };
    // A set keeps its id unless it is unreadable or already given out. In the fourth row 3 and 1
    // are kept, the second 3 becomes 4, and the real 4 is then taken and becomes 5. At the top of
    // the range the repeated id falls back to 1, as with fans.
    const Case cases[] = {
        {{1, 1}, "VTQ:ORN_FanRedundancySet:1 VTQ:ORN_FanRedundancySet:2 "},
        {{2, kFails}, "VTQ:ORN_FanRedundancySet:2 VTQ:ORN_FanRedundancySet:3 "},  // set number 2 is taken
        {{kFails, 1}, "VTQ:ORN_FanRedundancySet:1 VTQ:ORN_FanRedundancySet:2 "},
        {{3, 1, 3, 4}, "VTQ:ORN_FanRedundancySet:3 VTQ:ORN_FanRedundancySet:1 VTQ:ORN_FanRedundancySet:4 "
                       "VTQ:ORN_FanRedundancySet:5 "},
        {{2147483647, 2147483647}, "VTQ:ORN_FanRedundancySet:2147483647 VTQ:ORN_FanRedundancySet:1 "},
        {{5, 6}, "VTQ:ORN_FanRedundancySet:5 VTQ:ORN_FanRedundancySet:6 "},
    };
    for (const Case& c : cases) {
        json groups = json::array();
        for (const json& id : c.ids) {
            json g = group(1);
            g["id"] = id;
            if (id.is_null()) g["failGetters"] = json::array({"getFanRedundancyGroupId"});
            groups.push_back(g);
        }
        build(machine(json::array({fan(1), fan(2)}), groups));
        std::string got;
        for (const auto& k : keys("ORN_FanRedundancySet", "InstanceID")) got += k + " ";
        EXPECT_EQ(got, c.expected);
        expectDistinctPaths(provider_->collection(), c.expected);
    }
}

TEST_F(FanProviderTest, FanAbsentAtBuildIsHiddenWithItsAssociations) {
    build(machine(json::array({fan(1), fan(2, "Absent")}), json::array({group(1)})));
    // The absent fan is not left out of the model: the second number of each pair still counts it,
    // so it can be shown later without a rebuild.
    EXPECT_EQ(census(), kOneOfTwoHidden);
    // The hidden fan is refused like a missing one.
    InstanceSink sink;
    // EXPECT_THROW looks at the type alone. The inner handler checks the code and throws again, so
    // that both are tested.
    EXPECT_THROW(
        {
            try {
                provider_->getInstance(context_, of("ORN_Fan")[1]->getPath(), nullptr, sink);
            } catch (const CmpiCpp::CmpiStatus& s) {
                EXPECT_EQ(s.rc(), CMPI_RC_ERR_NOT_FOUND);
                throw;
            }
        },
        CmpiCpp::CmpiStatus);
    provider_->getInstance(context_, of("ORN_FanSlot")[1]->getPath(), nullptr, sink);
    // The sink is shared with the refused request, so a count of one also shows that the refusal
    // delivered nothing.
    EXPECT_EQ(sink.instances.size(), 1u);
}

TEST_F(FanProviderTest, ModelFromPartialAdapterData) {
    struct Case {
        const char* what;
        json machine;
        const char* has;    // part of the census
        const char* lacks;  // not part of it
    };
    // A set whose id cannot be read gets a number for its key, but that number does not attract
    // members: fan 1 names group 2 and still joins nothing.
    json noIdGroup = group(2);
    noIdGroup["failGetters"] = json::array({"getFanRedundancyGroupId"});
    // A fan's unreadable group counts as -1. It therefore matches the set whose id really reads
    // -1, and the two fans end up as members of one set each.
    json ungroupable = fan(2);
    ungroupable["failGetters"] = json::array({"getFanRedundancyGroupId"});
    // The error strikes at the second record, so the third fan is not reached although nothing is
    // wrong with it; only fan 1 is in the model.
    json failingSecond = fan(2);
    failingSecond["enumError"] = 5;
    // clang-format off
    const Case cases[] = {
        {"nothing at all", machine(json::array()), "", "Fan"},
        {"groups without fans", machine(json::array(), json::array({group(1)})), "FanCollection:1/1 FanRedundancySet:1/1 HostedFanCollection:1/1 HostedFanRedundancySet:1/1 ", "Member"},
        {"a group without readable id has no members", machine(json::array({fan(1, "OK", 2)}), json::array({group(1), noIdGroup})), "FanRedundancySet:2/2", "MemberOfFanRedundancy"},
        {"a fan without readable group joins a group whose id reads -1", machine(json::array({fan(1), ungroupable}), json::array({group(1), group(-1)})), "MemberOfFanRedundancy:2/2", ""},
        {"an enumeration error ends the fans", machine(json::array({fan(1), failingSecond, fan(3)})), "Fan:1/1 ", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        build(c.machine);
        const std::string got = census();
        EXPECT_NE(got.find(c.has), std::string::npos) << c.what << ": " << got;
        // An empty text is found at position 0 of any string, so a row with nothing to exclude
        // would fail without this guard. An empty "has" passes for the same reason and needs none.
        if (*c.lacks) {
            EXPECT_EQ(got.find(c.lacks), std::string::npos) << c.what << ": " << got;
        }
    }
    // The second group is numbered 2 although its id cannot be read.
    build(machine(json::array(), json::array({group(1), noIdGroup})));
    EXPECT_EQ(keys("ORN_FanRedundancySet", "InstanceID"),
              (std::vector<std::string>{"VTQ:ORN_FanRedundancySet:1", "VTQ:ORN_FanRedundancySet:2"}));
}

TEST_F(FanProviderTest, MissingAdaptersMeanNoRecords) {
    json m = machine(json::array({fan(1)}), json::array({group(1)}));
    // With only the fan adapter missing, the group still yields its set and the collection. When
    // the redundancy adapter is missing too, no collection is made either.
    m["fans"]["adapter"] = {{"fanMissing", true}};
    build(m);
    EXPECT_EQ(census(), "FanCollection:1/1 FanRedundancySet:1/1 HostedFanCollection:1/1 HostedFanRedundancySet:1/1 ");
    work();

    m["fans"]["adapter"] = {{"fanMissing", true}, {"redundancyMissing", true}};
    build(m);
    EXPECT_EQ(census(), "");
    // The hook would record a post if there were one. Without a collection the worker has no
    // status to report, so the run must stay silent and still answer 0.
    recordPostStatus();
    work();
    EXPECT_TRUE(posted_.empty());
    EXPECT_TRUE(indications().empty());
}

TEST_F(FanProviderTest, PartitionedPlatformNamesTheChassisByTheFirstFansBlade) {
    struct Case {
        const char* what;
        json fans;
        const char* tag;
    };
    json onBlade = fan(1);
    onBlade["physloc"] = "FF-FF-FF-03-FF-01-FF-63";
    // The chassis tag comes from the first fan alone. In the first row the second fan is not on
    // blade 3, yet the associations of both must name chassis 3. Without a blade byte, or without
    // any location, the tag falls back to 1.
    const Case cases[] = {
        {"first fan on blade 3", json::array({onBlade, fan(2)}), "3"},
        {"fan without blade byte", json::array({fan(1)}), "1"},
        {"fan without location", json::array({json{{"id", 1}, {"status", "OK"}}}), "1"},
    };
    for (const Case& c : cases) {
        json m = machine(c.fans);
        m["bmc"] = {
            {"present", true}, {"manufacturerId", ORN::Settings::kMakerIpmiManufacturerId}, {"productId", 0x8203}};
        m["smbios"] = {{"system",
                        {{"manufacturer", "Veltron Company"},
                         {"productName", "ProServ TZ"},
                         {"family", ORN::Settings::kPartitionedFamilies[0]}}}};
        build(m);
        for (auto* a : of("ORN_SystemPhysicalFan"))
            EXPECT_EQ(a->getPath().getKey("GroupComponent").getObjectPath().getKey("Tag").str(), c.tag) << c.what;
    }
    // No fan at all on that platform: nothing to read a location from, and nothing breaks.
    json m = machine(json::array(), json::array({group(1)}));
    m["smbios"] = {{"system", {{"family", ORN::Settings::kPartitionedFamilies[0]}}}};
    build(m);
    EXPECT_EQ(of("ORN_FanRedundancySet").size(), 1u);
}

TEST_F(FanProviderTest, RemovedFanHidesWithEverythingThatNeedsItAndComesBack) {
    build(machine(json::array({fan(1), fan(2)}), json::array({group(1)})));
    // Alerts are off in a new provider, so without this call the event checks below would find
    // nothing.
    provider_->enableIndications(context_);
    // Taken while both fans are present, to prove later that the returned fan brings back
    // everything that was hidden with it.
    const std::string all = census();
    // A run without any change must raise no alert, so the events below can only come from the
    // status changes.
    work();
    EXPECT_TRUE(indications().empty());

    set("/fans/items/0/status", "Absent");
    work();
    EXPECT_EQ(eventIds(), std::vector<std::string>{"1"});
    EXPECT_EQ(census(), kOneOfTwoHidden);
    expectAssociationsFollowTheirEnds("removed");

    // Alerts pile up across runs; clearing them lets the next check see only what the return of
    // the fan caused.
    clearIndications();
    set("/fans/items/0/status", "OK");
    work();
    EXPECT_EQ(eventIds(), std::vector<std::string>{"2"});
    EXPECT_EQ(census(), all);
    expectAssociationsFollowTheirEnds("reinserted");
}

TEST_F(FanProviderTest, SpeedSensorIsShownWhileItsFanIsPresentAndGivesASpeed) {
    // Without rpm and percent the fan gives no speed. Its sensor is hidden although the fan is
    // present, while the second sensor is hidden because its fan is absent: 0 of 2 for two
    // different reasons.
    json silent = fan(1);
    silent.erase("rpm");
    silent.erase("percent");
    build(machine(json::array({silent, fan(2, "Absent")})));
    EXPECT_NE(census().find("AssociatedFanSensor:0/2 "), std::string::npos) << census();
    EXPECT_NE(census().find("FanSpeedSensor:0/2 "), std::string::npos) << census();

    set("/fans/items/0/rpm", 4800);
    set("/fans/items/1/status", "OK");
    // Both reasons are gone now, and one run has to show both sensors. The rpm value is enough;
    // percent stays missing.
    work();
    EXPECT_NE(census().find("FanSpeedSensor:2/2 "), std::string::npos) << census();
    EXPECT_NE(census().find("SystemFanSensor:2/2 "), std::string::npos) << census();
    EXPECT_NE(census().find("AssociatedFanSensor:2/2 "), std::string::npos) << census();

    set("/fans/items/0/failGetters", json::array({"getFanSpeed"}));
    work();
    // A speed that can no longer be read hides the sensor and its associations only; the fan
    // itself stays shown.
    EXPECT_NE(census().find("FanSpeedSensor:1/2 "), std::string::npos) << census();
    EXPECT_NE(census().find("Fan:2/2 "), std::string::npos) << census();
    expectAssociationsFollowTheirEnds("speed lost");
}

TEST_F(FanProviderTest, IndicationSwitchesAndHeartbeat) {
    // Must come before build(), because the provider looks for the flag only while it is being
    // made.
    createHeartbeatFlag();
    build(machine(json::array({fan(1)})));
    // Off until the object manager turns them on.
    work();
    EXPECT_TRUE(indications().empty());
    provider_->enableIndications(context_);
    // Each run gives exactly one heartbeat, so neither the first run nor an earlier heartbeat
    // makes a difference.
    for (int run = 1; run <= 3; ++run) {
        clearIndications();
        work();
        EXPECT_EQ(eventIds(), std::vector<std::string>{"100"}) << "run " << run;
    }
    // Deactivating a filter leaves them on; only disableIndications stops alerts and heartbeat.
    provider_->deactivateFilter(context_, nullptr, "ORN_FanIndication", CmpiCpp::CmpiObjectPath(), true);
    clearIndications();
    set("/fans/items/0/status", "Failed");
    work();
    // The order is part of the check: alerts of the run come first, the heartbeat last.
    EXPECT_EQ(eventIds(), (std::vector<std::string>{"3", "100"}));
    provider_->disableIndications(context_);
    clearIndications();
    set("/fans/items/0/status", "OK");
    work();
    // The recovered fan would raise an alert and the flag a heartbeat; while indications are
    // disabled neither goes out.
    EXPECT_TRUE(indications().empty());
    provider_->activateFilter(context_, nullptr, "ORN_FanIndication", CmpiCpp::CmpiObjectPath(), true);
    // Activating a filter is a second way to turn indications on, without a call of
    // enableIndications().
    EXPECT_TRUE(provider_->indicationsEnabled());

    // The flag counts only when the provider is made.
    std::filesystem::remove(root_ + "/tmp/ORN.heartbeats");
    work();
    // What the first run after switching on has sent is thrown away, so the next check covers one
    // run without a change, made after the flag was removed.
    clearIndications();
    work();
    EXPECT_EQ(eventIds(), std::vector<std::string>{"100"});
    build(machine(json::array({fan(1)})));
    provider_->enableIndications(context_);
    // The provider was made while no flag existed, so creating it now must have no effect.
    createHeartbeatFlag();
    clearIndications();
    work();
    EXPECT_TRUE(indications().empty());
}

TEST_F(FanProviderTest, EveryRunPostsTheCollectionStatus) {
    // The rows show how fan and set states combine. A failed fan posts 3 while it has a redundancy
    // group and 6 when it stands alone. Removing a fan does not wipe out its failure: Failed,
    // Absent, OK posts 3, 3, 2, whereas a fan removed while well leaves 2. Set state 3 counts only
    // when seen again: the first run still posts 2, the second 3.
    struct Case {
        const char* what;
        json machine;
        std::vector<json> runs;  // per run: the status of fan 1 (and of group 1 when given as [fan, group])
        std::vector<int> posted;
    };
    // clang-format off
    const Case cases[] = {
        {"all well", machine(json::array({fan(1), fan(2)}), json::array({group(1)})), {"OK", "OK"}, {2, 2}},
        {"grouped fan failed", machine(json::array({fan(1), fan(2)}), json::array({group(1)})), {"Failed"}, {3}},
        {"lone fan failed", machine(json::array({fan(1, "OK", 0)})), {"Failed", "OK"}, {6, 2}},
        {"lone fan absent", machine(json::array({fan(1, "OK", 0)})), {"Absent"}, {2}},
        {"grouped fan removed after failing", machine(json::array({fan(1), fan(2)}), json::array({group(1)})), {"Failed", "Absent", "OK"}, {3, 3, 2}},
        {"grouped fan removed while well", machine(json::array({fan(1), fan(2)}), json::array({group(1)})), {"Absent"}, {2}},
        {"set failed", machine(json::array({fan(1)}), json::array({group(1)})), {json::array({"OK", 4})}, {6}},
        {"set non-redundant only from the second fold on", machine(json::array({fan(1)}), json::array({group(1)})), {json::array({"OK", 3}), json::array({"OK", 3})}, {2, 3}},
        {"set booted non-redundant", machine(json::array({fan(1)}), json::array({group(1, "NonRedundant")})), {"OK", "OK"}, {2, 2}},
    };
    // clang-format on
    for (const Case& c : cases) {
        build(c.machine);
        // Clears what the previous row recorded. The hook from that row is still in place during
        // build(), so the list is emptied after building, not before.
        posted_.clear();
        recordPostStatus();
        for (const json& r : c.runs) {
            set("/fans/items/0/status", r.is_array() ? r[0] : r);
            // A plain status changes the fan only and leaves the group as the machine was built
            // with.
            if (r.is_array()) set("/fans/redundancyGroups/0/state", r[1]);
            work();
        }
        std::vector<int> got;
        for (const Posted& p : posted_) {
            EXPECT_EQ(p.className, "ORN_FanCollection") << c.what;
            got.push_back(p.status);
        }
        // Comparing whole lists also checks the count: exactly one post for each run, even when
        // the status has not changed.
        EXPECT_EQ(got, c.posted) << c.what;
    }
}

TEST_F(FanProviderTest, RefusedPostStatusIsLoggedAndIgnored) {
    build(machine(json::array({fan(1)})));
    logcore::Capture capture;
    // recordPostStatus() is left out here on purpose of the test, so the fake broker refuses the
    // call. work() still expects 0, which shows that the error does not leave the worker.
    work();
    size_t ignored = 0;
    // rfind() with position 0 can match only at the start, so this counts messages that begin with
    // the text, whatever error follows it.
    for (const auto& m : capture.messages())
        ignored += m.rfind("ignoring exception thrown in invokeMethod() upcall in ORNUtil::postStatus(): ", 0) == 0;
    EXPECT_EQ(ignored, 1u);
}

TEST_F(FanProviderTest, PerformWorkAnswersZeroAndOtherMethodsOne) {
    build(machine(json::array({fan(1)})));
    MethodSink sink;
    // The name is given in lower case and must still be taken as the work method; the answer then
    // comes through the sink like any other return value.
    provider_->invokeMethod(context_, CmpiCpp::CmpiObjectPath(), "performwork", CmpiCpp::CmpiArgs(), sink);
    provider_->invokeMethod(context_, CmpiCpp::CmpiObjectPath(), "Reset", CmpiCpp::CmpiArgs(), sink);
    ASSERT_EQ(sink.values.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(sink.values[i].getType(), CMPI_uint32);
        // The position doubles as the expected answer: 0 for performwork at index 0, and 1 for the
        // unknown Reset at index 1, which is answered with a value and not with an exception.
        EXPECT_EQ(sink.values[i].getUint32(), i);
    }
    EXPECT_EQ(provider_->unloadOK(context_), 2);
}

}  // namespace
}  // namespace fantest
