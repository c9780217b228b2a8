#include "ProbeSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace nicprobe {

uint64_t net_if::* const kCounterFields[kCounterCount] = {
    &net_if::bytesReceived,    &net_if::bytesTransmitted,        &net_if::packetsReceived,
    &net_if::packetsTransmitted, &net_if::alignmentErrors,       &net_if::deferredTransmissions,
    &net_if::excessiveCollisions, &net_if::fcsErrors,            &net_if::macReceiveErrors,
    &net_if::macTransmitErrors, &net_if::lateCollisions,         &net_if::multipleCollisionFrames,
    &net_if::singleCollisionFrames,
};

std::string boundedText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

void parseBusInfo(const std::string& text, int& domain, int& bus, int& device, int& function) {
    unsigned v[4] = {0, 0, 0, 0};
    switch (std::count(text.begin(), text.end(), ':')) {
    case 2: sscanf(text.c_str(), "%x:%x:%x.%x", &v[0], &v[1], &v[2], &v[3]); break;
    case 1: sscanf(text.c_str(), "%x:%x.%x", &v[1], &v[2], &v[3]); break;
    default: break;
    }
    domain = static_cast<int>(v[0]);
    bus = static_cast<int>(v[1]);
    device = static_cast<int>(v[2]);
    function = static_cast<int>(v[3]);
}

std::string macText(const uint8_t* b) {
    char text[13];
    snprintf(text, sizeof text, "%02X%02X%02X%02X%02X%02X", b[0], b[1], b[2], b[3], b[4], b[5]);
    return text;
}

int classicCounterFor(const std::string& name) {
    static const struct {
        int counter;
        const char* names[3];
    } table[] = {
        {0, {"rx_bytes", "rx_octets", "rx bytes"}},
        {1, {"tx_bytes", "tx_octets", "tx bytes"}},
        {2, {"rx_ucast_packets", "rx_packets"}},
        {3, {"tx_ucast_packets", "tx_packets"}},
        {4, {"rx_align_errors"}},
        {5, {"tx_deferred"}},
        {6, {"tx_excess_collisions", "tx_excessive_collisions"}},
        {7, {"rx_fcs_errors", "rx_frame_errors"}},
        {8, {"rx_mac_ctrl_frames", "rx_mac_ctrl_rcvd", "rx_errors"}},
        {9, {"tx_errors", "tx_mac_errors"}},
        {10, {"tx_late_collisions"}},
        {11, {"tx_multi_collisions", "tx_mult_collisions", "tx_multi_coll_ok"}},
        {12, {"tx_single_collisions", "tx_single_coll_ok"}},
    };
    for (const auto& row : table)
        for (const char* n : row.names)
            if (n && name == n) return row.counter;
    return -1;
}

}  // namespace nicprobe
