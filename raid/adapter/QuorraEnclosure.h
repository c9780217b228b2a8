// QuorraEnclosure: one drive enclosure (storage box, drive cage) a Quorra controller sees: its
// enclosure box number (the key inside one controller, which drives name), box number, ports
// and paths, identity, fan, power-supply and temperature states and drive bays.
//
// Value record. Its own lock guards the consumer's last-paths snapshot
// (get/setLastAllPhysicalPaths), which belongs to the consumer. Copies get a lock of their own.
#pragma once

#include "adapter/QuorraPhysicalPath.h"
#include "logcore/Logger.h"

#include <pthread.h>

#include <cstdint>
#include <string>
#include <vector>

// Overall status (derived): 2 OK, 3 Degraded, 6 Error; any other value Unknown.
enum EnclosureStatusTypeEnum : int32_t {};
// 0x8000 Not Detected, 0x8001 OK, 0x8002 Degraded, 0x8003 Failed.
enum EnclosureFanStatusTypeEnum : int32_t {};
// 0x8004 Not Detected, 0x8005 Non Redundant, 0x8006 Redundant, 0x8007 Redundant Degraded.
enum EnclosurePowerSupplyStatusTypeEnum : int32_t {};
// 0x8008 Not Detected, 0x8009 OK, 0x800A Warning, 0x800B Critical.
enum EnclosureTempSensorStatusTypeEnum : int32_t {};
// 0 None, 1 Duplex Top, 2 Duplex Bottom.
enum CageDuplexLocationTypeEnum : int32_t {};
// 0 Other, 1 Ultra2, 2 Ultra3, 3 Ultra320, 4 SAS1, 5 SAS2.
enum CageBackPlaneSpeedTypeEnum : int32_t {};

// Change bits of QuorraEnclosure::compare.
namespace QuorraEnclosureChange {
inline constexpr uint32_t kNotFound = 0x1;
inline constexpr uint32_t kOverallStatus = 0x2;
inline constexpr uint32_t kFan = 0x4;
inline constexpr uint32_t kPowerSupply = 0x8;
inline constexpr uint32_t kTemperature = 0x10;
inline constexpr uint32_t kBoxNumber = 0x20;
inline constexpr uint32_t kPaths = 0x40;  // always with kPathList
inline constexpr uint32_t kPathList = 0x100;
}  // namespace QuorraEnclosureChange

class QuorraEnclosure {
public:
    QuorraEnclosure();
    explicit QuorraEnclosure(Logger& logger);  // logs "cxtor()"
    QuorraEnclosure(const QuorraEnclosure& other);
    QuorraEnclosure& operator=(const QuorraEnclosure& other);
    virtual ~QuorraEnclosure();  // logs "dxtor()"

    std::vector<std::string> getQRPorts() const { return _ports; }
    void setQRPorts(const std::vector<std::string>& p) { _ports = p; }
    uint32_t getBoxNumber() const { return _boxNumber; }
    void setBoxNumber(uint32_t n) { _boxNumber = n; }
    const std::vector<QuorraPhysicalPath>& getPaths() const { return _paths; }
    void setPaths(const std::vector<QuorraPhysicalPath>& p) { _paths = p; }
    uint32_t getEnclosureBoxNumber() const { return _enclosureBoxNumber; }
    void setEnclosureBoxNumber(uint32_t n) { _enclosureBoxNumber = n; }
    std::string getFWVersion() const { return _fwVersion; }
    void setFWVersion(const std::string& v) { _fwVersion = v; }
    std::string getManufacturer() const { return _manufacturer; }
    void setManufacturer(const std::string& m) { _manufacturer = m; }
    std::string getModel() const { return _model; }
    void setModel(const std::string& m) { _model = m; }
    std::string getSerialNumber() const { return _serialNumber; }  // may be empty
    void setSerialNumber(const std::string& s) { _serialNumber = s; }
    EnclosureFanStatusTypeEnum getFanStatus() const { return _fanStatus; }
    void setFanStatus(EnclosureFanStatusTypeEnum s) { _fanStatus = s; }
    EnclosurePowerSupplyStatusTypeEnum getPowerSupplyStatus() const { return _powerStatus; }
    void setPowerSupplyStatus(EnclosurePowerSupplyStatusTypeEnum s) { _powerStatus = s; }
    EnclosureTempSensorStatusTypeEnum getTempSensorStatus() const { return _tempStatus; }
    void setTempSensorStatus(EnclosureTempSensorStatusTypeEnum s) { _tempStatus = s; }
    uint32_t getDriveBays() const { return _driveBays; }
    void setDriveBays(uint32_t n) { _driveBays = n; }
    CageDuplexLocationTypeEnum getDuplexLocation() const { return _duplexLocation; }
    void setDuplexLocation(CageDuplexLocationTypeEnum l) { _duplexLocation = l; }
    CageBackPlaneSpeedTypeEnum getBackplaneSpeed() const { return _backplaneSpeed; }
    void setBackplaneSpeed(CageBackPlaneSpeedTypeEnum s) { _backplaneSpeed = s; }
    std::vector<QuorraPhysicalPath> getLastAllPhysicalPaths() const;
    void setLastAllPhysicalPaths(const std::vector<QuorraPhysicalPath>& paths);

