/*
 * Builds the object path and the instance that tell where an array controller sits, both from the
 * controller's last stored snapshot. Each fetches the snapshot, turns its physical location into
 * text and uses that text as the PhysicalPosition value; getInstance also feeds it to the location
 * service, which fills the two location lists. A location that cannot be read becomes the null
 * location, so both methods still run through to a result.
 */
#include "ORN_QRArrayControllerLocation.h"

#include "framework/CimValues.h"
#include "framework/CimArrays.h"
#include "physloc/ORNPhysloc.h"

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_QRArrayControllerLocation";

std::string locationText(const physloc_t& location) {
    char text[32] = {};
    BMC_physloc_to_str(location, text);
    // The last byte is forced to a terminator, so the returned text has at most 31 characters.
    text[sizeof text - 1] = '\0';
    return text;
}

}  // namespace

ORN_QRArrayControllerLocation::ORN_QRArrayControllerLocation(Logger& logger, const std::string& nameSpace,
                                                             int controllerNumber, QuorraController* controller)
    : RaidControllerElement(logger, nameSpace, kClassName, controllerNumber, controller) {}

physloc_t ORN_QRArrayControllerLocation::location(const QuorraControllerData& data, bool logUnknown) const {
    physloc_t where = BMC_physloc_NULL;
    if (data.getPhysloc(where) != 0) {
        // Reset again so that whatever the failed call left in `where` is not used.
        if (logUnknown) _log.info("MRA function call 'getPhysloc' returned as unknown location");
        where = BMC_physloc_NULL;
    }
    return where;
}

CmpiCpp::CmpiObjectPath ORN_QRArrayControllerLocation::getPath() {
    // The shared pointer must stay in scope while `d` is used: it keeps the snapshot alive, and
    // both keys then describe the same state.
    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    const QuorraControllerData& d = *snapshot;
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("Name", physlocToLocationId(d, _controllerNumber));
    path.addKey("PhysicalPosition", locationText(location(d, true)));
    return path;
}

CmpiCpp::CmpiInstance ORN_QRArrayControllerLocation::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    const QuorraControllerData& d = *snapshot;
    // Passes false, so an unknown location is logged by getPath and not a second time here.
    const physloc_t where = location(d, false);
    const std::string text = locationText(where);
    const std::string caption = controllerCaption(d, CaptionVariant::SlotUnknown);
    instance.addProperty("Name", physlocToLocationId(d, _controllerNumber));
    instance.addProperty("PhysicalPosition", text);
    instance.addProperty("Caption", caption);
    instance.addProperty("Description", caption);
    instance.addProperty("ElementName", caption);
    instance.addProperty("ElementLocationTag", ORNPhysloc::physlocToHWLocation(where));
    instance.addProperty("ElementLocationTagDesc", static_cast<CMPIUint16>(23));
    std::vector<std::string> numbers;
    std::vector<unsigned short> codes;
    // The lists are derived from the text form, not from the binary location as in
    // ORN_QRArraySystemLocation.
    requireLocationLists(_log, ORNPhysloc::createLocationInfoVectors(text, &numbers, &codes),
                                             "lengths do not match for indexed arrays LocationInfo and LocationInfoDesc.",
                                             "lengths do not match for index arrays LocationInfo and LocationInfoDesc.");
    instance.addProperty("LocationInformation", stringArray(numbers));
    instance.addProperty("LocationInfoDesc", uint16Array(std::vector<uint16_t>(codes.begin(), codes.end())));
    return instance;
}

}  // namespace ORN
