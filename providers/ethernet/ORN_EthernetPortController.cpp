/*
 * Presents one network adapter as a port controller, as an object path and as a full instance.
 * Both take their DeviceID from the same adapter number, so the keys of the two agree. The
 * instance is filled from the adapter record, and a value the record cannot supply is either left
 * out or replaced by an unknown value. A small parser turns the hardware version text into the
 * 16-bit number published beside it.
 */
#include "ORN_EthernetPortController.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

#include <sstream>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_EthernetPortController";
}

// The digit check comes first because stream extraction alone would take "1.2" as 1 and accept a
// sign or leading blanks. A value above 2147483647 fails the extraction and gives false. A larger
// number than 16 bits is cut, not refused: "70000" gives 70000 - 65536 = 4464. On false, out is
// left untouched.
bool controllerVersion(const std::string& text, uint16_t& out) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    std::istringstream in(text);
    int32_t value = 0;
    if (!(in >> value)) return false;
    out = static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFF);
    return true;
}

ORN_EthernetPortController::ORN_EthernetPortController(Logger& logger, const std::string& nameSpace,
                                                       int adapterNumber, const EthernetAdapterDataObject& adapter)
    : EthernetAdapterElement(logger, nameSpace, kClassName, adapterNumber, adapter) {}

CmpiCpp::CmpiObjectPath ORN_EthernetPortController::getPath() {
    return systemElementPath("DeviceID", ethernetUniqueId(kClassName, _adapterNumber));
}

CmpiCpp::CmpiInstance ORN_EthernetPortController::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path());
    addSystemElementKeys(instance, "DeviceID", ethernetUniqueId(kClassName, _adapterNumber));
    const std::string name = "Ethernet Controller " + std::to_string(_adapterNumber);
    for (const char* p : {"Name", "Caption", "Description", "ElementName"}) instance.addProperty(p, name);
    EthPortLinkEnum link = ETH_LINK_UNKNOWN;
    // The first port speaks for the whole adapter. The empty test must stay in front, since
    // front() needs an element.
    if (!_adapter.getPorts().empty() && _adapter.getPorts().front().getPortLinkType(link) != 0) link = ETH_LINK_UNKNOWN;
    instance.addProperty("ControllerType", static_cast<CMPIUint16>(link));
    std::string version;
    if (_adapter.getHardwareVersion(version) == 0) {
        instance.addProperty("ExtendedControllerVersion", version);
        uint16_t number;
        if (controllerVersion(version, number)) instance.addProperty("ControllerVersion", static_cast<CMPIUint16>(number));
    }
    instance.addProperty("HealthState", static_cast<CMPIUint16>(5));
    instance.addProperty("StatusDescriptions", stringArray({"Ethernet Controller Status: OK"}));
    operationalStatus status;
    // status has no initial value, so a failed read must set it before the cast below.
    if (_adapter.getAdapterStatus(status) != 0) status = OPSTATUS_UNKNOWN;
    instance.addProperty("OperationalStatus", uint16Array({static_cast<uint16_t>(status)}));
    return instance;
}

}  // namespace ORN
