#include "ORN_QRLicense.h"

#include "framework/CimArrays.h"
#include "framework/FirmwareIdentity.h"
#include "hostpath/HostPath.h"

#include <CmpiCpp/CmpiArray.h>
#include <CmpiCpp/CmpiDateTime.h>

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_QRLicense";

struct LicenceStatus {
    uint16_t op;
    const char* main;
    const char* detail;  // null: both second elements stay null
    uint16_t health;
};

LicenceStatus licenceStatus(uint16_t status) {
    switch (status) {
    case 0x8000: return {2, "License Key Status:OK", "Duplicate Feature Name", 5};
    case 0x8002: return {15, "License Key Status:Dormant", "Key Expired", 10};
    case 0x8003: return {6, "License Key Status:Error", "Hardware Mismatch", 25};
    case 0x8004: return {6, "License Key Status:Error", "Invalid Key", 25};
    case 0x8005: return {6, "License Key Status:Error", "Unsupported Key", 25};
    case 0x8006: return {6, "License Key Status:Error", "Serial Number Mismatch", 25};
    default: return {0, "License Key Status:Unknown", nullptr, 0};
    }
}

}  // namespace

ORN_QRLicense::ORN_QRLicense(Logger& logger, const std::string& nameSpace, int licenceNumber, int controllerNumber,
                             const QuorraLicense& licence)
    : RaidElement(logger, nameSpace, kClassName),
      _licenceNumber(licenceNumber),
      _controllerNumber(controllerNumber),
      _name(licence.getName()),
      _version(licence.getVersionString()),
      _operationalStatus(static_cast<uint16_t>(licence.getOperationalStatus())),
      _identityInfoType(licence.getIdentityInfoType()),
      _identityInfoValue(licence.getIdentityInfoValue()),
      _installDate(licence.getInstallDate()),
      _licenceType(static_cast<uint16_t>(licence.getLicenseType())) {
    _log.info("Inside ORN_QRLicense constructor ");
}

uint32_t ORN_QRLicense::daysSinceInstall(time_t installDate, time_t now) {
    if (installDate == 0 || now <= installDate) return 0;
    const long long days = static_cast<long long>(now - installDate) / 86400;
    return days > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<uint32_t>(days);
}

CmpiCpp::CmpiObjectPath ORN_QRLicense::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", "VTQ:ORN_QRArrayController-" + std::to_string(_controllerNumber) + "," + kClassName + "-" +
                                  std::to_string(_licenceNumber));
    return path;
}

CmpiCpp::CmpiInstance ORN_QRLicense::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    _log.info("Inside ORN_QRLicense getInstance ");
    _log.info("Inside ORN_QRLicense IsLicenseSupport true ");
    instance.addProperty("InstanceID", "VTQ:ORN_QRArrayController-" + std::to_string(_controllerNumber) + "," +
                                           kClassName + "-" + std::to_string(_licenceNumber));
    instance.addProperty("Description", "The license details of Quorra Controller");
    instance.addProperty("Name", _name);
    instance.addProperty("Caption", _name);
    const std::string version = "v." + std::to_string(_version);
    addVersionProperties(instance, version);
    const LicenceStatus s = licenceStatus(_operationalStatus);
    instance.addProperty("HealthState", static_cast<CMPIUint16>(s.health));
    CmpiCpp::CmpiArray op = CmpiCpp::makeCmpiArray(providerBroker(), 2, CMPI_uint16);
    CmpiCpp::CmpiArray texts = CmpiCpp::makeCmpiArray(providerBroker(), 2, CMPI_string);
    op.setElementAt(0, static_cast<CMPIUint16>(s.op));
    texts.setElementAt(0, std::string(s.main));
    if (s.detail) {
        op.setElementAt(1, static_cast<CMPIUint16>(_operationalStatus));
        texts.setElementAt(1, std::string(s.detail));
    }
    instance.addProperty("OperationalStatus", op);
    instance.addProperty("StatusDescriptions", texts);
    instance.addProperty("ValidDaysSinceInstall", static_cast<CMPIUint32>(daysSinceInstall(_installDate, hostTime())));
    if (_installDate != 0) instance.addProperty("InstallDate", CmpiCpp::makeCmpiDateTime(providerBroker(), _installDate));
    instance.addProperty("IdentityInfoValue", stringArray({"VTQ:" + _identityInfoValue}));
    instance.addProperty("IdentityInfoType", stringArray({"CIM:SoftwareFamily" + _identityInfoType}));
    instance.addProperty("LicenseType", static_cast<CMPIUint16>(_licenceType));
    return instance;
}

}  // namespace ORN
