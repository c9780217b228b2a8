// The block-storage side of a controller: volumes with their settings, the protocol controller
// that exposes them and the pool they are allocated from, the primordial and concrete pools with
// their capabilities, the status collection of all array systems, and the cache-volume pairs.
// One declaration each, ends in key order.
#pragma once

#include "framework/Association.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QuorraController;
class QuorraLogicalDisk;
class QuorraPhysicalDisk;

namespace ORN {

class ORN_QRArraySystem;
class ORN_QRPrimordialPool;
class ORN_QRSCSIProtocolController;
class ORN_QRStorageCapabilities;
class ORN_QRStorageExtent;
class ORN_QRStoragePool;
class ORN_QRStorageSetting;
class ORN_QRStorageSpecificCollection;
class ORN_QRStorageVolume;

using ORN_QRArraySystemStorageVolume = Association<"ORN_QRArraySystemStorageVolume",
                                                   Own<"GroupComponent", ORN_QRArraySystem>,
                                                   Own<"PartComponent", ORN_QRStorageVolume>>;
using ORN_QRArraySystemStoragePool = Association<"ORN_QRArraySystemStoragePool", Own<"GroupComponent", ORN_QRArraySystem>,
                                                 Own<"PartComponent", ORN_QRStoragePool>>;
using ORN_QRArraySystemPrimordialPool = Association<"ORN_QRArraySystemPrimordialPool",
                                                    Own<"GroupComponent", ORN_QRArraySystem>,
                                                    Own<"PartComponent", ORN_QRPrimordialPool>>;
using ORN_QRStoragePoolStorageExtent = Association<"ORN_QRStoragePoolStorageExtent",
                                                   Own<"GroupComponent", ORN_QRStoragePool>,
                                                   Own<"PartComponent", ORN_QRStorageExtent>>;
using ORN_QRPrimordialPoolStorageCapabilities = Association<"ORN_QRPrimordialPoolStorageCapabilities",
                                                            Own<"ManagedElement", ORN_QRPrimordialPool>,
                                                            Own<"Capabilities", ORN_QRStorageCapabilities>>;
using ORN_QRStoragePoolStorageCapabilities = Association<"ORN_QRStoragePoolStorageCapabilities",
                                                         Own<"ManagedElement", ORN_QRStoragePool>,
                                                         Own<"Capabilities", ORN_QRStorageCapabilities>>;
using ORN_QRStorageSpecificCollectionArraySystem =
    Association<"ORN_QRStorageSpecificCollectionArraySystem", Own<"Member", ORN_QRArraySystem>,
                Own<"Collection", ORN_QRStorageSpecificCollection>>;
using ORN_QRStorageGroupHostedCollection = Association<"ORN_QRStorageGroupHostedCollection", Foreign<"Antecedent">,
                                                       Own<"Dependent", ORN_QRStorageSpecificCollection>>;

// The volume as a unit of the protocol controller, read-write, numbered by its logical volume
// number.
class ORN_QRSCSIProtocolControllerStorageVolume
    : public Association<"ORN_QRSCSIProtocolControllerStorageVolume", Own<"Dependent", ORN_QRStorageVolume>,
                         Own<"Antecedent", ORN_QRSCSIProtocolController>> {
public:
    ORN_QRSCSIProtocolControllerStorageVolume(Logger& logger, const std::string& nameSpace, ORN_QRStorageVolume* volume,
                                              ORN_QRSCSIProtocolController* controller, int logicalVolumeNumber);

    // The number in decimal, its 32 bits read as unsigned.
    static std::string deviceNumber(int logicalVolumeNumber);

protected:
    void addProperties(CmpiCpp::CmpiInstance& instance) override;

private:
    int _logicalVolumeNumber;
};

// A volume's setting is its current and default one.
class ORN_QRStorageVolumeStorageSetting
    : public Association<"ORN_QRStorageVolumeStorageSetting", Own<"ManagedElement", ORN_QRStorageVolume>,
                         Own<"SettingData", ORN_QRStorageSetting>> {
public:
    using Association::Association;

protected:
    void addProperties(CmpiCpp::CmpiInstance& instance) override;
};

// What the controller's logical drives take from its physical drives, in bytes: per drive its
// used blocks times its block size, a drive that reports more remaining than total blocks using
// none.
uint64_t spaceConsumed(const std::vector<QuorraPhysicalDisk>& drives);
// What the logical drives occupy, in bytes, all of them together.
uint64_t spaceConsumed(const std::vector<QuorraLogicalDisk>& volumes);
// The same of the controller's latest consumer snapshots.
uint64_t drivesSpaceConsumed(const QuorraController& controller);
uint64_t volumesSpaceConsumed(const QuorraController& controller);

// An allocation from a pool: SpaceConsumed is read from the controller's latest snapshots at each
// request.
template <FixedString ClassName, class First, class Second, uint64_t (*Consumed)(const QuorraController&)>
class SpaceConsumedAssociation : public Association<ClassName, First, Second> {
public:
    SpaceConsumedAssociation(Logger& logger, const std::string& nameSpace, typename First::Arg first,
                             typename Second::Arg second, QuorraController* controller)
        : SpaceConsumedAssociation::Association(logger, nameSpace, first, second), _controller(controller) {}

protected:
    void addProperties(CmpiCpp::CmpiInstance& instance) override {
        instance.addProperty("SpaceConsumed", static_cast<CMPIUint64>(Consumed(*_controller)));
    }

private:
    QuorraController* _controller;  // the adapter's
};

// The concrete pool drawn from the primordial pool: the space used of the controller's drives.
using ORN_QRPrimordialPoolStoragePool =
    SpaceConsumedAssociation<"ORN_QRPrimordialPoolStoragePool", Own<"Dependent", ORN_QRStoragePool>,
                             Own<"Antecedent", ORN_QRPrimordialPool>, drivesSpaceConsumed>;
// A volume allocated from the pool: what all logical drives of the controller occupy, the same
// for every volume of one controller.
using ORN_QRStoragePoolStorageVolume =
    SpaceConsumedAssociation<"ORN_QRStoragePoolStorageVolume", Own<"Antecedent", ORN_QRStoragePool>,
                             Own<"Dependent", ORN_QRStorageVolume>, volumesSpaceConsumed>;

// A cache logical drive and the data logical drive it serves. Its two volumes are its own, built
// as the collection's volumes of the same drives, so its references name the volumes the
// provider serves and removing either served volume removes the pair.
class ORN_QRCacheVolumeStorageVolume
    : public Association<"ORN_QRCacheVolumeStorageVolume", Own<"Dependent", ORN_QRStorageVolume>,
                         Own<"Antecedent", ORN_QRStorageVolume>> {
public:
    ORN_QRCacheVolumeStorageVolume(Logger& logger, const std::string& nameSpace,
                                   std::unique_ptr<ORN_QRStorageVolume> cacheVolume,
                                   std::unique_ptr<ORN_QRStorageVolume> dataVolume);
    ~ORN_QRCacheVolumeStorageVolume() override;

private:
    std::unique_ptr<ORN_QRStorageVolume> _cacheVolume;
    std::unique_ptr<ORN_QRStorageVolume> _dataVolume;
};

// The cache pairs among one controller's logical drives, as (cache, data): for each data LUN in
// list order, each cache LUN in list order whose logical volume number is the data LUN's related
// LUN. A data LUN that names no cache LUN gives none; a cache LUN's own related LUN is not read.
std::vector<std::pair<QuorraLogicalDisk, QuorraLogicalDisk>> cacheVolumePairs(
    const std::vector<QuorraLogicalDisk>& logicalDisks);

}  // namespace ORN
