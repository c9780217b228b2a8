// The PCI slot data adapter: hands the server's expansion slots out as data objects, one per
// SMBIOS System Slots record, with connector, location, hot-plug support and power state.
//
// pciSlotMRAFactory(log) makes an adapter; getFirstData/getNextData walk its objects. The
// objects stay owned by the process-wide list _slots, shared by every slot adapter alive at a
// time: the first one fills it, the last one to go empties it.
#pragma once

#include "logcore/Logger.h"
#include "mgmtport/mgmtport.h"

#include <string>
#include <vector>

// CIM connector types the adapter sets.
enum PCIConnectorTypeEnum : int {
    PCI_CONNECTOR_OTHER = 1,  // every PCI Express slot
    PCI_CONNECTOR_PCI = 43,
    PCI_CONNECTOR_PCI_66MHZ = 80,
    PCI_CONNECTOR_PCIX = 98,
};

class PCISlotMRADataObject {
public:
    explicit PCISlotMRADataObject(Logger& log);
    PCISlotMRADataObject(const PCISlotMRADataObject&) = default;
    PCISlotMRADataObject& operator=(const PCISlotMRADataObject&) = default;
    virtual ~PCISlotMRADataObject();

    virtual int getConnectorPinout(std::string& pinout) = 0;
    virtual int setConnectorPinout(const std::string& pinout) = 0;
    virtual int getConnectorType(PCIConnectorTypeEnum& type) = 0;
    virtual int setConnectorType(const PCIConnectorTypeEnum& type) = 0;
    virtual int getPhysLoc(std::string& text) = 0;
    virtual int getPhysLoc(physloc_t& location) = 0;
    virtual int setPhysLoc(const physloc_t& location) = 0;
    virtual int getSupportsHotPlug(bool& hotPlug) = 0;
    virtual int setSupportsHotPlug(const bool& hotPlug) = 0;
    virtual int getPoweredOn(bool& poweredOn) = 0;
    virtual int setPoweredOn(const bool& poweredOn) = 0;

protected:
    Logger _log;
};

class PCISlotMRADataObjectPCIMRI : public PCISlotMRADataObject {
public:
    explicit PCISlotMRADataObjectPCIMRI(Logger& log);
    PCISlotMRADataObjectPCIMRI(const PCISlotMRADataObjectPCIMRI&) = default;
    PCISlotMRADataObjectPCIMRI& operator=(const PCISlotMRADataObjectPCIMRI&) = default;
    ~PCISlotMRADataObjectPCIMRI() override;

    int getConnectorPinout(std::string& pinout) override;
    int setConnectorPinout(const std::string& pinout) override;
    int getConnectorType(PCIConnectorTypeEnum& type) override;
    int setConnectorType(const PCIConnectorTypeEnum& type) override;
    int getPhysLoc(std::string& text) override;
    int getPhysLoc(physloc_t& location) override;
    // Keeps the kind byte at 0x85 (PCI slot) whatever byte 0 says.
    int setPhysLoc(const physloc_t& location) override;
    int getSupportsHotPlug(bool& hotPlug) override;
    int setSupportsHotPlug(const bool& hotPlug) override;
    int getPoweredOn(bool& poweredOn) override;
    int setPoweredOn(const bool& poweredOn) override;

    int getConnectorLayout(unsigned short& layout);
    // Same slot: the locations agree in bytes 7, 6, 5, 4 and 2.
    bool operator==(const PCISlotMRADataObjectPCIMRI& other) const;

private:
    friend class PCISlotMRAPCIMRI;
    int _slotNumber = 255;
    Logger _ownLog;
    std::string _connectorPinout = "Unavailable";
    PCIConnectorTypeEnum _connectorType = PCI_CONNECTOR_OTHER;
    physloc_t _location;
    bool _poweredOn = true;
    bool _supportsHotPlug = false;
    unsigned short _connectorLayout = 0;
};

class PCISlotMRA {
public:
    explicit PCISlotMRA(Logger& log);
    virtual ~PCISlotMRA();
    PCISlotMRA(const PCISlotMRA&) = delete;
    PCISlotMRA& operator=(const PCISlotMRA&) = delete;

    virtual int getFirstData(bool refresh, PCISlotMRADataObject** out) = 0;
    virtual int getNextData(bool refresh, PCISlotMRADataObject** out) = 0;
    virtual int updateAll() = 0;

protected:
    Logger _log;
};

class PCISlotMRAPCIMRI : public PCISlotMRA {
public:
    explicit PCISlotMRAPCIMRI(Logger& log);
    ~PCISlotMRAPCIMRI() override;

    int getFirstData(bool refresh, PCISlotMRADataObject** out) override;
    // Before any getFirstData the walk starts at the first object.
    int getNextData(bool refresh, PCISlotMRADataObject** out) override;
    int updateAll() override;

private:
    void _buildSlots();
    int _next = 0;
};

extern std::vector<PCISlotMRADataObjectPCIMRI> _slots;

PCISlotMRA* pciSlotMRAFactory(Logger& log);
