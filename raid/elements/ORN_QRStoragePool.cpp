#include "ORN_QRStoragePool.h"

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_QRStoragePool";

}  // namespace

ManagedSpace managedSpace(const std::vector<QuorraPhysicalDisk>& disks) {
    ManagedSpace space;
    for (const QuorraPhysicalDisk& d : disks) {
        space.total += d.getTotalBlocks() * static_cast<uint64_t>(d.getBlockSize());
        space.remaining += d.getRemainingBlocks() * static_cast<uint64_t>(d.getBlockSize());
    }
    return space;
}

ORN_QRStoragePool::ORN_QRStoragePool(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                     const QuorraZCUArray& array, QuorraController* controller)
    : RaidControllerElement(logger, nameSpace, kClassName, controllerNumber, controller),
      _arrayId(array.getArrayID()) {}

CmpiCpp::CmpiObjectPath ORN_QRStoragePool::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", std::string(kClassName) + "-" + std::to_string(static_cast<unsigned>(_controllerNumber)) +
                                  "-" + _arrayId);
    return path;
}

CmpiCpp::CmpiInstance ORN_QRStoragePool::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    const QuorraControllerData& d = *snapshot;
    instance.addProperty("InstanceID", std::string(kClassName) + "-" +
                                           std::to_string(static_cast<unsigned>(_controllerNumber)) + "-" + _arrayId);
    instance.addProperty("ElementName", getControllerLocationCaption(d) + ": Array " + _arrayId);
    std::string serial;
    if (d.getControllerSerialNumber(serial) == 0) instance.addProperty("PoolID", serial + ":" + _arrayId);
    // Both sums from the same snapshot, so what remains never exceeds the total.
    const ManagedSpace space = managedSpace(*_controller->sharedLastAllPhysicalDisks());
    instance.addProperty("TotalManagedSpace", static_cast<CMPIUint64>(space.total));
    instance.addProperty("RemainingManagedSpace", static_cast<CMPIUint64>(space.remaining));
    return instance;
}

}  // namespace ORN
