// Unquoted literals of path and command-line text: TRUE/FALSE, integers, reals.
#pragma once

#include "cimom/CimTypes.h"

#include <optional>
#include <string>

namespace cimom::detail {

// sint64 for a negative integer, uint64 for another, real64 for a real; nullopt otherwise.
std::optional<Value> literalValue(const std::string& text);

}  // namespace cimom::detail
