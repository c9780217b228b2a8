/*
 * Walks the management processors listed in the simulated machine and hands each out as a data
 * object, whose getters then answer from stored values. One table ties a getter's name to its
 * place in the record, its type and the refresh that reads it again; the walk and the refreshes
 * both fill values through it. A data object holds its values behind a shared pointer to const,
 * which is replaced as a whole under the object's lock, so a getter works on one consistent set.
 * The adapter keeps a single walk position, restarted by getFirstData and shared by its callers. A
 * refresh finds its record through the identity stored in the copy.
 */
#include "MPMRA.h"

#include "MPControls.h"

#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"
#include "simrecords/Records.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

using json = nlohmann::json;

// The values of one data object. A copy names its processor (by id, or by position when the
// record has none) so that a refresh finds it again.
struct MPMRAValues {
    // Stays false in a data object that no walk has filled; such a copy names no record, and
    // refreshing it fails.
    bool named = false;
    bool hasId = false;
    long long id = 0;
    size_t position = 0;

    // The maps are keyed by getter name, and a missing key means the getter is unfilled and
    // returns an error. Booleans and enumerations are kept in number, as integers.
    std::map<std::string, std::string> text;
    std::map<std::string, long long> number;
    std::map<std::string, std::vector<std::string>> textList;
    std::map<std::string, std::vector<long long>> numberList;
    std::map<std::string, std::vector<MP_PCIData>> pci;

    // Erases from all five maps, as the name alone does not tell which kind of value it has.
    void forget(const std::string& getter) {
        text.erase(getter);
        number.erase(getter);
        textList.erase(getter);
        numberList.erase(getter);
        pci.erase(getter);
    }
};

