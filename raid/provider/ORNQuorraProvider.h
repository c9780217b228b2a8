// ORN::ORNQuorraProvider: the RAID provider. Its constructor opens the location service and the
// RAID controller data adapter and builds the whole model once: per controller, in discovery
// order, its elements and associations in "root/vtq" and its hypervisor view in "root/cimv2";
// after the last, the storage collection of every array system. Every request holds the provider
// mutex; "Identify" on an array system, volume or disk drive reaches its element under it.
//
// Lifetimes: the elements and view objects hold plain pointers to the adapter's controllers, so
// the model goes first, then the adapter (which stops its threads and deletes the controllers),
// then the location service's reference.
#pragma once

#include "adapter/InternalQuorraControllerMRA.h"
#include "adapter/QuorraLicense.h"
#include "adapter/QuorraPhysicalPath.h"
#include "adapter/QuorraZCUArray.h"
#include "associations/RaidAssociations.h"
#include "elements/QuorraChangeLists.h"
#include "elements/RaidElement.h"
#include "framework/CollectionProvider.h"
#include "framework/ResourceUse.h"
#include "logcore/Logger.h"

#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace ORN {

class ORN_QRArrayController;
class ORN_QRArraySystem;
class ORN_QRDiskDrive;
class ORN_QRDiskDriveFirmware;
class ORN_QRDiskDriveLocation;
class ORN_QRDiskPhysicalPackage;
class ORN_QRDriveCage;
class ORN_QRDriveCageLocation;
class ORN_QREnclosureFirmware;
class ORN_QRISASSCSIProtocolEndpoint;
class ORN_QRMediaAccessStatData;
class ORN_QRPhysicalPackage;
class ORN_QRSCSIProtocolController;
class ORN_QRStorageEnclosure;
class ORN_QRStorageEnclosureLocation;
class ORN_QRStorageEnclosureProcessor;
class ORN_QRStorageExtent;
class ORN_QRStoragePool;
class ORN_QRStorageRedundancySet;
class ORN_QRStorageSetting;
class ORN_QRStorageSpecificCollection;
class ORN_QRStorageVolume;
class ORN_QRTSASPort;
class ORN_QRTSASSCSIProtocolEndpoint;
class ORN_QRTavelDriveCarrierAppFirmware;
class ORN_QRTavelDriveCarrierBootldrFirmware;
class VTVC_QRController;
class VTVC_QRStorageExtent;
class VTVC_QRStorageVolume;

// What the element-tree builders hand on to each other (plain pointers into the collection,
// valid for one build).
struct DriveCageEntry {
    std::string serialNumber;
    std::vector<QuorraPhysicalPath> paths;
    int boxNumber = 0;
    ORN_QRDriveCage* cage = nullptr;
};
struct DiskPathEntry {
    std::string serialNumber;
    std::vector<QuorraPhysicalPath> paths;
    int boxNumber = 0;
    int bay = 0;
    int diskId = 0;
    ORN_QRStorageExtent* extent = nullptr;
    DriveKey key() const { return {serialNumber, boxNumber, bay}; }
};
struct StoragePoolEntry {
    std::string arrayId;
    ORN_QRStoragePool* pool = nullptr;
};

// Plain pointers into the collection by class (the collection owns the objects).
template <class... T>
struct TypedViews {
    template <class U>
    static constexpr bool holds = (std::is_same_v<U, T> || ...);

    template <class U>
    std::vector<U*>& of() {
        return std::get<std::vector<U*>>(lists);
    }
    template <class U>
    const std::vector<U*>& of() const {
        return std::get<std::vector<U*>>(lists);
    }
    void clear() {
        std::apply([](auto&... v) { (v.clear(), ...); }, lists);
    }

    std::tuple<std::vector<T*>...> lists;
};

// What the worker looks up when hardware comes, goes or is rewired: the elements of the
// removal scan and the links of the membership, path and cache-pair passes.
using RaidViews =
    TypedViews<ORN_QRISASSCSIProtocolEndpoint, ORN_QRPhysicalPackage, ORN_QRSCSIProtocolController, ORN_QRStoragePool,
               ORN_QRDriveCage, ORN_QRDriveCageLocation, ORN_QRStorageEnclosure, ORN_QRStorageEnclosureLocation,
               ORN_QRStorageEnclosureProcessor, ORN_QREnclosureFirmware, ORN_QRDiskDrive, ORN_QRDiskDriveFirmware,
               ORN_QRDiskDriveLocation, ORN_QRDiskPhysicalPackage, ORN_QRMediaAccessStatData, ORN_QRTSASPort,
               ORN_QRTSASSCSIProtocolEndpoint, ORN_QRStorageExtent, ORN_QRTavelDriveCarrierAppFirmware,
               ORN_QRTavelDriveCarrierBootldrFirmware, ORN_QRStorageVolume, ORN_QRStorageSetting,
               ORN_QRStorageRedundancySet, ORN_QRStorageExtentStorageVolume, ORN_QRStoragePoolStorageExtent,
               ORN_QRStorageRedundancySetStorageExtent, ORN_QRSpareExtentStorageRedundancySet,
               ORN_QRSpareExtentStorageExtent, ORN_QRCacheVolumeStorageVolume>;

