// What the five per-fan element classes share: each keeps its namespace, its own logger, the fan
// index the builder gave it and its own copy of the fan's data object, from which it reads the
// fan's name, location and state on every call.
#pragma once

#include "framework/CimValues.h"
#include "framework/ClassElement.h"
#include "cooladapter/FanMRA.h"
#include "logcore/Logger.h"

#include <CmpiCpp/CmpiArray.h>
#include <CmpiCpp/CmpiBroker.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace ORN {

class FanElement : public ClassElement {
public:
    // The fan's status as the adapter gives it now; none when it cannot be read. A worker run reads
    // it once per fan and hands it to each of the fan's classes.
    std::optional<fanStatusEnum> statusNow() const;

protected:
    FanElement(Logger& logger, const std::string& nameSpace, const char* className, int index,
               const FanMRADataObject& data);

    // "VTQ:", the class name, ":" and the index.
    std::string uniqueId() const;
    // The path of a logical device of the computer system: CreationClassName,
    // SystemCreationClassName, SystemName and DeviceID (the unique id).
    CmpiCpp::CmpiObjectPath logicalDevicePath() const;
    // Those keys as properties, then Name, Caption and ElementName, all three `name`.
    void setLogicalDeviceIdentity(CmpiCpp::CmpiInstance& instance, const std::string& name) const;
    // The fan's name, "" when it cannot be read.
    std::string fanName() const;
    // The fan's location; the null location when it cannot be read.
    physloc_t location() const;
    std::string locationText() const;
    // The fan name, " at " and the location text.
    std::string nameAtLocation() const;
    // "Processor. ", "Chassis. ", ... or "Unknown. ".
    std::string fanTypeText() const;

    const int _index;
    const FanMRADataObject _data;
};

// The texts and values of a stored fan status (1 ok, 2 degraded, 3 failed, anything else unknown).
struct FanStatusTexts {
    uint16_t operationalStatus;
    uint16_t healthState;
    const char* status;
    const char* description;
};
const FanStatusTexts& fanStatusTexts(int storedStatus);

// The fan's speed or speed percentage when the adapter gives a usable one: a failed read, a
// negative or a non-finite value counts as no reading.
bool fanSpeed(const FanMRADataObject& data, int& rpm);
bool fanPercentSpeed(const FanMRADataObject& data, float& percent);

}  // namespace ORN
