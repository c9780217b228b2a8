// The simulated classic NIC drivers behind the device nodes, answered from the machine's "nics"
// section in the kernel's ethtool record layouts.
#include "NicNodes.h"

#include "NicNodesControl.h"
#include "hostpath/HostPath.h"
#include "hwsim/NicData.h"

#include <linux/ethtool.h>
#include <linux/sockios.h>
#include <net/if.h>
#include <net/if_arp.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace {

using hwsim::nics::Family;
using hwsim::nics::Interface;
using hwsim::nics::Link;

// Plays the kernel's part for the NIC probe: an open hands out a descriptor from a private table,
// an ioctl checks it against that table and answers from the machine's interface data, and a close
// removes it. The ioctl picks its interface by the name in the request, not by the descriptor,
// which only proves that a node is open. One mutex guards the table and the next number, while the
// call counts are atomics updated beside it. Injected errors take effect before a record is
// written, so a command that fails this way leaves the caller's data unchanged.
constexpr int kFirstDescriptor = 9000;  // far from anything the test programs open themselves

// Allocated on first use and never freed, like the table below, so both still work while other
// static objects are being constructed or destroyed.
std::mutex& stateMutex() {
    static auto* m = new std::mutex;
    return *m;
}
std::map<int, std::string>& descriptors() {
    static auto* d = new std::map<int, std::string>;
    return *d;
}
// Guarded by stateMutex(). Numbers only go up, so a closed descriptor gives EBADF instead of
// reaching a node opened later.
int g_next = kFirstDescriptor;
std::atomic<long> g_opens{0}, g_failedOpens{0}, g_ioctls{0}, g_closes{0};

int fail(int error) {
    errno = error;
    return -1;
}

// A text into a field: cut to the field, without a terminator when it fills it.
void putText(char* field, size_t width, const std::string& text) {
    // Clearing the whole field first pads a short text with NULs and removes whatever the caller's
    // record held.
    std::memset(field, 0, width);
    std::memcpy(field, text.data(), std::min(width, text.size()));
}

// Gatekeeper for ethtool(): null means unsupported, and the name is also the key for injected
// errors and count skews. A new command needs an entry here as well as a case there.
const char* commandName(uint32_t cmd) {
    switch (cmd) {
    case ETHTOOL_GDRVINFO: return "GDRVINFO";
    case ETHTOOL_GLINK: return "GLINK";
    case ETHTOOL_GSET: return "GSET";
    case ETHTOOL_GSSET_INFO: return "GSSET_INFO";
    case ETHTOOL_GSTRINGS: return "GSTRINGS";
    case ETHTOOL_GSTATS: return "GSTATS";
    case ETHTOOL_GPERMADDR: return "GPERMADDR";
    case ETHTOOL_GCOALESCE: return "GCOALESCE";
    case ETHTOOL_GWOL: return "GWOL";
    default: return nullptr;
    }
}

// The statistic count a command reports: the driver's, off by any injected skew.
uint32_t reportedCount(const Interface& nic, const char* command) {
    long n = static_cast<long>(nic.statistics.size()) + nic.injected("countSkew", command);
    // Clamped so a negative skew cannot wrap: 3 statistics with a skew of -5 report 0, with a skew
    // of 2 they report 5.
    return n < 0 ? 0 : static_cast<uint32_t>(n);
}

