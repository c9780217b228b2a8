// Record classes of the standard SMBIOS structure types. Each decodes its formatted area into
// plain public fields in decode(), which the table reader calls once; fields it does not reach
// keep the defaults given here.
#pragma once

#include "DmiElement.h"

#include <cstdint>
#include <string>

// Type 0, BIOS Information.
class DmiBios : public DmiElement {
public:
    explicit DmiBios(const DmiElement& header);
    void print() override;
    void decode() override;

    std::string vendor;
    std::string version;
    std::string releaseDate;
    uint16_t address = 0;            // starting address segment
    uint32_t romSize = 0;            // KB
    uint8_t characteristics[8] = {};
    uint8_t extensionCharacteristics1 = 0;
    uint8_t extensionCharacteristics2 = 0;
    bool uefi = false;               // bit 3 of extensionCharacteristics2
    uint8_t systemBiosMajorRelease = 255;
    uint8_t systemBiosMinorRelease = 255;
    uint8_t ecFirmwareMajorRelease = 0;
    uint8_t ecFirmwareMinorRelease = 0;
};

// Type 1, System Information.
class DmiSystem : public DmiElement {
public:
    explicit DmiSystem(const DmiElement& header);
    void print() override;
    void decode() override;

    std::string manufacturer;
    std::string productName;
    std::string version;
    std::string serialNumber;
    std::string uuid;                // upper-case text, empty when the structure has none
    uint8_t wakeupType = 0;
    std::string sku;
    std::string family;
};

// Type 2, Baseboard Information.
class DmiBaseBoard : public DmiElement {
public:
    explicit DmiBaseBoard(const DmiElement& header);
    void print() override;
    void decode() override;

    std::string manufacturer;
    std::string productName;
    std::string version;
    std::string serialNumber;
    std::string assetTag;
    uint8_t featureFlags = 0;
    std::string locationInChassis;
    uint16_t chassisHandle = 0;
    uint8_t boardType = 0;
    std::string boardTypeStr;
    uint8_t numberOfContainedObjectHandles = 0;
};

// Type 3, System Enclosure.
class DmiChassis : public DmiElement {
public:
    explicit DmiChassis(const DmiElement& header);
    void print() override;
    void decode() override;

    uint8_t chassisType = 0;         // lock bit cleared
    std::string chassisTypeStr;
    std::string manufacturer;
    std::string version;
    std::string serialNumber;
    std::string assetTagNumber;
    uint8_t bootUpState = 0;
    std::string bootUpStateStr;
    uint8_t powerSupplyState = 0;
    std::string powerSupplyStateStr;
    uint8_t thermalState = 0;
    std::string thermalStateStr;
    uint8_t securityState = 0;
    std::string securityStateStr;
    uint32_t oemInformation = 0;
    uint8_t elementCount = 0;
    uint8_t elementRecordLength = 0;
    uint8_t elements = 0;            // first byte of the contained element records
    std::string skuNumber;
};

// Type 4, Processor Information.
class DmiProcessor : public DmiElement {
public:
    explicit DmiProcessor(const DmiElement& header);
    void print() override;
    void decode() override;

    std::string socketDesignation;
    uint8_t processorType = 0;
    std::string processorTypeStr;
    uint8_t processorFamily = 0;
    std::string processorFamilyStr;
    std::string processorManufacturer;
    uint8_t processorId[8] = {};
    std::string processorVersion;
    uint8_t voltage = 0;
    uint16_t externalClock = 0;      // MHz
    uint16_t maxSpeed = 0;           // MHz
    uint16_t currentSpeed = 0;       // MHz
    bool socketPopulated = false;
    uint8_t cpuStatus = 0;
    std::string cpuStatusStr;
    uint8_t processorUpgrade = 0;
    std::string processorUpgradeStr;
    uint16_t l1CacheHandle = 0;
    uint16_t l2CacheHandle = 0;
    uint16_t l3CacheHandle = 0;
    std::string serialNumber;
    std::string assetTag;
    std::string partNumber;
    uint8_t coreCount = 0xFF;
    uint8_t coreEnabled = 0xFF;
    uint8_t threadCount = 0xFF;
    uint16_t characteristics = 0;
    uint16_t processorFamily2 = 0;
};

