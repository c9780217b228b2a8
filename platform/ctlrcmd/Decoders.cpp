// The library's decoders: no I/O, only the answers' bytes.
#include "ctlrcmd.h"

#include "Model.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool bitSet(const uint8_t* bits, int n) { return n >= 0 && n < TAVK_MAX_DRIVES && (bits[n / 8] >> (n % 8)) & 1; }

void copyBitmap(const uint8_t* from, tavk_drive_bitmap_t* out) {
    if (out) std::memcpy(out->bits, from, sizeof(out->bits));
}

void clearBitmap(tavk_drive_bitmap_t* out) {
    if (out) std::memset(out->bits, 0, sizeof(out->bits));
}

}  // namespace

extern "C" {

uint16_t tavk16_to_cpu(const void* p) {
    const auto* b = static_cast<const uint8_t*>(p);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}
uint32_t tavk32_to_cpu(const void* p) {
    const auto* b = static_cast<const uint8_t*>(p);
    return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
           (static_cast<uint32_t>(b[3]) << 24);
}
uint64_t tavk64_to_cpu(const void* p) {
    const auto* b = static_cast<const uint8_t*>(p);
    return static_cast<uint64_t>(tavk32_to_cpu(b)) | (static_cast<uint64_t>(tavk32_to_cpu(b + 4)) << 32);
}

void tavk_get_phy_disk_bitmap(const tavk_identify_controller_t* id, tavk_drive_bitmap_t* out) {
    if (!id) return clearBitmap(out);
    copyBitmap(id->bytes + TAVK_ID_PHYSICAL_BITMAP, out);
}
uint8_t tavk_drive_number_offset(const tavk_identify_controller_t* id) { return id ? id->bytes[TAVK_ID_DRIVE_OFFSET] : 0; }
int tavk_supports_phy_disk_hotplug(const tavk_identify_controller_t* id) { return id ? id->bytes[TAVK_ID_HOTPLUG] : 0; }

void tavk_get_data_disk_bitmap(const tavk_logical_drive_config_t* config, tavk_drive_bitmap_t* out) {
    if (!config) return clearBitmap(out);
    copyBitmap(config->bytes + TAVK_CFG_DATA_BITMAP, out);
}
void tavk_get_spare_disk_bitmap(const tavk_logical_drive_config_t* config, tavk_drive_bitmap_t* out) {
    if (!config) return clearBitmap(out);
    copyBitmap(config->bytes + TAVK_CFG_SPARE_BITMAP, out);
}
uint32_t tavk_compute_stripe_size_in_blocks(const tavk_logical_drive_config_t* config) {
    return config ? tavk32_to_cpu(config->bytes + TAVK_CFG_STRIPE_BLOCKS) : 0;
}
int tavk_logical_drive_has_mirror_info(const tavk_logical_drive_config_t* config) {
    return config && config->bytes[TAVK_CFG_MIRROR_INFO] != 0;
}

void tavk_get_active_spare_disk_bitmap(const void* status, uint32_t size, tavk_drive_bitmap_t* out) {
    if (!status || size < TAVK_LDS_ACTIVE_SPARES + 128) return clearBitmap(out);
    copyBitmap(static_cast<const uint8_t*>(status) + TAVK_LDS_ACTIVE_SPARES, out);
}
void tavk_get_rebuilding_disk_bitmap(const void* status, uint32_t size, tavk_drive_bitmap_t* out) {
    if (!status || size < TAVK_LDS_REBUILDING + 128) return clearBitmap(out);
    copyBitmap(static_cast<const uint8_t*>(status) + TAVK_LDS_REBUILDING, out);
}
int tavk_replaced_phy_drive(const void* status, uint32_t size, int spare) {
    if (!status || size < TAVK_LDS_PAIRS) return -1;
    const auto* b = static_cast<const uint8_t*>(status);
    const uint32_t pairs = tavk16_to_cpu(b + TAVK_LDS_PAIR_COUNT);
    for (uint32_t i = 0; i < pairs && TAVK_LDS_PAIRS + 4 * (i + 1) <= size; ++i)
        if (tavk16_to_cpu(b + TAVK_LDS_PAIRS + 4 * i) == spare) return tavk16_to_cpu(b + TAVK_LDS_PAIRS + 4 * i + 2);
    return -1;
}
void* tavk_copy_var_struct_pointer(const void* status, uint32_t size) {
    if (!status || size == 0) return nullptr;
    void* copy = std::malloc(size);
    if (copy) std::memcpy(copy, status, size);
    return copy;
}

int tavk_logical_drive_cache_enabled(const tavk_posted_write_status_t* pw, int volume) {
    if (!pw || volume < 0 || volume >= TAVK_PW_VOLUME_CACHE_COUNT) return -1;
    const uint8_t v = pw->bytes[TAVK_PW_VOLUME_CACHE + volume];
    return v == 0xFF ? -1 : v;
}
uint16_t tavk_logical_drive_erase_status(const void* eraseProgress, int volume) {
    if (!eraseProgress || volume < 0 || volume >= TAVK_MAX_VOLUMES) return 0;
    return tavk16_to_cpu(static_cast<const uint8_t*>(eraseProgress) + 2 * volume);
}
uint16_t tavk_physical_drive_erase_status(const void* eraseProgress, int drive) {
    if (!eraseProgress || drive < 0 || drive >= TAVK_MAX_DRIVES) return 0;
    return tavk16_to_cpu(static_cast<const uint8_t*>(eraseProgress) + 2 * TAVK_MAX_VOLUMES + 2 * drive);
}
int tavk_get_mirror_drive_pair_or_drive_group(const void* data, uint16_t length, uint16_t drive, uint16_t* group) {
    if (!data) return -1;
    const auto* b = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i + 4 <= length; i += 4) {
        if (tavk16_to_cpu(b + i) == drive) {
            if (group) *group = tavk16_to_cpu(b + i + 2);
            return 0;
        }
    }
    return -1;
}
uint64_t tavk_xfer_speed_bits_per_sec(const tavk_identify_physical_device_t* pd) {
    return pd ? tavk64_to_cpu(pd->bytes + TAVK_PD_XFER_SPEED) : 0;
}

int tavk_next_disk(const tavk_drive_bitmap_t* map, int after) {
    if (!map) return -1;
    for (int n = after < -1 ? 0 : after + 1; n < TAVK_MAX_DRIVES; ++n)
        if (bitSet(map->bits, n)) return n;
    return -1;
}
int tavk_disk_in_bitmap(const tavk_drive_bitmap_t* map, int drive) { return map && bitSet(map->bits, drive); }
void tavk_bitmap_set_bit(tavk_drive_bitmap_t* map, int drive) {
    if (map && drive >= 0 && drive < TAVK_MAX_DRIVES) map->bits[drive / 8] |= static_cast<uint8_t>(1u << (drive % 8));
}
void tavk_or_disk_bitmaps(tavk_drive_bitmap_t* target, const tavk_drive_bitmap_t* source) {
    if (!target || !source) return;
    for (size_t i = 0; i < sizeof(target->bits); ++i) target->bits[i] |= source->bits[i];
}
char* tavk_drive_bitmap_to_str(const tavk_drive_bitmap_t* map) {
    if (!map || ctlrcmd::model::current()->noBitmapText) return nullptr;
    std::string text;
    for (int n = tavk_next_disk(map, -1); n >= 0; n = tavk_next_disk(map, n))
        text += (text.empty() ? "" : ",") + std::to_string(n);
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

}  // extern "C"
