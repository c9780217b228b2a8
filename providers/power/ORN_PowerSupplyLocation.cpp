/*
 * Turns a supply's position into CIM objects: one class describes the place, the other the bay.
 * Both ask where() for the position, which is either a text or an 8-byte location, and derive
 * keys, numbers and texts from that result. Each getInstance() keeps one such result for the
 * properties it adds, so they agree with each other even if the adapter's answer changes during
 * the call.
 */
#include "ORN_PowerSupplyLocation.h"

#include "framework/CimValues.h"
#include "mgmtport/mgmtport.h"
#include "physloc/ORNPhysloc.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiStatus.h>

namespace ORN {

namespace {
constexpr const char* kLocationClass = "ORN_PowerSupplyLocation";
constexpr const char* kSlotClass = "ORN_PowerSupplySlot";
}  // namespace

ORN_PowerSupplyLocation::ORN_PowerSupplyLocation(Logger& logger, const std::string& nameSpace, int index,
                                                 const PowerSupplyMRADataObject& data)
    : PowerElement(logger, nameSpace, kLocationClass, index, data) {}

std::string ORN_PowerSupplyLocation::physicalPosition(const PowerSupplyWhere& w) const {
    if (w.isText) return w.text;
    // The last byte is overwritten with zero after the conversion, so the returned string ends
    // inside the buffer whatever the conversion wrote there.
    char text[24] = {};
    BMC_physloc_to_str(w.location, text);
    text[sizeof text - 1] = '\0';
    return text;
}

CmpiCpp::CmpiObjectPath ORN_PowerSupplyLocation::getPath() {
    const PowerSupplyWhere w = where();
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("PhysicalPosition", physicalPosition(w));
    path.addKey("Name", uniqueId(w));
    return path;
}

CmpiCpp::CmpiInstance ORN_PowerSupplyLocation::getInstance() {
    const PowerSupplyWhere w = where();
    std::vector<std::string> numbers;
    std::vector<unsigned short> codes;
    // A text position has no list of numbers, so the whole text becomes a single entry with code 0
    // and the two lists stay equally long: text "3" gives LocationInformation {"3"} and
    // LocationInfoDesc {0}.
    if (w.isText) {
        numbers.push_back(w.text);
        codes.push_back(0);
    } else {
        // The lists are obtained before the instance is made, so a failure here leaves no partly
        // filled instance behind.
        requireLocationLists(_log, ORNPhysloc::createLocationInfoVectors(w.location, &numbers, &codes, false));
    }
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(powerBroker(), path());
    const std::string tag = locationPhrase(w);
    const std::string name = supplyName();
    instance.addProperty("Name", uniqueId(w));
    instance.addProperty("PhysicalPosition", physicalPosition(w));
    instance.addProperty("LocationInformation", stringArray(numbers));
    CmpiCpp::CmpiArray codeArray =
        CmpiCpp::makeCmpiArray(powerBroker(), static_cast<unsigned int>(codes.size()), CMPI_uint16);
    for (size_t i = 0; i < codes.size(); ++i)
        codeArray.setElementAt(static_cast<unsigned int>(i), static_cast<CMPIUint16>(codes[i]));
    instance.addProperty("LocationInfoDesc", codeArray);
    instance.addProperty("ElementLocationTag", tag);
    instance.addProperty("ElementLocationTagDesc", static_cast<CMPIUint16>(0));
    instance.addProperty("Caption", name + " at " + tag);
    instance.addProperty("ElementName", name + " at " + tag);
    instance.addProperty("Description", "The location of the power supply " + name +
                                            ". Please refer to power supply position " + tag + " printed on the system.");
    return instance;
}

void ORN_PowerSupplyLocation::manageDynamic(bool& visible, std::optional<int> status) {
    _log.info("manageDynamic()");
    visible = true;
    // An empty optional never equals a value, so an unreadable status leaves the location visible;
    // only a status read as not present hides it.
    if (status == POWER_SUPPLY_STATUS_NOT_PRESENT) visible = false;
}

ORN_PowerSupplySlot::ORN_PowerSupplySlot(Logger& logger, const std::string& nameSpace, int index,
                                         const PowerSupplyMRADataObject& data)
    : PowerElement(logger, nameSpace, kSlotClass, index, data) {}

CmpiCpp::CmpiObjectPath ORN_PowerSupplySlot::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", kSlotClass);
    path.addKey("Tag", uniqueId(where()));
    return path;
}

CmpiCpp::CmpiInstance ORN_PowerSupplySlot::getInstance() {
    const PowerSupplyWhere w = where();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(powerBroker(), path());
    // A text position gives its leading digits, so "12B" becomes slot 12 and a text without a
    // leading digit slot 0. Otherwise the number is byte 2 of the 8-byte location.
    const uint16_t number = w.isText ? leadingNumber16(w.text) : w.location.byte[2];
    const std::string text = locationPhrase(w);
    addSlotIdentity(instance, kSlotClass, number, uniqueId(w), text);
    addOkStatus(instance, "Power supply slot is operating properly");
    instance.addProperty("ConnectorLayout", static_cast<CMPIUint16>(6));
    return instance;
}

}  // namespace ORN
