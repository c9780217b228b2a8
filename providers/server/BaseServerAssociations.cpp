/*
 * Supplies the constructors and extra properties of the associations that carry more than their
 * two ends. Those whose properties depend on hardware data keep their own copy of the data object
 * and read it each time addProperties() runs, so a value can differ between two requests.
 */
#include "BaseServerAssociations.h"

#include "ORN_CPLDFirmware.h"
#include "ORN_ComputerSystem.h"
#include "ORN_ComputerSystemChassis.h"
#include "ServerElement.h"

namespace ORN {

ORN_ComputerSystemPackage::ORN_ComputerSystemPackage(Logger& logger, const std::string& nameSpace,
                                                     ORN_ComputerSystemChassis* chassis, ORN_ComputerSystem* system,
                                                     const ComputerSystemMRADataObject& data)
    : Association(logger, nameSpace, chassis, system), _data(data) {}

// A UUID that cannot be read leaves PlatformGUID out instead of failing the instance.
void ORN_ComputerSystemPackage::addProperties(CmpiCpp::CmpiInstance& instance) {
    addIfRead(instance, "PlatformGUID", readValue(_data, &ComputerSystemMRADataObject::getSystemUUID));
}

void ORN_CPLDElementFirmwareIdentity::addProperties(CmpiCpp::CmpiInstance& instance) {
    instance.addProperty("UpgradeCondition", static_cast<CMPIUint16>(3));
    instance.addProperty("ElementSoftwareStatus", uint16Array({2, 6}));
}

ORN_SystemElementFirmwareIdentity::ORN_SystemElementFirmwareIdentity(Logger& logger, const std::string& nameSpace,
                                                                     const SFWMRADataObject& data,
                                                                     const CmpiCpp::CmpiObjectPath& firmware,
                                                                     const CmpiCpp::CmpiObjectPath& system)
    : LoggedFirmwareAssociation(logger, nameSpace, firmware, system), _data(data) {}

void ORN_SystemElementFirmwareIdentity::addProperties(CmpiCpp::CmpiInstance& instance) {
    // Starts as true so that a failed read is not taken for an inactive image. Only a successful
    // read (return value 0) that reports false gives {6, 4}; a read error or an active image gives
    // {6, 2}.
    bool active = true;
    const bool fallback = _data.getSFWActive(active) == 0 && !active;
    instance.addProperty("UpgradeCondition", static_cast<CMPIUint16>(3));
    instance.addProperty("ElementSoftwareStatus", uint16Array({6, static_cast<uint16_t>(fallback ? 4 : 2)}));
}

}  // namespace ORN
