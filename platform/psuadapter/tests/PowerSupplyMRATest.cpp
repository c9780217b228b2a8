#include "psuadapter/PowerSupplyMRA.h"

#include "hostpath/ScratchRoot.h"
#include "hwsim/Machine.h"
#include "simrecords/AdapterTesting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <thread>

using json = nlohmann::json;
using namespace simrecords::testing;

namespace {

class PsuAdapterTest : public ORN::ScratchRootTest {
protected:
    static void install(json supplies, json groups = json::array(), json subsystems = json::array()) {
        hwsim::installJson({{"power",
                             {{"supplies", std::move(supplies)},
                              {"redundancyGroups", std::move(groups)},
                              {"subsystems", std::move(subsystems)}}}});
    }

    // Every record a fresh adapter of the factory hands out, and the code that ended the walk.
    template <class Object, class Adapter>
    std::vector<Object> walk(Adapter* (*factory)(Logger&), int* endCode = nullptr) {
        std::unique_ptr<Adapter> mra(factory(log_));
        return simrecords::testing::walkAll<Object>(*mra, log_, endCode);
    }
    std::vector<PowerSupplyMRADataObject> supplies(int* endCode = nullptr) {
        return walk<PowerSupplyMRADataObject>(powerSupplyMRAFactory, endCode);
    }
    std::vector<PowerSupplyMRARedundancyDataObject> groups(int* endCode = nullptr) {
        return walk<PowerSupplyMRARedundancyDataObject>(powerSupplyRedundancyMRAFactory, endCode);
    }
    std::vector<PowerSupplyMRASubsystemDataObject> subsystems(int* endCode = nullptr) {
        return walk<PowerSupplyMRASubsystemDataObject>(powerSupplySubsystemMRAFactory, endCode);
    }

