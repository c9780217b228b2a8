// Requests of every kind (enumerations and gets in both namespaces, associators and references,
// "Identify") on several threads while two "PerformWork" calls overlap on every round and a drive
// of the second controller keeps changing state, so the adapter's reader thread updates that
// controller and every run replaces its view extents: every request succeeds and sees whole sets.
#include "RaidE2ESupport.h"

#include "hwsim/Machine.h"
#include "support/PluginStress.h"

#include <gtest/gtest.h>

namespace raide2e {
namespace {

class RaidStressTest : public RaidE2ETest {};

TEST_F(RaidStressTest, RequestsDuringRescansAndOverlappingWorkers) {
    constexpr int kRounds = 12;
    json r = isolated(e2e::defaultMachine(), [&] {
        e2e::Cli cli(regDir_);
        cimom::ObjectManager& om = cli.om();
        e2e::Stress stress = stressAfterFirstRun(cli);
        stress.request([&] {
            const size_t n = om.enumerateInstances({"root/cimv2", "VTVC_QRStorageExtent"}).size();
            if (n != 14) stress.problem("extents: " + std::to_string(n));
        });
        stress.request([&] {
            for (const cimom::ObjectPath& p : om.enumerateInstanceNames({"root/cimv2", "VTVC_QRStorageExtent"})) {
                try {
                    om.getInstance(p);
                } catch (const cimom::CimError& e) {
                    // An extent replaced between the two requests is gone; any other error is not.
                    if (e.rc() != 6) throw;
                }
            }
        });
        stress.request([&] {
            if (om.enumerateInstances({"root/cimv2", "VTVC_QRStorageVolume"}).size() != 3) stress.problem("volumes");
            if (om.enumerateInstances({"root/cimv2", "VTVC_QRController"}).size() != 2) stress.problem("controllers");
        });
        stress.request([&] {
            if (om.enumerateInstances({"root/vtq", "ORN_QRDiskDrive"}).size() != 14) stress.problem("drives");
        });
        const cimom::ObjectPath system = om.enumerateInstanceNames({"root/vtq", "ORN_QRArraySystem"}).at(1);
        stress.request([&] {
            if (om.associatorNames(system).empty()) stress.problem("no associators");
            om.references(system);
        });
        const cimom::ObjectPath volume = om.enumerateInstanceNames({"root/vtq", "ORN_QRStorageVolume"}).at(0);
        stress.request([&] { om.getInstance(volume); });
        const cimom::ObjectPath disk = om.enumerateInstanceNames({"root/vtq", "ORN_QRDiskDrive"}).at(0);
        stress.action("Identify", [&] {
            cimom::Args in = {{"Duration", cimom::Value::uint32(1)}};
            const cimom::MethodResult r = om.invokeMethod(disk, "Identify", in);
            if (r.returnValue.asUint64() != 0) stress.problem("Identify " + std::to_string(r.returnValue.asUint64()));
        });
        stress.run(kRounds, [](int k) {
            hwsim::set("/raid/controllers/1/drives/3/state", k % 2 == 0 ? "predictive" : "ok");
        });
        return json{{"problems", stress.problems()}, {"reads", stress.reads()},
                    {"rescans", e2e::countLines(e2e::slurp(logFile()), "Internal controller 2 needs rescan.")}};
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_GT(r["reads"], 0);
    EXPECT_GE(r["rescans"], 1);
}

}  // namespace
}  // namespace raide2e
