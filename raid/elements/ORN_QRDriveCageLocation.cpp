#include "ORN_QRDriveCageLocation.h"

#include "framework/CimArrays.h"

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_QRDriveCageLocation";
}

ORN_QRDriveCageLocation::ORN_QRDriveCageLocation(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                                 const QuorraEnclosure& enclosure, QuorraController* controller)
    : RaidEnclosureElement(logger, nameSpace, kClassName, controllerNumber, enclosure, controller) {}

CmpiCpp::CmpiObjectPath ORN_QRDriveCageLocation::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("Name", kClassName);
    path.addKey("PhysicalPosition", position());
    return path;
}

CmpiCpp::CmpiInstance ORN_QRDriveCageLocation::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const EnclosureRecord found = findEnclosure();
    instance.addProperty("Name", kClassName);
    instance.addProperty("PhysicalPosition", position());
    for (const char* name : {"Caption", "Description", "ElementName"}) instance.addProperty(name, "Drive Cage");
    switch (found.enclosure->getDuplexLocation()) {
    case 0: instance.addProperty("ElementLocationTag", "Non Duplex"); break;
    case 1: instance.addProperty("ElementLocationTag", "Duplex Top"); break;
    case 2: instance.addProperty("ElementLocationTag", "Duplex Bottom"); break;
    default: break;
    }
    instance.addProperty("ElementLocationTagDesc", static_cast<CMPIUint16>(22));
    // The ports of the paths kept since construction.
    std::vector<std::string> ports;
    for (const QuorraPhysicalPath& p : _physicalPaths) ports.push_back(p.getPort());
    instance.addProperty("LocationInformation", stringArray(ports));
    instance.addProperty("LocationInfoDesc", uint16Array(std::vector<uint16_t>(ports.size(), 13)));
    return instance;
}

}  // namespace ORN
