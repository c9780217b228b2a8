/*
 * Presents the place of one fan as a CIM instance, built on each getInstance call from the fan's
 * current location and name. The worker's manageDynamic decides only whether the instance is shown
 * and stores nothing.
 */
#include "ORN_FanLocation.h"

#include "framework/CimValues.h"
#include "physloc/ORNPhysloc.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiStatus.h>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_FanLocation";
}

ORN_FanLocation::ORN_FanLocation(Logger& logger, const std::string& nameSpace, int index, const FanMRADataObject& data)
    : FanElement(logger, nameSpace, kClassName, index, data) {}

CmpiCpp::CmpiObjectPath ORN_FanLocation::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("PhysicalPosition", mgmtport::physlocText(location()));
    path.addKey("Name", uniqueId());
    return path;
}

CmpiCpp::CmpiInstance ORN_FanLocation::getInstance() {
    const physloc_t loc = location();
    std::vector<std::string> numbers;
    std::vector<unsigned short> codes;
    // Checked before the instance is made, so a location whose numbers cannot be listed ends the
    // call with an error instead of a partly filled instance.
    requireLocationLists(_log, ORNPhysloc::createLocationInfoVectors(loc, &numbers, &codes, false));
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path());
    const std::string name = fanName();
    const std::string where = ORNPhysloc::physlocToHWLocation(loc);
    instance.addProperty("PhysicalPosition", mgmtport::physlocText(loc));
    instance.addProperty("Name", uniqueId());
    instance.addProperty("Caption", name + " at " + where);
    instance.addProperty("ElementName", name + " at " + where);
    instance.addProperty("ElementLocationTag", where);
    instance.addProperty("ElementLocationTagDesc", static_cast<CMPIUint16>(0));
    instance.addProperty("Description", "The location of the fan " + name + ". Please refer to fan position " + where +
                                            " printed on the system.");
    instance.addProperty("LocationInformation", stringArray(numbers));
    // The codes come from the same call as the numbers and keep their order. The array gets its
    // full size first because the loop sets elements by index.
    CmpiCpp::CmpiArray descs =
        CmpiCpp::makeCmpiArray(providerBroker(), static_cast<unsigned int>(codes.size()), CMPI_uint16);
    for (size_t i = 0; i < codes.size(); ++i)
        descs.setElementAt(static_cast<unsigned int>(i), static_cast<CMPIUint16>(codes[i]));
    instance.addProperty("LocationInfoDesc", descs);
    return instance;
}

void ORN_FanLocation::manageDynamic(bool& visible, std::optional<fanStatusEnum> status) {
    _log.info("manageDynamic()");
    visible = true;
    // An empty optional never equals a value, so a fan whose status could not be read stays shown.
    if (status == FAN_STATUS_ABSENT) visible = false;
}

}  // namespace ORN
