// The worker's upkeep of the RAID model. Per controller it decides what goes (the objects of
// removed enclosures, drives and logical drives, the target objects of vanished paths, links of
// a changed membership, statistics a drive no longer reports, cache pairs no longer named) and
// builds what comes (the trees of new hardware, the objects of new paths, links of the new
// membership, statistics a drive now reports, the cache pairs the logical drives now name);
// objects it makes stay the run's until the commit. After
// the last controller the commit removes (the framework takes every association of a removed
// object along), then adds, leaving out any addition with an end that went or whose path the
// model has already.
//
// Every look-up is limited to the controller's own objects: two controllers may number their
// enclosures and bays alike. Nothing that goes is handed to a builder or linked to.
#include "ORNQuorraProvider.h"

#include "elements/ORN_QRArrayController.h"
#include "elements/ORN_QRArraySystem.h"
#include "elements/ORN_QRDiskDrive.h"
#include "elements/ORN_QRDiskDriveFirmware.h"
#include "elements/ORN_QRDiskDriveLocation.h"
#include "elements/ORN_QRDiskPhysicalPackage.h"
#include "elements/ORN_QRDriveCage.h"
#include "elements/ORN_QRDriveCageLocation.h"
#include "elements/ORN_QREnclosureFirmware.h"
#include "elements/ORN_QRISASSCSIProtocolEndpoint.h"
#include "elements/ORN_QRMediaAccessStatData.h"
#include "elements/ORN_QRPhysicalPackage.h"
#include "elements/ORN_QRSCSIProtocolController.h"
#include "elements/ORN_QRStorageEnclosure.h"
#include "elements/ORN_QRStorageEnclosureLocation.h"
#include "elements/ORN_QRStorageEnclosureProcessor.h"
#include "elements/ORN_QRStorageExtent.h"
#include "elements/ORN_QRStoragePool.h"
#include "elements/ORN_QRStorageRedundancySet.h"
#include "elements/ORN_QRStorageSetting.h"
#include "elements/ORN_QRStorageVolume.h"
#include "elements/ORN_QRTSASPort.h"
#include "elements/ORN_QRTSASSCSIProtocolEndpoint.h"
#include "elements/ORN_QRTavelDriveCarrierAppFirmware.h"
#include "elements/ORN_QRTavelDriveCarrierBootldrFirmware.h"
#include "framework/ORNUtil.h"

#include <algorithm>
#include <set>

namespace ORN {

struct ORNQuorraProvider::UpkeepRun {
    UpkeepRun(const RaidViews& views, const RaidViews& pending) : views(views), pending(pending) {}

    // Once each: the framework's removal takes each object's associations along.
    void remove(CmpiManagedInstance* object) {
        if (removing.insert(object).second) removals.push_back(object);
    }
    bool goes(CmpiManagedInstance* object) const { return removing.count(object) != 0; }

    // The controller's objects of a class that stay, then those the run has made, in order.
    template <class T>
    std::vector<T*> live() const {
        std::vector<T*> out;
        for (T* o : views.of<T>())
            if (o->getControllerNumber() == n && !goes(o)) out.push_back(o);
        for (T* o : pending.of<T>())
            if (o->getControllerNumber() == n) out.push_back(o);
        return out;
    }
    // Links of a class the model has and keeps so far (one the run makes again is left out
    // at the commit).
    template <class T>
    std::vector<T*> keptLinks() const {
        std::vector<T*> out;
        for (T* o : views.of<T>())
            if (!goes(o)) out.push_back(o);
        return out;
    }
    template <class T, class Match>
    T* first(Match match) const {
        for (T* o : live<T>())
            if (match(*o)) return o;
        return nullptr;
    }

    const RaidViews& views;
    const RaidViews& pending;
    std::vector<CmpiManagedInstance*> removals;
    std::set<CmpiManagedInstance*> removing;
    std::vector<PendingObject> additions;

