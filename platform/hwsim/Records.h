// What the hardware stand-ins share to answer from lists of records in the machine description:
// typed values, the test controls every stand-in honours in a record ("failGetters",
// "enumError") and the step of an adapter's walk over a list.
#pragma once

#include "hwsim/RecordName.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace hwsim {

// The array machine[section][list], or null when either is absent or of another kind.
const nlohmann::json* recordList(const nlohmann::json& machine, const char* section, const char* list);

// True when the record's "failGetters" list names `getter`.
bool failing(const nlohmann::json& record, const char* getter);

// Typed values. Each gives false, leaving `out` alone, for a value of another kind or outside
// the range of the target type.
// An integer within [lo, hi].
bool integerValue(const nlohmann::json& v, long long lo, long long hi, long long& out);
bool intValue(const nlohmann::json& v, int& out);
bool unsignedValue(const nlohmann::json& v, unsigned& out);
bool boolValue(const nlohmann::json& v, bool& out);
bool textValue(const nlohmann::json& v, std::string& out);
// A number within the float range, or one of the texts "NaN", "Infinity" and "-Infinity" (JSON
// has no literal for them), so that a machine can hand a reader the values hardware glitches give.
bool floatValue(const nlohmann::json& v, float& out);
// An enumerated value: any int, or one of `names` in any letter case, names[i] standing for
// first + i.
bool enumValue(const nlohmann::json& v, const char* const* names, int count, int first, int& out);

// Converters for readField that store the value they take in `out`.
inline auto intInto(int& out) {
    return [&out](const nlohmann::json& v) { return intValue(v, out); };
}
inline auto unsignedInto(unsigned& out) {
    return [&out](const nlohmann::json& v) { return unsignedValue(v, out); };
}
inline auto boolInto(bool& out) {
    return [&out](const nlohmann::json& v) { return boolValue(v, out); };
}
inline auto textInto(std::string& out) {
    return [&out](const nlohmann::json& v) { return textValue(v, out); };
}
inline auto floatInto(float& out) {
    return [&out](const nlohmann::json& v) { return floatValue(v, out); };
}
// For an int-typed enumeration.
template <class Enum>
auto enumInto(Enum& out, const char* const* names, int count, int first) {
    return [&out, names, count, first](const nlohmann::json& v) {
        int n;
        if (!enumValue(v, names, count, first, n)) return false;
        out = static_cast<Enum>(n);
        return true;
    };
}

// Reads `field` of `record` through `convert` (a bool(const json&)): 0 when it took the value;
// 1 when there is no record, the getter is made to fail, the field is absent or refused.
template <class Convert>
int readField(const nlohmann::json* record, const char* getter, const char* field, Convert&& convert) {
    if (!record || failing(*record, getter)) return 1;
    auto it = record->find(field);
    if (it == record->end()) return 1;
    return convert(*it) ? 0 : 1;
}

// One step of an adapter's walk: looks at record `position` of `list`.
struct WalkStep {
    int code = 2;                            // 0: hand out `record`; 2: past the end or no list;
                                             // else the record's "enumError", or 1 (see malformed)
    const nlohmann::json* record = nullptr;  // set when code is 0
    bool malformed = false;                  // the entry is no object (code 1)
};
WalkStep walkStep(const nlohmann::json* list, size_t position);

}  // namespace hwsim
