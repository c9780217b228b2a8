// The simulated SNIA HBA API: every call answers from the machine's "fchba" section as it stands
// at the call (README.md), in the records of <hbaapi.h>.
#include "HBA_GetLibraryPath.h"
#include "HbaBridgeControl.h"

#include "simrecords/Records.h"

#include "hbabridge/HbaApi.h"

#include <strings.h>
#include <algorithm>
#include <cctype>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

using json = nlohmann::json;
using Machine = std::shared_ptr<const json>;

constexpr HBA_UINT32 kApiVersion = 2;
// With at most 65534 adapters the highest index is 0xFFFD, so index + 1 stays within 16 bits and
// never becomes 0.
constexpr size_t kMostAdapters = 0xFFFE;  // the index + 1 fits the handle's low 16 bits

// Guards the handle map, g_loaded and g_sequence. The mutex is allocated and never freed, so calls
// made while static objects are being destroyed at exit still find it alive.
std::mutex& stateMutex() {
    static auto* m = new std::mutex;
    return *m;
}
// Hold stateMutex while using the map. It stores an index rather than a pointer to the record,
// because the machine may be replaced while a handle is open and each call looks the adapter up
// again in the current one.
std::map<HBA_HANDLE, size_t>& openHandles() {  // handle -> adapter index
    static auto* h = new std::map<HBA_HANDLE, size_t>;
    return *h;
}
bool g_loaded = false;  // once loaded, the library stays loaded for the process
// The sequence number of the latest open, guarded by stateMutex; HBA_OpenAdapter puts it into the
// handle's high bits.
uint32_t g_sequence = 0;
// Atomic, so that calls can count without taking stateMutex.
std::atomic<long> g_loads{0}, g_failedLoads{0}, g_frees{0}, g_opens{0}, g_failedOpens{0}, g_closes{0},
    g_adapterReads{0}, g_portReads{0}, g_statisticsReads{0};

// Returns a pointer into `machine`, good only while the caller keeps that machine alive. The value
// found may have any JSON type, so the caller has to check it.
const json* section(const json& machine, const char* name) {
    auto fc = machine.find("fchba");
    if (fc == machine.end() || !fc->is_object()) return nullptr;
    auto it = fc->find(name);
    return it != fc->end() ? &*it : nullptr;
}

// Null both for an index past the list and for an entry that is no object. Such an entry still
// counts in adapterCount, so the adapters after it keep their indexes.
const json* adapterAt(const json& machine, size_t index) {
    const json* list = simrecords::listOf(machine, "fchba", "adapters");
    if (!list || index >= list->size()) return nullptr;
    const json& a = (*list)[index];
    return a.is_object() ? &a : nullptr;
}

size_t adapterCount(const json& machine) {
    const json* list = simrecords::listOf(machine, "fchba", "adapters");
    return list ? std::min(list->size(), kMostAdapters) : 0;
}

// Only a JSON true switches a control on; the number 1 or the text "true" leaves it off.
bool flagged(const json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_boolean() && it->get<bool>();
}

// Reads the fields of one record into an HBA API record; `ok` turns false at the first field that
// is present but does not convert, which fails the call as a garbled record would.
class Fill {
public:
    // Keeps a reference to the record, which must therefore outlive the Fill. The API calls ensure
    // this by holding their Machine pointer until they return.
    explicit Fill(const json& record) : _record(record) {}
    bool ok() const { return _ok; }

