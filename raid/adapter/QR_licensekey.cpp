#include "adapter/QR_licensekey.h"

#include "adapter/QR_physical_disk.h"
#include "hostpath/HostPath.h"

#include <cstring>

QR_licensekey::QR_licensekey() { initialize(); }

QR_licensekey::QR_licensekey(const QuorraControllerPrivateData* page) {
    initialize();
    _page = page;
}

int QR_licensekey::update_all(int fd, const uint8_t* lun, bool, QR_licensekey& target) {
    tavk_license_area_t area{};
    quorra_error_info_t err{};
    const int rc = tavk_read_license_key(fd, lun, &area, &err);
    // A failed status is a failed read, like every other command's.
    if (rc != 0 || err.status != 0) {
        Logger("QR_licensekey").error("  tavk_read_license_key failed.");
        return -1;
    }
    target._area = area;
    return 0;
}

std::string QR_licensekey::getName() const { return fieldText(_area.bytes + 12, 28); }
uint8_t QR_licensekey::getVersionString() const { return _area.bytes[40]; }

VTQRLicenseTypeEnum QR_licensekey::getLicenseType() const {
    const uint8_t t = _area.bytes[44];
    return VTQRLicenseTypeEnum{t <= 3 ? t : 4};
}

VTQRLicenseOperationalStatusEnum QR_licensekey::getOperationalStatus() const {
    const uint8_t flags = _area.bytes[112];
    for (int bit = 0; bit < 8; ++bit)
        if (flags & (1u << bit)) return VTQRLicenseOperationalStatusEnum{0x8000 + bit};
    return VTQRLicenseOperationalStatusEnum{0};
}

// A date the controller gives out of range is no date: normalising it would name another day.
time_t QR_licensekey::getInstallDate() const {
    const uint32_t w = tavk32_to_cpu(_area.bytes + 108);
    if (w == 0) return 0;
    const int day = static_cast<int>(w & 0xFF), month = static_cast<int>((w >> 8) & 0xFF),
              year = static_cast<int>(w >> 16);
    if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1970) return 0;
    struct tm t {};
    t.tm_mday = day;
    t.tm_mon = month - 1;
    t.tm_year = year - 1900;
    t.tm_isdst = -1;
    struct tm check = t;
    const time_t when = mktime(&check);
    if (when == static_cast<time_t>(-1) || check.tm_mday != day || check.tm_mon != month - 1) return 0;
    return when;
}

uint32_t QR_licensekey::getValidDaysSinceInstall() const { return getValidDaysSinceInstall(ORN::hostTime()); }

uint32_t QR_licensekey::getValidDaysSinceInstall(time_t now) const {
    const time_t installed = getInstallDate();
    if (installed == 0 || now <= installed) return 0;
    const long long days = static_cast<long long>(now - installed) / 86400;
    return days > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<uint32_t>(days);
}

std::string QR_licensekey::getIdentityInfoType() const { return fieldText(_area.bytes + 4, 8); }
std::string QR_licensekey::getIdentityInfoValue() const { return getIdentityInfoType().substr(0, 3); }
