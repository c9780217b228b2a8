#include "ORN_QRStorageRedundancySet.h"

#include "framework/CimArrays.h"

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_QRStorageRedundancySet";

}  // namespace

ORN_QRStorageRedundancySet::ORN_QRStorageRedundancySet(Logger& logger, const std::string& nameSpace,
                                                       int controllerNumber, const QuorraLogicalDisk& volume,
                                                       QuorraController* controller)
    : RaidControllerElement(logger, nameSpace, kClassName, controllerNumber, controller),
      _serialNumber(volume.getSerialNumber()) {}

CmpiCpp::CmpiObjectPath ORN_QRStorageRedundancySet::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", std::string(kClassName) + "-" + _serialNumber);
    return path;
}

CmpiCpp::CmpiInstance ORN_QRStorageRedundancySet::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    instance.addProperty("InstanceID", std::string(kClassName) + "-" + _serialNumber);
    instance.addProperty("ElementName", "Storage Redundancy Set");
    instance.addProperty("RedundancyStatus", static_cast<CMPIUint16>(_redundancyStatus.load()));
    instance.addProperty("LoadBalanceAlgorithm", static_cast<CMPIUint16>(2));
    instance.addProperty("MinNumberNeeded", static_cast<CMPIUint32>(0));
    instance.addProperty("MaxNumberSupported", static_cast<CMPIUint32>(0));
    instance.addProperty("TypeOfSet", uint16Array({5}));
    return instance;
}

void ORN_QRStorageRedundancySet::manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext&) {
    logManageDynamic(_log, indicationsEnabled);
    const auto volumes = _controller->sharedLastLogicalDisks();
    const int index = findLogicalDiskInVector(_serialNumber, *volumes);
    const int now = index >= 0 && (*volumes)[static_cast<size_t>(index)].getAtLeastOneSpareAvailable() ? 2 : 4;
    const int before = _redundancyStatus.load();
    if (now == before) return;
    _log.info("Redundancy State change, Old: %d New: %d", before, now);
    if (indicationsEnabled) _log.info("Send Redundancy State change, Old: %d New: %d", before, now);
    _redundancyStatus.store(now);
}

}  // namespace ORN
