// Text forms of CIM values for people and programs: JSON (orncim --json, the indication log) and
// values typed in on a command line.
#pragma once

#include "CimTypes.h"

#include <nlohmann/json.hpp>

#include <string>

namespace cimom {

using ojson = nlohmann::ordered_json;

// null, booleans, numbers, strings; date-times in CIM text; references as path text; arrays;
// embedded instances as objects like toJson(Instance).
ojson toJson(const Value& v);
// {"path": "...", "class": "...", "properties": {"Name": value, ...}} (properties in order).
ojson toJson(const Instance& inst);
// {"namespace": "...", "class": "...", "properties": {...}}: one line of the indication log.
ojson indicationJson(const std::string& nameSpace, const Instance& inst);

// A value typed on a command line. With a type (not type::null): the text read as that type
// ("5", "TRUE", "a b", a path for ref, "{1,2}" or "1,2" for arrays). Without: "quoted" text is a
// string, true/false a boolean, an integer sint64 when negative else uint64, a real real64,
// anything else a string. Throws CimError(invalidParameter) when the text does not fit the type.
Value parseValue(const std::string& text, TypeCode t = type::null);

}  // namespace cimom
