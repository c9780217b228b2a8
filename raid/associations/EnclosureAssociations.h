// A storage enclosure in the RAID model: its location, processor and the processor's firmware,
// its drive cage with the cage's location and the packages of the drives in the cage; the
// enclosure in the controller's package, the processor in the array system. One declaration
// each, ends in key order.
#pragma once

#include "SoftwareStatus.h"

namespace ORN {

class ORN_QRArraySystem;
class ORN_QRDiskPhysicalPackage;
class ORN_QRDriveCage;
class ORN_QRDriveCageLocation;
class ORN_QREnclosureFirmware;
class ORN_QRPhysicalPackage;
class ORN_QRStorageEnclosure;
class ORN_QRStorageEnclosureLocation;
class ORN_QRStorageEnclosureProcessor;

using ORN_QRPhysicalPackageStorageEnclosure = Association<"ORN_QRPhysicalPackageStorageEnclosure",
                                                          Own<"PartComponent", ORN_QRStorageEnclosure>,
                                                          Own<"GroupComponent", ORN_QRPhysicalPackage>>;
using ORN_QRStorageEnclosureEnclosureLocation = Association<"ORN_QRStorageEnclosureEnclosureLocation",
                                                            Own<"PhysicalLocation", ORN_QRStorageEnclosureLocation>,
                                                            Own<"Element", ORN_QRStorageEnclosure>>;
using ORN_QRStorageEnclosureStorageEnclosureProcessor =
    Association<"ORN_QRStorageEnclosureStorageEnclosureProcessor", Own<"Dependent", ORN_QRStorageEnclosureProcessor>,
                Own<"Antecedent", ORN_QRStorageEnclosure>>;
using ORN_QRArraySystemStorageEnclosureProcessor =
    Association<"ORN_QRArraySystemStorageEnclosureProcessor", Own<"GroupComponent", ORN_QRArraySystem>,
                Own<"PartComponent", ORN_QRStorageEnclosureProcessor>>;
using ORN_QRStorageEnclosureProcessorEnclosureFirmware =
    SoftwareStatusAssociation<"ORN_QRStorageEnclosureProcessorEnclosureFirmware",
                              Own<"Dependent", ORN_QRStorageEnclosureProcessor>,
                              Own<"Antecedent", ORN_QREnclosureFirmware>>;
using ORN_QRDriveCageDriveCageLocation = Association<"ORN_QRDriveCageDriveCageLocation",
                                                     Own<"PhysicalLocation", ORN_QRDriveCageLocation>,
                                                     Own<"Element", ORN_QRDriveCage>>;
using ORN_QRStorageEnclosureDriveCage = Association<"ORN_QRStorageEnclosureDriveCage",
                                                    Own<"PartComponent", ORN_QRDriveCage>,
                                                    Own<"GroupComponent", ORN_QRStorageEnclosure>>;
using ORN_QRDriveCageDiskPhysicalPackage = Association<"ORN_QRDriveCageDiskPhysicalPackage",
                                                       Own<"PartComponent", ORN_QRDiskPhysicalPackage>,
                                                       Own<"GroupComponent", ORN_QRDriveCage>>;

}  // namespace ORN
