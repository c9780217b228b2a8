#include "ORN_QRStorageEnclosureLocation.h"

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_QRStorageEnclosureLocation";
}

ORN_QRStorageEnclosureLocation::ORN_QRStorageEnclosureLocation(Logger& logger, const std::string& nameSpace,
                                                               int controllerNumber, const QuorraEnclosure& enclosure,
                                                               QuorraController* controller)
    : RaidEnclosureElement(logger, nameSpace, kClassName, controllerNumber, enclosure, controller) {}

CmpiCpp::CmpiObjectPath ORN_QRStorageEnclosureLocation::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("Name", kClassName);
    path.addKey("PhysicalPosition", position());
    return path;
}

CmpiCpp::CmpiInstance ORN_QRStorageEnclosureLocation::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const EnclosureRecord found = findEnclosure();
    const std::vector<QuorraPhysicalPath> paths = found.enclosure->getPaths();
    const std::string user = pathsToUserStr(paths, -1);
    static constexpr const char* kTags[] = {"Unknown", "Internal", "External"};
    instance.addProperty("Name", kClassName);
    instance.addProperty("PhysicalPosition", position());
    for (const char* name : {"Caption", "Description", "ElementName"}) instance.addProperty(name, user);
    instance.addProperty("ElementLocationTag", kTags[enclosurePortPlacement(pathsToPortStr(paths))]);
    instance.addProperty("ElementLocationTagDesc", static_cast<CMPIUint16>(19));
    return instance;
}

}  // namespace ORN
