/*
 * Turns a processor's data record into CIM properties and device paths. The record's getters
 * return 0 on success. When one fails, the code here either falls back to a neutral value or
 * leaves the property out, so an instance can still be built from a partly readable record.
 */
#include "CPUElement.h"

#include "framework/CimValues.h"
#include "framework/ORNUtil.h"
#include "physloc/ORNPhysloc.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

namespace ORN {

CPUElement::CPUElement(Logger& logger, const std::string& nameSpace, const char* className,
                       const CPUMRADataObject& record)
    : ClassElement(logger, nameSpace, className), _record(record) {}

// 0 also stands for a failed read; getProcNumber() tells the two apart.
unsigned int CPUElement::procNumber() const {
    unsigned int n = 0;
    if (getProcNumber(n) != 0) n = 0;
    return n;
}

int CPUElement::getProcNumber(unsigned int& out) const {
    // A number held by the element takes precedence over the record's.
    if (!_number) return _record.getProcNumber(out);
    out = *_number;
    return 0;
}

physloc_t CPUElement::location() const {
    physloc_t loc = BMC_physloc_NULL;
    // Discards whatever a failed read may have left in loc.
    if (_record.getPhysLoc(loc) != 0) loc = BMC_physloc_NULL;
    return loc;
}

CmpiCpp::CmpiObjectPath CPUElement::devicePath(const std::string& deviceId) const {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("SystemCreationClassName", kComputerSystemClass);
    path.addKey("SystemName", ORNUtil::getHostName());
    path.addKey("CreationClassName", _className);
    path.addKey("DeviceID", deviceId);
    return path;
}

std::string CPUElement::locationCaption() const {
    return "Processor in " + ORNPhysloc::physlocToHWLocation(location());
}

void CPUElement::addStatus(CmpiCpp::CmpiInstance& instance) const {
    operationalStatus s = OPSTATUS_UNKNOWN;
    if (_record.getOperationalStatus(s) == 0) {
        instance.addProperty("OperationalStatus", uint16Array({static_cast<uint16_t>(s)}));
        instance.addProperty("HealthState", static_cast<CMPIUint16>(cpuHealthState(s)));
    } else {
        // Without a readable status, only the description is added, with the text for unknown.
        s = OPSTATUS_UNKNOWN;
    }
    instance.addProperty("StatusDescriptions", stringArray({opstatusToString(s)}));
}

void CPUElement::addDeviceStates(CmpiCpp::CmpiInstance& instance, uint16_t enabled) const {
    addEnabledStates(instance, enabled, 12, 2);
    // These three must equal the keys devicePath() sets; DeviceID is left to the caller.
    instance.addProperty("SystemCreationClassName", kComputerSystemClass);
    instance.addProperty("SystemName", ORNUtil::getHostName());
    instance.addProperty("CreationClassName", _className);
}

void CPUElement::addCharacteristics(CmpiCpp::CmpiInstance& instance) const {
    bool is64 = false;
    // An unreadable flag omits the property instead of reporting a processor as not 64-bit.
    if (_record.get64BitCapable(is64) != 0) return;
    instance.addProperty("Characteristics", is64 ? uint16Array({3, 2}) : uint16Array({3}));
}

uint16_t cpuHealthState(operationalStatus status) {
    switch (static_cast<int>(status)) {
    case OPSTATUS_OK: return 5;
    case OPSTATUS_STOPPED: return 15;
    case OPSTATUS_PREDICTIVE_FAILURE: return 20;
    case OPSTATUS_ERROR: return 25;
    // Unknown and unlisted statuses end up as 0.
    default: return 0;
    }
}

}  // namespace ORN
