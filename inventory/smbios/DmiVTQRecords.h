// Record classes of the maker's OEM SMBIOS structures (types 193 to 234). Same conventions as the
// standard records: decoded once by decode(), fields read directly, defaults 0 or empty.
#pragma once

#include "DmiElement.h"

#include <cstdint>
#include <string>
#include <vector>

// Type 193.
class DmiVTQRedundantROM : public DmiElement {
public:
    explicit DmiVTQRedundantROM(const DmiElement& header);
    void print() override;
    void decode() override;

    bool available = false;
    std::string releaseDate;
    std::string bootBlockDate;
    std::string firmwareVersion;
};

// Type 195: the server system id.
class DmiVTQServerSystemId : public DmiElement {
public:
    explicit DmiVTQServerSystemId(const DmiElement& header);
    void print() override;
    void decode() override;

    uint8_t serverIdStringHandle = 0;
    std::string serverSystemIdStr;
};

// Type 196.
class DmiVTQCorvaneSystemInfo : public DmiElement {
public:
    explicit DmiVTQCorvaneSystemInfo(const DmiElement& header);
    void print() override;
    void decode() override;

    uint8_t bootModeIndicator = 0;
};

// Type 197: placement of one processor.
class DmiVTQCPUInfo : public DmiElement {
public:
    explicit DmiVTQCPUInfo(const DmiElement& header);
    void print() override;
    void decode() override;

    uint16_t type4Handle = 0;
    uint8_t apicId = 0;
    uint8_t oemStatus = 0;
    uint8_t physSlotDesignator = 0;
    uint8_t physSocketDesignator = 0;
    uint16_t processorMaxWattage = 0;
};

// Type 202: placement of one DIMM.
class DmiVTQDIMMLocation : public DmiElement {
public:
    explicit DmiVTQDIMMLocation(const DmiElement& header);
    void print() override;
    void decode() override;

    uint16_t type17Handle = 0;
    uint8_t boardNumber = 0;
    uint8_t dimmNumber = 0;
    uint8_t processorNumber = 0;
};

// Type 204: rack and enclosure location.
class DmiVTQRackLocation : public DmiElement {
public:
    explicit DmiVTQRackLocation(const DmiElement& header);
    void print() override;
    void decode() override;

    std::string rackName;
    std::string enclosureName;
    std::string enclosureModel;
    std::string enclosureSystemBay;
    uint8_t enclosureSystemBayQuantity = 0;
    uint8_t enclosureSystemBaysConsumed = 0;
    std::string enclosureSerialNumber;
    std::string OvoBMCIPaddress;
};

struct MacAddress {
    unsigned char bytes[6] = {};
};

// Type 209: NIC MAC addresses.
class DmiVTQMacInfo : public DmiElement {
public:
    explicit DmiVTQMacInfo(const DmiElement& header);
    void print() override;
    void decode() override;

    uint8_t numberOfMacAddresses = 0;
    std::vector<MacAddress> macAddresses;
};

// Type 212.
class DmiVTQCRU64Info : public DmiElement {
public:
    explicit DmiVTQCRU64Info(const DmiElement& header);
    void print() override;
    void decode() override;
    // The signature is "$CRU".
    bool isVTQCRU() const;

    uint32_t signature = 0;
    uint64_t physAddr = 0;
    uint32_t physLength = 0;
    uint32_t physOffset = 0;
};

// Type 216: a firmware version.
class DmiVTQVersionIndicator : public DmiElement {
public:
    explicit DmiVTQVersionIndicator(const DmiElement& header);
    void print() override;
    void decode() override;

    uint16_t fwTypeIndicator = 0;
    std::string versionString;
    uint8_t versionFormat = 0;
    uint16_t versionData = 0;
    uint16_t versionWords[4] = {};   // format 3
    uint8_t buildByte = 0;           // format 3
    std::string bootLoaderVersion;   // hexadecimal part after "BL 0x" (format 1)
    std::string versionNumber;       // hexadecimal part after "Version 0x" (format 1)
};

// Type 219.
class DmiVTQFeatureSupport : public DmiElement {
public:
    explicit DmiVTQFeatureSupport(const DmiElement& header);
    void print() override;
    void decode() override;

    uint8_t iCRU = 0;
};

// One connector entry of the blade port map: eight port maps of two bytes (port j at 2j, 2j+1).
struct GbXConn_st {
    unsigned char bytes[16] = {};

    unsigned mezzPortNumber(int port) const { return bytes[2 * port] & 0x03; }
    unsigned connection(int port) const { return bytes[2 * port] >> 4; }
    unsigned portOffset(int port) const { return bytes[2 * port + 1] & 0x1F; }
    bool doubleWide(int port) const { return (bytes[2 * port + 1] & 0x80) != 0; }
};

// Type 222: blade port mapping.
class DmiVTQBladePortMap : public DmiElement {
public:
    explicit DmiVTQBladePortMap(const DmiElement& header);
    void print() override;
    void decode() override;

    uint16_t GbXTableVersion = 0;
    std::vector<GbXConn_st> GbXConnEntries;
};

// Type 224.
class DmiVTQTPMStatus : public DmiElement {
public:
    explicit DmiVTQTPMStatus(const DmiElement& header);
    void print() override;
    void decode() override;

    uint8_t status = 0;
};

// Type 226.
class DmiVTQVirtualID : public DmiElement {
public:
    explicit DmiVTQVirtualID(const DmiElement& header);
    void print() override;
    void decode() override;

    std::string serialNumber;        // up to the first blank, not trimmed
    std::string uuid;
};

// Type 230: power supply FRU access.
class DmiVTQPowerSupplyInfo : public DmiElement {
public:
    enum FruAccessMethodEnum : uint8_t { FRU_NOT_PRESENT = 0, IPMII2C = 1, OVO = 2 };

    explicit DmiVTQPowerSupplyInfo(const DmiElement& header);
    void print() override;
    void decode() override;
    static std::string getFruAccessMethodStr(FruAccessMethodEnum method);

    std::string manufacturer;
    std::string revisionLevel;
    FruAccessMethodEnum fruAccessMethod = FRU_NOT_PRESENT;
    std::string fruAccessMethodStr;
    uint8_t fruI2CBusNumber = 0;
    uint8_t fruI2CAddess = 0;
};

// Type 232.
class DmiVTQDIMMAttributes : public DmiElement {
public:
    explicit DmiVTQDIMMAttributes(const DmiElement& header);
    void print() override;
    void decode() override;

    uint16_t Type17Handle = 0;
    uint8_t VTMemvex = 0;
    uint8_t lrDimm = 0;
    uint16_t DIMMminVoltage = 0;
    uint16_t DIMMconfiguredVoltage = 0;
};

// Type 234.
class DmiVTQI2CDeviceInfo : public DmiElement {
public:
    explicit DmiVTQI2CDeviceInfo(const DmiElement& header);
    void print() override;
    void decode() override;

    uint8_t deviceType = 0;
    uint8_t megacellVersion = 0;
    uint8_t info = 0;
};

// "%x" of the value.
std::string ConvertToString(unsigned short value);
// "w1.w2.w3.w4.b" with each part in ConvertToString form and b the low 4 bits of the build byte.
std::string ConvertToSPSVersion(unsigned short w1, unsigned short w2, unsigned short w3, unsigned short w4,
                                unsigned char build);
