// psuadapter: the power supply data adapter. Three adapters hand out one data object per power
// supply, per power subsystem (the power controller) and per power supply redundancy group;
// every getter returns 0 when it filled its out-parameter and a non-zero value when the value is
// not available.
//
// A data object is a live view: it names its record (by the record's id, or its position when the
// record has none) and reads the current machine description on every getter call. So a copy
// made at one walk reports the supply's state at the time of each call, stays usable after its
// adapter is deleted, and may be read from several threads at once. An object no adapter filled
// answers every getter with a failure.
//
// On this machine the adapter answers from the "power" section of the simulated machine (hwsim),
// see README.md in this directory for every key; in short:
//   supplies           one record per supply, in the adapter's order: id, name, type, status,
//                      extendedStatus, watts, redundancyGroup, hotPluggable, serialNumber,
//                      partNumber, physloc, locationText
//   redundancyGroups   id, min, max and an optional state (else derived from the supplies)
//   subsystems         picFirmwareVersion
//   adapter            supplyMissing, subsystemMissing, redundancyMissing: null factories
// with the test controls failGetters and enumError in any record.
#pragma once

#include "logcore/Logger.h"
#include "mgmtport/mgmtport.h"
#include "simrecords/RecordRef.h"
#include "simrecords/Walk.h"

#include <string>

// The enumerations have int as their type: an adapter may report a value outside the names,
// which its users then treat as unknown.
enum powerSupplyStatusEnum : int {
    POWER_SUPPLY_STATUS_OK = 1,
    POWER_SUPPLY_STATUS_DEGRADED = 2,
    POWER_SUPPLY_STATUS_FAILED = 3,
    POWER_SUPPLY_STATUS_INPUT_LOST = 4,         // failed by loss of input power
    POWER_SUPPLY_STATUS_PREDICTED_FAILURE = 5,  // degraded, predicted to fail
    POWER_SUPPLY_STATUS_NOT_PRESENT = 6,
};

enum powerSupplyTypeEnum : int {
    POWER_SUPPLY_TYPE_CHASSIS = 1,
    POWER_SUPPLY_TYPE_SOFTWARE_DEFINED = 2,
};

enum powerSupplyExtendedStatusEnum : int {
    POWER_SUPPLY_EXTENDED_NONE = 0,
    POWER_SUPPLY_EXTENDED_ERROR = 1,
    POWER_SUPPLY_EXTENDED_OVER_VOLTAGE = 2,
    POWER_SUPPLY_EXTENDED_OVER_CURRENT = 3,
    POWER_SUPPLY_EXTENDED_OVER_TEMPERATURE = 4,
    POWER_SUPPLY_EXTENDED_INPUT_LOSS = 5,
    POWER_SUPPLY_EXTENDED_FAN_FAILURE = 6,
    POWER_SUPPLY_EXTENDED_INPUT_VOLTAGE_HIGH = 7,
    POWER_SUPPLY_EXTENDED_INPUT_VOLTAGE_LOW = 8,
    POWER_SUPPLY_EXTENDED_OUTPUT_VOLTAGE_HIGH = 9,
    POWER_SUPPLY_EXTENDED_OUTPUT_VOLTAGE_LOW = 10,
    POWER_SUPPLY_EXTENDED_INLET_TEMPERATURE_HIGH = 11,
    POWER_SUPPLY_EXTENDED_INTERNAL_TEMPERATURE_HIGH = 12,
    POWER_SUPPLY_EXTENDED_AUX_VOLTAGE_HIGH = 13,
    POWER_SUPPLY_EXTENDED_AUX_VOLTAGE_LOW = 14,
};

enum powerSupplyRedundancyStateEnum : int {
    POWER_SUPPLY_REDUNDANCY_FULLY_REDUNDANT = 1,
    POWER_SUPPLY_REDUNDANCY_REDUCED = 2,
    POWER_SUPPLY_REDUNDANCY_LOST = 3,
    POWER_SUPPLY_REDUNDANCY_FAILED = 4,
};

