// ORN::ORNPhysloc: the physical-location service. Static operations only.
//
// Turns PCI addresses into 8-byte locations and locations into location strings
// ("##-##-##-##-##-##-##-##", byte 7 first), readable hardware-location texts, unique ids and
// the indexed location arrays of the location classes. It shares one PCI inventory and one
// management-controller handle per process, each counted by references: callers take them with
// init() when they start and give them back with close() when they end (255: both sides,
// 2: the controller side only). Users hold a PhyslocReference (PhyslocReference.h) in place of
// the pair, which gives back only the sides its init got.
//
// The platform tests (isTorvaZindle, use_vessa6ProcessorNumbers, chk_ifSmBiosScanned) live in
// the small library platformid, which both the PCI inventory and this service link; the rest
// lives in slotmapper. No operation throws.
#pragma once

#include "mgmtport/mgmtport.h"
#include "pci/pcidev.h"

#include <string>
#include <vector>

namespace ORN {

class ORNPhysloc {
public:
    ORNPhysloc() = delete;

    // Bit 0 (1): take a reference on the shared PCI inventory; bit 1 (2): on the controller
    // handle. Returns the number of sides that failed (only the controller side can).
    static int init(int const& flags);
    // Gives back the references that the bits name. Returns 0.
    static int close(int const& flags);
    static bool isPCIInit();  // the shared inventory exists
    static bool isBMCInit();  // the controller handle is open

    // Platform identification (platformid): facts read once per process from SMBIOS.
    static void chk_ifSmBiosScanned();
    // The maker's partitioned platform (SMBIOS product family is one of its family texts).
    static bool isTorvaZindle();
    // Memory boards are numbered as processor boards.
    static bool use_vessa6ProcessorNumbers();

    // Location string of a PCI function; kind 0x8F with every other byte 0xFF when the
    // inventory does not know it. The first call keeps a reference on both sides for the life
    // of the process.
    static std::string getPhyslocStrFromPCITuple(pcidev_t const& pci);
    static physloc_t getPhyslocFromPCITuple(pcidev_t const& pci);

    // Hardware-location text; "Unknown Physical Location" when the controller cannot be opened.
    static std::string physlocToHWLocation(physloc_t const& location);
    // The same for a location string, or an error text when it is no location.
    static std::string physlocToHWLocation(std::string const& locationString);

    // "VTQ:" name ":" and the location's numbers outermost first joined by "-" (then "-CELL"
    // for a cell, "-IOC" for kind 0x64), or the fallback when the location gives no number.
    static std::string physlocToUniqueID(std::string const& name, physloc_t const& location,
                                         int const& fallback);

    // Appends the location's numbers (innermost first) and their location-type codes. 0, 1 when
    // the two vectors differ in length afterwards, 2 (nothing appended) when the controller
    // cannot be opened.
    static int createLocationInfoVectors(physloc_t const& location, std::vector<std::string>* numbers,
                                         std::vector<unsigned short>* codes, bool shortForm);
    static int createLocationInfoVectors(std::string const& locationString, std::vector<std::string>* numbers,
                                         std::vector<unsigned short>* codes);

    // One reference of one side.
    static int _pci_common_initialize();
    static int _pci_common_destructor();
    static int _bmc_common_initialize();
    static int _bmc_common_destructor();
};

}  // namespace ORN
