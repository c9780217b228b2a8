// The base server's associations, one declaration each; ends in key order. The product and
// system firmware associations keep copies of their end paths, the others point at their ends.
#pragma once

#include "framework/Association.h"
#include "fwadapter/SFWMRA.h"
#include "systemadapter/ComputerSystemMRA.h"

namespace ORN {

class ORN_ComputerSystem;
class ORN_ComputerSystemChassis;
class ORN_CPLDFirmware;
class ORN_ORNSoftwareIdentity;
class ORN_OperatingSystem;

// The operating system running on the computer system.
using ORN_RunningOS =
    Association<"ORN_RunningOS", Own<"Antecedent", ORN_OperatingSystem>, Own<"Dependent", ORN_ComputerSystem>>;
// The operating system installed on the computer system.
using ORN_InstalledOS = Association<"ORN_InstalledOS", Own<"PartComponent", ORN_OperatingSystem>,
                                    Own<"GroupComponent", ORN_ComputerSystem>>;
// A blade's product and its chassis.
using ORN_ServerProductPhysicalComponent =
    Association<"ORN_ServerProductPhysicalComponent", Foreign<"GroupComponent">, Foreign<"PartComponent">>;
// A blade's product (the parent) and the aggregate product (the child).
using ORN_ProductParentChild = Association<"ORN_ProductParentChild", Foreign<"Parent">, Foreign<"Child">>;
// The suite installed on the computer system.
using ORN_ORNInstalledSoftwareIdentity =
    Association<"ORN_ORNInstalledSoftwareIdentity", Own<"InstalledSoftware", ORN_ORNSoftwareIdentity>,
                Own<"System", ORN_ComputerSystem>>;
// A programmable logic device's firmware installed on the computer system.
using ORN_CPLDInstalledFirmwareIdentity =
    Association<"ORN_CPLDInstalledFirmwareIdentity", Own<"System", ORN_ComputerSystem>,
                Own<"InstalledSoftware", ORN_CPLDFirmware>>;

// A chassis of the computer system, with the platform GUID (the system UUID unchanged) when it
// can be read.
class ORN_ComputerSystemPackage
    : public Association<"ORN_ComputerSystemPackage", Own<"Antecedent", ORN_ComputerSystemChassis>,
                         Own<"Dependent", ORN_ComputerSystem>> {
public:
    ORN_ComputerSystemPackage(Logger& logger, const std::string& nameSpace, ORN_ComputerSystemChassis* chassis,
                              ORN_ComputerSystem* system, const ComputerSystemMRADataObject& data);

protected:
    void addProperties(CmpiCpp::CmpiInstance& instance) override;

private:
    const ComputerSystemMRADataObject _data;
};

// A programmable logic device's firmware of the computer system: upgradeable by the owner,
// current and installed.
class ORN_CPLDElementFirmwareIdentity
    : public Association<"ORN_CPLDElementFirmwareIdentity", Own<"Antecedent", ORN_CPLDFirmware>,
                         Own<"Dependent", ORN_ComputerSystem>> {
public:
    using Association::Association;

protected:
    void addProperties(CmpiCpp::CmpiInstance& instance) override;
};

// The system firmware pair logs its calls.
template <FixedString Name, FixedString FirstRole, FixedString SecondRole>
class LoggedFirmwareAssociation : public Association<Name, Foreign<FirstRole>, Foreign<SecondRole>> {
public:
    using Association<Name, Foreign<FirstRole>, Foreign<SecondRole>>::Association;
    CmpiCpp::CmpiObjectPath getPath() override {
        this->logger().info("getPath()");
        return TwoEndedAssociation::getPath();
    }
    CmpiCpp::CmpiInstance getInstance() override {
        this->logger().info("getInstance()");
        return TwoEndedAssociation::getInstance();
    }
    CmpiCpp::CmpiObjectPath getAssociatedPath(const CmpiCpp::CmpiObjectPath& path) override {
        this->logger().info("getAssociatedPath()");
        return TwoEndedAssociation::getAssociatedPath(path);
    }
};

// A firmware image installed on the computer system.
using ORN_SystemInstalledFirmwareIdentity =
    LoggedFirmwareAssociation<"ORN_SystemInstalledFirmwareIdentity", "System", "InstalledSoftware">;

// A firmware image of the computer system: installed, and current unless the image reports
// itself inactive (then a fallback).
class ORN_SystemElementFirmwareIdentity
    : public LoggedFirmwareAssociation<"ORN_SystemElementFirmwareIdentity", "Antecedent", "Dependent"> {
public:
    ORN_SystemElementFirmwareIdentity(Logger& logger, const std::string& nameSpace, const SFWMRADataObject& data,
                                      const CmpiCpp::CmpiObjectPath& firmware, const CmpiCpp::CmpiObjectPath& system);

protected:
    void addProperties(CmpiCpp::CmpiInstance& instance) override;

private:
    const SFWMRADataObject _data;
};

}  // namespace ORN
