/*
 * Answers typed questions about fans and fan redundancy groups from the simulated machine's
 * records. A walk step ends in take, which stores a reference to one record in a data object; the
 * object's getters later pass that reference through CoolAdapterRecords to simrecords, which finds
 * the field and converts it. The objects keep no field values, so a getter sees the machine as it
 * is at the time of the call. A group's state takes its own route, because it may have to be
 * worked out from the fans.
 */
#include "FanMRA.h"

#include "simrecords/Records.h"

using json = nlohmann::json;
using simrecords::Place;

namespace {

// A Place names a section and the list inside it, so this one stands for /fans/items.
constexpr Place kFans{"fans", "items"};
constexpr Place kGroups{"fans", "redundancyGroups"};

// The order matters: a name's position plus one is its enumerator's value, so "Degraded" at index
// 1 reads as 2. The counts 4 and 5 passed along with these tables must change with them.
const char* const kStatusNames[] = {"OK", "Degraded", "Failed", "Absent"};
const char* const kTypeNames[] = {"Processor", "Chassis", "PowerSupplyBays", "MemoryBoard", "SoftwareDefined"};
const char* const kStateNames[] = {"FullyRedundant", "Reduced", "NonRedundant", "Failed"};

}  // namespace

// Naming the record of a data object, and reading it from the current machine.
class CoolAdapterRecords {
public:
    // The getter's name goes along so that a record's failGetters list can make just that getter
    // fail. `convert` gets the JSON value and reports whether it could fill the out-parameter.
    template <class Convert>
    static int read(const AbstractMRADataObject& o, Place place, const char* getter, const char* field,
                    Convert&& convert) {
        return simrecords::readLive(o._ref, place, getter, field, std::forward<Convert>(convert));
    }

    // The group's state as given, or else as its member fans make it: redundant while more fans
    // work (ok or degraded) than the minimum needs, reduced below the maximum, non-redundant at
    // exactly the minimum, failed below it.
    static int readState(const AbstractMRADataObject& o, fanRedundancyStateEnum& out) {
        int state;
        auto works = [](const json& fan) {
            // A fan whose status is missing or unreadable counts as not working. The tests run
            // left to right, so `status` is compared only after enumValue has filled it.
            auto st = fan.find("status");
            int status;
            return st != fan.end() && simrecords::enumValue(*st, kStatusNames, 4, status) &&
                   (status == FAN_STATUS_OK || status == FAN_STATUS_DEGRADED);
        };
        // `out` is written only after success, so a failed call leaves the caller's value alone.
        if (simrecords::readGroupState(o._ref, kGroups, kFans, "getFanRedundancyState", kStateNames, works, state) != 0)
            return 1;
        // A numeric state outside the enumerators passes through the cast unchanged: a record with
        // state 9 yields 9.
        out = static_cast<fanRedundancyStateEnum>(state);
        return 0;
    }
};

namespace {

using R = CoolAdapterRecords;
using simrecords::booleanInto;
using simrecords::integerInto;

template <class Enum>
auto enumReader(Enum& out, const char* const* names, int count) {
    return simrecords::enumInto(out, names, count);
}

}  // namespace

// ---- data objects ---------------------------------------------------------------------------

AbstractMRADataObject::AbstractMRADataObject(Logger& logger) : _log(logger) {}
AbstractMRADataObject::~AbstractMRADataObject() = default;

FanMRADataObject::FanMRADataObject(Logger& logger) : AbstractMRADataObject(logger) {}

int FanMRADataObject::getFanStatus(fanStatusEnum& out) const {
    return R::read(*this, kFans, "getFanStatus", "status", enumReader(out, kStatusNames, 4));
}

int FanMRADataObject::getFanID(int& out) const { return R::read(*this, kFans, "getFanID", "id", integerInto(out)); }

int FanMRADataObject::getFanName(std::string& out) const {
    return R::read(*this, kFans, "getFanName", "name", simrecords::textInto(out));
}

int FanMRADataObject::getFanType(fanTypeEnum& out) const {
    return R::read(*this, kFans, "getFanType", "type", enumReader(out, kTypeNames, 5));
}

int FanMRADataObject::getFanSpeed(int& out) const {
    return R::read(*this, kFans, "getFanSpeed", "rpm", integerInto(out));
}

int FanMRADataObject::getFanPercentSpeed(float& out) const {
    // Takes whole and fractional JSON numbers alike, 40 as well as 42.5, but not the text "40".
    return R::read(*this, kFans, "getFanPercentSpeed", "percent",
                   [&out](const json& v) { return simrecords::number(v, out); });
}

int FanMRADataObject::getFanRedundancyGroupId(int& out) const {
    // This is the fan's link to its group: it holds the id of a record in the redundancyGroups
    // list, not a position there.
    return R::read(*this, kFans, "getFanRedundancyGroupId", "redundancyGroup", integerInto(out));
}

int FanMRADataObject::fanHotPluggable(bool& out) const {
    return R::read(*this, kFans, "fanHotPluggable", "hotPluggable", booleanInto(out));
}

int FanMRADataObject::fanSupportsVariableSpeed(bool& out) const {
    return R::read(*this, kFans, "fanSupportsVariableSpeed", "variableSpeed", booleanInto(out));
}

int FanMRADataObject::getPhysLoc(physloc_t& out) const {
    return R::read(*this, kFans, "getPhysLoc", "physloc", simrecords::locationInto(out));
}

FanMRARedundancyDataObject::FanMRARedundancyDataObject(Logger& logger) : AbstractMRADataObject(logger) {}

int FanMRARedundancyDataObject::getFanRedundancyGroupId(int& out) const {
    return R::read(*this, kGroups, "getFanRedundancyGroupId", "id", integerInto(out));
}

int FanMRARedundancyDataObject::getFanRedundancyState(fanRedundancyStateEnum& out) const {
    // Does not use the plain field read, since a group without a state of its own is still
    // answered from its member fans.
    return R::readState(*this, out);
}

int FanMRARedundancyDataObject::getFanMaxSupportedForRedundancy(int& out) const {
    return R::read(*this, kGroups, "getFanMaxSupportedForRedundancy", "max", integerInto(out));
}

int FanMRARedundancyDataObject::getFanMinRequiredForRedundancyToRun(int& out) const {
    return R::read(*this, kGroups, "getFanMinRequiredForRedundancyToRun", "min", integerInto(out));
}

// ---- adapters -------------------------------------------------------------------------------

int FanMRATaker::take(const Logger& log, Place place, int position, AbstractMRADataObject& out) {
    // The result goes back to the walk: 0 when `out` now names the record at `position`, 2 past
    // the end of the list, and otherwise an error code such as the record's enumError.
    return simrecords::handOut(log, place, position, out._ref);
}

FanMRA::FanMRA(Logger& logger) : Walk(logger, kFans, ":FanMRA") {}

FanRedundancyMRA::FanRedundancyMRA(Logger& logger) : Walk(logger, kGroups, ":FanRedundancyMRA") {}

FanMRA* fanMRAFactory(Logger& logger) {
    // The switch is looked up at each call, so a change to the machine affects the next adapter
    // asked for.
    if (simrecords::switchedOn("/fans/adapter/fanMissing")) return nullptr;
    return new FanMRA(logger);
}

FanRedundancyMRA* fanRedundancyMRAFactory(Logger& logger) {
    if (simrecords::switchedOn("/fans/adapter/redundancyMissing")) return nullptr;
    return new FanRedundancyMRA(logger);
}
