// What every RAID element class shares: the class names and texts, the keys and paths built from a
// controller's data (the array-system name, the location id, the captions, the disk device id and
// the paths of the alerting elements and of the controller's PCI device), the drive serial rule,
// the "Identify" argument, the record matchers, and the bases the classes derive from.
//
// Elements keep keys only: every request reads the controller's latest consumer snapshot.
#pragma once

#include "adapter/QuorraController.h"
#include "adapter/QuorraControllerData.h"
#include "adapter/QuorraEnclosure.h"
#include "adapter/QuorraLogicalDisk.h"
#include "adapter/QuorraPhysicalDisk.h"
#include "framework/ClassElement.h"
#include "logcore/Logger.h"
#include "mgmtport/mgmtport.h"

#include <CmpiCpp/CmpiArgs.h>
#include <CmpiCpp/CmpiContext.h>
#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ORN {

// Class names of the elements other classes name (alerts, scoping keys, associations).
inline constexpr const char* kQRArraySystemClass = "ORN_QRArraySystem";
inline constexpr const char* kQRStorageVolumeClass = "ORN_QRStorageVolume";
inline constexpr const char* kQRDiskDriveClass = "ORN_QRDiskDrive";
inline constexpr const char* kQRArrayControllerClass = "ORN_QRArrayController";
inline constexpr const char* kQRStorageEnclosureClass = "ORN_QRStorageEnclosure";
inline constexpr const char* kQRStorageEnclosureProcessorClass = "ORN_QRStorageEnclosureProcessor";

// Enclosure status texts.
inline constexpr const char* kEnclosureOkText = "Storage enclosure is operating properly";
inline constexpr const char* kEnclosureDegradedText = "Storage enclosure is degraded";
inline constexpr const char* kEnclosureFailedText = "Storage enclosure has failed";
inline constexpr const char* kEnclosureUnknownText = "Storage enclosure status is Unknown";

// Array status texts (array system and status collection).
inline constexpr const char* kArrayOkText = "Array is operating properly";
inline constexpr const char* kArrayUnknownText = "Array status is Unknown";
inline constexpr const char* kControllerFailureText = "Controller Failure";
inline constexpr const char* kLogicalDriveFailureText = "Logical Drive Failure";
inline constexpr const char* kEnclosureFailureText = "Storage Enclosure Failure";
inline constexpr const char* kControllerProblemText = "Controller Non-Failure Problem";
inline constexpr const char* kPhysicalDriveProblemText = "Physical Drive Non-Failure Problem";
inline constexpr const char* kLogicalDriveProblemText = "Logical Drive Non-Failure Problem";
inline constexpr const char* kEnclosureProblemText = "Storage Enclosure Non-Failure Problem";

// ---- texts and keys ----

// The text with every white-space character removed.
std::string stripWhitespace(const std::string& text);
bool isPhyslocNull(const physloc_t& location);

// A drive or volume serial that counts: not empty once white space is removed. A serial of
// blanks takes the serial-less forms everywhere (keys, finders, matchers); Name and SerialNumber
// properties still show it as reported.
bool hasSerial(const std::string& serial);
// A controller serial that counts: as hasSerial, and not the record's default "not set" (a
// controller never read), so controllers without one fall back to their distinct location ids.
bool hasControllerSerial(const std::string& serial);

// "PCISLOT-", "EXTERNAL-", "EMBEDDED-" or "UNKNOWN-" (location unreadable) followed by the
// location's numbers joined by "-", or by the controller number when the location gives none.
std::string physlocToLocationId(const QuorraControllerData& data, int controllerNumber);
std::string physlocToLocationId(int readResult, const physloc_t& location, int controllerNumber);
// The controller's serial when it counts, else its location id: the Name of the array system and
// controller and the SystemName of every element scoped to the array system.
std::string getArraySystemName(const QuorraControllerData& data, int controllerNumber);

// The classes caption the controller with one of three prefix rules, followed by the location's
// hardware text:
//   External:     unreadable "Quorra Unknown ", PCI slot "Quorra in ", type 0 "Quorra External ", else "Quorra "
//   Plain:        unreadable "Quorra Unknown ", PCI slot "Quorra in ", else "Quorra "
//   SlotUnknown:  unreadable "Quorra in Slot Unknown", PCI slot "Quorra in ", type 0 "Quorra External ", else "Quorra "
enum class CaptionVariant { External, Plain, SlotUnknown };
std::string controllerCaption(const QuorraControllerData& data, CaptionVariant variant);
std::string controllerCaption(int readResult, const physloc_t& location, CaptionVariant variant);
// The External variant.
std::string getControllerLocationCaption(const QuorraControllerData& data);

