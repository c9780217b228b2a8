#include "adapter/QR_physical_disk.h"

#include "adapter/QuorraControllerPrivateData.h"

#include <cstring>

std::string fieldText(const uint8_t* p, size_t size) {
    std::string out;
    for (size_t i = 0; i < size && p[i] != 0; ++i)
        if (p[i] >= 0x20 && p[i] < 0x7F) out += static_cast<char>(p[i]);
    return out;
}

std::vector<QuorraPhysicalPath> buildPhysicalPaths(uint8_t present, uint8_t failed, uint8_t active,
                                                   const char names[8][2], const uint8_t boxes[8],
                                                   const std::string& fallbackPort, uint32_t fallbackBox) {
    std::vector<QuorraPhysicalPath> out;
    if (present != 0 || failed != 0) {
        for (int i = 0; i < 8; ++i) {
            const uint8_t bit = static_cast<uint8_t>(1u << i);
            if (!((present | failed) & bit)) continue;
            QuorraPhysicalPath p;
            p.setStatus((failed & bit) ? QR_PATH_ERROR : i == active ? QR_PATH_ACTIVE : QR_PATH_PASSIVE);
            // Port names become parts of keys: printable characters only.
            p.setPort(fieldText(reinterpret_cast<const uint8_t*>(names[i]), 2));
            const uint32_t box = boxes[i];
            p.setBoxNumber(box);
            out.push_back(p);
        }
    } else {
        QuorraPhysicalPath p;
        p.setPort(fallbackPort);
        p.setStatus(QR_PATH_NOT_CONFIGURED);
        p.setBoxNumber(fallbackBox);
        out.push_back(p);
    }
    return out;
}

QR_physical_disk::QR_physical_disk() = default;

QR_physical_disk::QR_physical_disk(const QuorraControllerPrivateData* page) : _page(page) {}

QR_physical_disk::QR_physical_disk(const QuorraControllerPrivateData* page, uint16_t drive, uint16_t offset)
    : _drive(drive), _offset(offset), _page(page) {}

QR_physical_disk::QR_physical_disk(const QR_physical_disk& o)
    : _drive(o._drive),
      _offset(o._offset),
      _identify(o._identify ? std::make_unique<tavk_identify_physical_device_t>(*o._identify) : nullptr),
      _statsPage(o._statsPage),
      _hasMNPData(o._hasMNPData),
      _activeSpare(o._activeSpare),
      _page(o._page),
      _stats(o._stats),
      _rebuilding(o._rebuilding),
      _hotSwappable(o._hotSwappable) {}

QR_physical_disk& QR_physical_disk::operator=(const QR_physical_disk& o) {
    if (this == &o) return *this;
    _drive = o._drive;
    _offset = o._offset;
    if (o._identify) {
        if (!_identify) _identify = std::make_unique<tavk_identify_physical_device_t>();
        *_identify = *o._identify;
    } else {
        _identify.reset();
    }
    _statsPage = o._statsPage;
    _hasMNPData = o._hasMNPData;
    _activeSpare = o._activeSpare;
    _stats = o._stats;
    _rebuilding = o._rebuilding;
    _hotSwappable = o._hotSwappable;
    return *this;
}

int QR_physical_disk::identify_physical_device(int fd, const uint8_t* lun, quorra_error_info_t* err) {
    if (!_identify) _identify = std::make_unique<tavk_identify_physical_device_t>();
    std::memset(_identify->bytes, 0, sizeof(_identify->bytes));
    const uint16_t addressed = static_cast<uint16_t>(_drive | _offset);
    return tavk_identify_physical_device(fd, lun, addressed, _identify.get(), err);
}

