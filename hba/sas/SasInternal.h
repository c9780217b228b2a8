// What the library's sources share beyond the public header: the pass-through request forms, the
// text helpers and the HBA type groups.
#pragma once

#include "SasAdapter.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace sas {

// HBA types whose connector names come from the driver and whose lost boxes are kept.
inline bool driverNamedType(uint8_t type) { return type >= 9 && type <= 13; }
// HBA types with fixed connector names.
inline bool tableNamedType(uint8_t type) { return type >= 3 && type <= 8; }

// A text into a field of `width` bytes: cut to width - 1 and terminated.
inline void copyText(char* field, size_t width, const char* text, size_t length) {
    size_t n = 0;
    while (n < length && n + 1 < width && text[n]) ++n;
    std::memcpy(field, text, n);
    std::memset(field + n, 0, width - n);
}
inline void copyText(char* field, size_t width, const char* text) { copyText(field, width, text, SIZE_MAX); }
template <size_t N>
void copyText(char (&field)[N], const char* text) {
    copyText(field, N, text, SIZE_MAX);
}
// Bytes of a reply (not necessarily terminated) into a text field.
template <size_t N>
void copyBytes(char (&field)[N], const uint8_t* bytes, size_t length) {
    copyText(field, N, reinterpret_cast<const char*>(bytes), length);
}

// Identity bytes of a reply (vendor, product, revision) as a text without trailing blanks.
inline std::string trimmed(const uint8_t* bytes, size_t length) {
    char text[40];
    copyText(text, sizeof text, reinterpret_cast<const char*>(bytes), length);
    RemoveTrailingBlanks(text);
    return text;
}

inline bool nonZero(const uint8_t* address) {
    for (int i = 0; i < 8; ++i)
        if (address[i]) return true;
    return false;
}
inline uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
inline uint32_t be32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// SSP addressing: through a phy entity (the entity's phy and port, its attached address) or to
// a known drive (its phy, any port, its address).
struct SspTarget {
    uint8_t phy;
    uint8_t port;
    uint8_t address[8];
};
SspTarget entityTarget(const CSMI_SAS_PHY_ENTITY& entity);
SspTarget driveTarget(const SasPhysicalDrive& drive);

// One SCSI read command: the CDB, `dataLength` bytes wanted; on success (0) the data are copied
// into `out` (at most `outSize` bytes, the rest of `out` zeroed) and `got` (when given) is the
// number of data bytes the device returned. -1 when memory runs out, else the wrapper's result.
int sspRead(SasHba* hba, const SspTarget& target, const uint8_t* cdb, uint8_t cdbLength, uint32_t dataLength,
            void* out, size_t outSize, uint32_t* got = nullptr);
// One ATA PIO read through STP to a drive.
int stpRead(SasHba* hba, const SasPhysicalDrive& drive, uint8_t command, uint8_t lbaLow, uint8_t sectors,
            uint32_t dataLength, void* out, size_t outSize);
// One SMP function to an address through a phy and port; the response frame (from byte 0) is
// copied into `response` (at most `responseSize` bytes). `responseBytes` gets uResponseBytes.
int smpRequest(SasHba* hba, uint8_t phy, uint8_t port, const uint8_t* address, const uint8_t* request,
               uint32_t requestLength, uint8_t* response, size_t responseSize, uint32_t* responseBytes = nullptr);

// The IOC number of an open descriptor in the handle table; false when it has no entry.
bool iocOf(int fd, uint32_t& ioc);

}  // namespace sas