// The controller's own identifier (DeviceID or Name of its port controller, array port and SCSI
// protocol classes): its serial as read, even when empty; "<class>-<controller>" when unreadable.
std::string controllerIdentifier(const QuorraControllerData& data, const char* className, int controllerNumber);

// The controller's operational status as a CIM status of `subject` ("Array controller", "Port
// controller"): OK, Degraded and Error as 2/5, 3/10 and 6/20 with "<subject> is operating
// properly", "<subject> Degraded", "<subject> Failed"; anything else (Removed included) 0/0
// "<subject> Unknown".
struct ElementHealth {
    uint16_t operationalStatus;
    uint16_t healthState;
    std::string description;
};
ElementHealth controllerHealth(const QuorraControllerData& data, const std::string& subject);

// A controller SAS port: "<serial as read>:<port>", or "<class>:<controller>:<port>" when the
// serial cannot be read.
std::string sasPortIdentifier(const QuorraControllerData& data, const char* className, int controllerNumber,
                              const std::string& port);

// Device id of a drive: "<model without white space>-<serial without white space>", or
// "<controller>-<enclosure box>:<bay>" for a drive without a serial that counts.
std::string diskDeviceId(int controllerNumber, const QuorraPhysicalDisk& disk);
// The same from a drive's kept keys.
std::string diskDeviceId(int controllerNumber, const std::string& model, const std::string& serial, int32_t box,
                         int32_t bay);

// Index of the drive of `disks` with that serial, or, for a serial that does not count, of the
// first drive without one at that enclosure box and bay; -1 when none.
int findDiskBySerialOrBoxBay(const std::vector<QuorraPhysicalDisk>& disks, const std::string& serial, int32_t box,
                             int32_t bay);
// The same in the positions of a snapshot, without a scan.
int findDiskBySerialOrBoxBay(const QuorraDiskPositions& positions, const std::string& serial, int32_t box, int32_t bay);

// The software family of a firmware image on a part of `model`: IdentityInfoType
// {"CIM:SoftwareFamily", "VTQ:SoftwareCategory"} and IdentityInfoValue {"VTQ:" + model, category}.
void addFirmwareFamily(CmpiCpp::CmpiInstance& instance, const std::string& model, const char* category);

// A firmware image on a drive (the drive's own, its carrier's), from the drive's record. Its
// identity: `name` as Caption, ElementName, Name, Description and classification (10, firmware),
// IsEntity, the drive's manufacturer when it reports one, and status OK with `statusText`.
void addDriveFirmwareIdentity(CmpiCpp::CmpiInstance& instance, const QuorraPhysicalDisk& disk, const char* name,
                              const char* statusText);
// Its target: the drive's model as TargetTypes, and the model's family when it has one.
void addDriveFirmwareTarget(CmpiCpp::CmpiInstance& instance, const QuorraPhysicalDisk& disk);

// ---- paths ----

// Paths of the alerting elements in "root/vtq" on the local host (the classes' own keys).
CmpiCpp::CmpiObjectPath makeArrayControllerPath(const QuorraControllerData& data, int controllerNumber);
CmpiCpp::CmpiObjectPath makeStorageVolumePath(const QuorraControllerData& data, int controllerNumber,
                                              const QuorraLogicalDisk& volume);
CmpiCpp::CmpiObjectPath makeDiskDrivePath(const QuorraControllerData& data, int controllerNumber,
                                          const QuorraPhysicalDisk& disk);
CmpiCpp::CmpiObjectPath makeStorageEnclosurePath(int controllerNumber, const QuorraEnclosure& enclosure);
CmpiCpp::CmpiObjectPath makeEnclosureProcessorPath(int controllerNumber, const QuorraEnclosure& enclosure);
// The controller's "ORN_PCIDevice": the path every provider names for that PCI address
// (ORNUtil::getPCIDevicePath), or DeviceID "VTQ:ORN_PCIDevice:NO PCI DATA" without PCI data.
CmpiCpp::CmpiObjectPath makeControllerPCIDevicePath(const QuorraControllerData& data);
CmpiCpp::CmpiObjectPath makeControllerPCIDevicePath(int readResult, const QuorraControllerPCIInfo& pci);

