// The Ethernet provider's associations, one declaration each; ends in key order. The computer
// system and the PCI devices are other providers' ends.
#pragma once

#include "framework/Association.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

class ORN_EthernetCollection;
class ORN_EthernetControllerLocation;
class ORN_EthernetLANEndpoint;
class ORN_EthernetPort;
class ORN_EthernetPortController;
class ORN_EthernetPortControllerFirmwareIdentity;
class ORN_EthernetPortControllerPhysicalPackage;
class ORN_EthernetPortControllerSoftwareIdentity;
class ORN_EthernetRemoteServiceAccessPoint;
class ORN_EthernetStatistics;
class ORN_IPProtocolEndpoint;

// Where an adapter's package sits.
using ORN_EthernetControllerPhysicalPackageEthernetControllerLocation =
    Association<"ORN_EthernetControllerPhysicalPackageEthernetControllerLocation",
                Own<"Element", ORN_EthernetPortControllerPhysicalPackage>,
                Own<"PhysicalLocation", ORN_EthernetControllerLocation>>;
// The package that realizes a controller.
using ORN_EthernetControllerPhysicalPackageEthernetController =
    Association<"ORN_EthernetControllerPhysicalPackageEthernetController",
                Own<"Antecedent", ORN_EthernetPortControllerPhysicalPackage>,
                Own<"Dependent", ORN_EthernetPortController>>;
// A port of the computer system.
using ORN_EthernetDevice =
    Association<"ORN_EthernetDevice", Foreign<"GroupComponent">, Own<"PartComponent", ORN_EthernetPort>>;
// A LAN endpoint of the computer system.
using ORN_EthernetLANHostedAccessPoint =
    Association<"ORN_EthernetLANHostedAccessPoint", Foreign<"Antecedent">, Own<"Dependent", ORN_EthernetLANEndpoint>>;
// A port of its controller.
using ORN_EthernetPortControllerEthernetPort =
    Association<"ORN_EthernetPortControllerEthernetPort", Own<"Antecedent", ORN_EthernetPortController>,
                Own<"Dependent", ORN_EthernetPort>>;
// The PCI function of a port's controller.
using ORN_EthernetPortControllerPCIDevice =
    Association<"ORN_EthernetPortControllerPCIDevice", Own<"SameElement", ORN_EthernetPortController>,
                Foreign<"SystemElement">>;
// The LAN endpoint a port implements.
using ORN_EthernetPortToLANEndpoint =
    Association<"ORN_EthernetPortToLANEndpoint", Own<"Antecedent", ORN_EthernetPort>,
                Own<"Dependent", ORN_EthernetLANEndpoint>>;
// A gateway access point of the computer system.
using ORN_EthernetRemoteServiceHostedAccessPoint =
    Association<"ORN_EthernetRemoteServiceHostedAccessPoint", Foreign<"Antecedent">,
                Own<"Dependent", ORN_EthernetRemoteServiceAccessPoint>>;
// A port's counters.
using ORN_EthernetPortStatisticalData =
    Association<"ORN_EthernetPortStatisticalData", Own<"ManagedElement", ORN_EthernetPort>,
                Own<"Stats", ORN_EthernetStatistics>>;
// The port collection of the computer system.
using ORN_EthernetGroupHostedCollection =
    Association<"ORN_EthernetGroupHostedCollection", Foreign<"Antecedent">, Own<"Dependent", ORN_EthernetCollection>>;
// An IP endpoint of the computer system.
using ORN_EthIPHostedAccessPoint =
    Association<"ORN_EthIPHostedAccessPoint", Foreign<"Antecedent">, Own<"Dependent", ORN_IPProtocolEndpoint>>;

// A controller's firmware and driver, with ElementSoftwareStatus {2, 6}.
class ORN_EthernetElementFirmwareIdentity
    : public Association<"ORN_EthernetElementFirmwareIdentity", Own<"Dependent", ORN_EthernetPortController>,
                         Own<"Antecedent", ORN_EthernetPortControllerFirmwareIdentity>> {
public:
    using Association::Association;

protected:
    void addProperties(CmpiCpp::CmpiInstance& instance) override;
};
class ORN_EthernetElementSoftwareIdentity
    : public Association<"ORN_EthernetElementSoftwareIdentity", Own<"Dependent", ORN_EthernetPortController>,
                         Own<"Antecedent", ORN_EthernetPortControllerSoftwareIdentity>> {
public:
    using Association::Association;

protected:
    void addProperties(CmpiCpp::CmpiInstance& instance) override;
};

// The gateway an IP endpoint reaches, with IsDefault true and OrderOfAccess 0.
class ORN_EthernetRemoteAccessAvailableToIPEndpoint
    : public Association<"ORN_EthernetRemoteAccessAvailableToIPEndpoint",
                         Own<"Antecedent", ORN_EthernetRemoteServiceAccessPoint>,
                         Own<"Dependent", ORN_IPProtocolEndpoint>> {
public:
    using Association::Association;

protected:
    void addProperties(CmpiCpp::CmpiInstance& instance) override;
};

// FrameType 1. The model has no instance of it: the class answers empty.
class ORN_IPBindsToEthernetLANEndpoint
    : public Association<"ORN_IPBindsToEthernetLANEndpoint", Own<"Antecedent", ORN_EthernetLANEndpoint>,
                         Own<"Dependent", ORN_IPProtocolEndpoint>> {
public:
    using Association::Association;

protected:
    void addProperties(CmpiCpp::CmpiInstance& instance) override;
};

}  // namespace ORN
