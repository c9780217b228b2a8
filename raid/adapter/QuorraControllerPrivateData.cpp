// The data page: the send-or-copy pass over one controller and the page's controller-wide answers.
#include "adapter/QuorraControllerPrivateData.h"

#include <cstring>

namespace {

template <class T>
void copyBuffer(std::unique_ptr<T>& to, const std::unique_ptr<T>& from) {
    if (!from) {
        to.reset();
        return;
    }
    if (!to) to = std::make_unique<T>();
    *to = *from;
}

template <class T>
int copyOut(const std::unique_ptr<T>& from, T* out) {
    if (!from || !out) return -1;
    *out = *from;
    return 0;
}

bool accepted(int result, const quorra_error_info_t& err, bool statusTwoOk) {
    return result >= 0 && (err.status == 0 || (statusTwoOk && err.status == QUORRA_STATUS_CONDITION));
}

}  // namespace

QuorraControllerPrivateData::QuorraControllerPrivateData() = default;

QuorraControllerPrivateData::QuorraControllerPrivateData(const QuorraControllerPrivateData& other) { copyFrom(other); }

QuorraControllerPrivateData& QuorraControllerPrivateData::operator=(const QuorraControllerPrivateData& other) {
    if (this != &other) copyFrom(other);
    return *this;
}

QuorraControllerPrivateData::~QuorraControllerPrivateData() = default;

void QuorraControllerPrivateData::copyFrom(const QuorraControllerPrivateData& o) {
    std::memcpy(_lun, o._lun, sizeof(_lun));
    copyBuffer(_identify, o._identify);
    copyBuffer(_postedWrite, o._postedWrite);
    copyBuffer(_subsystemInfo, o._subsystemInfo);
    copyBuffer(_parameters, o._parameters);
    copyBuffer(_pciInfo, o._pciInfo);
    _physical = o._physical;
    _logical = o._logical;
    _enclosures = o._enclosures;
    _licences = o._licences;
    std::memcpy(_inquiry, o._inquiry, sizeof(_inquiry));
    _hasInquiry = o._hasInquiry;
    if (o._eraseProgress) {
        if (!_eraseProgress) _eraseProgress.reset(static_cast<uint8_t*>(tavk_sense_erase_progress_allocate()));
        if (_eraseProgress) std::memcpy(_eraseProgress.get(), o._eraseProgress.get(), tavk_sense_erase_progress_size());
    } else {
        _eraseProgress.reset();
    }
    _unauthenticated = o._unauthenticated;
    repoint();
}

void QuorraControllerPrivateData::repoint() {
    for (auto& [k, r] : _physical) r.set_host_ctlrptr(this);
    for (auto& [k, r] : _logical) r.set_host_ctlrptr(this);
    for (auto& [k, r] : _enclosures) r.set_host_ctlrptr(this);
    for (auto& [k, r] : _licences) r.set_host_ctlrptr(this);
}

void QuorraControllerPrivateData::set_controller_lunaddrbytes(const uint8_t* lun) {
    if (lun) std::memcpy(_lun, lun, sizeof(_lun));
}

int QuorraControllerPrivateData::do_get_pci_info(int fd) {
    if (_pciInfo) return 0;
    auto info = std::make_unique<tavk_pci_info_t>();
    const int rc = tavk_get_pci_info(fd, info.get());
    if (rc >= 0) _pciInfo = std::move(info);
    return rc;
}

int QuorraControllerPrivateData::do_identify_controller(int fd, quorra_error_info_t* err, bool rescan,
                                                        const QuorraControllerPrivateData* previous) {
    if (!_identify) _identify = std::make_unique<tavk_identify_controller_t>();
    if (!rescan && previous && previous->get_identify_controller_data(_identify.get()) == 0) {
        err->status = 0;
        return 0;
    }
    return tavk_identify_controller(fd, _lun, _identify.get(), err);
}

