// What the five per-supply classes (supply, module, meter, location, slot) share: each keeps its
// namespace, its own logger, the supply number the builder gave it and its own copy of the
// supply's data object, from which it reads the supply's name, location and state on every call.
#pragma once

#include "framework/CimArrays.h"
#include "framework/ClassElement.h"
#include "logcore/Logger.h"
#include "psuadapter/PowerSupplyMRA.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ORN {

// Whether the server is a Vessa9 server, whose supplies give their location as text. Written by
// the model build before it makes its first object, read by every path and instance call.
bool powerVessa9();
void setPowerVessa9(bool vessa9);

// Where a supply sits: the adapter's location text (Vessa9 servers), else its 8-byte location.
struct PowerSupplyWhere {
    bool isText = false;
    std::string text;
    physloc_t location = BMC_physloc_NULL;
};

class PowerElement : public ClassElement {
public:
    int getIndex() const { return _index; }
    const PowerSupplyMRADataObject& data() const { return _data; }
    // The supply's status as the adapter gives it now; none when it cannot be read. A worker run
    // reads it once per supply and hands it to each of the supply's classes.
    std::optional<int> statusNow() const;

protected:
    PowerElement(Logger& logger, const std::string& nameSpace, const char* className, int index,
                 const PowerSupplyMRADataObject& data);

    // The text form while the Vessa9 flag is set and the adapter gives a text, else the 8-byte
    // form (the null location when it cannot be read).
    PowerSupplyWhere where() const;
    // "VTQ:", the class name, ":" and the text, or the location's numbers (the supply number
    // when it gives none).
    std::string uniqueId(const PowerSupplyWhere& w) const;
    // "PowerSupplySlot=" and the text, or the hardware-location text of the location.
    static std::string locationPhrase(const PowerSupplyWhere& w);
    // The path of a logical device of the computer system: CreationClassName,
    // SystemCreationClassName, SystemName and DeviceID (the unique id).
    CmpiCpp::CmpiObjectPath logicalDevicePath() const;
    // Those keys as properties, then Name, Caption and ElementName, all three `name`.
    void setLogicalDeviceIdentity(CmpiCpp::CmpiInstance& instance, const std::string& name) const;
    // EnabledState 5, RequestedState 12, EnabledDefault 2.
    static void setEnabledStates(CmpiCpp::CmpiInstance& instance);
    // The supply's name, "" when it cannot be read.
    std::string supplyName() const;
    // "Chassis. ", "Software Defined." or "Unknown. ".
    std::string supplyTypeText() const;

    const int _index;
    const PowerSupplyMRADataObject _data;
};

// The texts and values of a stored supply status.
struct PowerStatusTexts {
    uint16_t operationalStatus;
    uint16_t healthState;
    const char* status;
    const char* description;
};
const PowerStatusTexts& powerStatusTexts(int storedStatus);

// The second OperationalStatus element and its description, by the extended status the adapter
// gives and the stored status.
struct PowerExtendedTexts {
    uint16_t operationalStatus;
    const char* description;
};
PowerExtendedTexts powerExtendedTexts(int extendedStatus, int storedStatus);

// The supply's output power in watts when the adapter gives it.
bool supplyWatts(const PowerSupplyMRADataObject& data, uint64_t& watts);

// The leading decimal digits of a text as a slot number: saturating, then cut to 16 bits;
// 0 when the text does not begin with a digit.
uint16_t leadingNumber16(const std::string& text);

inline CmpiCpp::CmpiBroker powerBroker() { return providerBroker(); }

}  // namespace ORN
