// The base server under an object manager that never subscribes to its alerts: a queued test
// event, the worker's runs and the system events they would send leave nothing behind, and
// nothing the runs would consume is consumed.
#include "ServerE2ESupport.h"

#include "cimom/ObjectManager.h"

#include <filesystem>

namespace servere2e {
namespace {

namespace fs = std::filesystem;

const char* const kMarker = "/opt/vte/vte-orn/os-start-up.txt";

class ServerIndicationsOffE2ETest : public ServerE2ETest {
protected:
    void SetUp() override {
        ServerE2ETest::SetUp();
        fs::create_directories(root_ + "/opt/vte/vte-orn");
    }
};

// The answer of "SendTestIndication" with one EventID.
uint64_t sendTest(cimom::ObjectManager& om, uint32_t event) {
    const auto system = om.enumerateInstanceNames({"root/vtq", "ORN_ComputerSystem"}).at(0);
    return om.invokeMethod(system, "SendTestIndication", {{"EventID", cimom::Value::uint32(event)}})
        .returnValue.asUint64();
}

TEST_F(ServerIndicationsOffE2ETest, QueuedTestEventAndSystemEventsStayUnsentAndPending) {
    flag("/tmp/ORN.heartbeats");
    flag("/tmp/ORN.test");
    // The partitioned machine has every system event of a first run waiting: the boot event with
    // its marker file, the recovery event, the POST errors.
    json r = isolated(partitionedMachine(), [&] {
        cimom::Options options;
        options.activateIndications = false;
        cimom::ObjectManager om(options);
        om.loadRegistrations(regDir_, e2e::libDir());
        e2e::loadProviders(om);
        json out;
        out["queued"] = sendTest(om, 102);
        out["work"] = json::array();
        for (int run = 0; run < 3; ++run)
            for (const auto& w : om.runWork())
                out["work"].push_back(w.rc == 0 ? json(w.result.returnValue.asUint64()) : json(w.error));
        out["delivered"] = om.indications().size();
        // Still pending: the runs took nothing from the queue.
        out["again"] = sendTest(om, 101);
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["queued"], 0);
    EXPECT_EQ(r["work"], json::array({0, 0, 0}));
    EXPECT_EQ(r["delivered"], 0);
    EXPECT_EQ(r["again"], 3);
    EXPECT_TRUE(indicationJournal().empty());
    EXPECT_TRUE(trapJournal().empty());
    EXPECT_TRUE(zmcliJournal().empty());
    EXPECT_TRUE(evsieveJournal().empty());
    EXPECT_FALSE(fs::exists(root_ + kMarker));
    EXPECT_TRUE(fs::exists(root_ + "/tmp/ORN.test"));
    const std::string log = slurp(logFile());
    EXPECT_EQ(countLines(log, "Creating BaseServerIndication object"), 0u);
    EXPECT_EQ(countLines(log, "mp_event_gen return value"), 0u);
}

}  // namespace
}  // namespace servere2e