int QuorraControllerPrivateData::do_posted_write_status(int fd, quorra_error_info_t* err, bool rescan,
                                                        const QuorraControllerPrivateData* previous) {
    if (!_postedWrite) _postedWrite = std::make_unique<tavk_posted_write_status_t>();
    if (!rescan && previous && previous->get_posted_write_status_data(_postedWrite.get()) == 0) {
        err->status = 0;
        return 0;
    }
    return tavk_posted_write_status(fd, _lun, _postedWrite.get(), err);
}

int QuorraControllerPrivateData::do_inquiry(int fd, quorra_error_info_t* err, bool rescan,
                                            const QuorraControllerPrivateData* previous) {
    if (!rescan && previous) {
        previous->get_inquiry_bytes(_inquiry, TAVK_INQUIRY_SIZE);
        _hasInquiry = previous->_hasInquiry;
        err->status = 0;
        return 0;
    }
    const int rc = tavk_inquiry(fd, _lun, 0, _inquiry, TAVK_INQUIRY_SIZE, err);
    _hasInquiry = rc >= 0;
    return rc;
}

int QuorraControllerPrivateData::do_sense_subsystem_info(int fd, quorra_error_info_t* err, bool rescan,
                                                         const QuorraControllerPrivateData* previous) {
    if (!_subsystemInfo) _subsystemInfo = std::make_unique<tavk_sense_subsystem_info_t>();
    if (!rescan && previous && previous->get_sense_subsystem_info_data(_subsystemInfo.get()) == 0) {
        err->status = 0;
        return 0;
    }
    return tavk_sense_subsystem_info(fd, _lun, _subsystemInfo.get(), err);
}

int QuorraControllerPrivateData::do_sense_controller_parameters(int fd, quorra_error_info_t* err, bool rescan,
                                                                const QuorraControllerPrivateData* previous) {
    if (!_parameters) _parameters = std::make_unique<tavk_controller_parameters_t>();
    if (!rescan && previous && previous->get_sense_controller_parameters_data(_parameters.get()) == 0) {
        err->status = 0;
        return 0;
    }
    return tavk_sense_controller_parameters(fd, _lun, _parameters.get(), err);
}

// Reads into a scratch buffer and takes it only when the command succeeded, so a failed read
// keeps the last answer's erase states.
int QuorraControllerPrivateData::do_sense_erase_progress(int fd, quorra_error_info_t* err) {
    if (!_identify || !(_identify->bytes[118] & 0x02)) return -1;
    LibBuffer scratch(static_cast<uint8_t*>(tavk_sense_erase_progress_allocate()));
    if (!scratch) return -1;
    std::memset(scratch.get(), 0, tavk_sense_erase_progress_size());
    const int rc = tavk_sense_erase_progress(fd, _lun, scratch.get(), err);
    if (rc == 0 && (err->status == 0 || err->status == QUORRA_STATUS_CONDITION)) _eraseProgress = std::move(scratch);
    return rc;
}

int QuorraControllerPrivateData::update_controller(const char* deviceNode, int fd, bool rescan,
                                                   const QuorraControllerPrivateData* previous) {
    quorra_error_info_t err{};
    if (do_get_pci_info(fd) < 0) return -1;
    _unauthenticated = false;
    err = {};
    if (!accepted(do_identify_controller(fd, &err, rescan, previous), err, false)) return -1;
    err = {};
    if (!accepted(do_posted_write_status(fd, &err, rescan, previous), err, true)) return -1;
    err = {};
    if (!accepted(do_inquiry(fd, &err, rescan, previous), err, true)) return -1;
    err = {};
    if (!accepted(do_sense_subsystem_info(fd, &err, rescan, previous), err, false)) return -1;
    err = {};
    if (!accepted(do_sense_controller_parameters(fd, &err, rescan, previous), err, false)) return -1;
    err = {};
    if (do_sense_erase_progress(fd, &err) == 0 && err.status != 0 && err.status != QUORRA_STATUS_CONDITION) return -1;
    if (update_logical_disks(deviceNode, fd, rescan, previous) != 0) return -1;
    if (update_physical_disks(fd, rescan, previous) != 0) return -1;
    update_physical_disk_rebuild_status();
    noteUnauthenticatedDrives();
    if (update_enclosures(fd, rescan, previous) != 0) return -1;
    if (update_license(fd, rescan, previous) != 0) return -1;
    return 0;
}

