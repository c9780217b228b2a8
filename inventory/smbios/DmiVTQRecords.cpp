#include "DmiVTQRecords.h"

#include <cinttypes>
#include <cstdio>

std::string ConvertToString(unsigned short value) {
    char text[8];
    snprintf(text, sizeof text, "%x", value);
    return text;
}

std::string ConvertToSPSVersion(unsigned short w1, unsigned short w2, unsigned short w3, unsigned short w4,
                                unsigned char build) {
    return ConvertToString(w1) + "." + ConvertToString(w2) + "." + ConvertToString(w3) + "." + ConvertToString(w4) +
           "." + ConvertToString(build & 0x0F);
}

// ---------------------------------------------------------------- 193
DmiVTQRedundantROM::DmiVTQRedundantROM(const DmiElement& header) : DmiElement(header) { name = "VTQ Redundant ROM"; }

void DmiVTQRedundantROM::decode() {
    if (length < 7) return;
    available = byteAt(4) != 0;
    releaseDate = stringAt(5);
    bootBlockDate = stringAt(6);
    firmwareVersion = stringAt(9);
}

void DmiVTQRedundantROM::print() {
    DmiElement::print();
    printLine("Available", "%s", available ? "yes" : "no");
    printLine("Release Date", "%s", releaseDate.c_str());
    printLine("Boot Block Date", "%s", bootBlockDate.c_str());
    printLine("Firmware Version", "%s", firmwareVersion.c_str());
}

// ---------------------------------------------------------------- 195
DmiVTQServerSystemId::DmiVTQServerSystemId(const DmiElement& header) : DmiElement(header) {
    name = "VTQ Server System ID";
}

void DmiVTQServerSystemId::decode() {
    if (length != 5) return;
    serverIdStringHandle = byteAt(4);
    serverSystemIdStr = stringAt(4);
}

void DmiVTQServerSystemId::print() {
    DmiElement::print();
    printLine("serverIdStringHandle", "%u", serverIdStringHandle);
    printLine("serverSystemIdStr", "%s", serverSystemIdStr.c_str());
}

// ---------------------------------------------------------------- 196
DmiVTQCorvaneSystemInfo::DmiVTQCorvaneSystemInfo(const DmiElement& header) : DmiElement(header) {
    name = "CorvaneSystemInformation";
}

void DmiVTQCorvaneSystemInfo::decode() {
    if (length < 10) return;
    bootModeIndicator = byteAt(10);
}

void DmiVTQCorvaneSystemInfo::print() {
    DmiElement::print();
    printLine("bootModeIndicator", "%02X", bootModeIndicator);
}

// ---------------------------------------------------------------- 197
DmiVTQCPUInfo::DmiVTQCPUInfo(const DmiElement& header) : DmiElement(header) { name = "VTQ CPU Info"; }

void DmiVTQCPUInfo::decode() {
    if (length < 10) return;
    type4Handle = wordAt(4);
    apicId = byteAt(6);
    oemStatus = byteAt(7);
    physSlotDesignator = byteAt(8);
    physSocketDesignator = byteAt(9);
    processorMaxWattage = wordAt(10);
}

void DmiVTQCPUInfo::print() {
    DmiElement::print();
    printLine("type4Handle", "0x%04X", type4Handle);
    printLine("apicId", "%u", apicId);
    printLine("oemStatus", "%u", oemStatus);
    printLine("physSlotDesignator", "%u", physSlotDesignator);
    printLine("physSocketDesignator", "%u", physSocketDesignator);
    printLine("processorMaxWattage", "%u", processorMaxWattage);
}

// ---------------------------------------------------------------- 202
DmiVTQDIMMLocation::DmiVTQDIMMLocation(const DmiElement& header) : DmiElement(header) { name = "VTQ DIMM Location"; }

void DmiVTQDIMMLocation::decode() {
    if (length < 7) return;
    type17Handle = wordAt(4);
    boardNumber = byteAt(6);
    dimmNumber = byteAt(7);
    if (length >= 9) processorNumber = byteAt(8);
}

