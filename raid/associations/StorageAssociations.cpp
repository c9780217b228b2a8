/*
 * Adds the extra properties of two volume associations and builds the cache pair, the association
 * here that owns its ends. The property values are constants, except DeviceNumber, which is
 * formatted from the number kept at construction. The ends themselves are handled by the
 * Association base, which each constructor gives them to.
 */
#include "StorageAssociations.h"

#include "elements/ORN_QRSCSIProtocolController.h"
#include "elements/ORN_QRStorageVolume.h"

namespace ORN {

ORN_QRSCSIProtocolControllerStorageVolume::ORN_QRSCSIProtocolControllerStorageVolume(
    Logger& logger, const std::string& nameSpace, ORN_QRStorageVolume* volume, ORN_QRSCSIProtocolController* controller,
    int logicalVolumeNumber)
    : Association(logger, nameSpace, volume, controller), _logicalVolumeNumber(logicalVolumeNumber) {}

void ORN_QRSCSIProtocolControllerStorageVolume::addProperties(CmpiCpp::CmpiInstance& instance) {
    // Read-write (2), whatever the volume's state.
    instance.addProperty("DeviceAccess", static_cast<CMPIUint16>(2));
    instance.addProperty("DeviceNumber", deviceNumber(_logicalVolumeNumber));
}

void ORN_QRStorageVolumeStorageSetting::addProperties(CmpiCpp::CmpiInstance& instance) {
    instance.addProperty("IsCurrent", static_cast<CMPIUint16>(1));
    instance.addProperty("IsDefault", static_cast<CMPIUint16>(1));
}

// The base is initialised before the members, so get() still sees both volumes. The moves then
// hand ownership to the members while the volumes stay at the same addresses.
ORN_QRCacheVolumeStorageVolume::ORN_QRCacheVolumeStorageVolume(Logger& logger, const std::string& nameSpace,
                                                               std::unique_ptr<ORN_QRStorageVolume> cacheVolume,
                                                               std::unique_ptr<ORN_QRStorageVolume> dataVolume)
    : Association(logger, nameSpace, cacheVolume.get(), dataVolume.get()),
      _cacheVolume(std::move(cacheVolume)),
      _dataVolume(std::move(dataVolume)) {}

// Defaulted here, where ORN_QRStorageVolume is a complete type: the header only forward-declares
// it, and unique_ptr cannot delete an incomplete type.
ORN_QRCacheVolumeStorageVolume::~ORN_QRCacheVolumeStorageVolume() = default;

}  // namespace ORN
