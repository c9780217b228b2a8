// Feeds arbitrary bytes to the native replies' decoders. The input's first byte picks the family,
// the next four the count call's count; the rest is split into a names reply and a values reply
// at a point the following two bytes give.
#include "nicprobe/NativeMgmt.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 7) return 0;
    const auto family = data[0] & 1 ? nicprobe::NativeFamily::Mellanox : nicprobe::NativeFamily::Emulex;
    uint32_t count;
    std::memcpy(&count, data + 1, 4);
    size_t split = static_cast<size_t>(data[5]) | static_cast<size_t>(data[6]) << 8;
    const uint8_t* rest = data + 7;
    size_t restSize = size - 7;
    split = std::min(split * 16, restSize);
    // Copies of exactly the given sizes, so a read past either reply is caught.
    std::vector<uint8_t> names(rest, rest + split), values(rest + split, rest + restSize);

    uint64_t totals[13];
    size_t examined = nicprobe::sumNativeStatistics(family, names.data(), names.size(), values.data(), values.size(),
                                                    count, totals);
    const size_t width = family == nicprobe::NativeFamily::Emulex ? 42 : 64;
    if (examined > count || (examined && (4 + examined * width > names.size() || 4 + examined * 8 > values.size())))
        abort();

    std::vector<uint8_t> reply(rest, rest + restSize);
    nicprobe::NativeLink link;
    nicprobe::NativeDriverTexts texts;
    bool up;
    uint8_t supported, enabled;
    uint32_t value;
    std::string mac;
    nicprobe::decodeLinkState(reply.data(), reply.size(), up);
    nicprobe::decodeElxLinkSettings(reply.data(), reply.size(), link);
    nicprobe::decodeNmlxLinkStatus(reply.data(), reply.size(), link);
    if (nicprobe::decodeDriverInfo(reply.data(), reply.size(), texts) &&
        (texts.driver.size() > 32 || texts.version.size() > 32 || texts.firmware.size() > 32))
        abort();
    nicprobe::decodeWol(reply.data(), reply.size(), supported, enabled);
    if (nicprobe::decodeMac(reply.data(), reply.size(), mac) && mac.size() != 12) abort();
    nicprobe::decodeCount(reply.data(), reply.size(), value);
    nicprobe::decodeNmlxSampleInterval(reply.data(), reply.size(), value);
    return 0;
}