    // A text, or an array of byte values written as they are; a text that fills the field has no
    // terminator.
    void text(const char* key, char* field, size_t width) {
        // Clearing the whole field first makes an absent key read as an empty text and ends a
        // shorter text with zeros.
        std::memset(field, 0, width);
        const json* v = find(key);
        if (!v) return;
        if (v->is_string()) {
            const std::string& s = v->get_ref<const std::string&>();
            // Copies at most the field's width: a 300-byte text in a 256-byte field gives its
            // first 256 bytes and no zero.
            std::memcpy(field, s.data(), std::min(width, s.size()));
        } else if (v->is_array()) {
            size_t n = 0;
            for (const json& b : *v) {
                uint8_t byte;
                if (!simrecords::integer(b, byte)) return fail();
                // Bytes past the width are dropped but still converted, so a bad value beyond the
                // end of the field fails the record too.
                if (n < width) field[n++] = static_cast<char>(byte);
            }
        } else {
            // A key that is present with null, a number or an object lands here; only a missing
            // key counts as absent.
            fail();
        }
    }
    template <class T>
    void integer(const char* key, T& out, T fallback = 0) {
        // The fallback goes in before the look-up, so an absent key needs no further step and the
        // field is never left unset.
        out = fallback;
        if (const json* v = find(key); v && !simrecords::integer(*v, out)) fail();
    }
    void wwn(const char* key, HBA_WWN& out, const HBA_WWN* fallback = nullptr) {
        // The caller's fallback or eight zero bytes stand unless the key is present. parseWwn
        // writes only after it has accepted the whole text, so a refused one does not leave half a
        // name behind.
        if (fallback) out = *fallback; else std::memset(&out, 0, sizeof out);
        const json* v = find(key);
        if (!v) return;
        // The type is tested first because get<std::string> throws on any other type, and the
        // callers are C functions.
        if (!v->is_string() || !hbabridge::parseWwn(v->get<std::string>(), out.wwn)) fail();
    }
    // An integer, or one of the names (names[i] is codes[i]), in any letter case.
    void code(const char* key, HBA_UINT32& out, HBA_UINT32 fallback, const char* const* names, const HBA_UINT32* codes,
              size_t count) {
        out = fallback;
        const json* v = find(key);
        if (!v) return;
        if (!v->is_string()) {
            // An integer is taken as it stands, without a look at `codes`, so a machine can report
            // values that have no name here.
            if (!simrecords::integer(*v, out)) fail();
            return;
        }
        for (size_t i = 0; i < count; ++i) {
            if (strcasecmp(v->get_ref<const std::string&>().c_str(), names[i]) == 0) {
                out = codes[i];
                return;
            }
        }
        // An unknown name fails the record instead of falling back, so a misspelt one is noticed.
        fail();
    }
    // A speed mask: an integer, a speed name or a list of names.
    void speed(const char* key, HBA_UINT32& out) {
        // Paired with `codes` by position. The bits do not rise with the speed: 10G is 0x4, below
        // 4G at 0x8. The name "unknown" stands for 0 and so adds nothing to a list.
        static const char* const names[] = {"1G", "2G", "4G", "8G", "10G", "16G", "not negotiated", "unknown"};
        static const HBA_UINT32 codes[] = {hbabridge::kSpeed1G, hbabridge::kSpeed2G, hbabridge::kSpeed4G,
                                           hbabridge::kSpeed8G, hbabridge::kSpeed10G, hbabridge::kSpeed16G,
                                           hbabridge::kSpeedNotNegotiated, 0};
        out = 0;
        const json* v = find(key);
        if (!v) return;
        if (!v->is_array()) return code(key, out, 0, names, codes, std::size(names));
        for (const json& e : *v) {
            // Wraps the element in an object of its own so that code() can look it up by key; the
            // list ["1G", "10G"] becomes 0x1 | 0x4 = 0x5. It has to be a named variable, since the
            // Fill below only refers to it.
            const json wrapped = {{"s", e}};
            Fill one(wrapped);
            HBA_UINT32 bit;
            one.code("s", bit, 0, names, codes, std::size(names));
            // The inner Fill keeps its own result, so its failure must be passed on here.
            if (!one.ok()) return fail();
            out |= bit;
        }
    }

private:
    const json* find(const char* key) const {
        auto it = _record.find(key);
        return it != _record.end() ? &*it : nullptr;
    }
    void fail() { _ok = false; }

    const json& _record;
    // Never set back to true, so a caller can fill all its fields and check ok() once at the end.
    bool _ok = true;
};

