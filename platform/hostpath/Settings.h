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

}  // namespace ORN::Settings
