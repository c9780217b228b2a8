/*
 * Builds the power model once and then keeps its visibility, status and Included flags current.
 * The constructor creates the adapters and runs buildModel, which fills the base class's
 * collection and ends by distilling it into a list of steps. A worker run replays those steps,
 * then settles the associations and folds the collection's status; modifyInstance changes a
 * membership and repeats the fold. Both hold the provider mutex while they touch the model, and a
 * run releases it before it sends indications or posts status. The raw pointers kept in steps,
 * memberships and the collection rely on the model staying fixed after the build.
 */
#include "ORNPowerSupplyProvider.h"

#include "ORN_PowerCollection.h"
#include "ORN_PowerControllerFirmware.h"
#include "ORN_PowerMeter.h"
#include "ORN_PowerRedundancySet.h"
#include "ORN_PowerSupply.h"
#include "ORN_PowerSupplyLocation.h"
#include "ORN_PowerSupplyModule.h"
#include "PowerAssociations.h"
#include "PowerSupplyIndication.h"
#include "evsieve/ORNEVFilters.h"
#include "framework/ORNUtil.h"
#include "framework/RecordWalk.h"
#include "framework/UniqueKeys.h"
#include "locks/AutoMutex.h"
#include "systemadapter/ComputerSystemMRA.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiStatus.h>

#include <map>
#include <optional>

namespace ORN {

namespace {

constexpr const char* kStoreName = "ORNPowerSupply";
constexpr IncludedFilter::Area kFilterArea{16, ORNEVFilters::getPSEVFilter, ORNEVFilters::setPSEVFilter,
                                          "setPSEVfilter"};

// A supply of the model under construction, for the membership associations.
struct BuiltSupply {
    // Compared with the group id of a redundancy record to decide membership; -1 matches nothing.
    int groupId;
    // Not owned: the instance belongs to the provider's collection, which add() handed it to.
    ORN_PowerSupply* supply;
};

}  // namespace

ORNPowerSupplyProvider::ORNPowerSupplyProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CollectionProvider(broker, logger),
      _included(kFilterArea),
      _heartbeat(ORNUtil::HeartBeatIndicationsEnabled()),
      _filterUse(_logger) {
    // The adapters must exist before buildModel, which walks the records through these pointers.
    _powerSupplyMRA.reset(powerSupplyMRAFactory(_logger));
    _powerSupplySubsystemMRA.reset(powerSupplySubsystemMRAFactory(_logger));
    _powerSupplyRedundancyMRA.reset(powerSupplyRedundancyMRAFactory(_logger));
    try {
        buildModel();
    } catch (const DataStoreError& e) {
        // The start fails as a whole (the members go with it) and the next request tries again.
        _logger.error("cannot open the data store %s: %s", kStoreName, e.getMessage().c_str());
        // Thrown from a constructor, so the destructor body does not run; the members already
        // built are released by their own destructors.
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERROR_SYSTEM, e.getMessage());
    }
}

ORNPowerSupplyProvider::~ORNPowerSupplyProvider() {
    // The store is closed first, then the adapters go in the order supply, subsystem, redundancy.
    // Left to the language, the members would be destroyed in reverse order of declaration,
    // redundancy first.
    _included.closeStore();
    _powerSupplyMRA.reset();
    _powerSupplySubsystemMRA.reset();
    _powerSupplyRedundancyMRA.reset();
}

