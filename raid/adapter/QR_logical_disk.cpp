#include "adapter/QR_logical_disk.h"

#include "adapter/QR_physical_disk.h"
#include "adapter/QuorraControllerPrivateData.h"

#include <cstdio>
#include <cstring>

namespace {

template <class T>
std::unique_ptr<T> duplicate(const std::unique_ptr<T>& p) {
    return p ? std::make_unique<T>(*p) : nullptr;
}

}  // namespace

QR_logical_disk::QR_logical_disk() = default;
QR_logical_disk::QR_logical_disk(const QuorraControllerPrivateData* page) : _page(page) {}
QR_logical_disk::QR_logical_disk(const QuorraControllerPrivateData* page, int volume) : _volume(volume), _page(page) {}

QR_logical_disk::QR_logical_disk(const QR_logical_disk& other) : _page(other._page) { copyFrom(other); }

QR_logical_disk& QR_logical_disk::operator=(const QR_logical_disk& other) {
    if (this != &other) copyFrom(other);
    return *this;
}

QR_logical_disk::~QR_logical_disk() { _volume = -1; }

void QR_logical_disk::copyFrom(const QR_logical_disk& o) {
    _volume = o._volume;
    _config = duplicate(o._config);
    _identify = duplicate(o._identify);
    _status.reset(o._status ? static_cast<uint8_t*>(tavk_copy_var_struct_pointer(o._status.get(), o._statusLength))
                            : nullptr);
    _statusLength = _status ? o._statusLength : 0;
    _osName = o._osName;
    _acceleratorStatus = o._acceleratorStatus;
    _memberBlockSize = o._memberBlockSize;
    _parity.reset();
    _parityLength = 0;
    if (o._parity && o._parityLength > 0) {
        if (void* copy = std::malloc(o._parityLength)) {
            std::memcpy(copy, o._parity.get(), o._parityLength);
            _parity.reset(static_cast<uint8_t*>(copy));
            _parityLength = o._parityLength;
        }
    }
}

void QR_logical_disk::_setAnswers(const tavk_logical_drive_config_t& config, const tavk_identify_logical_drive_t& identify,
                                  const void* status, uint32_t statusLength, const void* parity, uint16_t parityLength) {
    _config = std::make_unique<tavk_logical_drive_config_t>(config);
    _identify = std::make_unique<tavk_identify_logical_drive_t>(identify);
    _status.reset(static_cast<uint8_t*>(tavk_copy_var_struct_pointer(status, statusLength)));
    _statusLength = _status ? statusLength : 0;
    _parity.reset();
    _parityLength = 0;
    if (parity && parityLength > 0) {
        if (void* copy = std::malloc(parityLength)) {
            std::memcpy(copy, parity, parityLength);
            _parity.reset(static_cast<uint8_t*>(copy));
            _parityLength = parityLength;
        }
    }
}

int QR_logical_disk::do_identify_logical_drive_status(int fd, const uint8_t* lun, quorra_error_info_t* err) {
    void* record = nullptr;
    uint32_t size = 0;
    const int rc = tavk_identify_logical_drive_status_alloc(fd, lun, _volume, &record, &size, err);
    _status.reset(static_cast<uint8_t*>(record));
    _statusLength = record ? size : 0;
    return rc;
}

int QR_logical_disk::do_sense_configuration(int fd, const uint8_t* lun, quorra_error_info_t* err) {
    if (!_config) _config = std::make_unique<tavk_logical_drive_config_t>();
    return tavk_sense_configuration(fd, lun, _volume, _config.get(), err);
}

int QR_logical_disk::do_identify_logical_drive(int fd, const uint8_t* lun, quorra_error_info_t* err, bool rescan,
                                               const QR_logical_disk* previous) {
    if (!_identify) _identify = std::make_unique<tavk_identify_logical_drive_t>();
    if (!rescan && previous && previous->_identify) {
        *_identify = *previous->_identify;
        if (err) err->status = 0;
        return 0;
    }
    return tavk_identify_logical_drive(fd, lun, _volume, _identify.get(), err);
}

