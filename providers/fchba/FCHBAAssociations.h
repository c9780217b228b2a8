// The Fibre Channel HBA provider's associations, one declaration each; ends in key order. Ends of
// this provider are its objects, so an association's path follows the keys of its ends when a
// refill changes them; the PCI device and the hosting computer system are other providers' paths.
// The port's membership of the status collection also carries its Included flag, writable through
// modifyInstance.
#pragma once

#include "framework/Association.h"
#include "framework/IncludedFilter.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

class ORN_FCHBAComputerSystem;
class ORN_FCHBAFCPort;
class ORN_FCHBAFCPortStatistics;
class ORN_FCHBAFirmwareIdentityBIOS;
class ORN_FCHBAFirmwareIdentityFW;
class ORN_FCHBAGroupSystemSpecificCollection;
class ORN_FCHBALocation;
class ORN_FCHBALogicalPortGroup;
class ORN_FCHBAPhysicalPackage;
class ORN_FCHBAPortController;
class ORN_FCHBAProduct;
class ORN_FCHBASCSIProtocolController;
class ORN_FCHBASCSIProtocolEndpoint;
class ORN_FCHBASoftwareIdentityDrv;

using ORN_FCHBAPortControllerPCIDevice = Association<"ORN_FCHBAPortControllerPCIDevice", Foreign<"SystemElement">,
                                                     Own<"SameElement", ORN_FCHBAPortController>>;
using ORN_FCHBAComputerSystemPortController =
    Association<"ORN_FCHBAComputerSystemPortController", Own<"GroupComponent", ORN_FCHBAComputerSystem>,
                Own<"PartComponent", ORN_FCHBAPortController>>;
using ORN_FCHBAPhysicalPackagePortController =
    Association<"ORN_FCHBAPhysicalPackagePortController", Own<"Dependent", ORN_FCHBAPortController>,
                Own<"Antecedent", ORN_FCHBAPhysicalPackage>>;
using ORN_FCHBAProductPhysicalComponent =
    Association<"ORN_FCHBAProductPhysicalComponent", Own<"GroupComponent", ORN_FCHBAProduct>,
                Own<"PartComponent", ORN_FCHBAPhysicalPackage>>;
using ORN_FCHBAPhysicalElementLocation =
    Association<"ORN_FCHBAPhysicalElementLocation", Own<"PhysicalLocation", ORN_FCHBALocation>,
                Own<"Element", ORN_FCHBAPhysicalPackage>>;
using ORN_FCHBASystemPackaging = Association<"ORN_FCHBASystemPackaging", Own<"Dependent", ORN_FCHBAComputerSystem>,
                                             Own<"Antecedent", ORN_FCHBAPhysicalPackage>>;
using ORN_FCHBAPortControllerFirmwareIdentityBIOS =
    Association<"ORN_FCHBAPortControllerFirmwareIdentityBIOS", Own<"Dependent", ORN_FCHBAPortController>,
                Own<"Antecedent", ORN_FCHBAFirmwareIdentityBIOS>>;
using ORN_FCHBAPortControllerFirmwareIdentityFW =
    Association<"ORN_FCHBAPortControllerFirmwareIdentityFW", Own<"Dependent", ORN_FCHBAPortController>,
                Own<"Antecedent", ORN_FCHBAFirmwareIdentityFW>>;
using ORN_FCHBASoftwareIdentityDrvPortController =
    Association<"ORN_FCHBASoftwareIdentityDrvPortController", Own<"Dependent", ORN_FCHBAPortController>,
                Own<"Antecedent", ORN_FCHBASoftwareIdentityDrv>>;
using ORN_FCHBAComputerSystemSoftwareIdentityDrv =
    Association<"ORN_FCHBAComputerSystemSoftwareIdentityDrv", Own<"InstalledSoftware", ORN_FCHBASoftwareIdentityDrv>,
                Own<"System", ORN_FCHBAComputerSystem>>;