    // The controller being passed.
    int n = 0;
    QuorraController* ctrl = nullptr;
    ORN_QRArraySystem* arraySystem = nullptr;
    ORN_QRPhysicalPackage* package = nullptr;
    ORN_QRSCSIProtocolController* protocolController = nullptr;
    std::vector<StoragePoolEntry> pools;
    std::vector<DriveCageEntry> cages;
    std::vector<DiskPathEntry> spares, datas;
    std::vector<ORN_QRISASSCSIProtocolEndpoint*> initiators;
};

namespace {

// The drive of `disks` an element of a drive belongs to (serial, or box and bay without one).
template <class Element>
bool ofDisk(const QuorraPhysicalDisk& disk, const Element& element) {
    return diskMatchesSerialOrBoxBay(disk, element.getSerialNumber(), element.getEnclosureBoxNumber(),
                                     element.getBay());
}

int indexOf(const QuorraPhysicalDisk& disk, const std::vector<QuorraPhysicalDisk>& disks) {
    return findPhysicalDiskInVector(disk.getSerialNumber(), disk.getEnclosureBoxNumber(), disk.getBay(), disks);
}

template <class T>
const std::vector<T>& orEmpty(const std::shared_ptr<const std::vector<T>>& list) {
    static const std::vector<T> none;
    return list ? *list : none;
}

// The provider's own ends of an association; none for anything else.
std::vector<CmpiManagedInstance*> ownEnds(CmpiManagedInstance* object) {
    const std::vector<AssociationEnd>* ends = nullptr;
    if (auto* two = dynamic_cast<TwoEndedAssociation*>(object))
        ends = &two->ends();
    else if (auto* multi = dynamic_cast<MultiEndedAssociation*>(object))
        ends = &multi->ends();
    std::vector<CmpiManagedInstance*> out;
    if (ends)
        for (const AssociationEnd& e : *ends)
            if (e.object) out.push_back(e.object);
    return out;
}

// Same drives in the same order, each with its number and role, each spare standing in for the
// same drive.
bool sameMembership(const QuorraLogicalDisk& before, const std::vector<QuorraPhysicalDisk>& previous,
                    const QuorraLogicalDisk& now, const std::vector<QuorraPhysicalDisk>& current) {
    if (previous.size() != current.size()) return false;
    for (size_t i = 0; i < current.size(); ++i) {
        const QuorraPhysicalDisk& p = previous[i];
        const QuorraPhysicalDisk& c = current[i];
        if (!diskMatchesSerialOrBoxBay(c, p.getSerialNumber(), p.getEnclosureBoxNumber(), p.getBay()) ||
            p.getId() != c.getId() || p.getConfiguration() != c.getConfiguration() ||
            before.getReplacedDiskID(p.getId()) != now.getReplacedDiskID(c.getId()))
            return false;
    }
    return true;
}

}  // namespace

void ORNQuorraProvider::_upkeep(std::vector<ControllerRun>& runs) {
    UpkeepRun run(_views, _pendingViews);
    // What the builders make is the run's until the commit; on the way out of a failed run it is
    // dropped with the run.
    struct Collecting {
        ORNQuorraProvider& provider;
        ~Collecting() {
            provider._pending = nullptr;
            provider._pendingViews.clear();
        }
    } collecting{*this};
    _pending = &run.additions;
    for (ControllerRun& controller : runs) _controllerPass(run, controller);
    _pending = nullptr;
    _commit(run);
}

void ORNQuorraProvider::_controllerPass(UpkeepRun& run, ControllerRun& controller) {
    _logger.info("handling controller");
    const QuorraChangeLists& ch = controller.changes;
    run.n = controller.arrayController->getControllerNumber();
    run.ctrl = controller.arrayController->getController();
    run.arraySystem = nullptr;
    run.package = nullptr;
    run.protocolController = nullptr;
    run.pools.clear();
    run.cages.clear();
    run.spares.clear();
    run.datas.clear();
    run.initiators = run.live<ORN_QRISASSCSIProtocolEndpoint>();
    for (ORN_QRArraySystem* a : _arraySystems)
        if (a->getControllerNumber() == run.n) run.arraySystem = a;
    if (auto* p = run.first<ORN_QRPhysicalPackage>([](auto&) { return true; })) run.package = p;
    if (auto* p = run.first<ORN_QRSCSIProtocolController>([](auto&) { return true; })) run.protocolController = p;
    for (ORN_QRStoragePool* pool : run.live<ORN_QRStoragePool>()) {
        _logger.info("found storage pool");
        run.pools.push_back({pool->getArrayID(), pool});
    }

    _logger.info("returned from manage dynamic");
    const std::pair<const char*, size_t> sizes[] = {
        {"number of current enclosures %d:", ch.currentEnclosures.size()},
        {"number of new enclosures %d:", ch.newEnclosures.size()},
        {"number of removed enclosures %d:", ch.removedEnclosures.size()},
        {"number of path change enclosures %d:", ch.pathChangeEnclosures.size()},
        {"number of current logical disks %d:", ch.currentLogicalDisks.size()},
        {"number of new logical disks %d:", ch.newLogicalDisks.size()},
        {"number of removed logical disks %d:", ch.removedLogicalDisks.size()},
        {"number of current physical disks %d:", ch.currentPhysicalDisks.size()},
        {"number of new physical disks %d:", ch.newPhysicalDisks.size()},
        {"number of removed physical disks %d:", ch.removedPhysicalDisks.size()},
        {"number of config changed physical disks %d:", ch.configChangedPhysicalDisks.size()},
        {"number of spare state change physical disks %d:", ch.spareStateChangePhysicalDisks.size()},
        {"number of path change physical disks %d:", ch.pathChangePhysicalDisks.size()},
    };
    for (const auto& [text, size] : sizes) _logger.info(text, static_cast<int>(size));

    if (!run.arraySystem || !run.package || !run.protocolController) {
        // The builders hang everything of the controller on these three.
        _logger.error("controller %d has no array system, package or protocol controller: its model is not kept up",
                      run.n);
        return;
    }

    if (!ch.newEnclosures.empty() || !ch.newLogicalDisks.empty() || !ch.newPhysicalDisks.empty() ||
        !ch.removedEnclosures.empty() || !ch.removedLogicalDisks.empty() || !ch.removedPhysicalDisks.empty()) {
        _removalScan(run, controller);
        _createNewHardware(run, controller);
    }
    _pathChangePass(run, controller);
    // Roles and memberships change only with new drive data, which the detector consumed.
    if (run.ctrl->getConsumedDiskVectorCount() == controller.consumedDiskCount) return;
    _driveRolePass(run, controller);
    _logicalDrivePass(run, controller);
    _statisticsPass(run, controller);
    _cacheVolumePass(run, controller);
}

void ORNQuorraProvider::_removalScan(UpkeepRun& run, ControllerRun& controller) {
    const QuorraChangeLists& ch = controller.changes;
    auto removedEnclosure = [&](const RaidEnclosureElement& e) {
        return std::any_of(ch.removedEnclosures.begin(), ch.removedEnclosures.end(),
                           [&](const QuorraEnclosure& r) { return enclosureMatchesElement(r, e); });
    };
    auto removedDisk = [&](const auto& e) {
        return std::any_of(ch.removedPhysicalDisks.begin(), ch.removedPhysicalDisks.end(),
                           [&](const QuorraPhysicalDisk& r) { return ofDisk(r, e); });
    };
    auto removedVolume = [&](const auto& e) {
        return std::any_of(ch.removedLogicalDisks.begin(), ch.removedLogicalDisks.end(),
                           [&](const QuorraLogicalDisk& r) { return r.getSerialNumber() == e.getSerialNumber(); });
    };
    auto scan = [&](auto type, auto match, const char* text) {
        using T = typename decltype(type)::type;
        for (T* o : run.live<T>())
            if (match(*o)) {
                _logger.info("%s", text);
                run.remove(o);
            }
    };
    // Enclosures first: a cage that goes is no cage of the list.
    scan(std::type_identity<ORN_QRDriveCage>{}, removedEnclosure, "found drive cage to remove");
    scan(std::type_identity<ORN_QRDriveCageLocation>{}, removedEnclosure, "found drive cage location to remove");
    scan(std::type_identity<ORN_QRStorageEnclosure>{}, removedEnclosure, "found enclosure to remove");
    scan(std::type_identity<ORN_QRStorageEnclosureLocation>{}, removedEnclosure, "found enclosure location to remove");
    scan(std::type_identity<ORN_QRStorageEnclosureProcessor>{}, removedEnclosure,
         "found enclosure processor to remove");
    scan(std::type_identity<ORN_QREnclosureFirmware>{}, removedEnclosure,
         "found enclosure processor firmware to remove");
    scan(std::type_identity<ORN_QRDiskDrive>{}, removedDisk, "found disk to remove");
    scan(std::type_identity<ORN_QRDiskDriveFirmware>{}, removedDisk, "found disk firmware to remove");
    scan(std::type_identity<ORN_QRDiskDriveLocation>{}, removedDisk, "found disk location to remove");
    scan(std::type_identity<ORN_QRDiskPhysicalPackage>{}, removedDisk, "found disk package to remove");
    scan(std::type_identity<ORN_QRMediaAccessStatData>{}, removedDisk, "found disk statistics to remove");
    scan(std::type_identity<ORN_QRTSASPort>{}, removedDisk, "found disk TSASPort to remove");
    scan(std::type_identity<ORN_QRTSASSCSIProtocolEndpoint>{}, removedDisk,
         "found disk TSASSCSIProtocolEndpoint to remove");
    scan(std::type_identity<ORN_QRStorageExtent>{}, removedDisk, "found extent to remove");
    // The carrier firmware of a drive goes with it: a drive that comes back brings its own.
    scan(std::type_identity<ORN_QRTavelDriveCarrierAppFirmware>{}, removedDisk, "found carrier firmware to remove");
    scan(std::type_identity<ORN_QRTavelDriveCarrierBootldrFirmware>{}, removedDisk,
         "found carrier boot loader firmware to remove");
    scan(std::type_identity<ORN_QRStorageVolume>{}, removedVolume, "found volume to remove");
    scan(std::type_identity<ORN_QRStorageSetting>{}, removedVolume, "found setting to remove");
    scan(std::type_identity<ORN_QRStorageRedundancySet>{}, removedVolume, "found redundancy set to remove");

    for (ORN_QRDriveCage* cage : run.live<ORN_QRDriveCage>())
        for (const QuorraEnclosure& e : ch.currentEnclosures)
            if (enclosureMatchesDriveCage(e, *cage)) {
                _logger.info("found current qrDriveCage");
                run.cages.push_back({cage->getSerialNumber(), cage->getPhysicalPaths(),
                                     static_cast<int>(cage->getEnclosureBoxNumber()), cage});
            }
    for (ORN_QRStorageExtent* extent : run.live<ORN_QRStorageExtent>())
        for (const QuorraPhysicalDisk& d : ch.currentPhysicalDisks) {
            if (!diskMatchesStorageExtent(d, *extent)) continue;
            _logger.info("found current disk path");
            const DiskPathEntry entry{
                d.getSerialNumber(), d.getPaths(), d.getEnclosureBoxNumber(), d.getBay(), 0, extent};
            if (d.getConfiguration() == QR_PD_CONFIG_SPARE) run.spares.push_back(entry);
            if (d.getConfiguration() == QR_PD_CONFIG_DATA) run.datas.push_back(entry);
        }
}

void ORNQuorraProvider::_createNewHardware(UpkeepRun& run, ControllerRun& controller) {
    const QuorraChangeLists& ch = controller.changes;
    const std::string ns = kNamespace;
    _logger.info("calling createEnclosure");
    std::vector<DriveCageEntry> newCages;
    _createAllEnclosureInstances(run.n, run.ctrl, run.arraySystem, run.package, ch.newEnclosures, newCages);
    _logger.info("return from create enclosures");
    // An enclosure replaced in place: the drives that stayed go into its new cage.
    for (const DriveCageEntry& cage : newCages)
        for (ORN_QRDiskPhysicalPackage* package : run.live<ORN_QRDiskPhysicalPackage>())
            if (cageHoldsDiskPackage(*cage.cage, *package))
                _put(std::make_unique<ORN_QRDriveCageDiskPhysicalPackage>(_logger, ns, package, cage.cage));
    run.cages.insert(run.cages.end(), newCages.begin(), newCages.end());

    // The controller's one array, of its data drives and spares as they are now.
    QuorraZCUArray array;
    array.setArrayID("1");
    std::vector<QuorraPhysicalDisk> dataDisks, spareDisks;
    for (const QuorraPhysicalDisk& d : ch.currentPhysicalDisks) {
        if (d.getConfiguration() == QR_PD_CONFIG_DATA) dataDisks.push_back(d);
        if (d.getConfiguration() == QR_PD_CONFIG_SPARE) spareDisks.push_back(d);
    }
    array.setLastDataDisks(dataDisks);
    array.setLastSpareDisks(spareDisks);
    const std::vector<QuorraZCUArray> arrays{array};

    _logger.info("calling createPhysical");
    // The builder models a drive's last paths: for a new drive, the ones it has now.
    std::vector<QuorraPhysicalDisk> disks = ch.newPhysicalDisks;
    for (QuorraPhysicalDisk& d : disks) d.setLastAllPhysicalPaths(d.getPaths());
    _createAllPhysicalDiskInstances(run.n, run.ctrl, disks, run.arraySystem, run.pools, arrays, run.cages,
                                    run.initiators, run.spares, run.datas);
    _logger.info("return from create physical");

    _logger.info("calling createLogical");
    std::vector<QuorraLogicalDisk> volumes = ch.newLogicalDisks;
    for (QuorraLogicalDisk& v : volumes) v.setLastAllPhysicalDisks(v.logicalToAllPhysicals(ch.currentPhysicalDisks));
    _createAllLogicalDiskInstances(run.n, run.ctrl, volumes, run.arraySystem, run.protocolController, run.pools,
                                   run.spares, run.datas);
    _logger.info("return from create logical");
}

void ORNQuorraProvider::_pathChangePass(UpkeepRun& run, ControllerRun& controller) {
    const QuorraChangeLists& ch = controller.changes;
    const std::vector<QuorraPhysicalDisk>& before = orEmpty(controller.lastPhysicals);
    for (size_t k = 0; k < ch.pathChangePhysicalDisks.size(); ++k) {
        const QuorraPhysicalDisk& d = ch.pathChangePhysicalDisks[k];
        const int was = indexOf(d, before);
        // A drive new in this run has its paths from the builder; one that went has none.
        if (was < 0 || indexOf(d, ch.newPhysicalDisks) >= 0 || indexOf(d, ch.removedPhysicalDisks) >= 0) continue;
        const std::vector<QuorraPhysicalPath> current = d.getPaths();
        _logger.info("previous paths for physical %d: %d", static_cast<int>(k),
                     static_cast<int>(before[static_cast<size_t>(was)].getPaths().size()));
        _logger.info("current paths for physical %d: %d", static_cast<int>(k), static_cast<int>(current.size()));

        // What the model has of the drive's paths: its target objects, whose indexes stay taken.
        std::set<int> taken;
        std::set<std::string> modelled;
        auto visit = [&](auto* target) {
            if (!ofDisk(d, *target)) return;
            taken.insert(target->getPathIndex());
            if (findPortInPathsList(target->getPort(), current) >= 0) {
                modelled.insert(target->getPort());
            } else {
                _logger.info("vanished path for physical %d: %s", static_cast<int>(k), target->getPort().c_str());
                run.remove(target);
            }
        };
        for (ORN_QRTSASPort* port : run.live<ORN_QRTSASPort>()) visit(port);
        for (ORN_QRTSASSCSIProtocolEndpoint* target : run.live<ORN_QRTSASSCSIProtocolEndpoint>()) visit(target);

        std::vector<QuorraPhysicalPath> added;
        for (const QuorraPhysicalPath& p : current)
            if (!modelled.count(p.getPort())) added.push_back(p);
        _logger.info("new paths for physical %d: %d", static_cast<int>(k), static_cast<int>(added.size()));
        if (added.empty()) continue;
        auto* drive = run.first<ORN_QRDiskDrive>([&](const ORN_QRDiskDrive& e) { return diskMatchesDiskDrive(d, e); });
        if (drive) _logger.info("found disk drive to associate");
        auto* extent = run.first<ORN_QRStorageExtent>(
            [&](const ORN_QRStorageExtent& e) { return diskMatchesStorageExtent(d, e); });
        if (extent) _logger.info("found SE to associate");
        int index = 0;
        for (const QuorraPhysicalPath& p : added) {
            while (taken.count(index)) ++index;
            taken.insert(index);
            _createDrivePathInstances(run.n, run.ctrl, d, p, index, run.arraySystem, drive, extent, run.initiators);
        }
    }
}

template <class Link, class A, class B, class Ours>
void ORNQuorraProvider::_rewire(UpkeepRun& run, Ours ours, const std::vector<std::pair<A*, B*>>& wanted) {
    std::vector<std::pair<A*, B*>> missing = wanted;
    for (Link* link : run.keptLinks<Link>()) {
        if (!ours(*link)) continue;
        auto it = std::find_if(missing.begin(), missing.end(), [&](const std::pair<A*, B*>& w) {
            return link->first().object == w.first && link->second().object == w.second;
        });
        if (it != missing.end()) {
            missing.erase(it);
        } else {
            _logger.info("unlinking %s", link->pathText().c_str());
            run.remove(link);
        }
    }
    for (const auto& [a, b] : missing) _put(std::make_unique<Link>(_logger, kNamespace, a, b));
}

void ORNQuorraProvider::_driveRolePass(UpkeepRun& run, ControllerRun& controller) {
    // A drive that stays but changes its role: only data drives are the pool's.
    const QuorraChangeLists& ch = controller.changes;
    const std::vector<QuorraPhysicalDisk>& before = orEmpty(controller.lastPhysicals);
    ORN_QRStoragePool* pool = !run.pools.empty() && run.pools[0].arrayId == "1" ? run.pools[0].pool : nullptr;
    for (const QuorraPhysicalDisk& d : ch.currentPhysicalDisks) {
        const int was = indexOf(d, before);
        if (was < 0 || before[static_cast<size_t>(was)].getConfiguration() == d.getConfiguration()) continue;
        auto* extent = run.first<ORN_QRStorageExtent>(
            [&](const ORN_QRStorageExtent& e) { return diskMatchesStorageExtent(d, e); });
        if (!extent) continue;
        _logger.info("config change physical %s: %d to %d", d.getSerialNumber().c_str(),
                     static_cast<int>(before[static_cast<size_t>(was)].getConfiguration()),
                     static_cast<int>(d.getConfiguration()));
        std::vector<std::pair<ORN_QRStoragePool*, ORN_QRStorageExtent*>> wanted;
        if (pool && d.getConfiguration() == QR_PD_CONFIG_DATA) wanted.emplace_back(pool, extent);
        _rewire<ORN_QRStoragePoolStorageExtent>(
            run, [&](const ORN_QRStoragePoolStorageExtent& l) { return l.second().object == extent; }, wanted);
    }
}

void ORNQuorraProvider::_logicalDrivePass(UpkeepRun& run, ControllerRun& controller) {
    const QuorraChangeLists& ch = controller.changes;
    const std::vector<QuorraLogicalDisk>& beforeVolumes = orEmpty(controller.lastLogicals);
    const std::vector<QuorraPhysicalDisk>& beforeDisks = orEmpty(controller.lastPhysicals);
    for (size_t j = 0; j < ch.currentLogicalDisks.size(); ++j) {
        const QuorraLogicalDisk& L = ch.currentLogicalDisks[j];
        const int was = findLogicalDiskInVector(L.getSerialNumber(), beforeVolumes);
        if (was < 0) continue;  // new: the builder linked it
        // The members as the snapshot had them before this run's detector replaced it, each
        // in its old role; the detector stores the new ones on the logical drive it reports.
        const QuorraLogicalDisk& before = beforeVolumes[static_cast<size_t>(was)];
        const std::vector<QuorraPhysicalDisk> previous = before.logicalToAllPhysicals(beforeDisks);
        const std::vector<QuorraPhysicalDisk> current = L.logicalToAllPhysicals(ch.currentPhysicalDisks);
        _logger.info("previous physicals for logical %d: %d", static_cast<int>(j), static_cast<int>(previous.size()));
        _logger.info("current physicals for logical %d: %d", static_cast<int>(j), static_cast<int>(current.size()));
        if (sameMembership(before, previous, L, current)) continue;
        _rewireLogicalDrive(run, L, previous, current);
    }
}

void ORNQuorraProvider::_rewireLogicalDrive(UpkeepRun& run, const QuorraLogicalDisk& L,
                                            const std::vector<QuorraPhysicalDisk>& previous,
                                            const std::vector<QuorraPhysicalDisk>& members) {
    const std::string serial = L.getSerialNumber();
    auto* volume =
        run.first<ORN_QRStorageVolume>([&](const ORN_QRStorageVolume& v) { return v.getSerialNumber() == serial; });
    if (!volume) {
        _logger.error("logical drive %s has no volume to link its drives to", serial.c_str());
        return;
    }
    _logger.info("found logical disk to modify ");
    auto* set = run.first<ORN_QRStorageRedundancySet>(
        [&](const ORN_QRStorageRedundancySet& s) { return s.getSerialNumber() == serial; });
    if (set) _logger.info("found redundancy set to modify ");

    auto extentOf = [&](const QuorraPhysicalDisk& d) {
        return run.first<ORN_QRStorageExtent>(
            [&](const ORN_QRStorageExtent& e) { return diskMatchesStorageExtent(d, e); });
    };
    struct Member {
        QuorraPhysicalDisk disk;
        ORN_QRStorageExtent* extent;
    };
    std::vector<Member> datas, spares;
    for (const QuorraPhysicalDisk& m : members) {
        auto* extent = extentOf(m);
        if (!extent) continue;
        if (m.getConfiguration() == QR_PD_CONFIG_DATA) datas.push_back({m, extent});
        if (m.getConfiguration() == QR_PD_CONFIG_SPARE) spares.push_back({m, extent});
    }
    // The set lives while the logical drive has a spare; deciding it first means no link is
    // made to a set that goes.
    if (set && spares.empty()) {
        _logger.info("removing redundancy set of logical drive %s: no spare left", serial.c_str());
        run.remove(set);
        set = nullptr;
    } else if (!set && !spares.empty()) {
        set = _put(std::make_unique<ORN_QRStorageRedundancySet>(_logger, kNamespace, run.n, L, run.ctrl));
        _logger.info("create new redundancy set ");
    }

    std::vector<std::pair<ORN_QRStorageVolume*, ORN_QRStorageExtent*>> toVolume;
    std::vector<std::pair<ORN_QRStorageRedundancySet*, ORN_QRStorageExtent*>> toSet, sparesOfSet;
    std::vector<std::pair<ORN_QRStorageExtent*, ORN_QRStorageExtent*>> standIns;
    for (const Member& m : datas) {
        toVolume.emplace_back(volume, m.extent);
        if (set) toSet.emplace_back(set, m.extent);
    }
    for (const Member& s : spares) {
        if (set) sparesOfSet.emplace_back(set, s.extent);
        const int32_t replaced = L.getReplacedDiskID(static_cast<uint32_t>(s.disk.getId()));
        if (replaced == -1) continue;
        for (const Member& m : datas)
            if (m.disk.getId() == replaced) {
                _logger.info("found spared disk path, create instance");
                standIns.emplace_back(s.extent, m.extent);
            }
    }
    _rewire<ORN_QRStorageExtentStorageVolume>(
        run, [&](const ORN_QRStorageExtentStorageVolume& l) { return l.first().object == volume; }, toVolume);
    if (set) {
        _rewire<ORN_QRStorageRedundancySetStorageExtent>(
            run, [&](const ORN_QRStorageRedundancySetStorageExtent& l) { return l.first().object == set; }, toSet);
        _rewire<ORN_QRSpareExtentStorageRedundancySet>(
            run, [&](const ORN_QRSpareExtentStorageRedundancySet& l) { return l.first().object == set; }, sparesOfSet);
    }
    // A stand-in belongs to the logical drive of the drive it stands in for (a spare may serve
    // others too): one whose spare went passive, or whose drive left, goes.
    std::set<CmpiManagedInstance*> ours;
    for (const std::vector<QuorraPhysicalDisk>* list : {&previous, &members})
        for (const QuorraPhysicalDisk& d : *list)
            if (auto* extent = extentOf(d)) ours.insert(extent);
    _rewire<ORN_QRSpareExtentStorageExtent>(
        run, [&](const ORN_QRSpareExtentStorageExtent& l) { return ours.count(l.second().object) != 0; }, standIns);
}

void ORNQuorraProvider::_statisticsPass(UpkeepRun& run, ControllerRun& controller) {
    // A drive's statistics come and go with what it reports (a failed drive reports none), so
    // they are found against what the model has, as paths are.
    const std::vector<ORN_QRMediaAccessStatData*> stats = run.live<ORN_QRMediaAccessStatData>();
    for (const QuorraPhysicalDisk& d : controller.changes.currentPhysicalDisks) {
        std::vector<ORN_QRMediaAccessStatData*> own;
        for (ORN_QRMediaAccessStatData* s : stats)
            if (diskMatchesMediaAccessStatData(d, *s)) own.push_back(s);
        if (d.hasMNPData() == !own.empty()) continue;
        if (!d.hasMNPData()) {
            _logger.info("statistics gone for physical %s", d.getSerialNumber().c_str());
            for (ORN_QRMediaAccessStatData* s : own) run.remove(s);
            continue;
        }
        auto* drive = run.first<ORN_QRDiskDrive>([&](const ORN_QRDiskDrive& e) { return diskMatchesDiskDrive(d, e); });
        if (!drive) continue;
        _logger.info("statistics new for physical %s", d.getSerialNumber().c_str());
        auto* s = _put(std::make_unique<ORN_QRMediaAccessStatData>(_logger, kNamespace, run.n, d, run.ctrl));
        _put(std::make_unique<ORN_QRDiskDriveMediaAccessStatData>(_logger, kNamespace, drive, s));
    }
}

void ORNQuorraProvider::_cacheVolumePass(UpkeepRun& run, ControllerRun& controller) {
    // The pairs the build would make of the controller's logical drives now. A pair's volumes are
    // its own objects, so a pair is known by the serials of its two.
    const auto wanted = cacheVolumePairs(controller.changes.currentLogicalDisks);
    std::vector<bool> kept(wanted.size(), false);
    for (ORN_QRCacheVolumeStorageVolume* pair : run.keptLinks<ORN_QRCacheVolumeStorageVolume>()) {
        const auto* cache = static_cast<const ORN_QRStorageVolume*>(pair->first().object);
        const auto* data = static_cast<const ORN_QRStorageVolume*>(pair->second().object);
        if (cache->getControllerNumber() != run.n) continue;
        size_t i = 0;
        while (i < wanted.size() && (kept[i] || wanted[i].first.getSerialNumber() != cache->getSerialNumber() ||
                                     wanted[i].second.getSerialNumber() != data->getSerialNumber()))
            ++i;
        if (i < wanted.size()) {
            kept[i] = true;
            continue;
        }
        _logger.info("found cache volume pair to remove");
        run.remove(pair);
    }
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (kept[i]) continue;
        _logger.info("create cache volume pair of logical %s and cache %s", wanted[i].second.getSerialNumber().c_str(),
                     wanted[i].first.getSerialNumber().c_str());
        _createCacheVolumePair(run.n, run.ctrl, wanted[i].first, wanted[i].second);
    }
}

