// The power provider's associations, one declaration each; ends in key order. The two
// membership associations of a supply also carry its Included flag, writable through
// modifyInstance; both show the one flag of the supply.
#pragma once

#include "framework/Association.h"
#include "framework/IncludedFilter.h"

#include <CmpiCpp/CmpiInstance.h>

#include <vector>

namespace ORN {

class ORN_PowerCollection;
class ORN_PowerControllerFirmware;
class ORN_PowerMeter;
class ORN_PowerRedundancySet;
class ORN_PowerSupply;
class ORN_PowerSupplyLocation;
class ORN_PowerSupplyModule;
class ORN_PowerSupplySlot;

// The meter that senses a supply's output.
using ORN_AssociatedPowerMeter =
    Association<"ORN_AssociatedPowerMeter", Own<"Antecedent", ORN_PowerMeter>, Own<"Dependent", ORN_PowerSupply>>;
// A power meter of the computer system.
using ORN_SystemPowerMeter =
    Association<"ORN_SystemPowerMeter", Foreign<"GroupComponent">, Own<"PartComponent", ORN_PowerMeter>>;
// The module that realizes a supply.
using ORN_RealizesPowerSupply = Association<"ORN_RealizesPowerSupply", Own<"Dependent", ORN_PowerSupply>,
                                            Own<"Antecedent", ORN_PowerSupplyModule>>;
// A supply module in the system chassis.
using ORN_SystemPhysicalPowerSupply = Association<"ORN_SystemPhysicalPowerSupply", Foreign<"GroupComponent">,
                                                  Own<"PartComponent", ORN_PowerSupplyModule>>;
// A supply of the computer system.
using ORN_SystemPowerSupply =
    Association<"ORN_SystemPowerSupply", Foreign<"GroupComponent">, Own<"PartComponent", ORN_PowerSupply>>;
// Where a supply module sits.
using ORN_PowerSupplyElementLocation = Association<"ORN_PowerSupplyElementLocation",
                                                   Own<"PhysicalLocation", ORN_PowerSupplyLocation>,
                                                   Own<"Element", ORN_PowerSupplyModule>>;
// The slot a supply module plugs into.
using ORN_PowerSupplyInSlot = Association<"ORN_PowerSupplyInSlot", Own<"Dependent", ORN_PowerSupplyModule>,
                                          Own<"Antecedent", ORN_PowerSupplySlot>>;
// A supply slot of the system chassis.
using ORN_SystemPowerSupplySlot =
    Association<"ORN_SystemPowerSupplySlot", Foreign<"GroupComponent">, Own<"PartComponent", ORN_PowerSupplySlot>>;
// The computer system that owns a redundancy set.
using ORN_HostedPowerRedundancySet = Association<"ORN_HostedPowerRedundancySet", Foreign<"OwningElement">,
                                                 Own<"OwnedElement", ORN_PowerRedundancySet>>;
// The computer system that hosts the power collection.
using ORN_HostedPowerCollection =
    Association<"ORN_HostedPowerCollection", Foreign<"Antecedent">, Own<"Dependent", ORN_PowerCollection>>;
// The power controller firmware installed on the computer system.
using ORN_PowerControllerInstalledFirmwareIdentity =
    Association<"ORN_PowerControllerInstalledFirmwareIdentity", Foreign<"System">,
                Own<"InstalledSoftware", ORN_PowerControllerFirmware>>;

// The firmware is the system's current, owner-upgradeable firmware.
class ORN_PowerControllerElementFirmwareIdentity
    : public Association<"ORN_PowerControllerElementFirmwareIdentity", Own<"Antecedent", ORN_PowerControllerFirmware>,
                         Foreign<"Dependent">> {
public:
    using Association::Association;

protected:
    void addProperties(CmpiCpp::CmpiInstance& instance) override;
};

// Applies the "Included" of `instance` to `supply`: CmpiStatus 4 for a property list that does
// not begin with "Included" or a value that is not boolean; an empty list changes nothing. A
// change goes to the supply's store key, its filter bit and the supply (CmpiStatus 1 when the
// store cannot be written, nothing changed). True when it changed.
bool modifyIncluded(Logger& logger, ORN_PowerSupply* supply, const CmpiCpp::CmpiInstance& instance,
                    const char** properties, IncludedFilter& included);
// The member as a supply, null when it is none.
ORN_PowerSupply* memberSupply(CmpiManagedInstance* member);
// The supply's flag; true for a member that is no power supply.
bool memberIncluded(CmpiManagedInstance* member);

template <FixedString ClassName, class Set>
class PowerMembership : public Association<ClassName, Own<"Member", ORN_PowerSupply>, Own<"Collection", Set>> {
public:
    using PowerMembership::Association::Association;

    bool modifyInstance(const CmpiCpp::CmpiInstance& instance, const char** properties, IncludedFilter& included) {
        return modifyIncluded(this->logger(), memberSupply(this->first().object), instance, properties, included);
    }

protected:
    void addProperties(CmpiCpp::CmpiInstance& instance) override {
        instance.addProperty("Included", memberIncluded(this->first().object));
    }
};

// A supply of the power collection.
using ORN_MemberOfPowerCollection = PowerMembership<"ORN_MemberOfPowerCollection", ORN_PowerCollection>;
// A supply of a redundancy set.
using ORN_MemberOfPowerRedundancy = PowerMembership<"ORN_MemberOfPowerRedundancy", ORN_PowerRedundancySet>;

}  // namespace ORN
