#include "ORN_FanSlot.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_FanSlot";
}

ORN_FanSlot::ORN_FanSlot(Logger& logger, const std::string& nameSpace, int index, const FanMRADataObject& data)
    : FanElement(logger, nameSpace, kClassName, index, data) {}

CmpiCpp::CmpiObjectPath ORN_FanSlot::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", kClassName);
    path.addKey("Tag", uniqueId());
    return path;
}

CmpiCpp::CmpiInstance ORN_FanSlot::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path());
    const std::string name = nameAtLocation();
    physloc_t loc;
    const CMPIUint16 number =
        _data.getPhysLoc(loc) == 0 ? loc.byte[2] : static_cast<CMPIUint16>(static_cast<unsigned>(_index) & 0xFFFF);
    instance.addProperty("CreationClassName", kClassName);
    instance.addProperty("Number", number);
    instance.addProperty("Tag", uniqueId());
    instance.addProperty("Name", name);
    instance.addProperty("Description", name);
    instance.addProperty("Caption", name);
    instance.addProperty("ElementName", name);
    instance.addProperty("HealthState", static_cast<CMPIUint16>(5));
    instance.addProperty("Status", "OK");
    instance.addProperty("OperationalStatus", uint16Array({2}));
    instance.addProperty("StatusDescriptions", stringArray({"Fan slot is operating properly"}));
    instance.addProperty("ConnectorLayout", static_cast<CMPIUint16>(6));
    return instance;
}

}  // namespace ORN
