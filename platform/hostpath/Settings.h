// Build-time settings: values the system needs that no outside source gives. They are listed in
// README.md; change them here only.
#pragma once

#include <cstdint>
#include <string_view>

namespace ORN::Settings {

// The maker's PCI vendor id (subsystem vendor of its own adapters and management processor).
inline constexpr uint16_t kMakerPciVendorId = 0x1D9A;
// The maker's second PCI vendor id, the subsystem vendor of its older RAID boards.
inline constexpr uint16_t kMakerSecondPciVendorId = 0x1E7A;
// The maker's IPMI manufacturer id, as the management processor reports it.
inline constexpr uint32_t kMakerIpmiManufacturerId = 0x00B85C;
// SMBIOS product-family texts of the maker's partitioned platform.
inline constexpr const char* kPartitionedFamilies[3] = {"ProServ TZ8", "ProServ TZ16", "ProServ TZ32"};
// The one test of a product family against those texts (exact, case as written), shared by every
// reader of the platform so that none can disagree with another.
inline constexpr bool isPartitionedFamily(std::string_view family) {
    for (const char* f : kPartitionedFamilies)
        if (family == f) return true;
    return false;
}
// The server line's generation word, upper case (product names such as "ProServ RS260 Gen9").
inline constexpr const char* kServerGenerationWord = "GEN";
// The maker's enterprise OID prefix under which trap numbers and variable bindings are sent.
inline constexpr const char* kEnterpriseOidPrefix = "1.3.6.1.4.1.47196";

// One row of the power controller firmware names: the system product names it matches and the
// firmware name it selects. The substrings are case-sensitive; unused entries are null.
struct PowerPicRow {
    bool needsAll;              // every substring must appear in the product name, else any one
    const char* substrings[3];  // one to three
    const char* name;           // "PowerPIC-..."
};
// Tried in this order on the system product name; the first row that matches names the firmware.
inline constexpr PowerPicRow kPowerPicRows[5] = {
    {false, {"RS160", "RS180", "SD560"}, "PowerPIC-RS1"},  // three models
    {false, {"Gen8", nullptr, nullptr}, "PowerPIC-G8"},    // a generation
    {false, {"BL470", nullptr, nullptr}, "PowerPIC-BL4"},  // a model
    {true, {"ProServ TZ", "Gen9", nullptr}, "PowerPIC-TZ9"},  // a product line of a generation
    {false, {"RS360", nullptr, nullptr}, "PowerPIC-RS3"},  // a model
};

// The maker's part numbers of its Fibre Channel cards, by PCI ids: the key is the vendor, device,
// subsystem vendor and subsystem device id, four lower-case hexadecimal digits each; the part
// number has 10 characters. Placeholders until the maker's table is supplied, the first the
// built-in server's card.
struct FcPartNumberRow {
    const char* key;
    const char* partNumber;
};
inline constexpr FcPartNumberRow kFcPartNumbers[12] = {
    {"10dfe3001d9a8706", "VT00FC0001"}, {"10dfe3001d9a8707", "VT00FC0002"}, {"10dff4001d9a8708", "VT00FC0003"},
    {"10dff4001d9a8709", "VT00FC0004"}, {"10dff1001d9a8710", "VT00FC0005"}, {"10dff1001d9a8711", "VT00FC0006"},
    {"107725321d9a8712", "VT00FC0007"}, {"107725321d9a8713", "VT00FC0008"}, {"107725611d9a8714", "VT00FC0009"},
    {"107725611d9a8715", "VT00FC0010"}, {"107720711d9a8716", "VT00FC0011"}, {"107720711d9a8717", "VT00FC0012"},
};

// Bounds of a firmware package installation: what one download may bring, its detached signature,
// the archive inflated, one entry of it and how many entries, how long one transfer may take and
// how long it may stay below one byte a second. Read through installerLimits() (InstallerLimits.h).
inline constexpr uint64_t kInstallerDownloadBytes = 512ull << 20;
inline constexpr uint64_t kInstallerSignatureBytes = 64ull << 10;
inline constexpr uint64_t kInstallerInflatedBytes = 1ull << 30;
inline constexpr uint64_t kInstallerEntryBytes = 512ull << 20;
inline constexpr uint32_t kInstallerEntries = 10000;
inline constexpr long kInstallerTransferSeconds = 30 * 60;
inline constexpr long kInstallerLowSpeedSeconds = 60;
inline constexpr long kInstallerLowSpeedBytesPerSecond = 1;

// How long a plug-in's cleanup waits for the threads it stops (an installer job's step, the RAID
// event monitors) before it answers "do not unload". Read through threadStopBound() (ThreadStops.h).
inline constexpr long kThreadStopSeconds = 20;

// The maker's SAS HBA models by CSMI board id (PCI subsystem device id << 16 | subsystem vendor
// id) and the HBA type code each selects; any other board id is type 2. Placeholder rows: the
// maker's real board ids are not known here (the built-in server's HBA, 0x0A221D9A, is one).
struct SasBoardRow {
    uint32_t boardId;
    uint8_t hbaType;  // 3 to 13
};
inline constexpr SasBoardRow kSasBoardIds[14] = {
    {0x32281D9A, 3},  {0x32291D9A, 3},  {0x322A1D9A, 3},  {0x322B1D9A, 3},  {0x32431D9A, 4},
    {0x32441D9A, 5},  {0x32451D9A, 6},  {0x32461D9A, 7},  {0x32471D9A, 8},  {0x0A221D9A, 9},
    {0x0A231D9A, 10}, {0x0A241D9A, 11}, {0x0A251D9A, 12}, {0x0A261D9A, 13},
};

// Product identifications of the maker's external SAS storage arrays, each compared as a prefix
// of an enclosure's INQUIRY product identification over its length. Placeholders.
struct StorageArrayPrefix {
    const char* product;
    unsigned length;
};
inline constexpr StorageArrayPrefix kStorageArrayProducts[5] = {
    {"VTSA-2040", 9}, {"VTSA-2060", 9}, {"VTSA-2070", 9}, {"VTSA-2040 G2", 12}, {"VTSA-2060 G2", 12},
};

}  // namespace ORN::Settings
