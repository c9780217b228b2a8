/*
 * Builds the path and instance of a server package in one of two forms, chosen by the system
 * record's partitioned flag. getPath() and getInstance() both ask partitioned(), so the Tag key
 * and the Tag property come from the same kind of source. The standard form draws on the system
 * record and fixed status values; the blade form draws on the chassis record. Both records are
 * held as const copies, so the choice rests on the data given at construction.
 */
#include "ORN_ComputerSystemChassis.h"

#include <cstdint>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_ComputerSystemChassis";
using CS = ComputerSystemMRADataObject;
using Blade = ComputerSystemChassisMRADataObject;

// The bay is the top byte of the OEM information, in decimal.
std::string bayText(uint32_t oem) { return std::to_string((oem >> 24) & 0xFFu); }
}  // namespace

ORN_ComputerSystemChassis::ORN_ComputerSystemChassis(Logger& logger, const std::string& nameSpace,
                                                     const ComputerSystemChassisMRADataObject& chassis,
                                                     const ComputerSystemMRADataObject& system)
    : ServerElement(logger, nameSpace, kClassName), _system(system), _chassis(chassis) {}

// A flag that can't be read counts as not partitioned, which selects the standard form.
bool ORN_ComputerSystemChassis::partitioned() const {
    bool partitioned = false;
    return _system.get_isTorvaZindle(partitioned) == 0 && partitioned;
}

// OEM information 0x12000000 gives "18", not "12", since the top byte is written in decimal. The
// lower three bytes play no part.
std::optional<std::string> ORN_ComputerSystemChassis::bayTag() const {
    uint32_t oem;
    if (_chassis.getChassisOEMInformation(oem) != 0) return std::nullopt;
    return bayText(oem);
}

CmpiCpp::CmpiObjectPath ORN_ComputerSystemChassis::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", kClassName);
    // A blade whose bay can't be read gets no Tag key here, just as addBladeProperties() then adds
    // no Tag property.
    if (!partitioned())
        path.addKey("Tag", "1");
    else if (auto tag = bayTag())
        path.addKey("Tag", *tag);
    return path;
}

CmpiCpp::CmpiInstance ORN_ComputerSystemChassis::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path());
    if (partitioned())
        addBladeProperties(instance);
    else
        addStandardProperties(instance);
    return instance;
}

void ORN_ComputerSystemChassis::addStandardProperties(CmpiCpp::CmpiInstance& instance) const {
    const auto product = readValue(_system, &CS::getSystemProductName);
    instance.addProperty("Caption", "Physical Package for this system");
    instance.addProperty("Description", "Physical Package for this system");
    // Without a product name the class name stands in here, while Name and Model are left out.
    instance.addProperty("ElementName", product.value_or(kClassName));
    addIfRead(instance, "Name", product);
    instance.addProperty("OperationalStatus", uint16Array({2}));
    instance.addProperty("StatusDescriptions", stringArray({"System is Functional"}));
    instance.addProperty("Status", "OK");
    instance.addProperty("HealthState", static_cast<CMPIUint16>(5));
    instance.addProperty("Tag", "1");
    addIfRead(instance, "UserTracking", readValue(_system, &CS::getSystemAssetTag));
    instance.addProperty("CreationClassName", kClassName);
    addIfRead(instance, "Manufacturer", readValue(_system, &CS::getManufacturer));
    addIfRead(instance, "Model", product);
    addIfRead(instance, "ProductID", readValue(_system, &CS::getSystemProductID));
    addIfRead(instance, "SerialNumber", readValue(_system, &CS::getSystemSerialNumber));
    // An empty virtual serial number or UUID is treated like an unread one. A present one is
    // wrapped in a one-element array.
    if (auto v = readValue(_system, &CS::getSystemVirtualSerialNumber); v && !v->empty())
        instance.addProperty("VirtualSerialNumber", stringArray({*v}));
    if (auto v = readValue(_system, &CS::getSystemVirtualUUID); v && !v->empty())
        instance.addProperty("VirtualUUID", stringArray({*v}));
    if (auto tpm = readValue(_system, &CS::getTPMStatus))
        instance.addProperty("TPMModule", static_cast<CMPIUint16>(*tpm));
    addIfRead(instance, "Version", readValue(_system, &CS::getSystemHWVersion));
    instance.addProperty("PoweredOn", true);
    instance.addProperty("RemovalConditions", static_cast<CMPIUint16>(2));
    // getChassisType() has a number and a text overload, so readValue() could not deduce which one
    // is meant; both are called directly. The two reads are independent, and either property can
    // appear without the other.
    int type = 0;
    const bool typeRead = _system.getChassisType(type) == 0;
    if (typeRead) instance.addProperty("ChassisPackageType", static_cast<CMPIUint16>(type));
    std::string typeText;
    if (_system.getChassisType(typeText) == 0) instance.addProperty("ChassisTypeDescription", typeText);
    // Type 28 gives PackageType 16 and RackMountable 2, and type 23 gives PackageType 3 and
    // RackMountable 1. Other types give 3 and 2, as does an unread type, which typeRead keeps from
    // being compared.
    instance.addProperty("PackageType", static_cast<CMPIUint16>(typeRead && type == 28 ? 16 : 3));
    instance.addProperty("RackMountable", static_cast<CMPIUint16>(typeRead && type == 23 ? 1 : 2));
}

// Maps the blade's SKU number to ProductID and its chassis version to Model. No status, power or
// package-type values are set in this form.
void ORN_ComputerSystemChassis::addBladeProperties(CmpiCpp::CmpiInstance& instance) const {
    const auto product = readValue(_chassis, &Blade::getChassisProductName);
    const std::string elementName = product.value_or(kClassName);
    instance.addProperty("ElementName", elementName);
    addIfRead(instance, "Name", product);
    instance.addProperty("Description", elementName);
    addIfRead(instance, "Manufacturer", readValue(_chassis, &Blade::getManufacturer));
    uint32_t oem;
    if (_chassis.getChassisOEMInformation(oem) == 0) {
        // Uses the same bayText() conversion as bayTag(), so this property equals the Tag key of
        // the path.
        const std::string tag = bayText(oem);
        _log.info("BladeBay=%08x", static_cast<unsigned>(oem));
        _log.info("OEMInformation=%s", tag.c_str());
        instance.addProperty("Tag", tag);
    }
    addIfRead(instance, "SerialNumber", readValue(_chassis, &Blade::getChassisSerialNumber));
    addIfRead(instance, "ProductID", readValue(_chassis, &Blade::getChassisSKUNumber));
    addIfRead(instance, "Model", readValue(_chassis, &Blade::getChassisVersion));
    if (auto type = readValue(_chassis, &Blade::getChassisType))
        instance.addProperty("ChassisPackageType", static_cast<CMPIUint16>(*type));
}

}  // namespace ORN
