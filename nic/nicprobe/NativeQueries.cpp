// The Emulex ("_550") and Mellanox ("_600") families' queries through the driver-management
// library, and the library's set-up calls.
#include "EthernetMRI.h"
#include "NativeMgmt.h"
#include "ProbeSupport.h"

#include "pci/PCIMRI.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

using nicprobe::NativeFamily;

namespace {

constexpr vmk_MgmtCallbackInfo callback(uint64_t id, uint32_t requestSize, uint32_t replySize, uint32_t numParms = 2,
                              uint32_t firstFlags = 1) {
    vmk_MgmtCallbackInfo c{};
    c.location = 1;
    c.version = 0x201;
    c.parmSizes[0] = requestSize;
    c.parmSizes[1] = replySize;
    c.numParms = numParms;
    c.parmFlags[0] = firstFlags;
    c.callbackId = id;
    return c;
}

vmk_MgmtApiSignature signature(const char* name, const char* vendor, vmk_MgmtCallbackInfo* table, uint32_t count) {
    vmk_MgmtApiSignature s{};
    s.version = VMK_MGMT_SIGNATURE_VERSION;
    std::memcpy(s.name, name, std::strlen(name));
    std::memcpy(s.vendor, vendor, std::strlen(vendor));
    s.numCallbacks = count;
    s.callbacks = table;
    return s;
}

// The library's own logger: the set-up calls have no caller's logger to use.
const Logger& nativeLog() {
    static const Logger* log = new Logger("nicprobe");
    return *log;
}

// One query holds the shared handle at a time.
std::mutex& handleMutex() {
    static auto* m = new std::mutex;
    return *m;
}

struct Callback {
    uint64_t id;
    size_t replySize;
    const char* failure;  // suffix of the Mellanox failure message
};

constexpr Callback kElxLinkState{20, nicprobe::kElxLinkStateReply, ""};
constexpr Callback kElxLinkSettings{21, nicprobe::kElxLinkSettingsReply, ""};
constexpr Callback kElxDriverInfo{22, nicprobe::kElxDriverInfoReply, ""};
constexpr Callback kElxWol{23, nicprobe::kElxWolReply, ""};
constexpr Callback kElxMac{25, nicprobe::kElxMacReply, ""};
constexpr Callback kElxCount{26, nicprobe::kElxCountReply, ""};
constexpr Callback kElxNames{27, nicprobe::kElxNamesReply, ""};
constexpr Callback kElxValues{28, nicprobe::kElxValuesReply, ""};
constexpr Callback kNmlxDriverInfo{16, nicprobe::kNmlxDriverInfoReply, "NMLX_EN_MGMTIF_CB_GET_DRVINFO"};
constexpr Callback kNmlxMac{17, nicprobe::kNmlxMacReply, "NMLX_EN_MGMTIF_CB_GET_PERMENANT_MACADDR"};
constexpr Callback kNmlxUplink{18, nicprobe::kNmlxUplinkReply, "NMLX_EN_MGMTIF_CB_GET_UPLINK_STATUS"};
constexpr Callback kNmlxLinkStatus{19, nicprobe::kNmlxLinkStatusReply, "NMLX_EN_MGMTIF_CB_GET_LINK_STATUS"};
constexpr Callback kNmlxWol{20, nicprobe::kNmlxWolReply, "NMLX_EN_MGMTIF_CB_GET_WOL"};
constexpr Callback kNmlxCoalesce{21, nicprobe::kNmlxCoalesceReply, "NMLX_EN_MGMTIF_CB_GET_COALESCE"};
constexpr Callback kNmlxCount{22, nicprobe::kNmlxCountReply, "NMLX_EN_MGMTIF_CB_GET_STAT_COUNT"};
constexpr Callback kNmlxNames{23, nicprobe::kNmlxNamesReply, "NMLX_EN_MGMTIF_CB_GET_STAT_STRINGS"};
constexpr Callback kNmlxValues{24, nicprobe::kNmlxValuesReply, "NMLX_EN_MGMTIF_CB_GET_STAT_COUNTERS"};

// One management query: opens the shared handle for the family and destroys it on every way out.
class NativeQuery {
public:
    NativeQuery(NativeFamily family, const net_if& record)
        : _lock(handleMutex()), _family(family), _record(record) {
        _init = family == NativeFamily::Emulex ? elx_native_mgmt_init() : nmlx_native_mgmt_init();
    }
    ~NativeQuery() {
        if (_init == 0) elx_native_mgmt_deinit();
    }
    NativeQuery(const NativeQuery&) = delete;
    NativeQuery& operator=(const NativeQuery&) = delete;