int QR_logical_disk::do_get_parity_group_data(int fd, const uint8_t* lun, quorra_error_info_t* err, bool rescan,
                                              const QR_logical_disk* previous) {
    const int tolerance = getTolerance();
    if ((tolerance != 8 && tolerance != 9) || !tavk_logical_drive_has_mirror_info(_config.get())) return 0;
    if (rescan || !previous) {
        void* data = nullptr;
        uint16_t length = 0;
        const int rc = tavk_allocate_and_get_mirror_drive_pairs_and_parity_drive_groups(fd, lun, _volume, &data,
                                                                                         &length, err);
        if (rc != 0) {
            std::free(data);
            return rc;
        }
        _parity.reset(static_cast<uint8_t*>(data));
        _parityLength = data ? length : 0;
        return 0;
    }
    _parity.reset();
    _parityLength = 0;
    if (previous->_parity && previous->_parityLength > 0) {
        void* copy = std::malloc(previous->_parityLength);
        if (!copy) return -1;
        std::memcpy(copy, previous->_parity.get(), previous->_parityLength);
        _parity.reset(static_cast<uint8_t*>(copy));
        _parityLength = previous->_parityLength;
    }
    if (err) err->status = 0;
    return 0;
}

int QR_logical_disk::update_all(const char* deviceNode, int fd, const uint8_t* lun, bool rescan,
                                const QR_logical_disk* previous) {
    quorra_error_info_t err{};
    if (do_identify_logical_drive_status(fd, lun, &err) != 0 || err.status != 0 || statusCode() == 2 ||
        statusCode() < 0)
        return -1;
    err = {};
    if (do_sense_configuration(fd, lun, &err) != 0 || err.status != 0) return -1;
    err = {};
    if (do_identify_logical_drive(fd, lun, &err, rescan, previous) != 0 || err.status != 0) return -1;
    err = {};
    if (do_get_parity_group_data(fd, lun, &err, rescan, previous) != 0 || err.status != 0) return -1;
    if (!rescan && previous) {
        _osName = previous->_osName;
    } else {
        // The library's result is not a success test; a name it leaves unterminated is cut.
        char name[TAVK_OS_NAME_SIZE] = "Unknown";
        tavk_logical_drive_os_name(fd, deviceNode, lun, _volume, name);
        name[TAVK_OS_NAME_SIZE - 1] = '\0';
        _osName = fieldText(reinterpret_cast<const uint8_t*>(name), sizeof(name));
    }
    return 0;
}

bool QR_logical_disk::statusByte(size_t offset, uint8_t& out) const {
    if (!_status || offset + 1 > _statusLength) return false;
    out = _status.get()[offset];
    return true;
}

bool QR_logical_disk::status32(size_t offset, uint32_t& out) const {
    if (!_status || offset + 4 > _statusLength) return false;
    out = tavk32_to_cpu(_status.get() + offset);
    return true;
}

int QR_logical_disk::statusCode() const {
    uint8_t c;
    return statusByte(0, c) ? c : -1;
}

uint32_t QR_logical_disk::getBlockSize() const { return _identify ? tavk16_to_cpu(_identify->bytes) : 0; }

uint64_t QR_logical_disk::getTotalBlocks() const {
    if (!_identify) return 0;
    const uint8_t* b = _identify->bytes;
    const uint32_t n = tavk32_to_cpu(b + 2);
    if (n != 0xFFFFFFFFu) return n;
    return static_cast<uint64_t>(tavk32_to_cpu(b + 94)) | (static_cast<uint64_t>(tavk32_to_cpu(b + 98)) << 32);
}

std::string QR_logical_disk::getDriveLabel() const {
    return _identify ? fieldText(_identify->bytes + 30, 64) : std::string();
}

std::string QR_logical_disk::getSerialNumber() const {
    if (!_identify) return std::string();
    char text[33];
    for (int i = 0; i < 16; ++i) std::snprintf(text + 2 * i, 3, "%02x", _identify->bytes[102 + i]);
    return std::string(text, 32);
}

uint64_t QR_logical_disk::getStripeSize() const {
    return static_cast<uint64_t>(tavk_compute_stripe_size_in_blocks(_config.get())) * getBlockSize();
}