namespace {

// The walk's return codes: kNoMore is the normal end of the list, kFailed an error. The getters
// and refreshes use kFailed too.
constexpr int kNoMore = 2;
constexpr int kFailed = 1;

enum class Kind { Text, Int, U16, U32, Long, Bool, TextList, U16List, IntList, Pci };
// The groups in which values are refreshed. A field belongs to one group, and the full walk reads
// them all.
enum class Part { Walk, Status, Ip, Firmware, Nic };

struct Field {
    const char* getter;
    const char* pointer;  // below the processor's record
    Kind kind;
    Part part;            // the refresh that reads it again; Walk: only the walk
};

// The first column is the key under which the value is stored and looked up, so it must be spelled
// exactly like the getter: the getter macros build the key from the method's name. A misspelt row
// would leave its getter unfilled for good. "nicCondition" has no getter and is read by refresh
// alone.
const Field kFields[] = {
    {"getMPProductName", "/productName", Kind::Text, Part::Walk},
    {"getMPFirmwareFamily", "/firmware/family", Kind::Text, Part::Walk},
    {"getMPUID", "/uid", Kind::Text, Part::Walk},
    {"getMPPermanentAddr", "/permanentAddress", Kind::Text, Part::Walk},
    {"getMPLicenseKey", "/licenseKey", Kind::Text, Part::Walk},
    {"getMPType", "/type", Kind::Int, Part::Walk},
    {"getMPLicense", "/license", Kind::Int, Part::Walk},
    {"getMPHackerAttemptThreshold", "/hackerAttemptThreshold", Kind::U16, Part::Walk},
    {"getMPHWVer", "/hwVersion", Kind::U32, Part::Walk},
    {"getMPProtocols", "/protocols", Kind::IntList, Part::Walk},
    {"getPCIInfo", "/pci", Kind::Pci, Part::Walk},

    {"getMPEnabled", "/enabled", Kind::Int, Part::Status},
    {"getMPHackerAttemptThresholdExceeded", "/hackerAttemptThresholdExceeded", Kind::Bool, Part::Status},
    {"getMPSelfTestError", "/selfTestError", Kind::U32, Part::Status},
    {"getMPInterfaceError", "/interfaceError", Kind::Bool, Part::Status},

    {"getMPHostName", "/hostName", Kind::Text, Part::Ip},
    {"getMPURL", "/url", Kind::Text, Part::Ip},
    {"getMPIPv4Addr", "/ipv4/address", Kind::Text, Part::Ip},
    {"getMPIPv4SubnetMask", "/ipv4/subnetMask", Kind::Text, Part::Ip},
    {"getMPIPv4GatewayAddr", "/ipv4/gateway", Kind::Text, Part::Ip},
    {"getMPIPv6Addr", "/ipv6/address", Kind::Text, Part::Ip},
    {"getMPIPv6GatewayAddr", "/ipv6/gateway", Kind::Text, Part::Ip},
    {"getMPIPv6SubnetPrefixLength", "/ipv6/prefixLength", Kind::U16, Part::Ip},
    {"getMPIPv6AddressSource", "/ipv6/addressSource", Kind::U16, Part::Ip},
    {"getMPIPv6CurrentState", "/ipv6/currentState", Kind::Int, Part::Ip},
    {"getMPMangdAddr", "/managed/addresses", Kind::TextList, Part::Ip},
    {"getMPMangdPrefixLength", "/managed/prefixLengths", Kind::U16List, Part::Ip},
    {"getMPMangdSource", "/managed/sources", Kind::U16List, Part::Ip},
    {"getMPMangdState", "/managed/states", Kind::IntList, Part::Ip},

    {"getMPFWVer", "/firmware/version", Kind::Text, Part::Firmware},
    {"getMPDate", "/firmware/date", Kind::Long, Part::Firmware},

    {"nicCondition", "/nicCondition", Kind::Int, Part::Nic},
};

// An integer that fits T, as the getter's type.
template <class T>
bool integerAs(const json& v, long long& out) {
    // Parsing into T itself leaves the range check to simrecords::integer; the value is then
    // widened, so that all integer kinds fit one map.
    T n;
    if (!simrecords::integer(v, n)) return false;
    out = n;
    return true;
}

// An integer in the range of the kind's getter.
bool integerOf(Kind kind, const json& v, long long& out) {
    switch (kind) {
        case Kind::Int:
        case Kind::IntList: return integerAs<int>(v, out);
        case Kind::U16:
        case Kind::U16List: return integerAs<uint16_t>(v, out);
        case Kind::U32: return integerAs<uint32_t>(v, out);
        case Kind::Long: return integerAs<long>(v, out);
        default: return false;
    }
}

// "SSSS:BB:DD.F" (hexadecimal, as PCI addresses are written) or [segment, bus, device, function].
bool pciFunction(const json& v, MP_PCIData& out) {
    long long n[4];
    if (v.is_array()) {
        // Exactly four integers are needed, taken as they are; the limits on device and function
        // apply to the text form only.
        if (v.size() != 4) return false;
        for (size_t i = 0; i < 4; ++i)
            if (!integerAs<int32_t>(v[i], n[i])) return false;
    } else if (v.is_string()) {
        unsigned s, b, d, f;
        char tail;
        // The %c catches trailing text: "0000:02:00.4" gives 4 conversions and the result {0, 2,
        // 0, 4}, while "0000:02:00.4x" gives 5 and is refused. Two hexadecimal digits could hold a
        // device up to 0xFF, but PCI has 32 devices to a bus and 8 functions to a device, hence
        // the extra limits.
        if (std::sscanf(v.get<std::string>().c_str(), "%4x:%2x:%2x.%1x%c", &s, &b, &d, &f, &tail) != 4 || d > 0x1F ||
            f > 7)
            return false;
        n[0] = s, n[1] = b, n[2] = d, n[3] = f;
    } else {
        return false;
    }
    out = {static_cast<int32_t>(n[0]), static_cast<int32_t>(n[1]), static_cast<int32_t>(n[2]),
           static_cast<int32_t>(n[3])};
    return true;
}

// Stores the field's value when the record has one the getter can give; otherwise the getter
// stays unfilled.
void take(MPMRAValues& values, const Field& f, const json& v) {
    // Lists are taken whole or not at all. They are built in a local first, so for prefix lengths
    // [64, "x"] the getter stays unfilled instead of giving just 64. An empty array is stored as
    // an empty list, and its getter succeeds.
    long long n = 0;
    switch (f.kind) {
        case Kind::Text:
            if (v.is_string()) values.text[f.getter] = v.get<std::string>();
            return;
        case Kind::Bool:
            if (v.is_boolean()) values.number[f.getter] = v.get<bool>() ? 1 : 0;
            return;
        case Kind::Int:
        case Kind::U16:
        case Kind::U32:
        case Kind::Long:
            if (integerOf(f.kind, v, n)) values.number[f.getter] = n;
            return;
        case Kind::TextList: {
            if (!v.is_array()) return;
            std::vector<std::string> list;
            for (const json& e : v) {
                if (!e.is_string()) return;
                list.push_back(e.get<std::string>());
            }
            values.textList[f.getter] = std::move(list);
            return;
        }
        case Kind::U16List:
        case Kind::IntList: {
            if (!v.is_array()) return;
            std::vector<long long> list;
            for (const json& e : v) {
                if (!integerOf(f.kind, e, n)) return;
                list.push_back(n);
            }
            values.numberList[f.getter] = std::move(list);
            return;
        }
        case Kind::Pci: {
            if (!v.is_array()) return;
            std::vector<MP_PCIData> list;
            for (const json& e : v) {
                MP_PCIData d;
                if (!pciFunction(e, d)) return;
                list.push_back(d);
            }
            values.pci[f.getter] = std::move(list);
            return;
        }
    }
}

// Guards the host name file between its readers and setMPHostName. The mutex is allocated once and
// not destroyed, so it stays usable while static objects are torn down at exit.
std::mutex& hostNameMutex() {
    static std::mutex* m = new std::mutex;
    return *m;
}

// The name handed over with setMPHostName, when there is one.
bool keptHostName(std::string& out) {
    std::lock_guard<std::mutex> lock(hostNameMutex());
    std::ifstream in(mpHostNamePath(), std::ios::binary);
    // No file means that no name was handed over, and the record's own name stands. An existing
    // empty file counts as a name, the empty one.
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Reads the fields of the record that the part names (the walk reads them all).
void fill(MPMRAValues& values, const json& record, Part part) {
    for (const Field& f : kFields) {
        if (part != Part::Walk && f.part != part) continue;
        // Dropped before reading, so a value that has vanished from the record, or changed to a
        // wrong type, ends up unfilled instead of keeping its old content through a refresh.
        values.forget(f.getter);
        if (hwsim::listed(record, "unfilled", f.getter)) continue;
        json::json_pointer p(f.pointer);
        if (record.contains(p)) take(values, f, record.at(p));
    }
    std::string name;
    // Runs after the loop so that the kept name overrides the record's. It applies to the walk and
    // the address refresh, the two that read the host name, and a record listing the getter as
    // unfilled still wins over it.
    if ((part == Part::Walk || part == Part::Ip) && !hwsim::listed(record, "unfilled", "getMPHostName") &&
        keptHostName(name))
        values.text["getMPHostName"] = name;
}

// The result points into the given machine, so the caller has to keep that machine alive while
// using it.
const json* processors(const json& machine) {
    json::json_pointer p("/mp/processors");
    if (!machine.contains(p)) return nullptr;
    const json& list = machine.at(p);
    return list.is_array() ? &list : nullptr;
}

bool idOf(const json& record, long long& id) {
    auto it = record.find("id");
    if (it == record.end() || !it->is_number_integer()) return false;
    id = it->get<long long>();
    return true;
}

// The record a copy names in the current machine, or null when it is gone.
const json* recordOf(const json& machine, const MPMRAValues& v) {
    const json* list = processors(machine);
    if (!list || !v.named) return nullptr;
    long long id;
    if (!v.hasId) {
        // Without an id the position is all there is. The record found there must still have no
        // id: if one with an id has moved to that place, it is another processor, and the copy's
        // own counts as gone.
        if (v.position >= list->size()) return nullptr;
        const json& r = (*list)[v.position];
        return r.is_object() && !idOf(r, id) ? &r : nullptr;
    }
    // Where two records carry the same id, the first in the list is taken.
    for (const json& r : *list)
        if (r.is_object() && idOf(r, id) && id == v.id) return &r;
    return nullptr;
}

template <class T>
int numberOut(const MPMRAValues& v, const char* getter, T& out) {
    auto it = v.number.find(getter);
    if (it == v.number.end()) return kFailed;
    // The cast loses nothing, as the value was checked against the range of its getter's type when
    // it was stored.
    out = static_cast<T>(it->second);
    return 0;
}

template <class T>
int listOut(const MPMRAValues& v, const char* getter, std::vector<T>& out) {
    auto it = v.numberList.find(getter);
    // An unfilled getter leaves the caller's vector untouched; only a filled one clears and
    // replaces it.
    if (it == v.numberList.end()) return kFailed;
    out.clear();
    for (long long n : it->second) out.push_back(static_cast<T>(n));
    return 0;
}

int textOut(const MPMRAValues& v, const char* getter, std::string& out) {
    auto it = v.text.find(getter);
    if (it == v.text.end()) return kFailed;
    out = it->second;
    return 0;
}

}  // namespace

std::string mpHostNamePath() { return ORN::hostPath("/var/lib/hwsim/mp/hostname"); }

// ---- data object ----------------------------------------------------------------------------

MPMRADataObject::MPMRADataObject(Logger& logger) : _log(logger), _values(std::make_shared<const MPMRAValues>()) {}

MPMRADataObject::MPMRADataObject(const MPMRADataObject& other) : _log(other._log), _values(other.values()) {}

MPMRADataObject& MPMRADataObject::operator=(const MPMRADataObject& other) {
    if (this == &other) return *this;
    // The other object's values are fetched before this object's lock is taken. The two locks are
    // thus not held together, and two threads assigning a to b and b to a cannot deadlock.
    std::shared_ptr<const MPMRAValues> v = other.values();
    std::lock_guard<std::mutex> lock(_mutex);
    _log = other._log;
    _values = std::move(v);
    return *this;
}

MPMRADataObject::~MPMRADataObject() = default;

// The lock covers only the copying of the pointer. Whoever holds the result can go on reading it
// while a refresh puts a new set in place.
std::shared_ptr<const MPMRAValues> MPMRADataObject::values() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _values;
}