    bool opened() const { return _init == 0; }

    // One callback with a request of its own and a zeroed reply; true when both the call and the
    // driver succeeded.
    bool call(const Callback& cb, std::vector<uint8_t>& reply) {
        reply.assign(cb.replySize, 0);
        int rc;
        uint32_t status;
        if (_family == NativeFamily::Emulex) {
            mgmtParm_t req;
            std::memset(&req, 0, sizeof req);
            std::memcpy(req.name, _record.pciAddress.data(), std::min(_record.pciAddress.size(), sizeof req.name - 1));
            req.replyLength = static_cast<uint32_t>(cb.replySize);
            rc = vmk_MgmtUserCallbackInvokeInt(mgmtHandle, 0, cb.id, 2, &req, reply.data());
            status = req.status;
        } else {
            nmlx_mgmtParm_t req;
            std::memset(&req, 0, sizeof req);
            std::memcpy(req.name, _record.ifName.data(), std::min(_record.ifName.size(), sizeof req.name - 1));
            rc = vmk_MgmtUserCallbackInvokeInt(mgmtHandle, 0, cb.id, 2, &req, reply.data());
            status = req.status;
        }
        if (rc == 0 && status == 0) return true;
        if (_family == NativeFamily::Mellanox)
            _record.log.info("vmk_MgmtUserCallbackInvoke failed for %s", cb.failure);
        return false;
    }

private:
    std::lock_guard<std::mutex> _lock;
    NativeFamily _family;
    const net_if& _record;
    int _init;
};

// Both families' PCI information: the inventory's functions of that interface.
int pciInfo(EthernetMRI& mri, net_if* p, NativeFamily family) {
    const std::vector<PCIDevice>& devices = mri.pciMRI->pciDevices;
    mri.log.info("Total pci Device Count %d", static_cast<int>(devices.size()));
    if (devices.empty()) {
        mri.log.info("ERROR finding any PCI Devices from PCIMRI!!!");
        return 1;
    }
    for (const PCIDevice& d : devices) {
        if (d.devName != p->ifName) continue;
        if (family == NativeFamily::Emulex && d.busdevfuncStr != p->pciAddress) continue;
        if (family == NativeFamily::Mellanox) p->pciAddress = d.busdevfuncStr;
        p->pciDomain = 0;
        p->pciBus = d.busNum;
        p->pciDevice = d.deviceNum;
        p->pciFunction = d.functionNum;
        p->pciVendorId = static_cast<uint32_t>(d.vendorID);
        p->pciDeviceId = static_cast<uint32_t>(d.deviceID);
    }
    return 0;
}

int stats(net_if* p, NativeFamily family, const Callback& countCb, const Callback& namesCb,
          const Callback& valuesCb) {
    NativeQuery q(family, *p);
    if (!q.opened()) return 1;
    std::vector<uint8_t> countReply, names, values;
    uint32_t count = 0;
    if (!q.call(countCb, countReply) || !nicprobe::decodeCount(countReply.data(), countReply.size(), count) ||
        count == 0)
        return 1;
    if (!q.call(namesCb, names) || !q.call(valuesCb, values)) return 1;
    uint64_t totals[nicprobe::kCounterCount];
    nicprobe::sumNativeStatistics(family, names.data(), names.size(), values.data(), values.size(), count, totals);
    for (int k = 0; k < nicprobe::kCounterCount; ++k) p->*nicprobe::kCounterFields[k] = totals[k];
    return 0;
}

// A query of one callback whose reply `take` decodes into the record (false: the reply is too
// short, the record untouched). 0, or 1 when the handle, the call or the reply failed.
template <class Take>
int oneCall(net_if* p, NativeFamily family, const Callback& cb, Take take) {
    NativeQuery q(family, *p);
    if (!q.opened()) return 1;
    std::vector<uint8_t> reply;
    if (!q.call(cb, reply) || !take(reply.data(), reply.size())) return 1;
    return 0;
}

int permanentMac(net_if* p, NativeFamily family, const Callback& cb) {
    return oneCall(p, family, cb, [p](const uint8_t* r, size_t n) {
        std::string mac;
        if (!nicprobe::decodeMac(r, n, mac)) return false;
        p->permanentMAC = mac;
        p->currentMAC = mac;
        return true;
    });
}

int wol(net_if* p, NativeFamily family, const Callback& cb) {
    return oneCall(p, family, cb, [p](const uint8_t* r, size_t n) {
        return nicprobe::decodeWol(r, n, p->wakeOnLanSupported, p->wakeOnLanEnabled);
    });
}

int linkState(net_if* p, NativeFamily family, const Callback& cb) {
    return oneCall(p, family, cb, [p](const uint8_t* r, size_t n) {
        bool up = false;
        if (!nicprobe::decodeLinkState(r, n, up)) return false;
        p->linkStatus = up ? 1 : 2;
        return true;
    });
}

int driverInfo(net_if* p, NativeFamily family, const Callback& cb) {
    return oneCall(p, family, cb, [p](const uint8_t* r, size_t n) {
        nicprobe::NativeDriverTexts texts;
        if (!nicprobe::decodeDriverInfo(r, n, texts)) return false;
        p->driverName = texts.driver;
        p->driverVersion = texts.version;
        p->firmwareVersion = texts.firmware;
        return true;
    });
}

int fixedMtu(net_if* p) {
    p->mtu = 65535;
    return 0;
}

void takeLink(net_if* p, const nicprobe::NativeLink& l) {
    p->link_speed = l.speed;  // the whole 32-bit value
    p->duplex = l.duplex;
    p->port_type = l.port;
    p->auto_neg = l.autoneg;
}

}  // namespace

