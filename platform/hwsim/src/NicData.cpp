/*
 * Turns the "nics" section of the machine description into Interface values whose statistics have
 * moved on to the host clock's present time. current() holds one parsing and replaces it when
 * machine() hands out a different description; the lookups walk that parsing, and now() copies the
 * entry they pick and advances the copy. The parsing is not changed once built, so callers go on
 * using it after the lock is released. interfacesOf takes the same path for a description the
 * caller passes in, without touching the cache.
 */
#include "hwsim/NicData.h"

#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>

namespace hwsim::nics {
namespace {

using json = nlohmann::json;

// A member that is present but does not read as a number gives the fallback, just as a missing one
// does.
uint64_t numberAt(const json& o, const char* key, uint64_t fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    return number(*it).value_or(fallback);
}

// A member of another type, such as a number, counts as missing and is not converted to text.
std::string textAt(const json& o, const char* key, const std::string& fallback = "") {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : fallback;
}

struct Address {
    unsigned segment = 0, bus = 0, device = 0, function = 0;
    bool operator==(const Address&) const = default;
};

// Addresses are compared as four hexadecimal numbers, so "0000:03:00.0" and "0:3:0.0" are equal.
std::optional<Address> parseAddress(const std::string& text) {
    Address a;
    char tail;
    // The extra %c catches trailing text: "0000:03:00.0" fills four fields and passes,
    // "0000:03:00.0x" fills five and is refused, and "03:00.0" stops after two.
    if (sscanf(text.c_str(), "%x:%x:%x.%x%c", &a.segment, &a.bus, &a.device, &a.function, &tail) != 4)
        return std::nullopt;
    return a;
}

// Six bytes from "aa:bb:cc:dd:ee:ff", "aa-bb-..." or "aabbccddeeff".
std::optional<std::array<uint8_t, 6>> parseMac(const std::string& text) {
    std::array<uint8_t, 6> out{};
    std::string hex;
    for (char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c)))
            hex += c;
        else if (c != ':' && c != '-' && c != '.')
            return std::nullopt;
    }
    // Separators were dropped wherever they stood, so the digit count alone decides: "aa:bb:cc"
    // leaves six digits and is refused.
    if (hex.size() != 12) return std::nullopt;
    for (int i = 0; i < 6; ++i) out[i] = static_cast<uint8_t>(std::strtoul(hex.substr(2 * i, 2).c_str(), nullptr, 16));
    return out;
}

// The time statistic rates count from when the machine names none: the first read.
time_t defaultSince() {
    static std::atomic<time_t> since{0};
    time_t expected = 0;
    // The exchange succeeds only while since is still 0, so of several threads making the first
    // call one sets the time and the others load that same value.
    since.compare_exchange_strong(expected, ORN::hostTime());
    return since.load();
}

// The comparison is case-sensitive, and any other text, the empty one included, gives the
// fallback.
Family familyFromText(const std::string& text, Family fallback) {
    if (text == "classic") return Family::Classic;
    if (text == "emulex") return Family::Emulex;
    if (text == "mellanox") return Family::Mellanox;
    return fallback;
}

// Each miss on the way ends as Classic: an address that does not parse, no pci.functions array, or
// no function at that address. The first function that matches decides.
Family familyFromPci(const json& machine, const std::string& address) {
    auto want = parseAddress(address);
    if (!want) return Family::Classic;
    auto pci = machine.find("pci");
    if (pci == machine.end() || !pci->is_object()) return Family::Classic;
    auto functions = pci->find("functions");
    if (functions == pci->end() || !functions->is_array()) return Family::Classic;
    for (const json& f : *functions) {
        if (!f.is_object()) continue;
        auto a = parseAddress(textAt(f, "address"));
        if (a && *a == *want) return familyOfVendor(numberAt(f, "vendorId", 0));
    }
    return Family::Classic;
}

// The statistics with their values at `since`, and each one's rate.
std::vector<Statistic> statisticsOf(const json& list, std::vector<uint64_t>& rates) {
    std::vector<Statistic> out;
    if (!list.is_array()) return out;
    for (const json& s : list) {
        Statistic st;
        uint64_t rate = 0;
        // A statistic is either a list such as ["rx", 100, 5] or an object with name, value and
        // rate. A value or rate that is left out or unreadable is 0.
        if (s.is_array() && !s.empty() && s[0].is_string()) {
            st.name = s[0].get<std::string>();
            if (s.size() > 1) st.value = number(s[1]).value_or(0);
            if (s.size() > 2) rate = number(s[2]).value_or(0);
        } else if (s.is_object()) {
            st.name = textAt(s, "name");
            st.value = numberAt(s, "value", 0);
            rate = numberAt(s, "rate", 0);
        } else {
            // Skipping before either push keeps the statistics and rates the same length, which
            // now() needs because it pairs them by index.
            continue;
        }
        out.push_back(std::move(st));
        rates.push_back(rate);
    }
    return out;
}

