#include "FanMRA.h"

#include "hwsim/Machine.h"

#include <limits>
#include <strings.h>

using json = nlohmann::json;

namespace {

constexpr const char* kFanList = "items";
constexpr const char* kGroupList = "redundancyGroups";

const json* listOf(const json& machine, const char* list) {
    auto fans = machine.find("fans");
    if (fans == machine.end() || !fans->is_object()) return nullptr;
    auto items = fans->find(list);
    if (items == fans->end() || !items->is_array()) return nullptr;
    return &*items;
}

bool idOf(const json& record, long long& id) {
    auto it = record.find("id");
    if (it == record.end() || !it->is_number_integer()) return false;
    id = it->get<long long>();
    return true;
}

bool failing(const json& record, const char* getter) {
    auto it = record.find("failGetters");
    if (it == record.end() || !it->is_array()) return false;
    for (const json& name : *it)
        if (name.is_string() && name.get<std::string>() == getter) return true;
    return false;
}

// An enumerated value: its number, or one of its names (any letter case).
bool enumValue(const json& v, const char* const* names, int count, int& out) {
    if (v.is_number_integer()) {
        long long n = v.get<long long>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(n);
        return true;
    }
    if (!v.is_string()) return false;
    const std::string text = v.get<std::string>();
    for (int i = 0; i < count; ++i) {
        if (strcasecmp(text.c_str(), names[i]) == 0) {
            out = i + 1;
            return true;
        }
    }
    return false;
}

bool intValue(const json& v, int& out) {
    if (!v.is_number_integer()) return false;
    long long n = v.get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(n);
    return true;
}

bool physlocValue(const json& v, physloc_t& out) {
    if (v.is_string()) {
        physloc_t loc;
        if (BMC_str_to_physloc(v.get<std::string>().c_str(), &loc) != 0) return false;
        out = loc;
        return true;
    }
    if (!v.is_array() || v.size() != 8) return false;
    physloc_t loc;
    for (size_t i = 0; i < 8; ++i) {
        if (!v[i].is_number_integer()) return false;
        long long b = v[i].get<long long>();
        if (b < 0 || b > 255) return false;
        loc.byte[i] = static_cast<uint8_t>(b);
    }
    out = loc;
    return true;
}

const char* const kStatusNames[] = {"OK", "Degraded", "Failed", "Absent"};
const char* const kTypeNames[] = {"Processor", "Chassis", "PowerSupplyBays", "MemoryBoard", "SoftwareDefined"};
const char* const kStateNames[] = {"FullyRedundant", "Reduced", "NonRedundant", "Failed"};

}  // namespace

// Finding and naming the record of a data object.
class CoolAdapterRecords {
public:
    static const json* find(const json& machine, const char* list, const AbstractMRADataObject& o) {
        if (o._position < 0) return nullptr;
        const json* items = listOf(machine, list);
        if (!items) return nullptr;
        if (o._hasId) {
            // The record where it was handed out, unless the list changed; else the one with its id.
            long long here;
            if (static_cast<size_t>(o._position) < items->size()) {
                const json& r = (*items)[static_cast<size_t>(o._position)];
                if (r.is_object() && idOf(r, here) && here == o._id) return &r;
            }
            for (const json& r : *items) {
                long long id;
                if (r.is_object() && idOf(r, id) && id == o._id) return &r;
            }
            return nullptr;
        }
        if (static_cast<size_t>(o._position) >= items->size()) return nullptr;
        const json& r = (*items)[static_cast<size_t>(o._position)];
        long long id;
        return r.is_object() && !idOf(r, id) ? &r : nullptr;
    }

    static void name(AbstractMRADataObject& o, int position, const json& record) {
        o._position = position;
        o._hasId = idOf(record, o._id);
    }

    // Reads one value of the object's record in the current machine: the getter's field through
    // `convert`, unless the record is gone, the field is absent or the getter is made to fail.
    template <class Convert>
    static int read(const AbstractMRADataObject& o, const char* list, const char* getter, const char* field,
                    Convert&& convert) {
        std::shared_ptr<const json> machine = hwsim::machine();
        const json* record = find(*machine, list, o);
        if (!record || failing(*record, getter)) return 1;
        auto it = record->find(field);
        if (it == record->end()) return 1;
        return convert(*it) ? 0 : 1;
    }

