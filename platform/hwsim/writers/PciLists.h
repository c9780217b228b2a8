// The hypervisor's PCI listings and the PCI name databases, generated from the machine's "pci"
// section into the host root:
//   "/opt/vte/vte-orn/pcilist.txt"   one entry per function, in the hypervisor's listing layout
//   "/opt/vte/vte-orn/niclist.txt"   the NIC list (one line per network port)
//   "/etc/vmware/pci.ids" and "/usr/share/hwdata/default.pciids.d/pci.ids"   the system's pci.ids
//   "/usr/share/hwdata/default.pciids.d/veltron.ids"   the maker's adapter names
//   "/usr/share/hwdata/driver.pciids.d/"               (created empty)
//   "/opt/vte/vte-orn/vte_pci.ids"                     the management processor's names
//
// The "pci" section:
//   layout          "standard" (default) or "partitioned" (the partitioned platform's listing,
//                   which carries each function's parent device)
//   nameDatabases   false: install no name database (tests that bring their own); default true
//   functions       list, in listing order, of
//     address          "SSSS:BB:DD.F" (hexadecimal; required, an entry without it is left out)
//     vendorId, deviceId, subVendorId, subDeviceId, class (base class << 8 | sub-class),
//     progIf, revision, interruptLine
//                      numbers or texts such as "0x15b3"
//     vmkName          the hypervisor's device name ("vmnic4", "vmhba1"; empty or absent: none)
//     module           driver module name (default "None")
//     physicalSlot     slot number (absent: none, written as 4294967295)
//     slotDescription  default "PCIe Slot N" for a slotted function, else empty
//     resetMethod      default "Bridge reset" for class 6, else "Function reset"
//     parent           parent device address "SSSS:BB:DD.F" (the root port), empty for none
//     vendorName, deviceName, className   texts shown in the listing only
//     nicPorts         the function's network ports in the NIC list: names, or objects
//                      {name, mac, speed, link ("Up"/"Down"), mtu, description}; default: the
//                      vmkName when it starts with "vmnic"
//   listOverride    (test control) a text written as pcilist.txt instead of the generated one
//   nicListOverride (test control) a text written as niclist.txt instead of the generated one
//   noPciList, noNicList  (test controls) true: the file is not written (and removed)
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace hwsim::pcilists {

// The listing texts for a "pci" section (exposed for tests and fuzz seeds).
std::string pciListText(const nlohmann::json& pci);
std::string nicListText(const nlohmann::json& pci);

}  // namespace hwsim::pcilists