    // 6 when the fan failed or the temperature is critical; 3 when the fan is degraded, the power
    // supplies are redundant-degraded or the temperature warns; else 2.
    EnclosureStatusTypeEnum getOverallStatus() const;

    // True when `enclosures` holds this one: by serial number, or without one by the first
    // enclosure with its enclosure box number and the same port list.
    bool _QREnclosureInVector(const std::vector<QuorraEnclosure>& enclosures) const;
    // The change bits (QuorraEnclosureChange) against the enclosure of `others` with this
    // enclosure box number; its index goes to `index`. kNotFound, index untouched, when none.
    uint32_t compare(const std::vector<QuorraEnclosure>& others, uint32_t& index) const;

    static const char* OverallStatusToStr(const EnclosureStatusTypeEnum& v);
    static const char* FanStatusToStr(const EnclosureFanStatusTypeEnum& v);
    static const char* PowerSupplyStatusToStr(const EnclosurePowerSupplyStatusTypeEnum& v);
    static const char* TempSensorStatusToStr(const EnclosureTempSensorStatusTypeEnum& v);
    static const char* DuplexLocationToStr(const CageDuplexLocationTypeEnum& v);
    static const char* BackplaneSpeedToStr(const CageBackPlaneSpeedTypeEnum& v);

private:
    void _initialize();
    void copyFields(const QuorraEnclosure& other);

    mutable pthread_mutex_t _lock;
    Logger _logger;
    std::vector<std::string> _ports;
    uint32_t _boxNumber;
    std::vector<QuorraPhysicalPath> _paths;
    uint32_t _enclosureBoxNumber;
    std::string _fwVersion;
    std::string _manufacturer;
    std::string _model;
    std::string _serialNumber;
    EnclosureFanStatusTypeEnum _fanStatus;
    EnclosurePowerSupplyStatusTypeEnum _powerStatus;
    EnclosureTempSensorStatusTypeEnum _tempStatus;
    uint32_t _driveBays;
    CageDuplexLocationTypeEnum _duplexLocation;
    CageBackPlaneSpeedTypeEnum _backplaneSpeed;
    std::vector<QuorraPhysicalPath> _lastPaths;
};

// Index of the first enclosure with that enclosure box number, -1 when none.
int findEnclosureInVector(uint32_t enclosureBoxNumber, const std::vector<QuorraEnclosure>& enclosures);
std::vector<QuorraEnclosure> findNewQREnclosures(const std::vector<QuorraEnclosure>& previous,
                                                 const std::vector<QuorraEnclosure>& current);
std::vector<QuorraEnclosure> findRemovedQREnclosures(const std::vector<QuorraEnclosure>& previous,
                                                     const std::vector<QuorraEnclosure>& current);