int QuorraControllerPrivateData::update_logical_disks(const char* deviceNode, int fd, bool rescan,
                                                      const QuorraControllerPrivateData* previous) {
    _logical.clear();
    const int configured = number_of_configured_logical_drives();
    int stored = 0;
    for (int volume = 0; stored < configured && volume < TAVK_MAX_VOLUMES; ++volume) {
        QR_logical_disk record(this, volume);
        if (rescan || !previous) {
            if (record.update_all(deviceNode, fd, _lun, true, nullptr) != 0) continue;
        } else {
            QR_logical_disk before;
            if (previous->get_QR_logical_disk(static_cast<uint32_t>(volume), before) != 0) continue;
            if (record.update_all(deviceNode, fd, _lun, false, &before) != 0) continue;
        }
        record.setAcceleratorStatus(getAcceleratorStatus(volume));
        _logical.emplace(static_cast<uint32_t>(volume), std::move(record)).first->second.set_host_ctlrptr(this);
        ++stored;
    }
    return 0;
}

int QuorraControllerPrivateData::update_physical_disks(int fd, bool rescan, const QuorraControllerPrivateData* previous) {
    if (!_identify) return -1;
    const bool hotplug = tavk_supports_phy_disk_hotplug(_identify.get()) != 0;
    tavk_drive_bitmap_t all{}, activeSpares{};
    for (const auto& [volume, record] : _logical) {
        tavk_drive_bitmap_t map;
        record.dataBitmap(&map);
        tavk_or_disk_bitmaps(&all, &map);
        record.spareBitmap(&map);
        tavk_or_disk_bitmaps(&all, &map);
        record.get_active_spare_drive_bitmap(&map);
        tavk_or_disk_bitmaps(&activeSpares, &map);
    }
    tavk_drive_bitmap_t controllerDrives;
    tavk_get_phy_disk_bitmap(_identify.get(), &controllerDrives);
    tavk_or_disk_bitmaps(&all, &controllerDrives);
    _physical.clear();
    const uint16_t offset = tavk_drive_number_offset(_identify.get());
    for (int n = tavk_next_disk(&all, -1); n >= 0; n = tavk_next_disk(&all, n)) {
        const uint16_t drive = static_cast<uint16_t>(n);
        if (rescan || !previous) {
            QR_physical_disk record(this, drive, offset);
            record.setIsActiveSpare(tavk_disk_in_bitmap(&activeSpares, n) != 0);
            if (record.update_all(fd, _lun, rescan, nullptr) != 0) continue;
            record.setIsHotSwappable(hotplug);
            _physical.emplace(drive, std::move(record)).first->second.set_host_ctlrptr(this);
        } else {
            QR_physical_disk record;
            if (previous->get_QR_physical_disk(drive, record) != 0 || record.GetTAVKDriveNumber() == 0xFFFF) continue;
            record.set_host_ctlrptr(this);
            if (record.update_all(fd, _lun, false, &record) != 0) continue;
            _physical.emplace(drive, std::move(record)).first->second.set_host_ctlrptr(this);
        }
    }
    return 0;
}

void QuorraControllerPrivateData::update_physical_disk_rebuild_status() {
    for (auto& [n, record] : _physical) record.setRebuilding(false);
    for (const auto& [volume, record] : _logical) {
        tavk_drive_bitmap_t rebuilding;
        record.get_rebuilding_drive_bitmap(&rebuilding);
        for (int n = tavk_next_disk(&rebuilding, -1); n >= 0; n = tavk_next_disk(&rebuilding, n)) {
            auto it = _physical.find(static_cast<uint16_t>(n));
            if (it != _physical.end()) it->second.setRebuilding(true);
        }
    }
}

// Whether a drive's carrier failed authentication is a fact of the pass, noted while the page is
// filled rather than when a reader happens to ask for a drive's status.
void QuorraControllerPrivateData::noteUnauthenticatedDrives() {
    for (const auto& [n, record] : _physical)
        if (record.failedCarrierAuthentication()) _unauthenticated = true;
}