// One controller's share of a worker run: its change lists, and what its detector had stored
// before it ran (the previous members and paths the passes compare with, and what a failed run
// puts back so the next run reports the change again).
struct ControllerRun {
    ORN_QRArrayController* arrayController = nullptr;
    QuorraChangeLists changes;
    bool firstPass = true;
    std::shared_ptr<const QuorraControllerData> lastData;
    std::shared_ptr<const std::vector<QuorraEnclosure>> lastEnclosures;
    std::shared_ptr<const std::vector<QuorraPhysicalDisk>> lastPhysicals;
    std::shared_ptr<const std::vector<QuorraLogicalDisk>> lastLogicals;
    uint32_t consumedDataCount = 0;
    uint32_t consumedDiskCount = 0;

    explicit ControllerRun(ORN_QRArrayController* controller);
    // True when its detector began no first pass and stored none of the four snapshots.
    bool storedNothing() const;
    // The stored snapshots, counts and first-pass flag as they were at construction.
    void restore() const;
};

// The licences that get an object, in list order, each with its number from 1: one that the
// controller does not support is logged ("license not supported") and takes no number.
std::vector<std::pair<int, QuorraLicense>> numberedLicences(const Logger& logger,
                                                            const std::vector<QuorraLicense>& licences);

class ORNQuorraProvider : public CollectionProvider {
public:
    ORNQuorraProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~ORNQuorraProvider() override;

    // Replaces the view volumes and extents of every controller whose possible-significant-change
    // count has moved since it was last looked at, so that they name the drives a fresh build
    // would; the worker calls it after its run, outside the mutex.
    void _updateViewClassInstances();

protected:
    int work(const CmpiCpp::CmpiContext& ctx) override;
    // The adapter's event monitor threads, stopped and joined; the model keeps what they last read.
    bool stopThreads(bool terminating, std::chrono::steady_clock::time_point deadline) override;
    // One controller's change detector (its manageDynamic); tests give lists of their own.
    virtual void _detect(ORN_QRArrayController& controller, bool indicationsEnabled, QuorraChangeLists& changes,
                         QuorraAlertQueue& alerts);
    // Brings the model in line with every controller's lists: removals and additions decided per
    // controller, then done in one pass after the last (removals first). Provider mutex held.
    void _upkeep(std::vector<ControllerRun>& runs);
    const RaidViews& views() const { return _views; }
    // Removes objects of the model with their associations; the typed views drop them.
    Removed _removeFromModel(const std::vector<CmpiManagedInstance*>& objects);
    // "Identify" and any other method but "PerformWork": the array system, volume or disk drive
    // at the path answers (the path's host read as the local one); 17 for another class or a
    // path naming no object, CmpiStatus 6 for an object of another class.
    void otherMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                     const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                     CmpiCpp::CmpiMethodResult& result) override;