QuorraLogicalToleranceEnum QR_logical_disk::getTolerance() const {
    if (!_config) return QuorraLogicalToleranceEnum{0};
    const uint8_t* c = _config->bytes;
    const uint16_t code = tavk16_to_cpu(c + 12);
    const uint8_t b6 = c[6];
    int t = 0;
    switch (code) {
    case 0: t = 1; break;
    case 1: t = (b6 == 2 || b6 == 3) ? 4 : 0; break;
    case 2: {
        int data = 0;
        for (int n = next_data_disk_index(-1); n >= 0 && data < 3; n = next_data_disk_index(n)) ++data;
        t = data >= 3 ? 3 : 2;
        break;
    }
    case 3: t = (b6 == 4 || b6 == 5 || b6 == 7 || b6 == 16) ? 8 : (b6 == 2 || b6 == 3) ? 5 : 0; break;
    case 4: t = 6; break;
    case 5: t = b6 == 2 ? 7 : b6 == 7 ? 9 : 0; break;
    case 6: {
        const int diff = static_cast<int16_t>(static_cast<uint16_t>(tavk16_to_cpu(c + 10) - tavk16_to_cpu(c + 14)));
        t = diff <= 1 ? 10 : 11;
        break;
    }
    case 0x80: t = 12; break;
    default: t = 0;
    }
    return QuorraLogicalToleranceEnum{t};
}

QuorraLogicalDiskStatusEnum QR_logical_disk::getStatus() const {
    const int code = statusCode();
    auto eraseCode = [&] { return _page ? _page->get_logical_drive_erase_status(_volume) : 0; };
    switch (code) {
    case 0: {
        uint8_t b538 = 0;
        const uint16_t e = eraseCode();
        if (statusByte(538, b538) && (b538 & 0x80) && (e == 1 || e == 2)) return QuorraLogicalDiskStatusEnum{0x800B};
        if (physPathsInErrorCount() > 0) return QuorraLogicalDiskStatusEnum{0x800D};
        return QuorraLogicalDiskStatusEnum{2};
    }
    case 1: {
        if (_page) {
            const uint16_t e = eraseCode();
            if (e == 1 || e == 2) return QuorraLogicalDiskStatusEnum{0x800B};
            if ((e & 0x7) == 3) return QuorraLogicalDiskStatusEnum{0x800C};
        }
        return QuorraLogicalDiskStatusEnum{allPhysPathsFailed() ? 4 : 3};
    }
    case 2: return QuorraLogicalDiskStatusEnum{0x8005};
    case 3: return QuorraLogicalDiskStatusEnum{0x8004};
    case 4: return QuorraLogicalDiskStatusEnum{0x8008};
    case 5: return QuorraLogicalDiskStatusEnum{0x8009};
    case 6: return QuorraLogicalDiskStatusEnum{0x800A};
    case 7: return QuorraLogicalDiskStatusEnum{0x8000};
    case 8: return QuorraLogicalDiskStatusEnum{0x8002};
    case 9: return QuorraLogicalDiskStatusEnum{0x8003};
    case 10: return QuorraLogicalDiskStatusEnum{0x8001};
    case 11: return QuorraLogicalDiskStatusEnum{0x8006};
    case 12: return QuorraLogicalDiskStatusEnum{0x8007};
    case 13: return QuorraLogicalDiskStatusEnum{0x8015};
    case 14: return QuorraLogicalDiskStatusEnum{0x8016};
    case 15: return QuorraLogicalDiskStatusEnum{0x800B};
    case 18: return QuorraLogicalDiskStatusEnum{0x8017};
    case 19: return QuorraLogicalDiskStatusEnum{0x8018};
    case 20: return QuorraLogicalDiskStatusEnum{0x800E};
    case 22: return QuorraLogicalDiskStatusEnum{0x8011};
    case 23: return QuorraLogicalDiskStatusEnum{0x8012};
    case 24: return QuorraLogicalDiskStatusEnum{0x8010};
    case 25: return QuorraLogicalDiskStatusEnum{0x8013};
    case 26: return QuorraLogicalDiskStatusEnum{0x8014};
    default: return QuorraLogicalDiskStatusEnum{0};  // 16, 17, 21, above 26 and a record without a code
    }
}

uint64_t QR_logical_disk::blocksToProcess(bool& known) const {
    uint32_t r = 0;
    known = status32(421, r);
    if (!known) return 0;
    if (r != 0xFFFFFFFFu) return r;
    uint32_t lo = 0, hi = 0;
    known = status32(988, lo) && status32(992, hi);
    return static_cast<uint64_t>(lo) | (static_cast<uint64_t>(hi) << 32);
}

// Progress of the running operation: blocks still to process are clamped to the blocks per
// drive, so the result stays within 0..100 whatever the controller reports.
int QR_logical_disk::getPercentComplete() const {
    const int code = statusCode();
    if (code != 5 && code != 10 && code != 15) return -1;
    bool known;
    uint64_t r = blocksToProcess(known);
    if (!known) return -1;
    const uint64_t t = getBlocksPerDrive();
    if (t == 0) return 0;
    if (r > t) r = t;
    return static_cast<int>((t - r) * 100 / t);
}