// The order matters: supplies come before the redundancy sets that refer to them, the collection
// comes after both, and the plan for the worker comes last.
void ORNPowerSupplyProvider::buildModel() {
    PowerSupplyMRADataObject supplyRecord(_logger);
    PowerSupplyMRARedundancyDataObject groupRecord(_logger);
    PowerSupplyMRASubsystemDataObject subsystemRecord(_logger);
    _logger.info("_cmpiManagedInstanceFactory");

    const std::string ns = kNamespace;
    const CmpiCpp::CmpiObjectPath chassisPath = ORNUtil::getChassisPath();
    const CmpiCpp::CmpiObjectPath systemPath = ORNUtil::getComputerSystemPath();
    bool found = false;
    std::vector<BuiltSupply> supplies;

    RecordWalk supplyWalk(_logger, _powerSupplyMRA.get(), supplyRecord, "_powerSupplyMRA");
    setPowerVessa9(ORNUtil::isVessa9Server(_logger));
    // n counts absent supplies too, so a number stays with its record: if the second of three
    // records is absent, the third supply is still number 3.
    for (int n = 1; supplyWalk; supplyWalk.next(), ++n) {
        found = true;
        powerSupplyStatusEnum status;
        bool present = true;
        // status is uninitialised until the read returns 0, so the return code is tested first. A
        // failed read leaves the supply present.
        if (supplyRecord.getPowerSupplyStatus(status) == 0 && status == POWER_SUPPLY_STATUS_NOT_PRESENT) {
            _logger.info("Factory Power Supply %d invisible", n);
            present = false;
        }
        unsigned int watts;
        // The wattage itself is not used here; a successful read only shows that the supply can
        // report output, which decides whether its meter starts visible.
        const bool meterShown = present && supplyRecord.getPowerSupplyTotalOutputPower(watts) == 0;
        auto* module = add(std::make_unique<ORN_PowerSupplyModule>(_logger, ns, n, supplyRecord), present);
        auto* location = add(std::make_unique<ORN_PowerSupplyLocation>(_logger, ns, n, supplyRecord), present);
        // The slot is given no presence flag, unlike the module, location and supply around it: it
        // exists whether or not it is filled.
        auto* slot = add(std::make_unique<ORN_PowerSupplySlot>(_logger, ns, n, supplyRecord));
        int groupId = -1;
        auto* supply = add(std::make_unique<ORN_PowerSupply>(_logger, ns, n, supplyRecord, groupId), present);
        // Must follow the construction of the supply, which is handed groupId and is the one place
        // it can change from -1.
        supplies.push_back({groupId, supply});
        auto* meter = add(std::make_unique<ORN_PowerMeter>(_logger, ns, n, supplyRecord), meterShown);
        // Associations are created for hidden supplies as well, because nothing is added after the
        // build; followEnds() in a worker run brings their visibility in line.
        add(std::make_unique<ORN_AssociatedPowerMeter>(_logger, ns, meter, supply));
        add(std::make_unique<ORN_SystemPowerMeter>(_logger, ns, systemPath, meter));
        add(std::make_unique<ORN_RealizesPowerSupply>(_logger, ns, supply, module));
        add(std::make_unique<ORN_PowerSupplyInSlot>(_logger, ns, module, slot));
        add(std::make_unique<ORN_PowerSupplyElementLocation>(_logger, ns, location, module));
        add(std::make_unique<ORN_SystemPowerSupply>(_logger, ns, systemPath, supply));
        add(std::make_unique<ORN_SystemPhysicalPowerSupply>(_logger, ns, chassisPath, module));
        add(std::make_unique<ORN_SystemPowerSupplySlot>(_logger, ns, chassisPath, slot));
    }

    UniqueKeys setKeys;
    for (RecordWalk walk(_logger, _powerSupplyRedundancyMRA.get(), groupRecord, "_powerSupplyRedundancyMRA"); walk;
         walk.next()) {
        const int m = walk.count();
        found = true;
        auto made = std::make_unique<ORN_PowerRedundancySet>(_logger, ns, m, groupRecord);
        const int given = made->idNumber();
        // A set whose id is already taken gets its other number here, before it joins the
        // collection and before associations are made from it. Membership below is unaffected,
        // since it compares the group id from the record and not this key.
        if (const int key = setKeys.take(given, _logger, "power redundancy set id"); key != given) made->setKeyNumber(key);
        auto* set = add(std::move(made));
        add(std::make_unique<ORN_HostedPowerRedundancySet>(_logger, ns, systemPath, set));
        int groupId;
        // A supply whose group cannot be read (-1) joins no set, whatever the set's id reads.
        if (groupRecord.getPowerSupplyRedundancyGroupId(groupId) == 0) {
            // With supplies in groups 0, 0, 1 and -1, a record for group 0 gets the first two as
            // members. Each match is recorded twice, as an association instance and in the set's
            // own member list.
            for (const BuiltSupply& s : supplies) {
                if (s.groupId != groupId || s.groupId == -1) continue;
                add(std::make_unique<ORN_MemberOfPowerRedundancy>(_logger, ns, s.supply, set));
                set->addMember(s.supply);
            }
        }
    }

    std::string version;
    // The walk is a temporary used for its first record alone. It is gone before the body runs,
    // but subsystemRecord outlives it and is used again for the firmware instance.
    if (RecordWalk(_logger, _powerSupplySubsystemMRA.get(), subsystemRecord, "_powerSupplySubsystemMRA")) {
        if (subsystemRecord.getPowerControllerPICFirmwareVersion(version) != 0) version.clear();
    }
    // A missing subsystem record and an unreadable version both arrive here as an empty string,
    // and the firmware and its two associations are then left out. A failure further in is logged
    // and likewise costs no more than these three instances.
    if (!version.empty()) {
        std::unique_ptr<ComputerSystemMRA> system(computerSystemMRAFactory(_logger));
        ComputerSystemMRADataObject systemRecord(_logger);
        if (!system) {
            _logger.error("failed to create CS from factory!");
        } else if (system->getFirstData(false, systemRecord) != 0) {
            _logger.error("failed to CS::getFirstData()");
        } else {
            std::string product;
            // An unreadable product name does not stop the firmware instance; its name is then
            // derived from an empty string.
            if (systemRecord.getSystemProductName(product) != 0) product.clear();
            const std::string name = ORN_PowerControllerFirmware::firmwareNameFor(product);
            auto* firmware = add(std::make_unique<ORN_PowerControllerFirmware>(_logger, ns, subsystemRecord, name));
            add(std::make_unique<ORN_PowerControllerElementFirmwareIdentity>(_logger, ns, firmware, systemPath));
            add(std::make_unique<ORN_PowerControllerInstalledFirmwareIdentity>(_logger, ns, systemPath, firmware));
        }
    }

    // Either a supply or a redundancy record is enough. With neither, no collection is made, the
    // data store is not opened and _powerCollection stays null.
    if (found) {
        auto* collection = add(std::make_unique<ORN_PowerCollection>(_logger, ns));
        add(std::make_unique<ORN_HostedPowerCollection>(_logger, ns, systemPath, collection));
        std::vector<ORN_PowerSupply*> members;
        for (const BuiltSupply& s : supplies) members.push_back(s.supply);
        _reconcileIncluded(members);
        for (ORN_PowerSupply* supply : members)
            add(std::make_unique<ORN_MemberOfPowerCollection>(_logger, ns, supply, collection));
        // Comes after the reconciliation and the memberships, so that it works on settled Included
        // flags and a complete model.
        collection->updateStatusFilter(CollectionProvider::collection(), _included);
    }
    // An instance added after this call would be missed by the worker's first pass.
    _planRuns();
}

