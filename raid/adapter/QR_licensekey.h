// QR_licensekey: the raw feature-licence record of a data page (the controller's 136-byte
// licence area). Only the documented fields are decoded; nothing else of the area reaches a
// value record or a log.
#pragma once

#include "adapter/QuorraLicense.h"
#include "ctlrcmd/ctlrcmd.h"
#include "logcore/Logger.h"

#include <cstdint>
#include <ctime>
#include <string>

class QuorraControllerPrivateData;

class QR_licensekey {
public:
    QR_licensekey();
    explicit QR_licensekey(const QuorraControllerPrivateData* page);
    QR_licensekey(const QR_licensekey&) = default;
    QR_licensekey& operator=(const QR_licensekey&) = default;
    virtual ~QR_licensekey() = default;

    // Reads the licence area into `target`: 0, or -1 when the command or its status failed.
    int update_all(int fd, const uint8_t* lun, bool rescan, QR_licensekey& target);

    std::string getName() const;
    uint8_t getVersionString() const;
    VTQRLicenseTypeEnum getLicenseType() const;
    VTQRLicenseOperationalStatusEnum getOperationalStatus() const;
    // Local midnight of the installation day; 0 without a valid date (day 1-31, month 1-12,
    // year from 1970).
    time_t getInstallDate() const;
    // Whole days from the installation date to `now` (ORN::hostTime by default); 0 without a
    // date or for a date in the future.
    uint32_t getValidDaysSinceInstall() const;
    uint32_t getValidDaysSinceInstall(time_t now) const;
    std::string getIdentityInfoType() const;
    std::string getIdentityInfoValue() const;
    bool getLicenseSupport() const { return true; }
    void set_host_ctlrptr(const QuorraControllerPrivateData* page) { _page = page; }
    void initialize() { _page = nullptr; }
    void setArea(const tavk_license_area_t& area) { _area = area; }

private:
    tavk_license_area_t _area{};
    const QuorraControllerPrivateData* _page = nullptr;
};