// ---- The management library's set-up -------------------------------------------------------------

vmk_MgmtUserHandle mgmtHandle = nullptr;

vmk_MgmtCallbackInfo elxnet_mgmtCallbacks[13] = {
    callback(16, 28, 12288), callback(17, 28, 1540), callback(18, 28, 65536, 2, 2), callback(19, 28, 209),
    callback(20, 28, 4),     callback(21, 28, 167),  callback(22, 28, 192),         callback(23, 28, 24),
    callback(24, 28, 16),    callback(25, 28, 6),    callback(26, 28, 4),           callback(27, 28, 50404),
    callback(28, 28, 9604),
};

vmk_MgmtCallbackInfo nmlx_en_MgmtCallbacks[11] = {
    callback(16, 36, 128),   callback(17, 36, 6),   callback(18, 36, 4),     callback(19, 36, 804),
    callback(20, 36, 24),    callback(21, 36, 64),  callback(22, 36, 4),     callback(23, 36, 16388),
    callback(24, 36, 2052),  callback(25, 5, 69, 0), callback(26, 36, 5),
};

vmk_MgmtApiSignature mgmtSig = signature("elxnetMgmtToKernel", "emulex", elxnet_mgmtCallbacks, 13);
vmk_MgmtApiSignature nmlx4_en_MgmtSig = signature("nmlx4_en_mgmtIF", "Mellanox", nmlx_en_MgmtCallbacks, 11);

int elx_native_mgmt_init() {
    int rc = vmk_MgmtUserInit(&mgmtSig, 401, &mgmtHandle);
    if (rc != 0) nativeLog().info(" elx_native_mgmt Initialization Failed!");
    return rc;
}

int nmlx_native_mgmt_init() {
    int rc = vmk_MgmtUserInit(&nmlx4_en_MgmtSig, 444, &mgmtHandle);
    if (rc != 0) nativeLog().info(" nmlx_native_mgmt Initialization Failed!");
    return rc;
}

int elx_native_mgmt_deinit() {
    int rc = vmk_MgmtUserDestroy(mgmtHandle);
    mgmtHandle = nullptr;
    return rc;
}

