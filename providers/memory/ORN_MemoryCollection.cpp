/*
 * Condenses the status of all boards and modules into one group status. status() reads the
 * adapter's records afresh, folds the boards into one value and the modules into another, and
 * result() joins the two. Requests and the worker's post both pass through it, so they follow the
 * same rules.
 */
#include "ORN_MemoryCollection.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_MemoryCollection";
constexpr const char* kInstanceId = "VTQ:ORN_MemoryCollection:001";
constexpr const char* kOk = "Memory collection status: OK";
constexpr const char* kDegraded = "Memory collection status: Degraded";
constexpr const char* kError = "Memory collection status: Error";
constexpr const char* kUnknown = "Memory collection status: Unknown";

// The first status value when the list reads.
bool firstStatus(const MemoryMRAStatusObject& data, uint16_t& out) {
    std::vector<uint16_t> status;
    if (data.getOperationalStatus(status) != 0 || status.empty()) return false;
    out = status.front();
    return true;
}
}  // namespace

ORN_MemoryCollection::ORN_MemoryCollection(Logger& logger, const std::string& nameSpace, int instanceNumber)
    : MemoryElement(logger, nameSpace, kClassName, instanceNumber),
      _redundancySets(std::make_unique<MemoryRedundancySetMRA>(logger)),
      _boardSlots(std::make_unique<MemoryBoardSlotMRA>(logger)) {}

CmpiCpp::CmpiObjectPath ORN_MemoryCollection::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", kInstanceId);
    return path;
}

// b is the value so far and g the next board's. Among 0, 2, 3 and 6 the worst wins, in the order
// 6, 3, 0, 2: boards of 2, 0 and 3 fold to 2, then 0, then 3.
uint16_t ORN_MemoryCollection::foldBoard(uint16_t b, uint16_t g) {
    switch (b) {
    case 2: return g;
    case 0: return (g == 3 || g == 6) ? g : 0;
    case 3: return g == 6 ? 6 : 3;
    case 6: return 6;
    default: return 0;
    }
}

// The same idea for modules, with 3 worst, then 0, then 2; once 3 is reached it stays.
uint16_t ORN_MemoryCollection::foldModule(uint16_t m, uint16_t h) {
    switch (m) {
    case 2: return h;
    case 3: return 3;
    case 0: return h == 3 ? 3 : 0;
    default: return 0;
    }
}

// A failed module gives at most 3. Only a board value of 6 can give 6, and running protection
// lowers that to 3.
ORN_MemoryCollection::Status ORN_MemoryCollection::result(uint16_t b, uint16_t m, bool protectionRuns) {
    switch (b) {
    case 2:
        if (m == 2) return {2, kOk};
        if (m == 3) return {3, kDegraded};
        return {0, kUnknown};
    case 0: return m == 3 ? Status{3, kDegraded} : Status{0, kUnknown};
    case 3: return {3, kDegraded};
    case 6: return protectionRuns ? Status{3, kDegraded} : Status{6, kError};
    default: return {0, kUnknown};
    }
}

ORN_MemoryCollection::Status ORN_MemoryCollection::status() {
    // Requests and the worker can arrive here together, and both use the two shared adapter
    // readers.
    std::lock_guard<std::mutex> lock(_readMutex);
    bool protectionRuns = false;
    // Exactly one set is required, which also makes index 0 valid below.
    if (gSystemIsAMP && _redundancySets->GetCount() == 1) {
        uint16_t r = 0;
        protectionRuns = (*_redundancySets)[0].getRedundancyStatus(r) == 0 && (r == 2 || r == 3);
    }
    const unsigned int boards = _boardSlots->GetCount();
    if (boards == 0) {
        // A server always has memory: no board at all is no knowledge of it, not health.
        _log.error("no memory board records; memory collection status unknown");
        return {0, kUnknown};
    }
    // Both folds start from 2, the value that passes the next status through unchanged.
    uint16_t b = 2, m = 2;
    for (unsigned int i = 0; i < boards; ++i) {
        const MemoryMRAMemBoardSlotObject board = (*_boardSlots)[i];
        uint16_t g = 0;
        // A status that does not read leaves the folded value as it was.
        if (firstStatus(board, g)) b = foldBoard(b, g);
        for (const MemoryMRAMemModuleSlotObject& module : board.getModuleSlots()) {
            uint16_t h = 0;
            if (firstStatus(module, h)) m = foldModule(m, h);
        }
    }
    return result(b, m, protectionRuns);
}

CmpiCpp::CmpiInstance ORN_MemoryCollection::getInstance() { return instanceOf(status()); }

CmpiCpp::CmpiInstance ORN_MemoryCollection::postedInstance() {
    // Read once, so the value handed to _posted and the instance built from it cannot differ.
    const Status s = status();
    return _posted.instance(s.value, [&] { return instanceOf(s); });
}

CmpiCpp::CmpiInstance ORN_MemoryCollection::instanceOf(const Status& s) {
    CmpiCpp::CmpiInstance instance = newInstance();
    instance.addProperty("Caption", "Memory Collection");
    instance.addProperty("Description", "Physical memory collection");
    instance.addProperty("ElementName", "Memory Collection");
    instance.addProperty("InstanceID", kInstanceId);
    instance.addProperty("GroupOperationalStatus", uint16Array({s.value}));
    instance.addProperty("GroupStatusDescriptions", stringArray({s.text}));
    return instance;
}

}  // namespace ORN
