/*
 * Describes where a processor sits, as path keys and as instance properties, from the physical
 * location in its record. Both use the same two helpers for the name and the position, so the keys
 * and the properties agree. The position tolerates a missing location, while the instance insists
 * on matching lists of numbers and codes and fails without them.
 */
#include "ORN_ProcessorLocation.h"

#include "framework/CimValues.h"
#include "physloc/ORNPhysloc.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiStatus.h>

#include <utility>

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_ProcessorLocation";
constexpr unsigned short kBoardCode = 0;

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += (i ? ":" : "") + parts[i];
    return text;
}

}  // namespace

ORN_ProcessorLocation::ORN_ProcessorLocation(Logger& logger, int number, const std::string& nameSpace,
                                             const CPUMRADataObject& record)
    : CPUElement(logger, nameSpace, kClassName, record), _number(number) {}

std::string ORN_ProcessorLocation::position() const {
    physloc_t loc;
    // Without a location the builder's number stands in, so the key still has a value: number 0
    // gives "0".
    if (_record.getPhysLoc(loc) != 0) return std::to_string(_number);
    std::vector<std::string> numbers;
    std::vector<unsigned short> codes;
    ORNPhysloc::createLocationInfoVectors(loc, &numbers, &codes, false);
    if (ORNPhysloc::isTorvaZindle()) return joined({numbers.rbegin(), numbers.rend()});
    // Brings the board to the front: numbers {1, 3} with the board code in second place become
    // "3:1". The size checks come first because a location may have a single entry, which has
    // nothing to swap.
    if (codes.size() >= 2 && numbers.size() >= 2 && codes[1] == kBoardCode) std::swap(numbers[0], numbers[1]);
    return joined(numbers);
}

std::string ORN_ProcessorLocation::uniqueId() const {
    return ORNPhysloc::physlocToUniqueID(kClassName, location(), _number);
}

CmpiCpp::CmpiObjectPath ORN_ProcessorLocation::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("Name", uniqueId());
    path.addKey("PhysicalPosition", position());
    return path;
}

CmpiCpp::CmpiInstance ORN_ProcessorLocation::getInstance() {
    const physloc_t loc = location();
    std::vector<std::string> numbers;
    std::vector<unsigned short> codes;
    // Runs before the instance is made, so mismatched lists end the call with the status error and
    // no half-filled instance is returned.
    requireLocationLists(_log, ORNPhysloc::createLocationInfoVectors(loc, &numbers, &codes, false));
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(cpuBroker(), path());
    const std::string where = ORNPhysloc::physlocToHWLocation(loc);
    instance.addProperty("Name", uniqueId());
    instance.addProperty("PhysicalPosition", position());
    instance.addProperty("Caption", "Processor in " + where);
    instance.addProperty("ElementName", "Processor in " + where);
    instance.addProperty("ElementLocationTag", where);
    instance.addProperty("ElementLocationTagDesc", static_cast<CMPIUint16>(14));
    std::string description;
    if (_record.getCpuDescription(description) == 0) instance.addProperty("Description", description);
    instance.addProperty("LocationInformation", stringArray(numbers));
    instance.addProperty("LocationInfoDesc", uint16Array({codes.begin(), codes.end()}));
    return instance;
}

}  // namespace ORN