// ---- Identify ----

// Tenths of a second to blink for a Duration in seconds: Duration x 10, at most the largest uint32.
uint32_t identifyBlinkTime(uint64_t duration);
// Reads the uint32 argument "Duration" into `blinkTime` (identifyBlinkTime of it).
enum class DurationArg { Read, Missing, WrongType };
DurationArg readIdentifyDuration(const CmpiCpp::CmpiArgs& in, uint32_t& blinkTime);

// ---- record matchers (the worker pairs elements with the records of its change lists) ----

// An empty (not counting) serial: the drive has none either and sits at box and bay; else the
// drive has that serial, wherever it sits.
bool diskMatchesSerialOrBoxBay(const QuorraPhysicalDisk& disk, const std::string& serial, int32_t box, int32_t bay);
// The port is among the drive's last paths and the drive sits at box and bay.
bool diskMatchesPortBoxBay(const QuorraPhysicalDisk& disk, const std::string& port, int32_t box, int32_t bay);
bool enclosureMatchesBox(const QuorraEnclosure& enclosure, uint32_t box);

// The provider core's key of a drive.
struct DriveKey {
    std::string serial;
    int32_t box = -1;
    int32_t bay = -1;
};
bool diskMatchesDriveKey(const QuorraPhysicalDisk& disk, const DriveKey& key);

// ---- bases ----

// What ClassElement carries, and the failure of a request on an object that has gone.
class RaidElement : public ClassElement {
protected:
    using ClassElement::ClassElement;

    // Logs `text` at error level and throws CmpiStatus 100 with it.
    [[noreturn]] void gone(const char* text) const;
};

// An element of one controller: its number and the controller (the adapter owns it; the
// destructor never touches it, since the adapter may be gone first).
class RaidControllerElement : public RaidElement {
public:
    int getControllerNumber() const { return _controllerNumber; }
    QuorraController* getController() const { return _controller; }

    // Builds the path again when the array-system name has changed since the last path was
    // built (a controller first unread, then read): keys, index and association ends follow.
    // True when it changed. Classes with other keys from the snapshot follow those too.
    virtual bool followArraySystemName();

protected:
    RaidControllerElement(Logger& logger, const std::string& nameSpace, const char* className, int controllerNumber,
                          QuorraController* controller);

    // The controller's latest data snapshot, shared: valid while held, never copied.
    std::shared_ptr<const QuorraControllerData> lastData() const;
    // getArraySystemName of the latest controller snapshot; remembered for followArraySystemName.
    std::string arraySystemName();
    std::string arraySystemName(const QuorraControllerData& data);
    // CreationClassName, SystemCreationClassName "ORN_QRArraySystem", SystemName, then key = value.
    CmpiCpp::CmpiObjectPath scopedPath(const char* key, const std::string& value);
    CmpiCpp::CmpiObjectPath scopedPath(const QuorraControllerData& data, const char* key, const std::string& value);
    // A new instance that begins with the same keys as properties (its SystemName is not the one
    // followArraySystemName compares with).
    CmpiCpp::CmpiInstance scopedInstance(const QuorraControllerData& data, const char* key, std::string value);

    const int _controllerNumber;
    QuorraController* const _controller;

private:
    std::mutex _nameMutex;
    std::string _nameAtPath;
};

// The stub status tracking of the elements that have no status of their own to follow: it logs
// "manageDynamic()" (and "indications enabled") and changes nothing.
void logManageDynamic(const Logger& log, bool indicationsEnabled);

// An element of one SAS port of the controller, initiator side (the port and its SCSI endpoint),
// keyed by the port's name.
class RaidControllerPortElement : public RaidControllerElement {
public:
    std::string getPortName() const { return _portName; }

protected:
    RaidControllerPortElement(Logger& logger, const std::string& nameSpace, const char* className, int controllerNumber,
                              QuorraController* controller, const std::string& portName);

    // sasPortIdentifier of the class and the port.
    std::string portIdentifier(const QuorraControllerData& data) const;

    const std::string _portName;
};

