// cooladapter: the fan data adapter. Two adapters hand out one data object per fan and one per
// fan redundancy group; every typed getter returns 0 when it filled its out-parameter and a
// non-zero value when the value is not available.
//
// A data object names its record (by the record's id, or its position when the record has none)
// and reads the current machine description on every getter call, so a copy stays usable after
// its adapter is gone and always reports the state of the moment: a worker that reads the same
// copy twice sees what changed in between.
//
// On this machine the adapter answers from the "fans" section of the simulated machine (hwsim):
//   items              one object per fan, in the adapter's order:
//     id               fan id (getFanID); also the record's identity
//     name             getFanName
//     type             getFanType: 1-5 or "Processor", "Chassis", "PowerSupplyBays",
//                      "MemoryBoard", "SoftwareDefined"
//     status           getFanStatus: 1-4 or "OK", "Degraded", "Failed", "Absent"
//     rpm              getFanSpeed (integer)
//     percent          getFanPercentSpeed (number)
//     redundancyGroup  getFanRedundancyGroupId
//     hotPluggable     fanHotPluggable;  variableSpeed: fanSupportsVariableSpeed
//     physloc          getPhysLoc: the location's text form "##-##-##-##-##-##-##-##" (byte 7
//                      first) or an array of the eight bytes (byte 0 first)
//   redundancyGroups   one object per group: id, min, max and state (1-4 or "FullyRedundant",
//                      "Reduced", "NonRedundant", "Failed"); without a state the group's fans
//                      give it: fully redundant while at least max and more than min of them work
//                      (status ok or degraded), reduced while more than min, non-redundant at
//                      exactly min, failed below
// A value that is absent, of the wrong kind or out of the getter's range makes its getter fail.
// Test controls:
//   failGetters        (in an item or a group) names of getters that fail, e.g. ["getFanStatus"]
//   enumError          (in an item or a group) getFirstData/getNextData return this code
//                      instead of handing out the record
//   adapter            {"fanMissing": true} makes fanMRAFactory return null,
//                      {"redundancyMissing": true} fanRedundancyMRAFactory
#pragma once

#include "logcore/Logger.h"
#include "mgmtport/mgmtport.h"
#include "simrecords/RecordRef.h"
#include "simrecords/Walk.h"

#include <memory>
#include <string>

// The enumerations have int as their type: an adapter may report a value outside the names,
// which its users then treat as unknown.
enum fanStatusEnum : int {
    FAN_STATUS_OK = 1,
    FAN_STATUS_DEGRADED = 2,
    FAN_STATUS_FAILED = 3,
    FAN_STATUS_ABSENT = 4,
};

enum fanTypeEnum : int {
    FAN_TYPE_PROCESSOR = 1,
    FAN_TYPE_CHASSIS = 2,
    FAN_TYPE_POWER_SUPPLY_BAYS = 3,
    FAN_TYPE_MEMORY_BOARD = 4,
    FAN_TYPE_SOFTWARE_DEFINED = 5,
};

enum fanRedundancyStateEnum : int {
    FAN_REDUNDANCY_FULLY_REDUNDANT = 1,
    FAN_REDUNDANCY_REDUCED = 2,
    FAN_REDUNDANCY_NON_REDUNDANT = 3,
    FAN_REDUNDANCY_FAILED = 4,
};

class AbstractMRADataObject {
public:
    explicit AbstractMRADataObject(Logger& logger);
    AbstractMRADataObject(const AbstractMRADataObject&) = default;
    AbstractMRADataObject& operator=(const AbstractMRADataObject&) = default;
    virtual ~AbstractMRADataObject();

    // True once an adapter filled the object with a record.
    bool filled() const { return _ref.filled(); }

protected:
    friend class CoolAdapterRecords;
    friend struct FanMRATaker;
    Logger _log;
    simrecords::RecordRef _ref;  // the record by its id, or its position when it has none
};

class FanMRADataObject : public AbstractMRADataObject {
public:
    explicit FanMRADataObject(Logger& logger);

    int getFanStatus(fanStatusEnum& out) const;
    int getFanID(int& out) const;
    int getFanName(std::string& out) const;
    int getFanType(fanTypeEnum& out) const;
    int getFanSpeed(int& out) const;
    int getFanPercentSpeed(float& out) const;
    int getFanRedundancyGroupId(int& out) const;
    int fanHotPluggable(bool& out) const;
    int fanSupportsVariableSpeed(bool& out) const;
    int getPhysLoc(physloc_t& out) const;
};

class FanMRARedundancyDataObject : public AbstractMRADataObject {
public:
    explicit FanMRARedundancyDataObject(Logger& logger);

    int getFanRedundancyGroupId(int& out) const;
    int getFanRedundancyState(fanRedundancyStateEnum& out) const;
    int getFanMaxSupportedForRedundancy(int& out) const;
    int getFanMinRequiredForRedundancyToRun(int& out) const;
};

// Fills the data objects the walks hand out with the name of their record.
struct FanMRATaker {
    static int take(const Logger& log, simrecords::Place place, int position, AbstractMRADataObject& out);
};

// The adapters: virtual destructor, getFirstData and getNextData (bool, data object&): 0 when the
// object now holds the first or next record, 2 when there is none, any other value on an error.
// The bool argument is accepted and not used. Each walk step is atomic.
class FanMRA : public simrecords::Walk<FanMRADataObject, FanMRATaker> {
public:
    explicit FanMRA(Logger& logger);
};

class FanRedundancyMRA : public simrecords::Walk<FanMRARedundancyDataObject, FanMRATaker> {
public:
    explicit FanRedundancyMRA(Logger& logger);
};

// New adapters the caller owns (null when the adapter is not available).
FanMRA* fanMRAFactory(Logger& logger);
FanRedundancyMRA* fanRedundancyMRAFactory(Logger& logger);