    Logger log_{"psutest"};
};

// The three walks end with 2, or with a record's own code, and start over on getFirstData.
TEST_F(PsuAdapterTest, WalksEndWithTwoOrTheRecordsCode) {
    struct Case {
        const char* what;
        json power;
        size_t supplies, groups, subsystems;
        int supplyEnd, groupEnd, subsystemEnd;
    };
    // clang-format off
    const Case cases[] = {
        {"no power section", nullptr, 0, 0, 0, 2, 2, 2},
        {"empty lists", {{"supplies", json::array()}, {"redundancyGroups", json::array()}}, 0, 0, 0, 2, 2, 2},
        {"lists that are no lists", {{"supplies", 1}, {"redundancyGroups", "x"}, {"subsystems", {{"a", 1}}}}, 0, 0, 0, 2, 2, 2},
        {"all there", {{"supplies", json::array({{{"id", 1}}, {{"id", 2}}})}, {"redundancyGroups", json::array({{{"id", 1}}})}, {"subsystems", json::array({json::object()})}}, 2, 1, 1, 2, 2, 2},
        {"second supply refused, group refused first", {{"supplies", json::array({{{"id", 1}}, {{"id", 2}, {"enumError", 12}}, {{"id", 3}}})}, {"redundancyGroups", json::array({{{"id", 1}, {"enumError", 3}}})}, {"subsystems", json::array({{{"enumError", 4}}})}}, 1, 0, 0, 12, 3, 4},
        {"a record that is no object", {{"supplies", json::array({{{"id", 1}}, "x"})}}, 1, 0, 0, 1, 2, 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        hwsim::installJson(c.power.is_null() ? json::object() : json{{"power", c.power}});
        int supplyEnd = 0, groupEnd = 0, subsystemEnd = 0;
        EXPECT_EQ(supplies(&supplyEnd).size(), c.supplies) << c.what;
        EXPECT_EQ(groups(&groupEnd).size(), c.groups) << c.what;
        EXPECT_EQ(subsystems(&subsystemEnd).size(), c.subsystems) << c.what;
        EXPECT_EQ(supplyEnd, c.supplyEnd) << c.what;
        EXPECT_EQ(groupEnd, c.groupEnd) << c.what;
        EXPECT_EQ(subsystemEnd, c.subsystemEnd) << c.what;
    }

    install(json::array({{{"id", 8}}, {{"id", 9}}}));
    std::unique_ptr<PowerSupplyMRA> mra(powerSupplyMRAFactory(log_));
    PowerSupplyMRADataObject o(log_);
    ASSERT_EQ(mra->getFirstData(false, o), 0);
    ASSERT_EQ(mra->getNextData(false, o), 0);
    EXPECT_EQ(mra->getNextData(false, o), 2);
    EXPECT_EQ(mra->getNextData(true, o), 2);
    ASSERT_EQ(mra->getFirstData(true, o), 0);
    int id = 0;
    ASSERT_EQ(o.getPowerSupplyRedundancyGroupId(id), 1) << "no group given";
}

TEST_F(PsuAdapterTest, EachFactoryCanBeMadeToGiveNoAdapter) {
    const char* const switches[] = {"supplyMissing", "subsystemMissing", "redundancyMissing"};
    for (const char* missing : switches) {
        hwsim::installJson({{"power", {{"adapter", {{missing, true}}}}}});
        std::unique_ptr<PowerSupplyMRA> s(powerSupplyMRAFactory(log_));
        std::unique_ptr<PowerSupplySubsystemMRA> p(powerSupplySubsystemMRAFactory(log_));
        std::unique_ptr<PowerSupplyRedundancyMRA> r(powerSupplyRedundancyMRAFactory(log_));
        EXPECT_EQ(s == nullptr, std::string(missing) == "supplyMissing") << missing;
        EXPECT_EQ(p == nullptr, std::string(missing) == "subsystemMissing") << missing;
        EXPECT_EQ(r == nullptr, std::string(missing) == "redundancyMissing") << missing;
    }
    // A switch that is not true (or no bool at all) leaves the factory working.
    hwsim::installJson({{"power", {{"adapter", {{"supplyMissing", "yes"}, {"redundancyMissing", false}}}}}});
    EXPECT_NE(std::unique_ptr<PowerSupplyMRA>(powerSupplyMRAFactory(log_)), nullptr);
    EXPECT_NE(std::unique_ptr<PowerSupplyRedundancyMRA>(powerSupplyRedundancyMRAFactory(log_)), nullptr);
}

// Copies outlive their adapter and report the machine of each call: a worker that keeps the
// copy it made at the build sees a supply fail, move in the list and go away.
TEST_F(PsuAdapterTest, CopiesAreLiveViewsOfTheirOwnRecord) {
    install(json::array({{{"id", 1}, {"status", "OK"}, {"watts", 180}}, {{"id", 2}, {"status", "OK"}}}),
            json::array({{{"id", 1}, {"state", "FullyRedundant"}}}),
            json::array({{{"picFirmwareVersion", "1.02"}}}));
    std::vector<PowerSupplyMRADataObject> list = supplies();  // the adapter is deleted here
    ASSERT_EQ(list.size(), 2u);
    PowerSupplyMRADataObject second = list[1];
    PowerSupplyMRARedundancyDataObject group = groups().at(0);
    PowerSupplyMRASubsystemDataObject controller = subsystems().at(0);

    hwsim::set("/power/supplies/1/status", "Failed");
    hwsim::set("/power/supplies/0/watts", 355);
    hwsim::set("/power/redundancyGroups/0/state", "Lost");
    hwsim::set("/power/subsystems/0/picFirmwareVersion", "1.04");
    powerSupplyStatusEnum status;
    unsigned watts = 0;
    powerSupplyRedundancyStateEnum state;
    std::string version;
    ASSERT_EQ(second.getPowerSupplyStatus(status), 0);
    EXPECT_EQ(status, POWER_SUPPLY_STATUS_FAILED);
    ASSERT_EQ(list[0].getPowerSupplyTotalOutputPower(watts), 0);
    EXPECT_EQ(watts, 355u);
    ASSERT_EQ(group.getPowerSupplyRedundancyState(state), 0);
    EXPECT_EQ(state, POWER_SUPPLY_REDUNDANCY_LOST);
    ASSERT_EQ(controller.getPowerControllerPICFirmwareVersion(version), 0);
    EXPECT_EQ(version, "1.04");

    // Reordered, supply 2 is still itself; taken out, it reads nothing.
    hwsim::set("/power/supplies", json::array({{{"id", 2}, {"status", "NotPresent"}}, {{"id", 1}}}));
    ASSERT_EQ(second.getPowerSupplyStatus(status), 0);
    EXPECT_EQ(status, POWER_SUPPLY_STATUS_NOT_PRESENT);
    hwsim::set("/power/supplies", json::array({{{"id", 1}}}));
    EXPECT_NE(second.getPowerSupplyStatus(status), 0);

    // An object no adapter filled has no record.
    PowerSupplyMRADataObject empty;
    EXPECT_FALSE(empty.filled());
    EXPECT_TRUE(second.filled());
    EXPECT_NE(empty.getPowerSupplyStatus(status), 0);
}

// Each supply getter: the field it reads, what it accepts, what it refuses, and its switch.
TEST_F(PsuAdapterTest, SupplyGettersReadTheirFields) {
    using O = PowerSupplyMRADataObject;
    const Read<O> location = reader<O, physloc_t>(&O::getPhysLoc);
    const Read<O> locationText = reader<O, std::string>(&O::getPhysLoc);
    const Read<O> name = reader(&O::getPowerSupplyName);
    const Read<O> status = reader(&O::getPowerSupplyStatus);
    const Read<O> extended = reader(&O::getPowerSupplyExtendedStatus);
    const Read<O> type = reader(&O::getPowerSupplyType);
    const Read<O> watts = reader(&O::getPowerSupplyTotalOutputPower);
    const Read<O> group = reader(&O::getPowerSupplyRedundancyGroupId);
    const std::vector<std::pair<GetterCase, Read<O>>> cases = {
        {{"getPhysLoc", "physloc", "FF-FF-FF-FF-FF-02-FF-40", "FF-FF-FF-FF-FF-02-FF-40"}, location},
        {{"getPhysLoc", "physloc", json::array({0x40, 0xFF, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), "FF-FF-FF-FF-FF-01-FF-40"},
         location},
        {{"getPhysLoc", "physloc", "PS 1", nullptr}, location},
        {{"getPhysLocText", "locationText", "2", "2"}, locationText},
        {{"getPhysLocText", "locationText", 2, nullptr}, locationText},
        {{"getPowerSupplyName", "name", "800W Hot Plug", "800W Hot Plug"}, name},
        {{"getPowerSupplyName", "name", "", ""}, name},
        {{"getPowerSupplyName", "name", 800, nullptr}, name},
        {{"getPowerSupplyPartNumber", "partNumber", "865414-B21", "865414-B21"}, reader(&O::getPowerSupplyPartNumber)},
        {{"getPowerSupplySerialNumber", "serialNumber", "5WBXT0A4DB71AB", "5WBXT0A4DB71AB"},
         reader(&O::getPowerSupplySerialNumber)},
        {{"getPowerSupplySerialNumber", "serialNumber", nullptr, nullptr}, reader(&O::getPowerSupplySerialNumber)},
        {{"getPowerSupplyType", "type", "Chassis", "1"}, type},
        {{"getPowerSupplyType", "type", "softwaredefined", "2"}, type},
        {{"getPowerSupplyType", "type", 7, "7"}, type},
        {{"getPowerSupplyType", "type", "Rack", nullptr}, type},
        {{"getPowerSupplyStatus", "status", "OK", "1"}, status},
        {{"getPowerSupplyStatus", "status", "InputLost", "4"}, status},
        {{"getPowerSupplyStatus", "status", "PredictedFailure", "5"}, status},
        {{"getPowerSupplyStatus", "status", "NotPresent", "6"}, status},
        {{"getPowerSupplyStatus", "status", 0, "0"}, status},
        {{"getPowerSupplyStatus", "status", "Absent", nullptr}, status},
        {{"getPowerSupplyExtendedStatus", "extendedStatus", "None", "0"}, extended},
        {{"getPowerSupplyExtendedStatus", "extendedStatus", "InputLoss", "5"}, extended},
        {{"getPowerSupplyExtendedStatus", "extendedStatus", "VauxLow", "14"}, extended},
        {{"getPowerSupplyExtendedStatus", "extendedStatus", 99, "99"}, extended},
        {{"getPowerSupplyExtendedStatus", "extendedStatus", 1e10, nullptr}, extended},
        {{"powerSupplyHotPluggable", "hotPluggable", true, "true"}, reader(&O::powerSupplyHotPluggable)},
        {{"powerSupplyHotPluggable", "hotPluggable", "true", nullptr}, reader(&O::powerSupplyHotPluggable)},
        {{"getPowerSupplyTotalOutputPower", "watts", 182, "182"}, watts},
        {{"getPowerSupplyTotalOutputPower", "watts", 4294967295ULL, "4294967295"}, watts},
        {{"getPowerSupplyTotalOutputPower", "watts", 4294967296ULL, nullptr}, watts},
        {{"getPowerSupplyTotalOutputPower", "watts", -1, nullptr}, watts},
        {{"getPowerSupplyTotalOutputPower", "watts", 182.5, nullptr}, watts},
        {{"getPowerSupplyRedundancyGroupId", "redundancyGroup", 1, "1"}, group},
        {{"getPowerSupplyRedundancyGroupId", "redundancyGroup", -1, "-1"}, group},
        {{"getPowerSupplyRedundancyGroupId", "redundancyGroup", 3000000000LL, nullptr}, group},
    };
    checkGetters<O>(cases, [this](json record) {
        record["id"] = 1;
        install(json::array({record}));
        return supplies().at(0);
    });
}

// The two location forms have their own switches.
TEST_F(PsuAdapterTest, LocationFormsFailApart) {
    install(json::array({{{"id", 1},
                          {"physloc", "FF-FF-FF-FF-FF-01-FF-40"},
                          {"locationText", "1"},
                          {"failGetters", {"getPhysLocText"}}}}));
    PowerSupplyMRADataObject supply = supplies().at(0);
    physloc_t loc = BMC_physloc_NULL;
    std::string text;
    EXPECT_EQ(supply.getPhysLoc(loc), 0);
    EXPECT_NE(supply.getPhysLoc(text), 0);
    hwsim::set("/power/supplies/0/failGetters", json::array({"getPhysLoc"}));
    EXPECT_NE(supply.getPhysLoc(loc), 0);
    ASSERT_EQ(supply.getPhysLoc(text), 0);
    EXPECT_EQ(text, "1");
}

TEST_F(PsuAdapterTest, RedundancyGroupGetters) {
    install(json::array(), json::array({{{"id", 4}, {"min", 1}, {"max", 2}, {"state", 2}},
                                        {{"id", 5}, {"state", 9}, {"failGetters", {"getPowerSupplyMinRequiredForRedundancyToRun"}}},
                                        {{"min", "one"}}}));
    auto list = groups();
    ASSERT_EQ(list.size(), 3u);
    int n = 0;
    powerSupplyRedundancyStateEnum state;
    ASSERT_EQ(list[0].getPowerSupplyRedundancyGroupId(n), 0);
    EXPECT_EQ(n, 4);
    ASSERT_EQ(list[0].getPowerSupplyMinRequiredForRedundancyToRun(n), 0);
    EXPECT_EQ(n, 1);
    ASSERT_EQ(list[0].getPowerSupplyMaxSupportedForRedundancy(n), 0);
    EXPECT_EQ(n, 2);
    ASSERT_EQ(list[0].getPowerSupplyRedundancyState(state), 0);
    EXPECT_EQ(state, POWER_SUPPLY_REDUNDANCY_REDUCED);
    // A state outside the names passes as it is; its user decides what it means.
    ASSERT_EQ(list[1].getPowerSupplyRedundancyState(state), 0);
    EXPECT_EQ(static_cast<int>(state), 9);
    EXPECT_NE(list[1].getPowerSupplyMinRequiredForRedundancyToRun(n), 0);
    EXPECT_NE(list[1].getPowerSupplyMaxSupportedForRedundancy(n), 0);
    // No id: no id to read and no state to derive; a min that is no number does not read.
    EXPECT_NE(list[2].getPowerSupplyRedundancyGroupId(n), 0);
    EXPECT_NE(list[2].getPowerSupplyRedundancyState(state), 0);
    EXPECT_NE(list[2].getPowerSupplyMinRequiredForRedundancyToRun(n), 0);
    hwsim::set("/power/redundancyGroups/0/failGetters", json::array({"getPowerSupplyRedundancyState"}));
    EXPECT_NE(list[0].getPowerSupplyRedundancyState(state), 0);
}

// Without a state of its own a group's state is what its delivering supplies make it.
TEST_F(PsuAdapterTest, GroupStateFollowsItsSupplies) {
    struct Case {
        std::vector<json> members;  // the group's supplies' statuses
        int min, max;
        powerSupplyRedundancyStateEnum expected;
    };
    const Case cases[] = {
        {{"OK", "OK"}, 1, 2, POWER_SUPPLY_REDUNDANCY_FULLY_REDUNDANT},
        {{"OK", "Degraded"}, 1, 2, POWER_SUPPLY_REDUNDANCY_FULLY_REDUNDANT},
        {{"OK", "PredictedFailure"}, 1, 2, POWER_SUPPLY_REDUNDANCY_FULLY_REDUNDANT},
        {{"OK", "Failed"}, 1, 2, POWER_SUPPLY_REDUNDANCY_LOST},
        {{"OK", "InputLost"}, 1, 2, POWER_SUPPLY_REDUNDANCY_LOST},
        {{"OK", "NotPresent"}, 1, 2, POWER_SUPPLY_REDUNDANCY_LOST},
        {{"Failed", "NotPresent"}, 1, 2, POWER_SUPPLY_REDUNDANCY_FAILED},
        {{"OK", "OK", "OK", "Failed"}, 2, 4, POWER_SUPPLY_REDUNDANCY_REDUCED},
        {{"OK", 0, "bogus"}, 1, 3, POWER_SUPPLY_REDUNDANCY_LOST},
        {{}, 0, 2, POWER_SUPPLY_REDUNDANCY_LOST},
    };
    for (const Case& c : cases) {
        json list = json::array();
        int id = 1;
        for (const json& status : c.members) list.push_back({{"id", id++}, {"redundancyGroup", 3}, {"status", status}});
        list.push_back({{"id", 50}, {"redundancyGroup", 4}, {"status", "OK"}});  // another group's supply
        list.push_back({{"id", 51}, {"status", "OK"}});                          // a supply of no group
        install(list, json::array({{{"id", 3}, {"min", c.min}, {"max", c.max}}}));
        powerSupplyRedundancyStateEnum state;
        ASSERT_EQ(groups().at(0).getPowerSupplyRedundancyState(state), 0);
        EXPECT_EQ(state, c.expected) << c.members.size() << " supplies, min " << c.min << " max " << c.max;
    }
}

// A request thread and the worker read the same copies while the machine changes, and two
// threads walk one adapter: every record goes to exactly one of them.
TEST_F(PsuAdapterTest, SafeFromSeveralThreads) {
    json list = json::array();
    for (int i = 1; i <= 40; ++i) list.push_back({{"id", i}, {"status", "OK"}, {"watts", 100 + i}});
    install(list, json::array({{{"id", 1}, {"min", 1}, {"max", 2}}}));
    const std::vector<PowerSupplyMRADataObject> copies = supplies();
    ASSERT_EQ(copies.size(), 40u);

    std::atomic<bool> stop{false};
    std::atomic<int> badReads{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                for (const auto& c : copies) {
                    powerSupplyStatusEnum s;
                    unsigned w = 0;
                    if (c.getPowerSupplyStatus(s) == 0 && s != POWER_SUPPLY_STATUS_OK && s != POWER_SUPPLY_STATUS_FAILED)
                        ++badReads;
                    if (c.getPowerSupplyTotalOutputPower(w) == 0 && (w <= 100 || w > 140)) ++badReads;
                }
            }
        });
    }
    for (int round = 0; round < 20; ++round)
        hwsim::set("/power/supplies/" + std::to_string(round % 40) + "/status", round % 2 ? "OK" : "Failed");
    stop = true;
    for (auto& t : readers) t.join();
    EXPECT_EQ(badReads.load(), 0);

    std::unique_ptr<PowerSupplyMRA> shared(powerSupplyMRAFactory(log_));
    PowerSupplyMRADataObject first(log_);
    ASSERT_EQ(shared->getFirstData(false, first), 0);
    std::mutex seenMutex;
    std::multiset<int> seen;
    unsigned firstWatts = 0;
    ASSERT_EQ(first.getPowerSupplyTotalOutputPower(firstWatts), 0);
    seen.insert(static_cast<int>(firstWatts));
    std::vector<std::thread> walkers;
    for (int t = 0; t < 2; ++t) {
        walkers.emplace_back([&] {
            PowerSupplyMRADataObject o(log_);
            while (shared->getNextData(false, o) == 0) {
                unsigned w = 0;
                ASSERT_EQ(o.getPowerSupplyTotalOutputPower(w), 0);
                std::lock_guard<std::mutex> lock(seenMutex);
                seen.insert(static_cast<int>(w));
            }
        });
    }
    for (auto& t : walkers) t.join();
    ASSERT_EQ(seen.size(), 40u);
    for (int i = 1; i <= 40; ++i) EXPECT_EQ(seen.count(100 + i), 1u) << i;
}

}  // namespace
