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
#include "elements/RaidElement.h"
#include "framework/CollectionProvider.h"
#include "logcore/Logger.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ORN {

class ORN_QRArrayController;
class ORN_QRArraySystem;
class ORN_QRDriveCage;
class ORN_QRISASSCSIProtocolEndpoint;
class ORN_QRPhysicalPackage;
class ORN_QRSCSIProtocolController;
class ORN_QRStorageExtent;
class ORN_QRStoragePool;
class ORN_QRStorageSpecificCollection;
class VTVC_QRController;
class VTVC_QRStorageExtent;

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

// The licences that get an object, in list order, each with its number from 1: one that the
// controller does not support is logged ("license not supported") and takes no number.
std::vector<std::pair<int, QuorraLicense>> numberedLicences(const Logger& logger,
                                                            const std::vector<QuorraLicense>& licences);

class ORNQuorraProvider : public CollectionProvider {
public:
    ORNQuorraProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~ORNQuorraProvider() override;

    // Replaces the view extents of every controller whose possible-significant-change count has
    // moved since it was last looked at; the worker calls it after its run, outside the mutex.
    void _updateViewClassInstances();

protected:
    int work(const CmpiCpp::CmpiContext& ctx) override;
    // "Identify" and any other method but "PerformWork": the array system, volume or disk drive
    // at the path answers (the path's host read as the local one); 17 for another class or a
    // path naming no object, CmpiStatus 6 for an object of another class.
    void otherMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                     const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                     CmpiCpp::CmpiMethodResult& result) override;

private:
    // One reference on both sides of the location service for the provider's life, given back
    // also when the constructor fails.
    class PhyslocReference {
    public:
        PhyslocReference();
        ~PhyslocReference();
        PhyslocReference(const PhyslocReference&) = delete;
        PhyslocReference& operator=(const PhyslocReference&) = delete;
    };

    void _cmpiManagedInstanceFactory();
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
                                        ORN_QRArraySystem* arraySystem, ORN_QRSCSIProtocolController* protocolController,
                                        const std::vector<StoragePoolEntry>& pools,
                                        const std::vector<DiskPathEntry>& spares,
                                        const std::vector<DiskPathEntry>& datas);
    void _createViewClassInstances(int controllerNumber, QuorraController* controller);
    uint32_t _invokeClassMethod(const CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiName& method,
                                const CmpiCpp::CmpiArgs& in);

    // Declared in this order, so the adapter goes before the location service.
    PhyslocReference _physloc;
    std::unique_ptr<InternalQuorraControllerMRA> _adapter;
    const bool _heartbeat;

    // Typed views for the worker; the collection owns every object.
    std::vector<QuorraController*> _controllers;
    std::vector<ORN_QRArraySystem*> _arraySystems;
    std::vector<ORN_QRArrayController*> _arrayControllers;
    ORN_QRStorageSpecificCollection* _storageCollection = nullptr;
    std::vector<VTVC_QRController*> _viewControllers;
    std::vector<VTVC_QRStorageExtent*> _viewExtents;
};

}  // namespace ORN
