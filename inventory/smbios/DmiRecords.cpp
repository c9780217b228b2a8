#include "DmiRecords.h"

#include "DmiTexts.h"

#include <cinttypes>
#include <cstdio>

namespace {
const char* yesNo(bool v) { return v ? "yes" : "no"; }
}  // namespace

// ---------------------------------------------------------------- type 0
DmiBios::DmiBios(const DmiElement& header) : DmiElement(header) { name = "BIOS"; }

void DmiBios::decode() {
    if (length < 18) return;
    vendor = stringAt(4);
    version = stringAt(5);
    releaseDate = stringAt(8);
    address = wordAt(6);
    romSize = (static_cast<uint32_t>(byteAt(9)) + 1) * 64;
    for (int i = 0; i < 8; ++i) characteristics[i] = byteAt(10 + i);
    if (length >= 20) {
        extensionCharacteristics1 = byteAt(18);
        extensionCharacteristics2 = byteAt(19);
        uefi = (extensionCharacteristics2 & 0x08) != 0;
    }
    if (length >= 24) {
        systemBiosMajorRelease = byteAt(20);
        systemBiosMinorRelease = byteAt(21);
        ecFirmwareMajorRelease = byteAt(22);
        ecFirmwareMinorRelease = byteAt(23);
    }
}

