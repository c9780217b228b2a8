// Computer-system data adapter: system identity, OS, blade records of the partitioned platform
// and the system LEDs. Every getter returns 0 when it filled its out-parameter. The data objects
// are copyable snapshots that keep their values with no adapter alive.
#pragma once

#include "logcore/Logger.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Enumerations with a fixed underlying type: the adapter passes on whatever number it reads.
enum operatingSystemEnum : int {
    OS_TYPE_UNKNOWN = 0,
    OS_TYPE_HYPERVISOR = 1,
    OS_TYPE_LINUX = 2,
};

enum TPMStatusEnum : int {
    TPM_STATUS_UNKNOWN = 0,
    TPM_STATUS_NOT_SUPPORTED = 1,
    TPM_STATUS_NOT_PRESENT = 2,
    TPM_STATUS_PRESENT_DISABLED = 3,
    TPM_STATUS_PRESENT_ENABLED = 4,
};

enum shutdownCauseEnum : int {
    SHUTDOWN_CAUSE_NONE = 0,
    SHUTDOWN_CAUSE_ASR = 1,
    SHUTDOWN_CAUSE_THERMAL = 2,
    SHUTDOWN_CAUSE_FAN_FAILURE = 3,
    SHUTDOWN_CAUSE_VRM_FAILURE = 4,
};

enum computerSystemLedTypeEnum : int {
    CS_LED_TYPE_UNKNOWN = 0,
    CS_LED_TYPE_UID = 1,
    CS_LED_TYPE_HEALTH = 2,
    CS_LED_TYPE_POWER = 3,
    CS_LED_TYPE_LOCATION = 4,
};

enum computerSystemLedStateEnum : int {
    CS_LED_STATE_UNKNOWN = 0,
    CS_LED_STATE_ON = 1,
    CS_LED_STATE_OFF = 2,
    CS_LED_STATE_BLINKING = 3,
};

// Values of one adapter read, by the name of the getter that answers them.
class SystemAdapterSnapshot {
public:
    int text(const char* getter, std::string& out) const;
    int number(const char* getter, long long& out) const;
    void setText(const std::string& getter, const std::string& value) { _text[getter] = value; }
    void setNumber(const std::string& getter, long long value) { _number[getter] = value; }
    void forget(const std::string& getter);
    void clear();

private:
    std::map<std::string, std::string> _text;
    std::map<std::string, long long> _number;
};

class ComputerSystemMRADataObject {
public:
    explicit ComputerSystemMRADataObject(Logger& logger);

    int getHostOSName(std::string& out) const;
    int getHostOSCaption(std::string& out) const;
    int getHostOSVersion(std::string& out) const;
    int getHostOSDescription(std::string& out) const;
    int getOtherTypeDescription(std::string& out) const;
    int getSystemProductName(std::string& out) const;
    int getSystemProductID(std::string& out) const;
    int getSystemSerialNumber(std::string& out) const;
    int getSystemVirtualSerialNumber(std::string& out) const;
    int getSystemUUID(std::string& out) const;
    int getSystemVirtualUUID(std::string& out) const;
    int getSystemMACAddress(std::string& out) const;
    int getSystemCorrelatableId(std::string& out) const;
    int getSystemSKUNumber(std::string& out) const;
    int getSystemHWVersion(std::string& out) const;
    int getSystemAssetTag(std::string& out) const;
    int getManufacturer(std::string& out) const;
    int getChassisType(std::string& out) const;
    int getChassisType(int& out) const;
    int getPartitionNumber(std::string& out) const;
    int getSolutionName(std::string& out) const;
    int getBiosVersion(std::string& out) const;
    int getPrimaryOwnerName(std::string& out) const;
    int getPrimaryOwnerContact(std::string& out) const;
    int getPrimaryOwnerPager(std::string& out) const;
    int getSecondaryOwnerName(std::string& out) const;
    int getSecondaryOwnerContact(std::string& out) const;
    int getSecondaryOwnerPager(std::string& out) const;

