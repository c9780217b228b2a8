// Test support for the stand-in adapters: a whole walk, and a table of getter cases for a data
// object. Each getter case puts one field in an otherwise empty record, reads it through the
// getter and compares the value's text; a value it reads is then read again with the getter
// switched off (failGetters), and every getter must fail on a record without its field.
#pragma once

#include "logcore/Logger.h"
#include "mgmtport/mgmtport.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace simrecords::testing {

// Every record the adapter's walk hands out, and the code that ended the walk. The steps take
// (bool, record&), or a pointer to the record.
template <class Object, class Adapter>
std::vector<Object> walkAll(Adapter& adapter, Logger& log, int* endCode = nullptr) {
    std::vector<Object> out;
    Object record(log);
    const auto step = [&](bool first) {
        if constexpr (requires { adapter.getFirstData(&record); })
            return first ? adapter.getFirstData(&record) : adapter.getNextData(&record);
        else
            return first ? adapter.getFirstData(false, record) : adapter.getNextData(false, record);
    };
    for (int rc = step(true);; rc = step(false)) {
        if (rc != 0) {
            if (endCode) *endCode = rc;
            return out;
        }
        out.push_back(record);
    }
}

// A getter as one that gives its value as text.
template <class O>
using Read = std::function<int(const O&, std::string&)>;

// A value as the tables write it: lists as "[a][b]", locations in their text form.
template <class T>
std::string textOf(const T& v) {
    if constexpr (std::is_same_v<T, std::string>) {
        return v;
    } else if constexpr (std::is_same_v<T, physloc_t>) {
        return mgmtport::physlocText(v);
    } else if constexpr (std::is_same_v<T, bool>) {
        return v ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(v));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return std::to_string(v);
    } else {
        std::string s;
        for (const auto& e : v) s += "[" + textOf(e) + "]";
        return s;
    }
}

template <class O, class T>
Read<O> reader(int (O::*getter)(T&) const) {
    return [getter](const O& o, std::string& s) {
        T v{};
        const int rc = (o.*getter)(v);
        s = textOf(v);
        return rc;
    };
}

struct GetterCase {
    const char* getter;  // its name in failGetters
    const char* field;
    nlohmann::json value;
    const char* expected;  // null: the getter fails on the value
};

// `make` installs a machine whose record is the given one and returns the data object for it.
template <class O>
void checkGetters(const std::vector<std::pair<GetterCase, Read<O>>>& cases,
                  const std::function<O(nlohmann::json)>& make) {
    for (const auto& [c, read] : cases) {
        nlohmann::json record = nlohmann::json::object();
        record[c.field] = c.value;
        std::string got;
        const int rc = read(make(record), got);
        if (c.expected) {
            EXPECT_EQ(rc, 0) << c.getter << " " << c.value.dump();
            EXPECT_EQ(got, c.expected) << c.getter << " " << c.value.dump();
            record["failGetters"] = nlohmann::json::array({c.getter});
            EXPECT_NE(read(make(record), got), 0) << c.getter << " switched off";
        } else {
            EXPECT_NE(rc, 0) << c.getter << " " << c.value.dump() << " gave " << got;
        }
        EXPECT_NE(read(make(nlohmann::json::object()), got), 0) << c.getter << " without its field";
    }
}

}  // namespace simrecords::testing
