#include "ORN_QRSoftwareIdentityDriver.h"

#include "framework/CimArrays.h"
#include "framework/FirmwareIdentity.h"
#include "framework/ORNUtil.h"

#include <cctype>

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_QRSoftwareIdentityDriver";
constexpr const char* kInstalled = "QR Software is installed properly";

// The version number of a driver version: from its first digit up to its first "-".
std::string versionNumber(const std::string& version) {
    size_t start = 0;
    while (start < version.size() && !std::isdigit(static_cast<unsigned char>(version[start]))) ++start;
    const std::string rest = version.substr(start);
    return rest.substr(0, rest.find('-'));
}

}  // namespace

ORN_QRSoftwareIdentityDriver::ORN_QRSoftwareIdentityDriver(Logger& logger, const std::string& nameSpace,
                                                           const int& controllerNumber,
                                                           const QuorraControllerData& data)
    : RaidElement(logger, nameSpace, kClassName), _controllerNumber(controllerNumber) {
    data.getDriverVersion(_driverVersion);
    data.getDriverName(_driverName);
    data.getModel(_model);
    data.getManufacturer(_manufacturer);
}

CmpiCpp::CmpiObjectPath ORN_QRSoftwareIdentityDriver::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", std::string("VTQ:") + kClassName + ":" + std::to_string(_controllerNumber));
    return path;
}

CmpiCpp::CmpiInstance ORN_QRSoftwareIdentityDriver::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    // The maker is the controller's blank-padded inquiry vendor: nothing goes between the parts.
    const std::string caption = "Quorra Controller Driver " + _manufacturer + _model;
    instance.addProperty("Caption", caption);
    instance.addProperty("ElementName", caption);
    instance.addProperty("Manufacturer", "Veltron Company");
    instance.addProperty("Status", "OK");
    instance.addProperty("Description", kInstalled);
    instance.addProperty("HealthState", static_cast<CMPIUint16>(5));
    instance.addProperty("OperationalStatus", uint16Array({2}));
    instance.addProperty("StatusDescriptions", stringArray({kInstalled}));
    instance.addProperty("ClassificationDescriptions", stringArray({caption}));
    instance.addProperty("Classifications", uint16Array({2}));
    instance.addProperty("Name", _driverName);
    if (!_driverVersion.empty()) {
        instance.addProperty("VersionString", _driverVersion);
        const std::string number = versionNumber(_driverVersion);
        unsigned short revision;
        if (addMajorMinorVersion(instance, number) && ORNUtil::stringVersionToRevision(number, revision))
            instance.addProperty("RevisionNumber", static_cast<CMPIUint16>(revision));
    }
    instance.addProperty("InstanceID", std::string("VTQ:") + kClassName + ":" + std::to_string(_controllerNumber));
    instance.addProperty("IdentityInfoType", stringArray({"CIM:SoftwareFamily", "VTQ:SoftwareCategory"}));
    instance.addProperty("IdentityInfoValue", stringArray({"VTQ:Quorra Controller Driver.", _manufacturer + _model}));
    return instance;
}

}  // namespace ORN
