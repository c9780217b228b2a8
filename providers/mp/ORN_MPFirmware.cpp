/*
 * Builds the CIM identity of one processor's firmware from the data object it keeps. getInstance()
 * first fills in names and fixed values from the data at hand, then asks the adapter to update
 * that data and adds the version and release date if this succeeds. The number given at
 * construction ends the InstanceID and ties the firmware to the processor built from the same
 * record.
 */
#include "ORN_MPFirmware.h"

#include "framework/CimArrays.h"
#include "framework/FirmwareIdentity.h"
#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiDateTime.h>
#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_MPFirmware";
constexpr const char* kCaption = "Management Processor Firmware";
}  // namespace

ORN_MPFirmware::ORN_MPFirmware(Logger& logger, const std::string& nameSpace, const MPMRADataObject& data,
                               const std::string& number, MPMRA* adapter)
    : MPElement(logger, nameSpace, kClassName, data, number, adapter) {}

CmpiCpp::CmpiObjectPath ORN_MPFirmware::getPath() {
    _log.info("getPath()");
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(providerBroker(), _nameSpace, kClassName);
    path.setHost(ORNUtil::getHostName());
    path.addKey("InstanceID", std::string("VTQ:") + kClassName + ":" + _number);
    return path;
}

CmpiCpp::CmpiInstance ORN_MPFirmware::getInstance() {
    _log.info("getInstance()");
    CmpiCpp::CmpiInstance instance = newInstance();
    std::string product, family;
    _data.getMPProductName(product);
    _data.getMPFirmwareFamily(family);
    instance.addProperty("Caption", kCaption);
    instance.addProperty("Description", std::string("VTE ") + kCaption);
    instance.addProperty("ElementName", family);
    instance.addProperty("Name", product);
    instance.addProperty("HealthState", static_cast<CMPIUint16>(5));
    instance.addProperty("InstanceID", std::string("VTQ:") + kClassName + ":" + _number);
    instance.addProperty("Manufacturer", "Veltron");
    // Paired by index with IdentityInfoType below, so an entry added to one needs its partner in
    // the other.
    instance.addProperty("IdentityInfoValue", stringArray({"VTQ:" + family}));
    instance.addProperty("IdentityInfoType", stringArray({"CIM:SoftwareFamily"}));
    instance.addProperty("OperationalStatus", uint16Array({2}));
    instance.addProperty("StatusDescriptions", stringArray({std::string(kCaption) + " Status: OK"}));
    // The update goes into _data, so version and date must be read after it. With no adapter or a
    // failed update the instance is given without them; if just one cannot be read, the other is
    // still added.
    if (_mpMRA && _mpMRA->getUpdatedMPFW(&_data) == 0) {
        std::string version;
        if (_data.getMPFWVer(version) == 0) addVersionProperties(instance, version);
        long date;
        if (_data.getMPDate(date) == 0)
            instance.addProperty("ReleaseDate", CmpiCpp::makeCmpiDateTime(providerBroker(), static_cast<std::time_t>(date)));
    }
    instance.addProperty("Classifications", uint16Array({10}));
    instance.addProperty("ClassificationDescriptions", stringArray({std::string("VTE ") + kCaption}));
    return instance;
}

}  // namespace ORN