using ORN_FCHBAPortControllerFCPort = Association<"ORN_FCHBAPortControllerFCPort", Own<"Dependent", ORN_FCHBAFCPort>,
                                                  Own<"Antecedent", ORN_FCHBAPortController>>;
using ORN_FCHBAComputerSystemFCPort =
    Association<"ORN_FCHBAComputerSystemFCPort", Own<"GroupComponent", ORN_FCHBAComputerSystem>,
                Own<"PartComponent", ORN_FCHBAFCPort>>;
using ORN_FCHBAFCPortFCPortStatistics =
    Association<"ORN_FCHBAFCPortFCPortStatistics", Own<"ManagedElement", ORN_FCHBAFCPort>,
                Own<"Stats", ORN_FCHBAFCPortStatistics>>;
using ORN_FCHBAComputerSystemLogicalPortGroup =
    Association<"ORN_FCHBAComputerSystemLogicalPortGroup", Own<"Antecedent", ORN_FCHBAComputerSystem>,
                Own<"Dependent", ORN_FCHBALogicalPortGroup>>;
using ORN_FCHBAFCPortLogicalPortGroup =
    Association<"ORN_FCHBAFCPortLogicalPortGroup", Own<"Collection", ORN_FCHBALogicalPortGroup>,
                Own<"Member", ORN_FCHBAFCPort>>;
using ORN_FCHBAGroupHostedCollection =
    Association<"ORN_FCHBAGroupHostedCollection", Own<"Dependent", ORN_FCHBAGroupSystemSpecificCollection>,
                Foreign<"Antecedent">>;
using ORN_FCHBAComputerSystemSCSIProtocolController =
    Association<"ORN_FCHBAComputerSystemSCSIProtocolController", Own<"GroupComponent", ORN_FCHBAComputerSystem>,
                Own<"PartComponent", ORN_FCHBASCSIProtocolController>>;
using ORN_FCHBAFCPortSCSIProtocolEndpoint =
    Association<"ORN_FCHBAFCPortSCSIProtocolEndpoint", Own<"Antecedent", ORN_FCHBAFCPort>,
                Own<"Dependent", ORN_FCHBASCSIProtocolEndpoint>>;
using ORN_FCHBASCSIProtocolControllerFCPort =
    Association<"ORN_FCHBASCSIProtocolControllerFCPort", Own<"Antecedent", ORN_FCHBASCSIProtocolController>,
                Own<"Dependent", ORN_FCHBAFCPort>>;
using ORN_FCHBASystemServiceAccessPoint =
    Association<"ORN_FCHBASystemServiceAccessPoint", Own<"Antecedent", ORN_FCHBAComputerSystem>,
                Own<"Dependent", ORN_FCHBASCSIProtocolEndpoint>>;
using ORN_FCHBAConcreteIdentity = Association<"ORN_FCHBAConcreteIdentity", Foreign<"SystemElement">,
                                              Own<"SameElement", ORN_FCHBAComputerSystem>>;

// An FC port's membership of the status collection, with the port's Included flag.
class ORN_FCHBAFCPortGroupSystemSpecific
    : public Association<"ORN_FCHBAFCPortGroupSystemSpecific", Own<"Collection", ORN_FCHBAGroupSystemSpecificCollection>,
                         Own<"Member", ORN_FCHBAFCPort>> {
public:
    using Association::Association;

    // Applies the client's "Included" (CmpiStatus 4 for a property list that does not begin with
    // it or a value that is not boolean; an empty list changes nothing) to the port, its store line
    // and its filter bit; `changed` tells whether the value differed. Gives the collection's path.
    CmpiCpp::CmpiObjectPath modifyInstance(const CmpiCpp::CmpiInstance& client, const char** properties,
                                           IncludedFilter& included, bool& changed);

protected:
    void addProperties(CmpiCpp::CmpiInstance& instance) override;

private:
    ORN_FCHBAFCPort* member() const;
};

}  // namespace ORN