// Matched with kPortTypeCodes by position: "N_Port" is at index 3 and gives 5. The codes have
// gaps, so an index cannot stand in for the code. Extend both tables together, since the count
// passed to code() is taken from the names and a missing code would be read past the end.
const char* const kPortTypeNames[] = {"Unknown", "Other", "NotPresent", "N_Port", "NL_Port", "FL_Port",
                                      "F_Port",  "E_Port", "G_Port",    "L_Port", "PTP"};
const HBA_UINT32 kPortTypeCodes[] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 20, 21};
const char* const kPortStateNames[] = {"Unknown", "Online",  "Offline", "Bypassed",
                                       "Diagnostics", "LinkDown", "Error", "Loopback"};
const HBA_UINT32 kPortStateCodes[] = {1, 2, 3, 4, 5, 6, 7, 8};

// The adapter behind an open handle in `machine`, or the call's failure.
HBA_STATUS adapterOf(HBA_HANDLE handle, const Machine& machine, const json*& adapter) {
    size_t index;
    {
        // Held for the map look-up only. The machine is read without the lock, as the caller's
        // shared pointer keeps it alive.
        std::lock_guard<std::mutex> lock(stateMutex());
        auto it = openHandles().find(handle);
        if (it == openHandles().end()) return HBA_STATUS_ERROR_INVALID_HANDLE;
        index = it->second;
    }
    adapter = adapterAt(*machine, index);
    return adapter ? HBA_STATUS_OK : HBA_STATUS_ERROR_UNAVAILABLE;
}

const json* portAt(const json& adapter, HBA_UINT32 index) {
    auto it = adapter.find("ports");
    if (it == adapter.end() || !it->is_array() || index >= it->size()) return nullptr;
    return (*it)[index].is_object() ? &(*it)[index] : nullptr;
}

// Counts each entry of the list, even one that portAt refuses because it is no object.
size_t portCount(const json& adapter) {
    auto it = adapter.find("ports");
    return it != adapter.end() && it->is_array() ? it->size() : 0;
}

}  // namespace

