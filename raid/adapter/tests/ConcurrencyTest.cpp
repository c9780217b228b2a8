// The reader thread updating controllers while other threads copy snapshots, store them, blink
// and rescan: the counters stay consistent and every copy is whole (run under ThreadSanitizer in
// the -DORN_TSAN=ON build).
#include "RaidTestSupport.h"

#include "raidevents/RaideventsControl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using raidtest::json;

class ConcurrencyTest : public raidtest::RaidTest {};

TEST_F(ConcurrencyTest, ReaderUpdatesWhileOthersCopyBlinkAndRescan) {
    json m = raidtest::defaultMachine();
    m["raid"]["broker"] = {{"waitUnitMs", 1}};  // the reader's timed passes come quickly too
    install(m);
    QuorraController* c = start();
    ASSERT_NE(c, nullptr);
    QuorraController* other = adapter->getNextData(c);
    ASSERT_NE(other, nullptr);
    const QuorraControllerAddress address = c->getQRData().get_controller_address();

    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::vector<std::thread> threads;
    // Events for the first controller keep the reader updating it.
    threads.emplace_back([&] {
        while (!stop) {
            raidevents::queueEvent(raidevents::makeEvent(address.get_device_node(), address.get_lunaddress(), 1, 0, 0));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // The consumer: copies current data into its snapshots and reads them back.
    threads.emplace_back([&] {
        while (!stop) {
            const std::vector<QuorraPhysicalDisk> disks = c->getAllPhysicalDisks();
            if (disks.size() != 7) ++bad;
            c->setLastAllPhysicalDisks(disks);
            std::vector<QuorraLogicalDisk> volumes = c->getAllLogicalDisks();
            for (QuorraLogicalDisk& v : volumes) v.setLastAllPhysicalDisks(v.logicalToAllPhysicals(disks));
            c->setLastLogicalDisks(volumes);
            c->setLastQRData(c->getQRData());
            c->setLastAllEnclosures(c->getAllEnclosures());
            std::vector<QuorraZCUArray> arrays;
            c->getZCUArrays(arrays);
            if (arrays.size() != 2) ++bad;
            c->setLastZCUArrays(arrays);
        }
    });
    // Request threads: read the snapshots as element classes do.
    for (int i = 0; i < 2; ++i)
        threads.emplace_back([&] {
            while (!stop) {
                std::vector<QuorraLogicalDisk> volumes;
                c->getLastLogicalDisks(volumes);
                for (const QuorraLogicalDisk& v : volumes) (void)v.getLastAllPhysicalDisks().size();
                auto shared = c->sharedLastAllPhysicalDisks();
                for (const QuorraPhysicalDisk& d : *shared) (void)d.getLastAllPhysicalPaths();
                QuorraControllerData data;
                c->getLastQRData(data);
                (void)c->getLastAllEnclosures();
                (void)c->getAllLicenseKey();
                (void)c->getSupportsTavelCarrierAuthentication();
            }
        });
    // Identify and an explicit rescan beside the reader's updates of the same controller.
    threads.emplace_back([&] {
        while (!stop) {
            c->identifyAllPhysicalDisks(10);
            if (adapter->rescanController(c) != 0) ++bad;
            (void)adapter->controllerNeedsRescan(c);
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    stop = true;
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_EQ(c->getControllerDataCount(), c->getDiskVectorCount());
    EXPECT_GT(c->getPossibleSignificantDiskVectorChangeCount(), 1u) << "the reader updated on events";
    EXPECT_GT(c->getControllerDataCount(), c->getPossibleSignificantDiskVectorChangeCount());
    EXPECT_GE(other->getControllerDataCount(), 1u);
}

}  // namespace