// Type 7, Cache Information.
class DmiCache : public DmiElement {
public:
    explicit DmiCache(const DmiElement& header);
    void print() override;
    void decode() override;

    std::string socketDesignation;
    uint16_t cacheConfiguration = 0;
    uint8_t cachOpMode = 3;
    std::string cachOpModeStr = "Unknown";
    bool enabledAtBoot = false;
    uint8_t cacheLocation = 3;
    std::string cacheLocationStr = "Unknown";
    bool socketed = false;
    uint8_t cacheLevel = 0;          // bits 0-2 of the configuration as stored
    uint32_t maxSize = 0;            // KB, granularity applied
    uint32_t installedSize = 0;      // KB, granularity applied
    uint16_t supportedSramType = 0;
    std::string supportedSramTypeStr;
    uint16_t currentSramType = 0;
    std::string currentSramTypeStr;
    uint8_t cacheSpeed = 0;
    uint8_t errorCorrectionType = 0;
    std::string errorCorrectionTypeStr;
    uint8_t systemCacheType = 0;
    std::string systemCacheTypeStr = "Undefined";
    uint8_t associativity = 0;
    std::string associativityStr = "Undefined";
};

// Type 9, System Slots. Its slot `type` and `length` are fields of its own that hide the
// header's (reach those as DmiElement::type and DmiElement::length).
class DmiSystemSlot : public DmiElement {
public:
    explicit DmiSystemSlot(const DmiElement& header);
    void print() override;
    void decode() override;

    std::string designation;         // not trimmed
    uint8_t type = 1;
    uint8_t busDataWidth = 1;
    uint8_t currentUsage = 1;
    uint8_t length = 1;
    uint16_t id = 255;
    uint8_t characteristics1 = 0;
    uint8_t characteristics2 = 0;
    uint16_t segmentGroupNum = 255;
    uint8_t busNum = 255;
    uint8_t devFuncNum = 255;
};

// Type 11, OEM Strings.
class DmiOemStrings : public DmiElement {
public:
    explicit DmiOemStrings(const DmiElement& header);
    void print() override;
    void decode() override;

    std::string productId;
};

// Type 16, Physical Memory Array.
class DmiPhysMemoryArray : public DmiElement {
public:
    explicit DmiPhysMemoryArray(const DmiElement& header);
    void print() override;
    void decode() override;

    uint8_t location = 0;
    std::string locationStr = "Undefined";
    uint8_t use = 0;
    std::string useStr;
    uint8_t memoryErrCorrection = 0;
    std::string memoryErrCorrectionStr;
    uint32_t maxCapacity = 0;        // KB
    uint16_t memoryErrInfoHandle = 0;
    uint16_t numberOfMemoryDevices = 0;
    uint64_t extMaxCapacity = 0;
};

// Type 17, Memory Device.
class DmiMemoryDevice : public DmiElement {
public:
    explicit DmiMemoryDevice(const DmiElement& header);
    void print() override;
    void decode() override;

    uint16_t physMemoryArrayHandle = 0;
    uint16_t memoryErrorInfoHandle = 0;
    uint16_t totalWidth = 0;
    uint16_t dataWidth = 0;
    uint16_t size = 0;               // as stored
    uint8_t formFactor = 0;
    std::string formFactorStr;
    uint8_t deviceSet = 0;
    std::string deviceLocator;
    std::string bankLocator;
    uint8_t memoryType = 0;
    std::string memoryTypeStr;
    uint16_t memoryTypeDetails = 0;
    uint16_t speed = 0;
    std::string manufacturer;
    std::string serialNumber;
    std::string assetTag;
    std::string partNumber;
    uint8_t rank = 0;
    uint32_t extSize = 0;
    uint16_t cfgdMemClockSpeed = 0;
    uint16_t minimumVoltage = 0;
    uint16_t maximumVoltage = 0;
    uint16_t configuredVoltage = 0;
};

// Type 19, Memory Array Mapped Address.
class DmiMemoryArrayMappedAddress : public DmiElement {
public:
    explicit DmiMemoryArrayMappedAddress(const DmiElement& header);
    void print() override;
    void decode() override;

