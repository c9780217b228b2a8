// Decoding of the native drivers' management replies (little-endian words at fixed offsets).
#include "NativeMgmt.h"
#include "ProbeSupport.h"

#include <algorithm>
#include <cstring>

namespace nicprobe {
namespace {

uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint64_t le64(const uint8_t* p) { return le32(p) | uint64_t(le32(p + 4)) << 32; }

struct Patterns {
    int counter;
    const char* patterns[3];
};

// Substring patterns per counter; a name feeds every counter one of whose patterns it contains.
const Patterns kEmulex[] = {
    {0, {"rx_bytes"}},
    {1, {"tx_bytes"}},
    {2, {"rx_ucast_pkts", "rx_pkts"}},
    {3, {"tx_pkts"}},
    {4, {"rx_alignment_symbol_errors"}},
    {5, {"tx_deferred"}},
    {6, {"tx_excess_collisions", "tx_excessive_collisions"}},
    {7, {"rx_fcs_errors", "rx_frame_errors"}},
    {8, {"rx_mac_ctrl_frames", "rx_mac_ctrl_rcvd", "rx_errors"}},
    {9, {"tx_errors", "tx_mac_errors"}},
    {10, {"tx_late_collisions"}},
    {11, {"tx_multi_collisions", "tx_mult_collisions", "tx_multi_coll_ok"}},
    {12, {"tx_single_collisions", "tx_single_coll_ok"}},
};
const Patterns kMellanox[] = {
    {0, {"rxBytes"}},
    {1, {"txBytes"}},
    {2, {"rxPkts", "rxPackets"}},
    {3, {"txPkts", "txPackets"}},
    {4, {"rxFrameAlignErrors"}},
    {6, {"collisions"}},
    {8, {"rxErrors"}},
    {9, {"txErrors"}},
};

}  // namespace

bool decodeLinkState(const uint8_t* r, size_t size, bool& up) {
    if (size < 4) return false;
    up = le32(r) == 1;
    return true;
}

bool decodeElxLinkSettings(const uint8_t* r, size_t size, NativeLink& out) {
    if (size < 143) return false;
    out.speed = le32(r);
    out.duplex = static_cast<uint8_t>(le32(r + 4) - 1);
    out.port = r[140];
    out.autoneg = r[142];
    return true;
}

bool decodeNmlxLinkStatus(const uint8_t* r, size_t size, NativeLink& out) {
    if (size < 544) return false;
    out.up = le32(r) == 1;
    out.speed = le32(r + 4);
    out.duplex = static_cast<uint8_t>(le32(r + 8) - 1);
    out.port = static_cast<uint8_t>(le32(r + 532));
    out.autoneg = static_cast<uint8_t>(le32(r + 540));
    return true;
}

bool decodeDriverInfo(const uint8_t* r, size_t size, NativeDriverTexts& out) {
    if (size < 96) return false;
    out.driver = boundedText(reinterpret_cast<const char*>(r), 32);
    out.version = boundedText(reinterpret_cast<const char*>(r + 32), 32);
    out.firmware = boundedText(reinterpret_cast<const char*>(r + 64), 32);
    return true;
}

bool decodeWol(const uint8_t* r, size_t size, uint8_t& supported, uint8_t& enabled) {
    if (size < 8) return false;
    supported = static_cast<uint8_t>(le32(r));
    enabled = static_cast<uint8_t>(le32(r + 4));
    return true;
}

bool decodeMac(const uint8_t* r, size_t size, std::string& mac) {
    if (size < 6) return false;
    mac = macText(r);
    return true;
}

bool decodeCount(const uint8_t* r, size_t size, uint32_t& count) {
    if (size < 4) return false;
    count = le32(r);
    return true;
}

bool decodeNmlxSampleInterval(const uint8_t* r, size_t size, uint32_t& interval) {
    if (size < 64) return false;
    interval = le32(r + 60);
    return true;
}

size_t sumNativeStatistics(NativeFamily family, const uint8_t* names, size_t namesSize, const uint8_t* values,
                           size_t valuesSize, uint32_t count, uint64_t totals[13]) {
    std::fill(totals, totals + 13, 0);
    if (!names || !values || namesSize < 4 || valuesSize < 4) return 0;
    const bool emulex = family == NativeFamily::Emulex;
    const size_t width = emulex ? 42 : 64;
    const size_t cap = emulex ? 1200 : 256;
    size_t n = std::min<size_t>({count, le32(names), le32(values), cap, (namesSize - 4) / width, (valuesSize - 4) / 8});
    const Patterns* table = emulex ? kEmulex : kMellanox;
    const size_t rows = emulex ? std::size(kEmulex) : std::size(kMellanox);
    for (size_t k = 0; k < n; ++k) {
        std::string name = boundedText(reinterpret_cast<const char*>(names + 4 + k * width), width);
        uint64_t value = le64(values + 4 + k * 8);
        for (size_t row = 0; row < rows; ++row)
            for (const char* pattern : table[row].patterns)
                if (pattern && name.find(pattern) != std::string::npos) totals[table[row].counter] += value;
    }
    return n;
}

}  // namespace nicprobe
