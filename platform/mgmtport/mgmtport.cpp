// The simulated management controller: every answer comes from the machine's "bmc" section.
#include "mgmtport.h"

#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"
#include "MgmtportControl.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>

using json = nlohmann::json;

// BMC_str_to_physloc stores this value when parsing fails. The text "FF-FF-FF-FF-FF-FF-FF-FF"
// parses to the same bytes with result 0, so only the return code tells the two apart.
const physloc_t BMC_physloc_NULL = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

namespace {

constexpr uint32_t kOpenState = 0x4F50454E;  // "OPEN"

// Never destroyed: handles may still be closed by other libraries' static destructors.
std::mutex& handlesMutex() {
    static std::mutex* m = new std::mutex;
    return *m;
}
// Holds the addresses of open handles; read or change it only with handlesMutex() held.
std::set<const BMC_handle_t*>& openHandles() {
    static auto* s = new std::set<const BMC_handle_t*>;
    return *s;
}

// Atomic because several are raised without handlesMutex() held. The number of open handles is not
// kept here but taken from the set.
std::atomic<long> g_opens{0}, g_failedOpens{0}, g_closes{0}, g_zmCalls{0}, g_sensorReads{0};

// Needs both the state mark and the registered address: a byte copy of an open handle carries the
// mark but is not in the set. It takes handlesMutex() itself, and that mutex is not recursive, so
// never call it with the lock held.
bool isOpen(const BMC_handle_t* h) {
    std::lock_guard<std::mutex> lock(handlesMutex());
    return h && h->state == kOpenState && openHandles().count(h) != 0;
}

// Gives the fallback when obj is no object, the key is absent or the value does not convert.
// Callers narrow the result themselves, so 0x1FF stored in a one-byte field becomes 0xFF.
uint64_t field(const json& obj, const char* key, uint64_t fallback = 0) {
    if (!obj.is_object()) return fallback;
    auto it = obj.find(key);
    return it == obj.end() ? fallback : hwsim::number(*it).value_or(fallback);
}

// A value that is not a string gives the fallback, but an empty string that is present is returned
// as it is.
std::string text(const json& obj, const char* key, const std::string& fallback = "") {
    if (!obj.is_object()) return fallback;
    auto it = obj.find(key);
    return (it != obj.end() && it->is_string()) ? it->get<std::string>() : fallback;
}

// Bounded copy that always terminates the field.
template <size_t N>
void copyText(char (&dest)[N], const std::string& src) {
    // N is deduced from the array, so a plain pointer does not compile. Longer text is cut to N -
    // 1 bytes.
    size_t n = src.size() < N - 1 ? src.size() : N - 1;
    std::memcpy(dest, src.data(), n);
    dest[n] = '\0';
}

// "2.72" -> major 2, minor 0x72 (the minor revision is BCD).
void parseFirmware(const std::string& version, uint8_t& major, uint8_t& minor) {
    unsigned a = 0, b = 0;
    major = minor = 0;
    // One number is enough: "2" gives minor 0. At most two hex digits are read for the minor, so
    // the digits 72 become 0x72. Text without a leading number leaves both at 0.
    if (std::sscanf(version.c_str(), "%u.%2x", &a, &b) >= 1) {
        major = static_cast<uint8_t>(a);
        minor = static_cast<uint8_t>(b);
    }
}

// "2.0" -> 0x20.
uint8_t parseIpmiVersion(const std::string& version) {
    unsigned a = 0, b = 0;
    if (std::sscanf(version.c_str(), "%u.%u", &a, &b) < 1) return 0;
    // Each part keeps four bits, major on top: "1.5" gives 0x15 and "2" gives 0x20.
    return static_cast<uint8_t>(((a & 0xF) << 4) | (b & 0xF));
}

// The "bmc" section of the current machine, or null.
const json* bmcSection(const json& machine) {
    // The result points into machine, so callers keep the shared_ptr from hwsim::machine() alive
    // while they use it.
    if (!machine.is_object()) return nullptr;
    auto it = machine.find("bmc");
    return (it != machine.end() && it->is_object()) ? &*it : nullptr;
}

// Returns a shared empty object when there are no controls, so lookups through field() simply fall
// back to "nothing forced".
const json& controls(const json& bmc) {
    static const json empty = json::object();
    auto it = bmc.find("controls");
    return (it != bmc.end() && it->is_object()) ? *it : empty;
}

// Appends at sensorCount, which BMC_open has just zeroed. Entries that are not objects take no
// slot, and those beyond BMC_MAX_SENSORS are ignored. Only descriptive data is copied;
// BMC_sensor_read fetches readings from the machine.
void loadSensors(const json& bmc, BMC_handle_t* h) {
    auto it = bmc.find("sensors");
    if (it == bmc.end() || !it->is_array()) return;
    for (const json& s : *it) {
        if (h->sensorCount >= BMC_MAX_SENSORS) break;
        if (!s.is_object()) continue;
        BMC_sensor_record_t& r = h->sensors[h->sensorCount++];
        r.number = static_cast<uint8_t>(field(s, "number"));
        r.sensorType = static_cast<uint8_t>(field(s, "sensorType"));
        r.eventReadingType = static_cast<uint8_t>(field(s, "eventReadingType"));
        r.entityId = static_cast<uint8_t>(field(s, "entityId"));
        r.entityInstance = static_cast<uint8_t>(field(s, "entityInstance"));
        copyText(r.name, text(s, "name"));
    }
}

// Copies the values once, at open; they stay in the handle as they are until it is opened again.
void fillDeviceInfo(const json& bmc, BMC_handle_t* h) {
    h->deviceId = static_cast<uint8_t>(field(bmc, "deviceId"));
    h->deviceRevision = static_cast<uint8_t>(field(bmc, "deviceRevision"));
    parseFirmware(text(bmc, "firmwareVersion"), h->firmwareMajor, h->firmwareMinor);
    // An IPMI manufacturer id has 20 bits, so higher bits are cleared; 0xB85C passes unchanged.
    h->manufacturerId = static_cast<uint32_t>(field(bmc, "manufacturerId") & 0xFFFFF);
    h->ipmiVersion = parseIpmiVersion(text(bmc, "ipmiVersion", "2.0"));
    h->productId = static_cast<uint16_t>(field(bmc, "productId"));
    h->auxFirmware = static_cast<uint32_t>(field(bmc, "auxFirmware"));
    copyText(h->systemGuid, text(bmc, "guid"));
    copyText(h->productName, text(bmc, "productName"));
    copyText(h->firmwareVersion, text(bmc, "firmwareVersion"));
    copyText(h->serialNumber, text(bmc, "serialNumber"));
    h->modelCode = static_cast<uint32_t>(field(bmc, "modelCode"));
    h->bladeIndicator = static_cast<uint32_t>(field(bmc, "blade"));
}

void appendJournal(const json& entry) {
    // Command and argument bytes come from the caller and may not be valid UTF-8. The strict
    // handler would throw on them; this one substitutes a replacement character. The indent of -1
    // keeps the entry on one line.
    hwsim::appendJournalLine(mgmtport::zmJournalPath(), entry.dump(-1, ' ', false, json::error_handler_t::replace));
}

// Writes text and its NUL into an output buffer; false when it does not fit.
bool writeOutput(ZM_CLI_output_t* out, const std::string& text) {
    // The NUL needs room too: "ok\n" takes a capacity of 4. The buffer is left alone when the text
    // does not fit.
    if (static_cast<uint64_t>(out->capacity) < text.size() + 1) return false;
    std::memcpy(out->buffer, text.c_str(), text.size() + 1);
    return true;
}

}  // namespace