void DmiVTQDIMMLocation::print() {
    DmiElement::print();
    printLine("type17Handle", "0x%04X", type17Handle);
    printLine("boardNumber", "%u", boardNumber);
    printLine("dimmNumber", "%u", dimmNumber);
    printLine("processorNumber", "%u", processorNumber);
}

// ---------------------------------------------------------------- 204
DmiVTQRackLocation::DmiVTQRackLocation(const DmiElement& header) : DmiElement(header) {
    name = "VTQ System/Rack Location";
}

void DmiVTQRackLocation::decode() {
    if (length <= 10) return;
    rackName = stringAt(4);
    enclosureName = stringAt(5);
    enclosureModel = stringAt(6);
    enclosureSystemBay = stringAt(7);
    enclosureSystemBayQuantity = byteAt(8);
    enclosureSystemBaysConsumed = byteAt(9);
    enclosureSerialNumber = stringAt(10);
    if (length >= 12) OvoBMCIPaddress = stringAt(11);
}

void DmiVTQRackLocation::print() {
    DmiElement::print();
    printLine("enclosureSystemBayQuantity", "%u", enclosureSystemBayQuantity);
    printLine("enclosureSystemBaysConsumed", "%u", enclosureSystemBaysConsumed);
    printLine("rackName", "%s", rackName.c_str());
    printLine("enclosureName", "%s", enclosureName.c_str());
    printLine("enclosureModel", "%s", enclosureModel.c_str());
    printLine("enclosureSystemBay", "%s", enclosureSystemBay.c_str());
    printLine("enclosureSerialNumber", "%s", enclosureSerialNumber.c_str());
    printLine("OvoBMCIPaddress", "%s", OvoBMCIPaddress.c_str());
}

// ---------------------------------------------------------------- 209
DmiVTQMacInfo::DmiVTQMacInfo(const DmiElement& header) : DmiElement(header) { name = "VTQ NIC MAC Info"; }

void DmiVTQMacInfo::decode() {
    numberOfMacAddresses = static_cast<uint8_t>(length >= 4 ? (length - 4) / 8 : 0);
    for (unsigned i = 0; i < numberOfMacAddresses; ++i) {
        MacAddress mac;
        for (unsigned b = 0; b < 6; ++b) mac.bytes[b] = byteAt(6 + 8 * i + b);
        macAddresses.push_back(mac);
    }
}

void DmiVTQMacInfo::print() {
    DmiElement::print();
    printLine("Number Of MAC Addresses", "%u", numberOfMacAddresses);
    for (size_t i = 0; i < macAddresses.size(); ++i) {
        const unsigned char* m = macAddresses[i].bytes;
        printf("   MAC[%d] = %02X:%02X:%02X:%02X:%02X:%02X\n", static_cast<int>(i), m[0], m[1], m[2], m[3], m[4], m[5]);
    }
}

// ---------------------------------------------------------------- 212
DmiVTQCRU64Info::DmiVTQCRU64Info(const DmiElement& header) : DmiElement(header) { name = "VTQ CRU 64 Information"; }

void DmiVTQCRU64Info::decode() {
    if (length < 24) return;
    signature = dwordAt(4);
    physAddr = qwordAt(8);
    physLength = dwordAt(16);
    physOffset = dwordAt(20);
}

bool DmiVTQCRU64Info::isVTQCRU() const { return signature == 0x55524324; }

void DmiVTQCRU64Info::print() {
    DmiElement::print();
    printLine("signature", "0x%x", signature);
    printLine("physAddr", "0x%llx", static_cast<unsigned long long>(physAddr));
    printLine("physLength", "%u", physLength);
    printLine("physOffset", "%u", physOffset);
}

// ---------------------------------------------------------------- 216
DmiVTQVersionIndicator::DmiVTQVersionIndicator(const DmiElement& header) : DmiElement(header) {
    name = "VTQ Version Indicator";
}

