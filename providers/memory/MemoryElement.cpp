#include "MemoryElement.h"

#include "framework/CimValues.h"
#include "physloc/ORNPhysloc.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>
#include <CmpiCpp/CmpiStatus.h>

namespace ORN {

MemoryElement::MemoryElement(Logger& logger, const std::string& nameSpace, const char* className, int instanceNumber)
    : ClassElement(logger, nameSpace, className), _instanceNumber(instanceNumber) {}

std::string MemoryElement::uniqueId(const physloc_t& location) const {
    return ORNPhysloc::physlocToUniqueID(_className, location, _instanceNumber) + _idSuffix;
}

std::string MemoryElement::elementId(const MemoryMRASlotObject& data) const {
    return uniqueId(readLocation([&](physloc_t& l) { return data.getPhysLoc(l); }));
}

void MemoryElement::addStatusArrays(CmpiCpp::CmpiInstance& instance, bool statusRead,
                                    const std::vector<uint16_t>& status, bool descriptionsRead,
                                    const std::vector<std::string>& descriptions, const char* mismatch) {
    if (statusRead && descriptionsRead) {
        if (status.size() != descriptions.size())
            _log.error(mismatch, static_cast<int>(status.size()), static_cast<int>(descriptions.size()));
        instance.addProperty("OperationalStatus", uint16Array(status));
        instance.addProperty("StatusDescriptions", stringArray(descriptions));
        return;
    }
    instance.addProperty("OperationalStatus", uint16Array({0}));
    instance.addProperty("StatusDescriptions", stringArray({kUnknownStatusText}));
}

void MemoryElement::addElementStatus(CmpiCpp::CmpiInstance& instance, const MemoryMRAStatusObject& data,
                                     const char* mismatch) {
    addOr<CMPIUint16>(instance, "HealthState", 0, [&](auto& v) { return data.getHealthState(v); });
    std::vector<uint16_t> status;
    std::vector<std::string> descriptions;
    const bool s = data.getOperationalStatus(status) == 0;
    const bool d = data.getStatusDescriptions(descriptions) == 0;
    addStatusArrays(instance, s, status, d, descriptions, mismatch);
}

void MemoryElement::addSlotStatus(CmpiCpp::CmpiInstance& instance, const MemoryMRASlotObject& data,
                                  const char* mismatch) {
    addOr<CMPIUint16>(instance, "HealthState", 0, [&](auto& v) { return data.getSlotHealthState(v); });
    std::vector<uint16_t> status;
    std::vector<std::string> descriptions;
    const bool s = data.getSlotOperationalStatus(status) == 0;
    const bool d = data.getSlotStatusDescriptions(descriptions) == 0;
    addStatusArrays(instance, s, status, d, descriptions, mismatch);
}

std::string processorSuffix(const MemoryMRASlotObject& data) {
    uint8_t processor = 0;
    if (data.getProcNumber(processor) != 0 || processor == 0) return "";
    return " on Processor " + std::to_string(processor);
}

std::string elementDisplayName(const MemoryMRASlotObject& data, const char* prefix, const char* unknown, int number) {
    physloc_t loc = BMC_physloc_NULL;
    std::string name;
    if (data.getPhysLoc(loc) == 0)
        name = prefix + ORNPhysloc::physlocToHWLocation(loc);
    else
        name = unknown + std::to_string(number) + "]";
    return name + processorSuffix(data);
}

MemorySlotLocation::MemorySlotLocation(Logger& logger, const std::string& nameSpace, const char* className,
                                       int instanceNumber, const MemoryMRASlotObject& data, Texts texts)
    : MemoryElement(logger, nameSpace, className, instanceNumber), _data(data), _texts(texts) {}

physloc_t MemorySlotLocation::location() const {
    return readLocation([this](physloc_t& l) { return _data.getSlotPhysLoc(l); });
}

CmpiCpp::CmpiObjectPath MemorySlotLocation::getPath() {
    const physloc_t loc = location();
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("PhysicalPosition", mgmtport::physlocText(loc));
    path.addKey("Name", uniqueId(loc));
    return path;
}

CmpiCpp::CmpiInstance MemorySlotLocation::getInstance() {
    const physloc_t loc = location();
    std::vector<std::string> numbers;
    std::vector<unsigned short> codes;
    requireLocationLists(_log, ORNPhysloc::createLocationInfoVectors(loc, &numbers, &codes, false),
                         _texts.arrayLogText, _texts.arrayThrowText);
    const std::string raw = mgmtport::physlocText(loc);
    const std::string text = _texts.prefix + ORNPhysloc::physlocToHWLocation(loc) + processorSuffix(_data);
    CmpiCpp::CmpiInstance instance = newInstance();
    instance.addProperty("PhysicalPosition", raw);
    instance.addProperty("Name", uniqueId(loc));
    instance.addProperty("Caption", text);
    instance.addProperty("ElementName", text);
    instance.addProperty("Description", text);
    instance.addProperty("ElementLocationTag", raw);
    instance.addProperty("ElementLocationTagDesc", static_cast<CMPIUint16>(tagDescription()));
    instance.addProperty("LocationInformation", stringArray(numbers));
    instance.addProperty("LocationInfoDesc", uint16Array(std::vector<uint16_t>(codes.begin(), codes.end())));
    return instance;
}

}  // namespace ORN