int sample_native_function(const std::string& pciAddress) {
    std::lock_guard<std::mutex> lock(handleMutex());
    int rc = elx_native_mgmt_init();
    if (rc != 0) return rc;
    mgmtParm_t req;
    std::memset(&req, 0, sizeof req);
    std::memcpy(req.name, pciAddress.data(), std::min(pciAddress.size(), sizeof req.name - 1));
    req.replyLength = static_cast<uint32_t>(nicprobe::kElxLinkSettingsReply);
    std::vector<uint8_t> reply(nicprobe::kElxLinkSettingsReply, 0);
    rc = vmk_MgmtUserCallbackInvokeInt(mgmtHandle, 0, 21, 2, &req, reply.data());
    elx_native_mgmt_deinit();
    return rc;
}

// ---- Emulex ----------------------------------------------------------------------------------------

int EthernetMRI::_get_eth_pci_info_550(net_if* p) { return pciInfo(*this, p, NativeFamily::Emulex); }

int EthernetMRI::_get_eth_stats_550(net_if* p) { return stats(p, NativeFamily::Emulex, kElxCount, kElxNames, kElxValues); }

int EthernetMRI::_get_coalesce_550(net_if* p) {
    p->sampleInterval = 65535;
    return 0;
}

int EthernetMRI::_get_perm_MAC_550(net_if* p) { return permanentMac(p, NativeFamily::Emulex, kElxMac); }

int EthernetMRI::_get_mtu_550(net_if* p) { return fixedMtu(p); }

int EthernetMRI::_get_wol_settings_550(net_if* p) { return wol(p, NativeFamily::Emulex, kElxWol); }

int EthernetMRI::_get_link_state_550(net_if* p) { return linkState(p, NativeFamily::Emulex, kElxLinkState); }

int EthernetMRI::_get_link_status_550(net_if* p) {
    return oneCall(p, NativeFamily::Emulex, kElxLinkSettings, [p](const uint8_t* r, size_t n) {
        nicprobe::NativeLink l;
        if (!nicprobe::decodeElxLinkSettings(r, n, l)) return false;
        takeLink(p, l);
        return true;
    });
}

int EthernetMRI::_get_driver_info_550(net_if* p) { return driverInfo(p, NativeFamily::Emulex, kElxDriverInfo); }

// ---- Mellanox --------------------------------------------------------------------------------------

int EthernetMRI::_get_eth_pci_info_600(net_if* p) { return pciInfo(*this, p, NativeFamily::Mellanox); }

int EthernetMRI::_get_eth_stats_600(net_if* p) {
    return stats(p, NativeFamily::Mellanox, kNmlxCount, kNmlxNames, kNmlxValues);
}

int EthernetMRI::_get_coalesce_600(net_if* p) {
    return oneCall(p, NativeFamily::Mellanox, kNmlxCoalesce, [p](const uint8_t* r, size_t n) {
        return nicprobe::decodeNmlxSampleInterval(r, n, p->sampleInterval);
    });
}

int EthernetMRI::_get_perm_MAC_600(net_if* p) { return permanentMac(p, NativeFamily::Mellanox, kNmlxMac); }

int EthernetMRI::_get_mtu_600(net_if* p) { return fixedMtu(p); }

int EthernetMRI::_get_wol_settings_600(net_if* p) { return wol(p, NativeFamily::Mellanox, kNmlxWol); }

int EthernetMRI::_get_link_state_600(net_if* p) { return linkState(p, NativeFamily::Mellanox, kNmlxUplink); }

int EthernetMRI::_get_link_status_600(net_if* p) {
    return oneCall(p, NativeFamily::Mellanox, kNmlxLinkStatus, [p](const uint8_t* r, size_t n) {
        nicprobe::NativeLink l;
        if (!nicprobe::decodeNmlxLinkStatus(r, n, l)) return false;
        p->linkStatus = l.up ? 1 : 2;
        takeLink(p, l);
        return true;
    });
}

int EthernetMRI::_get_driver_info_600(net_if* p) { return driverInfo(p, NativeFamily::Mellanox, kNmlxDriverInfo); }
