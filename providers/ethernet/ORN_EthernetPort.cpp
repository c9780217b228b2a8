/*
 * Describes one Ethernet port and notices when its status changes. The constructor takes the
 * starting status, and checkStatus() compares each new reading with it, moves it on and hands back
 * an alert for the caller to send. getInstance() refreshes the same port record but leaves the
 * stored status alone, so a change seen by a request is still there for the next check to find.
 * Both methods modify the port record and _firstRequest, so they must not run at the same time on
 * one port.
 */
#include "ORN_EthernetPort.h"

#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiDateTime.h>
#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

#include <ctime>

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_EthernetPort";
constexpr uint64_t kTenGigabitMbps = 10000;

const char* capabilityText(EthPortCapabilityEnum code) {
    switch (code) {
    case ETH_CAPABILITY_OTHER: return "Other";
    case ETH_CAPABILITY_ALERT_ON_LAN: return "Alert On LAN";
    case ETH_CAPABILITY_WAKE_ON_LAN: return "Wake On LAN";
    default: return "Unknown";
    }
}

}  // namespace

ORN_EthernetPort::ORN_EthernetPort(Logger& logger, const std::string& nameSpace, int deviceNumber,
                                   int controllerNumber, int portIndex, const EthernetAdapterDataObject& adapter)
    : EthernetElement(logger, nameSpace, kClassName),
      _deviceNumber(deviceNumber),
      _controllerNumber(controllerNumber),
      _adapter(adapter) {
    // A negative index means no port to look up. Without this test the cast would turn -1 into a
    // huge unsigned index.
    if (portIndex >= 0) _adapter.getPort(static_cast<unsigned>(portIndex), _port);
    // A status that cannot be read starts as Unknown, so the first readable one counts as a change.
    if (_port.getPortStatus(_storedStatus) != 0) {
        _storedStatus = OPSTATUS_UNKNOWN;
        _log.info("MRA function call 'getPortStatus' failed");
    }
}

CmpiCpp::CmpiObjectPath ORN_EthernetPort::getPath() {
    return systemElementPath("DeviceID", ethernetUniqueId(kClassName, _deviceNumber));
}

// Port 2 on controller 1 reads "Ethernet port 2 on ethernet controller 1"; with number 0 or an
// unreadable one the "2 " is left out. Alerts carry this text too.
std::string ORN_EthernetPort::descriptionText() const {
    std::string text = "Ethernet port ";
    uint16_t number = 0;
    if (_port.getPortNumber(number) == 0 && number != 0) text += std::to_string(number) + " ";
    return text + "on ethernet controller " + std::to_string(_controllerNumber);
}

