/*
 * Presents the package of one fan, with health and status texts chosen by a stored status. The
 * worker updates that status in manageDynamic and getInstance loads it for requests, so the two
 * paths meet in the atomic _status.
 */
#include "ORN_FanModule.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_FanModule";
}

ORN_FanModule::ORN_FanModule(Logger& logger, const std::string& nameSpace, int index, const FanMRADataObject& data)
    : FanElement(logger, nameSpace, kClassName, index, data) {}

CmpiCpp::CmpiObjectPath ORN_FanModule::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", kClassName);
    path.addKey("Tag", uniqueId());
    return path;
}

CmpiCpp::CmpiInstance ORN_FanModule::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path());
    const std::string name = nameAtLocation();
    // The status is loaded once, so health, status and description within one instance agree even
    // if the worker stores a new value meanwhile.
    const FanStatusTexts& st = fanStatusTexts(getStatus());
    instance.addProperty("CreationClassName", kClassName);
    instance.addProperty("Tag", uniqueId());
    instance.addProperty("Name", name);
    instance.addProperty("Caption", name);
    instance.addProperty("ElementName", name);
    instance.addProperty("HealthState", static_cast<CMPIUint16>(st.healthState));
    instance.addProperty("Status", st.status);
    instance.addProperty("OperationalStatus", uint16Array({st.operationalStatus}));
    instance.addProperty("StatusDescriptions", stringArray({st.description}));
    instance.addProperty("Description", name + " provides cooling for " + fanTypeText() + st.description);
    instance.addProperty("PackageType", static_cast<CMPIUint16>(7));
    bool hotPluggable;
    CMPIUint16 removal = 0;
    // Stays 0 when the adapter cannot tell; otherwise 4 for a hot-pluggable fan and 3 for one that
    // is not.
    if (_data.fanHotPluggable(hotPluggable) == 0) removal = hotPluggable ? 4 : 3;
    instance.addProperty("RemovalConditions", removal);
    return instance;
}

void ORN_FanModule::manageDynamic(bool& visible, std::optional<fanStatusEnum> status) {
    _log.info("manageDynamic()");
    visible = true;
    // Without a reading the module is shown and keeps its last status, which is FAN_STATUS_OK
    // until a first read succeeds.
    if (!status) return;
    const fanStatusEnum read = *status;
    _log.info("old status: %d", _status.load());
    _log.info("new status: %d", static_cast<int>(read));
    if (read == FAN_STATUS_ABSENT) visible = false;
    _status.store(read);
}

}  // namespace ORN
