// The native NIC drivers' management interfaces as the probe uses them: the Emulex family
// ("elxnetMgmtToKernel", the "_550" queries of EthernetMRI) and the Mellanox family
// ("nmlx4_en_mgmtIF", the "_600" queries), reached through the driver-management library.
//
// A query opens the one process-wide handle, makes one to three callback calls with a request
// record of its own and zeroed reply buffers, and always destroys the handle again; one query
// holds the handle at a time. The reply decoders are pure functions over the reply bytes.
#pragma once

#include "vmkmgmt/vmkmgmt.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Emulex request record, zero-filled per call: the function's PCI address text, the reply's
// length and the driver's status (non-zero: failure).
struct mgmtParm_t {
    char name[20];
    uint32_t replyLength;
    uint32_t status;
};
static_assert(sizeof(mgmtParm_t) == 28);

// Mellanox request record, zero-filled per call: the interface name and the driver's status.
struct nmlx_mgmtParm_t {
    char name[32];
    uint32_t status;
};
static_assert(sizeof(nmlx_mgmtParm_t) == 36);

// The handle shared by both families; valid between an init and the following deinit.
extern vmk_MgmtUserHandle mgmtHandle;
extern vmk_MgmtCallbackInfo elxnet_mgmtCallbacks[13];
extern vmk_MgmtCallbackInfo nmlx_en_MgmtCallbacks[11];
extern vmk_MgmtApiSignature mgmtSig;
extern vmk_MgmtApiSignature nmlx4_en_MgmtSig;

// vmk_MgmtUserInit with the family's signature and cookie (401, 444) into mgmtHandle; its result.
int elx_native_mgmt_init();
int nmlx_native_mgmt_init();
// vmk_MgmtUserDestroy(mgmtHandle); its result. Both families close the handle with it.
int elx_native_mgmt_deinit();
// One Emulex link-settings request for the function at that address text: the invoke result, or
// the init result when init failed.
int sample_native_function(const std::string& pciAddress);

namespace nicprobe {

enum class NativeFamily { Emulex, Mellanox };

// Sizes of the replies the probe decodes.
inline constexpr size_t kElxLinkStateReply = 4, kElxLinkSettingsReply = 167, kElxDriverInfoReply = 192,
                        kElxWolReply = 24, kElxMacReply = 6, kElxCountReply = 4, kElxNamesReply = 50404,
                        kElxValuesReply = 9604;
inline constexpr size_t kNmlxDriverInfoReply = 128, kNmlxMacReply = 6, kNmlxUplinkReply = 4,
                        kNmlxLinkStatusReply = 804, kNmlxWolReply = 24, kNmlxCoalesceReply = 64,
                        kNmlxCountReply = 4, kNmlxNamesReply = 16388, kNmlxValuesReply = 2052;

struct NativeLink {
    bool up = false;
    uint32_t speed = 0;   // Mb/s as the driver reports it
    uint8_t duplex = 0;   // the driver's value minus 1: 0 half, 1 full, 0xFF unknown
    uint8_t port = 0;
    uint8_t autoneg = 0;
};
struct NativeDriverTexts {
    std::string driver, version, firmware;
};

// Each decoder returns false (the out-value untouched) when the reply is too short.
bool decodeLinkState(const uint8_t* reply, size_t size, bool& up);
bool decodeElxLinkSettings(const uint8_t* reply, size_t size, NativeLink& out);
bool decodeNmlxLinkStatus(const uint8_t* reply, size_t size, NativeLink& out);
bool decodeDriverInfo(const uint8_t* reply, size_t size, NativeDriverTexts& out);
bool decodeWol(const uint8_t* reply, size_t size, uint8_t& supported, uint8_t& enabled);
bool decodeMac(const uint8_t* reply, size_t size, std::string& mac);
bool decodeCount(const uint8_t* reply, size_t size, uint32_t& count);
bool decodeNmlxSampleInterval(const uint8_t* reply, size_t size, uint32_t& interval);

// Sums the statistics of a names reply and a values reply into the 13 counters (in net_if order:
// bytes received, bytes transmitted, packets received, packets transmitted, alignment errors,
// deferred transmissions, excessive collisions, FCS errors, MAC receive errors, MAC transmit
// errors, late collisions, multiple-collision and single-collision frames). Statistic k counts
// into every counter one of whose patterns its name contains. Only the statistics that the count
// call, both replies' own counts, the family's cap (1200 Emulex, 256 Mellanox) and the reply sizes
// all cover are examined; returns how many were.
size_t sumNativeStatistics(NativeFamily family, const uint8_t* names, size_t namesSize, const uint8_t* values,
                           size_t valuesSize, uint32_t count, uint64_t totals[13]);

}  // namespace nicprobe