float QR_logical_disk::getRapidParityPercentComplete() const {
    if (statusCode() != 18) return 0.0f;
    bool known;
    uint64_t r = blocksToProcess(known);
    const uint64_t t = getBlocksPerDrive();
    if (!known || t == 0) return 0.0f;
    if (r > t) r = t;
    return 100.0f - static_cast<float>(r) / static_cast<float>(t) * 100.0f;
}

bool QR_logical_disk::getAtLeastOneSpareAvailable() const {
    uint8_t v = 0;
    return statusByte(498, v) && (v & 0x20);
}

EncryptionLDStatusEnum QR_logical_disk::getEncryptionStatus() const {
    uint8_t v = 0;
    return EncryptionLDStatusEnum{statusByte(1026, v) && (v & 0x01) ? 2 : 3};
}

int QR_logical_disk::getReplacedDriveID(int spare) const {
    return tavk_replaced_phy_drive(_status.get(), _statusLength, spare);
}

void QR_logical_disk::get_rebuilding_drive_bitmap(tavk_drive_bitmap_t* out) const {
    tavk_get_rebuilding_disk_bitmap(_status.get(), _statusLength, out);
}

void QR_logical_disk::get_active_spare_drive_bitmap(tavk_drive_bitmap_t* out) const {
    tavk_get_active_spare_disk_bitmap(_status.get(), _statusLength, out);
}

QuorraLogicalDiskVolumeTypeEnum QR_logical_disk::getLogicalVolumeType() const {
    if (_config) {
        if (_config->bytes[268] == 1) return QuorraLogicalDiskVolumeTypeEnum{3};
        if (_config->bytes[268] == 2) return QuorraLogicalDiskVolumeTypeEnum{2};
    }
    const tavk_identify_controller_t* id = _page ? _page->identify() : nullptr;
    return QuorraLogicalDiskVolumeTypeEnum{id && (id->bytes[124] & 0x80) ? 1 : 0};
}

QuorraLogicalDiskVolCacheStateEnum QR_logical_disk::getCacheVolumeCacheState() const {
    const uint8_t v = _config ? _config->bytes[269] : 0;
    int s = 1;
    for (int bit = 0; bit < 7; ++bit)
        if (v == (1u << bit)) s = bit + 2;
    return QuorraLogicalDiskVolCacheStateEnum{s};
}

uint16_t QR_logical_disk::getRelatedLUN() const { return _config ? tavk16_to_cpu(_config->bytes + 271) : 0xFFFF; }

QuorraLogicalSSDBriskPathStatusEnum QR_logical_disk::getSSDBriskPathStatus() const {
    const tavk_identify_controller_t* id = _page ? _page->identify() : nullptr;
    if (!id) return QuorraLogicalSSDBriskPathStatusEnum{0};
    if (!(tavk32_to_cpu(id->bytes + 268) & 0x20000)) return QuorraLogicalSSDBriskPathStatusEnum{1};
    return QuorraLogicalSSDBriskPathStatusEnum{_config && (_config->bytes[26] & 0x08) ? 2 : 3};
}

uint64_t QR_logical_disk::getFirstBlock() const {
    if (!_config) return 0;
    const uint8_t* c = _config->bytes;
    return tavk32_to_cpu(c + 78) == 0xFFFFFFFFu ? tavk64_to_cpu(c + 234) : tavk32_to_cpu(c + 66);
}

uint64_t QR_logical_disk::getBlocksPerDrive() const {
    if (!_config) return 0;
    const uint8_t* c = _config->bytes;
    const uint32_t n = tavk32_to_cpu(c + 78);
    return n == 0xFFFFFFFFu ? tavk64_to_cpu(c + 242) : n;
}

uint64_t QR_logical_disk::getConsumedPhysicalBytes() const {
    uint64_t members = 0;
    for (int n = next_data_disk_index(-1); n >= 0; n = next_data_disk_index(n)) ++members;
    for (int n = next_spare_disk_index(-1); n >= 0; n = next_spare_disk_index(n)) ++members;
    return members * getBlocksPerDrive() * static_cast<uint64_t>(_memberBlockSize < 0 ? 0 : _memberBlockSize);
}

uint64_t QR_logical_disk::find_highest_block_used(int drive) const {
    tavk_drive_bitmap_t data, spares;
    dataBitmap(&data);
    spareBitmap(&spares);
    if (!tavk_disk_in_bitmap(&data, drive) && !tavk_disk_in_bitmap(&spares, drive)) return 0;
    const uint64_t first = getFirstBlock(), count = getBlocksPerDrive();
    if (count == 0) return first;
    return first + count - 1;
}

