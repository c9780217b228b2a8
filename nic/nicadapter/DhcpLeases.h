// The DHCP client's lease files as the address-origin check reads them.
//
// A lease line names an address after the word "fixed-address" (IPv4) or "iaaddr" (IPv6): the
// next blank-separated word, one trailing ";" dropped, accepted only when it parses as an
// address. Lines whose first word starts with "#" are comments, and so is the rest of a line
// from such a word on. Addresses compare in binary form, so different spellings of one IPv6
// address match and a longer address never matches one it contains.
#pragma once

#include "logcore/Logger.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace nicadapter {

struct IpAddress {
    int family = 0;  // AF_INET or AF_INET6
    std::array<uint8_t, 16> bytes{};
    auto operator<=>(const IpAddress&) const = default;
};

// The address a text gives in the family (AF_INET or AF_INET6), or none.
std::optional<IpAddress> parseIpAddress(const std::string& text, int family);

// Longest lease line read; longer lines are skipped.
inline constexpr size_t kMaxLeaseLine = 4096;
// Bytes read of one lease file; a larger file is read up to here.
inline constexpr size_t kMaxLeaseFile = 1 << 20;

// Adds the addresses of one lease file's text to `out` (each logged as "IPAliases - %s" when a
// logger is given).
void parseLeaseText(std::string_view text, std::set<IpAddress>& out, const Logger* log = nullptr);

// Reads every lease file of the directory (entries naming ".leases" or ".info"; regular files
// only, opened without following links or blocking). False when the directory cannot be opened.
bool readLeaseDirectory(const std::string& dir, std::set<IpAddress>& out, const Logger& log);

}  // namespace nicadapter
