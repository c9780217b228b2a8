// The PCI device data adapter: hands the server's PCI functions out as data objects, one per
// function of busprobe's inventory, each with its physical location.
//
// pciDeviceMRAFactory(log) makes an adapter; getFirstData/getNextData walk its objects. The
// objects stay owned by the process-wide list _devices. Every adapter alive at a time shares that
// list: the first one fills it, the last one to go empties it, so a pointer handed out stays
// valid while any adapter lives.
#pragma once

#include "logcore/Logger.h"
#include "pci/PCIMRI.h"
#include "mgmtport/mgmtport.h"
#include "pci/pcidev.h"

#include <string>
#include <vector>

enum PCICtrlCapabilityEnum {
    PCI_CAPABILITY_UNKNOWN = 0,
    PCI_CAPABILITY_OTHER = 1,
    PCI_CAPABILITY_66MHZ = 2,
    PCI_CAPABILITY_USER_DEFINABLE_FEATURES = 3,
    PCI_CAPABILITY_FAST_BACK_TO_BACK = 4,
    PCI_CAPABILITY_PCIX = 5,
    PCI_CAPABILITY_POWER_MANAGEMENT = 6,
    PCI_CAPABILITY_MSI = 7,
    PCI_CAPABILITY_PARITY_ERROR_RECOVERY = 8,
    PCI_CAPABILITY_AGP = 9,
    PCI_CAPABILITY_VPD = 10,
    PCI_CAPABILITY_SLOT_IDENTIFICATION = 11,
    PCI_CAPABILITY_HOT_SWAP = 12,
    PCI_CAPABILITY_PCI_EXPRESS = 13,
    PCI_CAPABILITY_PCI_EXPRESS_GEN2 = 14,
    PCI_CAPABILITY_PCI_EXPRESS_GEN3 = 15,
};

class PCIDeviceMRADataObject {
public:
    explicit PCIDeviceMRADataObject(Logger& log);
    PCIDeviceMRADataObject(const PCIDeviceMRADataObject&) = default;
    PCIDeviceMRADataObject& operator=(const PCIDeviceMRADataObject&) = default;
    virtual ~PCIDeviceMRADataObject();

    virtual int getPCITuple(pcidev_t& tuple) = 0;
    virtual int getDeviceID(unsigned short& id) = 0;
    virtual int getDeviceID(std::string& productName) = 0;
    virtual int getVendorID(unsigned short& id) = 0;
    virtual int getVendorID(std::string& vendorName) = 0;
    virtual int getSubVendorID(unsigned short& id) = 0;
    virtual int getSubDeviceID(unsigned short& id) = 0;
    virtual int getClassCode(unsigned char& classCode) = 0;
    virtual int getClassCode(std::string& text) = 0;
    virtual int getSubClassCode(unsigned char& subClassCode) = 0;
    virtual int getProgrammingInterface(unsigned char& progIF) = 0;
    virtual int getRevisionID(unsigned char& revision) = 0;
    virtual int getCacheLineSize(unsigned char& size) = 0;
    virtual int getPciProductStr(std::string& text) = 0;
    virtual int getPhysLoc(std::string& text) = 0;
    virtual int getPhysLoc(physloc_t& location) = 0;
    virtual int setPhysLoc(const physloc_t& location) = 0;
    virtual std::vector<PCICtrlCapabilityEnum> getCapabilities() const = 0;

    // "Unknown" for 0 and any value above 15.
    static std::string CapabilityToString(PCICtrlCapabilityEnum capability);

protected:
    Logger _log;
    std::vector<PCICtrlCapabilityEnum> _capabilities;
};

class PCIDeviceMRADataObjectPCIMRI : public PCIDeviceMRADataObject {
public:
    explicit PCIDeviceMRADataObjectPCIMRI(Logger& log);
    PCIDeviceMRADataObjectPCIMRI(const PCIDeviceMRADataObjectPCIMRI&) = default;
    PCIDeviceMRADataObjectPCIMRI& operator=(const PCIDeviceMRADataObjectPCIMRI&) = default;
    ~PCIDeviceMRADataObjectPCIMRI() override;

    int getPCITuple(pcidev_t& tuple) override;
    int getDeviceID(unsigned short& id) override;
    int getDeviceID(std::string& productName) override;
    int getVendorID(unsigned short& id) override;
    int getVendorID(std::string& vendorName) override;
    int getSubVendorID(unsigned short& id) override;
    int getSubDeviceID(unsigned short& id) override;
    int getClassCode(unsigned char& classCode) override;
    int getClassCode(std::string& text) override;
    int getSubClassCode(unsigned char& subClassCode) override;
    int getProgrammingInterface(unsigned char& progIF) override;
    int getRevisionID(unsigned char& revision) override;
    int getCacheLineSize(unsigned char& size) override;
    int getPciProductStr(std::string& text) override;
    int getPhysLoc(std::string& text) override;
    int getPhysLoc(physloc_t& location) override;
    int setPhysLoc(const physloc_t& location) override;
    std::vector<PCICtrlCapabilityEnum> getCapabilities() const override;

    // Fills the object from one inventory record: the record, its location, its capability.
    void initialize(PCIDevice& device);

private:
    PCIDevice _device;
    physloc_t _location;
};

class PCIDeviceMRA {
public:
    explicit PCIDeviceMRA(Logger& log);
    virtual ~PCIDeviceMRA();
    PCIDeviceMRA(const PCIDeviceMRA&) = delete;
    PCIDeviceMRA& operator=(const PCIDeviceMRA&) = delete;

    // 0 and an object, or 2 when there is none (the out pointer then stays as it was).
    virtual int getFirstData(bool refresh, PCIDeviceMRADataObject** out) = 0;
    virtual int getNextData(bool refresh, PCIDeviceMRADataObject** out) = 0;
    virtual int updateAll() = 0;

protected:
    Logger _log;
};

class PCIDeviceMRAPCIMRI : public PCIDeviceMRA {
public:
    explicit PCIDeviceMRAPCIMRI(Logger& log);
    ~PCIDeviceMRAPCIMRI() override;

    int getFirstData(bool refresh, PCIDeviceMRADataObject** out) override;
    // Before any getFirstData the walk starts at the first object.
    int getNextData(bool refresh, PCIDeviceMRADataObject** out) override;
    int updateAll() override;

private:
    int _next = 0;
};

// The process-wide list of device objects (changed only while no device adapter is alive, or by
// the first one while it fills it).
extern std::vector<PCIDeviceMRADataObjectPCIMRI> _devices;

PCIDeviceMRA* pciDeviceMRAFactory(Logger& log);