// The rate at index k belongs to iface.statistics[k].
struct Parsed {
    Interface iface;            // statistic values as at `since`
    std::vector<uint64_t> rates;  // per statistic, per second
};

// n must be an object, since n.value() below throws on other types; parseAll checks this first.
// The index is used only to build a fallback MAC.
Parsed parse(const json& machine, const json& n, size_t index) {
    Parsed p;
    Interface& i = p.iface;
    i.name = textAt(n, "name");
    i.address = textAt(n, "address");
    // A family named in the description wins over the one found through the PCI vendor.
    i.family = familyFromText(textAt(n, "family"), familyFromPci(machine, i.address));
    i.driver = textAt(n, "driver");
    i.driverVersion = textAt(n, "driverVersion");
    i.firmwareVersion = textAt(n, "firmwareVersion");
    i.busInfo = textAt(n, "busInfo", i.address);
    std::string link = textAt(n, "link", "up");
    i.link = link == "down" ? Link::Down : link == "unknown" ? Link::Unknown : Link::Up;
    auto speed = n.find("speed");
    // A speed that is "unknown" or unreadable becomes kUnknownSpeed, and so does a missing one
    // unless the link is up. A missing speed on an up link keeps the default Interface starts
    // with.
    if (speed != n.end() && !(speed->is_string() && *speed == "unknown"))
        i.speed = static_cast<uint32_t>(number(*speed).value_or(kUnknownSpeed));
    else if (speed != n.end() || i.link != Link::Up)
        i.speed = kUnknownSpeed;
    std::string duplex = textAt(n, "duplex", "full");
    i.duplex = duplex == "half" ? 0 : duplex == "unknown" ? -1 : 1;
    i.port = static_cast<uint32_t>(numberAt(n, "port", 0));
    i.autoneg = numberAt(n, "autoneg", 1) != 0;
    i.wolSupported = static_cast<uint32_t>(numberAt(n, "wolSupported", 0));
    i.wolEnabled = static_cast<uint32_t>(numberAt(n, "wolEnabled", 0));
    i.sampleInterval = static_cast<uint32_t>(numberAt(n, "sampleInterval", 0));
    // The last two bytes carry the index, so interfaces without a MAC get distinct ones: index 3
    // ends in 00:03, index 258 in 01:02. The 0x02 in the first byte marks the address as locally
    // administered.
    std::array<uint8_t, 6> fallbackMac = {0x02, 0x1d, 0x9a, 0x00, static_cast<uint8_t>(index >> 8),
                                          static_cast<uint8_t>(index)};
    i.mac = parseMac(textAt(n, "mac")).value_or(fallbackMac);
    // This must follow the line above, as a missing permanent MAC takes whatever MAC was chosen
    // there.
    i.permanentMac = parseMac(textAt(n, "permanentMac")).value_or(i.mac);
    i.statistics = statisticsOf(n.value("statistics", json::array()), p.rates);
    if (auto it = n.find("inject"); it != n.end() && it->is_object()) i.inject = *it;
    return p;
}

// The interfaces of one description, parsed once.
struct Parsing {
    // Holding the description also keeps its address from being reused, so current() can tell a
    // new description by pointer alone.
    std::shared_ptr<const json> machine;
    std::optional<time_t> since;  // nics.countersSince
    std::vector<Parsed> list;
};

std::shared_ptr<const Parsing> parseAll(std::shared_ptr<const json> m) {
    auto out = std::make_shared<Parsing>();
    // Set before the early returns, so that a description without interfaces is cached as well and
    // not parsed again on each call.
    out->machine = m;
    if (!m || !m->is_object()) return out;
    auto nics = m->find("nics");
    if (nics == m->end() || !nics->is_object()) return out;
    // Presence decides here: a countersSince that does not read as a number counts as 0, not as
    // left out.
    if (nics->contains("countersSince")) out->since = static_cast<time_t>(numberAt(*nics, "countersSince", 0));
    auto list = nics->find("interfaces");
    if (list == nics->end() || !list->is_array()) return out;
    for (size_t k = 0; k < list->size(); ++k) {
        const json& n = (*list)[k];
        if (!n.is_object() || textAt(n, "name").empty()) continue;
        // k counts skipped entries too, so a fallback MAC depends on the place in the description,
        // not in the result.
        out->list.push_back(parse(*m, n, k));
    }
    return out;
}

