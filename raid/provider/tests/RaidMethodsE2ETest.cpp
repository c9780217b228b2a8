// "Identify" end to end through orncim's cm on the built-in server: the array system, a volume
// and a disk drive blink (the blink journal shows it), a blink the controller refuses, other
// methods and classes, paths naming no object or another host, and the Duration argument; and
// the requests the provider refuses.
#include "RaidE2ESupport.h"

#include "ctlrcmd/CtlrcmdControl.h"

#include <gtest/gtest.h>

#include <functional>

namespace raide2e {
namespace {

using e2e::Cli;

// The path text of the first instance of the class, with its host replaced by `host` when given.
std::string firstPath(cimom::ObjectManager& om, const std::string& cls, const std::string& host = "") {
    cimom::ObjectPath p = om.enumerateInstanceNames({"root/vtq", cls}).at(0);
    if (!host.empty()) p.setHost(host);
    return p.str();
}

json call(Cli& cli, const std::string& path, const std::string& method, const std::string& args) {
    json r = cli.run("cm " + e2e::inQuotes(path) + " " + method + (args.empty() ? "" : " " + args));
    json out = {{"rc", r["rc"]}};
    if (r["out"].is_object() && r["out"].contains("returnValue")) out["value"] = r["out"]["returnValue"];
    if (!r["err"].get<std::string>().empty()) out["err"] = r["err"];
    return out;
}

TEST_F(RaidE2ETest, IdentifyBlinksTheDrivesOfTheElement) {
    json r = isolated(e2e::defaultMachine(), [&] {
        Cli cli(regDir_);
        cimom::ObjectManager& om = cli.om();
        json out;
        out["system"] = call(cli, firstPath(om, "ORN_QRArraySystem"), "Identify", "Duration:uint32=5");
        out["volume"] = call(cli, firstPath(om, "ORN_QRStorageVolume"), "Identify", "Duration:uint32=6");
        out["disk"] = call(cli, firstPath(om, "ORN_QRDiskDrive"), "Identify", "Duration:uint32=7");
        out["otherHost"] = call(cli, firstPath(om, "ORN_QRDiskDrive", "elsewhere"), "Identify", "Duration:uint32=8");
        out["huge"] = call(cli, firstPath(om, "ORN_QRDiskDrive"), "Identify", "Duration:uint32=4294967295");
        out["blinks"] = json::array();
        for (const json& line : e2e::jsonLines(ctlrcmd::blinkJournalPath()))
            if (line["command"] == "blink")
                out["blinks"].push_back({{"drives", line["drives"].size()}, {"duration", line["duration"]}});
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    for (const char* k : {"system", "volume", "disk", "otherHost", "huge"}) EXPECT_EQ(r[k]["value"], 0) << k << r.dump(2);
    // Every drive of the controller, the mirror's two, one drive; the Duration in tenths,
    // saturated.
    EXPECT_EQ(r["blinks"], json::array({{{"drives", 7}, {"duration", 50}},
                                        {{"drives", 2}, {"duration", 60}},
                                        {{"drives", 1}, {"duration", 70}},
                                        {{"drives", 1}, {"duration", 80}},
                                        {{"drives", 1}, {"duration", 4294967295ull}}}))
        << r["blinks"].dump(2);
}

TEST_F(RaidE2ETest, IdentifyAnswersWhatItCannotDo) {
    json m = e2e::defaultMachine();
    m["raid"]["controllers"][1]["controls"] = {{"blinkResult", -1}};
    json r = isolated(m, [&] {
        Cli cli(regDir_);
        cimom::ObjectManager& om = cli.om();
        const std::string disk = firstPath(om, "ORN_QRDiskDrive");
        json out;
        out["refused"] = call(cli, om.enumerateInstanceNames({"root/vtq", "ORN_QRArraySystem"}).at(1).str(), "Identify",
                              "Duration:uint32=5");
        out["otherMethod"] = call(cli, disk, "Blink", "Duration:uint32=5");
        // A class without methods of its own never reaches the provider; the AutoStart class does.
        out["otherClass"] = call(cli, firstPath(om, "ORN_AutoStartQuorra"), "Identify", "Duration:uint32=5");
        std::string missing = disk;
        missing.replace(missing.find("QS7A1001"), 8, "NOSUCH01");
        out["noObject"] = call(cli, missing, "Identify", "Duration:uint32=5");
        out["noDuration"] = call(cli, disk, "Identify", "");
        out["uint16Duration"] = call(cli, disk, "Identify", "Duration:uint16=5");
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["refused"]["value"], 2) << r.dump(2);
    for (const char* k : {"otherMethod", "otherClass", "noObject", "noDuration", "uint16Duration"})
        EXPECT_EQ(r[k]["value"], 17) << k << " " << r[k].dump();
}

// The CIM error a request ends in (0: none).
int errorOf(const std::function<void()>& request) {
    try {
        request();
    } catch (const cimom::CimError& e) {
        return e.rc();
    }
    return 0;
}

TEST_F(RaidE2ETest, RefusedRequestsSayWhy) {
    json r = isolated(e2e::defaultMachine(), [&] {
        Cli cli(regDir_);
        cimom::ObjectManager& om = cli.om();
        const cimom::ObjectPath system = om.enumerateInstanceNames({"root/vtq", "ORN_QRArraySystem"}).at(0);
        json out;
        cimom::ObjectPath wrongKey = system;
        wrongKey.addKey("Name", cimom::Value::string("QRC0000000"));
        out["wrongKey"] = errorOf([&] { om.getInstance(wrongKey); });
        cimom::ObjectPath missingKey("root/vtq", "ORN_QRArraySystem");
        missingKey.addKey("CreationClassName", cimom::Value::string("ORN_QRArraySystem"));
        out["missingKey"] = errorOf([&] { om.getInstance(missingKey); });
        out["role"] = errorOf([&] { om.associators(system, "", "", "GroupComponent"); });
        out["resultRole"] = errorOf([&] { om.associatorNames(system, "", "", "", "PartComponent"); });
        out["referenceRole"] = errorOf([&] { om.references(system, "", "GroupComponent"); });
        const std::vector<std::string> some = {"Name"};
        out["properties"] = errorOf([&] { om.associators(system, "", "", "", "", &some); });
        const cimom::Instance instance = om.getInstance(system);
        out["modify"] = errorOf([&] { om.modifyInstance(system, instance); });
        out["create"] = errorOf([&] { om.createInstance(system, instance); });
        out["delete"] = errorOf([&] { om.deleteInstance(system); });
        out["stillThere"] = errorOf([&] { om.getInstance(system); });
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    // The object manager itself refuses a path that lacks one of its class's keys.
    EXPECT_EQ(r, json({{"wrongKey", 6}, {"missingKey", 4}, {"role", 7}, {"resultRole", 7}, {"referenceRole", 7},
                       {"properties", 7}, {"modify", 7}, {"create", 7}, {"delete", 7}, {"stillThere", 0}}))
        << r.dump(2);
}

}  // namespace
}  // namespace raide2e
