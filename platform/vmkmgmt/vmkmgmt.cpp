// The simulated driver-management library: the Emulex and Mellanox native NIC drivers' management
// interfaces, answered from the machine's "nics" section.
#include "vmkmgmt.h"

#include "VmkmgmtControl.h"
#include "hwsim/NicData.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace {

using hwsim::nics::Family;
using hwsim::nics::Interface;
using hwsim::nics::Link;

// matches() demands these sizes of the caller's signature. The reply writers then take replySize
// as the end of the caller's buffer, since the call itself passes only pointers.
struct Callback {
    uint64_t id;
    uint32_t requestSize;
    uint32_t replySize;
};

struct Published {
    const char* name;
    const char* vendor;
    const char* familyKey;  // nics.vmkmgmt.initResult key
    Family family;
    std::vector<Callback> callbacks;
};

// Built on the first call and never changed or freed, so open handles can keep plain pointers to
// its entries.
const std::vector<Published>& published() {
    static const auto* list = new std::vector<Published>{
        {"elxnetMgmtToKernel",
         "emulex",
         "emulex",
         Family::Emulex,
         {{16, 28, 12288}, {17, 28, 1540}, {18, 28, 65536}, {19, 28, 209}, {20, 28, 4}, {21, 28, 167}, {22, 28, 192},
          {23, 28, 24}, {24, 28, 16}, {25, 28, 6}, {26, 28, 4}, {27, 28, 50404}, {28, 28, 9604}}},
        {"nmlx4_en_mgmtIF",
         "Mellanox",
         "mellanox",
         Family::Mellanox,
         {{16, 36, 128}, {17, 36, 6}, {18, 36, 4}, {19, 36, 804}, {20, 36, 24}, {21, 36, 64}, {22, 36, 4},
          {23, 36, 16388}, {24, 36, 2052}, {25, 5, 69}, {26, 36, 5}}},
    };
    return *list;
}

}  // namespace

struct vmk_MgmtUserHandleRec {
    const Published* iface;
    uint64_t cookie;
};

