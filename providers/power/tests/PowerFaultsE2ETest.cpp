// The power provider on machines that go wrong: missing adapters, walk errors, failing getters,
// out-of-range values, no data store directory, a failing include filter, the BMC down, a
// Vessa9 server's text locations and a machine without power hardware.
#include "PowerCimomSupport.h"

namespace powere2e {
namespace {

// Runs the power provider on faulty machine descriptions and checks that requests still answer, or
// fail in the expected way, and that the log says why. with() adds one setting to a copy of a
// supply record; survey() sends the same set of requests to any machine and returns the answers
// together with the log. Most tests only describe a machine and compare the survey, adding
// requests of their own through its callback. The data store test does without survey(), since it
// has to repair the directory between two requests.
json with(json record, const char* key, json value) {
    record[key] = std::move(value);
    return record;
}

// Each scenario's view of the model, as a client sees it, and the log.
class PowerFaultsE2ETest : public PowerE2ETest {
protected:
    // The callback runs after the worker run, on the same Cli, so it sees the provider as the
    // survey left it; without a callback that step is skipped. The log is read once isolated() has
    // returned and is added to the same result.
    json survey(const json& m, const std::function<void(Cli&, json&)>& more = nullptr) {
        json r = isolated(m, [&] {
            Cli cli(regDir_);
            json out;
            // Supplies and locations keep the whole answer, with its return code and error text,
            // because some tests expect these requests to fail. The other enumerations keep just
            // their output.
            out["supplies"] = cli.run("ei root/vtq:ORN_PowerSupply");
            out["meters"] = cli.run("ei root/vtq:ORN_PowerMeter")["out"];
            out["locations"] = cli.run("ei root/vtq:ORN_PowerSupplyLocation");
            out["slots"] = cli.run("ei root/vtq:ORN_PowerSupplySlot")["out"];
            out["collection"] = cli.run("ei root/vtq:ORN_PowerCollection")["out"];
            out["members"] = cli.run("ei root/vtq:ORN_MemberOfPowerCollection")["out"];
            out["work"] = cli.run("work");
            if (more) more(cli, out);
            return out;
        });
        r["log"] = slurp(logFile());
        return r;
    }
};

TEST_F(PowerFaultsE2ETest, MissingAdaptersAndWalkErrorsGiveEmptyWalksWithALogLine) {
    // clang-format off
    const struct {
        const char* name;
        json change;  // merged into the power section
        const char* logLine;
        // Supplies that remain visible. An error on the first record leaves none, while an error
        // on the second ends the walk but keeps the one already read.
        size_t supplies;
        // Whether the collection exists. It survives without supplies as long as redundancy groups
        // or subsystems can be read, and goes only when all three adapters are gone.
        bool collection;
    } cases[] = {
        {"supply factory", {{"adapter", {{"supplyMissing", true}}}}, "_powerSupplyMRA: no adapter from its factory; no records", 0, true},
        {"all factories", {{"adapter", {{"supplyMissing", true}, {"redundancyMissing", true}, {"subsystemMissing", true}}}}, "_powerSupplyRedundancyMRA: no adapter from its factory; no records", 0, false},
        {"first supply", {{"supplies", json::array({with(supply(1), "enumError", 5), supply(2)})}}, "failed to _powerSupplyMRA::getFirstData()", 0, true},
        {"second supply", {{"supplies", json::array({supply(1), with(supply(2), "enumError", 5)})}}, "failed to _powerSupplyMRA::getNextData()", 1, true},
    };
    // clang-format on
    for (const auto& c : cases) {
        json m = machine(json::array({supply(1), supply(2)}));
        // A merge patch merges objects but replaces arrays whole. The "adapter" rows therefore
        // keep the two supplies of the machine, while the "supplies" rows have to list both
        // records again.
        m["power"].merge_patch(c.change);
        json r = survey(m);
        ASSERT_FALSE(r.contains("error")) << c.name << r.dump(2);
        EXPECT_EQ(r["supplies"]["out"].size(), c.supplies) << c.name;
        EXPECT_EQ(r["collection"].size(), c.collection ? 1u : 0u) << c.name;
        EXPECT_EQ(r["work"]["rc"], 0) << c.name;
        EXPECT_NE(r["log"].get<std::string>().find(c.logLine), std::string::npos) << c.name;
    }
}

TEST_F(PowerFaultsE2ETest, FailingGettersAndOddValuesKeepEveryRequestAnswering) {
    json bad = supply(1);
    // Each failing getter has to end in a default: an empty name, 0 for the power and the type,
    // and a status that reads as working. The name is still followed by its location, hence the
    // leading blank in " at PowerSupplySlot=1".
    bad["failGetters"] = {"getPowerSupplyStatus", "getPowerSupplyName", "getPowerSupplyTotalOutputPower",
                          "getPowerSupplyType", "powerSupplyHotPluggable", "getPowerSupplyRedundancyGroupId"};
    json odd = supply(2);
    // 99 is outside the known extended statuses and must read as "No Extended Status". The power
    // below it is the largest uint32 value.
    odd["extendedStatus"] = 99;
    odd["watts"] = 4294967295u;
    json r = survey(machine(json::array({bad, odd})), [](Cli& cli, json& out) {
        out["modules"] = cli.run("ei root/vtq:ORN_PowerSupplyModule")["out"];
        out["redundancyMembers"] = cli.run("ein root/vtq:ORN_MemberOfPowerRedundancy")["out"].size();
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    ASSERT_EQ(r["supplies"]["out"].size(), 2u);
    const json& s1 = r["supplies"]["out"][0]["properties"];
    EXPECT_EQ(s1["Name"], " at PowerSupplySlot=1");
    EXPECT_EQ(s1["TotalOutputPower"], 0);
    EXPECT_EQ(s1["PowerSupplyType"], 0);
    EXPECT_EQ(s1["Description"], " at PowerSupplySlot=1 provides power for Unknown. Power Supply is operating properly");
    const json& s2 = r["supplies"]["out"][1]["properties"];
    EXPECT_EQ(s2["TotalOutputPower"], 4294967295u);
    EXPECT_EQ(s2["StatusDescriptions"][1], "No Extended Status");
    // Supply 1's meter is hidden (no power reading); supply 2's reading stays inside sint32.
    ASSERT_EQ(r["meters"].size(), 1u);
    // The meter's reading is a sint32, so the huge value stops at 2147483647 instead of turning
    // negative, while the supply's unsigned property keeps 4294967295.
    EXPECT_EQ(r["meters"][0]["properties"]["CurrentReading"], 2147483647);
    // Without an answer about hot-plugging the module reports 0, where a supply of the built-in
    // server reports 4.
    EXPECT_EQ(r["modules"][0]["properties"]["RemovalConditions"], 0);
    // A supply whose group cannot be read joins no set.
    EXPECT_EQ(r["redundancyMembers"], 1u);
    EXPECT_EQ(r["work"]["rc"], 0);
}

TEST_F(PowerFaultsE2ETest, NoDataStoreDirectoryFailsTheStartUntilItExists) {
    // SetUp() has already created the directory, so it is removed again before the provider
    // starts.
    fs::remove_all(root_ + "/etc/cim");
    json r = isolated(defaultMachine(), [&] {
        Cli cli(regDir_);
        json out;
        out["first"] = cli.run("ei root/vtq:ORN_PowerSupply");
        out["again"] = cli.run("ein root/vtq:ORN_PowerCollection");
        // The directory appears while the same Cli lives on. The third request can only succeed if
        // the provider tries its start again after two failures, rather than staying failed until
        // a restart.
        fs::create_directories(root_ + "/etc/cim");
        out["later"] = cli.run("ei root/vtq:ORN_PowerSupply");
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["first"]["rc"], 1);
    EXPECT_NE(r["first"]["err"].get<std::string>().find("CMPI_RC_ERROR_SYSTEM"), std::string::npos) << r["first"];
    EXPECT_EQ(r["again"]["rc"], 1);
    EXPECT_EQ(r["later"]["rc"], 0) << r["later"];
    EXPECT_EQ(r["later"]["out"].size(), 2u);
    EXPECT_NE(slurp(logFile()).find("cannot open the data store ORNPowerSupply"), std::string::npos);
}

TEST_F(PowerFaultsE2ETest, FailingIncludeFilterLeavesTheStoreInCharge) {
    const struct {
        const char* name;
        json evsieve;
        const char* logLine;
    } cases[] = {
        {"init", {{"failInit", 7}}, "Init EV for filter failed with 7"},
        {"get", {{"failGet", {{"ps", 5}}}}, "Getting EV for filter failed with 5"},
        {"set", {{"failSet", {{"ps", 5}}}}, "setPSEVfilter failed with 5"},
        {"eight bits", {{"widths", {{"ps", 8}}}}, "Getting EV for filter worked size = 8"},
    };
    for (const auto& c : cases) {
        // Every case starts with neither a store nor a filter file. Otherwise the exclusion
        // written by one case would already be in place for the next, and its change would change
        // nothing.
        fs::remove_all(root_ + "/etc/cim");
        fs::remove_all(root_ + "/var");
        fs::create_directories(root_ + "/etc/cim");
        json m = defaultMachine();
        m["evsieve"] = c.evsieve;
        json r = survey(m, [](Cli& cli, json& out) {
            const std::string member = cli.run("ein root/vtq:ORN_MemberOfPowerCollection")["out"][0];
            out["mi"] = cli.run("mi " + inQuotes(member) + " Included=false");
            out["flag"] = cli.run("gi " + inQuotes(member))["out"]["properties"]["Included"];
        });
        ASSERT_FALSE(r.contains("error")) << c.name << r.dump(2);
        EXPECT_EQ(r["supplies"]["out"].size(), 2u) << c.name;
        EXPECT_EQ(r["mi"]["rc"], 0) << c.name << r["mi"];
        EXPECT_EQ(r["flag"], false) << c.name;
        EXPECT_NE(r["log"].get<std::string>().find(c.logLine), std::string::npos) << c.name;
        // The exclusion reached the store although the filter step went wrong: exactly one of the
        // two supplies has the value 0.
        EXPECT_EQ(e2e::countLines(slurp(storeFile()), " 0\r\n"), 1u) << c.name;
    }
}

TEST_F(PowerFaultsE2ETest, BmcDownGivesFallbackLocationsAndAFailingLocationInstance) {
    json m = machine(json::array({supply(1)}));
    m["bmc"]["present"] = false;
    json r = survey(m, [](Cli& cli, json& out) {
        out["locationNames"] = cli.run("ein root/vtq:ORN_PowerSupplyLocation")["out"];
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    // The key still ends in 1 without the BMC, so paths stay usable; only the readable name falls
    // back to the unknown location.
    EXPECT_EQ(r["supplies"]["out"][0]["properties"]["DeviceID"], "VTQ:ORN_PowerSupply:1");
    EXPECT_EQ(r["supplies"]["out"][0]["properties"]["Name"], "800W PSU at Unknown Physical Location");
    EXPECT_EQ(r["locations"]["rc"], 1);
    EXPECT_NE(r["locations"]["err"].get<std::string>().find("CMPI_RC_ERROR_SYSTEM"), std::string::npos);
    EXPECT_NE(r["locations"]["err"].get<std::string>().find(
                  "lengths do not match for index arrays LocationInfo and LocationInfoDesc."),
              std::string::npos)
        << r["locations"];
    // Listing the names still works, because the mismatched index arrays matter only when a full
    // instance is built.
    EXPECT_EQ(r["locationNames"].size(), 1u);
    EXPECT_EQ(r["slots"][0]["properties"]["Name"], "Unknown Physical Location");
    EXPECT_NE(r["log"].get<std::string>().find("lengths do not match for indexed arrays"), std::string::npos);
}

TEST_F(PowerFaultsE2ETest, Vessa9ServerGivesTextLocations) {
    json m = defaultMachine();
    m["smbios"]["system"]["productName"] = "ProServ RS260 Gen9";
    m["power"]["supplies"][0]["locationText"] = "7-Rear";
    json r = survey(m);
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    const json& s = r["supplies"]["out"][0]["properties"];
    EXPECT_EQ(s["DeviceID"], "VTQ:ORN_PowerSupply:7-Rear");
    EXPECT_EQ(s["Name"], "800W Flex Slot Platinum Hot Plug at PowerSupplySlot=7-Rear");
    const json& l = r["locations"]["out"][0]["properties"];
    EXPECT_EQ(l["PhysicalPosition"], "7-Rear");
    EXPECT_EQ(l["LocationInformation"], json::array({"7-Rear"}));
    // The slot number comes from the digits at the start of the text, so "7-Rear" gives 7, while
    // the keys and names keep the whole text.
    EXPECT_EQ(r["slots"][0]["properties"]["Number"], 7);
    // The second supply has no text: the 8-byte form.
    EXPECT_EQ(r["supplies"]["out"][1]["properties"]["DeviceID"], "VTQ:ORN_PowerSupply:2");
}

TEST_F(PowerFaultsE2ETest, NoPowerHardwareGivesNoCollectionAndNoPost) {
    json m = machine(json::array(), json::array());
    // machine() puts in one subsystem of its own, which would be enough to keep the collection, so
    // it has to be emptied separately.
    m["power"]["subsystems"] = json::array();
    json r = survey(m);
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["supplies"]["out"], json::array());
    EXPECT_EQ(r["collection"], json::array());
    EXPECT_EQ(r["work"]["rc"], 0);
    // With no server provider loaded, an attempted post leaves this name in the log, so its
    // absence shows that no post was tried.
    EXPECT_EQ(r["log"].get<std::string>().find("ORNUtil::postStatus"), std::string::npos);
    EXPECT_FALSE(fs::exists(storeFile()));
}

}  // namespace
}  // namespace powere2e
