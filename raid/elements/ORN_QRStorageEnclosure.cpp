#include "ORN_QRStorageEnclosure.h"

namespace ORN {

namespace {
std::string orNA(const std::string& text) { return text.empty() ? "N/A" : text; }
}  // namespace

ORN_QRStorageEnclosure::ORN_QRStorageEnclosure(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                               const QuorraEnclosure& enclosure, QuorraController* controller)
    : RaidEnclosureElement(logger, nameSpace, kQRStorageEnclosureClass, controllerNumber, enclosure, controller) {}

CmpiCpp::CmpiObjectPath ORN_QRStorageEnclosure::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", kQRStorageEnclosureClass);
    path.addKey("Tag", position());
    return path;
}

CmpiCpp::CmpiInstance ORN_QRStorageEnclosure::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const EnclosureRecord found = findEnclosure();
    const QuorraEnclosure& enclosure = *found.enclosure;
    const std::string user = pathsToUserStr(enclosure.getPaths(), -1);
    instance.addProperty("CreationClassName", kQRStorageEnclosureClass);
    instance.addProperty("Tag", position());
    instance.addProperty("SerialNumber", orNA(enclosure.getSerialNumber()));
    instance.addProperty("ElementName", user);
    instance.addProperty("Name", user);
    instance.addProperty("Manufacturer", orNA(enclosure.getManufacturer()));
    instance.addProperty("Model", orNA(enclosure.getModel()));
    instance.addProperty("PartNumber", "N/A");
    instance.addProperty("Version", "N/A");
    instance.addProperty("Description", "Quorra Enclosure Physical Package");
    instance.addProperty("RemovalConditions", static_cast<CMPIUint16>(2));
    instance.addProperty("Location", static_cast<CMPIUint16>(enclosurePortPlacement(user)));
    return instance;
}

}  // namespace ORN
