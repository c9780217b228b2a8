// CmpiName: a CIM name (namespace, class, property, key, method, host). Names compare
// without regard to ASCII letter case; the text keeps the case it was made with.
#pragma once

#include "CmpiFwd.h"

#include <cstddef>
#include <iosfwd>
#include <string>

namespace CmpiCpp {

class CmpiName {
public:
    CmpiName() = default;
    CmpiName(const char* text);  // a null pointer gives the empty name
    CmpiName(const std::string& text);
    CmpiName(std::string&& text);

    const std::string& str() const { return text_; }
    const char* c_str() const { return text_.c_str(); }
    bool empty() const { return text_.empty(); }
    operator const std::string&() const { return text_; }

    // Case-blind comparisons.
    bool equals(const char* other) const;
    int compare(const CmpiName& other) const;
    friend bool operator==(const CmpiName& a, const CmpiName& b) { return a.compare(b) == 0; }
    friend bool operator==(const CmpiName& a, const char* b) { return a.equals(b); }
    friend bool operator<(const CmpiName& a, const CmpiName& b) { return a.compare(b) < 0; }

    std::size_t hash() const;  // equal for names that compare equal

private:
    std::string text_;
};

std::ostream& operator<<(std::ostream& os, const CmpiName& name);

}  // namespace CmpiCpp

template <>
struct std::hash<CmpiCpp::CmpiName> {
    std::size_t operator()(const CmpiCpp::CmpiName& n) const noexcept { return n.hash(); }
};
