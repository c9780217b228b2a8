// CIM values every provider builds beside the arrays of CimArrays.h: the keys and names of a
// logical device of the computer system, the enabled states, the status of an element that is
// always working, a slot's identity, percentages as CIM integers; and the logger a class keeps.
#pragma once

#include "CimArrays.h"
#include "logcore/Logger.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

#include <cstdint>
#include <string>

namespace ORN {

// A path of `className` in `nameSpace` on the local host, without keys.
CmpiCpp::CmpiObjectPath classPath(const std::string& nameSpace, const std::string& className);
// The keys of a logical device of the computer system: CreationClassName, SystemCreationClassName
// ("ORN_ComputerSystem"), SystemName (the local host name) and DeviceID.
void addLogicalDeviceKeys(CmpiCpp::CmpiObjectPath& path, const std::string& className, const std::string& deviceId);
// Those keys as properties (DeviceID first), then Name, Caption and ElementName, all three `name`.
void addLogicalDeviceIdentity(CmpiCpp::CmpiInstance& instance, const std::string& className,
                              const std::string& deviceId, const std::string& name);

// EnabledState, RequestedState and EnabledDefault; by default enabled (5 "not applicable",
// 12 "not applicable", 2 "enabled").
void addEnabledStates(CmpiCpp::CmpiInstance& instance, uint16_t enabled = 5, uint16_t requested = 12,
                      uint16_t enabledDefault = 2);

// An element that is always working: HealthState 5, Status "OK", OperationalStatus {2} and
// StatusDescriptions {`description`}.
void addOkStatus(CmpiCpp::CmpiInstance& instance, const std::string& description);
// A numbered slot: CreationClassName, Number, Tag, then `name` as Name, Description, Caption and
// ElementName.
void addSlotIdentity(CmpiCpp::CmpiInstance& instance, const std::string& className, uint16_t number,
                     const std::string& tag, const std::string& name);

// A percentage as a whole number, truncated toward zero and kept inside the target's range
// (negative and not-a-number give 0).
uint64_t percentToUint64(float percent);
int32_t percentToSint32(float percent);

// The logger a class keeps: a copy of its owner's with ":" and the class name appended.
Logger classLogger(const Logger& owner, const std::string& className);

// What a location class logs and fails with when the location service cannot make its
// LocationInformation and LocationInfoDesc lists.
inline constexpr const char* kLocationListsLogText =
    "lengths do not match for indexed arrays LocationInfo and LocationInfoDesc.";
inline constexpr const char* kLocationListsMessage =
    "lengths do not match for index arrays LocationInfo and LocationInfoDesc.";
// The result of the location service's createLocationInfoVectors: nothing when 0; otherwise (the
// lists differ in length, or the service cannot start) `logText` at error level and CmpiStatus
// 100 with `message`.
void requireLocationLists(const Logger& log, int serviceResult, const char* logText = kLocationListsLogText,
                          const char* message = kLocationListsMessage);

}  // namespace ORN
