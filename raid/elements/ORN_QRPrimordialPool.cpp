#include "ORN_QRPrimordialPool.h"

#include "ORN_QRStoragePool.h"

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_QRPrimordialPool";

}  // namespace

ORN_QRPrimordialPool::ORN_QRPrimordialPool(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                           QuorraController* controller)
    : RaidControllerElement(logger, nameSpace, kClassName, controllerNumber, controller) {}

CmpiCpp::CmpiObjectPath ORN_QRPrimordialPool::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", std::string(kClassName) + "-" + std::to_string(static_cast<unsigned>(_controllerNumber)));
    return path;
}

CmpiCpp::CmpiInstance ORN_QRPrimordialPool::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    const QuorraControllerData& d = *snapshot;
    instance.addProperty("InstanceID",
                         std::string(kClassName) + "-" + std::to_string(static_cast<unsigned>(_controllerNumber)));
    instance.addProperty("ElementName", getControllerLocationCaption(d) + ": Primordial Pool");
    std::string serial;
    if (d.getControllerSerialNumber(serial) == 0) instance.addProperty("PoolID", serial);
    const ManagedSpace space = managedSpace(*_controller->sharedLastAllPhysicalDisks());
    instance.addProperty("TotalManagedSpace", static_cast<CMPIUint64>(space.total));
    instance.addProperty("RemainingManagedSpace", static_cast<CMPIUint64>(space.remaining));
    return instance;
}

}  // namespace ORN
