/*
 * Answers power supply, subsystem and redundancy group queries from the "power" section of the
 * simulated machine. A factory creates an adapter, its walk calls the taker to store a record
 * reference in a data object, and each getter later resolves that reference against the current
 * description. The getters differ only in the field they read and the converter that turns its
 * JSON value into the out-parameter. A group's state is the exception, as it may be worked out
 * from the supplies.
 */
#include "PowerSupplyMRA.h"

#include "simrecords/Records.h"

using json = nlohmann::json;
using simrecords::Place;

namespace {

constexpr const char* kSection = "power";
constexpr Place kSupplies{kSection, "supplies"};
constexpr Place kSubsystems{kSection, "subsystems"};
constexpr Place kGroups{kSection, "redundancyGroups"};

// The order must follow powerSupplyStatusEnum, which starts at 1: "InputLost" is the fourth name
// and stands for 4. The length is passed by hand as 6 in both delivers and getPowerSupplyStatus,
// so a new name means changing both.
const char* const kStatusNames[] = {"OK", "Degraded", "Failed", "InputLost", "PredictedFailure", "NotPresent"};
const char* const kTypeNames[] = {"Chassis", "SoftwareDefined"};
// From 0, "None".
const char* const kExtendedNames[] = {"None",          "Error",          "OverVoltage",    "OverCurrent",
                                      "OverTemp",      "InputLoss",      "FanFailure",     "VoltageInHigh",
                                      "VoltageInLow",  "VoltageOutHigh", "VoltageOutLow",  "InletTempHigh",
                                      "InternalTempHigh", "VauxHigh",    "VauxLow"};
// In the order of powerSupplyRedundancyStateEnum, from 1, since the number found is cast straight
// to that type.
const char* const kStateNames[] = {"FullyRedundant", "Reduced", "Lost", "Failed"};

// Ties the supply list to the live read, so a getter gives only its own name, the JSON field and a
// converter. The name and the field are separate things: getPowerSupplyTotalOutputPower reads
// "watts".
template <class Convert>
int readSupply(const simrecords::RecordRef& ref, const char* getter, const char* field, Convert&& convert) {
    return simrecords::readLive(ref, kSupplies, getter, field, std::forward<Convert>(convert));
}
// The same for the list of redundancy groups.
template <class Convert>
int readGroup(const simrecords::RecordRef& ref, const char* getter, const char* field, Convert&& convert) {
    return simrecords::readLive(ref, kGroups, getter, field, std::forward<Convert>(convert));
}

// A supply that delivers power counts towards its group's redundancy: working, degraded, or
// predicted to fail.
bool delivers(const json& supply) {
    // A supply with no status, or with one that is not among the six names, does not count. The
    // test for a missing field must come first, because the iterator may not be dereferenced at
    // the end. "Failed", "InputLost" and "NotPresent" are valid names that also give false.
    auto st = supply.find("status");
    int status;
    if (st == supply.end() || !simrecords::enumValue(*st, kStatusNames, 6, status)) return false;
    return status == POWER_SUPPLY_STATUS_OK || status == POWER_SUPPLY_STATUS_DEGRADED ||
           status == POWER_SUPPLY_STATUS_PREDICTED_FAILURE;
}

using simrecords::booleanInto;
using simrecords::enumInto;
using simrecords::integerInto;
using simrecords::textInto;

}  // namespace

// ---- supplies -------------------------------------------------------------------------------

int PowerSupplyMRADataObject::getPhysLoc(physloc_t& out) const {
    return readSupply(_ref, "getPhysLoc", "physloc", simrecords::locationInto(out));
}

// This overload goes by its own getter name, getPhysLocText, and reads its own field, so the text
// can be missing while the location is available.
int PowerSupplyMRADataObject::getPhysLoc(std::string& out) const {
    return readSupply(_ref, "getPhysLocText", "locationText", textInto(out));
}

int PowerSupplyMRADataObject::getPowerSupplyName(std::string& out) const {
    return readSupply(_ref, "getPowerSupplyName", "name", textInto(out));
}

int PowerSupplyMRADataObject::getPowerSupplyPartNumber(std::string& out) const {
    return readSupply(_ref, "getPowerSupplyPartNumber", "partNumber", textInto(out));
}

int PowerSupplyMRADataObject::getPowerSupplySerialNumber(std::string& out) const {
    return readSupply(_ref, "getPowerSupplySerialNumber", "serialNumber", textInto(out));
}

int PowerSupplyMRADataObject::getPowerSupplyType(powerSupplyTypeEnum& out) const {
    return readSupply(_ref, "getPowerSupplyType", "type", enumInto(out, kTypeNames, 2));
}

int PowerSupplyMRADataObject::getPowerSupplyStatus(powerSupplyStatusEnum& out) const {
    return readSupply(_ref, "getPowerSupplyStatus", "status", enumInto(out, kStatusNames, 6));
}