// Null for a set, a collection or a class the first pass ignores, which is how callers tell the
// supply classes from the rest.
PowerElement* ORNPowerSupplyProvider::Step::element() const {
    if (supply) return supply;
    if (module) return module;
    if (meter) return meter;
    return location;
}

// The model never changes after the build: what each instance is to the worker's first pass and
// to the fold is found once here, not by testing every instance's class in every run.
void ORNPowerSupplyProvider::_planRuns() {
    CmpiManagedInstanceCollection& model = CollectionProvider::collection();
    std::vector<ORN_PowerCollection::Member> members;
    const unsigned int count = model.size();
    for (unsigned int i = 0; i < count; ++i) {
        CmpiManagedInstance* instance = model.getManagedInstance(i);
        // The classes are apart: at most one of these is not null.
        const Step step{
            dynamic_cast<ORN_PowerSupply*>(instance),        dynamic_cast<ORN_PowerSupplyModule*>(instance),
            dynamic_cast<ORN_PowerMeter*>(instance),         dynamic_cast<ORN_PowerSupplyLocation*>(instance),
            dynamic_cast<ORN_PowerRedundancySet*>(instance), dynamic_cast<ORN_PowerCollection*>(instance)};
        if (step.collection && !_powerCollection) _powerCollection = step.collection;
        // Slots, firmware and associations match none of the six classes and get no step.
        if (step.element() || step.set || step.collection) _firstPass.push_back(step);
        // Added for every instance, not just supplies and sets, so the list runs parallel to the
        // model and holds entries with two null pointers.
        members.push_back({step.supply, step.set});
    }
    if (_powerCollection) _powerCollection->setMembers(std::move(members));
}

