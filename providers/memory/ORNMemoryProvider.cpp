/*
 * Builds the memory model from the adapter's records and, in each run, turns changes in it into
 * events. Elements are added before the associations that name them, because add returns the path
 * the association needs. A run goes in a fixed order: the rebuild, then _restoreReportedFlags,
 * which carries the marks of failures already sent to the new objects, then _checkMemoryEvents,
 * which sends what is unmarked. State that must outlive a rebuild therefore sits outside the
 * model: _reported holds Tags and lastRedundancyStatus holds one value per set ordinal.
 */
#include "ORNMemoryProvider.h"

#include "MemoryAssociations.h"
#include "MemoryIndication.h"
#include "ORN_Memory.h"
#include "ORN_MemoryBoard.h"
#include "ORN_MemoryBoardSlot.h"
#include "ORN_MemoryBoardSlotLocation.h"
#include "ORN_MemoryCollection.h"
#include "ORN_MemoryModule.h"
#include "ORN_MemoryModuleSlot.h"
#include "ORN_MemoryModuleSlotLocation.h"
#include "ORN_MemoryRedundancySet.h"
#include "dimmadapter/MemoryMRA.h"
#include "framework/ORNUtil.h"
#include "framework/UniqueKeys.h"
#include "locks/AutoMutex.h"
#include "physloc/ORNPhysloc.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiStatus.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace ORN {

