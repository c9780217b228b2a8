// Fuzzes the event monitor's reading of broker event records: each input is one record of the
// input's length (up to the record size) handed to a running monitor through the simulated
// broker, which the reader logs, filters and matches against its registered addresses; the
// filter is also asked directly.
#include "adapter/QuorraEventMonitor.h"
#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"
#include "raidevents/RaideventsControl.h"
#include "raidevents/raidevents.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {
std::vector<QuorraController*> controllers;
QuorraEventMonitor* monitor = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (ORN::hostRoot().empty()) {
        std::string dir = (std::filesystem::temp_directory_path() / "fuzz-raidevent-XXXXXX").string();
        if (!mkdtemp(dir.data())) abort();
        ORN::setHostRoot(dir);
    }
    logcore::setQuiet(true);
    hwsim::installJson({{"raid", {{"broker", {{"waitUnitMs", 10}}}}}});
    Logger logger("fuzz");
    monitor = new QuorraEventMonitor(logger, &controllers);  // lives for the process
    QuorraControllerAddress a;
    const uint8_t lun[8] = {0xC0};
    a.set_lunaddress(lun);
    a.set_device_node("/vmfs/devices/char/vmkdriver/quorra0");
    monitor->addController(a);
    monitor->waitForRegistration(2000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)QuorraEventMonitor::passesFilter(data, size);
    raidevents::queueEvent(data, size);
    raidevents::settle(2000);
    return 0;
}