// The stored Included values win over the filter bits; a supply without a key stores its bit
// (or true when it has none).
void ORNPowerSupplyProvider::_reconcileIncluded(const std::vector<ORN_PowerSupply*>& supplies) {
    _logger.info("calling makeDataStore for powerCollection...");
    // The store and the filter bits must both be loaded before the first reconcile, which chooses
    // between them.
    _included.openStore(kStoreName);
    _included.readBits(_logger);
    for (ORN_PowerSupply* supply : supplies) _included.reconcile(_logger, supply->getPath().str(), supply->getFilterIndex());
}

int ORNPowerSupplyProvider::work(const CmpiCpp::CmpiContext& ctx) {
    _logger.info("::_backgroundWorker");
    // Read once, so that the whole run acts on one answer even if the setting changes meanwhile.
    const bool enabled = indicationsEnabled();
    ORN_PowerCollection* rollUp = nullptr;
    bool policyChanged = false;
    {
        // A modification's refold never interleaves with this run's passes and fold.
        AutoMutex lock(providerMutex());
        // Each supply's status, read once in the run: its supply, module, meter and location
        // classes all answer from it.
        std::map<int, std::optional<int>> statuses;
        auto statusOf = [&statuses](const PowerElement& element) {
            auto [it, fresh] = statuses.try_emplace(element.getIndex());
            // Freshness comes from the insertion and not from the value, so an empty status is
            // remembered too and not read again. The four elements of supply 2 thus cost one
            // statusNow() call.
            if (fresh) it->second = element.statusNow();
            return it->second;
        };
        for (const Step& step : _firstPass) {
            if (PowerElement* element = step.element()) {
                // Starts from the current visibility; manageDynamic may change it, and setVisible
                // is then called only on a real difference.
                bool visible = element->visible();
                const std::optional<int> status = statusOf(*element);
                if (step.supply)
                    step.supply->manageDynamic(visible, enabled, ctx, status);
                else if (step.module)
                    step.module->manageDynamic(visible, status);
                else if (step.meter)
                    step.meter->manageDynamic(visible, status);
                else
                    step.location->manageDynamic(visible, status);
                if (visible != element->visible()) element->setVisible(visible);
            } else if (step.set) {
                step.set->manageDynamic(enabled, ctx);
            } else if (step.collection && !rollUp) {
                // Later collections are ignored. The policy flag is read and cleared under the
                // same lock, so of two overlapping runs just one picks up a given change; the
                // local copy carries it past the lock.
                rollUp = step.collection;
                rollUp->resetStatus();
                policyChanged = rollUp->isPolicyChanged();
                rollUp->clearPolicyChanged();
            }
        }
        // Every association is shown exactly while all its ends of this provider are.
        followEnds();
        // Folds last, when the statuses and visibilities of this run are in place.
        if (rollUp) rollUp->fullFold(false);
    }

    // The sender builds the whole catalogue: only when there is something to send.
    if (enabled && (_heartbeat || (rollUp && policyChanged))) {
        _logger.info("Creating PowerSupplyIndication object");
        PowerSupplyIndication sender(_logger, kNamespace);
        _logger.info("Done creating PowerSupplyIndication object");
        // Goes out on each run while heartbeats and indications are enabled; the one below needs a
        // policy change and names the collection by its path.
        if (_heartbeat) sender.sendIndication(100, 0, "", ctx, nullptr);
        if (rollUp && policyChanged) sender.sendIndication(201, 0, rollUp->getPath().str(), ctx, nullptr);
    }

    // Independent of the indication setting, so status is posted even on a run that sends nothing.
    if (_powerCollection) ORNUtil::postStatus(_logger, ctx, _powerCollection->postedInstance());
    return 0;
}

