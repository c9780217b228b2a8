/*
 * Turns a processor's stored record into its object path and its full instance. Both take the
 * device id from the same helper, so key and property agree whenever the number is known.
 * Properties fall into two groups: some are present even when the record lacks the value, others
 * appear only after a successful read.
 */
#include "ORN_Processor.h"

#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_Processor";

std::string deviceId(unsigned int n) { return "Proc " + std::to_string(n); }

}  // namespace

ORN_Processor::ORN_Processor(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& record)
    : CPUElement(logger, nameSpace, kClassName, record) {}

// procNumber falls back to 0, so the path has a device id even without a number: "Proc 0".
CmpiCpp::CmpiObjectPath ORN_Processor::getPath() { return devicePath(deviceId(procNumber())); }

CmpiCpp::CmpiInstance ORN_Processor::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(cpuBroker(), path());
    // Values the record does not give read 0, or leave their property out.
    auto number = [this](int (CPUMRADataObject::*getter)(unsigned int&) const, unsigned int& out) {
        // All the calls below share one variable. Without this reset, a failed read of Family
        // could show the value just read for CPUStatus.
        out = 0;
        return (_record.*getter)(out) == 0;
    };
    const std::string caption = locationCaption();
    instance.addProperty("Caption", caption);
    instance.addProperty("ElementName", caption);
    instance.addProperty("Name", caption);
    std::string description;
    // Description is always present, and a failed read makes it empty.
    if (_record.getCpuDescription(description) != 0) description.clear();
    instance.addProperty("Description", description);
    addStatus(instance);
    addDeviceStates(instance, 2);
    unsigned int n = 0;
    // Decides both DeviceID here and UniqueID at the end; n must stay unchanged between them,
    // which is why the other values are read into v.
    const bool hasNumber = getProcNumber(n) == 0;
    if (hasNumber) instance.addProperty("DeviceID", deviceId(n));
    unsigned int v = 0;
    if (number(&CPUMRADataObject::getCpuStatus, v)) instance.addProperty("CPUStatus", static_cast<CMPIUint16>(v));
    // The result is ignored on purpose here and for the clock speeds: these properties are always
    // added, with 0 standing for a missing value.
    number(&CPUMRADataObject::getFamily, v);
    instance.addProperty("Family", static_cast<CMPIUint16>(v));
    number(&CPUMRADataObject::getMaxClockSpeed, v);
    instance.addProperty("MaxClockSpeed", static_cast<CMPIUint32>(v));
    number(&CPUMRADataObject::getCurrentClockSpeed, v);
    instance.addProperty("CurrentClockSpeed", static_cast<CMPIUint32>(v));
    if (number(&CPUMRADataObject::getDataWidth, v)) instance.addProperty("DataWidth", static_cast<CMPIUint16>(v));
    if (number(&CPUMRADataObject::getAddressWidth, v))
        instance.addProperty("AddressWidth", static_cast<CMPIUint16>(v));
    number(&CPUMRADataObject::getExternalClock, v);
    instance.addProperty("ExternalBusClockSpeed", static_cast<CMPIUint32>(v));
    addCharacteristics(instance);
    if (number(&CPUMRADataObject::getCoreEnabled, v))
        instance.addProperty("NumberOfEnabledCores", static_cast<CMPIUint16>(v));
    std::string text;
    if (_record.getRole(text) == 0) instance.addProperty("Role", text);
    // The string argument selects the text form of the stepping. Reusing the variable is harmless,
    // because it is added only after a successful read.
    if (_record.getStepping(text) == 0) instance.addProperty("Stepping", text);
    if (hasNumber) instance.addProperty("UniqueID", deviceId(n));
    return instance;
}

}  // namespace ORN