namespace mgmtport {

Counters counters() {
    Counters c;
    c.opens = g_opens.load();
    c.failedOpens = g_failedOpens.load();
    c.closes = g_closes.load();
    c.zmCalls = g_zmCalls.load();
    c.sensorReads = g_sensorReads.load();
    // The lock covers only the set. The atomics are loaded one by one, so counts taken while other
    // threads work may belong to slightly different moments.
    std::lock_guard<std::mutex> lock(handlesMutex());
    c.openHandles = static_cast<long>(openHandles().size());
    return c;
}

// After a reset, closes can exceed opens, since handles opened earlier may still be closed.
void resetCounters() {
    g_opens = 0;
    g_failedOpens = 0;
    g_closes = 0;
    g_zmCalls = 0;
    g_sensorReads = 0;
}

std::string zmJournalPath() { return ORN::hostPath("/var/log/orn/zmcli.jsonl"); }

}  // namespace mgmtport

extern "C" {

// Byte 7 is printed first. The text has 23 characters, eight pairs and seven dashes, plus the NUL;
// out must have room for BMC_PHYSLOC_STR_SIZE.
int BMC_physloc_to_str(const physloc_t* location, char* out) {
    if (!location || !out) return -1;
    const uint8_t* b = location->byte;
    std::snprintf(out, BMC_PHYSLOC_STR_SIZE, "%02X-%02X-%02X-%02X-%02X-%02X-%02X-%02X", b[7], b[6], b[5], b[4], b[3],
                  b[2], b[1], b[0]);
    return 0;
}

// Accepts exactly eight two-digit hex pairs joined by dashes, in either case. Except when location
// is null, the target is written even on failure, so a caller that wants to keep its old value
// parses into a local first, as physlocFromJson does.
int BMC_str_to_physloc(const char* in, physloc_t* location) {
    if (!location) return -1;
    auto hexValue = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    physloc_t parsed;
    bool ok = in != nullptr;
    for (int i = 0; ok && i < 8; ++i) {
        const char* p = in + 3 * i;
        // Each character is read only if the one before it was a hex digit, so a short string is
        // never read past its NUL. The 'x' stands for a separator that matches neither '-' nor the
        // end.
        int hi = hexValue(p[0]);
        int lo = hi < 0 ? -1 : hexValue(p[1]);
        char sep = lo < 0 ? 'x' : p[2];
        // The eighth pair must be followed by the NUL, so trailing text is rejected. The first
        // pair goes to byte 7, the last to byte 0.
        if (hi < 0 || lo < 0 || sep != (i < 7 ? '-' : '\0')) ok = false;
        else parsed.byte[7 - i] = static_cast<uint8_t>(hi << 4 | lo);
    }
    *location = ok ? parsed : BMC_physloc_NULL;
    return ok ? 0 : -1;
}

int BMC_open(BMC_handle_t* handle, int device, int flags) {
    if (!handle) {
        ++g_failedOpens;
        return BMC_ERR_INVALID;
    }
    std::shared_ptr<const json> machine = hwsim::machine();
    const json* bmc = machine ? bmcSection(*machine) : nullptr;
    int code = 0;
    if (!bmc || device != 0 || field(*bmc, "present", 1) == 0) code = BMC_ERR_NODEV;
    if (bmc) {
        // A forced code replaces BMC_ERR_NODEV as well, but it needs a "bmc" section to be found
        // in.
        int forced = static_cast<int>(field(controls(*bmc), "openError"));
        if (forced != 0) code = forced;
    }

    std::lock_guard<std::mutex> lock(handlesMutex());
    // Opening a handle again drops its earlier registration without counting a close. The handle
    // is wiped before the result is checked, so after a failed open it is zeroed and not open.
    openHandles().erase(handle);
    std::memset(handle, 0, sizeof(*handle));
    if (code != 0) {
        ++g_failedOpens;
        return code;
    }
    // bmc cannot be null here: a missing section has already set a nonzero code.
    fillDeviceInfo(*bmc, handle);
    if (flags & BMC_OPEN_SENSORS) loadSensors(*bmc, handle);
    handle->openFlags = static_cast<uint32_t>(flags);
    handle->state = kOpenState;
    openHandles().insert(handle);
    ++g_opens;
    return 0;
}

int BMC_close(BMC_handle_t* handle) {
    if (!handle) return BMC_ERR_INVALID;
    std::lock_guard<std::mutex> lock(handlesMutex());
    // The address is removed only if the state mark matches. A second close, or a close of a
    // copied handle, gives BMC_ERR_NOT_OPEN and is not counted.
    if (handle->state != kOpenState || openHandles().erase(handle) == 0) return BMC_ERR_NOT_OPEN;
    handle->state = 0;
    ++g_closes;
    return 0;
}

// Returns string literals, never null, so callers must not free them. A forced code outside the
// list gets the default text.
const char* BMC_strerror(int code) {
    switch (code) {
    case 0: return "Success";
    case BMC_ERR_INVALID: return "Invalid argument";
    case BMC_ERR_NODEV: return "No management controller found";
    case BMC_ERR_ACCESS: return "Management controller interface not accessible";
    case BMC_ERR_BUSY: return "Management controller busy";
    case BMC_ERR_TIMEOUT: return "Management controller did not answer in time";
    case BMC_ERR_NOT_OPEN: return "Management controller handle not open";
    case BMC_ERR_NO_SENSOR: return "No such sensor";
    case BMC_ERR_READING_UNAVAILABLE: return "Sensor reading unavailable";
    default: return "Unknown management controller error";
    }
}

int BMC_sensor_read(BMC_handle_t* handle, const BMC_sensor_record_t* record, BMC_sensor_reading_t* reading) {
    // Counted before any check, so rejected calls are included.
    ++g_sensorReads;
    if (!handle || !record || !reading) return BMC_ERR_INVALID;
    if (!isOpen(handle)) return BMC_ERR_NOT_OPEN;
    std::shared_ptr<const json> machine = hwsim::machine();
    const json* bmc = machine ? bmcSection(*machine) : nullptr;
    if (!bmc) return BMC_ERR_NODEV;
    auto it = bmc->find("sensors");
    if (it == bmc->end() || !it->is_array()) return BMC_ERR_NO_SENSOR;
    for (const json& s : *it) {
        // The fallback 0x100 is larger than a one-byte number can be, so an entry without a number
        // never matches. With duplicate numbers the first entry answers.
        if (!s.is_object() || field(s, "number", 0x100) != record->number) continue;
        int forced = static_cast<int>(field(s, "readError"));
        // Returns before the reading is touched, so a forced error leaves the caller's struct as
        // it was.
        if (forced != 0) return forced;
        std::memset(reading, 0, sizeof(*reading));
        reading->raw = static_cast<uint8_t>(field(s, "raw"));
        // Keeps the low 15 bits: 0xFFFF becomes 0x7FFF.
        reading->states = static_cast<uint16_t>(field(s, "states") & 0x7FFF);
        auto v = s.find("value");
        // Without a numeric "value" the raw byte serves as the reading: raw 40 gives 40.0.
        reading->value = (v != s.end() && v->is_number()) ? v->get<double>() : reading->raw;
        reading->flags = BMC_READING_VALID;
        return 0;
    }
    return BMC_ERR_NO_SENSOR;
}

// Reports on two levels: the return value says whether the interface delivered an answer, and
// responseCode says how the command itself ended. A command can fail with a nonzero response code
// while this returns 0.
int ZM_CLI_Exec(BMC_handle_t* handle, const ZM_CLI_request_t* request, uint8_t* responseCode,
                ZM_CLI_output_t* stdoutDesc, ZM_CLI_output_t* stderrDesc) {
    ++g_zmCalls;
    if (!request) return ZM_ERR_BAD_REQUEST;
    // The length is bounded by the array. A length equal to the array size means there is no NUL,
    // and such a request is refused below, though still journaled.
    const size_t commandLength = strnlen(request->command, sizeof(request->command));
    const size_t argsLength = strnlen(request->args, sizeof(request->args));
    json entry = {{"time", static_cast<long long>(ORN::hostTime())},
                  {"command", std::string(request->command, commandLength)},
                  {"args", std::string(request->args, argsLength)}};
    // Every return past the null request check goes through here, so refused calls are journaled
    // too. responseCode is read only for result 0, which is passed once the pointer has been
    // checked and the code stored.
    auto finish = [&](int result) {
        entry["result"] = result;
        if (result == 0) entry["responseCode"] = *responseCode;
        appendJournal(entry);
        return result;
    };

    if (!isOpen(handle)) return finish(ZM_ERR_NOT_OPEN);
    if (!responseCode || commandLength == 0 || commandLength == sizeof(request->command) ||
        argsLength == sizeof(request->args))
        return finish(ZM_ERR_BAD_REQUEST);
    if (!stdoutDesc || !stderrDesc || !stdoutDesc->buffer || !stderrDesc->buffer) return finish(ZM_ERR_NULL_BUFFER);

    std::shared_ptr<const json> machine = hwsim::machine();
    const json* bmc = machine ? bmcSection(*machine) : nullptr;
    static const json empty = json::object();
    const json& ctl = bmc ? controls(*bmc) : empty;
    // A forced interface error returns before the output buffers and responseCode are written.
    int result = static_cast<int>(field(ctl, "zmResult"));
    if (result != 0) return finish(result);

    const uint8_t code = static_cast<uint8_t>(field(ctl, "zmResponseCode"));
    // The contains() check is needed because operator[] on a const json must not be given a
    // missing key.
    const json& zm = (bmc && bmc->contains("zm")) ? (*bmc)["zm"] : empty;
    const std::string command(request->command, commandLength);
    // Texts from the machine are used whatever the code. Otherwise, for MPEventGen, code 0 gives
    // stdout "MPEventGen completed\n" and an empty stderr, while code 5 gives an empty stdout and
    // stderr "MPEventGen failed with response code 5\n".
    std::string out = text(zm, "stdout", code == 0 ? command + " completed\n" : "");
    std::string err = text(zm, "stderr", code == 0 ? "" : command + " failed with response code " +
                                                             std::to_string(code) + "\n");
    // stdout is written first, so it may already be filled when stderr does not fit; responseCode
    // is then left unset.
    if (!writeOutput(stdoutDesc, out) || !writeOutput(stderrDesc, err)) return finish(ZM_ERR_BUFFER_SMALL);
    *responseCode = code;
    return finish(0);
}

}  // extern "C"
