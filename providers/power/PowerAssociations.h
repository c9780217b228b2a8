// The power provider's associations. Each is the framework's two-ended shape, its reference keys
// in the order of the constructor's ends; an association is shown exactly while every end of
// this provider is shown.
#pragma once

#include "ORN_PowerCollection.h"
#include "ORN_PowerControllerFirmware.h"
#include "ORN_PowerMeter.h"
#include "ORN_PowerRedundancySet.h"
#include "ORN_PowerSupply.h"
#include "ORN_PowerSupplyLocation.h"
#include "ORN_PowerSupplyModule.h"
#include "framework/DataStore.h"
#include "framework/TwoEndedAssociation.h"

#include <vector>

namespace ORN {

class PowerAssociation : public TwoEndedAssociation {
public:
    // True while every end of the provider's own is shown.
    bool endsVisible() const;

protected:
    PowerAssociation(Logger& logger, const std::string& nameSpace, const char* className, End first, End second)
        : TwoEndedAssociation(logger, nameSpace, className, std::move(first), std::move(second)) {}
};

#define ORN_POWER_ASSOCIATION(Class, FirstRole, FirstType, SecondRole, SecondType)                            \
    class Class : public PowerAssociation {                                                                    \
    public:                                                                                                    \
        Class(Logger& logger, const std::string& nameSpace, FirstType first, SecondType second)               \
            : PowerAssociation(logger, nameSpace, #Class, end(FirstRole, first), end(SecondRole, second)) {} \
    }

// The end of a role: an object of this provider, or the path of another provider's instance.
inline TwoEndedAssociation::End end(const char* role, CmpiManagedInstance* object) {
    return TwoEndedAssociation::element(role, object);
}
inline TwoEndedAssociation::End end(const char* role, const CmpiCpp::CmpiObjectPath& path) {
    return TwoEndedAssociation::foreign(role, path);
}

using PathEnd = const CmpiCpp::CmpiObjectPath&;

ORN_POWER_ASSOCIATION(ORN_AssociatedPowerMeter, "Antecedent", ORN_PowerMeter*, "Dependent", ORN_PowerSupply*);
ORN_POWER_ASSOCIATION(ORN_SystemPowerMeter, "GroupComponent", PathEnd, "PartComponent", ORN_PowerMeter*);
ORN_POWER_ASSOCIATION(ORN_RealizesPowerSupply, "Dependent", ORN_PowerSupply*, "Antecedent", ORN_PowerSupplyModule*);
ORN_POWER_ASSOCIATION(ORN_SystemPhysicalPowerSupply, "GroupComponent", PathEnd, "PartComponent",
                      ORN_PowerSupplyModule*);
ORN_POWER_ASSOCIATION(ORN_SystemPowerSupply, "GroupComponent", PathEnd, "PartComponent", ORN_PowerSupply*);
ORN_POWER_ASSOCIATION(ORN_PowerSupplyElementLocation, "PhysicalLocation", ORN_PowerSupplyLocation*, "Element",
                      ORN_PowerSupplyModule*);
ORN_POWER_ASSOCIATION(ORN_PowerSupplyInSlot, "Dependent", ORN_PowerSupplyModule*, "Antecedent",
                      ORN_PowerSupplySlot*);
ORN_POWER_ASSOCIATION(ORN_SystemPowerSupplySlot, "GroupComponent", PathEnd, "PartComponent", ORN_PowerSupplySlot*);
ORN_POWER_ASSOCIATION(ORN_HostedPowerRedundancySet, "OwningElement", PathEnd, "OwnedElement",
                      ORN_PowerRedundancySet*);
ORN_POWER_ASSOCIATION(ORN_HostedPowerCollection, "Antecedent", PathEnd, "Dependent", ORN_PowerCollection*);
ORN_POWER_ASSOCIATION(ORN_PowerControllerInstalledFirmwareIdentity, "System", PathEnd, "InstalledSoftware",
                      ORN_PowerControllerFirmware*);

#undef ORN_POWER_ASSOCIATION

// ORN_PowerControllerElementFirmwareIdentity: the firmware is the system's current,
// owner-upgradeable firmware.
class ORN_PowerControllerElementFirmwareIdentity : public PowerAssociation {
public:
    ORN_PowerControllerElementFirmwareIdentity(Logger& logger, const std::string& nameSpace,
                                               ORN_PowerControllerFirmware* firmware, PathEnd systemPath);

protected:
    void addProperties(CmpiCpp::CmpiInstance& instance) override;
};

// What a changed Included flag writes besides the supply: the include-filter bits (used only
// while they hold one bit per possible supply) and the data store (null: none).
struct IncludedMirror {
    DataStore* store;
    std::vector<bool>& bits;
};

// The two membership associations of a supply carry its Included flag, writable through
// modifyInstance; both show the one flag of the supply.
class PowerMemberAssociation : public PowerAssociation {
public:
    // Applies the "Included" of `instance`: CmpiStatus 4 for a property list that does not begin
    // with "Included" or a value that is not boolean; an empty list changes nothing. A changed
    // value goes to the supply, its filter bit and its store key. True when the value changed.
    bool modifyInstance(const CmpiCpp::CmpiInstance& instance, const char** properties, IncludedMirror mirror);

protected:
    PowerMemberAssociation(Logger& logger, const std::string& nameSpace, const char* className,
                           CmpiManagedInstance* member, CmpiManagedInstance* collection)
        : PowerAssociation(logger, nameSpace, className, end("Member", member), end("Collection", collection)) {}
    // Included: the member's flag; true for a member that is no power supply.
    void addProperties(CmpiCpp::CmpiInstance& instance) override;
};

class ORN_MemberOfPowerCollection : public PowerMemberAssociation {
public:
    ORN_MemberOfPowerCollection(Logger& logger, const std::string& nameSpace, CmpiManagedInstance* member,
                                ORN_PowerCollection* collection);
};

class ORN_MemberOfPowerRedundancy : public PowerMemberAssociation {
public:
    ORN_MemberOfPowerRedundancy(Logger& logger, const std::string& nameSpace, CmpiManagedInstance* member,
                                ORN_PowerRedundancySet* set);
};

}  // namespace ORN
