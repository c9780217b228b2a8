// Build-time settings: values the system needs that no outside source gives. They are listed in
// README.md; change them here only.
#pragma once

#include <cstdint>
#include <string_view>

namespace ORN::Settings {

// The maker's PCI vendor id (subsystem vendor of its own adapters and management processor).
inline constexpr uint16_t kMakerPciVendorId = 0x1D9A;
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

}  // namespace ORN::Settings