CmpiCpp::CmpiInstance ORN_EthernetPort::getInstance() {
    CmpiCpp::CmpiBroker broker = providerBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, path());
    addSystemElementKeys(instance, "DeviceID", ethernetUniqueId(kClassName, _deviceNumber));
    // The refresh comes before the reads below, so the properties describe the port as it is now
    // and not as the last check left it.
    _port.refresh();

    std::string product;
    if (_port.getPortPciProductStr(product) != 0) product = "Ethernet Port";
    instance.addProperty("Caption", product);
    instance.addProperty("ElementName", product);

    // checkStatus() sets _lastChange when it notices a change. While it is 0 the property is still
    // delivered, made from a zero value.
    if (_lastChange != 0)
        instance.addProperty("TimeOfLastStateChange", CmpiCpp::makeCmpiDateTime(broker, _lastChange));
    else
        instance.addProperty("TimeOfLastStateChange",
                             CmpiCpp::makeCmpiDateTime(broker, static_cast<CMPIUint64>(0), true));

    std::string mac;
    // An unreadable address gives an empty PermanentAddress and no Name property here.
    if (_port.getPermanentAddress(mac) == 0) {
        mac = withoutColons(mac);
        instance.addProperty("PermanentAddress", mac);
        instance.addProperty("Name", mac);
    } else {
        instance.addProperty("PermanentAddress", "");
    }

    EthPortLinkEnum link = ETH_LINK_UNKNOWN;
    // The fallback is assigned again on failure, which discards anything the call wrote before it
    // failed. The reads below do the same.
    if (_port.getPortLinkType(link) != 0) link = ETH_LINK_UNKNOWN;
    instance.addProperty("LinkTechnology", static_cast<CMPIUint16>(link));
    uint16_t number = 0;
    if (_port.getPortNumber(number) != 0) number = 0;
    instance.addProperty("PortNumber", static_cast<CMPIUint16>(number));
    uint16_t virtualPort = 0;
    // Unlike PortNumber, which falls back to 0, a virtual port number that cannot be read is left
    // out.
    if (_port.getVirtualPortNumber(virtualPort) == 0)
        instance.addProperty("VirtualPortNumber", static_cast<CMPIUint16>(virtualPort));
    instance.addProperty("Description", descriptionText());

    uint64_t maxSpeed = 0, speed = 0;
    if (_port.getPortSupportedSpeed(maxSpeed) != 0) maxSpeed = 0;
    if (_port.getPortSpeed(speed) != 0) speed = 0;
    instance.addProperty("MaxSpeed", static_cast<CMPIUint64>(maxSpeed));
    instance.addProperty("Speed", static_cast<CMPIUint64>(speed));
    // Speed is in bits per second: 25000000000 gives 25000, which is above the limit, so the port
    // reports type 1 and "25GBaseT". Exactly 10000000000 gives 10000, which is not above it, and
    // the type comes from the port record, as it does for an unreadable speed of 0.
    const uint64_t mbps = speed / 1000000;
    if (mbps > kTenGigabitMbps) {
        instance.addProperty("PortType", static_cast<CMPIUint16>(1));
        instance.addProperty("OtherPortType", std::to_string(mbps / 1000) + "GBaseT");
    } else {
        EthPortTypeEnum type = ETH_PORT_TYPE_NOT_SET;
        if (_port.getPortType(type) != 0) type = ETH_PORT_TYPE_NOT_SET;
        instance.addProperty("PortType", static_cast<CMPIUint16>(type));
    }

    uint64_t frame = 0;
    if (_port.getPortMaxFrameSize(frame) != 0) frame = 0;
    instance.addProperty("SupportedMaximumTransmissionUnit", static_cast<CMPIUint64>(frame));
    instance.addProperty("ActiveMaximumTransmissionUnit", static_cast<CMPIUint64>(frame));
    bool autoSense = false;
    if (_port.getAutoSense(autoSense) == 0) instance.addProperty("AutoSense", autoSense);
    instance.addProperty("RequestedState", static_cast<CMPIUint16>(12));
    instance.addProperty("EnabledState", static_cast<CMPIUint16>(5));

    std::vector<uint16_t> codes;
    std::vector<std::string> texts;
    for (EthPortCapabilityEnum c : _port.getCapabilities()) {
        codes.push_back(static_cast<uint16_t>(c));
        texts.push_back(capabilityText(c));
    }
    if (codes.empty()) {
        codes = {0};
        texts = {"Unknown"};
    }
    instance.addProperty("Capabilities", uint16Array(codes));
    instance.addProperty("CapabilityDescriptions", stringArray(texts));
    std::vector<uint16_t> enabled;
    for (EthPortCapabilityEnum c : _port.getEnabledCapabilities()) enabled.push_back(static_cast<uint16_t>(c));
    if (enabled.empty()) enabled = {0};
    instance.addProperty("EnabledCapabilities", uint16Array(enabled));
    std::vector<std::string> addresses;
    for (const std::string& a : _port.getNetworkAddresses()) addresses.push_back(withoutColons(a));
    if (addresses.empty()) addresses = {""};
    instance.addProperty("NetworkAddresses", stringArray(addresses));

    // Between a link change and the status check that notices it, a degraded port reads as failed.
    operationalStatus current = OPSTATUS_UNKNOWN;
    operationalStatus reported = OPSTATUS_UNKNOWN;
    if (_port.getPortStatus(current) == 0) reported = current;
    // The first request reports the status as read. Later, with OK stored and Degraded read, the
    // port reports Error; once checkStatus() has stored Degraded, the same reading is reported as
    // Degraded. _storedStatus must not be updated here, or that check would find no change and
    // give no alert.
    if (_firstRequest)
        _firstRequest = false;
    else if (_storedStatus != current && current == OPSTATUS_DEGRADED)
        reported = OPSTATUS_ERROR;
    addStatus(instance, reported);

    bool duplex = false;
    if (_port.getFullDuplex(duplex) == 0) {
        _log.info("Status = %d", static_cast<int>(reported));
        // This tests the reported status, so a degraded port shown as Error by the rule above also
        // loses full duplex.
        if (reported != OPSTATUS_OK) {
            _log.info("Full Duplex Set to false");
            duplex = false;
        }
        instance.addProperty("FullDuplex", duplex);
    }
    return instance;
}

