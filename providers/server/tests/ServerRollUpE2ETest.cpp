// The computer system's status roll-up end to end: posts from the fan provider's worker and from
// "PostStatus" calls, as enumInstances, getInstance and the fan provider's up-calls see them.
#include "ServerE2ESupport.h"

namespace servere2e {
namespace {

// Opening of the system's own description when its overall status is not OK; the status word
// follows directly, as in "... status value of Degraded", so the trailing space matters. An OK
// system is described by the bare word "OK" instead.
const std::string kSentence =
    "One or more of the subsystems that make up this computer system have an Operational status value of ";

// Samples the roll-up three times: before a worker run, after a run with healthy fans and after a
// run with one failed fan, so that each change can be tied to one run. A failed fan makes its
// collection Degraded (3), and the system takes over that value.
TEST_F(ServerRollUpE2ETest, FanFailureDegradesTheComputerSystem) {
    json r = isolated(defaultMachine(), [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        json out;
        out["before"] = computerSystem(cli);
        cli.run("work");
        out["round"] = computerSystem(cli);
        // The inner double quotes must reach the simulator, because the value set is a JSON
        // string. The system is read again only after the next worker run, which posts the
        // collection's new status.
        cli.run("sim set /fans/items/0/status '\"Failed\"'");
        cli.run("work");
        out["failed"] = computerSystem(cli);
        const std::string cs = cli.run("ein root/vtq:ORN_ComputerSystem")["out"][0];
        out["gi"] = cli.run("gi " + inQuotes(cs))["out"]["properties"];
        const std::string fan = cli.run("ein root/vtq:ORN_Fan")["out"][0];
        out["fromFan"] = cli.run("ai " + inQuotes(fan) + " --assocClass ORN_SystemFan")["out"];
        const std::string os = cli.run("ein root/vtq:ORN_OperatingSystem")["out"][0];
        out["fromOS"] = cli.run("ai " + inQuotes(os) + " --assocClass ORN_RunningOS")["out"];
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    // Before a post the array holds the system's own entry alone and HealthState is 0. The first
    // post, though it is an OK one, adds a second entry and moves HealthState to 5.
    EXPECT_EQ(r["before"]["OperationalStatus"], json::array({2}));
    EXPECT_EQ(r["before"]["Status"], "OK");
    EXPECT_EQ(r["before"]["HealthState"], 0);
    EXPECT_EQ(r["round"]["OperationalStatus"], json::array({2, 2}));
    EXPECT_EQ(r["round"]["HealthState"], 5);

    const json& f = r["failed"];
    EXPECT_EQ(f["OperationalStatus"], json::array({3, 3}));
    EXPECT_EQ(f["OperationalStatusClassNames"], json::array({"ORN_ComputerSystem", "ORN_FanCollection"}));
    // Index 0 is the system itself and carries the full sentence; index 1 is the collection with
    // its plain word. The class names and statuses above use the same indexes.
    EXPECT_EQ(f["StatusDescriptions"], json::array({kSentence + "Degraded", "Degraded"}));
    EXPECT_EQ(f["HealthState"], 10);
    EXPECT_EQ(f["Status"], "Degraded");
    EXPECT_EQ(r["gi"]["OperationalStatus"], json::array({3, 3}));
    const std::string log = slurp(logFile());
    // The healthy run posted 2, so just one update may end in 3. A second such line would mean
    // that the same state was posted twice.
    EXPECT_EQ(countLines(log, "Received status update from ORN_FanCollection -> 3"), 1u);
    EXPECT_EQ(countLines(log, "Group status now (ORN_FanCollection, 3) "), 1u);

    // The fan provider reaches the computer system by an up-call, which the roll-up wraps; the
    // base server's own associations give the plain instance.
    ASSERT_EQ(r["fromFan"].size(), 1u) << r["fromFan"].dump(2);
    EXPECT_EQ(r["fromFan"][0]["properties"]["OperationalStatus"], json::array({3, 3}));
    ASSERT_EQ(r["fromOS"].size(), 1u) << r["fromOS"].dump(2);
    EXPECT_FALSE(r["fromOS"][0]["properties"].contains("OperationalStatus"));
    // The roll-up says Degraded at this moment, so an OK here shows that posts do not alter the
    // plain instance.
    EXPECT_EQ(r["fromOS"][0]["properties"]["Status"], "OK");
    EXPECT_EQ(r["fromOS"][0]["properties"]["TimeOfLastStateChange"], "00000000000000.000000:000");
}

TEST_F(ServerE2ETest, SinglePostsGiveTheirOverallStatus) {
    struct Case {
        int posted;
        int overall;
        const char* status;
        int health;
        const char* description;
    };
    const Case cases[] = {
        {7, 6, "Error", 20, "Non-recoverable error"},
        {10, 3, "Degraded", 10, "Stopped"},
        {0, 2, "OK", 5, "Unknown"},
        {12, 2, "OK", 5, "No contact"},
        {17, 2, "OK", 5, "Complete"},
        {25, 2, "OK", 5, "Unknown"},
    };
    for (const Case& c : cases) {
        // A new machine for each row: a status kept from the row before would be folded into this
        // one's overall value.
        json r = isolated(defaultMachine(), [&] {
            Cli cli(regDir_);
            cli.run(post("ORN_PowerCollection", c.posted));
            return computerSystem(cli);
        });
        SCOPED_TRACE("posted " + std::to_string(c.posted));
        // The posted number is kept as sent at index 1, while index 0 holds the folded value:
        // posting 10 gives [3, 10], posting 25 gives [2, 25].
        EXPECT_EQ(r["OperationalStatus"], json::array({c.overall, c.posted}));
        EXPECT_EQ(r["Status"], c.status);
        EXPECT_EQ(r["HealthState"], c.health);
        EXPECT_EQ(r["StatusDescriptions"][1], c.description);
        EXPECT_EQ(r["StatusDescriptions"][0], c.overall == 2 ? std::string("OK") : kSentence + c.status);
    }
}

TEST_F(ServerE2ETest, PostsAreKeptByteWiseAndRefusedOnesChangeNothing) {
    json r = isolated(defaultMachine(), [&] {
        Cli cli(regDir_);
        json out;
        // The second post for ORN_MPCollection replaces its first, so the 3 must not show in the
        // result. ORN_MemoryCollection is posted first but listed last, since byte order puts 'P'
        // (0x50) before 'e' (0x65).
        cli.run(post("ORN_MemoryCollection", 2));
        cli.run(post("ORN_MPCollection", 3));
        cli.run(post("ORN_MPCollection", 2));
        const std::string longName(257, 'A');
        json refused = json::array();
        for (const std::string& args :
             {std::string("ClassName=bad-name Status:uint16=6"), "ClassName=" + longName + " Status:uint16=6",
              std::string("ClassName=%s%n Status:uint16=6"), std::string("Status:uint16=6"),
              std::string("ClassName=ORN_X"), std::string("ClassName=ORN_X Status:string=high")}) {
            // Four of the six calls carry status 6. Had one been stored, the system read after
            // this loop would show an extra entry and an overall 6 instead of three entries of 2.
            json answer = cli.run("cm root/vtq:ORN_ComputerSystem PostStatus " + args);
            refused.push_back({{"rc", answer["rc"]}, {"err", answer["err"]}});
        }
        out["refused"] = refused;
        out["cs"] = computerSystem(cli);
        // Distinct names beyond the cap are refused; known names still update.
        json capped = json::array();
        for (int i = 0; i < 70; ++i) capped.push_back(cli.run(post("ORN_C" + std::to_string(i), 2))["rc"]);
        out["capped"] = capped;
        out["knownAtCap"] = cli.run(post("ORN_MPCollection", 6))["rc"];
        out["afterCap"] = computerSystem(cli);
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["cs"]["OperationalStatusClassNames"],
              json::array({"ORN_ComputerSystem", "ORN_MPCollection", "ORN_MemoryCollection"}));
    EXPECT_EQ(r["cs"]["OperationalStatus"], json::array({2, 2, 2}));
    for (size_t i = 0; i < r["refused"].size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r["refused"][i]["rc"], 1);
        EXPECT_NE(r["refused"][i]["err"].get<std::string>().find("CIM_ERR_INVALID_PARAMETER"), std::string::npos);
    }
    EXPECT_NE(r["refused"][3]["err"].get<std::string>().find("ClassName"), std::string::npos);
    EXPECT_NE(r["refused"][4]["err"].get<std::string>().find("Status"), std::string::npos);
    // 2 names kept, 62 more accepted, the rest refused.
    size_t accepted = 0;
    for (const json& rc : r["capped"]) accepted += rc == 0;
    EXPECT_EQ(accepted, 62u);
    EXPECT_EQ(r["knownAtCap"], 0);
    // 64 names plus the system's own entry at index 0.
    EXPECT_EQ(r["afterCap"]["OperationalStatus"].size(), 65u);
    // The 6 was posted under a known name with the map already full, and it still reaches the
    // overall status.
    EXPECT_EQ(r["afterCap"]["OperationalStatus"][0], 6);
    // The refused name reached the log only as an argument, unchanged.
    EXPECT_NE(slurp(logFile()).find("ClassName %s%n is no class name"), std::string::npos);
}

}  // namespace
}  // namespace servere2e
