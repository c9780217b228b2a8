/*
 * Describes one firmware image as a CIM software identity, from its own copy of the image's data
 * and its number. The number forms the InstanceID, which getPath() uses as the key and
 * getInstance() repeats as a property. addClassification() picks the class of image from the boot
 * indicator. Status values are fixed, and descriptive fields appear only when their getters
 * succeed.
 */
#include "ORN_SystemFirmware.h"

#include "framework/FirmwareIdentity.h"

#include <CmpiCpp/CmpiDateTime.h>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_SystemFirmware";
using FW = SFWMRADataObject;
}  // namespace

ORN_SystemFirmware::ORN_SystemFirmware(Logger& logger, const std::string& nameSpace, const SFWMRADataObject& data,
                                       int number)
    : ServerElement(logger, nameSpace, kClassName), _data(data), _number(number) {}

// Number 2 gives "VTQ:ORN_SystemFirmware:2". The number alone tells images apart, so it must be
// unique among them.
std::string ORN_SystemFirmware::instanceId() const {
    return std::string("VTQ:") + kClassName + ":" + std::to_string(_number);
}

CmpiCpp::CmpiObjectPath ORN_SystemFirmware::getPath() {
    _log.info("getPath()");
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", instanceId());
    return path;
}

void ORN_SystemFirmware::addClassification(CmpiCpp::CmpiInstance& instance) const {
    int indicator = 1;
    // Set again on failure in case the getter changed the variable. An unreadable indicator is
    // therefore reported as "System Firmware", not as an unknown kind; the null arrays are for
    // values read as something other than 1 or 2.
    if (_data.getSFWBootIndicator(indicator) != 0) indicator = 1;
    if (indicator == 1) {
        instance.addProperty("Classifications", uint16Array({11}));
        instance.addProperty("ClassificationDescriptions", stringArray({"System Firmware"}));
    } else if (indicator == 2) {
        instance.addProperty("Classifications", uint16Array({10}));
        instance.addProperty("ClassificationDescriptions",
                             stringArray({"Unified Extensible Firmware Interface(UEFI)"}));
    } else {
        // Unknown kinds of image: one element, left null.
        instance.addProperty("Classifications", CmpiCpp::makeCmpiArray(providerBroker(), 1, CMPI_uint16));
        instance.addProperty("ClassificationDescriptions", CmpiCpp::makeCmpiArray(providerBroker(), 1, CMPI_string));
    }
}

CmpiCpp::CmpiInstance ORN_SystemFirmware::getInstance() {
    _log.info("getInstance()");
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path());
    instance.addProperty("InstanceID", instanceId());
    instance.addProperty("HealthState", static_cast<CMPIUint16>(5));
    instance.addProperty("Manufacturer", "VTE");
    instance.addProperty("IsEntity", true);
    addClassification(instance);
    instance.addProperty("OperationalStatus", uint16Array({2}));
    instance.addProperty("StatusDescriptions", stringArray({"System Firmware Status: OK"}));
    addIfRead(instance, "Caption", readValue(_data, &FW::getSFWCaption));
    // One name from the record fills three properties, which are present or absent together.
    if (auto name = readValue(_data, &FW::getSFWElementName)) {
        instance.addProperty("Name", *name);
        instance.addProperty("ElementName", *name);
        instance.addProperty("Description", *name);
    }
    if (auto version = readValue(_data, &FW::getSFWVersion)) {
        instance.addProperty("VersionString", *version);
        // The major and minor numbers come from a separate field of the record, not from
        // VersionString, and are looked up only when the version itself was read.
        if (auto majmin = readValue(_data, &FW::getSFWMajminVersion)) addMajorMinorVersion(instance, *majmin);
    }
    // The two arrays match by position, so they are added together or not at all.
    if (auto identity = readValue(_data, &FW::getSFWIdentityInfo)) {
        instance.addProperty("IdentityInfoValue", stringArray({*identity}));
        instance.addProperty("IdentityInfoType", stringArray({"CIM:SoftwareFamily"}));
    }
    if (auto released = readValue(_data, &FW::getSFWReleaseDate))
        instance.addProperty("ReleaseDate",
                             CmpiCpp::makeCmpiDateTime(providerBroker(), static_cast<std::time_t>(*released)));
    return instance;
}

}  // namespace ORN
