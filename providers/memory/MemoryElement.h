// What every memory element class shares: its namespace, its own logger (the owner's with ":" and
// the class name appended), its class name and instance number, and the helpers that build its
// path, unique id, display name, status arrays and location properties. Each class keeps its own
// frozen copy of the adapter record it was made from and reads nothing else.
#pragma once

#include "dimmadapter/MemoryMRA.h"
#include "framework/CimArrays.h"
#include "framework/ClassElement.h"
#include "logcore/Logger.h"

#include <CmpiCpp/CmpiArray.h>
#include <CmpiCpp/CmpiBroker.h>
#include <CmpiCpp/CmpiInstance.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ORN {

// The text every memory class reports when its status cannot be read.
inline constexpr const char* kUnknownStatusText = "Memory module status: Unknown";

// The location a getter gives; the null location when it fails.
template <class Getter>
physloc_t readLocation(Getter&& getter) {
    physloc_t loc = BMC_physloc_NULL;
    if (getter(loc) != 0) loc = BMC_physloc_NULL;
    return loc;
}

// Property helpers over a getter that fills a `Read` and returns 0 when it could: the property as
// the CIM type `Cim` only when read, or with a fallback.
template <class Cim, class Read = Cim, class Getter>
void addIfRead(CmpiCpp::CmpiInstance& instance, const char* name, Getter&& getter) {
    Read value{};
    if (getter(value) == 0) instance.addProperty(name, static_cast<Cim>(value));
}
template <class Cim, class Read = Cim, class Getter>
void addOr(CmpiCpp::CmpiInstance& instance, const char* name, Cim fallback, Getter&& getter) {
    Read value{};
    instance.addProperty(name, getter(value) == 0 ? static_cast<Cim>(value) : fallback);
}

class MemoryElement : public ClassElement {
public:
    // Tells the element apart from an earlier one of its class on the same location (an adapter
    // that repeats a slot or board): the suffix follows its unique id. Given before the element
    // joins the model.
    void setIdSuffix(std::string suffix) { _idSuffix = std::move(suffix); }

protected:
    MemoryElement(Logger& logger, const std::string& nameSpace, const char* className, int instanceNumber);

    // "VTQ:", the class name, ":" and the location's numbers, or the instance number.
    std::string uniqueId(const physloc_t& location) const;
    // The unique id of the element's own location (getPhysLoc; null when it cannot be read).
    std::string elementId(const MemoryMRASlotObject& data) const;

    // OperationalStatus and StatusDescriptions from the two lists when both were read (a length
    // mismatch is logged with `mismatch`), else {0} and {kUnknownStatusText}.
    void addStatusArrays(CmpiCpp::CmpiInstance& instance, bool statusRead, const std::vector<uint16_t>& status,
                         bool descriptionsRead, const std::vector<std::string>& descriptions,
                         const char* mismatch);
    // HealthState (0 when it cannot be read), then the status arrays, from a record's own status
    // getters (addSlotStatus: those of its slot).
    void addElementStatus(CmpiCpp::CmpiInstance& instance, const MemoryMRAStatusObject& data, const char* mismatch);
    void addSlotStatus(CmpiCpp::CmpiInstance& instance, const MemoryMRASlotObject& data, const char* mismatch);

    const int _instanceNumber;

private:
    std::string _idSuffix;
};

// " on Processor n" when the record names a processor other than 0, else "".
std::string processorSuffix(const MemoryMRASlotObject& data);
// prefix + the element's location text when getPhysLoc reads, else `unknown` + number + "]";
// then the processor suffix.
std::string elementDisplayName(const MemoryMRASlotObject& data, const char* prefix, const char* unknown, int number);

// The location of a board slot or module slot (getSlotPhysLoc): the raw text, the readable text
// and the indexed location arrays.
class MemorySlotLocation : public MemoryElement {
public:
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

protected:
    struct Texts {
        const char* prefix;          // before the readable location text
        const char* arrayLogText;    // logged when the location arrays cannot be made
        const char* arrayThrowText;  // thrown with CMPI code 100 then
    };
    MemorySlotLocation(Logger& logger, const std::string& nameSpace, const char* className, int instanceNumber,
                       const MemoryMRASlotObject& data, Texts texts);
    // ElementLocationTagDesc.
    virtual uint16_t tagDescription() const = 0;

private:
    physloc_t location() const;
    const MemoryMRASlotObject _data;
    const Texts _texts;
};

}  // namespace ORN