// Gives the alert number for a change, or 0 for none. Losing OK gives 2, while a move between
// Degraded and Error, or to either from Unknown or Dormant, gives 1. A change from Unknown to OK
// gives 0, so a port whose status was unreadable at the start becomes readable without an alert.
int ORN_EthernetPort::transitionEvent(operationalStatus now, operationalStatus before) {
    switch (now) {
    case OPSTATUS_OK:
        if (before == OPSTATUS_DORMANT) return 20;
        if (before == OPSTATUS_ERROR || before == OPSTATUS_DEGRADED) return 3;
        return 0;
    case OPSTATUS_DEGRADED:
    case OPSTATUS_ERROR: return before == OPSTATUS_OK ? 2 : 1;
    case OPSTATUS_DORMANT: return 21;
    default: return 0;
    }
}

// Runs one status check. The caller gets an alert only for a changed status, with monitoring, the
// port's Included flag and indications all on, and with a transition that has an alert number.
std::optional<ORN_EthernetPort::LinkAlert> ORN_EthernetPort::checkStatus(bool& visible, bool indicationsEnabled,
                                                                         bool monitorPorts) {
    _log.info("manageDynamic()");
    _log.info("indicationsEnabled: %d", static_cast<int>(indicationsEnabled));
    visible = true;
    _port.refresh();
    operationalStatus now;
    // An unreadable status is not a change: the stored one stays, and the next readable status is
    // compared with it. `visible` has already been set to true, so the port is not hidden by this.
    if (_port.getPortStatus(now) != 0) return std::nullopt;
    _log.info("old status: %d", static_cast<int>(_storedStatus));
    _log.info("new status: %d", static_cast<int>(now));

    std::optional<LinkAlert> alert;
    if (now != _storedStatus) {
        // These switches hold back the alert and nothing else. The new status is still stored
        // below, so turning them on later does not raise an alert for an old change.
        if (!monitorPorts || !_included) {
            _log.info("EthEventSettings MonitorPorst is %d; Port Status filter Included prop is %d. No Indications "
                      "sent.",
                      static_cast<int>(monitorPorts), static_cast<int>(_included));
        } else if (indicationsEnabled) {
            // Needs the old status, so it has to run before _storedStatus is overwritten below.
            const int event = transitionEvent(now, _storedStatus);
            switch (event) {
            case 20: _log.info("Send ethernet port activated indication"); break;
            case 3: _log.info("Send ethernet port connectivity restored"); break;
            case 2: _log.info("Send ethernet port connectivity lost indication"); break;
            case 1: _log.info("Send ethernet port failed indication"); break;
            case 21: _log.info("Send ethernet port deactivated indication"); break;
            default:
                _log.info("Unknown indication type status(%d)  _status(%d)", static_cast<int>(now),
                          static_cast<int>(_storedStatus));
            }
            if (event != 0)
                alert = LinkAlert{event, getPath().str(), descriptionText(), _deviceNumber, _port, _adapter};
        }
        // Runs for every change, also one without an alert, so TimeOfLastStateChange can move when
        // nothing was sent.
        _storedStatus = now;
        _lastChange = time(nullptr);
    }
    // After one readable check, even the first getInstance() call may report a newly degraded port
    // as Error.
    _firstRequest = false;
    return alert;
}

}  // namespace ORN