void MPMRADataObject::setValues(std::shared_ptr<const MPMRAValues> values) {
    std::lock_guard<std::mutex> lock(_mutex);
    _values = std::move(values);
}

// The shared pointer returned by values() is a temporary that lives to the end of the full
// expression, so the set stays alive while textOut copies from it.
#define MP_TEXT_GETTER(name) \
    int MPMRADataObject::name(std::string& out) const { return textOut(*values(), #name, out); }
MP_TEXT_GETTER(getMPProductName)
MP_TEXT_GETTER(getMPFWVer)
MP_TEXT_GETTER(getMPFirmwareFamily)
MP_TEXT_GETTER(getMPHostName)
MP_TEXT_GETTER(getMPURL)
MP_TEXT_GETTER(getMPUID)
MP_TEXT_GETTER(getMPPermanentAddr)
MP_TEXT_GETTER(getMPIPv4Addr)
MP_TEXT_GETTER(getMPIPv4SubnetMask)
MP_TEXT_GETTER(getMPIPv4GatewayAddr)
MP_TEXT_GETTER(getMPIPv6Addr)
MP_TEXT_GETTER(getMPIPv6GatewayAddr)
MP_TEXT_GETTER(getMPLicenseKey)
#undef MP_TEXT_GETTER

#define MP_NUMBER_GETTER(name, type) \
    int MPMRADataObject::name(type& out) const { return numberOut(*values(), #name, out); }
MP_NUMBER_GETTER(getMPType, mpTypeEnum)
MP_NUMBER_GETTER(getMPEnabled, mpEnabledEnum)
MP_NUMBER_GETTER(getMPLicense, mpActivLicenseEnum)
MP_NUMBER_GETTER(getMPIPv6CurrentState, mpIPv6CurrentStatesEnum)
MP_NUMBER_GETTER(getMPIPv6SubnetPrefixLength, uint16_t)
MP_NUMBER_GETTER(getMPIPv6AddressSource, uint16_t)
MP_NUMBER_GETTER(getMPHackerAttemptThreshold, uint16_t)
MP_NUMBER_GETTER(getMPHWVer, uint32_t)
MP_NUMBER_GETTER(getMPSelfTestError, uint32_t)
MP_NUMBER_GETTER(getMPDate, long)
#undef MP_NUMBER_GETTER

int MPMRADataObject::getMPInterfaceError(bool& out) const {
    long long v;
    if (numberOut(*values(), "getMPInterfaceError", v) != 0) return kFailed;
    out = v != 0;
    return 0;
}

int MPMRADataObject::getMPHackerAttemptThresholdExceeded(bool& out) const {
    long long v;
    if (numberOut(*values(), "getMPHackerAttemptThresholdExceeded", v) != 0) return kFailed;
    out = v != 0;
    return 0;
}

int MPMRADataObject::getMPMangdAddr(std::vector<std::string>& out) const {
    // Held in a named variable because the iterator below points into the set; a temporary would
    // be gone after the next statement.
    auto v = values();
    auto it = v->textList.find("getMPMangdAddr");
    if (it == v->textList.end()) return kFailed;
    out = it->second;
    return 0;
}

int MPMRADataObject::getMPMangdPrefixLength(std::vector<uint16_t>& out) const {
    return listOut(*values(), "getMPMangdPrefixLength", out);
}
int MPMRADataObject::getMPMangdSource(std::vector<uint16_t>& out) const {
    return listOut(*values(), "getMPMangdSource", out);
}
int MPMRADataObject::getMPMangdState(std::vector<mpIPv6CurrentStatesEnum>& out) const {
    return listOut(*values(), "getMPMangdState", out);
}
int MPMRADataObject::getMPProtocols(std::vector<mpProtoEnum>& out) const {
    return listOut(*values(), "getMPProtocols", out);
}

int MPMRADataObject::getPCIInfo(std::vector<MP_PCIData>& out) const {
    auto v = values();
    auto it = v->pci.find("getPCIInfo");
    if (it == v->pci.end()) return kFailed;
    out = it->second;
    return 0;
}

// ---- adapter --------------------------------------------------------------------------------

MPMRA::MPMRA(Logger& logger) : _log(logger) { _log.appendLogSource(":MPMRA"); }
MPMRA::~MPMRA() = default;

int MPMRA::getFirstData(MPMRADataObject* out) { return handOut(out, true); }
int MPMRA::getNextData(MPMRADataObject* out) { return handOut(out, false); }

int MPMRA::handOut(MPMRADataObject* out, bool first) {
    if (!out) return kFailed;
    std::lock_guard<std::mutex> lock(_mutex);
    if (first) _next = 0;
    // Kept for the whole call, since list and record below point into this machine.
    std::shared_ptr<const json> machine = hwsim::machine();
    json::json_pointer errorAt("/mp/adapter/walkError");
    if (machine->contains(errorAt)) {
        const json& e = machine->at(errorAt);
        size_t after = 0;
        int code = 0;
        // Here "after" counts the records already handed out: with 1, the first call succeeds and
        // the second returns the code. The test precedes the end-of-list check, so with two
        // records and "after" 2 the walk ends in the error instead of kNoMore. A code of 0 would
        // look like success and is ignored.
        if (e.is_object() && e.contains("after") && e.contains("code") && simrecords::integer(e["after"], after) &&
            simrecords::integer(e["code"], code) && code != 0 && after == _next)
            return code;
    }
    const json* list = processors(*machine);
    if (!list || _next >= list->size()) return kNoMore;
    const json& record = (*list)[_next];
    if (!record.is_object()) {
        _log.error("processor record %zu of mp/processors is not an object", _next);
        return kFailed;
    }
    auto values = std::make_shared<MPMRAValues>();
    values->named = true;
    values->position = _next;
    values->hasId = idOf(record, values->id);
    fill(*values, record, Part::Walk);
    out->setValues(std::move(values));
    // The position moves on only after a record has been handed out, so a call that follows an
    // error meets the same position again.
    ++_next;
    return 0;
}

int MPMRA::getUpdatedMPStatus(MPMRADataObject* data) {
    return refresh(data, static_cast<int>(Part::Status), "getUpdatedMPStatus", nullptr);
}

int MPMRA::getUpdatedMPIPAddresses(MPMRADataObject* data) {
    return refresh(data, static_cast<int>(Part::Ip), "getUpdatedMPIPAddresses", nullptr);
}

int MPMRA::getUpdatedMPFW(MPMRADataObject* data) {
    return refresh(data, static_cast<int>(Part::Firmware), "getUpdatedMPFW", nullptr);
}

int MPMRA::getUpdatedNicStatus(MPMRADataObject* data) {
    // This call returns the condition itself and not an error code, so a refresh that fails shows
    // as MP_NIC_UNKNOWN.
    int condition = MP_NIC_UNKNOWN;
    refresh(data, static_cast<int>(Part::Nic), "getUpdatedNicStatus", &condition);
    return condition;
}

// The copy's own lock makes the read-and-replace atomic against other refreshes of the same copy.
int MPMRA::refresh(MPMRADataObject* data, int part, const char* control, int* nicCondition) {
    if (!data) return kFailed;
    std::shared_ptr<const json> machine = hwsim::machine();
    std::lock_guard<std::mutex> lock(data->_mutex);
    // Read directly, not through values(), which would lock the same non-recursive mutex a second
    // time.
    const MPMRAValues& current = *data->_values;
    const json* record = recordOf(*machine, current);
    // Returns before anything is replaced, so a failed refresh leaves the copy with its previous
    // values.
    if (!record || hwsim::listed(*record, "failRefresh", control)) return kFailed;
    // Works on a copy: the fields of other parts and the identity carry over, and readers of the
    // old set do not see it half updated.
    auto fresh = std::make_shared<MPMRAValues>(current);
    fill(*fresh, *record, static_cast<Part>(part));
    // A record without a usable condition still counts as refreshed; just the condition is
    // reported as unknown.
    if (nicCondition && numberOut(*fresh, "nicCondition", *nicCondition) != 0) *nicCondition = MP_NIC_UNKNOWN;
    data->_values = std::move(fresh);
    return 0;
}

int MPMRA::setMPHostName(const std::string& hostName) {
    // A refusal returns before the file is touched, so the name kept earlier remains in force.
    if (int refused = mpadapter::refusal("/mp/setHostName")) {
        _log.info("the management processor refused the host name (%d)", refused);
        return refused;
    }
    // Kept as the processor would keep it: whole, replaced atomically.
    std::lock_guard<std::mutex> lock(hostNameMutex());
    return hwsim::replaceFile(mpHostNamePath(), hostName);
}

// Returns null when the machine says that the adapter is missing, so callers must check. Otherwise
// the object comes from new and is the caller's to delete.
MPMRA* mpMRAFactory(Logger& logger) {
    if (hwsim::get("/mp/adapter/missing", false) == true) return nullptr;
    return new MPMRA(logger);
}
