// The RAID controller's own structure: the array system with its package, firmware, port and
// array controllers, DA port, SCSI endpoint and protocol controller, their locations, the driver
// identity and the licences; the host's computer system and the controller's PCI device are
// other providers' paths. One declaration each, ends in key order.
#pragma once

#include "SoftwareStatus.h"

#include <CmpiCpp/CmpiObjectPath.h>

namespace ORN {

// Forward declarations are enough here because the aliases use these types only as template
// arguments and the class below takes a pointer. The array controller is a part of the array
// system and depends on its own package and on a licence.
class ORN_QRArrayController;
// Linked to the array controller's package, not to the array controller; getting from one to the
// other takes two associations through that package.
class ORN_QRArrayControllerLocation;
// Sits between three others: it carries the array controller, is a part of ORN_QRPhysicalPackage
// and is the element its location refers to.
class ORN_QRArrayControllerPhysicalPackage;
// The hub of this header. It is the group for the array controller, DA port and protocol
// controller, but itself a part of the host's computer system, whose end is a foreign path.
class ORN_QRArraySystem;
// Despite the name, its one link here is to ORN_QRPhysicalPackage, so the array system reaches its
// location through the package.
class ORN_QRArraySystemLocation;
// A part of the array system, and the antecedent on which the SCSI protocol endpoint depends.
class ORN_QRDAPort;
// Linked to the array system twice: as Antecedent in an association of the software status kind,
// and as InstalledSoftware in a plain one. A change to how firmware is linked has to consider
// both.
class ORN_QRFirmware;
// Attached to the array controller rather than to the array system, unlike the firmware and the
// driver identity.
class ORN_QRLicense;
// The antecedent of both the array system and the port controller. It is also a part of the
// product, the group that holds the array controller's package, and the element of the array
// system's location.
class ORN_QRPhysicalPackage;
// Its role changes between two similar links: it is SystemElement opposite the array system but
// SameElement opposite the PCI device. Role names therefore cannot be carried over from one to the
// other.
class ORN_QRPortController;
// Appears in one link only, as the group above the physical package; it has no direct link to the
// array system.
class ORN_QRProduct;
// A part of the array system, and the managed element that the SCSI protocol endpoint gives access
// to.
class ORN_QRSCSIProtocolController;
// Takes part in three links: it depends on the array system and on the DA port, and is the
// AvailableSAP of the protocol controller.
class ORN_QRSCSIProtocolEndpoint;
// Follows the same pattern as the firmware, with one installed-software link and one software
// status link, both to the array system.
class ORN_QRSoftwareIdentityDriver;

using ORN_QRComputerSystemArraySystem = Association<"ORN_QRComputerSystemArraySystem", Foreign<"GroupComponent">,
                                                    Own<"PartComponent", ORN_QRArraySystem>>;
using ORN_QRPhysicalPackageArraySystem = Association<"ORN_QRPhysicalPackageArraySystem",
                                                     Own<"Dependent", ORN_QRArraySystem>,
                                                     Own<"Antecedent", ORN_QRPhysicalPackage>>;
using ORN_QRFirmwareArraySystem = SoftwareStatusAssociation<"ORN_QRFirmwareArraySystem",
                                                            Own<"Dependent", ORN_QRArraySystem>,
                                                            Own<"Antecedent", ORN_QRFirmware>>;
using ORN_QRArraySystemFirmware = Association<"ORN_QRArraySystemFirmware", Own<"System", ORN_QRArraySystem>,
                                              Own<"InstalledSoftware", ORN_QRFirmware>>;
using ORN_QRArraySystemPortController = Association<"ORN_QRArraySystemPortController",
                                                    Own<"SameElement", ORN_QRArraySystem>,
                                                    Own<"SystemElement", ORN_QRPortController>>;
using ORN_QRPhysicalPackagePortController = Association<"ORN_QRPhysicalPackagePortController",
                                                        Own<"Dependent", ORN_QRPortController>,
                                                        Own<"Antecedent", ORN_QRPhysicalPackage>>;
using ORN_QRComputerSystemPortController = Association<"ORN_QRComputerSystemPortController",
                                                       Foreign<"GroupComponent">,
                                                       Own<"PartComponent", ORN_QRPortController>>;
using ORN_QRProductPhysicalPackage = Association<"ORN_QRProductPhysicalPackage", Own<"GroupComponent", ORN_QRProduct>,
                                                 Own<"PartComponent", ORN_QRPhysicalPackage>>;
using ORN_QRPhysicalPackageArraySystemLocation =
    Association<"ORN_QRPhysicalPackageArraySystemLocation", Own<"PhysicalLocation", ORN_QRArraySystemLocation>,
                Own<"Element", ORN_QRPhysicalPackage>>;
using ORN_QRArraySystemArrayController = Association<"ORN_QRArraySystemArrayController",
                                                     Own<"GroupComponent", ORN_QRArraySystem>,
                                                     Own<"PartComponent", ORN_QRArrayController>>;
using ORN_QRArrayControllerPhysicalPackageArrayController =
    Association<"ORN_QRArrayControllerPhysicalPackageArrayController", Own<"Dependent", ORN_QRArrayController>,
                Own<"Antecedent", ORN_QRArrayControllerPhysicalPackage>>;
using ORN_QRPhysicalPackageArrayControllerPhysicalPackage =
    Association<"ORN_QRPhysicalPackageArrayControllerPhysicalPackage",
                Own<"PartComponent", ORN_QRArrayControllerPhysicalPackage>, Own<"GroupComponent", ORN_QRPhysicalPackage>>;
using ORN_QRArrayControllerPhysicalPackageArrayControllerLocation =
    Association<"ORN_QRArrayControllerPhysicalPackageArrayControllerLocation",
                Own<"PhysicalLocation", ORN_QRArrayControllerLocation>,
                Own<"Element", ORN_QRArrayControllerPhysicalPackage>>;
using ORN_QRArraySystemDAPort = Association<"ORN_QRArraySystemDAPort", Own<"GroupComponent", ORN_QRArraySystem>,
                                            Own<"PartComponent", ORN_QRDAPort>>;
using ORN_QRArraySystemSCSIProtocolEndpoint = Association<"ORN_QRArraySystemSCSIProtocolEndpoint",
                                                          Own<"Antecedent", ORN_QRArraySystem>,
                                                          Own<"Dependent", ORN_QRSCSIProtocolEndpoint>>;
using ORN_QRDAPortSCSIProtocolEndpoint = Association<"ORN_QRDAPortSCSIProtocolEndpoint",
                                                     Own<"Dependent", ORN_QRSCSIProtocolEndpoint>,
                                                     Own<"Antecedent", ORN_QRDAPort>>;
using ORN_QRArraySystemSCSIProtocolController = Association<"ORN_QRArraySystemSCSIProtocolController",
                                                            Own<"GroupComponent", ORN_QRArraySystem>,
                                                            Own<"PartComponent", ORN_QRSCSIProtocolController>>;
using ORN_QRSCSIProtocolEndpointSCSIProtocolController =
    Association<"ORN_QRSCSIProtocolEndpointSCSIProtocolController", Own<"AvailableSAP", ORN_QRSCSIProtocolEndpoint>,
                Own<"ManagedElement", ORN_QRSCSIProtocolController>>;

using ORN_QRInstalledSoftwareIdentityDriver = Association<"ORN_QRInstalledSoftwareIdentityDriver",
                                                          Own<"System", ORN_QRArraySystem>,
                                                          Own<"InstalledSoftware", ORN_QRSoftwareIdentityDriver>>;
using ORN_QRElementSoftwareIdentityDriver = SoftwareStatusAssociation<"ORN_QRElementSoftwareIdentityDriver",
                                                                      Own<"Dependent", ORN_QRArraySystem>,
                                                                      Own<"Antecedent", ORN_QRSoftwareIdentityDriver>>;
// A licence is linked by its path alone, which never carries its key value.
using ORN_QRArrayControllerLicense = Association<"ORN_QRArrayControllerLicense", Own<"Dependent", ORN_QRArrayController>,
                                                 Own<"Antecedent", ORN_QRLicense>>;

// The port controller is the controller's PCI device, whichever provider serves that device; a
// controller without PCI data still gets the link, to the path built for that case.
class ORN_QRPortControllerPCIDevice
    : public Association<"ORN_QRPortControllerPCIDevice", Foreign<"SystemElement">,
                         Own<"SameElement", ORN_QRPortController>> {
public:
    // The arguments follow the order of the template's ends, foreign first. The device is passed
    // as an object path because no element class of this model stands for it, while the port
    // controller is passed as an element pointer.
    ORN_QRPortControllerPCIDevice(Logger& logger, const std::string& nameSpace, const CmpiCpp::CmpiObjectPath& pciDevice,
                                  ORN_QRPortController* portController);
};

}  // namespace ORN
