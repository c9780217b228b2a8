// The physical-drive side of a controller: each drive with its extent, firmware, package,
// location, statistics and target endpoints; the extents under volumes and redundancy sets, the
// spares; the initiator-target-logical-unit path of each drive path; the drive carrier's
// firmware images. One declaration each, ends in key order.
#pragma once

#include "SoftwareStatus.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

// Groups the drives and their extents, and is the System on which both carrier firmware images are
// installed. The drive's own firmware has no such link here and is reached through the drive.
class ORN_QRArraySystem;
// The centre of the drive side: its extent depends on it, while it depends on its package and on
// three kinds of firmware, its own and the two carrier images.
class ORN_QRDiskDrive;
// Has a single link, of the software status kind, to the drive; the carrier images below have an
// installed-software link as well.
class ORN_QRDiskDriveFirmware;
// Locates the package, not the drive. From a drive, follow the package link first and then the
// location link.
class ORN_QRDiskDriveLocation;
// Joins the drive to its location, and is also the part that a drive cage holds in
// EnclosureAssociations.h.
class ORN_QRDiskPhysicalPackage;
// Used here only as the Initiator of a drive path; its links to the port and array system are in
// SASAssociations.h.
class ORN_QRISASSCSIProtocolEndpoint;
// Reached from the drive alone, as the Stats end opposite ManagedElement.
class ORN_QRMediaAccessStatData;
// Plays the most roles here, so the association decides what an extent means: it can be a volume's
// antecedent, a set's member, a spare or a logical unit. In ORN_QRSpareExtentStorageExtent both
// ends have this type, so the compiler cannot catch a spare and a data extent given in the wrong
// order.
class ORN_QRStorageExtent;
// Linked to extents in two ways: data extents as Member of the Collection, spares as Antecedent of
// the Dependent set. An extent's role in the set is told by the association, not by its type.
class ORN_QRStorageRedundancySet;
// Depends directly on its extents; no association in this header ties it to a redundancy set.
class ORN_QRStorageVolume;
// Both a drive's access point and the Target of a drive path. The declaration is enough for the
// pointer kept below, but calling getPathState needs the full class, which the source file
// includes.
class ORN_QRTSASSCSIProtocolEndpoint;
// Has two links: a software status one to the drive and an installed-software one to the array
// system.
class ORN_QRTavelDriveCarrierAppFirmware;
// Linked in the same two ways as the App image, through associations of its own, so the two images
// stay distinct.
class ORN_QRTavelDriveCarrierBootldrFirmware;

using ORN_QRArraySystemDiskDrive = Association<"ORN_QRArraySystemDiskDrive", Own<"GroupComponent", ORN_QRArraySystem>,
                                               Own<"PartComponent", ORN_QRDiskDrive>>;
using ORN_QRArraySystemStorageExtent = Association<"ORN_QRArraySystemStorageExtent",
                                                   Own<"GroupComponent", ORN_QRArraySystem>,
                                                   Own<"PartComponent", ORN_QRStorageExtent>>;
using ORN_QRDiskDriveStorageExtent = Association<"ORN_QRDiskDriveStorageExtent", Own<"Antecedent", ORN_QRDiskDrive>,
                                                 Own<"Dependent", ORN_QRStorageExtent>>;
using ORN_QRDiskDriveDiskDriveFirmware = SoftwareStatusAssociation<"ORN_QRDiskDriveDiskDriveFirmware",
                                                                   Own<"Dependent", ORN_QRDiskDrive>,
                                                                   Own<"Antecedent", ORN_QRDiskDriveFirmware>>;
using ORN_QRDiskPhysicalPackageDiskDrive = Association<"ORN_QRDiskPhysicalPackageDiskDrive",
                                                       Own<"Dependent", ORN_QRDiskDrive>,
                                                       Own<"Antecedent", ORN_QRDiskPhysicalPackage>>;
using ORN_QRDiskPhysicalPackageDiskDriveLocation =
    Association<"ORN_QRDiskPhysicalPackageDiskDriveLocation", Own<"PhysicalLocation", ORN_QRDiskDriveLocation>,
                Own<"Element", ORN_QRDiskPhysicalPackage>>;
using ORN_QRDiskDriveMediaAccessStatData = Association<"ORN_QRDiskDriveMediaAccessStatData",
                                                       Own<"ManagedElement", ORN_QRDiskDrive>,
                                                       Own<"Stats", ORN_QRMediaAccessStatData>>;