    // The group's state as given, or else as its member fans make it: redundant while more fans
    // work (ok or degraded) than the minimum needs, reduced below the maximum, non-redundant at
    // exactly the minimum, failed below it.
    static int readState(const AbstractMRADataObject& o, fanRedundancyStateEnum& out) {
        std::shared_ptr<const json> machine = hwsim::machine();
        const json* record = find(*machine, kGroupList, o);
        if (!record || failing(*record, "getFanRedundancyState")) return 1;
        int n;
        if (auto it = record->find("state"); it != record->end()) {
            if (!enumValue(*it, kStateNames, 4, n)) return 1;
            out = static_cast<fanRedundancyStateEnum>(n);
            return 0;
        }
        long long id;
        int min, max;
        auto mn = record->find("min"), mx = record->find("max");
        if (!idOf(*record, id) || mn == record->end() || mx == record->end() || !intValue(*mn, min) ||
            !intValue(*mx, max))
            return 1;
        int working = 0;
        if (const json* fans = listOf(*machine, kFanList)) {
            for (const json& fan : *fans) {
                if (!fan.is_object()) continue;
                auto g = fan.find("redundancyGroup");
                auto st = fan.find("status");
                int group, status;
                if (g == fan.end() || !intValue(*g, group) || group != id || st == fan.end() ||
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

    // Hands out the record at `position`: 0, 2 past the end, or the record's enumError.
    static int handOut(Logger& log, const char* list, int position, AbstractMRADataObject& out) {
        std::shared_ptr<const json> machine = hwsim::machine();
        const json* items = listOf(*machine, list);
        if (!items || static_cast<size_t>(position) >= items->size()) return 2;
        const json& record = (*items)[static_cast<size_t>(position)];
        if (!record.is_object()) {
            log.error("record %d of fans/%s is not an object", position, list);
            return 1;
        }
        auto err = record.find("enumError");
        int code = 0;
        if (err != record.end() && intValue(*err, code) && code != 0) return code;
        name(out, position, record);
        return 0;
    }

    // handOut at `next`, moving `next` on when a record was handed out.
    static int advance(Logger& log, const char* list, int& next, AbstractMRADataObject& out) {
        int rc = handOut(log, list, next, out);
        if (rc == 0) ++next;
        return rc;
    }
};

namespace {

using R = CoolAdapterRecords;

template <class Enum>
auto enumReader(Enum& out, const char* const* names, int count) {
    return [&out, names, count](const json& v) {
        int n;
        if (!enumValue(v, names, count, n)) return false;
        out = static_cast<Enum>(n);
        return true;
    };
}

auto intReader(int& out) {
    return [&out](const json& v) { return intValue(v, out); };
}

auto boolReader(bool& out) {
    return [&out](const json& v) {
        if (!v.is_boolean()) return false;
        out = v.get<bool>();
        return true;
    };
}

}  // namespace

// ---- data objects ---------------------------------------------------------------------------

AbstractMRADataObject::AbstractMRADataObject(Logger& logger) : _log(logger) {}
AbstractMRADataObject::~AbstractMRADataObject() = default;

FanMRADataObject::FanMRADataObject(Logger& logger) : AbstractMRADataObject(logger) {}

int FanMRADataObject::getFanStatus(fanStatusEnum& out) const {
    return R::read(*this, kFanList, "getFanStatus", "status", enumReader(out, kStatusNames, 4));
}

int FanMRADataObject::getFanID(int& out) const { return R::read(*this, kFanList, "getFanID", "id", intReader(out)); }

int FanMRADataObject::getFanName(std::string& out) const {
    return R::read(*this, kFanList, "getFanName", "name", [&out](const json& v) {
        if (!v.is_string()) return false;
        out = v.get<std::string>();
        return true;
    });
}

int FanMRADataObject::getFanType(fanTypeEnum& out) const {
    return R::read(*this, kFanList, "getFanType", "type", enumReader(out, kTypeNames, 5));
}

int FanMRADataObject::getFanSpeed(int& out) const {
    return R::read(*this, kFanList, "getFanSpeed", "rpm", intReader(out));
}

int FanMRADataObject::getFanPercentSpeed(float& out) const {
    return R::read(*this, kFanList, "getFanPercentSpeed", "percent", [&out](const json& v) {
        if (!v.is_number()) return false;
        out = v.get<float>();
        return true;
    });
}

int FanMRADataObject::getFanRedundancyGroupId(int& out) const {
    return R::read(*this, kFanList, "getFanRedundancyGroupId", "redundancyGroup", intReader(out));
}

int FanMRADataObject::fanHotPluggable(bool& out) const {
    return R::read(*this, kFanList, "fanHotPluggable", "hotPluggable", boolReader(out));
}

int FanMRADataObject::fanSupportsVariableSpeed(bool& out) const {
    return R::read(*this, kFanList, "fanSupportsVariableSpeed", "variableSpeed", boolReader(out));
}

int FanMRADataObject::getPhysLoc(physloc_t& out) const {
    return R::read(*this, kFanList, "getPhysLoc", "physloc", [&out](const json& v) { return physlocValue(v, out); });
}

FanMRARedundancyDataObject::FanMRARedundancyDataObject(Logger& logger) : AbstractMRADataObject(logger) {}

int FanMRARedundancyDataObject::getFanRedundancyGroupId(int& out) const {
    return R::read(*this, kGroupList, "getFanRedundancyGroupId", "id", intReader(out));
}

int FanMRARedundancyDataObject::getFanRedundancyState(fanRedundancyStateEnum& out) const {
    return R::readState(*this, out);
}

int FanMRARedundancyDataObject::getFanMaxSupportedForRedundancy(int& out) const {
    return R::read(*this, kGroupList, "getFanMaxSupportedForRedundancy", "max", intReader(out));
}

int FanMRARedundancyDataObject::getFanMinRequiredForRedundancyToRun(int& out) const {
    return R::read(*this, kGroupList, "getFanMinRequiredForRedundancyToRun", "min", intReader(out));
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
