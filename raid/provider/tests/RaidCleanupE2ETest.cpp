// The object manager's end (cimom's own, which calls the cleanup of every interface with
// terminating set, as another object manager does) while the adapter's event monitor threads
// run: they are stopped and joined before the model goes, and a second load in the same process
// starts threads of its own that serve as the first did.
#include "RaidE2ESupport.h"
#include "raidevents/RaideventsControl.h"

#include <gtest/gtest.h>

namespace raide2e {
namespace {

TEST_F(RaidE2ETest, TheObjectManagersEndStopsTheMonitorThreadsAndASecondLoadWorks) {
    json r = isolated(e2e::defaultMachine(), [&] {
        json out = json::array();
        const size_t before = e2e::processThreads();
        for (int load = 0; load < 2; ++load) {
            raidevents::resetCounters();
            json one;
            {
                e2e::Cli cli(regDir_);
                one["controllers"] = cli.om().enumerateInstanceNames({"root/vtq", "ORN_QRArrayController"}).size();
                one["serving"] = raidevents::serving();
                one["clients"] = raidevents::clients();
                // The reader takes what the broker queues and comes back for more.
                one["settled"] = raidevents::settle(5000);
                one["moreThreads"] = e2e::processThreads() > before + 1;
            }
            const raidevents::Counters c = raidevents::counters();
            one["threadsLeft"] = static_cast<long>(e2e::processThreadsBackTo(before)) - static_cast<long>(before);
            one["servingAfter"] = raidevents::serving();
            one["clientsAfter"] = raidevents::clients();
            one["shutdowns"] = c.shutdowns;
            one["startsAndStops"] = c.starts > 0 && c.stops > 0;
            out.push_back(one);
        }
        return out;
    });
    ASSERT_FALSE(r.is_object() && r.contains("error")) << r.dump(2);
    const json each = {{"controllers", 2},    {"serving", true},       {"clients", 1},          {"settled", true},
                       {"moreThreads", true}, {"threadsLeft", 0},      {"servingAfter", false}, {"clientsAfter", 0},
                       {"shutdowns", 1},      {"startsAndStops", true}};
    EXPECT_EQ(r, json::array({each, each})) << r.dump(2);
}

}  // namespace
}  // namespace raide2e