// The parsing of the current description (parsed again only when the description changed).
std::shared_ptr<const Parsing> current() {
    // The mutex and the cache are never freed, so they stay usable while other static objects are
    // destroyed at exit.
    static std::mutex* mutex = new std::mutex;
    static std::shared_ptr<const Parsing>* cached = new std::shared_ptr<const Parsing>;
    std::shared_ptr<const json> m = machine();
    std::lock_guard<std::mutex> lock(*mutex);
    if (!*cached || (*cached)->machine != m) *cached = parseAll(m);
    return *cached;
}

// The interface with its statistic values at the host clock's present time.
Interface now(const Parsing& parsing, const Parsed& p) {
    // Work on a copy, because the parsing is shared with other callers and its values must stay
    // those at since.
    Interface i = p.iface;
    time_t since = parsing.since ? *parsing.since : defaultSince();
    time_t t = ORN::hostTime();
    // A clock at or before since gives 0 rather than a huge unsigned number. With value 100, rate
    // 5 and 10 seconds elapsed, the statistic reads 150.
    uint64_t elapsed = t > since ? static_cast<uint64_t>(t - since) : 0;
    for (size_t k = 0; k < i.statistics.size(); ++k) i.statistics[k].value += p.rates[k] * elapsed;
    return i;
}

}  // namespace

// An empty group looks the key up directly in inject. A missing group or key, or a value that does
// not read as a number, gives 0, so callers cannot tell these from an injected 0.
long Interface::injected(const std::string& group, const std::string& key) const {
    const json* scope = &inject;
    if (!group.empty()) {
        auto g = inject.find(group);
        if (g == inject.end() || !g->is_object()) return 0;
        scope = &*g;
    }
    auto it = scope->find(key);
    if (it == scope->end()) return 0;
    // Integers are taken directly and keep their sign; the rest goes through number(), so the text
    // "0x10" gives 16.
    if (it->is_number_integer()) return it->get<long>();
    return static_cast<long>(number(*it).value_or(0));
}

// Any other id is Classic, including the 0 that familyFromPci passes when a function has no
// vendorId.
Family familyOfVendor(unsigned long vendorId) {
    if (vendorId == 0x10DF || vendorId == 0x19A2) return Family::Emulex;
    if (vendorId == 0x15B3) return Family::Mellanox;
    return Family::Classic;
}

// The clock is read anew for each interface, so entries of one result may differ by a second.
std::vector<Interface> interfaces() {
    auto parsing = current();
    std::vector<Interface> out;
    for (const Parsed& p : parsing->list) out.push_back(now(*parsing, p));
    return out;
}

// The empty deleter leaves m with the caller. The results are copies made before the parsing goes
// away.
std::vector<Interface> interfacesOf(const json& m) {
    auto parsing = parseAll(std::shared_ptr<const json>(&m, [](const json*) {}));  // borrowed for the call
    std::vector<Interface> out;
    for (const Parsed& p : parsing->list) out.push_back(now(*parsing, p));
    return out;
}

// Without a family the first interface of that name is taken, in the order of the description.
std::optional<Interface> byName(const std::string& name, std::optional<Family> family) {
    auto parsing = current();
    for (const Parsed& p : parsing->list)
        if (p.iface.name == name && (!family || p.iface.family == *family)) return now(*parsing, p);
    return std::nullopt;
}

// The address is compared as text here, so "0:3:0.0" does not find an interface listed as
// "0000:03:00.0".
std::optional<Interface> byAddress(Family family, const std::string& address) {
    auto parsing = current();
    for (const Parsed& p : parsing->list)
        if (p.iface.family == family && p.iface.address == address) return now(*parsing, p);
    return std::nullopt;
}

// The family becomes the last part of a JSON pointer. A missing or unreadable result gives 0.
long initResult(const std::string& family) {
    json r = get("/nics/vmkmgmt/initResult/" + family, 0);
    return static_cast<long>(number(r).value_or(0));
}

}  // namespace hwsim::nics
