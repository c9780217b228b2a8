// One NIC adapter (a card, or an embedded controller) with its ports, as the Ethernet data adapter
// groups them by physical location. Copied by value; the adapter hands out copies.
//
// Text getters return 1 and leave the argument untouched while the value is "Unavailable"; every
// other getter copies its field and returns 0.
#pragma once

#include "EthernetPort.h"
#include "logcore/Logger.h"
#include "mgmtport/mgmtport.h"
#include "opstatus/OperationalStatus.h"

#include <cstdint>
#include <string>
#include <vector>

class EthernetAdapterDataObject {
public:
    EthernetAdapterDataObject();
    explicit EthernetAdapterDataObject(Logger& log);
    EthernetAdapterDataObject(const EthernetAdapterDataObject&) = default;
    EthernetAdapterDataObject& operator=(const EthernetAdapterDataObject&) = default;
    virtual ~EthernetAdapterDataObject();

    int getModel(std::string& out) const;
    int getManufacturer(std::string& out) const;
    int getHardwareVersion(std::string& out) const;
    int getFirmwareVersion(std::string& out) const;
    int getDriverName(std::string& out) const;
    int getDriverVersion(std::string& out) const;
    int getpartNumber(std::string& out) const;  // empty or not; 0
    // "##-##-##-##-##-##-##-##", byte 7 first.
    int getPhysLocStr(std::string& out) const;
    int getNumberOfPorts(unsigned& out) const;
    int getPhysLoc(physloc_t& out) const;
    int getControllerNumber(unsigned& out) const;
    int getVendorId(unsigned& out) const;
    int getDeviceId(unsigned& out) const;
    int getsubVendorId(unsigned& out) const;
    int getsubDeviceId(unsigned& out) const;
    int getAdapterStatus(ORN::operationalStatus& out) const;

    int setModel(const std::string& v);
    int setManufacturer(const std::string& v);
    int setHardwareVersion(const std::string& v);
    int setFirmwareVersion(const std::string& v);
    int setDriverName(const std::string& v);
    int setDriverVersion(const std::string& v);
    int setpartNumber(const std::string& v);
    int setPhysLoc(const physloc_t& v);
    int setControllerNumber(const unsigned& v);
    int setVendorId(const unsigned& v);
    int setDeviceId(const unsigned& v);
    int setsubVendorId(const unsigned& v);
    int setsubDeviceId(const unsigned& v);
    int setAdapterStatus(const ORN::operationalStatus& v);

    // The ports, in port-number order.
    const std::vector<EthernetPort>& getPorts() const { return _ports; }
    // A copy of the port at a 0-based index: 0, or 1 when there is none.
    int getPort(unsigned index, EthernetPort& out) const;
    int addPort(const EthernetPort& port);

    // Refreshes every port (all of them, even after one reported a change); true when any did.
    bool updatePorts();

private:
    std::vector<EthernetPort> _ports;
    unsigned _controllerNumber = 255;
    unsigned _vendorId = 0;
    unsigned _deviceId = 0;
    unsigned _subVendorId = 0;
    unsigned _subDeviceId = 0;
    Logger _log;
    std::string _model = "Unavailable";
    std::string _manufacturer = "Unavailable";
    std::string _hardwareVersion = "Unavailable";
    std::string _firmwareVersion = "Unavailable";
    std::string _driverName = "Unavailable";
    std::string _driverVersion = "Unavailable";
    ORN::operationalStatus _adapterStatus = ORN::OPSTATUS_UNKNOWN;
    physloc_t _location = {{0x88, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    std::string _partNumber;
};
