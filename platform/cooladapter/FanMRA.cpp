#include "FanMRA.h"

#include "hwsim/Machine.h"
#include "hwsim/Records.h"
#include "mgmtport/PhyslocJson.h"

using json = nlohmann::json;

namespace {

constexpr const char* kFanList = "items";
constexpr const char* kGroupList = "redundancyGroups";

const json* listOf(const json& machine, const char* list) { return hwsim::recordList(machine, "fans", list); }

const char* const kStatusNames[] = {"OK", "Degraded", "Failed", "Absent"};
const char* const kTypeNames[] = {"Processor", "Chassis", "PowerSupplyBays", "MemoryBoard", "SoftwareDefined"};
const char* const kStateNames[] = {"FullyRedundant", "Reduced", "NonRedundant", "Failed"};

bool enumValue(const json& v, const char* const* names, int count, int& out) {
    return hwsim::enumValue(v, names, count, 1, out);
}

}  // namespace

// Finding and naming the record of a data object.
class CoolAdapterRecords {
public:
    static const json* find(const json& machine, const char* list, const AbstractMRADataObject& o) {
        const json* items = listOf(machine, list);
        return items ? o._record.find(*items) : nullptr;
    }

    // Reads one value of the object's record in the current machine: the getter's field through
    // `convert`, unless the record is gone, the field is absent or the getter is made to fail.
    template <class Convert>
    static int read(const AbstractMRADataObject& o, const char* list, const char* getter, const char* field,
                    Convert&& convert) {
        std::shared_ptr<const json> machine = hwsim::machine();
        return hwsim::readField(find(*machine, list, o), getter, field, convert);
    }

    // The group's state as given, or else as its member fans make it: redundant while more fans
    // work (ok or degraded) than the minimum needs, reduced below the maximum, non-redundant at
    // exactly the minimum, failed below it.
    static int readState(const AbstractMRADataObject& o, fanRedundancyStateEnum& out) {
        std::shared_ptr<const json> machine = hwsim::machine();
        const json* record = find(*machine, kGroupList, o);
        if (!record || hwsim::failing(*record, "getFanRedundancyState")) return 1;
        int n;
        if (auto it = record->find("state"); it != record->end()) {
            if (!enumValue(*it, kStateNames, 4, n)) return 1;
            out = static_cast<fanRedundancyStateEnum>(n);
            return 0;
        }
        int id, min, max;
        auto ident = record->find("id"), mn = record->find("min"), mx = record->find("max");
        if (ident == record->end() || mn == record->end() || mx == record->end() || !hwsim::intValue(*ident, id) ||
            !hwsim::intValue(*mn, min) || !hwsim::intValue(*mx, max))
            return 1;
        int working = 0;
        if (const json* fans = listOf(*machine, kFanList)) {
            for (const json& fan : *fans) {
                if (!fan.is_object()) continue;
                auto g = fan.find("redundancyGroup");
                auto st = fan.find("status");
                int group, status;
                if (g == fan.end() || !hwsim::intValue(*g, group) || group != id || st == fan.end() ||
                    !enumValue(*st, kStatusNames, 4, status))
                    continue;
                if (status == FAN_STATUS_OK || status == FAN_STATUS_DEGRADED) ++working;
            }
        }
        if (working >= max && working > min)
            out = FAN_REDUNDANCY_FULLY_REDUNDANT;
        else if (working > min)
            out = FAN_REDUNDANCY_REDUCED;
        else if (working == min)
            out = FAN_REDUNDANCY_NON_REDUNDANT;
        else
            out = FAN_REDUNDANCY_FAILED;
        return 0;
    }

    // Hands out the record at `next` and moves on: 0, 2 past the end, or the record's enumError.
    static int advance(Logger& log, const char* list, int& next, AbstractMRADataObject& out) {
        std::shared_ptr<const json> machine = hwsim::machine();
        hwsim::WalkStep step = hwsim::walkStep(listOf(*machine, list), static_cast<size_t>(next));
        if (step.malformed) log.error("record %d of fans/%s is not an object", next, list);
        if (step.code != 0) return step.code;
        out._record = hwsim::RecordName(next, *step.record);
        ++next;
        return 0;
    }
};

namespace {

using R = CoolAdapterRecords;

template <class Enum>
auto enumReader(Enum& out, const char* const* names, int count) {
    return hwsim::enumInto(out, names, count, 1);
}

}  // namespace

// ---- data objects ---------------------------------------------------------------------------