extern "C" {

HBA_UINT32 HBA_GetVersion() { return kApiVersion; }

// Succeeds unless the machine's library section gives a loadResult, which is returned as it
// stands; one that does not convert becomes HBA_STATUS_ERROR. A failed load leaves g_loaded alone,
// so it does not undo an earlier success.
HBA_STATUS HBA_LoadLibrary() {
    Machine machine = simrecords::currentMachine();
    HBA_STATUS result = HBA_STATUS_OK;
    if (const json* library = section(*machine, "library"); library && library->is_object()) {
        auto it = library->find("loadResult");
        if (it != library->end() && !simrecords::integer(*it, result)) result = HBA_STATUS_ERROR;
    }
    if (result != HBA_STATUS_OK) {
        ++g_failedLoads;
        return result;
    }
    std::lock_guard<std::mutex> lock(stateMutex());
    g_loaded = true;
    ++g_loads;
    return HBA_STATUS_OK;
}

// Counted only: adapters keep working until the process ends, however loads and frees pair up.
HBA_STATUS HBA_FreeLibrary() {
    ++g_frees;
    return HBA_STATUS_OK;
}

// Gives 0 until a load has succeeded. This is the one call here that looks at g_loaded; opening an
// adapter or reading its name does not.
HBA_UINT32 HBA_GetNumberOfAdapters() {
    {
        std::lock_guard<std::mutex> lock(stateMutex());
        if (!g_loaded) return 0;
    }
    return static_cast<HBA_UINT32>(adapterCount(*simrecords::currentMachine()));
}

HBA_STATUS HBA_GetAdapterName(HBA_UINT32 index, char* name) {
    if (!name) return HBA_STATUS_ERROR_ARG;
    Machine machine = simrecords::currentMachine();
    if (index >= adapterCount(*machine)) return HBA_STATUS_ERROR_ILLEGAL_INDEX;
    const json* adapter = adapterAt(*machine, index);
    if (!adapter || flagged(*adapter, "failName") || !adapter->contains("name")) return HBA_STATUS_ERROR;
    Fill fill(*adapter);
    // Written straight into the caller's buffer, so all kAdapterNameSize bytes are overwritten,
    // even when the value then fails to convert.
    fill.text("name", name, hbabridge::kAdapterNameSize);
    return fill.ok() ? HBA_STATUS_OK : HBA_STATUS_ERROR;
}

// Opens the first adapter whose name equals `name` exactly. A null name skips the loop and counts
// as a failed open like an unknown one.
HBA_HANDLE HBA_OpenAdapter(char* name) {
    Machine machine = simrecords::currentMachine();
    const size_t count = adapterCount(*machine);
    for (size_t i = 0; name && i < count; ++i) {
        const json* adapter = adapterAt(*machine, i);
        std::string own;
        // contains() has to come before the [] look-up, because a const json must not be indexed
        // with a missing key.
        if (!adapter || !adapter->contains("name") || !simrecords::text((*adapter)["name"], own) || own != name)
            continue;
        // Leaves the loop rather than going on, so a later adapter with the same name is not
        // opened in its place.
        if (flagged(*adapter, "failOpen")) break;
        std::lock_guard<std::mutex> lock(stateMutex());
        // Runs from 1 to 0xFFFF and then starts again at 1, never giving 0. With the index below,
        // the first open of adapter 0 yields 0x10001 and a following open of adapter 1 yields
        // 0x20002. Opening one adapter twice in a row gives two handles that are closed
        // separately.
        g_sequence = g_sequence % 0xFFFF + 1;
        const HBA_HANDLE handle = (static_cast<HBA_HANDLE>(g_sequence) << 16) | static_cast<HBA_HANDLE>(i + 1);
        openHandles()[handle] = i;
        ++g_opens;
        return handle;
    }
    ++g_failedOpens;
    return HBA_HANDLE_INVALID;
}

void HBA_CloseAdapter(HBA_HANDLE handle) {
    std::lock_guard<std::mutex> lock(stateMutex());
    // erase returns 0 for a handle that is not open, so closing one twice has no effect and is
    // counted once.
    if (openHandles().erase(handle)) ++g_closes;
}

HBA_STATUS HBA_GetAdapterAttributes(HBA_HANDLE handle, HBA_ADAPTERATTRIBUTES* attributes) {
    Machine machine = simrecords::currentMachine();
    const json* adapter = nullptr;
    if (HBA_STATUS rc = adapterOf(handle, machine, adapter); rc != HBA_STATUS_OK) return rc;
    // Counted once the handle is known to be open, before the other checks, so a null record or a
    // failing control still counts as a read.
    ++g_adapterReads;
    if (!attributes) return HBA_STATUS_ERROR_ARG;
    if (flagged(*adapter, "failAttributes")) return HBA_STATUS_ERROR;
    // Filled locally and copied out only when every field converted, so a failed call leaves the
    // caller's record as it was. It is not cleared first: each Fill call sets its field even when
    // the key is absent.
    HBA_ADAPTERATTRIBUTES a;
    Fill fill(*adapter);
    fill.text("manufacturer", a.Manufacturer, sizeof a.Manufacturer);
    fill.text("serialNumber", a.SerialNumber, sizeof a.SerialNumber);
    fill.text("model", a.Model, sizeof a.Model);
    fill.text("modelDescription", a.ModelDescription, sizeof a.ModelDescription);
    fill.wwn("nodeWWN", a.NodeWWN);
    fill.text("nodeSymbolicName", a.NodeSymbolicName, sizeof a.NodeSymbolicName);
    fill.text("hardwareVersion", a.HardwareVersion, sizeof a.HardwareVersion);
    fill.text("driverVersion", a.DriverVersion, sizeof a.DriverVersion);
    fill.text("optionROMVersion", a.OptionROMVersion, sizeof a.OptionROMVersion);
    fill.text("firmwareVersion", a.FirmwareVersion, sizeof a.FirmwareVersion);
    fill.integer("vendorSpecificID", a.VendorSpecificID);
    // The machine may claim another number than its list holds; the port calls go by the list.
    fill.integer("numberOfPorts", a.NumberOfPorts, static_cast<HBA_UINT32>(portCount(*adapter)));
    fill.text("driverName", a.DriverName, sizeof a.DriverName);
    if (!fill.ok()) return HBA_STATUS_ERROR;
    *attributes = a;
    return HBA_STATUS_OK;
}

HBA_STATUS HBA_GetAdapterPortAttributes(HBA_HANDLE handle, HBA_UINT32 portIndex, HBA_PORTATTRIBUTES* attributes) {
    Machine machine = simrecords::currentMachine();
    const json* adapter = nullptr;
    if (HBA_STATUS rc = adapterOf(handle, machine, adapter); rc != HBA_STATUS_OK) return rc;
    ++g_portReads;
    if (!attributes) return HBA_STATUS_ERROR_ARG;
    const json* port = portAt(*adapter, portIndex);
    if (!port) return HBA_STATUS_ERROR_ILLEGAL_INDEX;
    // The port's own flag. The adapter's failAttributes does not affect this call.
    if (flagged(*port, "failAttributes")) return HBA_STATUS_ERROR;
    HBA_ADAPTERATTRIBUTES owner;
    Fill adapterFill(*adapter);
    // Must be read before the port's own node WWN, which falls back to it.
    adapterFill.wwn("nodeWWN", owner.NodeWWN);
    HBA_PORTATTRIBUTES p;
    // Fields of the record that no call below sets are returned as zero.
    std::memset(&p, 0, sizeof p);
    Fill fill(*port);
    fill.wwn("nodeWWN", p.NodeWWN, &owner.NodeWWN);
    fill.wwn("portWWN", p.PortWWN);
    fill.integer("fcId", p.PortFcId);
    fill.code("type", p.PortType, 1, kPortTypeNames, kPortTypeCodes, std::size(kPortTypeNames));
    fill.code("state", p.PortState, 1, kPortStateNames, kPortStateCodes, std::size(kPortStateNames));
    fill.integer("classOfService", p.PortSupportedClassofService);
    fill.text("symbolicName", p.PortSymbolicName, sizeof p.PortSymbolicName);
    fill.text("osDeviceName", p.OSDeviceName, sizeof p.OSDeviceName);
    fill.speed("supportedSpeed", p.PortSupportedSpeed);
    fill.speed("speed", p.PortSpeed);
    fill.integer("maxFrameSize", p.PortMaxFrameSize);
    fill.wwn("fabricName", p.FabricName);
    fill.integer("discoveredPorts", p.NumberofDiscoveredPorts);
    // A garbled node WWN on the adapter fails the call even if the port has one of its own.
    if (!fill.ok() || !adapterFill.ok()) return HBA_STATUS_ERROR;
    *attributes = p;
    return HBA_STATUS_OK;
}

HBA_STATUS HBA_GetPortStatistics(HBA_HANDLE handle, HBA_UINT32 portIndex, HBA_PORTSTATISTICS* statistics) {
    Machine machine = simrecords::currentMachine();
    const json* adapter = nullptr;
    if (HBA_STATUS rc = adapterOf(handle, machine, adapter); rc != HBA_STATUS_OK) return rc;
    ++g_statisticsReads;
    if (!statistics) return HBA_STATUS_ERROR_ARG;
    const json* port = portAt(*adapter, portIndex);
    if (!port) return HBA_STATUS_ERROR_ILLEGAL_INDEX;
    if (flagged(*port, "failStatistics")) return HBA_STATUS_ERROR;
    // Static, because `counters` may refer to it. A port without statistics is read from this
    // empty object and reports 0 in each counter set below.
    static const json kNone = json::object();
    auto it = port->find("statistics");
    const json& counters = it != port->end() && it->is_object() ? *it : kNone;
    if (it != port->end() && !it->is_object()) return HBA_STATUS_ERROR;
    HBA_PORTSTATISTICS s;
    Fill fill(counters);
    fill.integer("secondsSinceLastReset", s.SecondsSinceLastReset);
    fill.integer("txFrames", s.TxFrames);
    fill.integer("txWords", s.TxWords);
    fill.integer("rxFrames", s.RxFrames);
    fill.integer("rxWords", s.RxWords);
    fill.integer("lipCount", s.LIPCount);
    fill.integer("nosCount", s.NOSCount);
    fill.integer("errorFrames", s.ErrorFrames);
    fill.integer("dumpedFrames", s.DumpedFrames);
    fill.integer("linkFailures", s.LinkFailureCount);
    fill.integer("lossOfSync", s.LossOfSyncCount);
    fill.integer("lossOfSignal", s.LossOfSignalCount);
    fill.integer("primitiveSeqProtocolErrors", s.PrimitiveSeqProtocolErrCount);
    fill.integer("invalidTxWords", s.InvalidTxWordCount);
    fill.integer("invalidCRCs", s.InvalidCRCCount);
    if (!fill.ok()) return HBA_STATUS_ERROR;
    *statistics = s;
    return HBA_STATUS_OK;
}

// Takes the adapter's index, not a handle, so it works without an open adapter.
HBA_STATUS HBA_GetLibraryPath(HBA_UINT32 adapterIndex, char* path) {
    if (!path) return HBA_STATUS_ERROR_ARG;
    Machine machine = simrecords::currentMachine();
    if (adapterIndex >= adapterCount(*machine)) return HBA_STATUS_ERROR_ILLEGAL_INDEX;
    const json* adapter = adapterAt(*machine, adapterIndex);
    if (!adapter || !adapter->contains("libraryPath")) return HBA_STATUS_ERROR;
    Fill fill(*adapter);
    fill.text("libraryPath", path, HBA_LIBRARY_PATH_SIZE);
    return fill.ok() ? HBA_STATUS_OK : HBA_STATUS_ERROR;
}

}  // extern "C"

