/*
 * Describes the installed provider suite as a single software identity made almost wholly of fixed
 * texts. The path and the instance share one constant InstanceID, and the version properties come
 * from kSuiteVersion. The system record serves only to find the target operating system type,
 * through the cimOSType() function shared with ORN_OperatingSystem.
 */
#include "ORN_ORNSoftwareIdentity.h"

#include "ORN_OperatingSystem.h"
#include "framework/FirmwareIdentity.h"
#include "framework/ORNUtil.h"

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_ORNSoftwareIdentity";
constexpr const char* kInstanceId = "VTQ:ORN_ORNSoftwareIdentity-1";
// The adjacent literals join into one string, so the space that ends a piece is what separates its
// last word from the next piece.
constexpr const char* kDescription =
    "VTE Tarsis Management WBEM Providers is based on a set of industry standard technologies for accessing "
    "management information in an enterprise environment.  Provides an operating system interface through which "
    "instrumented components provide information and notifications.  \n\n"
    "The VTE Tarsis Management WBEM Providers extend CIM to make Corvane and Ferrant specific management data and "
    "events available to system administrators, enabling administrative tasks to be automated.";

}  // namespace

ORN_ORNSoftwareIdentity::ORN_ORNSoftwareIdentity(Logger& logger, const std::string& nameSpace,
                                                 const ComputerSystemMRADataObject& data)
    : ServerElement(logger, nameSpace, kClassName), _data(data) {}

CmpiCpp::CmpiObjectPath ORN_ORNSoftwareIdentity::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", kInstanceId);
    return path;
}

CmpiCpp::CmpiInstance ORN_ORNSoftwareIdentity::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path());
    instance.addProperty("InstanceID", kInstanceId);
    instance.addProperty("Name", "vte-orn");
    instance.addProperty("ElementName", "vte-orn");
    instance.addProperty("Caption", "VTE Tarsis Management WBEM Providers");
    instance.addProperty("Description", kDescription);
    instance.addProperty("VersionString", kSuiteVersion);
    // The revision is tried only once the major and minor numbers were added. Its variable is
    // uninitialised and is used only when the conversion reports success.
    if (addMajorMinorVersion(instance, kSuiteVersion)) {
        unsigned short part;
        if (ORNUtil::stringVersionToRevision(kSuiteVersion, part)) instance.addProperty("RevisionNumber", part);
    }
    instance.addProperty("IsEntity", true);
    instance.addProperty("Manufacturer", "Veltron Company");
    instance.addProperty("Classifications", uint16Array({5}));
    // The status values here are constants; nothing is checked at run time.
    instance.addProperty("Status", "OK");
    instance.addProperty("HealthState", static_cast<CMPIUint16>(5));
    instance.addProperty("OperationalStatus", uint16Array({2}));
    instance.addProperty("StatusDescriptions", stringArray({"ORN is installed properly"}));
    // An unreadable or unknown type still gives one element, 0.
    instance.addProperty("TargetOSTypes", uint16Array({cimOSType(_data)}));
    // Pairs by position with IdentityInfoType below: "VTQ:vte-orn" is the CIM:SoftwareFamily and
    // "System Management" the VTQ:SoftwareCategory. Change the two lists together.
    instance.addProperty("IdentityInfoValue", stringArray({"VTQ:vte-orn", "System Management"}));
    instance.addProperty("IdentityInfoType", stringArray({"CIM:SoftwareFamily", "VTQ:SoftwareCategory"}));
    return instance;
}

}  // namespace ORN
