#include "ORN_QRStorageEnclosureProcessor.h"

#include "framework/CimArrays.h"
#include "framework/CimValues.h"

namespace ORN {

ORN_QRStorageEnclosureProcessor::ORN_QRStorageEnclosureProcessor(Logger& logger, const std::string& nameSpace,
                                                                 int controllerNumber, const QuorraEnclosure& enclosure,
                                                                 QuorraController* controller)
    : RaidEnclosureElement(logger, nameSpace, kQRStorageEnclosureProcessorClass, controllerNumber, enclosure,
                           controller) {}

CmpiCpp::CmpiObjectPath ORN_QRStorageEnclosureProcessor::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", kQRStorageEnclosureProcessorClass);
    path.addKey("Name", position());
    return path;
}

CmpiCpp::CmpiInstance ORN_QRStorageEnclosureProcessor::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const EnclosureRecord found = findEnclosure();
    const QuorraEnclosure& enclosure = *found.enclosure;
    const std::vector<QuorraPhysicalPath> paths = enclosure.getPaths();
    uint16_t status = 0, health = 0;
    switch (enclosure.getOverallStatus()) {
    case 3: status = 3, health = 10; break;
    case 6: status = 6, health = 20; break;
    case 2: status = 2, health = 5; break;
    default: break;
    }
    instance.addProperty("CreationClassName", kQRStorageEnclosureProcessorClass);
    instance.addProperty("Name", position());
    instance.addProperty("NameFormat", "Other");
    instance.addProperty("ElementName", pathsToUserStr(paths, -1));
    instance.addProperty("IdentifyingDescriptions", stringArray({"Other Vendor Specific Name"}));
    instance.addProperty("OtherIdentifyingInfo",
                         stringArray({pathsToPortStr(paths) + ":" + std::to_string(enclosure.getBoxNumber())}));
    instance.addProperty("HealthState", static_cast<CMPIUint16>(health));
    // The fan, power-supply and temperature states pass through in the maker's range.
    instance.addProperty("OperationalStatus", uint16Array({status, static_cast<uint16_t>(enclosure.getFanStatus()),
                                                           static_cast<uint16_t>(enclosure.getPowerSupplyStatus()),
                                                           static_cast<uint16_t>(enclosure.getTempSensorStatus())}));
    instance.addProperty("EnabledDefault", static_cast<CMPIUint16>(2));
    instance.addProperty("EnabledState", static_cast<CMPIUint16>(5));
    instance.addProperty("RequestedState", static_cast<CMPIUint16>(12));
    instance.addProperty("Dedicated", uint16Array({2}));
    instance.addProperty("OtherDedicatedDescriptions", stringArray({"SDE"}));
    return instance;
}

}  // namespace ORN