int QuorraControllerPrivateData::update_enclosures(int fd, bool rescan, const QuorraControllerPrivateData* previous) {
    if (!_identify) return -1;
    if (rescan) _enclosures.clear();
    const int wanted = _identify->bytes[160];
    int found = 0;
    std::vector<uint32_t> failed;
    for (uint32_t box = 0; box < TAVK_MAX_BOXES && found < wanted; ++box) {
        if (rescan || !previous) {
            QR_enclosure record(this, box);
            if (record.update_all(fd, _lun, rescan, nullptr) != 0) continue;
            ++found;
            _enclosures[box] = record;
            _enclosures[box].set_host_ctlrptr(this);
        } else {
            QR_enclosure record;
            if (previous->get_QR_enclosure(box, record) != 0) continue;
            record.set_host_ctlrptr(this);
            if (record.update_all(fd, _lun, false, &record) == 0) {
                _enclosures[box] = record;
                ++found;
            } else {
                failed.push_back(box);
            }
        }
    }
    for (uint32_t box : failed) _enclosures.erase(box);
    return 0;
}

int QuorraControllerPrivateData::update_license(int fd, bool rescan, const QuorraControllerPrivateData* previous) {
    if (!_identify) return -1;
    if (!(_identify->bytes[115] & 0x08)) return 0;
    if (rescan || !previous) {
        QR_licensekey record(this);
        if (record.update_all(fd, _lun, rescan, record) == 0) {
            _licences[0] = record;
            _licences[0].set_host_ctlrptr(this);
        }
    } else {
        QR_licensekey record;
        if (previous->get_QR_license_key(0, record) == 0) {
            _licences[0] = record;
            _licences[0].set_host_ctlrptr(this);
        }
    }
    return 0;
}

int QuorraControllerPrivateData::get_identify_controller_data(tavk_identify_controller_t* out) const {
    return copyOut(_identify, out);
}
int QuorraControllerPrivateData::get_posted_write_status_data(tavk_posted_write_status_t* out) const {
    return copyOut(_postedWrite, out);
}
int QuorraControllerPrivateData::get_sense_subsystem_info_data(tavk_sense_subsystem_info_t* out) const {
    return copyOut(_subsystemInfo, out);
}
int QuorraControllerPrivateData::get_sense_controller_parameters_data(tavk_controller_parameters_t* out) const {
    return copyOut(_parameters, out);
}

int QuorraControllerPrivateData::get_inquiry_bytes(uint8_t* out, int length) const {
    if (!out || length < 0) return -1;
    std::memcpy(out, _inquiry, static_cast<size_t>(length < TAVK_INQUIRY_SIZE ? length : TAVK_INQUIRY_SIZE));
    return 0;
}

void QuorraControllerPrivateData::getPCIInfo(QuorraControllerPCIInfo& out) const {
    if (!_pciInfo) return;
    out.driverKey = _pciInfo->driverKey;
    out.segment = _pciInfo->segment;
    out.bus = _pciInfo->bus;
    out.device = _pciInfo->device;
    out.function = _pciInfo->function;
}

int QuorraControllerPrivateData::get_QR_physical_disk(uint16_t drive, QR_physical_disk& out) const {
    auto it = _physical.find(drive);
    if (it == _physical.end()) return -1;
    out = it->second;
    out.set_host_ctlrptr(this);
    return 0;
}

int QuorraControllerPrivateData::get_QR_logical_disk(uint32_t volume, QR_logical_disk& out) const {
    auto it = _logical.find(volume);
    if (it == _logical.end()) return -1;
    out = it->second;
    out.set_host_ctlrptr(this);
    return 0;
}

int QuorraControllerPrivateData::get_QR_enclosure(uint32_t box, QR_enclosure& out) const {
    auto it = _enclosures.find(box);
    if (it == _enclosures.end()) return -1;
    out = it->second;
    out.set_host_ctlrptr(this);
    return 0;
}

