/*
 * Holds the inventory values of one adapter and a vector of its ports, with getters and setters
 * that report through an int. The getters and setters go through three small helpers, so the rule
 * for a missing text value sits in one place. EthernetMRA fills a working object, appends ports
 * with addPort and stores the result; later updatePorts refreshes those ports in place. The class
 * takes no lock itself, while EthernetMRA calls it under nicadapterMutex().
 */
#include "EthernetAdapterDataObject.h"

namespace {

// The match is exact: an empty string counts as a value and is returned with 0, and setting a
// field back to "Unavailable" makes its getter return 1 again.
int textOut(const std::string& value, std::string& out) {
    if (value == "Unavailable") return 1;
    out = value;
    return 0;
}

template <class T>
int copyOut(const T& value, T& out) {
    out = value;
    return 0;
}

template <class T>
int store(T& field, const T& value) {
    field = value;
    return 0;
}

}  // namespace

EthernetAdapterDataObject::EthernetAdapterDataObject() = default;

EthernetAdapterDataObject::EthernetAdapterDataObject(Logger& log) : _log(log) {
    _log.appendLogSource(":");
    _log.appendLogSource("EthernetAdapterDataObject");
    _log.info("cxtor()");
}

// Copies come from the defaulted copy constructor, which logs nothing, so a log can show more
// dxtor() lines than cxtor() lines.
EthernetAdapterDataObject::~EthernetAdapterDataObject() { _log.info("dxtor()"); }

int EthernetAdapterDataObject::getModel(std::string& out) const { return textOut(_model, out); }
int EthernetAdapterDataObject::getManufacturer(std::string& out) const { return textOut(_manufacturer, out); }
int EthernetAdapterDataObject::getHardwareVersion(std::string& out) const { return textOut(_hardwareVersion, out); }
int EthernetAdapterDataObject::getFirmwareVersion(std::string& out) const { return textOut(_firmwareVersion, out); }
int EthernetAdapterDataObject::getDriverName(std::string& out) const { return textOut(_driverName, out); }
int EthernetAdapterDataObject::getDriverVersion(std::string& out) const { return textOut(_driverVersion, out); }
// Bypasses textOut because this field starts out empty rather than "Unavailable"; a caller has to
// test for an empty string.
int EthernetAdapterDataObject::getpartNumber(std::string& out) const { return copyOut(_partNumber, out); }

int EthernetAdapterDataObject::getPhysLocStr(std::string& out) const {
    char text[BMC_PHYSLOC_STR_SIZE];
    BMC_physloc_to_str(&_location, text);
    out = text;
    return 0;
}

// The count comes from the vector, so it cannot drift from the ports; EthernetMRA numbers the next
// port as this count plus one.
int EthernetAdapterDataObject::getNumberOfPorts(unsigned& out) const {
    out = static_cast<unsigned>(_ports.size());
    return 0;
}
int EthernetAdapterDataObject::getPhysLoc(physloc_t& out) const { return copyOut(_location, out); }
int EthernetAdapterDataObject::getControllerNumber(unsigned& out) const { return copyOut(_controllerNumber, out); }
int EthernetAdapterDataObject::getVendorId(unsigned& out) const { return copyOut(_vendorId, out); }
int EthernetAdapterDataObject::getDeviceId(unsigned& out) const { return copyOut(_deviceId, out); }
int EthernetAdapterDataObject::getsubVendorId(unsigned& out) const { return copyOut(_subVendorId, out); }
int EthernetAdapterDataObject::getsubDeviceId(unsigned& out) const { return copyOut(_subDeviceId, out); }
int EthernetAdapterDataObject::getAdapterStatus(ORN::operationalStatus& out) const {
    return copyOut(_adapterStatus, out);
}

int EthernetAdapterDataObject::setModel(const std::string& v) { return store(_model, v); }
int EthernetAdapterDataObject::setManufacturer(const std::string& v) { return store(_manufacturer, v); }
int EthernetAdapterDataObject::setHardwareVersion(const std::string& v) { return store(_hardwareVersion, v); }
int EthernetAdapterDataObject::setFirmwareVersion(const std::string& v) { return store(_firmwareVersion, v); }
int EthernetAdapterDataObject::setDriverName(const std::string& v) { return store(_driverName, v); }
int EthernetAdapterDataObject::setDriverVersion(const std::string& v) { return store(_driverVersion, v); }
int EthernetAdapterDataObject::setpartNumber(const std::string& v) { return store(_partNumber, v); }
int EthernetAdapterDataObject::setPhysLoc(const physloc_t& v) { return store(_location, v); }
int EthernetAdapterDataObject::setControllerNumber(const unsigned& v) { return store(_controllerNumber, v); }
int EthernetAdapterDataObject::setVendorId(const unsigned& v) { return store(_vendorId, v); }
int EthernetAdapterDataObject::setDeviceId(const unsigned& v) { return store(_deviceId, v); }
int EthernetAdapterDataObject::setsubVendorId(const unsigned& v) { return store(_subVendorId, v); }
int EthernetAdapterDataObject::setsubDeviceId(const unsigned& v) { return store(_subDeviceId, v); }
int EthernetAdapterDataObject::setAdapterStatus(const ORN::operationalStatus& v) { return store(_adapterStatus, v); }

int EthernetAdapterDataObject::getPort(unsigned index, EthernetPort& out) const {
    // The index is one below the port number that EthernetMRA assigns: port 2 is at index 1. On
    // failure the argument keeps its old content.
    if (index >= _ports.size()) return 1;
    out = _ports[index];
    return 0;
}

int EthernetAdapterDataObject::addPort(const EthernetPort& port) {
    _ports.push_back(port);
    return 0;
}

bool EthernetAdapterDataObject::updatePorts() {
    _log.info("updatePorts()");
    bool changed = false;
    // refresh() stands left of the || on purpose. With the operands swapped, the first changed
    // port would short-circuit the rest and leave their statistics and state stale.
    for (EthernetPort& p : _ports) changed = p.refresh() || changed;
    return changed;
}
