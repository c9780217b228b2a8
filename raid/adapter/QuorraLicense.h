// QuorraLicense: one feature licence installed on a Quorra controller (inventory only): name,
// version, status, type, installation date and identity information. Value record; copies get a
// lock of their own (which its accessors do not take).
#pragma once

#include "logcore/Logger.h"

#include <pthread.h>

#include <cstdint>
#include <ctime>
#include <string>

// 0 TypeUnKnown, 1 FlexLicense, 2 DemoLicense, 3 DemoSeatsLicense, 4 FreeFlexLicense, 5 SiteLicense.
enum VTQRLicenseTypeEnum : int32_t {};
// 0 when no status flag is set, else 0x8000 + the number of the lowest set flag bit.
enum VTQRLicenseOperationalStatusEnum : int32_t {};

class QuorraLicense {
public:
    QuorraLicense();
    explicit QuorraLicense(Logger& logger);  // logs "cxtor()"
    QuorraLicense(const QuorraLicense& other);
    QuorraLicense& operator=(const QuorraLicense& other);
    virtual ~QuorraLicense();  // logs "dxtor()"

    std::string getName() const { return _name; }
    void setName(const std::string& n) { _name = n; }
    uint8_t getVersionString() const { return _version; }
    void setVersionString(uint8_t v) { _version = v; }
    VTQRLicenseOperationalStatusEnum getOperationalStatus() const { return _status; }
    void setOperationalStatus(VTQRLicenseOperationalStatusEnum s) { _status = s; }
    // Whole days between the installation date and the time of the read (0 without a date).
    uint32_t getValidDaysSinceInstall() const { return _validDays; }
    void setValidDaysSinceInstall(uint32_t d) { _validDays = d; }
    std::string getIdentityInfoType() const { return _identityType; }
    void setIdentityInfoType(const std::string& t) { _identityType = t; }
    std::string getIdentityInfoValue() const { return _identityValue; }
    void setIdentityInfoValue(const std::string& v) { _identityValue = v; }
    // Local midnight of the installation day, seconds since the epoch; 0 without a date.
    int32_t getInstallDate() const { return _installDate; }
    void setInstallDate(int32_t t) { _installDate = t; }
    VTQRLicenseTypeEnum getLicenseType() const { return _type; }
    void setLicenseType(VTQRLicenseTypeEnum t) { _type = t; }
    bool IsLicenseSupport() const { return _support; }
    void setLicenseSupport(bool on) { _support = on; }

    static const char* LicenseTypeToStr(const VTQRLicenseTypeEnum& type);

    void _initialize();

private:
    std::string _name;
    uint8_t _version;
    VTQRLicenseOperationalStatusEnum _status;
    uint32_t _validDays;
    std::string _identityType;
    std::string _identityValue;
    int32_t _installDate;
    VTQRLicenseTypeEnum _type;
    bool _support;
    Logger _logger;
    pthread_mutex_t _lock;
};
