// The hypervisor's view of each RAID controller in "root/cimv2": the controller, its firmware,
// its cache battery, one volume per logical drive and one extent per physical drive. The names
// and device ids are fixed when an object is built; every instance request reads the adapter's
// current data again. A volume or extent whose device id carries its drive's serial finds that
// drive by the serial, so its properties never come from another drive that moved to its index;
// only objects built without a serial use the index.
#pragma once

#include "adapter/QuorraController.h"
#include "adapter/QuorraLogicalDisk.h"
#include "adapter/QuorraPhysicalDisk.h"
#include "framework/ClassElement.h"
#include "logcore/Logger.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ORN {

inline constexpr const char* kViewNamespace = "root/cimv2";
inline constexpr const char* kVTVCControllerClass = "VTVC_QRController";
inline constexpr const char* kVTVCControllerFirmwareClass = "VTVC_QRControllerFirmware";
inline constexpr const char* kVTVCStorageVolumeClass = "VTVC_QRStorageVolume";
inline constexpr const char* kVTVCStorageExtentClass = "VTVC_QRStorageExtent";
inline constexpr const char* kVTVCBatteryClass = "VTVC_QRBattery";

// (blocks / 1048576) x block size / 1024, each division truncating: a size in GB.
int64_t viewSizeInGB(uint64_t blocks, uint64_t blockSize);
// HealthState of the view classes: 5 OK, 10 degraded, 20 major failure, 0 unknown.
uint16_t controllerHealthState(int operationalStatus);
uint16_t volumeHealthState(int status);
uint16_t extentHealthState(int status);
struct BatteryHealth {
    uint16_t healthState;
    uint16_t batteryStatus;
};
BatteryHealth batteryHealth(int batteryStatus);

// Namespace, class logger and the controller every view object belongs to (owned by the
// adapter, never touched by the destructor).
class VTVCViewObject : public ClassElement {
public:
    int getControllerNumber() const { return _controllerNumber; }
    QuorraController* getController() const { return _controller; }
    bool isOnController(int controllerNumber) const { return _controllerNumber == controllerNumber; }

protected:
    VTVCViewObject(const Logger& logger, const std::string& nameSpace, const char* className, int controllerNumber,
                   QuorraController* controller);
    // CreationClassName, DeviceID, SystemCreationClassName "ORN_ComputerSystem", SystemName.
    CmpiCpp::CmpiObjectPath devicePath(const std::string& deviceId) const;
    void addDeviceKeys(CmpiCpp::CmpiInstance& instance, const std::string& deviceId) const;

    const int _controllerNumber;
    QuorraController* const _controller;
};

class VTVC_QRController : public VTVCViewObject {
public:
    // Takes the controller's possible-significant-change count as consumed.
    VTVC_QRController(const Logger& logger, const std::string& nameSpace, int controllerNumber,
                      QuorraController* controller);
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    // True (once per move) when the possible-significant-change count moved since it was last
    // consumed; takes the new count up.
    bool needsRescan();

private:
    uint16_t _getHealthState(const QuorraControllerData& data);
    const std::string _name;
};

class VTVC_QRControllerFirmware : public VTVCViewObject {
public:
    VTVC_QRControllerFirmware(const Logger& logger, const std::string& nameSpace, int controllerNumber,
                              QuorraController* controller);
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    const std::string _firmwareName;
};

class VTVC_QRStorageVolume : public VTVCViewObject {
public:
    // `volumes` and `drives`: the controller's current ones, read once for all the objects made.
    VTVC_QRStorageVolume(const Logger& logger, const std::string& nameSpace, int controllerNumber,
                         unsigned volumeIndex, QuorraController* controller,
                         const std::vector<QuorraLogicalDisk>& volumes, const std::vector<QuorraPhysicalDisk>& drives);
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    const std::string& getDeviceID() const { return _deviceId; }

private:
    // The logical drive this object shows among the controller's current ones; null when none.
    const QuorraLogicalDisk* _find(const std::vector<QuorraLogicalDisk>& volumes) const;
    uint16_t _getHealthState(const QuorraLogicalDisk& disk);

    const unsigned _volumeIndex;
    std::string _serial;  // without white space; empty: the object goes by its index
    std::string _deviceId;
    std::vector<int> _diskPositions;
};

class VTVC_QRStorageExtent : public VTVCViewObject {
public:
    // `drives`: the controller's current ones, read once for all the objects made.
    VTVC_QRStorageExtent(const Logger& logger, const std::string& nameSpace, int controllerNumber, int driveIndex,
                         QuorraController* controller, const std::vector<QuorraPhysicalDisk>& drives);
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    const std::string& getDeviceID() const { return _deviceId; }

private:
    // The drive this object shows among the controller's current ones; null when none.
    const QuorraPhysicalDisk* _find(const std::vector<QuorraPhysicalDisk>& drives) const;
    uint16_t _getHealthState(const QuorraPhysicalDisk& disk);

    const int _driveIndex;
    std::string _model;   // without white space
    std::string _serial;  // without white space; empty: the object goes by its index
    std::string _deviceId;
};

class VTVC_QRBattery : public VTVCViewObject {
public:
    VTVC_QRBattery(const Logger& logger, const std::string& nameSpace, int controllerNumber,
                   QuorraController* controller);
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    BatteryHealth _getHealthState(const QuorraControllerData& data);
    const std::string _batteryName;
};

}  // namespace ORN