namespace hbabridge {

bool parseWwn(const std::string& text, uint8_t out[8]) {
    std::string digits;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A colon is accepted only at indexes 2, 5 and so on up to 20 of a 23-character text,
        // eight pairs with seven colons. Anywhere else it falls through to the digit check and is
        // refused.
        if (c == ':' && i % 3 == 2 && text.size() == 23) continue;
        // The cast matters because isxdigit is undefined for negative values, which a plain char
        // can have.
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        digits += c;
    }
    // A 23-character text with a digit in place of a colon gets this far, but has more than 16
    // digits and is refused here.
    if (digits.size() != 16 || (text.size() != 16 && text.size() != 23)) return false;
    // Each pair of digits is one byte, first pair first: "20" becomes 0x20. stoul cannot throw, as
    // every character is known to be a hexadecimal digit.
    for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(std::stoul(digits.substr(2 * i, 2), nullptr, 16));
    return true;
}

// The counts are read one after another, so while other threads make calls they need not belong to
// the same moment.
Counters counters() {
    Counters c;
    c.loads = g_loads;
    c.failedLoads = g_failedLoads;
    c.frees = g_frees;
    c.opens = g_opens;
    c.failedOpens = g_failedOpens;
    c.closes = g_closes;
    {
        std::lock_guard<std::mutex> lock(stateMutex());
        c.openHandles = static_cast<long>(openHandles().size());
    }
    c.adapterReads = g_adapterReads;
    c.portReads = g_portReads;
    c.statisticsReads = g_statisticsReads;
    return c;
}

// Handles opened before a reset stay open and count in `closes` when they are closed, so `closes`
// can then exceed `opens`.
void resetCounters() {
    for (std::atomic<long>* n : {&g_loads, &g_failedLoads, &g_frees, &g_opens, &g_failedOpens, &g_closes,
                                 &g_adapterReads, &g_portReads, &g_statisticsReads})
        *n = 0;
}

}  // namespace hbabridge
