/*
 * Describes one adapter port as a CIM instance and watches its link state. getInstance() and
 * manageDynamic() both refresh the adapter data before reading it, while getPath() and
 * getPortStatus() use what is already there. manageDynamic() compares the state with the one
 * remembered from its previous check and, when a change is to be reported, has _alert() copy the
 * port's and adapter's details into a value that can be sent after the provider mutex is released.
 */
#include "ORN_FCHBAFCPort.h"

#include "framework/CimArrays.h"
#include "framework/CimValues.h"
#include "framework/ORNUtil.h"
#include "physloc/ORNPhysloc.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

namespace ORN {

namespace {

const char* portTypeText(uint32_t type) {
    switch (type) {
    case 2: return "Other";
    case 3: return "Not Present";
    case 5: return "Fabric";
    case 6: return "Public Loop";
    case 7: return "FL Port";
    case 8: return "Fabric Port";
    case 9: return "Fabric Expansion Port";
    case 10: return "Generic Fabric Port";
    case 20: return "Private Loop";
    case 21: return "Point to Point";
    default: return "Unknown";
    }
}

}  // namespace

// Tests run from fastest to slowest, so a mask holding the 4 and 8 Gbit bits gives 8000000000.
// That order lets one function serve both the supported speeds, which may hold several bits, and
// the current speed. The "not negotiated" bit wins over the others, and a mask with no listed bit
// gives 0.
uint64_t portSpeedToBps(uint32_t speed) {
    if (speed & FCHBA_SPEED_NOT_NEGOTIATED) return 0;
    if (speed & FCHBA_SPEED_16GBIT) return 16000000000ULL;
    if (speed & FCHBA_SPEED_10GBIT) return 10000000000ULL;
    if (speed & FCHBA_SPEED_8GBIT) return 8000000000ULL;
    if (speed & FCHBA_SPEED_4GBIT) return 4000000000ULL;
    if (speed & FCHBA_SPEED_2GBIT) return 2000000000ULL;
    if (speed & FCHBA_SPEED_1GBIT) return 1000000000ULL;
    return 0;
}

ORN_FCHBAFCPort::ORN_FCHBAFCPort(const Logger& logger, const std::string& nameSpace, FcHbaAdapter* adapter,
                                 int functionIndex, int portIndex)
    : FCHBAPortElement(logger, nameSpace, className, adapter, functionIndex, portIndex) {}

// The text of this path also keys the port's line in the data store, so changing a key or its
// value would detach the port from its saved Included.
CmpiCpp::CmpiObjectPath ORN_FCHBAFCPort::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("SystemCreationClassName", kFCHBAComputerSystemClass);
    path.addKey("SystemName", _port.adapter()->nodeWWNtoString());
    path.addKey("CreationClassName", className);
    path.addKey("DeviceID", _port.identifier());
    return path;
}

operationalStatus ORN_FCHBAFCPort::getPortStatus(std::string& text) const { return fcPortStatus(_port.state(), text); }

CmpiCpp::CmpiInstance ORN_FCHBAFCPort::getInstance() {
    // Comes first so that the values below are taken from this round's data.
    refresh();
    FcHbaAdapter* adapter = _port.adapter();
    FcHbaPort& data = _port.data();
    // With function index 2 and port number 1, an adapter of two ports gives the name "Fibre
    // Channel Port 2-1" and one of a single port gives "Fibre Channel Port 2".
    const std::string number = std::to_string(_port.portNumber());
    const std::string function = std::to_string(_functionIndex);
    CmpiCpp::CmpiInstance instance = newInstance();
    instance.addProperty("PortNumber", static_cast<CMPIUint16>(_port.portNumber()));
    instance.addProperty("Description", "FCHBA FC port " + number + " on FCHBA controller " + function);
    // The attributes' port count decides, not the ports the last fill could read.
    instance.addProperty("ElementName",
                         "Fibre Channel Port " + function + (adapter->getNumberOfPorts() > 1 ? "-" + number : ""));
    std::string text;
    const operationalStatus status = getPortStatus(text);
    instance.addProperty("OperationalStatus", uint16Array({static_cast<uint16_t>(status)}));
    instance.addProperty("StatusDescriptions", stringArray({text}));
    addEnabledStates(instance);
    const std::string id = _port.identifier();
    instance.addProperty("CreationClassName", className);
    instance.addProperty("DeviceID", id);
    instance.addProperty("Name", id);
    instance.addProperty("SystemName", adapter->nodeWWNtoString());
    instance.addProperty("SystemCreationClassName", kFCHBAComputerSystemClass);
    instance.addProperty("MaxSpeed", static_cast<CMPIUint64>(portSpeedToBps(data.getPortSupportedSpeed())));
    instance.addProperty("PortType", static_cast<CMPIUint16>(1));
    instance.addProperty("OtherPortType", portTypeText(data.getPortType()));
    instance.addProperty("Speed", static_cast<CMPIUint64>(portSpeedToBps(data.getPortSpeed())));
    instance.addProperty("UsageRestriction", static_cast<CMPIUint16>(4));
    instance.addProperty("LinkTechnology", static_cast<CMPIUint16>(4));
    instance.addProperty("PermanentAddress", data.portWWNtoString());
    instance.addProperty("SupportedMaximumTransmissionUnit", static_cast<CMPIUint64>(data.getPortMaxFrameSize()));
    return instance;
}

