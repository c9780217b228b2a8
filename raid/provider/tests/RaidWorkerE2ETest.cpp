// The RAID provider's "PerformWork" runs end to end: the heartbeat, its switch read once when the
// provider is built, and the status posted to the base server after every run.
#include "RaidE2ESupport.h"

#include <gtest/gtest.h>

namespace raide2e {
namespace {

using e2e::Cli;

json alertIds(cimom::ObjectManager& om, const std::string& cls) {
    json out = json::array();
    for (const cimom::Indication& i : om.indications())
        if (cimom::sameName(i.instance.className(), cls)) out.push_back(i.instance.at("EventID").asString());
    return out;
}

TEST_F(RaidE2ETest, HeartbeatEachRunWithTheFlagAndIndicationsOn) {
    flag("/tmp/ORN.heartbeats");
    json r = isolated(e2e::defaultMachine(), [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        json out;
        cli.run("work");
        cli.run("work");
        out["alerts"] = alertIds(cli.om(), "ORN_QuorraIndication");
        const cimom::Instance hb = cli.om().indications().back().instance;
        out["summary"] = hb.at("Summary").asString();
        out["id"] = hb.at("IndicationIdentifier").asString();
        out["element"] = hb.at("AlertingManagedElement").asString();
        out["posted"] = e2e::postedStatus(cli.om(), "ORN_QRStorageSpecificCollection");
        out["undeclared"] = e2e::undeclaredInIndications(cli.om());
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["alerts"], json::array({"100", "100"}));
    const std::string id = r["id"];
    const std::string number = id.substr(id.rfind(':') + 1);
    const std::string summary = r["summary"];
    EXPECT_EQ(summary.substr(summary.size() - number.size()), number);
    EXPECT_EQ(r["element"], "");
    EXPECT_NE(r["posted"], -1);
    EXPECT_EQ(r["undeclared"], json::array()) << r["undeclared"].dump(2);
    EXPECT_TRUE(trapJournal().empty());
}

TEST_F(RaidE2ETest, NoHeartbeatWithoutTheFlagAtConstruction) {
    json r = isolated(e2e::defaultMachine(), [&] {
        json out;
        {
            Cli cli(regDir_);
            e2e::loadAndSubscribe(cli);
            cli.run("work");
            // The switch was read when the provider was built: a flag made later changes nothing.
            flag("/tmp/ORN.heartbeats");
            cli.run("work");
            out["alerts"] = alertIds(cli.om(), "ORN_QuorraIndication");
            out["posted"] = e2e::postedStatus(cli.om(), "ORN_QRStorageSpecificCollection");
        }
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["alerts"], json::array());
    EXPECT_EQ(r["posted"], 2);
}

}  // namespace
}  // namespace raide2e
