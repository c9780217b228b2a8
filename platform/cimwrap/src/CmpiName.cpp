#include "Internal.h"

#include <cstring>
#include <ostream>

namespace CmpiCpp {

namespace {
unsigned char lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c; }
}  // namespace

int detail::ciCompare(std::string_view a, std::string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = lower(static_cast<unsigned char>(a[i]));
        unsigned char y = lower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

CmpiName::CmpiName(const char* text) : text_(text ? text : "") {}
CmpiName::CmpiName(const std::string& text) : text_(text) {}
CmpiName::CmpiName(std::string&& text) : text_(std::move(text)) {}

bool CmpiName::equals(const char* other) const {
    return detail::ciCompare(text_, other ? std::string_view(other) : std::string_view()) == 0;
}

int CmpiName::compare(const CmpiName& other) const { return detail::ciCompare(text_, other.text_); }

std::size_t CmpiName::hash() const {
    std::size_t h = 1469598103934665603ull;  // FNV-1a over the lower-cased text
    for (unsigned char c : text_) h = (h ^ lower(c)) * 1099511628211ull;
    return h;
}

std::ostream& operator<<(std::ostream& os, const CmpiName& name) { return os << name.str(); }

}  // namespace CmpiCpp