// What the three data objects share: the name of their record.
class PowerSupplyMRARecordObject {
public:
    PowerSupplyMRARecordObject() = default;
    explicit PowerSupplyMRARecordObject(Logger&) {}

    // True once an adapter filled the object with a record.
    bool filled() const { return _ref.filled(); }

protected:
    friend struct PowerSupplyMRATaker;
    simrecords::RecordRef _ref;
};

class PowerSupplyMRADataObject : public PowerSupplyMRARecordObject {
public:
    using PowerSupplyMRARecordObject::PowerSupplyMRARecordObject;

    // The supply's location; the text form is the one Vessa9 servers give.
    int getPhysLoc(physloc_t& out) const;
    int getPhysLoc(std::string& out) const;
    int getPowerSupplyName(std::string& out) const;
    int getPowerSupplyPartNumber(std::string& out) const;
    int getPowerSupplySerialNumber(std::string& out) const;
    int getPowerSupplyType(powerSupplyTypeEnum& out) const;
    int getPowerSupplyStatus(powerSupplyStatusEnum& out) const;
    int getPowerSupplyExtendedStatus(powerSupplyExtendedStatusEnum& out) const;
    int powerSupplyHotPluggable(bool& out) const;
    // Watts.
    int getPowerSupplyTotalOutputPower(unsigned int& out) const;
    int getPowerSupplyRedundancyGroupId(int& out) const;
};

class PowerSupplyMRASubsystemDataObject : public PowerSupplyMRARecordObject {
public:
    using PowerSupplyMRARecordObject::PowerSupplyMRARecordObject;

    int getPowerControllerPICFirmwareVersion(std::string& out) const;
};

class PowerSupplyMRARedundancyDataObject : public PowerSupplyMRARecordObject {
public:
    using PowerSupplyMRARecordObject::PowerSupplyMRARecordObject;

    int getPowerSupplyRedundancyState(powerSupplyRedundancyStateEnum& out) const;
    // Matched against the supplies' getPowerSupplyRedundancyGroupId.
    int getPowerSupplyRedundancyGroupId(int& out) const;
    int getPowerSupplyMinRequiredForRedundancyToRun(int& out) const;
    int getPowerSupplyMaxSupportedForRedundancy(int& out) const;
};

// Fills the data objects the walks hand out with the name of their record.
struct PowerSupplyMRATaker {
    static int take(const Logger& log, simrecords::Place place, int position, PowerSupplyMRARecordObject& out);
};

// The adapters: virtual destructor, getFirstData and getNextData (bool, data object&): 0 when the
// object now holds the first or next record, 2 when there is none, any other value on an error.
// The bool argument is accepted and not used. One adapter may be walked from several threads;
// each walk step is atomic.
class PowerSupplyMRA : public simrecords::Walk<PowerSupplyMRADataObject, PowerSupplyMRATaker> {
public:
    explicit PowerSupplyMRA(Logger& logger);
};

class PowerSupplySubsystemMRA : public simrecords::Walk<PowerSupplyMRASubsystemDataObject, PowerSupplyMRATaker> {
public:
    explicit PowerSupplySubsystemMRA(Logger& logger);
};

class PowerSupplyRedundancyMRA : public simrecords::Walk<PowerSupplyMRARedundancyDataObject, PowerSupplyMRATaker> {
public:
    explicit PowerSupplyRedundancyMRA(Logger& logger);
};

// New adapters the caller owns and deletes (null when the adapter is not available). The data
// objects they fill do not depend on them.
PowerSupplyMRA* powerSupplyMRAFactory(Logger& logger);
PowerSupplySubsystemMRA* powerSupplySubsystemMRAFactory(Logger& logger);
PowerSupplyRedundancyMRA* powerSupplyRedundancyMRAFactory(Logger& logger);
