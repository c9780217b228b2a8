/*
 * Describes where the array system sits, using the controller's last snapshot. The position is the
 * slot number when the physical location is of the slot kind and the controller number otherwise,
 * and the path and the instance share this rule so that their keys agree. The instance also
 * publishes the location service's two parallel lists after adapting their first entries to the
 * system view.
 */
#include "ORN_QRArraySystemLocation.h"

#include "framework/CimValues.h"
#include "framework/CimArrays.h"
#include "physloc/ORNPhysloc.h"

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_QRArraySystemLocation";

}  // namespace

ORN_QRArraySystemLocation::ORN_QRArraySystemLocation(Logger& logger, const std::string& nameSpace,
                                                     int controllerNumber, QuorraController* controller)
    : RaidControllerElement(logger, nameSpace, kClassName, controllerNumber, controller) {}

std::string ORN_QRArraySystemLocation::physicalPosition(const QuorraControllerData& data) const {
    // Left unset because it is read only after getPhysloc has returned 0; the order of the &&
    // operands guarantees that.
    physloc_t location;
    // The low four bits of byte 0 give the kind of location, and kind 5 carries the slot in byte
    // 2. With byte 0 at 0x25 and byte 2 at 3 the position is "3"; with byte 0 at 0x21 it is the
    // controller number.
    if (data.getPhysloc(location) == 0 && (location.byte[0] & 0x0F) == 5) return std::to_string(location.byte[2]);
    return std::to_string(_controllerNumber);
}

CmpiCpp::CmpiObjectPath ORN_QRArraySystemLocation::getPath() {
    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    const QuorraControllerData& d = *snapshot;
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("Name", physlocToLocationId(d, _controllerNumber));
    path.addKey("PhysicalPosition", physicalPosition(d));
    return path;
}

CmpiCpp::CmpiInstance ORN_QRArraySystemLocation::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    const QuorraControllerData& d = *snapshot;
    physloc_t location = BMC_physloc_NULL;
    // A failed read falls back to the null location, which the tag description below reports as 3
    // instead of 23.
    if (d.getPhysloc(location) != 0) location = BMC_physloc_NULL;
    const std::string caption = getControllerLocationCaption(d);
    instance.addProperty("Name", physlocToLocationId(d, _controllerNumber));
    instance.addProperty("PhysicalPosition", physicalPosition(d));
    instance.addProperty("Caption", caption);
    instance.addProperty("Description", caption);
    instance.addProperty("ElementName", caption);
    instance.addProperty("ElementLocationTag", ORNPhysloc::physlocToHWLocation(location));
    instance.addProperty("ElementLocationTagDesc", static_cast<CMPIUint16>(isPhyslocNull(location) ? 3 : 23));

    std::vector<std::string> numbers;
    std::vector<unsigned short> codes;
    requireLocationLists(_log, ORNPhysloc::createLocationInfoVectors(location, &numbers, &codes, false),
                  "lengths do not match for indexed arrays locationInfo and LocationInfoDesc.",
                  "lengths do not match for indexed arrays LocationInfo and LocationInfoDesc.");
    // The array-system view: the outermost description is a system (3), and only a slot keeps
    // its own number.
    if (!numbers.empty()) {
        // Testing `numbers` also covers codes[0] only while both lists have the same length, which
        // the call above is given messages for. For a location that is not a slot, numbers "7",
        // "2" become "0", "2", and the first code becomes 3 while the rest stay.
        codes[0] = 3;
        if ((location.byte[0] & 0x0F) != 5) numbers[0].assign(1, '0');
    }
    instance.addProperty("LocationInfoDesc", uint16Array(std::vector<uint16_t>(codes.begin(), codes.end())));
    instance.addProperty("LocationInformation", stringArray(numbers));
    return instance;
}

}  // namespace ORN