int QR_logical_disk::getDeleteable() const { return _page && _page->getDeleteable(_volume) ? 1 : 0; }

void QR_logical_disk::memberPaths(int& paths, int& failed, int& minPaths, int& minUsable, int& seen) const {
    paths = failed = seen = 0;
    minPaths = minUsable = 255;
    if (!_page) return;
    auto visit = [&](int n) {
        const QR_physical_disk* d = _page->physical_disk(static_cast<uint16_t>(n));
        if (!d) return;
        ++seen;
        const std::vector<QuorraPhysicalPath> p = d->getPaths();
        int usable = 0;
        for (const QuorraPhysicalPath& path : p) {
            if (path.getStatus() == QR_PATH_ERROR) ++failed;
            if (path.getStatus() == QR_PATH_ACTIVE || path.getStatus() == QR_PATH_PASSIVE) ++usable;
        }
        paths += static_cast<int>(p.size());
        if (static_cast<int>(p.size()) < minPaths) minPaths = static_cast<int>(p.size());
        if (usable < minUsable) minUsable = usable;
    };
    for (int n = next_data_disk_index(-1); n >= 0; n = next_data_disk_index(n)) visit(n);
    for (int n = next_spare_disk_index(-1); n >= 0; n = next_spare_disk_index(n)) visit(n);
}

// A volume none of whose drives the page holds says nothing about its paths: "Not configured".
QuorraLogicalDriveMultiPathAccess QR_logical_disk::getMultiPathAccess() const {
    if (!_page || !_page->multiPathSupported()) return QuorraLogicalDriveMultiPathAccess{1};
    int paths, failed, minPaths, minUsable, seen;
    memberPaths(paths, failed, minPaths, minUsable, seen);
    if (seen == 0 || minPaths < 2) return QuorraLogicalDriveMultiPathAccess{2};
    return QuorraLogicalDriveMultiPathAccess{minUsable > 1 ? 3 : 4};
}

int QR_logical_disk::physPathsInErrorCount() const {
    int paths, failed, minPaths, minUsable, seen;
    memberPaths(paths, failed, minPaths, minUsable, seen);
    return failed;
}

bool QR_logical_disk::allPhysPathsFailed() const {
    int paths, failed, minPaths, minUsable, seen;
    memberPaths(paths, failed, minPaths, minUsable, seen);
    return failed == paths;
}

std::vector<TAVK_drive_to_parity_group_tuple> QR_logical_disk::getTAVKDriveToParityGroupTuples() const {
    std::vector<TAVK_drive_to_parity_group_tuple> out;
    if (!_parity || _parityLength == 0) return out;
    for (int n = next_data_disk_index(-1); n >= 0; n = next_data_disk_index(n)) {
        uint16_t group = 0;
        if (tavk_get_mirror_drive_pair_or_drive_group(_parity.get(), _parityLength, static_cast<uint16_t>(n), &group) == 0)
            out.push_back({static_cast<uint16_t>(n), group});
    }
    return out;
}

void QR_logical_disk::dataBitmap(tavk_drive_bitmap_t* out) const {
    if (_config)
        tavk_get_data_disk_bitmap(_config.get(), out);
    else
        std::memset(out, 0, sizeof(*out));
}

void QR_logical_disk::spareBitmap(tavk_drive_bitmap_t* out) const {
    if (_config)
        tavk_get_spare_disk_bitmap(_config.get(), out);
    else
        std::memset(out, 0, sizeof(*out));
}

int QR_logical_disk::next_data_disk_index(int after) const {
    tavk_drive_bitmap_t map;
    dataBitmap(&map);
    return tavk_next_disk(&map, after);
}

int QR_logical_disk::next_spare_disk_index(int after) const {
    tavk_drive_bitmap_t map;
    spareBitmap(&map);
    return tavk_next_disk(&map, after);
}

int QR_logical_disk::getConfiguration(tavk_logical_drive_config_t* out) const {
    if (!_config || !out) return -1;
    *out = *_config;
    return 0;
}

int QR_logical_disk::getLogicalDriveStatus(void** out, uint32_t* length) const {
    if (!out || !length) return -1;
    *out = tavk_copy_var_struct_pointer(_status.get(), _statusLength);
    *length = *out ? _statusLength : 0;
    return 0;
}