    int canSystemBeReset(bool& out) const;
    int getIncludedInSolution(bool& out) const;
    int getPostErrOccurred(bool& out) const;
    // True on the partitioned platform: the SMBIOS system family is one of its family texts (the
    // location service's platform test); the machine's "/system/partitioned" overrides it.
    int get_isTorvaZindle(bool& out) const;

    int getLastBootUpTime(long& out) const;
    int getOSType(operatingSystemEnum& out) const;
    int getTPMStatus(TPMStatusEnum& out) const;
    int getShutdownCause(shutdownCauseEnum& out) const;
    int getPostErrorCodes(std::vector<uint8_t>& out) const;
    int getPostErrorMessages(std::vector<std::string>& out) const;
    // Two calls are made when the first gives an empty list; the second may differ.
    int getCPLDFirmwareVersion(std::vector<std::string>& versions, bool& backplane);

    // Values the caller sets survive a later getFirstData.
    void setHostOSCaption(const std::string& caption);
    void setLastBootUpTime(long seconds);

private:
    friend class ComputerSystemMRA;

    Logger _log;
    SystemAdapterSnapshot _values;
    std::vector<uint8_t> _postCodes;
    std::vector<std::string> _postMessages;
    std::vector<std::string> _cpldVersions;
    std::vector<std::string> _cpldVersionsLater;
    bool _cpldBackplane = false;
    bool _cpldRead = false;
    bool _cpldFails = false;
    bool _postRead = false;
    bool _captionSet = false;
    std::string _caption;
    bool _bootTimeSet = false;
    long _bootTime = 0;
};

class ComputerSystemChassisMRADataObject {
public:
    explicit ComputerSystemChassisMRADataObject(Logger& logger);

    int getManufacturer(std::string& out) const;
    int getChassisProductName(std::string& out) const;
    int getChassisSerialNumber(std::string& out) const;
    int getChassisSKUNumber(std::string& out) const;
    int getChassisVersion(std::string& out) const;
    int getChassisType(int& out) const;
    int getChassisOEMInformation(uint32_t& out) const;

private:
    friend class ComputerSystemMRA;

    Logger _log;
    SystemAdapterSnapshot _values;
};

class ComputerSystemMRALedDataObject {
public:
    explicit ComputerSystemMRALedDataObject(Logger& logger);

    int getComputerSystemLedType(computerSystemLedTypeEnum& out) const;
    int getComputerSystemLedState(computerSystemLedStateEnum& out) const;

private:
    friend class ComputerSystemLedMRA;

    Logger _log;
    SystemAdapterSnapshot _values;
};

class ComputerSystemMRA {
public:
    explicit ComputerSystemMRA(Logger& logger);
    virtual ~ComputerSystemMRA();

    virtual int getFirstData(bool refresh, ComputerSystemMRADataObject& data);
    virtual int refreshSolutionInfo(ComputerSystemMRADataObject& data);
    virtual int getFirstBladeData(bool refresh, ComputerSystemChassisMRADataObject& data);
    virtual int getNextBladeData(bool refresh, ComputerSystemChassisMRADataObject& data);

private:
    Logger _log;
    size_t _nextBlade = 0;
};

class ComputerSystemLedMRA {
public:
    explicit ComputerSystemLedMRA(Logger& logger);
    virtual ~ComputerSystemLedMRA();

    virtual int getFirstData(bool refresh, ComputerSystemMRALedDataObject& data);
    virtual int getNextData(bool refresh, ComputerSystemMRALedDataObject& data);

private:
    Logger _log;
    size_t _next = 0;
};

class ComputerSystemMRAx86 {
public:
    // Refreshes the adapter's OS status.
    static void _update_os_status();
    // Simulation: how often _update_os_status has run in this process.
    static unsigned long updateOsStatusCount();
};

// Null when the machine's "/system/adapter/missing" is set.
ComputerSystemMRA* computerSystemMRAFactory(Logger& logger);
// Null when the machine's "/system/leds/missing" is set.
ComputerSystemLedMRA* computerSystemLedMRAFactory(Logger& logger);