int QR_physical_disk::update_all(int fd, const uint8_t* lun, bool rescan, const QR_physical_disk* previous) {
    quorra_error_info_t err{};
    if (identify_physical_device(fd, lun, &err) != 0 || err.status != 0) {
        _identify.reset();
        return -1;
    }
    if (!(b()[103] & 0x01)) {
        _hasMNPData = 0;
        return 0;
    }
    if (rescan || !previous) {
        std::memset(_statsPage.bytes, 0, sizeof(_statsPage.bytes));
        quorra_error_info_t serr{};
        const int rc = tavk_sense_monitor_and_performance_statistics(fd, lun, _drive, 0, &_statsPage, &serr);
        if (rc != 0 || serr.status != 0) {
            _hasMNPData = 0;
            return 0;
        }
        _hasMNPData = 1;
    } else {
        _statsPage = previous->_statsPage;
        _hasMNPData = previous->_hasMNPData;
    }
    decodeStatistics();
    return 0;
}

void QR_physical_disk::_setAnswers(const tavk_identify_physical_device_t& identify,
                                   const tavk_mnp_statistics_t* statistics) {
    _identify = std::make_unique<tavk_identify_physical_device_t>(identify);
    _hasMNPData = statistics != nullptr;
    if (statistics) _statsPage = *statistics;
    decodeStatistics();
}

int64_t QR_physical_disk::do_tavk16_to_cpu(const uint8_t* p) const {
    const uint16_t v = tavk16_to_cpu(p);
    return v == 0xFFFF ? int64_t{-1} : int64_t{v};
}
int64_t QR_physical_disk::do_tavk32_to_cpu(const uint8_t* p) const {
    const uint32_t v = tavk32_to_cpu(p);
    return v == 0xFFFFFFFFu ? int64_t{-1} : int64_t{v};
}
int64_t QR_physical_disk::do_tavk64_to_cpu(const uint8_t* p) const { return static_cast<int64_t>(tavk64_to_cpu(p)); }

void QR_physical_disk::decodeStatistics() {
    const uint8_t* s = _statsPage.bytes;
    auto c16 = [&](int off) { return static_cast<uint64_t>(do_tavk16_to_cpu(s + off)); };
    auto c32 = [&](int off) { return static_cast<uint64_t>(do_tavk32_to_cpu(s + off)); };
    auto c64 = [&](int off) { return static_cast<uint64_t>(do_tavk64_to_cpu(s + off)); };
    QuorraDiskStats& t = _stats;
    t.AbortedCommands = c16(202);
    t.BadTargetErrors = c16(206);
    t.ECCRecoveredReadErrors = c64(88);
    t.FormatErrors = c16(162);
    t.HardReadErrors = c32(80);
    t.HardWriteErrors = c32(104);
    t.HardwareErrors = c16(200);
    t.HotPlugCount = c32(182);
    t.MediaFailures = c16(198);
    t.NotReadyErrors = c32(166);
    t.OtherTimeOuts = c16(152);
    t.SCSIBusFaults = c32(178);
    t.SectorsRead = c64(72);
    t.SectorsWritten = c64(96);
    t.SeekCount = c64(112);
    t.SeekErrors = c64(120);
    t.SpinUpErrors = c16(156);
    t.DRQTimeOuts = c16(150);
    t.RetryRecoveredReadErrors = c32(84);
    t.RetryRecoveredWriteErrors = c32(108);
    t.FailedReadRecovers = c16(158);
    t.FailedWriteRecovers = c16(160);
    const int64_t minutes = do_tavk32_to_cpu(s + 68);
    t.ServiceHours = minutes < 0 ? UINT64_MAX : static_cast<uint64_t>(minutes) / 60;
}

int QR_physical_disk::getBox() const { return b()[114]; }
int QR_physical_disk::getBay() const { return b()[115]; }
int QR_physical_disk::getEnclosureBoxNumber() const { return b()[1220]; }
std::string QR_physical_disk::getPort() const { return fieldText(b() + 112, 2); }

std::string QR_physical_disk::getSerialNumber() const {
    std::string out;
    for (size_t i = 0; i < 40; ++i) {
        const uint8_t c = b()[52 + i];
        if (c < 0x20 || c >= 0x7F) break;
        out += static_cast<char>(c);
    }
    return out;
}

std::string QR_physical_disk::getModel() const {
    std::string out;
    for (size_t i = 0; i < 32; ++i) {
        const uint8_t c = b()[20 + i];
        if (c > 0x20 && c < 0x7F) out += static_cast<char>(c);
    }
    return out;
}

