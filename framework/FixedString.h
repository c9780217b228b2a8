// A string literal usable as a template argument: the class, role and provider names that the
// framework's one-line shapes (AutoStart, Association) take.
#pragma once

#include <algorithm>
#include <cstddef>

namespace ORN {

template <std::size_t N>
struct FixedString {
    char text[N]{};
    constexpr FixedString(const char (&s)[N]) { std::copy_n(s, N, text); }
};

}  // namespace ORN
