// The RAID model end to end: the real plug-in in cimom on the built-in server and on small
// machines: the consistency of the whole model in both namespaces with its foreign ends, what
// each part of a controller adds, links that stay within their controller, the licences' numbers,
// and adapter data that is bad or missing.
#include "RaidE2ESupport.h"

#include <gtest/gtest.h>

namespace raide2e {
namespace {

using e2e::Cli;

// Instances in root/vtq, the AutoStart instance left out.
int total(const json& counts) {
    int n = 0;
    for (const auto& [cls, c] : counts.items())
        if (cls != "ORN_AutoStartQuorra") n += c.get<int>();
    return n;
}

json model(Cli& cli, const std::string& log) {
    cimom::ObjectManager& om = cli.om();
    json out = e2e::checkModel(om, raidClasses()).asJson();
    out["view"] = e2e::checkModel(om, viewClasses(), "root/cimv2").asJson();
    out["log"] = e2e::countLines(e2e::slurp(log), "failed to _internalQRControllerMRA::getFirstData()");
    return out;
}

TEST_F(RaidE2ETest, BuiltInServerServesItsModelConsistently) {
    json r = isolated(e2e::defaultMachine(), [&] {
        Cli cli(regDir_);
        cimom::ObjectManager& om = cli.om();
        json out = model(cli, logFile());
        out["host"] = om.enumerateInstanceNames({"root/vtq", "ORN_ComputerSystem"}).at(0).str();
        out["systemEnds"] = json::array();
        for (const char* cls : {"ORN_QRComputerSystemArraySystem", "ORN_QRComputerSystemPortController"})
            for (const auto& p : om.enumerateInstanceNames({"root/vtq", cls}))
                out["systemEnds"].push_back(p.key("GroupComponent")->asRef().str());
        for (const auto& p : om.enumerateInstanceNames({"root/vtq", "ORN_QRStorageGroupHostedCollection"}))
            out["systemEnds"].push_back(p.key("Antecedent")->asRef().str());
        out["pci"] = json::array();
        for (const auto& p : om.enumerateInstanceNames({"root/vtq", "ORN_QRPortControllerPCIDevice"}))
            out["pci"].push_back(p.key("SystemElement")->asRef().str());
        for (const char* cls : {"ORN_QRArraySystem", "ORN_QRStorageVolume", "ORN_QRDiskDrive", "ORN_QRLicense"})
            out[cls] = props(cli, "root/vtq", cls);
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_EQ(r["view"]["problems"], json::array()) << r["view"]["problems"].dump(2);
    EXPECT_EQ(r["foreign"], json::array({"ORN_ComputerSystem", "ORN_PCIDevice"}));
    EXPECT_EQ(r["log"], 0);
    ASSERT_EQ(r["systemEnds"].size(), 5u);
    for (const json& end : r["systemEnds"]) EXPECT_EQ(end, r["host"]);
    const std::string host = r["host"].get<std::string>();
    const std::string hostName = host.substr(2, host.find('/', 2) - 2);
    auto pciPath = [&](const std::string& address) {
        return "//" + hostName + "/root/vtq:ORN_PCIDevice.CreationClassName=\"ORN_PCIDevice\",DeviceID=\"VTQ:ORN_PCIDevice:" +
               address + "\",SystemCreationClassName=\"ORN_ComputerSystem\",SystemName=\"" + hostName + "\"";
    };
    EXPECT_EQ(r["pci"], json::array({pciPath("0000:18:00.0"), pciPath("0000:af:00.0")}));
    EXPECT_EQ(r["view"]["counts"]["VTVC_QRStorageExtent"], 14);
}

TEST_F(RaidE2ETest, ServerWithoutControllersHasNoRaidInstances) {
    json r = isolated(machineWith(json::array()), [&] {
        Cli cli(regDir_);
        return model(cli, logFile());
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array());
    EXPECT_EQ(r["log"], 1);
    EXPECT_EQ(total(r["counts"]), 0) << r["counts"].dump(1);
    EXPECT_EQ(r["counts"]["ORN_AutoStartQuorra"], 1);
    EXPECT_EQ(total(r["view"]["counts"]), 0);
}

// A controller without licences, SAS ports, enclosures, drives and volumes: its 43 objects and
// the storage collection's three; the view's controller and firmware.
TEST_F(RaidE2ETest, BareControllerHasItsFixedObjects) {
    json r = isolated(machineWith(json::array({bareController(0)})), [&] {
        Cli cli(regDir_);
        return model(cli, logFile());
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_EQ(r["counts"]["ORN_QRStorageSpecificCollection"], 1);
    EXPECT_EQ(r["counts"]["ORN_QRStorageSpecificCollectionArraySystem"], 1);
    EXPECT_EQ(r["counts"]["ORN_QRStoragePool"], 1);
    EXPECT_EQ(r["counts"]["ORN_QRStorageCapabilities"], 2);
    EXPECT_EQ(total(r["view"]["counts"]), 2);
}

// Each controller has a data LUN naming its cache LUN by number, the same numbers on both, and a
// data LUN naming none: each pair links within its controller, the third links to nothing.
TEST_F(RaidE2ETest, CachePairsLinkOnlyWithinTheirController) {
    json controllers = json::array();
    for (int i : {0, 1}) {
        json c = controller(i);
        c["volumes"] = json::array({{{"number", 0}, {"raid", "1"}, {"drives", {0, 1}}, {"type", "data"}, {"relatedLun", 1}},
                                    {{"number", 1}, {"raid", "0"}, {"drives", {2}}, {"type", "cache"}},
                                    {{"number", 2}, {"raid", "0"}, {"drives", {3}}, {"type", "data"}}});
        controllers.push_back(c);
    }
    json r = isolated(machineWith(controllers), [&] {
        Cli cli(regDir_);
        cimom::ObjectManager& om = cli.om();
        json out = model(cli, logFile());
        out["pairs"] = json::array();
        for (const cimom::Instance& i : om.enumerateInstances({"root/vtq", "ORN_QRCacheVolumeStorageVolume"})) {
            const cimom::ObjectPath cache = i.path().key("Dependent")->asRef();
            const cimom::ObjectPath data = i.path().key("Antecedent")->asRef();
            out["pairs"].push_back({data.key("SystemName")->asString(), cache.key("SystemName")->asString(),
                                    om.getInstance(data).at("LogicalVolumeType").asUint64(),
                                    om.getInstance(cache).at("LogicalVolumeType").asUint64()});
        }
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_EQ(r["pairs"], json::array({{"QRC2640A71", "QRC2640A71", 2, 3}, {"QRC2711B05", "QRC2711B05", 2, 3}}))
        << r["pairs"].dump();
}

}  // namespace
}  // namespace raide2e