void ORNPowerSupplyProvider::modifyInstance(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& path,
                                            const CmpiCpp::CmpiInstance& instance, const char** properties) {
    _logger.info("modifyInstance()");
    AutoMutex lock(providerMutex());
    const CmpiCpp::CmpiName cls = instance.getClassName();
    const bool toCollection = cls == CmpiCpp::CmpiName("ORN_MemberOfPowerCollection");
    // Tested before the lookup, so an unsupported class gets this status whether or not the path
    // exists. The throw is outside the try block and is not logged by the handler below.
    if (!toCollection && !(cls == CmpiCpp::CmpiName("ORN_MemberOfPowerRedundancy")))
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED, "only the Included of power membership can be modified");
    try {
        const CmpiCpp::CmpiObjectPath local = ORNUtil::localPath(path);
        CmpiManagedInstance* found = CollectionProvider::collection().getManagedInstance(local);
        // A hidden instance counts as missing, so the membership of an absent supply cannot be
        // modified.
        if (!found || !found->visible()) {
            _logger.warn("instance not found");
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "instance not found");
        }
        _logger.info(toCollection ? "Found ORN_MemberOfPowerCollection instance path in collection"
                                  : "Found ORN_MemberOfPowerRedundancy instance path in collection");
        bool changed = false;
        CmpiManagedInstance* collectionEnd = nullptr;
        // The class comes from the instance sent, the object from the path. If a collection
        // membership is sent to the path of a redundancy membership, this cast fails, the next is
        // forced to null and the last branch refuses the request.
        if (auto* m = toCollection ? dynamic_cast<ORN_MemberOfPowerCollection*>(found) : nullptr) {
            changed = m->modifyInstance(instance, properties, _included);
            collectionEnd = m->second().object;
        } else if (auto* m = toCollection ? nullptr : dynamic_cast<ORN_MemberOfPowerRedundancy*>(found)) {
            changed = m->modifyInstance(instance, properties, _included);
        } else {
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "the instance at the path is of another class");
        }
        // Without a change the last fold still holds, so it is not repeated.
        if (!changed) return;

        ORN_PowerCollection* collection = nullptr;
        if (toCollection) {
            // The collection is looked up again by path and must be visible, or the request fails.
            // The redundancy branch uses the stored pointer instead and skips the fold when that
            // is null.
            CmpiManagedInstance* end = CollectionProvider::collection().getManagedInstance(collectionEnd->getPath());
            collection = end && end->visible() ? dynamic_cast<ORN_PowerCollection*>(end) : nullptr;
            if (!collection) throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "power collection not found");
        } else {
            _logger.info("ModifyInstance returns modified is true...");
            collection = _powerCollection;
            if (collection) _logger.info("Found powerCollection...");
        }
        if (collection) collection->fullFold(true);
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("::modifyInstance() exception: %s", status.str().c_str());
        // Rethrows the same status, so the caller still sees the original code.
        throw;
    }
}

}  // namespace ORN
