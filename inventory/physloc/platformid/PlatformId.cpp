// Platform identification: facts about the platform read once per process from SMBIOS. Kept in
// a library of its own so that the PCI inventory and the location service share one copy.
#include "physloc/ORNPhysloc.h"
#include "PlatformId.h"

#include "logcore/Logger.h"
#include "hostpath/Settings.h"
#include "smbios/SmBios.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The scan has its own lock: the PCI inventory asks for the platform while it is being built
// under the location service's lock.
// Both never destroyed, so platform tests stay usable from other libraries' static destructors.
std::mutex& scanMutex() {
    static std::mutex* m = new std::mutex;
    return *m;
}
// Written before g_scanned is published and never again until a reset.
std::string& productFamily() {
    static std::string* family = new std::string;
    return *family;
}
std::atomic<bool> g_scanned{false};
std::atomic<bool> g_vessa6{false};

}  // namespace

namespace ORN {

void ORNPhysloc::chk_ifSmBiosScanned() {
    if (g_scanned.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> lock(scanMutex());
    if (g_scanned.load(std::memory_order_relaxed)) return;
    try {
        Logger log("");
        SmBios reader(log);
        if (reader.scan() != 0) return;  // nothing recorded; the next test scans again
        if (DmiSystem* system = reader.getDmiSystem()) {
            productFamily() = system->family;
            log.info("gproductfamily=%s", productFamily().c_str());
        }
        std::vector<DmiVTQDIMMLocation*> dimms;
        reader.getVTQDIMMLocations(dimms);
        g_vessa6.store(dimms.empty() || (dimms[0]->processorNumber != 0 && dimms[0]->boardNumber == 0xFF),
                       std::memory_order_relaxed);
        g_scanned.store(true, std::memory_order_release);
    } catch (...) {
        // Out of memory while reading the table: treated as a failed scan.
    }
}

bool ORNPhysloc::isTorvaZindle() {
    chk_ifSmBiosScanned();
    if (!g_scanned.load(std::memory_order_acquire)) return false;
    return Settings::isPartitionedFamily(productFamily());
}

bool ORNPhysloc::use_vessa6ProcessorNumbers() {
    chk_ifSmBiosScanned();
    return g_scanned.load(std::memory_order_acquire) && g_vessa6.load(std::memory_order_relaxed);
}

namespace platformid {

void resetScan() {
    std::lock_guard<std::mutex> lock(scanMutex());
    g_scanned.store(false, std::memory_order_release);
    g_vessa6.store(false, std::memory_order_relaxed);
    productFamily().clear();
}

}  // namespace platformid
}  // namespace ORN