int ethtool(const Interface& nic, void* data) {
    uint32_t cmd;
    // Every ethtool record starts with its 32-bit command, so it can be read before the record's
    // type is known.
    std::memcpy(&cmd, data, sizeof cmd);
    const char* name = commandName(cmd);
    if (!name) return fail(EOPNOTSUPP);
    if (long error = nic.injected("", name)) return fail(static_cast<int>(error));
    const bool up = nic.link == Link::Up;
    switch (cmd) {
    case ETHTOOL_GDRVINFO: {
        auto* d = static_cast<ethtool_drvinfo*>(data);
        putText(d->driver, sizeof d->driver, nic.driver);
        putText(d->version, sizeof d->version, nic.driverVersion);
        putText(d->fw_version, sizeof d->fw_version, nic.firmwareVersion);
        putText(d->bus_info, sizeof d->bus_info, nic.busInfo);
        d->n_stats = reportedCount(nic, name);
        return 0;
    }
    case ETHTOOL_GLINK: static_cast<ethtool_value*>(data)->data = up ? 1 : 0; return 0;
    case ETHTOOL_GSET: {
        auto* c = static_cast<ethtool_cmd*>(data);
        uint32_t speed = up ? nic.speed : hwsim::nics::kUnknownSpeed;
        // The speed is split over two 16-bit fields: 100000 (0x186A0) gives speed 0x86A0 and
        // speed_hi 1.
        c->speed = static_cast<uint16_t>(speed & 0xFFFF);
        c->speed_hi = static_cast<uint16_t>(speed >> 16);
        // A link that is down has unknown duplex whatever is configured; otherwise negative is
        // unknown, 0 is half and anything else is full.
        c->duplex = !up || nic.duplex < 0 ? DUPLEX_UNKNOWN : nic.duplex ? DUPLEX_FULL : DUPLEX_HALF;
        c->port = static_cast<uint8_t>(nic.port);
        c->autoneg = nic.autoneg ? AUTONEG_ENABLE : AUTONEG_DISABLE;
        return 0;
    }
    case ETHTOOL_GSSET_INFO: {
        auto* s = static_cast<ethtool_sset_info*>(data);
        // The mask is both question and answer, so the request is saved before clearing. A set bit
        // in the reply tells the caller that data[0] holds a count.
        uint64_t asked = s->sset_mask;
        s->sset_mask = 0;
        if (asked & (1ULL << ETH_SS_STATS)) {
            s->sset_mask = 1ULL << ETH_SS_STATS;
            s->data[0] = reportedCount(nic, name);
        }
        return 0;
    }
    case ETHTOOL_GSTRINGS: {
        auto* g = static_cast<ethtool_gstrings*>(data);
        if (g->string_set != ETH_SS_STATS) return fail(EOPNOTSUPP);
        // On input len is the caller's room, on return the driver's count, so it must be read
        // before being overwritten. With 5 statistics, len 3 and no skew, 3 names are written and
        // len becomes 5.
        size_t room = g->len;
        size_t n = std::min(room, nic.statistics.size());
        for (size_t k = 0; k < n; ++k)
            putText(reinterpret_cast<char*>(g->data) + k * ETH_GSTRING_LEN, ETH_GSTRING_LEN, nic.statistics[k].name);
        g->len = reportedCount(nic, name);
        return 0;
    }
    case ETHTOOL_GSTATS: {
        auto* s = static_cast<ethtool_stats*>(data);
        size_t n = std::min<size_t>(s->n_stats, nic.statistics.size());
        for (size_t k = 0; k < n; ++k) s->data[k] = nic.statistics[k].value;
        s->n_stats = reportedCount(nic, name);
        return 0;
    }
    case ETHTOOL_GPERMADDR: {
        auto* p = static_cast<ethtool_perm_addr*>(data);
        // The size field holds the caller's room here and the address length on return.
        if (p->size < nic.permanentMac.size()) return fail(E2BIG);
        p->size = static_cast<uint32_t>(nic.permanentMac.size());
        std::memcpy(p->data, nic.permanentMac.data(), nic.permanentMac.size());
        return 0;
    }
    case ETHTOOL_GCOALESCE: static_cast<ethtool_coalesce*>(data)->rate_sample_interval = nic.sampleInterval; return 0;
    case ETHTOOL_GWOL: {
        auto* w = static_cast<ethtool_wolinfo*>(data);
        w->supported = nic.wolSupported;
        w->wolopts = nic.wolEnabled;
        return 0;
    }
    }
    return fail(EOPNOTSUPP);
}

}  // namespace

extern "C" int nicnode_open(const char* path, int flags) {
    (void)flags;
    if (!path) {
        g_failedOpens++;
        return fail(EFAULT);
    }
    // The path must match exactly, and an injected open error applies only once it has; an
    // unmatched path ends in ENOENT.
    for (const Interface& nic : hwsim::nics::interfaces()) {
        if (nic.family != Family::Classic || ORN::hostPath("/dev/" + nic.name) != path) continue;
        if (long error = nic.injected("", "open")) {
            g_failedOpens++;
            return fail(static_cast<int>(error));
        }
        // Taking the number and recording it happen under one lock, so concurrent opens cannot get
        // the same descriptor.
        std::lock_guard<std::mutex> lock(stateMutex());
        int fd = g_next++;
        descriptors()[fd] = nic.name;
        g_opens++;
        return fd;
    }
    g_failedOpens++;
    return fail(ENOENT);
}

extern "C" int nicnode_ioctl(int fd, unsigned long request, void* arg) {
    {
        std::lock_guard<std::mutex> lock(stateMutex());
        if (!descriptors().count(fd)) return fail(EBADF);
    }
    // Counted once the descriptor is accepted, so requests that fail later still count but EBADF
    // ones do not.
    g_ioctls++;
    if (!arg) return fail(EFAULT);
    auto* ifr = static_cast<ifreq*>(arg);
    size_t len = strnlen(ifr->ifr_name, IFNAMSIZ);
    // A name with no NUL within IFNAMSIZ (16) bytes is refused; the longest accepted has 15
    // characters.
    if (len == IFNAMSIZ) return fail(ENODEV);
    std::optional<Interface> nic = hwsim::nics::byName(std::string(ifr->ifr_name, len), Family::Classic);
    if (!nic) return fail(ENODEV);
    switch (request) {
    case SIOCETHTOOL:
        if (!ifr->ifr_data) return fail(EFAULT);
        return ethtool(*nic, ifr->ifr_data);
    case SIOCGIFHWADDR:
        if (long error = nic->injected("", "SIOCGIFHWADDR")) return fail(static_cast<int>(error));
        ifr->ifr_hwaddr.sa_family = ARPHRD_ETHER;
        std::memcpy(ifr->ifr_hwaddr.sa_data, nic->mac.data(), nic->mac.size());
        return 0;
    default: return fail(ENOTTY);
    }
}

extern "C" int nicnode_close(int fd) {
    std::lock_guard<std::mutex> lock(stateMutex());
    // erase returns how many entries it removed, so a second close of the same descriptor gets
    // EBADF and is not counted.
    if (!descriptors().erase(fd)) return fail(EBADF);
    g_closes++;
    return 0;
}

namespace nicnodes {

Counters counters() {
    Counters c;
    c.opens = g_opens;
    c.failedOpens = g_failedOpens;
    c.ioctls = g_ioctls;
    c.closes = g_closes;
    // The open count comes from the table itself, which is why it needs the lock and why a reset
    // does not affect it.
    std::lock_guard<std::mutex> lock(stateMutex());
    c.openDescriptors = static_cast<long>(descriptors().size());
    return c;
}

void resetCounters() { g_opens = g_failedOpens = g_ioctls = g_closes = 0; }

}  // namespace nicnodes
