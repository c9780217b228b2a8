#include "ORN_KBInstallationServiceCapabilities.h"

#include "framework/CimArrays.h"
#include "framework/CimValues.h"
#include "framework/ORNUtil.h"

namespace ORN {

namespace {
constexpr const char* kInstanceId = "VTQ:1";
constexpr const char* kCaption = "Capabilities for Kubix Software Installation Service";
}  // namespace

ORN_KBInstallationServiceCapabilities::ORN_KBInstallationServiceCapabilities(Logger& logger,
                                                                             const std::string& nameSpace)
    : ClassElement(logger, nameSpace, className) {}

CmpiCpp::CmpiObjectPath ORN_KBInstallationServiceCapabilities::getPath() {
    CmpiCpp::CmpiObjectPath p = newPath();
    p.addKey("InstanceID", kInstanceId);
    return p;
}

CmpiCpp::CmpiInstance ORN_KBInstallationServiceCapabilities::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    instance.addProperty("InstanceID", kInstanceId);
    for (const char* name : {"Caption", "ElementName", "Description"}) instance.addProperty(name, kCaption);
    instance.addProperty("SupportedAsynchronousActions", uint16Array({5}));
    instance.addProperty("SupportedSynchronousActions", uint16Array({2}));
    instance.addProperty("SupportedExtendedResourceTypes", uint16Array({12}));
    instance.addProperty("CanAddToCollection", false);
    instance.addProperty("SupportedInstallOptions",
                         uint16Array({2, 3, 4, 7, 6, 32768, 32769, 32770, 32771, 32772, 32773}));
    instance.addProperty("SupportedURISchemes", uint16Array({5}));
    return instance;
}

}  // namespace ORN