std::string QR_physical_disk::getManufacturer() const { return fieldText(b() + 12, 8); }

std::string QR_physical_disk::getFirmWareRevision() const {
    const std::string all = fieldText(b() + 92, 8);
    const size_t vt = all.find("VT");
    // At most the four characters from "VT" that the 8-character field holds.
    return vt == std::string::npos ? all : all.substr(vt, 4);
}

bool QR_physical_disk::failedCarrierAuthentication() const {
    return _page && _page->getSupportsTavelCarrierAuthentication() && b()[1863] != 0 && b()[1863] != 1;
}

QuorraPhysicalDiskStatusEnum QR_physical_disk::getStatus() const {
    const uint8_t* d = b();
    const uint16_t flags = tavk16_to_cpu(d + 1222);
    if (failedCarrierAuthentication()) return QR_PD_STATUS_NOT_AUTHENTICATED;
    if ((flags & 0x18) == 0x18 && _page) {
        switch (_page->get_physical_drive_erase_status(_drive) & 0x7) {
        case 2: return QR_PD_STATUS_ERASE_IN_PROGRESS;
        case 3: return QR_PD_STATUS_ERASE_COMPLETED;
        case 1: return QR_PD_STATUS_QUEUED_FOR_ERASE;
        default: break;
        }
    }
    if (_page && _page->identify() && _page->supports_gas_gauge() && (flags & 0x400) &&
        tavk16_to_cpu(d + 1860) >= 10000)
        return QR_PD_STATUS_SSD_WEAR_OUT;
    if (!(d[103] & 0x01)) return d[1736] || d[1737] ? QR_PD_STATUS_ERROR_PATHS : QR_PD_STATUS_ERROR;
    if ((d[104] & 0x07) == 0x07) return QR_PD_STATUS_PREDICTIVE_FAILURE;
    if (d[1736] && d[1737]) return QR_PD_STATUS_PATH_IN_ERROR;
    if (_rebuilding) return QR_PD_STATUS_REBUILDING;
    return QR_PD_STATUS_OK;
}

QuorraPhysicalDiskConfigEnum QR_physical_disk::getConfiguration() const {
    const uint8_t c = b()[104];
    return (c & 0x40) ? QR_PD_CONFIG_SPARE : (c & 0x20) ? QR_PD_CONFIG_DATA : QR_PD_CONFIG_UNCONFIGURED;
}

QuorraPhysicalDiskInterfaceEnum QR_physical_disk::getInterface() const {
    const uint8_t i = b()[120];
    return QuorraPhysicalDiskInterfaceEnum{i <= 2 ? i + 1 : 0};
}

QuorraPhysicalDiskPlacementEnum QR_physical_disk::getPlacement() const {
    const char a = static_cast<char>(b()[112]), c = static_cast<char>(b()[113]);
    if (a == 'E' || a == 'X' || c == 'E' || c == 'X') return QuorraPhysicalDiskPlacementEnum{2};
    if (a == 'I' || c == 'I') return QuorraPhysicalDiskPlacementEnum{1};
    return QuorraPhysicalDiskPlacementEnum{0};
}

uint32_t QR_physical_disk::getDriveRotationalSpeed() const { return tavk32_to_cpu(b() + 116); }

QuorraPhysicalDiskNegotiatedDataWidthEnum QR_physical_disk::getNegotiatedWidth() const {
    const int i = getInterface();
    if (i == 1) return QuorraPhysicalDiskNegotiatedDataWidthEnum{(b()[103] & 0x04) ? 16 : 8};
    if (i == 2 || i == 3) return QuorraPhysicalDiskNegotiatedDataWidthEnum{1};
    return QuorraPhysicalDiskNegotiatedDataWidthEnum{0};
}

uint64_t QR_physical_disk::getNegotiatedSpeed() const { return tavk_xfer_speed_bits_per_sec(_identify.get()); }

uint32_t QR_physical_disk::getBlockSize() const { return _identify ? tavk16_to_cpu(b() + 2) : 512; }