// An element of one physical drive, keyed as the drive was reported at construction: serial
// (blanks kept), enclosure box number, bay and model.
class RaidDiskElement : public RaidControllerElement {
public:
    std::string getSerialNumber() const { return _serialNumber; }
    int32_t getEnclosureBoxNumber() const { return _enclosureBoxNumber; }
    int32_t getBay() const { return _bay; }
    std::string getModel() const { return _model; }

protected:
    RaidDiskElement(Logger& logger, const std::string& nameSpace, const char* className, int controllerNumber,
                    const QuorraPhysicalDisk& disk, QuorraController* controller);

    // The drive's record in the latest drive snapshot, which `snapshot` keeps alive.
    struct DiskRecord {
        std::shared_ptr<const std::vector<QuorraPhysicalDisk>> snapshot;
        const QuorraPhysicalDisk* disk = nullptr;
    };
    // gone(goneText) when the drive has left the snapshot.
    DiskRecord findDisk(const char* goneText) const;
    // diskDeviceId of the kept keys.
    std::string deviceId() const;

    const std::string _serialNumber;
    const int32_t _enclosureBoxNumber;
    const int32_t _bay;
    const std::string _model;
};

// An element of one enclosure, keyed by its enclosure box number; it also keeps the serial, the
// box number and the paths (and their ports) of construction.
class RaidEnclosureElement : public RaidControllerElement {
public:
    std::string getSerialNumber() const { return _serialNumber; }
    std::string getPortStr() const { return _portStr; }
    std::vector<QuorraPhysicalPath> getPhysicalPaths() const { return _physicalPaths; }
    uint32_t getBoxNumber() const { return _boxNumber; }
    uint32_t getEnclosureBoxNumber() const { return _enclosureBoxNumber; }

protected:
    RaidEnclosureElement(Logger& logger, const std::string& nameSpace, const char* className, int controllerNumber,
                         const QuorraEnclosure& enclosure, QuorraController* controller);

    struct EnclosureRecord {
        std::shared_ptr<const std::vector<QuorraEnclosure>> snapshot;
        const QuorraEnclosure* enclosure = nullptr;
    };
    // The enclosure in the latest enclosure snapshot; CmpiStatus 100 when it has left it.
    EnclosureRecord findEnclosure() const;
    // "<controller number>-<enclosure box number>".
    std::string position() const;

    const std::string _serialNumber;
    const uint32_t _boxNumber;
    const uint32_t _enclosureBoxNumber;
    const std::vector<QuorraPhysicalPath> _physicalPaths;
    const std::string _portStr;
};

// 1 internal when a port letter is "I", 2 external for "E" or "X", else 0: where an enclosure
// hangs, read from a text that holds its paths' port names.
int enclosurePortPlacement(const std::string& text);

// The drive end of one path of a drive (target SAS port and endpoint), with the values of
// construction.
class RaidTargetElement : public RaidControllerElement {
public:
    std::string getSerialNumber() const { return _serialNumber; }
    std::string getPort() const { return _port; }
    int32_t getEnclosureBoxNumber() const { return _enclosureBoxNumber; }
    int32_t getBay() const { return _bay; }
    int getPathIndex() const { return _pathIndex; }

protected:
    RaidTargetElement(Logger& logger, const std::string& nameSpace, const char* className, int controllerNumber,
                      const QuorraPhysicalDisk& disk, const QuorraPhysicalPath& path, int pathIndex,
                      QuorraController* controller);

    // "<model>-<serial>" (white space removed), or "<port>:<enclosure box>:<bay>" for a drive
    // without a serial that counts; then ":" and the path index.
    std::string targetId() const;

    const int _pathIndex;
    const std::string _serialNumber;
    const std::string _port;
    const std::string _model;
    const int32_t _enclosureBoxNumber;
    const int32_t _bay;
};

// The worker's matchers on the kept keys of an object: diskMatchesSerialOrBoxBay (drive
// elements), diskMatchesPortBoxBay (target elements), enclosureMatchesBox (enclosure elements).
bool diskMatchesElement(const QuorraPhysicalDisk& disk, const RaidDiskElement& element);
bool diskMatchesElement(const QuorraPhysicalDisk& disk, const RaidTargetElement& element);
bool enclosureMatchesElement(const QuorraEnclosure& enclosure, const RaidEnclosureElement& element);

}  // namespace ORN