private:
    struct UpkeepRun;
    // An object that is added at once, or, while a run collects its changes, held by the run
    // until its commit; either way it enters the typed view of its class when it is added.
    struct PendingObject {
        std::unique_ptr<CmpiManagedInstance> object;
        void (*commit)(ORNQuorraProvider& provider, std::unique_ptr<CmpiManagedInstance> object);
    };
    template <class T>
    T* _put(std::unique_ptr<T> object) {
        T* raw = object.get();
        if (!_pending) {
            _track(add(std::move(object)));
            return raw;
        }
        if constexpr (RaidViews::holds<T>) _pendingViews.of<T>().push_back(raw);
        _pending->push_back({std::move(object), [](ORNQuorraProvider& p, std::unique_ptr<CmpiManagedInstance> o) {
                                 p._track(p.add(std::unique_ptr<T>(static_cast<T*>(o.release()))));
                             }});
        return raw;
    }
    template <class T>
    void _track(T* object) {
        if constexpr (RaidViews::holds<T>) _views.of<T>().push_back(object);
    }

    void _controllerPass(UpkeepRun& run, ControllerRun& controller);
    void _removalScan(UpkeepRun& run, ControllerRun& controller);
    void _createNewHardware(UpkeepRun& run, ControllerRun& controller);
    void _pathChangePass(UpkeepRun& run, ControllerRun& controller);
    void _driveRolePass(UpkeepRun& run, ControllerRun& controller);
    void _logicalDrivePass(UpkeepRun& run, ControllerRun& controller);
    void _statisticsPass(UpkeepRun& run, ControllerRun& controller);
    void _cacheVolumePass(UpkeepRun& run, ControllerRun& controller);
    // Unlinks what `ours` selects and `wanted` lacks, links what `wanted` has and the model lacks
    // (each wanted pair in the link's end order).
    template <class Link, class A, class B, class Ours>
    void _rewire(UpkeepRun& run, Ours ours, const std::vector<std::pair<A*, B*>>& wanted);
    void _rewireLogicalDrive(UpkeepRun& run, const QuorraLogicalDisk& volume,
                             const std::vector<QuorraPhysicalDisk>& previous,
                             const std::vector<QuorraPhysicalDisk>& current);
    void _commit(UpkeepRun& run);
    // The target port and endpoint of one path of a drive, their links, and the path from the
    // initiator on the path's own port.
    void _createDrivePathInstances(int n, QuorraController* ctrl, const QuorraPhysicalDisk& disk,
                                   const QuorraPhysicalPath& path, int pathIndex, ORN_QRArraySystem* arraySystem,
                                   ORN_QRDiskDrive* drive, ORN_QRStorageExtent* extent,
                                   const std::vector<ORN_QRISASSCSIProtocolEndpoint*>& initiators);

    void buildModel();
    // The element trees of one controller's enclosures, drives and volumes, in that order (each
    // reads the entries the one before recorded).
    void _createAllEnclosureInstances(int n, QuorraController* ctrl, ORN_QRArraySystem* arraySystem,
                                      ORN_QRPhysicalPackage* package, const std::vector<QuorraEnclosure>& enclosures,
                                      std::vector<DriveCageEntry>& cages);
    void _createAllPhysicalDiskInstances(int n, QuorraController* ctrl, const std::vector<QuorraPhysicalDisk>& disks,
                                         ORN_QRArraySystem* arraySystem, const std::vector<StoragePoolEntry>& pools,
                                         const std::vector<QuorraZCUArray>& arrays,
                                         const std::vector<DriveCageEntry>& cages,
                                         const std::vector<ORN_QRISASSCSIProtocolEndpoint*>& initiators,
                                         std::vector<DiskPathEntry>& spares, std::vector<DiskPathEntry>& datas);
    void _createAllLogicalDiskInstances(int n, QuorraController* ctrl, const std::vector<QuorraLogicalDisk>& volumes,
                                        ORN_QRArraySystem* arraySystem,
                                        ORN_QRSCSIProtocolController* protocolController,
                                        const std::vector<StoragePoolEntry>& pools,
                                        const std::vector<DiskPathEntry>& spares,
                                        const std::vector<DiskPathEntry>& datas);
    // A cache LUN and a data LUN naming it: their link, with two volume objects of its own.
    void _createCacheVolumePair(int n, QuorraController* ctrl, const QuorraLogicalDisk& cache,
                                const QuorraLogicalDisk& data);
    void _createViewClassInstances(int controllerNumber, QuorraController* controller);
    // The view volumes and extents of one controller, from one read of its drives and volumes.
    void _addViewDrives(int controllerNumber, QuorraController* controller);
    uint32_t _invokeClassMethod(const CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiName& method,
                                const CmpiCpp::CmpiArgs& in);

    // Declared in this order, so the adapter goes before the location service.
    PhyslocUse _physloc{PhyslocUse::kBothSides};
    std::unique_ptr<InternalQuorraControllerMRA> _adapter;
    const bool _heartbeat;

    // Typed views for the worker; the collection owns every object.
    std::vector<QuorraController*> _controllers;
    std::vector<ORN_QRArraySystem*> _arraySystems;
    std::vector<ORN_QRArrayController*> _arrayControllers;
    ORN_QRStorageSpecificCollection* _storageCollection = nullptr;
    // The last run's upkeep and roll-ups completed on the snapshots stored now (worker mutex).
    bool _keptUp = false;
    RaidViews _views;
    // While a run collects its changes: what it will add, and the same by class.
    std::vector<PendingObject>* _pending = nullptr;
    RaidViews _pendingViews;
    std::vector<VTVC_QRController*> _viewControllers;
    std::vector<VTVC_QRStorageVolume*> _viewVolumes;
    std::vector<VTVC_QRStorageExtent*> _viewExtents;
};

}  // namespace ORN