CollectionProvider::Removed ORNQuorraProvider::_removeFromModel(const std::vector<CmpiManagedInstance*>& objects) {
    return std::apply([&](auto&... views) { return remove(objects, views...); }, _views.lists);
}

void ORNQuorraProvider::_commit(UpkeepRun& run) {
    // An addition with an end that goes, or with an end left out itself, is left out.
    std::set<CmpiManagedInstance*> gone(run.removing.begin(), run.removing.end());
    std::vector<std::unique_ptr<CmpiManagedInstance>> leftOut;
    auto endGone = [&](CmpiManagedInstance* object) {
        for (CmpiManagedInstance* end : ownEnds(object))
            if (gone.count(end)) return true;
        return false;
    };
    auto leaveOut = [&](PendingObject& p, const char* why) {
        _logger.info("not adding %s: %s", p.object->getClassName().str().c_str(), why);
        gone.insert(p.object.get());
        leftOut.push_back(std::move(p.object));
    };
    for (PendingObject& p : run.additions)
        if (endGone(p.object.get())) leaveOut(p, "an end of it goes");

    _logger.info("removing instances %d:", static_cast<int>(run.removals.size()));
    if (!run.removals.empty()) {
        const Removed removed = _removeFromModel(run.removals);
        _logger.info("removed %d associations and %d instances", static_cast<int>(removed.associations),
                     static_cast<int>(removed.objects));
    }

    int added = 0;
    for (PendingObject& p : run.additions) {
        if (!p.object) continue;
        if (endGone(p.object.get())) {
            leaveOut(p, "an end of it is left out");
            continue;
        }
        if (collection().getManagedInstance(p.object->path())) {
            leaveOut(p, "the model has its path already");
            continue;
        }
        p.commit(*this, std::move(p.object));
        ++added;
    }
    _logger.info("adding instances %d:", added);
}

}  // namespace ORN