AbstractMRADataObject::AbstractMRADataObject(Logger& logger) : _log(logger) {}
AbstractMRADataObject::~AbstractMRADataObject() = default;

FanMRADataObject::FanMRADataObject(Logger& logger) : AbstractMRADataObject(logger) {}

int FanMRADataObject::getFanStatus(fanStatusEnum& out) const {
    return R::read(*this, kFanList, "getFanStatus", "status", enumReader(out, kStatusNames, 4));
}

int FanMRADataObject::getFanID(int& out) const {
    return R::read(*this, kFanList, "getFanID", "id", hwsim::intInto(out));
}

int FanMRADataObject::getFanName(std::string& out) const {
    return R::read(*this, kFanList, "getFanName", "name", hwsim::textInto(out));
}

int FanMRADataObject::getFanType(fanTypeEnum& out) const {
    return R::read(*this, kFanList, "getFanType", "type", enumReader(out, kTypeNames, 5));
}

int FanMRADataObject::getFanSpeed(int& out) const {
    return R::read(*this, kFanList, "getFanSpeed", "rpm", hwsim::intInto(out));
}

int FanMRADataObject::getFanPercentSpeed(float& out) const {
    return R::read(*this, kFanList, "getFanPercentSpeed", "percent",
                   [&out](const json& v) { return v.is_number() && hwsim::floatValue(v, out); });
}

int FanMRADataObject::getFanRedundancyGroupId(int& out) const {
    return R::read(*this, kFanList, "getFanRedundancyGroupId", "redundancyGroup", hwsim::intInto(out));
}

int FanMRADataObject::fanHotPluggable(bool& out) const {
    return R::read(*this, kFanList, "fanHotPluggable", "hotPluggable", hwsim::boolInto(out));
}

int FanMRADataObject::fanSupportsVariableSpeed(bool& out) const {
    return R::read(*this, kFanList, "fanSupportsVariableSpeed", "variableSpeed", hwsim::boolInto(out));
}

int FanMRADataObject::getPhysLoc(physloc_t& out) const {
    return R::read(*this, kFanList, "getPhysLoc", "physloc",
                   [&out](const json& v) { return mgmtport::physlocFromJson(v, out); });
}

FanMRARedundancyDataObject::FanMRARedundancyDataObject(Logger& logger) : AbstractMRADataObject(logger) {}

int FanMRARedundancyDataObject::getFanRedundancyGroupId(int& out) const {
    return R::read(*this, kGroupList, "getFanRedundancyGroupId", "id", hwsim::intInto(out));
}

int FanMRARedundancyDataObject::getFanRedundancyState(fanRedundancyStateEnum& out) const {
    return R::readState(*this, out);
}

int FanMRARedundancyDataObject::getFanMaxSupportedForRedundancy(int& out) const {
    return R::read(*this, kGroupList, "getFanMaxSupportedForRedundancy", "max", hwsim::intInto(out));
}

int FanMRARedundancyDataObject::getFanMinRequiredForRedundancyToRun(int& out) const {
    return R::read(*this, kGroupList, "getFanMinRequiredForRedundancyToRun", "min", hwsim::intInto(out));
}

// ---- adapters -------------------------------------------------------------------------------

FanMRA::FanMRA(Logger& logger) : _log(logger) { _log.appendLogSource(":FanMRA"); }
FanMRA::~FanMRA() = default;

int FanMRA::getFirstData(bool, FanMRADataObject& out) {
    _next = 0;
    return R::advance(_log, kFanList, _next, out);
}

int FanMRA::getNextData(bool, FanMRADataObject& out) { return R::advance(_log, kFanList, _next, out); }

FanRedundancyMRA::FanRedundancyMRA(Logger& logger) : _log(logger) { _log.appendLogSource(":FanRedundancyMRA"); }
FanRedundancyMRA::~FanRedundancyMRA() = default;

int FanRedundancyMRA::getFirstData(bool, FanMRARedundancyDataObject& out) {
    _next = 0;
    return R::advance(_log, kGroupList, _next, out);
}

int FanRedundancyMRA::getNextData(bool, FanMRARedundancyDataObject& out) {
    return R::advance(_log, kGroupList, _next, out);
}

FanMRA* fanMRAFactory(Logger& logger) {
    if (hwsim::get("/fans/adapter/fanMissing", false) == true) return nullptr;
    return new FanMRA(logger);
}

FanRedundancyMRA* fanRedundancyMRAFactory(Logger& logger) {
    if (hwsim::get("/fans/adapter/redundancyMissing", false) == true) return nullptr;
    return new FanRedundancyMRA(logger);
}