void DmiBios::print() {
    DmiElement::print();
    printLine("Vendor", "%s", vendor.c_str());
    printLine("Version", "%s", version.c_str());
    printLine("Release Date", "%s", releaseDate.c_str());
    printLine("Address", "0x%04X0", address);
    printLine("ROM Size", "%u KB", romSize);
    const uint8_t* c = characteristics;
    printLine("Characteristics", "%02X%02X%02X%02X%02X%02X%02X%02X", c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
    printLine("Extension Characteristics1", "%02X", extensionCharacteristics1);
    printLine("Extension Characteristics2", "%02X", extensionCharacteristics2);
    printf(uefi ? "  UEFI Server                 : TRUE \n" : "  UEFI Server                 : FALSE \n");
    printLine("System BIOS Major Release", "%X", systemBiosMajorRelease);
    printLine("System BIOS Minor Release", "%X", systemBiosMinorRelease);
    printLine("Embedded Controller Firmware Major Release", "%X", ecFirmwareMajorRelease);
    printLine("Embedded Controller Firmware Minor Release", "%X", ecFirmwareMinorRelease);
}

// ---------------------------------------------------------------- type 1
DmiSystem::DmiSystem(const DmiElement& header) : DmiElement(header) { name = "System"; }

void DmiSystem::decode() {
    if (length < 8) return;
    manufacturer = stringAt(4);
    productName = stringAt(5);
    version = stringAt(6);
    serialNumber = stringAt(7);
    if (length >= 25) {
        uuid = uuidAt(8);
        wakeupType = byteAt(24);
        sku = "Undefined";
    }
    if (length >= 27) {
        sku = stringAt(25);
        family = stringAt(26);
    }
}

void DmiSystem::print() {
    DmiElement::print();
    printLine("Manufacturer", "%s", manufacturer.c_str());
    printLine("Product Name", "%s", productName.c_str());
    printLine("Version", "%s", version.c_str());
    printLine("SerialNumber", "%s", serialNumber.c_str());
    printLine("UUID", "%s", uuid.c_str());
    printLine("Wakeup Type", "%u", wakeupType);
    printLine("SKU", "%s", sku.c_str());
    printLine("Family", "%s", family.c_str());
}

// ---------------------------------------------------------------- type 2
DmiBaseBoard::DmiBaseBoard(const DmiElement& header) : DmiElement(header) { name = "BaseBoard"; }

void DmiBaseBoard::decode() {
    if (length < 8) return;
    manufacturer = stringAt(4);
    productName = stringAt(5);
    version = stringAt(6);
    serialNumber = stringAt(7);
    if (length > 8) assetTag = stringAt(8);
    featureFlags = byteAt(9);
    locationInChassis = stringAt(10);
    chassisHandle = wordAt(11);
    boardType = byteAt(13);
    boardTypeStr = dmitext::boardType(boardType, "Undefined");
    numberOfContainedObjectHandles = byteAt(14);
}

void DmiBaseBoard::print() {
    DmiElement::print();
    printLine("Manufacturer", "%s", manufacturer.c_str());
    printLine("Product Name", "%s", productName.c_str());
    printLine("Version", "%s", version.c_str());
    printLine("SerialNumber", "%s", serialNumber.c_str());
    printLine("AssetTag", "%s", assetTag.c_str());
    printLine("Feature Flags", "%02X", featureFlags);
    printLine("Location in Chassis", "%s", locationInChassis.c_str());
    printLine("Chassis Handle", "0x%04X", chassisHandle);
    printLine("Board Type", "%s (%u)", boardTypeStr.c_str(), boardType);
    printLine("Number of Contained Object Handles", "%u", numberOfContainedObjectHandles);
}

// ---------------------------------------------------------------- type 3
DmiChassis::DmiChassis(const DmiElement& header) : DmiElement(header) { name = "Chassis"; }

void DmiChassis::decode() {
    if (length < 13) return;
    chassisType = byteAt(5) & 0x7F;
    chassisTypeStr = dmitext::chassisType(chassisType, "Undefined");
    manufacturer = stringAt(4);
    version = stringAt(6);
    serialNumber = stringAt(7);
    assetTagNumber = stringAt(8);
    bootUpState = byteAt(9);
    bootUpStateStr = dmitext::chassisState(bootUpState, "Undefined");
    powerSupplyState = byteAt(10);
    powerSupplyStateStr = dmitext::chassisState(powerSupplyState, "Undefined");
    thermalState = byteAt(11);
    thermalStateStr = dmitext::chassisState(thermalState, "Undefined");
    securityState = byteAt(12);
    securityStateStr = dmitext::chassisSecurity(securityState, "Undefined");
    oemInformation = dwordAt(13);
    elementCount = byteAt(19);
    elementRecordLength = byteAt(20);
    elements = byteAt(21);
    skuNumber = stringAt(21 + static_cast<size_t>(elementCount) * elementRecordLength);
}

void DmiChassis::print() {
    DmiElement::print();
    printLine("ChassisType", "%s (%u)", chassisTypeStr.c_str(), chassisType);
    printLine("Manufacturer", "%s", manufacturer.c_str());
    printLine("Version", "%s", version.c_str());
    printLine("SerialNumber", "%s", serialNumber.c_str());
    printLine("AssetTagNumber", "%s", assetTagNumber.c_str());
    printLine("BootUp State", "%s (%u)", bootUpStateStr.c_str(), bootUpState);
    printLine("PowerSupply State", "%s (%u)", powerSupplyStateStr.c_str(), powerSupplyState);
    printLine("Thermal State", "%s (%u)", thermalStateStr.c_str(), thermalState);
    printLine("Security State", "%s (%u)", securityStateStr.c_str(), securityState);
    printLine("OEM Information", "0x%08x", oemInformation);
    printLine("elementCount", "%u", elementCount);
    printLine("elementRecordLength", "%u", elementRecordLength);
    printLine("elements", "%u", elements);
    printLine("SKUNumber", "%s", skuNumber.c_str());
}

// ---------------------------------------------------------------- type 4
DmiProcessor::DmiProcessor(const DmiElement& header) : DmiElement(header) { name = "Processor"; }

void DmiProcessor::decode() {
    socketDesignation = stringAt(4);
    processorType = byteAt(5);
    processorTypeStr = dmitext::processorType(processorType, "Undefined");
    processorFamily = byteAt(6);
    processorFamilyStr = dmitext::processorFamily(processorFamily, "");
    processorManufacturer = stringAt(7);
    for (int i = 0; i < 8; ++i) processorId[i] = byteAt(8 + i);
    processorVersion = stringAt(16);
    voltage = byteAt(17);
    externalClock = wordAt(18);
    maxSpeed = wordAt(20);
    currentSpeed = wordAt(22);
    uint8_t status = byteAt(24);
    socketPopulated = (status & 0x40) != 0;
    if ((status & 0x07) <= 4) {
        cpuStatus = status & 0x07;
        cpuStatusStr = dmitext::processorStatus(cpuStatus, "");
    }
    if (byteAt(25) <= 44) {
        processorUpgrade = byteAt(25);
        processorUpgradeStr = dmitext::processorUpgrade(processorUpgrade, "");
    }
    if (length >= 32) {
        l1CacheHandle = wordAt(26);
        l2CacheHandle = wordAt(28);
        l3CacheHandle = wordAt(30);
    }
    if (length >= 35) {
        serialNumber = stringAt(32);
        assetTag = stringAt(33);
        partNumber = stringAt(34);
    }
    if (length >= 40) {
        coreCount = byteAt(35);
        coreEnabled = byteAt(36);
        threadCount = byteAt(37);
        characteristics = wordAt(38);
    }
    if (length >= 42 && processorFamilyStr == "family2Indicator") {
        processorFamily2 = wordAt(40);
        processorFamilyStr = dmitext::processorFamily2(processorFamily2, "family2Indicator");
    }
}

void DmiProcessor::print() {
    DmiElement::print();
    printLine("socketDesignation", "%s", socketDesignation.c_str());
    printLine("processorType", "%s(%02X)", processorTypeStr.c_str(), processorType);
    printLine("processorFamily", "%s (%u)", processorFamilyStr.c_str(), processorFamily);
    printLine("processorManufacturer", "%s", processorManufacturer.c_str());
    const uint8_t* p = processorId;
    printLine("processorId", "%02X %02X %02X %02X %02X %02X %02X %02X", p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
    printLine("processorVersion", "%s", processorVersion.c_str());
    printLine("voltage", "%02X", voltage);
    printLine("external clock", "%u MHz", externalClock);
    printLine("max speed", "%u MHz", maxSpeed);
    printLine("current speed", "%u MHz", currentSpeed);
    printLine("socket populated", "%s", yesNo(socketPopulated));
    printLine("cpu status", "%s (%u)", cpuStatusStr.c_str(), cpuStatus);
    printLine("processor upgrade", "%s (%u)", processorUpgradeStr.c_str(), processorUpgrade);
    printLine("L1 cache handle", "0x%04X", l1CacheHandle);
    printLine("L2 cache handle", "0x%04X", l2CacheHandle);
    printLine("L3 cache handle", "0x%04X", l3CacheHandle);
    printLine("serial number", "%s", serialNumber.c_str());
    printLine("asset tag", "%s", assetTag.c_str());
    printLine("part number", "%s", partNumber.c_str());
    printLine("core count", "%u", coreCount);
    printLine("core enabled", "%u", coreEnabled);
    printLine("thread count", "%u", threadCount);
    printLine("characteristics", "0x%04X", characteristics);
    printLine("processor family 2", "%u", processorFamily2);
}

// ---------------------------------------------------------------- type 7
DmiCache::DmiCache(const DmiElement& header) : DmiElement(header) { name = "Cache"; }

namespace {
uint32_t cacheSizeKB(uint16_t word) { return static_cast<uint32_t>(word & 0x7FFF) * ((word & 0x8000) ? 64 : 1); }
}  // namespace

void DmiCache::decode() {
    socketDesignation = stringAt(4);
    cacheConfiguration = wordAt(5);
    cachOpMode = (cacheConfiguration >> 8) & 0x03;
    cachOpModeStr = dmitext::cacheOperationalMode(cachOpMode, "Unknown");
    enabledAtBoot = (cacheConfiguration & 0x80) != 0;
    cacheLocation = (cacheConfiguration >> 5) & 0x03;
    cacheLocationStr = dmitext::cacheLocation(cacheLocation, "Unknown");
    socketed = (cacheConfiguration & 0x08) != 0;
    cacheLevel = cacheConfiguration & 0x07;
    maxSize = cacheSizeKB(wordAt(7));
    installedSize = cacheSizeKB(wordAt(9));
    supportedSramType = wordAt(11);
    supportedSramTypeStr = dmitext::sramTypes(supportedSramType);
    currentSramType = wordAt(13);
    currentSramTypeStr = dmitext::sramTypes(currentSramType);
    cacheSpeed = byteAt(15);
    errorCorrectionType = byteAt(16);
    errorCorrectionTypeStr = dmitext::cacheErrorCorrection(errorCorrectionType, "");
    systemCacheType = byteAt(17);
    systemCacheTypeStr = dmitext::systemCacheType(systemCacheType, "Undefined");
    associativity = byteAt(18);
    associativityStr = dmitext::cacheAssociativity(associativity, "Undefined");
}

void DmiCache::print() {
    DmiElement::print();
    printLine("handle", "0x%04X", handle);
    printLine("socketDesignation", "%s", socketDesignation.c_str());
    printLine("cacheConfiguration", "0x%04X", cacheConfiguration);
    printLine("cachOpMode", "%s (%u)", cachOpModeStr.c_str(), cachOpMode);
    printLine("enabledAtBoot", "%s", yesNo(enabledAtBoot));
    printLine("cacheLocation", "%s (%u)", cacheLocationStr.c_str(), cacheLocation);
    printLine("socketed", "%s", yesNo(socketed));
    printLine("cacheLevel", "%u", cacheLevel);
    printLine("max size", "%u KB", maxSize);
    printLine("installed size", "%u KB", installedSize);
    printLine("supported SRAM type", "%s(0x%04X)", supportedSramTypeStr.c_str(), supportedSramType);
    printLine("current SRAM type", "%s(0x%04X)", currentSramTypeStr.c_str(), currentSramType);
    printLine("cacheSpeed", "%u", cacheSpeed);
    printLine("errorCorrectionType", "%s (%u)", errorCorrectionTypeStr.c_str(), errorCorrectionType);
    printLine("systemCacheType", "%s (%u)", systemCacheTypeStr.c_str(), systemCacheType);
    printLine("associativity", "%s (%u)", associativityStr.c_str(), associativity);
}

// ---------------------------------------------------------------- type 9
DmiSystemSlot::DmiSystemSlot(const DmiElement& header) : DmiElement(header) { name = "System Slot"; }

void DmiSystemSlot::decode() {
    designation = rawStringAt(4);
    type = byteAt(5);
    busDataWidth = byteAt(6);
    currentUsage = byteAt(7);
    length = byteAt(8);
    id = wordAt(9);
    characteristics1 = byteAt(11);
    characteristics2 = byteAt(12);
    if (DmiElement::length >= 14) {
        segmentGroupNum = wordAt(13);
        busNum = byteAt(15);
        devFuncNum = byteAt(16);
    }
}

void DmiSystemSlot::print() {
    DmiElement::print();
    printLine("designation", "%s", designation.c_str());
    printLine("type", "%u", type);
    printLine("busDataWidth", "%u", busDataWidth);
    printLine("currentUsage", "%u", currentUsage);
    printLine("length", "%u", length);
    printLine("id", "%u", id);
    printLine("characteristics1", "%02X", characteristics1);
    printLine("characteristics2", "%02X", characteristics2);
    printLine("segmentGroupNum", "%u", segmentGroupNum);
    printLine("busNum", "%u", busNum);
    printLine("devFuncNum", "%u", devFuncNum);
}

// ---------------------------------------------------------------- type 11
DmiOemStrings::DmiOemStrings(const DmiElement& header) : DmiElement(header) { name = "Oem Strings"; }

void DmiOemStrings::decode() {
    static const std::string marker = "Product ID: ";
    unsigned count = byteAt(4);
    for (unsigned i = 1; i <= count; ++i) {
        std::string s = _toString(static_cast<unsigned char>(i));
        trim(s);
        size_t at = s.find(marker);
        // The part number is what follows the marker, wherever the marker stands.
        if (at != std::string::npos) productId = s.substr(at + marker.size());
    }
}

void DmiOemStrings::print() {
    DmiElement::print();
    printf(" Product ID : %s\n", productId.c_str());
}

// ---------------------------------------------------------------- type 16
DmiPhysMemoryArray::DmiPhysMemoryArray(const DmiElement& header) : DmiElement(header) {
    name = "Physical Memory Array";
}

void DmiPhysMemoryArray::decode() {
    if (length < 15) return;
    location = byteAt(4);
    locationStr = dmitext::memoryArrayLocation(location, "Undefined");
    use = byteAt(5);
    useStr = dmitext::memoryArrayUse(use, "");
    memoryErrCorrection = byteAt(6);
    memoryErrCorrectionStr = dmitext::memoryErrorCorrection(memoryErrCorrection, "");
    maxCapacity = dwordAt(7);
    memoryErrInfoHandle = wordAt(11);
    numberOfMemoryDevices = wordAt(13);
    if (length >= 23) extMaxCapacity = qwordAt(15);
}

void DmiPhysMemoryArray::print() {
    DmiElement::print();
    printLine("location", "%s (%u)", locationStr.c_str(), location);
    printLine("use", "%s (%u)", useStr.c_str(), use);
    printLine("memoryErrCorrection", "%s (%u)", memoryErrCorrectionStr.c_str(), memoryErrCorrection);
    printLine("maxCapacity", "%u  (0x%x)", maxCapacity, maxCapacity);
    printLine("memoryErrInfoHandle", "%u", memoryErrInfoHandle);
    printLine("numberOfMemoryDevices", "%u", numberOfMemoryDevices);
    printLine("extMaxCapacity", "%" PRIu64, extMaxCapacity);
}

// ---------------------------------------------------------------- type 17
DmiMemoryDevice::DmiMemoryDevice(const DmiElement& header) : DmiElement(header) { name = "Memory Device"; }

void DmiMemoryDevice::decode() {
    if (length < 23) return;
    physMemoryArrayHandle = wordAt(4);
    memoryErrorInfoHandle = wordAt(6);
    totalWidth = wordAt(8);
    dataWidth = wordAt(10);
    size = wordAt(12);
    formFactor = byteAt(14);
    formFactorStr = dmitext::memoryFormFactor(formFactor, "");
    deviceSet = byteAt(15);
    deviceLocator = stringAt(16);
    bankLocator = stringAt(17);
    memoryType = byteAt(18);
    memoryTypeStr = dmitext::memoryType(memoryType, "");
    memoryTypeDetails = wordAt(19);
    speed = wordAt(21);
    if (length >= 27) {
        manufacturer = stringAt(23);
        serialNumber = stringAt(24);
        assetTag = stringAt(25);
        partNumber = stringAt(26);
    }
    if (length >= 28) rank = byteAt(27) & 0x0F;
    if (length >= 34) {
        extSize = dwordAt(28);
        cfgdMemClockSpeed = wordAt(32);
    }
    if (length >= 40) {
        minimumVoltage = wordAt(34);
        maximumVoltage = wordAt(36);
        configuredVoltage = wordAt(38);
    }
}

void DmiMemoryDevice::print() {
    DmiElement::print();
    printLine("physMemoryArrayHandle", "0x%04X", physMemoryArrayHandle);
    printLine("memoryErrorInfoHandle", "0x%04X", memoryErrorInfoHandle);
    printLine("totalWidth", "%u", totalWidth);
    printLine("dataWidth", "%u", dataWidth);
    printLine("size", "%u", size);
    printLine("form factor", "%s (%u)", formFactorStr.c_str(), formFactor);
    printLine("deviceSet", "%02X", deviceSet);
    printLine("deviceLocator", "%s", deviceLocator.c_str());
    printLine("bankLocator", "%s", bankLocator.c_str());
    printLine("memory type", "%s (%u)", memoryTypeStr.c_str(), memoryType);
    printLine("memoryTypeDetails", "0x%04X", memoryTypeDetails);
    printLine("speed", "%u", speed);
    printLine("manufacturer", "%s", manufacturer.c_str());
    printLine("serialNumber", "%s", serialNumber.c_str());
    printLine("assetTag", "%s", assetTag.c_str());
    printLine("partNumber", "%s", partNumber.c_str());
    printLine("rank", "%u", rank);
    printLine("extSize", "%u", extSize);
    printLine("cfgdMemClockSpeed", "%u", cfgdMemClockSpeed);
    printLine("minimumVoltage", "%u", minimumVoltage);
    printLine("maximumVoltage", "%u", maximumVoltage);
    printLine("configuredVoltage", "%u", configuredVoltage);
}

// ---------------------------------------------------------------- type 19
DmiMemoryArrayMappedAddress::DmiMemoryArrayMappedAddress(const DmiElement& header) : DmiElement(header) {
    name = "Memory Array Mapped Address";
}

void DmiMemoryArrayMappedAddress::decode() {
    if (length < 15) return;
    startingAddress = dwordAt(4);
    endingAddress = dwordAt(8);
    memPhysicalArrayHandle = wordAt(12);
    partitionWidth = byteAt(14);
    if (length >= 31) {
        extStartingAddress = qwordAt(15);
        extEndingAddress = qwordAt(23);
    }
}

void DmiMemoryArrayMappedAddress::print() {
    DmiElement::print();
    printLine("startingAddress", "0x%08X", startingAddress);
    printLine("endingAddress", "0x%08X", endingAddress);
    printLine("memPhysicalArrayHandle", "0x%04X", memPhysicalArrayHandle);
    printLine("partitionWidth", "%u", partitionWidth);
    printLine("extStartingAddress", "0x%" PRIx64, extStartingAddress);
    printLine("extEndingAddress", "0x%" PRIx64, extEndingAddress);
}

// ---------------------------------------------------------------- type 20
DmiMemoryDeviceMappedAddress::DmiMemoryDeviceMappedAddress(const DmiElement& header) : DmiElement(header) {
    name = "Memory Device Mapped Address";
}

void DmiMemoryDeviceMappedAddress::decode() {
    if (length < 19) return;
    startingAddress = dwordAt(4);
    endingAddress = dwordAt(8);
    memDeviceHandle = wordAt(12);
    memArrayMappedAddressHandle = wordAt(14);
    partitionRowPosition = byteAt(16);
    interleavePosition = byteAt(17);
    interleavedDataDepth = byteAt(18);
    if (length >= 35) {
        extendedStartingAddress = qwordAt(19);
        extendedEndingAddress = qwordAt(27);
    }
}

void DmiMemoryDeviceMappedAddress::print() {
    DmiElement::print();
    printLine("startingAddress", "0x%08X", startingAddress);
    printLine("endingAddress", "0x%08X", endingAddress);
    printLine("memDeviceHandle", "0x%04X", memDeviceHandle);
    printLine("memArrayMappedAddressHandle", "0x%04X", memArrayMappedAddressHandle);
    printLine("partitionRowPosition", "%u", partitionRowPosition);
    printLine("interleavePosition", "%u", interleavePosition);
    printLine("interleavedDataDepth", "%u", interleavedDataDepth);
    printLine("extendedStartingAddress", "0x%" PRIx64, extendedStartingAddress);
    printLine("extendedEndingAddress", "0x%" PRIx64, extendedEndingAddress);
}

// ---------------------------------------------------------------- type 39
DmiSystemPowerSupply::DmiSystemPowerSupply(const DmiElement& header) : DmiElement(header) {
    name = "System Power Supply";
}

void DmiSystemPowerSupply::decode() {
    if (length < 20) return;
    powerUnitGroup = byteAt(4);
    location = stringAt(5);
    deviceName = stringAt(6);
    manufacturer = stringAt(7);
    serialNumber = stringAt(8);
    assetTagNumber = stringAt(9);
    modelPartNumber = stringAt(10);
    revisionLevel = stringAt(11);
    maxPowerCapacity = wordAt(12);
    powerSupplyCharacteristics = wordAt(14);
    inputVoltageProbeHandle = wordAt(16);
    coolingDeviceHandle = wordAt(18);
    inputCurrentProbeHandle = wordAt(20);
}

void DmiSystemPowerSupply::print() {
    DmiElement::print();
    auto text = [](const char* label, const std::string& v) { printf("    %-40s: %s\n", label, v.c_str()); };
    auto word = [](const char* label, unsigned v) { printf("    %-40s: %04X\n", label, v); };
    printf("    %-40s: %X\n", "Power Unit Group", powerUnitGroup);
    text("Location", location);
    text("Device Name", deviceName);
    text("Manufacturer", manufacturer);
    text("Serial Number", serialNumber);
    text("Asset Tag Number", assetTagNumber);
    text("Model Part Number", modelPartNumber);
    text("Revision Level", revisionLevel);
    word("Max Power Capacity", maxPowerCapacity);
    word("Power Supply Characteristics", powerSupplyCharacteristics);
    word("Input Voltage Probe Handle", inputVoltageProbeHandle);
    word("Cooling Device Handle", coolingDeviceHandle);
    word("Input Current Probe Handle", inputCurrentProbeHandle);
}

// ---------------------------------------------------------------- types without a decoder
#define ORN_DMI_NAMED_RECORD(Class, text) \
    Class::Class(const DmiElement& header) : DmiElement(header) { name = text; }
ORN_DMI_NAMED_RECORD(DmiMemoryController, "Memory Controller")
ORN_DMI_NAMED_RECORD(DmiMemoryModule, "Memory Module")
ORN_DMI_NAMED_RECORD(DmiPortConnector, "Port Connector")
ORN_DMI_NAMED_RECORD(DmiOnBoardDevice, "On-Board Device")
ORN_DMI_NAMED_RECORD(DmiSystemConfigOptions, "System Config Options")
ORN_DMI_NAMED_RECORD(DmiBiosLanguageOptions, "BIOS Language Options")
ORN_DMI_NAMED_RECORD(DmiGroupAssociations, "Group Associations")
ORN_DMI_NAMED_RECORD(DmiSystemEventLog, "System Event Log")
ORN_DMI_NAMED_RECORD(DmiMemoryErrors32, "32-bit Memory Errors")
ORN_DMI_NAMED_RECORD(DmiBuiltInPointingDevice, "Built-in Pointing Device")
ORN_DMI_NAMED_RECORD(DmiPortableBattery, "Portable Battery")
ORN_DMI_NAMED_RECORD(DmiSystemReset, "System Reset")
ORN_DMI_NAMED_RECORD(DmiHardwareSecurity, "Hardware Security")
ORN_DMI_NAMED_RECORD(DmiSystemPowerControl, "System Power Control")
ORN_DMI_NAMED_RECORD(DmiVoltageProbe, "Voltage Probe")
ORN_DMI_NAMED_RECORD(DmiCoolingDevice, "Cooling Device")
ORN_DMI_NAMED_RECORD(DmiTemperatureProbe, "Temperature Probe")
ORN_DMI_NAMED_RECORD(DmiElectricalCurrentProbe, "Electrical Current Probe")
ORN_DMI_NAMED_RECORD(DmiOOBRemoteAccess, "Out-of-Band Remote Access")
ORN_DMI_NAMED_RECORD(DmiBootIntegrityServiceEntryPoint, "Boot Integrity Service Entry Point")
ORN_DMI_NAMED_RECORD(DmiSystemBoot, "System Boot")
ORN_DMI_NAMED_RECORD(DmiMemoryErrors64, "64-bit Memory Errors")
ORN_DMI_NAMED_RECORD(DmiMgmtDevice, "Management Device")
ORN_DMI_NAMED_RECORD(DmiMgmtDeviceComponent, "Management Device Component")
ORN_DMI_NAMED_RECORD(DmiMgmtDeviceThresholdData, "Management Device Threshold Data")
ORN_DMI_NAMED_RECORD(DmiMemoryChannel, "Memory Channel")
ORN_DMI_NAMED_RECORD(DmiIPMIDevice, "IPMI Device")
ORN_DMI_NAMED_RECORD(DmiInactive, "Inactive")
#undef ORN_DMI_NAMED_RECORD
