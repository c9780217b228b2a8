// The simulated telvolib: each adapter's PCI address from the machine's "fchba" section.
#include "telvolib.h"

#include "TelvoControl.h"
#include "simrecords/Records.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

using json = nlohmann::json;

std::mutex g_mutex;
std::map<unsigned int, long> g_callsFor;  // vendor handle -> calls so far
std::atomic<long> g_calls{0}, g_failures{0};

void say(char* message, const std::string& text) {
    if (!message) return;
    std::memset(message, 0, TELVO_MESSAGE_SIZE);
    std::memcpy(message, text.data(), std::min<size_t>(text.size(), TELVO_MESSAGE_SIZE));
}

int fail(char* message, int code, const std::string& text) {
    ++g_failures;
    say(message, text);
    return code;
}

long integerAt(const json* object, const char* key) {
    if (!object || !object->is_object()) return 0;
    auto it = object->find(key);
    long n = 0;
    return it != object->end() && simrecords::integer(*it, n) ? n : 0;
}

}  // namespace

extern "C" int getTelvoPCIInfo(const char* libraryPath, unsigned int vendorHandle, uint32_t* reserved, uint8_t* bus,
                               uint8_t* devfn, uint8_t* segment, char* message) {
    ++g_calls;
    long call;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        call = ++g_callsFor[vendorHandle];
    }
    const std::string handleText = std::to_string(vendorHandle);
    if (!libraryPath || !bus || !devfn || !segment) return fail(message, 22, "missing argument");
    std::shared_ptr<const json> machine = simrecords::currentMachine();
    const json* list = simrecords::listOf(*machine, "fchba", "adapters");
    if (!list || vendorHandle == 0 || vendorHandle > list->size() || !(*list)[vendorHandle - 1].is_object())
        return fail(message, 2, "no adapter for vendor handle " + handleText);
    const json& adapter = (*list)[vendorHandle - 1];
    std::string path;
    if (!adapter.contains("libraryPath") || !simrecords::text(adapter["libraryPath"], path) || path != libraryPath)
        return fail(message, 2, "vendor handle " + handleText + " is not served by " + std::string(libraryPath));
    const json* controls = adapter.contains("telvo") ? &adapter["telvo"] : nullptr;
    if (long code = integerAt(controls, "fail")) return fail(message, static_cast<int>(code), "access refused");
    if (call <= integerAt(controls, "failFirst")) return fail(message, 1, "device busy");
    std::string address;
    unsigned s = 0, b = 0, d = 0, f = 0;
    char end = 0;
    if (!adapter.contains("pci") || !simrecords::text(adapter["pci"], address) ||
        std::sscanf(address.c_str(), "%x:%x:%x.%x%c", &s, &b, &d, &f, &end) != 4 || s > 0xff || b > 0xff ||
        d > 0x1f || f > 7)
        return fail(message, 5, "no PCI function for vendor handle " + handleText);
    *bus = static_cast<uint8_t>(b);
    *devfn = static_cast<uint8_t>(d << 3 | f);
    *segment = static_cast<uint8_t>(s);
    if (reserved) *reserved = 0;
    std::string text = "PCI function " + address + " of " + path;
    if (controls && controls->is_object() && controls->contains("message"))
        simrecords::text((*controls)["message"], text);
    say(message, text);
    return 0;
}

namespace telvolib {

Counters counters() { return {g_calls.load(), g_failures.load()}; }

void resetCounters() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_callsFor.clear();
    g_calls = 0;
    g_failures = 0;
}

}  // namespace telvolib
