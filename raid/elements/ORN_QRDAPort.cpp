/*
 * Presents the controller as a port of its array system, computed afresh from the last snapshot on
 * each call. Path and instance take their DeviceID from the same controllerIdentifier call, so
 * they name the same object. Slot number and controller status are read separately, and a failure
 * of either read affects only its own properties.
 */
#include "ORN_QRDAPort.h"

#include "framework/CimArrays.h"
#include "framework/CimValues.h"

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_QRDAPort";

}  // namespace

ORN_QRDAPort::ORN_QRDAPort(Logger& logger, const std::string& nameSpace, int controllerNumber,
                           QuorraController* controller)
    : RaidControllerElement(logger, nameSpace, kClassName, controllerNumber, controller) {}

CmpiCpp::CmpiObjectPath ORN_QRDAPort::getPath() {
    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    const QuorraControllerData& d = *snapshot;
    return scopedPath(d, "DeviceID", controllerIdentifier(d, kClassName, _controllerNumber));
}

CmpiCpp::CmpiInstance ORN_QRDAPort::getInstance() {
    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    const QuorraControllerData& d = *snapshot;
    int32_t slot = -1;
    // Slot 4 gives 82, slot 0 gives 81, and a failed read or a negative slot gives 1. The failure
    // test comes first so that `slot` counts only after a successful read.
    const uint16_t portType = d.getPCISlotNumber(slot) != 0 ? 1 : slot > 0 ? 82 : slot == 0 ? 81 : 1;
    controllerStatusEnum status;
    // These defaults stand for unknown: they remain when the status cannot be read or is neither 2
    // nor 3.
    uint16_t op = 0, health = 0;
    const char* text = "Array port Unknown";
    // `status` has no initial value, so it may be looked at only inside this branch.
    if (d.getControllerStatus(status) == 0) {
        if (status == 2) op = 2, health = 5, text = "Array port is operating properly";
        if (status == 3) op = 6, health = 20, text = "Array port Failed";
    }
    CmpiCpp::CmpiInstance instance =
        scopedInstance(d, "DeviceID", controllerIdentifier(d, kClassName, _controllerNumber));
    instance.addProperty("ElementName", controllerCaption(d, CaptionVariant::External));
    instance.addProperty("PortType", static_cast<CMPIUint16>(portType));
    instance.addProperty("HealthState", static_cast<CMPIUint16>(health));
    instance.addProperty("OperationalStatus", uint16Array({op}));
    instance.addProperty("StatusDescriptions", stringArray({text}));
    addEnabledStates(instance);
    instance.addProperty("UsageRestriction", static_cast<CMPIUint16>(2));
    return instance;
}

}  // namespace ORN
