// simrecords: how the hardware stand-ins read their records from the simulated machine (hwsim).
//
// A stand-in's section holds lists of records (JSON objects). Each getter of a data object reads
// one field of its record through a converter below; a field that is absent or of the wrong kind
// or range makes the getter fail, as a hardware read error would. Two ways to hold a record:
//   - a live view (RecordRef) names its record by id, or by position when it has none, and reads
//     the current machine on every getter call, so it always reports the state of the moment;
//   - a frozen copy (a shared pointer into the machine snapshot of the walk) answers from the data
//     as it was when the adapter handed it out.
// Test controls every stand-in shares, in a record:
//   failGetters   names of getters that fail, e.g. ["getFanStatus"]
//   enumError     getFirstData/getNextData return this code instead of handing out the record
#pragma once

#include "simrecords/RecordRef.h"

#include "logcore/Logger.h"
#include "mgmtport/mgmtport.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace simrecords {

using json = nlohmann::json;

// ---- values -------------------------------------------------------------------------------

// An integer that fits T (no bools, no fractions).
template <class T>
bool integer(const json& v, T& out) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    if (v.is_number_unsigned()) {
        const uint64_t n = v.get<uint64_t>();
        if (n > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(n);
        return true;
    }
    if (!v.is_number_integer()) return false;
    const int64_t n = v.get<int64_t>();
    if constexpr (std::is_signed_v<T>) {
        if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max()) return false;
    } else {
        if (n < 0 || static_cast<uint64_t>(n) > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
    }
    out = static_cast<T>(n);
    return true;
}

bool boolean(const json& v, bool& out);
bool text(const json& v, std::string& out);
bool number(const json& v, float& out);
// A measured value: a number as `number` takes it, or one of the texts "NaN", "Infinity" and
// "-Infinity" in any letter case (JSON has no literal for them), so that a machine can hand out
// what a glitching sensor reports.
bool reading(const json& v, float& out);

// An enumerated value: any int, or one of its names in any letter case, names[i] standing for
// first + i.
bool enumValue(const json& v, const char* const* names, int count, int& out, int first = 1);

// A location: its text form "##-##-##-##-##-##-##-##" (byte 7 first) or the eight bytes in an
// array (byte 0 first).
bool location(const json& v, physloc_t& out);

// A list whose every element converts; the output is replaced only on success.
template <class T>
bool integerList(const json& v, std::vector<T>& out) {
    if (!v.is_array()) return false;
    std::vector<T> values;
    values.reserve(v.size());
    for (const json& e : v) {
        T n;
        if (!integer(e, n)) return false;
        values.push_back(n);
    }
    out = std::move(values);
    return true;
}
bool textList(const json& v, std::vector<std::string>& out);

// Converter objects for readField: each fills `out` when the value converts.
template <class T>
auto integerInto(T& out) {
    return [&out](const json& v) { return integer(v, out); };
}
template <class Enum>
auto enumInto(Enum& out, const char* const* names, int count, int first = 1) {
    return [&out, names, count, first](const json& v) {
        int n;
        if (!enumValue(v, names, count, n, first)) return false;
        out = static_cast<Enum>(n);
        return true;
    };
}
inline auto booleanInto(bool& out) {
    return [&out](const json& v) { return boolean(v, out); };
}
inline auto readingInto(float& out) {
    return [&out](const json& v) { return reading(v, out); };
}
inline auto textInto(std::string& out) {
    return [&out](const json& v) { return text(v, out); };
}
inline auto locationInto(physloc_t& out) {
    return [&out](const json& v) { return location(v, out); };
}

// ---- records ------------------------------------------------------------------------------

// True when the record's failGetters names the getter.
bool failing(const json& record, const char* getter);

// Reads one field of a record: 0 when `convert` accepted it, 1 when there is no record, the
// getter is made to fail, the field is absent or does not convert.
template <class Convert>
int readField(const json* record, const char* getter, const char* field, Convert&& convert) {
    if (!record || !record->is_object() || failing(*record, getter)) return 1;
    auto it = record->find(field);
    if (it == record->end()) return 1;
    return convert(*it) ? 0 : 1;
}

// machine[section][list] when it is an array, else null.
const json* listOf(const json& machine, const char* section, const char* list);

// A record's record-level walk code: its enumError, or 0.
int walkError(const json& record);

// The simulated machine of the moment (hwsim::machine()).
std::shared_ptr<const json> currentMachine();

// The record a view names in `machine`: the one with its id (where it was handed out, unless the
// list changed), or the id-less record at its position; null when it is gone.
const json* find(const json& machine, Place place, const RecordRef& ref);

// A frozen record: a pointer into the machine snapshot it came from, which it keeps alive.
using Frozen = std::shared_ptr<const json>;

// One walk step: hands out the record at `position` of the current machine, by name or as a
// frozen copy. 0 with `out` set, 2 past the end (or without the list), the record's enumError,
// or 1 for a record that is no object.
int handOut(const Logger& log, Place place, int position, RecordRef& out);
int handOut(const Logger& log, Place place, int position, Frozen& out);
// The same from a given machine snapshot, for a walk that reads one machine from first to last;
// a null snapshot has no list (2).
int handOut(const Logger& log, const std::shared_ptr<const json>& machine, Place place, int position, Frozen& out);

// Reads one field of the view's record in the current machine (see readField).
template <class Convert>
int readLive(const RecordRef& ref, Place place, const char* getter, const char* field, Convert&& convert) {
    std::shared_ptr<const json> machine = currentMachine();
    return readField(find(*machine, place, ref), getter, field, std::forward<Convert>(convert));
}

// True when the machine holds `true` at the JSON pointer: a test switch such as a null factory.
bool switchedOn(const std::string& pointer);

// A redundancy group's state: its "state" field (1-4 or stateNames[0..3]) when it has one, else
// the state its members give it. Members are the records of `members` whose redundancyGroup is
// the group's id; with `works` deciding which of them count, the group is 1 while at least its
// max and more than its min work, 2 while more than its min, 3 at exactly its min, 4 below.
// Fails without a record, when `getter` is switched off, or when a value it needs does not read.
int readGroupState(const RecordRef& group, Place groups, Place members, const char* getter,
                   const char* const* stateNames, bool (*works)(const json& member), int& out);

// Record `position` of machine[section][list] in `machine`, or null.
Frozen freeze(const std::shared_ptr<const json>& machine, Place place, size_t position);
// A record inside a frozen one (record[field][position]), or null.
Frozen freezeInside(const Frozen& record, const char* field, size_t position);

}  // namespace simrecords
