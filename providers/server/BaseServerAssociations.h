// The base server's associations. Each has two ends, its reference keys in the order given to
// the constructor: an end of the provider's collection is passed as a plain pointer
// (TwoEndedAssociation::element), an end kept as a path copy as TwoEndedAssociation::foreign.
#pragma once

#include "framework/AutoStart.h"
#include "framework/TwoEndedAssociation.h"
#include "fwadapter/SFWMRA.h"
#include "systemadapter/ComputerSystemMRA.h"

namespace ORN {

template <FixedString Name>
class BaseServerAssociation : public TwoEndedAssociation {
public:
    static constexpr const char* className = Name.text;
    BaseServerAssociation(Logger& logger, const std::string& nameSpace, End first, End second)
        : TwoEndedAssociation(logger, nameSpace, className, std::move(first), std::move(second)) {}
};

// Antecedent = operating system, Dependent = computer system.
using ORN_RunningOS = BaseServerAssociation<"ORN_RunningOS">;
// PartComponent = operating system, GroupComponent = computer system.
using ORN_InstalledOS = BaseServerAssociation<"ORN_InstalledOS">;
// GroupComponent = server product, PartComponent = chassis (path copies).
using ORN_ServerProductPhysicalComponent = BaseServerAssociation<"ORN_ServerProductPhysicalComponent">;
// Parent = server product, Child = aggregate product (path copies).
using ORN_ProductParentChild = BaseServerAssociation<"ORN_ProductParentChild">;
// InstalledSoftware = suite identity, System = computer system.
using ORN_ORNInstalledSoftwareIdentity = BaseServerAssociation<"ORN_ORNInstalledSoftwareIdentity">;
// System = computer system, InstalledSoftware = programmable logic firmware.
using ORN_CPLDInstalledFirmwareIdentity = BaseServerAssociation<"ORN_CPLDInstalledFirmwareIdentity">;

// Antecedent = chassis, Dependent = computer system; carries the platform GUID (the system UUID
// unchanged) when it can be read.
class ORN_ComputerSystemPackage : public BaseServerAssociation<"ORN_ComputerSystemPackage"> {
public:
    ORN_ComputerSystemPackage(Logger& logger, const std::string& nameSpace, End chassis, End system,
                              const ComputerSystemMRADataObject& data);

protected:
    void addProperties(CmpiCpp::CmpiInstance& instance) override;

private:
    const ComputerSystemMRADataObject _data;
};

// Antecedent = programmable logic firmware, Dependent = computer system; upgradeable by the
// owner, current and installed.
class ORN_CPLDElementFirmwareIdentity : public BaseServerAssociation<"ORN_CPLDElementFirmwareIdentity"> {
public:
    using BaseServerAssociation::BaseServerAssociation;

protected:
    void addProperties(CmpiCpp::CmpiInstance& instance) override;
};

// The system firmware pair keeps path copies of both ends and logs its calls.
template <FixedString Name>
class LoggedFirmwareAssociation : public BaseServerAssociation<Name> {
public:
    using BaseServerAssociation<Name>::BaseServerAssociation;
    CmpiCpp::CmpiObjectPath getPath() override {
        this->_logger.info("getPath()");
        return TwoEndedAssociation::getPath();
    }
    CmpiCpp::CmpiInstance getInstance() override {
        this->_logger.info("getInstance()");
        return TwoEndedAssociation::getInstance();
    }
    CmpiCpp::CmpiObjectPath getAssociatedPath(const CmpiCpp::CmpiObjectPath& path) override {
        this->_logger.info("getAssociatedPath()");
        return TwoEndedAssociation::getAssociatedPath(path);
    }
};

// System = computer system, InstalledSoftware = firmware image.
using ORN_SystemInstalledFirmwareIdentity = LoggedFirmwareAssociation<"ORN_SystemInstalledFirmwareIdentity">;

// Antecedent = firmware image, Dependent = computer system; installed, and current unless the
// image reports itself inactive (then a fallback).
class ORN_SystemElementFirmwareIdentity : public LoggedFirmwareAssociation<"ORN_SystemElementFirmwareIdentity"> {
public:
    ORN_SystemElementFirmwareIdentity(Logger& logger, const std::string& nameSpace, const SFWMRADataObject& data,
                                      End firmware, End system);

protected:
    void addProperties(CmpiCpp::CmpiInstance& instance) override;

private:
    const SFWMRADataObject _data;
};

}  // namespace ORN
