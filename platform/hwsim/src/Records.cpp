/*
 * Reads typed values and list records out of the machine's JSON without throwing on a wrong type:
 * a reader returns false and leaves its output alone, a lookup returns null. The integer readers
 * all go through integerValue, which checks the range before narrowing. RecordName finds a record
 * again after its list changed, and walkStep turns one list position into a record, an error code
 * or the end.
 */
#include "hwsim/Records.h"

#include "hwsim/Machine.h"

#include <strings.h>
#include <cfloat>
#include <cmath>
#include <limits>

namespace hwsim {

using json = nlohmann::json;

namespace {

// An id that is not an integer, such as a text or a fraction, counts as no id.
bool idOf(const json& record, long long& id) {
    auto it = record.find("id");
    if (it == record.end() || !it->is_number_integer()) return false;
    id = it->get<long long>();
    return true;
}

}  // namespace

bool integerValue(const json& v, long long lo, long long hi, long long& out) {
    // Unsigned values are compared with hi before the cast, since one above the long long range
    // would turn negative and could slip under it. A negative hi is ruled out first, because as
    // unsigned it would be huge.
    if (v.is_number_unsigned()) {
        const auto n = v.get<unsigned long long>();
        if (hi < 0 || n > static_cast<unsigned long long>(hi) || static_cast<long long>(n) < lo) return false;
        out = static_cast<long long>(n);
        return true;
    }
    if (!v.is_number_integer()) return false;
    const long long n = v.get<long long>();
    if (n < lo || n > hi) return false;
    out = n;
    return true;
}

RecordName::RecordName(int position, const json& record) : _position(position) {
    _hasId = record.is_object() && idOf(record, _id);
}

// A record with an id is followed by that id, so if id 7 was handed out at position 2 and now
// stands at 0, it is still found. The result points into list and is valid only as long as list is
// unchanged.
const json* RecordName::find(const json& list) const {
    if (_position < 0 || !list.is_array()) return nullptr;
    const auto here = static_cast<size_t>(_position);
    long long id;
    if (_hasId) {
        // Where it was handed out, unless the list changed; else wherever its id is now.
        if (here < list.size()) {
            const json& r = list[here];
            if (r.is_object() && idOf(r, id) && id == _id) return &r;
        }
        for (const json& r : list)
            if (r.is_object() && idOf(r, id) && id == _id) return &r;
        return nullptr;
    }
    if (here >= list.size()) return nullptr;
    const json& r = list[here];
    // A record that has an id now cannot be the one handed out without, so the position alone is
    // not enough.
    return r.is_object() && !idOf(r, id) ? &r : nullptr;
}

const json* recordList(const json& machine, const char* section, const char* list) {
    auto s = machine.find(section);
    if (s == machine.end() || !s->is_object()) return nullptr;
    auto items = s->find(list);
    if (items == s->end() || !items->is_array()) return nullptr;
    return &*items;
}

bool failing(const json& record, const char* getter) { return listed(record, "failGetters", getter); }

bool intValue(const json& v, int& out) {
    long long n;
    if (!integerValue(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), n)) return false;
    out = static_cast<int>(n);
    return true;
}

bool unsignedValue(const json& v, unsigned& out) {
    long long n;
    if (!integerValue(v, 0, std::numeric_limits<unsigned>::max(), n)) return false;
    out = static_cast<unsigned>(n);
    return true;
}

bool boolValue(const json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}

bool textValue(const json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

bool floatValue(const json& v, float& out) {
    if (v.is_number()) {
        const double d = v.get<double>();
        // Written as a negation so that NaN, which fails each comparison, is refused together with
        // numbers too large for a float, such as 1e39.
        if (!(std::fabs(d) <= FLT_MAX)) return false;
        out = static_cast<float>(d);
        return true;
    }
    if (!v.is_string()) return false;
    const std::string text = v.get<std::string>();
    // JSON has no numbers for these three, so they are given as text, in any letter case.
    if (strcasecmp(text.c_str(), "NaN") == 0)
        out = std::numeric_limits<float>::quiet_NaN();
    else if (strcasecmp(text.c_str(), "Infinity") == 0)
        out = std::numeric_limits<float>::infinity();
    else if (strcasecmp(text.c_str(), "-Infinity") == 0)
        out = -std::numeric_limits<float>::infinity();
    else
        return false;
    return true;
}

// Names count up from first: with names "low" and "high" and first 1, "HIGH" gives 2. An integer
// is taken as it is, even if no name stands for it.
bool enumValue(const json& v, const char* const* names, int count, int first, int& out) {
    if (v.is_number_integer()) return intValue(v, out);
    if (!v.is_string()) return false;
    const std::string text = v.get<std::string>();
    for (int i = 0; i < count; ++i) {
        if (strcasecmp(text.c_str(), names[i]) == 0) {
            out = first + i;
            return true;
        }
    }
    return false;
}

WalkStep walkStep(const json* list, size_t position) {
    WalkStep step;
    // At the end of the list, or without a list, the step goes back just as WalkStep constructs
    // it.
    if (!list || position >= list->size()) return step;
    const json& record = (*list)[position];
    if (!record.is_object()) {
        step.code = 1;
        step.malformed = true;
        return step;
    }
    int code = 0;
    auto err = record.find("enumError");
    // An enumError of 0, or one that is not an int, is ignored and the record is handed out
    // normally.
    if (err != record.end() && intValue(*err, code) && code != 0) {
        step.code = code;
        return step;
    }
    step.code = 0;
    step.record = &record;
    return step;
}

}  // namespace hwsim
