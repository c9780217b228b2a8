#include "ORN_QRProduct.h"

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_QRProduct";
constexpr const char* kVendor = "VTE";

}  // namespace

ORN_QRProduct::ORN_QRProduct(Logger& logger, const std::string& nameSpace, int controllerNumber,
                             QuorraController* controller)
    : RaidControllerElement(logger, nameSpace, kClassName, controllerNumber, controller) {}

ORN_QRProduct::Keys ORN_QRProduct::keysOf(const QuorraControllerData& data) const {
    Keys k{std::string(kClassName) + "-" + std::to_string(_controllerNumber), {}, {}};
    if (data.getModel(k.name) != 0) k.name = "UNKNOWN";
    if (data.getFWVersion(k.version) != 0) k.version = "UNKNOWN";
    return k;
}

CmpiCpp::CmpiObjectPath ORN_QRProduct::getPath() {
    const Keys k = keysOf(*lastData());
    {
        std::lock_guard<std::mutex> lock(_keysMutex);
        _keysAtPath = k.name + '\n' + k.version;
    }
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("IdentifyingNumber", k.identifyingNumber);
    path.addKey("Name", k.name);
    path.addKey("Vendor", kVendor);
    path.addKey("Version", k.version);
    return path;
}

bool ORN_QRProduct::followArraySystemName() {
    const Keys k = keysOf(*lastData());
    {
        std::lock_guard<std::mutex> lock(_keysMutex);
        if (_keysAtPath.empty() || _keysAtPath == k.name + '\n' + k.version) return false;
        _keysAtPath = k.name + '\n' + k.version;
    }
    pathChanged();
    return true;
}

CmpiCpp::CmpiInstance ORN_QRProduct::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    const QuorraControllerData& d = *snapshot;
    const Keys k = keysOf(d);
    instance.addProperty("ElementName", controllerCaption(d, CaptionVariant::Plain));
    instance.addProperty("IdentifyingNumber", k.identifyingNumber);
    instance.addProperty("Name", k.name);
    instance.addProperty("Vendor", kVendor);
    instance.addProperty("Version", k.version);
    return instance;
}

}  // namespace ORN
