/*
 * Presents the firmware of one programmable logic device as a CIM instance. The constructor only
 * stores its arguments, and the texts are put together from them at each request. Path and
 * instance both take their identifier from instanceId, so the two agree.
 */
#include "ORN_CPLDFirmware.h"

#include "framework/FirmwareIdentity.h"

namespace ORN {

namespace {
// Also forms the middle part of the InstanceID, so changing it changes the keys.
constexpr const char* kClassName = "ORN_CPLDFirmware";
}

ORN_CPLDFirmware::ORN_CPLDFirmware(Logger& logger, const std::string& nameSpace, const std::string& version,
                                   unsigned int index, bool qvChassisCPLD, const std::string& productName)
    : ServerElement(logger, nameSpace, kClassName),
      _cpldFirmwareVersion(version),
      _index(index),
      _qvChassisCPLD(qvChassisCPLD),
      _productName(productName) {
    _log.info("cpldFirmwareVersion:%s", _cpldFirmwareVersion.c_str());
    _log.info("qvChassisCPLD:%d", _qvChassisCPLD ? 1 : 0);
    _log.info("product name:%s", _productName.c_str());
}

// Index 0 gives "VTQ:ORN_CPLDFirmware:0".
std::string ORN_CPLDFirmware::instanceId() const {
    return std::string("VTQ:") + kClassName + ":" + std::to_string(_index);
}

// For product "X1" this gives "QV-X1 Backplane Programmable Logic Device" or, with a leading
// blank, " System Programmable Logic Device(X1)".
std::string ORN_CPLDFirmware::deviceText() const {
    if (_qvChassisCPLD) return "QV-" + _productName + " Backplane Programmable Logic Device";
    return " System Programmable Logic Device(" + _productName + ")";
}

CmpiCpp::CmpiObjectPath ORN_CPLDFirmware::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", instanceId());
    return path;
}

CmpiCpp::CmpiInstance ORN_CPLDFirmware::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path());
    const std::string index = std::to_string(_index);
    const std::string device = deviceText();
    // The index keeps the names of several devices in one system apart, as their device texts are
    // the same.
    const std::string name = device + ":" + index;
    // The version text names the product; it has no parts of its own.
    addFirmwareIdentity(
        instance,
        {instanceId(), name, device + " firmware is installed properly", device, _productName,
         (_qvChassisCPLD ? "QV-Backplane Programmable Logic Device:" : "System Programmable Logic Device:") + index,
         _productName + " System CPLD " + _cpldFirmwareVersion, false,
         _qvChassisCPLD ? "QV-Backplane Programmable Logic Device  Firmware"
                        : "System Programmable Logic Device CPLD Firmware"});
    return instance;
}

}  // namespace ORN