namespace {

// Never destroyed: handles may still be destroyed by other libraries' static destructors.
std::mutex& stateMutex() {
    static auto* m = new std::mutex;
    return *m;
}
// Holds the handles that are open. Looking up the pointer's value decides whether a handle is
// valid without reading the record behind it, so null and closed handles are refused too. Access
// needs stateMutex().
std::set<const vmk_MgmtUserHandleRec*>& handles() {
    static auto* s = new std::set<const vmk_MgmtUserHandleRec*>;
    return *s;
}
std::vector<uint64_t>& invoked() {
    static auto* v = new std::vector<uint64_t>;
    return *v;
}
std::atomic<long> g_inits{0}, g_failedInits{0}, g_invokes{0}, g_destroys{0};

// Stops at the field's end when there is no NUL: 32 letters in a 32-byte name give a 32-character
// string, not a read into the next field.
std::string boundedText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

const Published* find(const vmk_MgmtApiSignature& sig) {
    std::string name = boundedText(sig.name, sizeof sig.name);
    std::string vendor = boundedText(sig.vendor, sizeof sig.vendor);
    for (const Published& p : published())
        if (name == p.name && vendor == p.vendor) return &p;
    return nullptr;
}

bool matches(const vmk_MgmtApiSignature& sig, const Published& p) {
    // Checked before the search, which needs a non-null table. Equal counts also make the loop
    // below a one-to-one match in any order: a duplicate or foreign id in the caller's table
    // leaves some published id unfound.
    if (sig.version != VMK_MGMT_SIGNATURE_VERSION || sig.numCallbacks != p.callbacks.size() || !sig.callbacks)
        return false;
    for (const Callback& c : p.callbacks) {
        const vmk_MgmtCallbackInfo* e =
            std::find_if(sig.callbacks, sig.callbacks + sig.numCallbacks,
                         [&](const vmk_MgmtCallbackInfo& i) { return i.callbackId == c.id; });
        if (e == sig.callbacks + sig.numCallbacks) return false;
        if (e->parmSizes[0] != c.requestSize || e->parmSizes[1] != c.replySize) return false;
    }
    return true;
}

// ---- Reply encoding (little-endian words) ------------------------------------------------------

void put32(uint8_t* buf, size_t size, size_t offset, uint32_t v) {
    // A word that doesn't fit entirely is dropped, not cut: offset 4 in a 4-byte reply writes
    // nothing.
    if (offset + 4 > size) return;
    for (int i = 0; i < 4; ++i) buf[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}
void put64(uint8_t* buf, size_t size, size_t offset, uint64_t v) {
    if (offset + 8 > size) return;
    for (int i = 0; i < 8; ++i) buf[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}
// A text into a field of `width` bytes: cut to the field, without a terminator when it fills it.
void putText(uint8_t* buf, size_t size, size_t offset, size_t width, const std::string& text) {
    if (offset + width > size) return;
    // Clears the whole field first, so nothing of the caller's old bytes remains behind a short
    // text.
    std::memset(buf + offset, 0, width);
    std::memcpy(buf + offset, text.data(), std::min(width, text.size()));
}

// Shifts the value by one to make room for 0 as unknown: negative gives 0, half (0) gives 1, full
// (1) gives 2.
uint32_t duplexWord(const Interface& i) { return i.duplex < 0 ? 0 : static_cast<uint32_t>(i.duplex) + 1; }
uint32_t linkWord(const Interface& i) { return i.link == Link::Up ? 1 : 0; }

uint32_t reportedCount(const Interface& i, const char* which) {
    std::string key = which;
    // Testing for the key itself lets an injected 0 count as a value. The order matters as well:
    // indexing a const json object requires that the key exists.
    if (i.inject.contains("counts") && i.inject["counts"].is_object() && i.inject["counts"].contains(key))
        return static_cast<uint32_t>(i.injected("counts", key));
    return static_cast<uint32_t>(i.statistics.size());
}

void putStatNames(const Interface& i, uint8_t* reply, size_t size, size_t width, size_t cap) {
    // The count word is independent of the loop, so an injected count of 2 can stand before three
    // names.
    put32(reply, size, 0, reportedCount(i, "names"));
    size_t n = std::min(i.statistics.size(), cap);
    // Slot k starts after the count: with width 42, name 1 is at 4 + 42 = 46.
    for (size_t k = 0; k < n; ++k) putText(reply, size, 4 + k * width, width, i.statistics[k].name);
}

void putStatValues(const Interface& i, uint8_t* reply, size_t size, size_t cap) {
    put32(reply, size, 0, reportedCount(i, "values"));
    size_t n = std::min(i.statistics.size(), cap);
    for (size_t k = 0; k < n; ++k) put64(reply, size, 4 + k * 8, i.statistics[k].value);
}

// Three 32-byte fields fill bytes 0 to 95; the rest of the reply, up to 192 bytes for Emulex and
// 128 for Mellanox, keeps what the caller had there.
void putDriverInfo(const Interface& i, uint8_t* reply, size_t size) {
    putText(reply, size, 0, 32, i.driver);
    putText(reply, size, 32, 32, i.driverVersion);
    putText(reply, size, 64, 32, i.firmwareVersion);
}

void putMac(const Interface& i, uint8_t* reply, size_t size) {
    if (size >= 6) std::memcpy(reply, i.permanentMac.data(), 6);
}

void answerEmulex(const Interface& i, uint64_t id, uint8_t* r, size_t n) {
    switch (id) {
    case 20: put32(r, n, 0, linkWord(i)); break;
    case 21:
        put32(r, n, 0, i.speed);
        put32(r, n, 4, duplexWord(i));
        if (n > 142) {
            r[140] = static_cast<uint8_t>(i.port);
            r[142] = i.autoneg ? 1 : 0;
        }
        break;
    case 22: putDriverInfo(i, r, n); break;
    case 23:
        put32(r, n, 0, i.wolSupported);
        put32(r, n, 4, i.wolEnabled);
        break;
    case 25: putMac(i, r, n); break;
    case 26: put32(r, n, 0, reportedCount(i, "count")); break;
    // Width and cap follow from the published reply size: 4 + 1200 * 42 = 50404. The values below
    // fit likewise, 4 + 1200 * 8 = 9604.
    case 27: putStatNames(i, r, n, 42, 1200); break;
    case 28: putStatValues(i, r, n, 1200); break;
    // Ids 16 to 19 and 24 end here: the buffer isn't written, and invoke() still sets status 0.
    default: break;  // declared, answered with an empty reply
    }
}

void answerMellanox(const Interface& i, uint64_t id, uint8_t* r, size_t n) {
    switch (id) {
    case 16: putDriverInfo(i, r, n); break;
    case 17: putMac(i, r, n); break;
    case 18: put32(r, n, 0, linkWord(i)); break;
    case 19:
        put32(r, n, 0, linkWord(i));
        put32(r, n, 4, i.speed);
        put32(r, n, 8, duplexWord(i));
        put32(r, n, 532, i.port);
        put32(r, n, 540, i.autoneg ? 1 : 0);
        break;
    case 20:
        put32(r, n, 0, i.wolSupported);
        put32(r, n, 4, i.wolEnabled);
        break;
    case 21: put32(r, n, 60, i.sampleInterval); break;
    case 22: put32(r, n, 0, reportedCount(i, "count")); break;
    // 4 + 256 * 64 = 16388 and, for the values, 4 + 256 * 8 = 2052, the published reply sizes.
    case 23: putStatNames(i, r, n, 64, 256); break;
    case 24: putStatValues(i, r, n, 256); break;
    // Reached by id 26; id 25 has already returned from invoke() because its request is too short.
    default: break;
    }
}

// Runs one callback for the driver; the outcome goes into the request's status word.
int invoke(const Published& p, const Callback& cb, uint8_t* request, uint8_t* reply) {
    const bool emulex = p.family == Family::Emulex;
    const size_t nameSize = emulex ? 20 : 32;
    // The Emulex record has a reply length at 20 between name and status; in the Mellanox one the
    // status follows the 32-byte name.
    const size_t statusAt = emulex ? 24 : 32;
    if (cb.requestSize < statusAt + 4) return VMK_MGMT_OK;  // a callback without a request record
    std::string name = boundedText(reinterpret_cast<const char*>(request), nameSize);
    auto setStatus = [&](uint32_t s) { put32(request, cb.requestSize, statusAt, s); };

    // Emulex requests name the NIC by PCI address, Mellanox ones by interface name. The family is
    // part of the lookup, so a NIC of the other family counts as not found.
    std::optional<Interface> nic =
        emulex ? hwsim::nics::byAddress(Family::Emulex, name) : hwsim::nics::byName(name, Family::Mellanox);
    if (!nic) {
        setStatus(2);
        return VMK_MGMT_OK;
    }
    std::string key = std::to_string(cb.id);
    // An injected call result comes first and leaves both reply and status untouched; an injected
    // status comes next and skips only the reply. 0 means nothing is injected.
    if (long result = nic->injected("invoke", key)) return static_cast<int>(result);
    if (long status = nic->injected("status", key)) {
        setStatus(static_cast<uint32_t>(status));
        return VMK_MGMT_OK;
    }
    if (emulex) {
        uint32_t replyLength;
        std::memcpy(&replyLength, request + 20, 4);
        if (replyLength != cb.replySize) {
            setStatus(3);
            return VMK_MGMT_OK;
        }
        answerEmulex(*nic, cb.id, reply, cb.replySize);
    } else {
        answerMellanox(*nic, cb.id, reply, cb.replySize);
    }
    setStatus(0);
    return VMK_MGMT_OK;
}

}  // namespace

extern "C" int vmk_MgmtUserInit(vmk_MgmtApiSignature* signature, uint64_t cookie, vmk_MgmtUserHandle* handle) {
    // Done before any check, so each error return below leaves the caller with a null handle.
    if (handle) *handle = nullptr;
    auto fail = [](int rc) {
        g_failedInits++;
        return rc;
    };
    if (!signature || !handle) return fail(VMK_MGMT_ERR_INVALID);
    const Published* p = find(*signature);
    if (!p) return fail(VMK_MGMT_ERR_NO_INTERFACE);
    if (!matches(*signature, *p)) return fail(VMK_MGMT_ERR_SIGNATURE);
    // Asked only after the signature has passed, so a bad signature reports its own error even
    // when a result is injected.
    if (long injected = hwsim::nics::initResult(p->familyKey)) return fail(static_cast<int>(injected));
    auto* h = new vmk_MgmtUserHandleRec;
    h->iface = p;
    h->cookie = cookie;
    {
        std::lock_guard<std::mutex> lock(stateMutex());
        handles().insert(h);
    }
    g_inits++;
    *handle = h;
    return VMK_MGMT_OK;
}

extern "C" int vmk_MgmtUserCallbackInvokeInt(vmk_MgmtUserHandle handle, uint64_t instanceId, uint64_t callbackId,
                                             uint32_t numParms, ...) {
    const Published* p;
    {
        std::lock_guard<std::mutex> lock(stateMutex());
        if (!handles().count(handle)) return VMK_MGMT_ERR_BAD_HANDLE;
        // Read under the lock, because a concurrent destroy may delete the record once the lock is
        // released. After that only p is used, and it points into the permanent list.
        p = handle->iface;
        invoked().push_back(callbackId);
    }
    g_invokes++;
    // Must precede the loop, which would otherwise write past parms.
    if (numParms > VMK_MGMT_MAX_PARMS) return VMK_MGMT_ERR_INVALID;
    void* parms[VMK_MGMT_MAX_PARMS] = {};
    va_list ap;
    va_start(ap, numParms);
    for (uint32_t k = 0; k < numParms; ++k) parms[k] = va_arg(ap, void*);
    va_end(ap);
    auto cb = std::find_if(p->callbacks.begin(), p->callbacks.end(),
                           [&](const Callback& c) { return c.id == callbackId; });
    if (cb == p->callbacks.end()) return VMK_MGMT_ERR_NO_CALLBACK;
    if (numParms < 2 || !parms[0] || !parms[1]) return VMK_MGMT_ERR_INVALID;
    (void)instanceId;
    return invoke(*p, *cb, static_cast<uint8_t*>(parms[0]), static_cast<uint8_t*>(parms[1]));
}

extern "C" int vmk_MgmtUserDestroy(vmk_MgmtUserHandle handle) {
    {
        std::lock_guard<std::mutex> lock(stateMutex());
        // Of two threads closing the same handle, only the one whose erase finds it goes on to
        // delete the record.
        if (!handles().erase(handle)) return VMK_MGMT_ERR_BAD_HANDLE;
    }
    delete handle;
    g_destroys++;
    return VMK_MGMT_OK;
}

namespace vmkmgmt {

Counters counters() {
    Counters c;
    c.inits = g_inits;
    c.failedInits = g_failedInits;
    c.invokes = g_invokes;
    c.destroys = g_destroys;
    std::lock_guard<std::mutex> lock(stateMutex());
    c.openHandles = static_cast<long>(handles().size());
    return c;
}

// Open handles are kept, so counters() still reports those opened before the reset.
void resetCounters() {
    g_inits = g_failedInits = g_invokes = g_destroys = 0;
    std::lock_guard<std::mutex> lock(stateMutex());
    invoked().clear();
}

// Returns a copy made under the lock, which later calls don't change.
std::vector<uint64_t> invokedCallbacks() {
    std::lock_guard<std::mutex> lock(stateMutex());
    return invoked();
}

}  // namespace vmkmgmt
