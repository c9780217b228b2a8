/*
 * Presents the physical package of a supply, combining a remembered status with values read from
 * the adapter on each request. The worker passes each status it has read to manageDynamic(), which
 * decides visibility and stores the value in an atomic. getInstance() loads that atomic, so a
 * request shows the state of the last readable check, while name, location, part and serial
 * numbers are current.
 */
#include "ORN_PowerSupplyModule.h"

#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_PowerSupplyModule";
}  // namespace

ORN_PowerSupplyModule::ORN_PowerSupplyModule(Logger& logger, const std::string& nameSpace, int index,
                                             const PowerSupplyMRADataObject& data)
    : PowerElement(logger, nameSpace, kClassName, index, data) {}

CmpiCpp::CmpiObjectPath ORN_PowerSupplyModule::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", kClassName);
    path.addKey("Tag", uniqueId(where()));
    return path;
}

CmpiCpp::CmpiInstance ORN_PowerSupplyModule::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(powerBroker(), path());
    const PowerSupplyWhere w = where();
    const std::string name = supplyName() + " at " + locationPhrase(w);
    // One load serves all the status properties below, so they describe the same state even if the
    // worker stores a new one meanwhile.
    const PowerStatusTexts& st = powerStatusTexts(_status.load());
    instance.addProperty("CreationClassName", kClassName);
    instance.addProperty("Tag", uniqueId(w));
    instance.addProperty("Name", name);
    instance.addProperty("Caption", name);
    instance.addProperty("ElementName", name);
    instance.addProperty("HealthState", static_cast<CMPIUint16>(st.healthState));
    instance.addProperty("Status", st.status);
    instance.addProperty("Description", name + " provides power for " + supplyTypeText() + st.description);
    instance.addProperty("OperationalStatus", uint16Array({st.operationalStatus}));
    instance.addProperty("StatusDescriptions", stringArray({st.description}));
    std::string text;
    // The adapter returns 0 on success; a number that cannot be read leaves its property out
    // instead of adding an empty one.
    if (_data.getPowerSupplyPartNumber(text) == 0) instance.addProperty("PartNumber", text);
    if (_data.getPowerSupplySerialNumber(text) == 0) instance.addProperty("SerialNumber", text);
    instance.addProperty("PackageType", static_cast<CMPIUint16>(6));
    bool hotPlug;
    // The return code is tested first because hotPlug has no value until the read succeeds: 0 for
    // unreadable, 4 for hot-pluggable, 3 for not.
    const uint16_t removal = _data.powerSupplyHotPluggable(hotPlug) != 0 ? 0 : hotPlug ? 4 : 3;
    instance.addProperty("RemovalConditions", static_cast<CMPIUint16>(removal));
    return instance;
}

void ORN_PowerSupplyModule::manageDynamic(bool& visible, std::optional<int> status) {
    _log.info("manageDynamic()");
    visible = true;
    // Without a reading the module stays visible and the stored status is kept, so requests go on
    // showing the last known state.
    if (!status) return;
    _log.info("old status: %d", _status.load());
    _log.info("new status: %d", *status);
    if (*status == POWER_SUPPLY_STATUS_NOT_PRESENT) visible = false;
    _status.store(*status);
}

}  // namespace ORN