uint64_t QR_physical_disk::getTotalBlocks() const {
    const uint32_t n = tavk32_to_cpu(b() + 4);
    return n == 0xFFFFFFFFu ? tavk64_to_cpu(b() + 122) : n;
}

// What no volume uses, never below 0 when the controller's numbers exceed the drive's size.
uint64_t QR_physical_disk::getRemainingBlocks() const {
    return remainingBlocksGiven(_page ? _page->find_highest_block_used(_drive) : 0);
}

uint64_t QR_physical_disk::remainingBlocksGiven(uint64_t highest) const {
    const uint64_t total = getTotalBlocks();
    const uint64_t reserved = tavk32_to_cpu(b() + 8);
    const uint64_t used = highest == 0 ? reserved : highest + 1 + reserved;
    if (highest != 0 && (highest == UINT64_MAX || used < highest)) return 0;  // the sum overflowed
    return total > used ? total - used : 0;
}

QuorraPhysicalDiskLastFailureReasonEnum QR_physical_disk::getLastFailureReason() const {
    const int c = b()[102];
    if (c == 9) return QuorraPhysicalDiskLastFailureReasonEnum{10};
    if ((c >= 1 && c <= 8) || (c >= 10 && c <= 43) || (c >= 48 && c <= 56) || (c >= 64 && c <= 66) ||
        (c >= 128 && c <= 131))
        return QuorraPhysicalDiskLastFailureReasonEnum{c};
    return QuorraPhysicalDiskLastFailureReasonEnum{255};
}

std::vector<QuorraPhysicalPath> QR_physical_disk::getPaths() const {
    char names[8][2];
    std::memcpy(names, b() + 1739, sizeof(names));
    return buildPhysicalPaths(b()[1736], b()[1737], b()[1738], names, b() + 1755, getPort(),
                              static_cast<uint32_t>(getBox()));
}

EncryptionPDStatusEnum QR_physical_disk::getEncryptionStatus() const {
    return EncryptionPDStatusEnum{(tavk32_to_cpu(b() + 1932) & 0x2) ? 2 : 3};
}

bool QR_physical_disk::getSanitizeEraseSupported() const { return !(b()[1866] & 0x80); }
bool QR_physical_disk::getCryptoScrambleEraseSupported() const { return b()[1866] & 0x04; }
bool QR_physical_disk::getBlockEraseSupported() const { return b()[1866] & 0x02; }
bool QR_physical_disk::getOverWriteEraseSupported() const { return b()[1866] & 0x01; }

bool QR_physical_disk::getSupportsGasGauge() const {
    return _page && _page->supports_gas_gauge() && (tavk16_to_cpu(b() + 1222) & 0x400);
}

uint64_t QR_physical_disk::getTotalPowerOnHours() const { return getSupportsGasGauge() ? tavk16_to_cpu(b() + 1858) : 0; }

int QR_physical_disk::getPercentEnduranceUsed() const { return getSupportsGasGauge() ? tavk16_to_cpu(b() + 1860) : -1; }

bool QR_physical_disk::passedAllAuthentication() const {
    return _page && _page->getSupportsTavelCarrierAuthentication() && b()[1863] == 1 && b()[1862] == 0x80;
}

int QR_physical_disk::getTavelCarrierAppFWRev() const { return passedAllAuthentication() ? b()[1864] : -1; }
int QR_physical_disk::getTavelCarrierBootLoaderFWRev() const { return passedAllAuthentication() ? b()[1865] : -1; }

QuorraPhysicalDiskAuthStatusEnum QR_physical_disk::getTavelCarrierAuthStatus() const {
    if (!_page || !_page->getSupportsTavelCarrierAuthentication()) return QuorraPhysicalDiskAuthStatusEnum{0};
    const uint8_t marker = b()[1862], auth = b()[1863];
    if (marker == 0x80 && auth == 1) return QuorraPhysicalDiskAuthStatusEnum{2};
    if (marker != 0x80 || auth == 0) return QuorraPhysicalDiskAuthStatusEnum{1};
    return QuorraPhysicalDiskAuthStatusEnum{3};
}