int QuorraControllerPrivateData::get_QR_license_key(uint32_t key, QR_licensekey& out) const {
    auto it = _licences.find(key);
    if (it == _licences.end()) return -1;
    out = it->second;
    out.set_host_ctlrptr(this);
    return 0;
}

const QR_physical_disk* QuorraControllerPrivateData::physical_disk(uint16_t drive) const {
    auto it = _physical.find(drive);
    return it == _physical.end() ? nullptr : &it->second;
}

int QuorraControllerPrivateData::number_of_configured_logical_drives() const {
    if (!_identify) return -1;
    const uint8_t n = _identify->bytes[0];
    return n == 0xFF ? tavk16_to_cpu(_identify->bytes + 154) : n;
}

bool QuorraControllerPrivateData::multiPathSupported() const {
    return _identify && (tavk32_to_cpu(_identify->bytes + 184) & 0x20000);
}

bool QuorraControllerPrivateData::supports_gas_gauge() const {
    return _identify && (tavk32_to_cpu(_identify->bytes + 268) & 0x1000);
}

bool QuorraControllerPrivateData::getSupportsTavelCarrierAuthentication() const {
    return _identify && (tavk32_to_cpu(_identify->bytes + 268) & 0x4000);
}

QuorraAcceleratorStatusEnum QuorraControllerPrivateData::getAcceleratorStatus(int volume) const {
    const int r = tavk_logical_drive_cache_enabled(_postedWrite.get(), volume);
    return QuorraAcceleratorStatusEnum{r < 0 ? 0 : r != 0 ? 1 : 2};
}

uint16_t QuorraControllerPrivateData::get_logical_drive_erase_status(int volume) const {
    return _eraseProgress ? tavk_logical_drive_erase_status(_eraseProgress.get(), volume) : 0;
}

uint16_t QuorraControllerPrivateData::get_physical_drive_erase_status(int drive) const {
    return _eraseProgress ? tavk_physical_drive_erase_status(_eraseProgress.get(), drive) : 0;
}

void QuorraControllerPrivateData::updatedriverinfo(uint32_t key, std::string& name, std::string& version) const {
    char n[TAVK_DRIVER_NAME_SIZE] = {};
    char v[TAVK_DRIVER_VERSION_SIZE] = {};
    tavk_identify_driver_info(key, n, v);
    name = fieldText(reinterpret_cast<const uint8_t*>(n), sizeof(n));
    version = fieldText(reinterpret_cast<const uint8_t*>(v), sizeof(v));
}

void QuorraControllerPrivateData::_setIdentify(const tavk_identify_controller_t& identify) {
    _identify = std::make_unique<tavk_identify_controller_t>(identify);
}

void QuorraControllerPrivateData::_setPostedWriteStatus(const tavk_posted_write_status_t& pw) {
    _postedWrite = std::make_unique<tavk_posted_write_status_t>(pw);
}

void QuorraControllerPrivateData::_setEraseProgress(const uint8_t* bytes, size_t length) {
    _eraseProgress.reset(static_cast<uint8_t*>(tavk_sense_erase_progress_allocate()));
    if (_eraseProgress && bytes && length > 0)
        std::memcpy(_eraseProgress.get(), bytes, length < tavk_sense_erase_progress_size() ? length : tavk_sense_erase_progress_size());
}

void QuorraControllerPrivateData::_add(uint16_t drive, const QR_physical_disk& record) {
    _physical[drive] = record;
    _physical[drive].set_host_ctlrptr(this);
}

void QuorraControllerPrivateData::_add(uint32_t volume, const QR_logical_disk& record) {
    _logical[volume] = record;
    _logical[volume].set_host_ctlrptr(this);
}

void QuorraControllerPrivateData::_add(uint32_t box, const QR_enclosure& record) {
    _enclosures[box] = record;
    _enclosures[box].set_host_ctlrptr(this);
}

void QuorraControllerPrivateData::_add(const QR_licensekey& record) {
    _licences[0] = record;
    _licences[0].set_host_ctlrptr(this);
}