namespace {

// The first status value, when the element's status list reads.
bool firstStatus(const MemoryMRAStatusObject& data, uint16_t& out) {
    std::vector<uint16_t> status;
    // An empty list counts as unread, since front() needs an element; out is left untouched in
    // both cases.
    if (data.getOperationalStatus(status) != 0 || status.empty()) return false;
    out = status.front();
    return true;
}

// Guards the map behind lastRedundancyStatus(). That accessor takes no lock itself, so whoever
// uses the map must hold this one, as _checkMemoryEvents does.
std::mutex& redundancyMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

std::map<int, uint16_t>& ORNMemoryProvider::lastRedundancyStatus() {
    static std::map<int, uint16_t> last;
    return last;
}

// A byte of 0xFF means the part is absent and adds nothing. Bytes 3, 4 and 7 of 2, 1 and 0 give 2
// + 10 + 0 = 12, or 2 when ignoreBlade is set.
int ORNMemoryProvider::boardNumber(const physloc_t& location, bool ignoreBlade) {
    int n = location.byte[3] == 0xFF ? 0 : location.byte[3];
    if (!ignoreBlade && location.byte[4] != 0xFF) n += 10 * location.byte[4];
    if (location.byte[7] != 0xFF) n += 100 * location.byte[7];
    return n;
}

ORNMemoryProvider::ORNMemoryProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CollectionProvider(broker, logger, Options{.requestLock = true, .logRequests = true}) {
    // Read once here, so a changed setting has no effect on a provider object that already exists.
    _heartbeatEnabled = ORNUtil::HeartBeatIndicationsEnabled();
    // Must come before buildModel, which walks the adapter's records.
    memoryMRA_LoadMRI();
    buildModel();
}

ORNMemoryProvider::~ORNMemoryProvider() { memoryMRA_UnloadMRI(); }

void ORNMemoryProvider::buildModel() {
    _logger.info("_cmpiManagedInstanceFactory");
    // What was built before a failure stays and is served.
    try {
        _addElements();
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("catch memory exception: %s", status.str().c_str());
    } catch (const std::exception& e) {
        // Neither handler rethrows, so the constructor or the run goes on with a partial model;
        // _memoryCollection is still null if the build stopped before the collection was added.
        _logger.error("catch memory exception: %s", e.what());
    }
    _logger.info("_cmpiManagedInstanceFactory exit");
}

void ORNMemoryProvider::_addElements() {
    const std::string ns = kNamespace;
    // Each object joins the collection as soon as it exists, so a later failure loses nothing.
    // An element on a location that an earlier one of its class has takes a suffix of its own.
    UniquePaths paths;
    // Takes ownership of a new object and returns its path. The path is read after any suffix is
    // set, so associations built from it name the element by its final key.
    auto add = [&](auto object) {
        using Element = typename decltype(object)::element_type;
        // Decided at compile time, so associations, which are not MemoryElements, need no
        // setIdSuffix. An n of 2 gives the suffix "-2".
        if constexpr (std::is_base_of_v<MemoryElement, Element>)
            paths.take(*object, _logger, [&](int n) { object->setIdSuffix("-" + std::to_string(n)); });
        return CollectionProvider::add(std::move(object))->getPath();
    };
    auto osMemories = std::make_unique<MemoryOsMemoryMRA>(_logger);
    auto boardSlots = std::make_unique<MemoryBoardSlotMRA>(_logger);
    auto redundancySets = std::make_unique<MemoryRedundancySetMRA>(_logger);
    MemoryMRAOsMemoryObject osRecord(_logger);
    MemoryMRAMemBoardSlotObject boardRecord(_logger);
    MemoryMRARedundancySetObject setRecord(_logger);
    // Not const: where isTorvaZindle() holds, it is replaced by the blade's chassis before each
    // use below. Otherwise this one path serves every board and module.
    CmpiCpp::CmpiObjectPath chassis = ORNUtil::getChassisPath();
    const CmpiCpp::CmpiObjectPath system = ORNUtil::getComputerSystemPath();

    std::vector<CmpiCpp::CmpiObjectPath> setPaths;
    for (int r = redundancySets->getFirstData(false, setRecord); r == 0;
         r = redundancySets->getNextData(false, setRecord)) {
        // Ordinals start at 1 and follow the adapter's order. They are also the keys of
        // lastRedundancyStatus, so a set's remembered status belongs to its place in that order.
        const int ordinal = static_cast<int>(setPaths.size()) + 1;
        setPaths.push_back(add(std::make_unique<ORN_MemoryRedundancySet>(_logger, ns, ordinal, setRecord)));
    }
    for (const CmpiCpp::CmpiObjectPath& set : setPaths)
        add(std::make_unique<ORN_HostedMemoryRedundancySet>(_logger, ns, system, set));

    auto madeCollection = std::make_unique<ORN_MemoryCollection>(_logger, ns, 1);
    // Taken before the move empties the unique_ptr. The model owns the object and
    // _memoryCollection only borrows it, so it must be nulled whenever the model is cleared.
    ORN_MemoryCollection* made = madeCollection.get();
    const CmpiCpp::CmpiObjectPath collection = add(std::move(madeCollection));
    _memoryCollection = made;
    add(std::make_unique<ORN_HostedMemoryCollection>(_logger, ns, system, collection));

    std::vector<CmpiCpp::CmpiObjectPath> memoryPaths;
    for (int r = osMemories->getFirstData(false, osRecord); r == 0; r = osMemories->getNextData(false, osRecord)) {
        memoryPaths.push_back(add(std::make_unique<ORN_Memory>(_logger, ns, osRecord)));
        add(std::make_unique<ORN_SystemMemory>(_logger, ns, system, memoryPaths.back()));
    }
    // The throw ends the build before any board is read. buildModel catches it, so the sets, the
    // collection and the OS memories added so far are still served.
    if (memoryPaths.size() > 1)
        throw std::runtime_error("ORNMemoryProvider: MemoryOsMemoryMRA returned more than 1 OsMem instance!");
    if (memoryPaths.empty())
        _logger.warn("no OS memory record: the modules are built without ORN_RealizesMemoryModule");

    for (int r = boardSlots->getFirstData(false, boardRecord); r == 0;
         r = boardSlots->getNextData(false, boardRecord)) {
        const physloc_t slotLocation = readLocation([&](physloc_t& l) { return boardRecord.getSlotPhysLoc(l); });
        // With the flag set, the blade byte stays out of the number: byte 3 of 2 on blade 1 gives
        // 2 instead of 12.
        const int n = boardNumber(slotLocation, gIs_TR40v_TR80v);
        const CmpiCpp::CmpiObjectPath slot = add(std::make_unique<ORN_MemoryBoardSlot>(_logger, ns, n, boardRecord));
        const CmpiCpp::CmpiObjectPath slotLoc =
            add(std::make_unique<ORN_MemoryBoardSlotLocation>(_logger, ns, n, boardRecord));
        add(std::make_unique<ORN_MemoryBoardSlotElementLocation>(_logger, ns, slotLoc, slot));
        const CmpiCpp::CmpiObjectPath board = add(std::make_unique<ORN_MemoryBoard>(_logger, ns, n, boardRecord));
        add(std::make_unique<ORN_MemberOfMemoryCollection>(_logger, ns, collection, board));
        // Boards are tied to the first set; the test keeps setPaths[0] from being read when no set
        // was found.
        if (!setPaths.empty()) add(std::make_unique<ORN_MemberOfMemoryRedundancySet>(_logger, ns, setPaths[0], board));
        if (ORNPhysloc::isTorvaZindle()) chassis = ORNUtil::getBladeChassisPath(slotLocation.byte[4]);
        add(std::make_unique<ORN_SystemMemoryBoard>(_logger, ns, chassis, board));
        // A location without a board byte, which boardNumber counts as 0, gets no system
        // association for its slot.
        if (slotLocation.byte[3] != 0xFF) add(std::make_unique<ORN_SystemMemoryBoardSlot>(_logger, ns, chassis, slot));
        add(std::make_unique<ORN_MemoryBoardInSlot>(_logger, ns, slot, board));

        const std::vector<MemoryMRAMemModuleSlotObject>& moduleSlots = boardRecord.getModuleSlots();
        for (size_t j = 0; j < moduleSlots.size(); ++j) {
            const MemoryMRAMemModuleSlotObject& m = moduleSlots[j];
            // The position in the board's list, not a count of the slots added, so a skipped slot
            // does not shift the numbers of those after it.
            const int index = static_cast<int>(j);
            physloc_t moduleLocation;
            if (m.getPhysLoc(moduleLocation) != 0) {
                // One slot without a location does not cost the slots and boards after it.
                _logger.error("ORNMemoryProvider: MemoryModuleSlot MRA failed to return physical location! "
                              "(board %d, slot %d skipped)",
                              n, index);
                continue;
            }
            const CmpiCpp::CmpiObjectPath moduleSlot =
                add(std::make_unique<ORN_MemoryModuleSlot>(_logger, ns, index, m));
            const CmpiCpp::CmpiObjectPath moduleSlotLoc =
                add(std::make_unique<ORN_MemoryModuleSlotLocation>(_logger, ns, index, m));
            add(std::make_unique<ORN_MemoryModuleSlotElementLocation>(_logger, ns, moduleSlotLoc, moduleSlot));
            add(std::make_unique<ORN_MemoryModuleSlotOnBoard>(_logger, ns, board, moduleSlot));
            bool populated = false;
            // An empty slot, or one whose state does not read, keeps its slot objects but gets no
            // module and none of the module's associations.
            if (m.isPopulated(populated) != 0 || !populated) continue;
            const CmpiCpp::CmpiObjectPath module = add(std::make_unique<ORN_MemoryModule>(_logger, ns, index, m));
            add(std::make_unique<ORN_MemoryModuleOnBoard>(_logger, ns, board, module));
            if (!memoryPaths.empty())
                add(std::make_unique<ORN_RealizesMemoryModule>(_logger, ns, memoryPaths.front(), module));
            add(std::make_unique<ORN_MemberOfMemoryCollection>(_logger, ns, collection, module));
            // Uses the module's own location, not the board's, to pick the chassis.
            if (ORNPhysloc::isTorvaZindle()) chassis = ORNUtil::getBladeChassisPath(moduleLocation.byte[4]);
            add(std::make_unique<ORN_SystemMemoryModule>(_logger, ns, chassis, module));
            add(std::make_unique<ORN_MemoryModuleInSlot>(_logger, ns, moduleSlot, module));
        }
    }
}

// Rebuilt elements start unmarked, so without this step each lasting failure would be sent again
// after every rebuild. A Tag stays in _reported while its element reads 3 or cannot be read. It is
// dropped when the element has another status or is gone, so a later failure counts as new. For
// example, a module reported in one run, unreadable at the next rebuild and 3 at the one after is
// marked then and not sent again.
void ORNMemoryProvider::_restoreReportedFlags() {
    // By identity, not position: an inventory change moves positions, never Tags.
    std::set<std::string> stillFailed;
    auto carry = [&](auto* element) {
        const std::string tag = element->tag();
        if (!_reported.count(tag)) return;
        uint16_t first = 0;
        std::vector<uint16_t> status;
        if (element->data().getOperationalStatus(status) != 0) {
            stillFailed.insert(tag);  // unreadable: kept as it was
        } else if (firstStatus(element->data(), first) && first == 3) {
            element->failureReported = true;
            stillFailed.insert(tag);
        }
    };
    const unsigned int count = collection().size();
    for (unsigned int i = 0; i < count; ++i) {
        CmpiManagedInstance* instance = collection().getManagedInstance(i);
        if (auto* module = dynamic_cast<ORN_MemoryModule*>(instance))
            carry(module);
        else if (auto* board = dynamic_cast<ORN_MemoryBoard*>(instance))
            carry(board);
    }
    // Replaced only after the walk, because carry looks Tags up in the old set.
    _reported = std::move(stillFailed);
}

// Must run after _restoreReportedFlags, or known failures would go out again. It reads the model
// without the provider mutex.
void ORNMemoryProvider::_checkMemoryEvents(const CmpiCpp::CmpiContext& ctx) {
    _logger.info("Creating MemoryIndication object");
    MemoryIndication sender(_logger, kNamespace);
    _logger.info("Done creating MemoryIndication object");

    // A status that is unreadable or empty is not taken as a failure.
    auto failed = [](auto* element) {
        uint16_t first = 0;
        return firstStatus(element->data(), first) && first == 3 && !element->failureReported;
    };
    const unsigned int count = collection().size();
    for (unsigned int i = 0; i < count; ++i) {
        CmpiManagedInstance* instance = collection().getManagedInstance(i);
        if (auto* module = dynamic_cast<ORN_MemoryModule*>(instance)) {
            if (!failed(module)) continue;
            std::string name;
            module->getElementName(name);
            sender.sendIndication(1, module->getPath().str(), name, ctx, &module->data());
            // Marked after the send, so an exception from the send leaves the element unmarked.
            // The Tag goes into _reported to survive the next rebuild.
            module->failureReported = true;
            _reported.insert(module->tag());
        } else if (auto* board = dynamic_cast<ORN_MemoryBoard*>(instance)) {
            if (!failed(board)) continue;
            std::string name;
            board->getElementName(name);
            sender.sendIndication(2, board->getPath().str(), name, ctx, nullptr);
            board->failureReported = true;
            _reported.insert(board->tag());
        } else if (auto* set = dynamic_cast<ORN_MemoryRedundancySet*>(instance)) {
            uint16_t r = 0;
            // The remembered status stays as it was, so a change is still noticed once the status
            // reads again.
            if (set->data().getRedundancyStatus(r) != 0) continue;
            int event = 0;
            {
                // Each set keeps its own last status; the first of a set is taken as 2.
                std::lock_guard<std::mutex> lock(redundancyMutex());
                auto& last = lastRedundancyStatus().try_emplace(set->ordinal(), 2).first->second;
                // Values other than 2 and 3 are neither sent nor stored. From the initial 2, the
                // sequence 3, 3, 0, 2 sends event 3 once, nothing for the second 3 and the 0, then
                // event 4.
                if (r == last || (r != 2 && r != 3)) continue;
                last = r;
                event = r == 2 ? 4 : 3;
            }
            // With target A and current B, event 4 carries "A" and event 3 carries "A/B". If a
            // needed value does not read, the text stays empty and the event still goes out.
            std::string target, current, text;
            const bool haveTarget = set->data().getTargetConfiguration(target) == 0;
            if (event == 4 && haveTarget)
                text = target;
            else if (event == 3 && haveTarget && set->data().getCurrentConfiguration(current) == 0)
                text = target + "/" + current;
            sender.sendIndication(event, set->getPath().str(), text, ctx, nullptr);
        }
    }
}

int ORNMemoryProvider::work(const CmpiCpp::CmpiContext& ctx) {
    _logger.info("::_backgroundWorker");
    bool rebuilt = false;
    {
        AutoMutex lock(providerMutex());
        if (gIsMemoryUpdated()) {
            // Nulled before clearModel frees the object, so a build that fails early leaves null
            // here and not a dangling pointer.
            _memoryCollection = nullptr;
            clearModel();
            buildModel();
            _restoreReportedFlags();
            // Remembered so that the events can be sent after the mutex is released at the end of
            // this block.
            rebuilt = true;
        }
    }
    if (indicationsEnabled()) {
        // If indications are off, a rebuild's events are not sent and nothing is marked; a failure
        // that lasts goes out after a later rebuild that finds them on.
        if (rebuilt) _checkMemoryEvents(ctx);
        if (_heartbeatEnabled) {
            _logger.info("Creating MemoryIndication object");
            MemoryIndication sender(_logger, kNamespace);
            _logger.info("Done creating MemoryIndication object");
            // Sent in every run, rebuilt or not, with no element behind it.
            sender.sendIndication(100, "", "", ctx, nullptr);
        }
    }
    // The model holds one collection, kept beside it: no walk of the model to find it.
    if (_memoryCollection) {
        CmpiCpp::CmpiInstance instance;
        try {
            instance = _memoryCollection->postedInstance();
        } catch (const CmpiCpp::CmpiStatus& status) {
            // A status that cannot be built costs only this run's post; the next run tries again.
            _logger.error("memory collection status not posted: %s", status.str().c_str());
            return 0;
        }
        ORNUtil::postStatus(_logger, ctx, instance);
    }
    return 0;
}

}  // namespace ORN