// Takes the state as an argument so that the event id and the status come from the value
// manageDynamic() has already limited to 1 through 8, not from a second look at the raw state.
FCPortAlert ORN_FCHBAFCPort::_alert(uint32_t state) {
    FcHbaAdapter* adapter = _port.adapter();
    FCPortAlert a;
    std::string text;
    a.eventId = static_cast<int>(state);
    a.detail = _port.portNumber();
    a.controllerIndex = adapter->getAdapterIndex();
    a.controllerStatus = fcPortStatus(state, text);
    a.nodeWWN = adapter->nodeWWNtoString();
    a.serialNumber = adapter->getSerialNumber();
    a.model = adapter->getModel();
    a.firmwareVersion = adapter->getFWVersion();
    a.manufacturer = adapter->getManufacturer();
    a.partNumber = adapter->getPartNumber();
    a.portWWN = _port.portWWNText();
    const physloc_t location = adapter->getPhysloc();
    // sendFCHBAFCPortIndication() makes the same platform test to choose the property this text
    // goes into, so the two must stay in step.
    a.location = ORNPhysloc::isTorvaZindle() ? adapter->getPhyslocStr()
                                              : "PCI " + ORNPhysloc::physlocToHWLocation(location);
    a.secondElement = pathText();
    return a;
}

std::optional<FCPortAlert> ORN_FCHBAFCPort::manageDynamic(bool indicationsEnabled) {
    _log.info("manageDynamic()");
    _log.info("indicationsEnabled - %d", indicationsEnabled ? 1 : 0);
    refresh();
    uint32_t state = _port.state();
    // A state the HBA API does not define is unknown: it must not become another event's id.
    if (state < 1 || state > 8) {
        // A raw state of 9, for example, would otherwise be sent as the policy change event.
        _log.warn("port %d reports the undefined state %u; read as 1 (unknown)", _port.portNumber(), state);
        state = 1;
    }
    std::optional<FCPortAlert> alert;
    // The first check has nothing to compare with and sets the baseline. A port first seen in
    // state 2 stays silent; one first seen in state 6 or 7 gives an alert at once if it is
    // included and indications are on.
    if (_firstRun) {
        _log.info("Inside First.Setting old port state value of new port state");
        _previousState = state;
        _firstRun = false;
        if (state == 6 || state == 7) {
            _log.info("FC Port Link Down /Link Error detected");
            if (_included && indicationsEnabled) {
                _log.info("Sending FcHbaPortStateLinkDown indication");
                alert = _alert(state);
            }
        }
    } else {
        _log.info("Not First, Getting value of new port state");
        _log.info("old FC Port State: %d", static_cast<int>(_previousState));
        _log.info("new FC Port State: %d", static_cast<int>(state));
        // An excluded port keeps its old baseline: if it goes from 2 to 6 while excluded and is
        // still at 6 when included again, the next check reports 6; if it is back at 2, nothing is
        // reported.
        if (state != _previousState && _included) {
            _log.info("Detected FC Port state change \n Creating FCHBAFCPortIndication object");
            if (indicationsEnabled) {
                _log.info("Sending FcHbaPortState chnage indication");
                alert = _alert(state);
            }
            // Moves on even when indicationsEnabled is false, so a change seen by such a call is
            // not reported by a later one.
            _previousState = state;
        }
    }
    _log.info("Return from ManageDynamic");
    return alert;
}

}  // namespace ORN