void DmiVTQVersionIndicator::decode() {
    if (length < 23) return;
    fwTypeIndicator = wordAt(4);
    if (fwTypeIndicator == 4) versionString = stringAt(7);
    versionFormat = byteAt(8);
    if (dwordAt(9) == 0) return;
    if (fwTypeIndicator == 4) versionData = wordAt(9);
    if (versionFormat == 3) {
        for (int i = 0; i < 4; ++i) versionWords[i] = wordAt(9 + 2 * i);
        buildByte = byteAt(17);
        versionString = ConvertToSPSVersion(versionWords[0], versionWords[1], versionWords[2], versionWords[3], buildByte);
    }
    if (versionFormat == 1) {
        versionData = wordAt(9);
        uint8_t b9 = byteAt(9), b10 = byteAt(10);
        if (b9 == 0) {
            if (b10 == 0 || (b10 & 0x80)) return;
            versionNumber = ConvertToString(b10 & 0x7F);
            versionString = "Version 0x" + versionNumber;
        } else if (b9 & 0x80) {
            if (b10 & 0x80) return;
            bootLoaderVersion = ConvertToString(b9 & 0x7F);
            versionNumber = ConvertToString(b10 & 0x7F);
            versionString = "BL 0x" + bootLoaderVersion + "Version 0x" + versionNumber;
        } else {
            versionNumber = ConvertToString(b9 & 0x7F);
            versionString = "Version 0x" + versionNumber;
        }
    }
}

void DmiVTQVersionIndicator::print() {
    DmiElement::print();
    printLine("FW Type Indicator", "%u", fwTypeIndicator);
    printLine("Version String", "%s", versionString.c_str());
    printLine("Version Data", "0x%04X", versionData);
}

// ---------------------------------------------------------------- 219
DmiVTQFeatureSupport::DmiVTQFeatureSupport(const DmiElement& header) : DmiElement(header) {
    name = "VTQ Feature Support Info";
}

void DmiVTQFeatureSupport::decode() {
    if (length < 20) return;
    iCRU = byteAt(16);
}

void DmiVTQFeatureSupport::print() {
    DmiElement::print();
    printLine("iCRU", "%02X", iCRU);
}

// ---------------------------------------------------------------- 222
DmiVTQBladePortMap::DmiVTQBladePortMap(const DmiElement& header) : DmiElement(header) {
    name = "VTQ q-Frame Blade Port Mapping Info";
}

void DmiVTQBladePortMap::decode() {
    if (length < 6) return;
    GbXTableVersion = wordAt(4);
    unsigned count = (length - 6u) / 16u;
    for (unsigned k = 0; k < count; ++k) {
        GbXConn_st entry;
        for (unsigned b = 0; b < 16; ++b) entry.bytes[b] = byteAt(6 + 16 * k + b);
        GbXConnEntries.push_back(entry);
    }
}

void DmiVTQBladePortMap::print() {
    DmiElement::print();
    printf("   GbXTableVersion            : 0x%x\n", GbXTableVersion);
    printf("   GbXConnectorEntries Count  : %u\n", static_cast<unsigned>(GbXConnEntries.size()));
    for (size_t i = 0; i < GbXConnEntries.size(); ++i) {
        const GbXConn_st& c = GbXConnEntries[i];
        for (int j = 0; j < 8; ++j) {
            unsigned map = c.bytes[2 * j];
            printf(" GbXConnector %d portMap[%d]:\n", static_cast<int>(i), j);
            printf("   MEZZ Port Number   %d\n", static_cast<int>(c.mezzPortNumber(j)));
            if (map <= 15)
                printf("   Not Connected\n");
            else if (map <= 79)
                printf("   Switch Port Connects to MEZZ# %d\n", static_cast<int>(c.connection(j)));
            else if (map <= 239)
                printf("   Reserved Value\n");
            else
                printf("   Switch Port Connects to Embedded Device on Virtual MEZZ\n");
            printf("   Port Offset from SVB bay   %d\n", static_cast<int>(c.portOffset(j)));
            printf(c.doubleWide(j) ? "   Bay Width:  Double Wide\n" : "   Bay Width:  Single Wide\n");
        }
    }
}

// ---------------------------------------------------------------- 224
DmiVTQTPMStatus::DmiVTQTPMStatus(const DmiElement& header) : DmiElement(header) { name = "VTQ TPM Module Status"; }

void DmiVTQTPMStatus::decode() {
    if (length < 5) return;
    status = byteAt(4);
}

void DmiVTQTPMStatus::print() {
    DmiElement::print();
    printLine("Handle", "0x%x", handle);
    printLine("Status", "0x%x", status);
}

