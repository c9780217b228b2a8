#include "ORN_QRPhysicalPackage.h"

namespace ORN {

ORN_QRPhysicalPackage::ORN_QRPhysicalPackage(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                             QuorraController* controller)
    : ORN_QRPhysicalPackage(logger, nameSpace, "ORN_QRPhysicalPackage", controllerNumber, controller, false) {}

ORN_QRPhysicalPackage::ORN_QRPhysicalPackage(Logger& logger, const std::string& nameSpace, const char* className,
                                             int controllerNumber, QuorraController* controller, bool serialFirst)
    : RaidControllerElement(logger, nameSpace, className, controllerNumber, controller), _serialFirst(serialFirst) {}

CmpiCpp::CmpiObjectPath ORN_QRPhysicalPackage::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", _className);
    path.addKey("Tag", arraySystemName());
    return path;
}

CmpiCpp::CmpiInstance ORN_QRPhysicalPackage::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    const QuorraControllerData& d = *snapshot;
    instance.addProperty("CreationClassName", _className);
    instance.addProperty("Tag", getArraySystemName(d, _controllerNumber));
    std::string serial;
    const bool serialRead = d.getControllerSerialNumber(serial) == 0;
    // The adapter's made-up "NoSerialNum..." names the board but is no serial number.
    auto addSerial = [&] {
        if (!serialRead) return;
        if (serial.find("NoSerialNum") == std::string::npos) instance.addProperty("SerialNumber", serial);
        instance.addProperty("Name", serial);
    };
    if (_serialFirst) addSerial();
    instance.addProperty("ElementName", controllerCaption(d, CaptionVariant::Plain));
    if (!_serialFirst) addSerial();
    std::string text;
    if (d.getManufacturer(text) == 0) instance.addProperty("Manufacturer", text);
    if (d.getModel(text) == 0) instance.addProperty("Model", text);
    instance.addProperty("PartNumber", "N/A");
    instance.addProperty("Version", "N/A");
    instance.addProperty("Description", "Host Based RAID Controller");
    instance.addProperty("RemovalConditions", static_cast<CMPIUint16>(2));
    return instance;
}

}  // namespace ORN