int PowerSupplyMRADataObject::getPowerSupplyExtendedStatus(powerSupplyExtendedStatusEnum& out) const {
    // The final 0 is the value of the first name, because this enumeration starts with NONE = 0.
    // "OverTemp", at index 4, so becomes POWER_SUPPLY_EXTENDED_OVER_TEMPERATURE; counting from 1
    // would shift every name by one.
    return readSupply(_ref, "getPowerSupplyExtendedStatus", "extendedStatus", enumInto(out, kExtendedNames, 15, 0));
}

int PowerSupplyMRADataObject::powerSupplyHotPluggable(bool& out) const {
    return readSupply(_ref, "powerSupplyHotPluggable", "hotPluggable", booleanInto(out));
}

int PowerSupplyMRADataObject::getPowerSupplyTotalOutputPower(unsigned int& out) const {
    return readSupply(_ref, "getPowerSupplyTotalOutputPower", "watts", integerInto(out));
}

int PowerSupplyMRADataObject::getPowerSupplyRedundancyGroupId(int& out) const {
    return readSupply(_ref, "getPowerSupplyRedundancyGroupId", "redundancyGroup", integerInto(out));
}

// ---- subsystems -----------------------------------------------------------------------------

int PowerSupplyMRASubsystemDataObject::getPowerControllerPICFirmwareVersion(std::string& out) const {
    return simrecords::readLive(_ref, kSubsystems, "getPowerControllerPICFirmwareVersion", "picFirmwareVersion",
                                textInto(out));
}

// ---- redundancy groups ----------------------------------------------------------------------

int PowerSupplyMRARedundancyDataObject::getPowerSupplyRedundancyState(powerSupplyRedundancyStateEnum& out) const {
    // Read into a plain int first, so the caller's value is left alone on failure. The supplies
    // and the delivers test are handed over as well, for a group that gives no state of its own.
    // Any failure is reported as 1.
    int state;
    if (simrecords::readGroupState(_ref, kGroups, kSupplies, "getPowerSupplyRedundancyState", kStateNames, delivers,
                                   state) != 0)
        return 1;
    out = static_cast<powerSupplyRedundancyStateEnum>(state);
    return 0;
}

int PowerSupplyMRARedundancyDataObject::getPowerSupplyRedundancyGroupId(int& out) const {
    return readGroup(_ref, "getPowerSupplyRedundancyGroupId", "id", integerInto(out));
}

int PowerSupplyMRARedundancyDataObject::getPowerSupplyMinRequiredForRedundancyToRun(int& out) const {
    return readGroup(_ref, "getPowerSupplyMinRequiredForRedundancyToRun", "min", integerInto(out));
}

int PowerSupplyMRARedundancyDataObject::getPowerSupplyMaxSupportedForRedundancy(int& out) const {
    return readGroup(_ref, "getPowerSupplyMaxSupportedForRedundancy", "max", integerInto(out));
}

// ---- adapters -------------------------------------------------------------------------------

int PowerSupplyMRATaker::take(const Logger& log, Place place, int position, PowerSupplyMRARecordObject& out) {
    // The one place here that writes a data object's reference, which the friend declaration in
    // the base class allows. It takes the base type, so the three adapters share it, and the place
    // passed in decides which list the reference points to.
    return simrecords::handOut(log, place, position, out._ref);
}

// Each adapter is only a walk bound to one list and one log tag; no records are read or kept here.
PowerSupplyMRA::PowerSupplyMRA(Logger& logger) : Walk(logger, kSupplies, ":PowerSupplyMRA") {}

PowerSupplySubsystemMRA::PowerSupplySubsystemMRA(Logger& logger)
    : Walk(logger, kSubsystems, ":PowerSupplySubsystemMRA") {}

PowerSupplyRedundancyMRA::PowerSupplyRedundancyMRA(Logger& logger)
    : Walk(logger, kGroups, ":PowerSupplyRedundancyMRA") {}

// The switch is looked up on each call and before anything is allocated, so a null result leaves
// nothing to delete. Turning it on affects later calls, not adapters already handed out. The two
// factories below work alike, each with its own switch.
PowerSupplyMRA* powerSupplyMRAFactory(Logger& logger) {
    if (simrecords::switchedOn("/power/adapter/supplyMissing")) return nullptr;
    return new PowerSupplyMRA(logger);
}

PowerSupplySubsystemMRA* powerSupplySubsystemMRAFactory(Logger& logger) {
    if (simrecords::switchedOn("/power/adapter/subsystemMissing")) return nullptr;
    return new PowerSupplySubsystemMRA(logger);
}

PowerSupplyRedundancyMRA* powerSupplyRedundancyMRAFactory(Logger& logger) {
    if (simrecords::switchedOn("/power/adapter/redundancyMissing")) return nullptr;
    return new PowerSupplyRedundancyMRA(logger);
}