using ORN_QRDiskDriveTSASSCSIProtocolEndpoint = Association<"ORN_QRDiskDriveTSASSCSIProtocolEndpoint",
                                                            Own<"AvailableSAP", ORN_QRTSASSCSIProtocolEndpoint>,
                                                            Own<"ManagedElement", ORN_QRDiskDrive>>;
using ORN_QRStorageExtentStorageVolume = Association<"ORN_QRStorageExtentStorageVolume",
                                                     Own<"Dependent", ORN_QRStorageVolume>,
                                                     Own<"Antecedent", ORN_QRStorageExtent>>;
using ORN_QRStorageRedundancySetStorageExtent = Association<"ORN_QRStorageRedundancySetStorageExtent",
                                                            Own<"Collection", ORN_QRStorageRedundancySet>,
                                                            Own<"Member", ORN_QRStorageExtent>>;
using ORN_QRSpareExtentStorageRedundancySet = Association<"ORN_QRSpareExtentStorageRedundancySet",
                                                          Own<"Dependent", ORN_QRStorageRedundancySet>,
                                                          Own<"Antecedent", ORN_QRStorageExtent>>;
// The spare's extent, then the extent of the data drive it stands in for.
using ORN_QRSpareExtentStorageExtent = Association<"ORN_QRSpareExtentStorageExtent",
                                                   Own<"Antecedent", ORN_QRStorageExtent>,
                                                   Own<"Dependent", ORN_QRStorageExtent>>;

using ORN_QRTavelDrvCarrierAppElementFirmwareIdentity =
    SoftwareStatusAssociation<"ORN_QRTavelDrvCarrierAppElementFirmwareIdentity", Own<"Dependent", ORN_QRDiskDrive>,
                              Own<"Antecedent", ORN_QRTavelDriveCarrierAppFirmware>>;
using ORN_QRTavelDrvCarrierBootldrElementFirmwareIdentity =
    SoftwareStatusAssociation<"ORN_QRTavelDrvCarrierBootldrElementFirmwareIdentity", Own<"Dependent", ORN_QRDiskDrive>,
                              Own<"Antecedent", ORN_QRTavelDriveCarrierBootldrFirmware>>;
using ORN_QRTavelDrvCarrierAppInstalledFirmwareIdentity =
    Association<"ORN_QRTavelDrvCarrierAppInstalledFirmwareIdentity", Own<"System", ORN_QRArraySystem>,
                Own<"InstalledSoftware", ORN_QRTavelDriveCarrierAppFirmware>>;
using ORN_QRTavelDrvCarrierBootldrInstalledFirmwareIdentity =
    Association<"ORN_QRTavelDrvCarrierBootldrInstalledFirmwareIdentity", Own<"System", ORN_QRArraySystem>,
                Own<"InstalledSoftware", ORN_QRTavelDriveCarrierBootldrFirmware>>;

// One SAS path from the controller's initiator endpoint to a drive's target endpoint, with the
// drive's extent as its logical unit. State is the path status the target endpoint holds, read
// again at each request.
class ORN_QRSCSIInitiatorTargetLogicalUnitPath
    : public MultiAssociation<"ORN_QRSCSIInitiatorTargetLogicalUnitPath",
                              Own<"Initiator", ORN_QRISASSCSIProtocolEndpoint>,
                              Own<"Target", ORN_QRTSASSCSIProtocolEndpoint>, Own<"LogicalUnit", ORN_QRStorageExtent>> {
public:
    // The ends are given in the template's order: initiator, target, logical unit. The target must
    // not be null, since addProperties uses it without a check.
    ORN_QRSCSIInitiatorTargetLogicalUnitPath(Logger& logger, const std::string& nameSpace,
                                             ORN_QRISASSCSIProtocolEndpoint* initiator,
                                             ORN_QRTSASSCSIProtocolEndpoint* target, ORN_QRStorageExtent* logicalUnit);

protected:
    // Adds State to the instance it is given; the value is fetched on each call and not stored in
    // this object.
    void addProperties(CmpiCpp::CmpiInstance& instance) override;

private:
    // Kept beside the ends given to the base so that addProperties can query it. This class does
    // not delete it, so the endpoint has to outlive the association.
    ORN_QRTSASSCSIProtocolEndpoint* _target;
};

}  // namespace ORN
