// The NIC drivers of the simulated machine: what each network interface's driver reports,
// read from the machine's "nics" section. The classic driver nodes (platform/nicnodes) and the
// native drivers behind the management library (platform/vmkmgmt) both answer from this view.
//
// The "nics" section (beside "hostEndpoints" and "ethernetPorts", the hypervisor's own lists):
//   interfaces      list, one per network interface, of
//     name             the hypervisor's interface name ("vmnic0"; required)
//     address          the PCI function's address text as the PCI list writes it ("0000:02:00.0");
//                      native Emulex drivers are addressed by it
//     family           "classic", "emulex" or "mellanox"; default from the vendor of the PCI
//                      function at `address` (0x10DF, 0x19A2 Emulex; 0x15B3 Mellanox; else classic)
//     driver, driverVersion, firmwareVersion   driver texts (any length; the drivers cut them to
//                      their fields without a terminator when they fill a field)
//     busInfo          the classic driver's bus text; default `address`
//     link             "up" (default), "down" or "unknown"
//     speed            Mb/s (default 1000 while the link is up, "unknown" while it is not); a
//                      number, or "unknown"
//     duplex           "full" (default), "half" or "unknown"
//     port             the ethtool port (connector) code; default 0 (twisted pair)
//     autoneg          bool; default true
//     wolSupported, wolEnabled   wake-on-LAN masks; default 0
//     sampleInterval   interrupt-coalescing sample interval; default 0
//     mac              current address "aa:bb:cc:dd:ee:ff" (separators optional);
//                      default 02:1d:9a and the interface number
//     permanentMac     default `mac`
//     statistics       list of [name, value] or [name, value, rate] or {name, value, rate}:
//                      the driver's statistics in driver order; a value rises by `rate` per
//                      second of the host clock (ORN::hostTime) since `nics.countersSince`
//     inject           test controls of this interface's driver:
//       open, GDRVINFO, GLINK, GSET, GSSET_INFO, GSTRINGS, GSTATS, GPERMADDR, GCOALESCE, GWOL,
//       SIOCGIFHWADDR  errno that the classic node's open or command fails with
//       countSkew      {command: n}: the statistic count that command reports is off by n
//                      (GDRVINFO, GSSET_INFO, GSTRINGS, GSTATS)
//       invoke         {callback id: result} the native management call returns that result
//       status         {callback id: status} the native driver sets that request status
//       counts         {count, names, values}: the counts the native count, names and values
//                      replies carry (default: the number of statistics)
//   countersSince   epoch seconds the statistic rates count from; default: the first time a
//                   counter is read in the process
//   vmkdriverExtra  further names written into the driver node directory (test control)
//   dhcpLeases      list of DHCP lease directory entries {name, text, kind, target}; kind
//                   "file" (default), "fifo", "symlink" (to `target`) or "directory". Without
//                   the key the lease directory does not exist.
//   vmkmgmt         {initResult: {"emulex"|"mellanox": result}}: vmk_MgmtUserInit of that
//                   family's interface returns the result (test control)
//
// Writers (platform/hwsim/writers/NicFiles.cpp) keep the host's files in step with the section:
//   "/vmfs/devices/char/vmkdriver/"  one empty entry per classic interface and per
//                                    vmkdriverExtra name; other entries naming "vmnic" go
//   "/var/lib/dhcp"                  exactly the dhcpLeases entries
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hwsim::nics {

enum class Family { Classic, Emulex, Mellanox };
enum class Link { Up, Down, Unknown };

inline constexpr uint32_t kUnknownSpeed = 0xFFFFFFFF;

struct Statistic {
    std::string name;
    uint64_t value = 0;  // at the host clock's present time
};

struct Interface {
    std::string name;
    std::string address;
    Family family = Family::Classic;
    std::string driver, driverVersion, firmwareVersion, busInfo;
    Link link = Link::Up;
    uint32_t speed = 1000;  // Mb/s, kUnknownSpeed when unknown
    int duplex = 1;         // 0 half, 1 full, -1 unknown
    uint32_t port = 0;
    bool autoneg = true;
    uint32_t wolSupported = 0, wolEnabled = 0;
    uint32_t sampleInterval = 0;
    std::array<uint8_t, 6> mac{}, permanentMac{};
    std::vector<Statistic> statistics;
    nlohmann::json inject = nlohmann::json::object();

    // The errno, result or status injected under inject[group][key] (inject[key] when group is
    // empty); 0 when none is.
    long injected(const std::string& group, const std::string& key) const;
};

// Every interface of the current machine, in listing order.
std::vector<Interface> interfaces();
// The same for a given description.
std::vector<Interface> interfacesOf(const nlohmann::json& machine);
// The first interface of that name (of that family, when given).
std::optional<Interface> byName(const std::string& name, std::optional<Family> family = std::nullopt);
// The first interface of that family whose PCI address text equals `address`.
std::optional<Interface> byAddress(Family family, const std::string& address);

// The management-library init result injected for a family ("emulex", "mellanox"); 0 when none.
long initResult(const std::string& family);

// The family the vendor id gives.
Family familyOfVendor(unsigned long vendorId);

}  // namespace hwsim::nics
