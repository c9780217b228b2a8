/*
 * Reads typed values out of the simulated machine's JSON and finds, hands out and pins the records
 * in its lists. A walk step goes through pick, which yields either a record or the code that ends
 * the step; handOut then turns the record into a RecordRef or a Frozen. A RecordRef holds just a
 * position and an id, so find looks the record up again in whatever machine it is given, while a
 * Frozen keeps reading the machine it came from. Plain pointers returned by listOf and find point
 * into the machine passed in, so the caller has to hold that machine while using them.
 */
#include "simrecords/Records.h"

#include "hwsim/Machine.h"

#include <cmath>
#include <strings.h>

namespace simrecords {

bool boolean(const json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}

bool text(const json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

bool number(const json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // Checked before the cast, because converting a double beyond float's range is undefined: 1e39
    // is refused here.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

// JSON has no literal for NaN or the infinities, so they come as text in any letter case. Other
// text fails, even "1.5".
bool reading(const json& v, float& out) {
    if (!v.is_string()) return number(v, out);
    const std::string t = v.get<std::string>();
    if (strcasecmp(t.c_str(), "NaN") == 0)
        out = std::numeric_limits<float>::quiet_NaN();
    else if (strcasecmp(t.c_str(), "Infinity") == 0)
        out = std::numeric_limits<float>::infinity();
    else if (strcasecmp(t.c_str(), "-Infinity") == 0)
        out = -std::numeric_limits<float>::infinity();
    else
        return false;
    return true;
}

// A name gives its index plus first: with first 1, the third name gives 3. An integer is taken as
// the value itself, without adding first or comparing it with count.
bool enumValue(const json& v, const char* const* names, int count, int& out, int first) {
    if (v.is_number_integer()) return integer(v, out);
    if (!v.is_string()) return false;
    const std::string name = v.get<std::string>();
    for (int i = 0; i < count; ++i) {
        if (strcasecmp(name.c_str(), names[i]) == 0) {
            out = first + i;
            return true;
        }
    }
    return false;
}

bool location(const json& v, physloc_t& out) {
    // Filled apart from out, so an array that fails at its sixth element leaves the caller's
    // location as it was.
    physloc_t loc;
    if (v.is_string()) {
        if (BMC_str_to_physloc(v.get<std::string>().c_str(), &loc) != 0) return false;
        out = loc;
        return true;
    }
    if (!v.is_array() || v.size() != 8) return false;
    for (size_t i = 0; i < 8; ++i)
        if (!integer(v[i], loc.byte[i])) return false;
    out = loc;
    return true;
}

bool textList(const json& v, std::vector<std::string>& out) {
    if (!v.is_array()) return false;
    std::vector<std::string> values;
    values.reserve(v.size());
    for (const json& e : v) {
        if (!e.is_string()) return false;
        values.push_back(e.get<std::string>());
    }
    out = std::move(values);
    return true;
}

bool failing(const json& record, const char* getter) { return hwsim::listed(record, "failGetters", getter); }

const json* listOf(const json& machine, const char* section, const char* list) {
    if (!machine.is_object()) return nullptr;
    auto s = machine.find(section);
    if (s == machine.end() || !s->is_object()) return nullptr;
    auto items = s->find(list);
    if (items == s->end() || !items->is_array()) return nullptr;
    return &*items;
}

// An enumError that is absent, 0 or not an integer gives 0, which lets the walk hand the record
// out.
int walkError(const json& record) {
    auto err = record.find("enumError");
    int code = 0;
    if (err != record.end() && integer(*err, code)) return code;
    return 0;
}

namespace {

bool idOf(const json& record, long long& id) {
    auto it = record.find("id");
    return it != record.end() && integer(*it, id);
}

}  // namespace

const json* find(const json& machine, Place place, const RecordRef& ref) {
    if (!ref.filled()) return nullptr;
    const json* items = listOf(machine, place.section, place.list);
    if (!items) return nullptr;
    const size_t here = static_cast<size_t>(ref.position);
    long long id;
    if (ref.hasId) {
        // The old position is tried first, which also settles which record wins if an id occurs
        // twice. The scan below finds a record that moved: id 7 handed out at position 2 is still
        // found at position 1 after an earlier record is removed.
        if (here < items->size()) {
            const json& r = (*items)[here];
            if (r.is_object() && idOf(r, id) && id == ref.id) return &r;
        }
        for (const json& r : *items)
            if (r.is_object() && idOf(r, id) && id == ref.id) return &r;
        return nullptr;
    }
    if (here >= items->size()) return nullptr;
    const json& r = (*items)[here];
    // A record handed out without an id is known by position alone, so one that now carries an id
    // there is taken for a different record.
    return r.is_object() && !idOf(r, id) ? &r : nullptr;
}

int readGroupState(const RecordRef& group, Place groups, Place members, const char* getter,
                   const char* const* stateNames, bool (*works)(const json& member), int& out) {
    // Holding the pointer keeps record and list valid to the end, even if another machine is
    // installed meanwhile.
    std::shared_ptr<const json> machine = currentMachine();
    const json* record = find(*machine, groups, group);
    if (!record || failing(*record, getter)) return 1;
    // A state written in the record wins over counting; if it cannot be read, the getter fails and
    // does not fall back to the count.
    if (auto it = record->find("state"); it != record->end()) return enumValue(*it, stateNames, 4, out) ? 0 : 1;
    long long id;
    int min, max;
    auto in = record->find("id"), mn = record->find("min"), mx = record->find("max");
    if (in == record->end() || mn == record->end() || mx == record->end() || !integer(*in, id) ||
        !integer(*mn, min) || !integer(*mx, max))
        return 1;
    int working = 0;
    if (const json* list = listOf(*machine, members.section, members.list)) {
        for (const json& member : *list) {
            if (!member.is_object()) continue;
            auto g = member.find("redundancyGroup");
            long long memberGroup;
            if (g == member.end() || !integer(*g, memberGroup) || memberGroup != id) continue;
            if (works(member)) ++working;
        }
    }
    // With min 2 and max 4, four working members give 1, three give 2, two give 3 and one gives 4.
    // With min equal to max, exactly that many working gives 3, since 1 also needs more than min.
    if (working >= max && working > min)
        out = 1;
    else if (working > min)
        out = 2;
    else if (working == min)
        out = 3;
    else
        out = 4;
    return 0;
}

namespace {

// The record a walk step at `position` hands out, or the step's code.
int pick(const Logger& log, const json& machine, Place place, int position, const json*& record) {
    const json* items = listOf(machine, place.section, place.list);
    // Code 2 ends the walk, and a missing list ends it just as running past the last record does.
    if (!items || position < 0 || static_cast<size_t>(position) >= items->size()) return 2;
    const json& r = (*items)[static_cast<size_t>(position)];
    if (!r.is_object()) {
        log.error("record %d of %s/%s is not an object", position, place.section, place.list);
        return 1;
    }
    if (int code = walkError(r); code != 0) return code;
    record = &r;
    return 0;
}

}  // namespace

int handOut(const Logger& log, Place place, int position, RecordRef& out) {
    std::shared_ptr<const json> machine = currentMachine();
    const json* record = nullptr;
    if (int rc = pick(log, *machine, place, position, record); rc != 0) return rc;
    out.position = position;
    out.hasId = idOf(*record, out.id);
    return 0;
}

int handOut(const Logger& log, Place place, int position, Frozen& out) {
    return handOut(log, currentMachine(), place, position, out);
}

// Taking the machine as an argument lets a caller run several steps on one snapshot.
int handOut(const Logger& log, const std::shared_ptr<const json>& machine, Place place, int position, Frozen& out) {
    if (!machine) return 2;
    const json* record = nullptr;
    if (int rc = pick(log, *machine, place, position, record); rc != 0) return rc;
    // Shares ownership of the whole machine while pointing at the one record.
    out = Frozen(machine, record);
    return 0;
}

std::shared_ptr<const json> currentMachine() { return hwsim::machine(); }

bool switchedOn(const std::string& pointer) { return hwsim::get(pointer, false) == true; }

// Unlike handOut, this ignores enumError and accepts an element that is not an object.
Frozen freeze(const std::shared_ptr<const json>& machine, Place place, size_t position) {
    const json* items = machine ? listOf(*machine, place.section, place.list) : nullptr;
    if (!items || position >= items->size()) return nullptr;
    return Frozen(machine, &(*items)[position]);
}

Frozen freezeInside(const Frozen& record, const char* field, size_t position) {
    if (!record || !record->is_object()) return nullptr;
    auto it = record->find(field);
    if (it == record->end() || !it->is_array() || position >= it->size()) return nullptr;
    return Frozen(record, &(*it)[position]);
}

}  // namespace simrecords
