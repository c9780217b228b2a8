#include "ORN_QRDriveCage.h"

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_QRDriveCage";
}

ORN_QRDriveCage::ORN_QRDriveCage(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                 const QuorraEnclosure& enclosure, QuorraController* controller)
    : RaidEnclosureElement(logger, nameSpace, kClassName, controllerNumber, enclosure, controller) {}

CmpiCpp::CmpiObjectPath ORN_QRDriveCage::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", kClassName);
    path.addKey("Tag", std::string(kClassName) + "-" + position());
    return path;
}

CmpiCpp::CmpiInstance ORN_QRDriveCage::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const EnclosureRecord found = findEnclosure();
    const QuorraEnclosure& enclosure = *found.enclosure;
    std::string serial = enclosure.getSerialNumber();
    if (serial.empty()) serial = "N/A";
    instance.addProperty("CreationClassName", kClassName);
    instance.addProperty("Tag", std::string(kClassName) + "-" + position());
    instance.addProperty("SerialNumber", serial);
    instance.addProperty("Name", serial);
    instance.addProperty("ElementName", "Port: " + pathsToPortStr(enclosure.getPaths()));
    const std::string manufacturer = enclosure.getManufacturer();
    if (!manufacturer.empty()) instance.addProperty("Manufacturer", manufacturer);
    const std::string model = enclosure.getModel();
    if (!model.empty()) instance.addProperty("Model", model);
    instance.addProperty("PartNumber", "N/A");
    instance.addProperty("Version", "N/A");
    instance.addProperty("Description", "Quorra Drive Cage");
    instance.addProperty("RemovalConditions", static_cast<CMPIUint16>(2));
    instance.addProperty("BackplaneSpeed", static_cast<CMPIUint16>(enclosure.getBackplaneSpeed()));
    instance.addProperty("DriveBays", static_cast<CMPIUint32>(enclosure.getDriveBays()));
    instance.addProperty("DuplexLocation", static_cast<CMPIUint16>(enclosure.getDuplexLocation()));
    return instance;
}

}  // namespace ORN
