#include "EthernetElement.h"

#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

#include <algorithm>

namespace ORN {

std::string ethernetUniqueId(const char* className, int number) {
    return std::string("VTQ:") + className + ":" + std::to_string(number);
}

std::string withoutColons(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ':'), text.end());
    return text;
}

EthernetElement::EthernetElement(Logger& logger, const std::string& nameSpace, const char* className)
    : ClassElement(logger, nameSpace, className) {}

CmpiCpp::CmpiObjectPath EthernetElement::systemElementPath(const char* key, const std::string& value) const {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", _className);
    path.addKey("SystemCreationClassName", kComputerSystemClass);
    path.addKey("SystemName", ORNUtil::getHostName());
    path.addKey(key, value);
    return path;
}

void EthernetElement::addSystemElementKeys(CmpiCpp::CmpiInstance& instance, const char* key,
                                           const std::string& value) const {
    instance.addProperty("CreationClassName", _className);
    instance.addProperty("SystemName", ORNUtil::getHostName());
    instance.addProperty("SystemCreationClassName", kComputerSystemClass);
    instance.addProperty(key, value);
}

void EthernetElement::addStatus(CmpiCpp::CmpiInstance& instance, operationalStatus status) {
    instance.addProperty("HealthState", static_cast<CMPIUint16>(ORNUtil::opstatusToHealthState(status)));
    instance.addProperty("OperationalStatus", uint16Array({static_cast<uint16_t>(status)}));
    instance.addProperty("StatusDescriptions", stringArray({opstatusToString(status)}));
}

std::string EthernetAdapterElement::model() const {
    std::string text;
    if (_adapter.getModel(text) != 0) text.clear();
    return text;
}

}  // namespace ORN