    uint32_t startingAddress = 0;
    uint32_t endingAddress = 0;
    uint16_t memPhysicalArrayHandle = 0;
    uint8_t partitionWidth = 0;
    uint64_t extStartingAddress = 0;
    uint64_t extEndingAddress = 0;
};

// Type 20, Memory Device Mapped Address.
class DmiMemoryDeviceMappedAddress : public DmiElement {
public:
    explicit DmiMemoryDeviceMappedAddress(const DmiElement& header);
    void print() override;
    void decode() override;

    uint32_t startingAddress = 0;
    uint32_t endingAddress = 0;
    uint16_t memDeviceHandle = 0;
    uint16_t memArrayMappedAddressHandle = 0;
    uint8_t partitionRowPosition = 0;
    uint8_t interleavePosition = 0;
    uint8_t interleavedDataDepth = 0;
    uint64_t extendedStartingAddress = 0;
    uint64_t extendedEndingAddress = 0;
};

// Type 39, System Power Supply.
class DmiSystemPowerSupply : public DmiElement {
public:
    explicit DmiSystemPowerSupply(const DmiElement& header);
    void print() override;
    void decode() override;

    uint8_t powerUnitGroup = 0;
    std::string location;
    std::string deviceName;
    std::string manufacturer;
    std::string serialNumber;
    std::string assetTagNumber;
    std::string modelPartNumber;
    std::string revisionLevel;
    uint16_t maxPowerCapacity = 0;
    uint16_t powerSupplyCharacteristics = 0;
    uint16_t inputVoltageProbeHandle = 0;
    uint16_t coolingDeviceHandle = 0;
    uint16_t inputCurrentProbeHandle = 0;
};

// Standard types without a decoder: they only carry their name.
#define ORN_DMI_NAMED_RECORD(Class)                     \
    class Class : public DmiElement {                   \
    public:                                             \
        explicit Class(const DmiElement& header);       \
    };
ORN_DMI_NAMED_RECORD(DmiMemoryController)
ORN_DMI_NAMED_RECORD(DmiMemoryModule)
ORN_DMI_NAMED_RECORD(DmiPortConnector)
ORN_DMI_NAMED_RECORD(DmiOnBoardDevice)
ORN_DMI_NAMED_RECORD(DmiSystemConfigOptions)
ORN_DMI_NAMED_RECORD(DmiBiosLanguageOptions)
ORN_DMI_NAMED_RECORD(DmiGroupAssociations)
ORN_DMI_NAMED_RECORD(DmiSystemEventLog)
ORN_DMI_NAMED_RECORD(DmiMemoryErrors32)
ORN_DMI_NAMED_RECORD(DmiBuiltInPointingDevice)
ORN_DMI_NAMED_RECORD(DmiPortableBattery)
ORN_DMI_NAMED_RECORD(DmiSystemReset)
ORN_DMI_NAMED_RECORD(DmiHardwareSecurity)
ORN_DMI_NAMED_RECORD(DmiSystemPowerControl)
ORN_DMI_NAMED_RECORD(DmiVoltageProbe)
ORN_DMI_NAMED_RECORD(DmiCoolingDevice)
ORN_DMI_NAMED_RECORD(DmiTemperatureProbe)
ORN_DMI_NAMED_RECORD(DmiElectricalCurrentProbe)
ORN_DMI_NAMED_RECORD(DmiOOBRemoteAccess)
ORN_DMI_NAMED_RECORD(DmiBootIntegrityServiceEntryPoint)
ORN_DMI_NAMED_RECORD(DmiSystemBoot)
ORN_DMI_NAMED_RECORD(DmiMemoryErrors64)
ORN_DMI_NAMED_RECORD(DmiMgmtDevice)
ORN_DMI_NAMED_RECORD(DmiMgmtDeviceComponent)
ORN_DMI_NAMED_RECORD(DmiMgmtDeviceThresholdData)
ORN_DMI_NAMED_RECORD(DmiMemoryChannel)
ORN_DMI_NAMED_RECORD(DmiIPMIDevice)
ORN_DMI_NAMED_RECORD(DmiInactive)
#undef ORN_DMI_NAMED_RECORD
