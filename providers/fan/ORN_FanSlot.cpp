/*
 * Presents the receptacle of one fan as a CIM instance. Its status is fixed as operating properly
 * and does not follow the fan's own status.
 */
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
    // The slot number is the third byte of the physical location. If that cannot be read, the low
    // 16 bits of the fan's index serve instead, so index 3 gives 3.
    const CMPIUint16 number =
        _data.getPhysLoc(loc) == 0 ? loc.byte[2] : static_cast<CMPIUint16>(static_cast<unsigned>(_index) & 0xFFFF);
    addSlotIdentity(instance, kClassName, number, uniqueId(), name);
    addOkStatus(instance, "Fan slot is operating properly");
    instance.addProperty("ConnectorLayout", static_cast<CMPIUint16>(6));
    return instance;
}

}  // namespace ORN
