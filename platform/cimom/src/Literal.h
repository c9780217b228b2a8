// Unquoted literals of path and command-line text: TRUE/FALSE, integers, reals.
#pragma once

#include "cimom/CimTypes.h"

#include <optional>
#include <string>

namespace cimom::detail {

// sint64 for a negative integer, uint64 for another, real64 for a real; nullopt otherwise, an
// integer beyond 64 bits included (as a real it would lose its digits).
std::optional<Value> literalValue(const std::string& text);
// Digits with an optional leading '-'.
bool integerText(const std::string& text);

}  // namespace cimom::detail