// ---------------------------------------------------------------- 226
DmiVTQVirtualID::DmiVTQVirtualID(const DmiElement& header) : DmiElement(header) { name = "VTQ Virtual ID"; }

void DmiVTQVirtualID::decode() {
    std::string serial = rawStringAt(20);
    serialNumber = serial.substr(0, serial.find(' '));
    uuid = uuidAt(4);
}

void DmiVTQVirtualID::print() {
    DmiElement::print();
    printLine("SerialNumber", "%s", serialNumber.c_str());
    printLine("UUID", "%s", uuid.c_str());
}

// ---------------------------------------------------------------- 230
DmiVTQPowerSupplyInfo::DmiVTQPowerSupplyInfo(const DmiElement& header) : DmiElement(header) {
    name = "Oem Power Supply Info";
}

std::string DmiVTQPowerSupplyInfo::getFruAccessMethodStr(FruAccessMethodEnum method) {
    switch (method) {
    case FRU_NOT_PRESENT: return "FRU Not Present";
    case IPMII2C: return "IPMII2C";
    case OVO: return "OVO";
    }
    return "Unknown";
}

void DmiVTQPowerSupplyInfo::decode() {
    if (length < 10) return;
    manufacturer = stringAt(6);
    revisionLevel = stringAt(7);
    fruAccessMethod = static_cast<FruAccessMethodEnum>(byteAt(8));
    fruAccessMethodStr = getFruAccessMethodStr(fruAccessMethod);
    fruI2CBusNumber = byteAt(9);
    fruI2CAddess = byteAt(10);
}

void DmiVTQPowerSupplyInfo::print() {
    DmiElement::print();
    printf("   Manufacturer\t\t\t: %s\n", manufacturer.c_str());
    printf("   Revision Level\t\t\t: %s\n", revisionLevel.c_str());
    printf("   Fru Access Method\t\t\t: %s (%u)\n", fruAccessMethodStr.c_str(), static_cast<unsigned>(fruAccessMethod));
    printf("   Fru I2C Bus Number\t\t\t: %02X\n", fruI2CBusNumber);
    printf("   Fru I2C Addess\t\t\t: %02X\n", fruI2CAddess);
}

// ---------------------------------------------------------------- 232
DmiVTQDIMMAttributes::DmiVTQDIMMAttributes(const DmiElement& header) : DmiElement(header) {
    name = "VTQ DIMMAttributes ";
}

void DmiVTQDIMMAttributes::decode() {
    if (length < 12) return;
    Type17Handle = wordAt(4);
    uint8_t flags = byteAt(6);
    static const uint8_t memvex[4] = {1, 2, 0, 3};  // by flag bits 1 and 0
    VTMemvex = memvex[flags & 0x03];
    if (flags & 0x04) lrDimm = (flags >> 3) & 0x01;
    DIMMminVoltage = wordAt(10);
    DIMMconfiguredVoltage = wordAt(12);
}

void DmiVTQDIMMAttributes::print() {
    DmiElement::print();
    printf("%-23s:0x%04X\n", "Type17Handle", Type17Handle);
    printf("%-23s:%u\n", "VTMemvex", VTMemvex);
    printf("%-23s:%u\n", "lrDimm", lrDimm);
    printf("%-23s:%u\n", "DIMMminVoltage", DIMMminVoltage);
    printf("%-23s:%u\n", "DIMMconfiguredVoltage", DIMMconfiguredVoltage);
}

// ---------------------------------------------------------------- 234
DmiVTQI2CDeviceInfo::DmiVTQI2CDeviceInfo(const DmiElement& header) : DmiElement(header) {
    name = "VTQ I2C Device Information";
}

void DmiVTQI2CDeviceInfo::decode() {
    deviceType = byteAt(7);
    if (deviceType != 0) return;
    megacellVersion = byteAt(6);
    info = byteAt(14);
}

void DmiVTQI2CDeviceInfo::print() {
    DmiElement::print();
    printLine("deviceType", "%u", deviceType);
    if (deviceType != 0) return;
    printLine("megacellVersion", "%u", megacellVersion);
    printLine("info", "0x%02X", info);
}
