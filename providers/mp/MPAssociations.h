// The management processor provider's associations other than the membership
// (ORN_MPMemberOfCollection.h). Each holds copies of its two end paths; the ends are named in
// key order.
#pragma once

#include "framework/Association.h"
#include "framework/CimArrays.h"

namespace ORN {

using ORN_MPHostedCollection = Association<"ORN_MPHostedCollection", Foreign<"Antecedent">, Foreign<"Dependent">>;
using ORN_MPComponentCS = Association<"ORN_MPComponentCS", Foreign<"GroupComponent">, Foreign<"PartComponent">>;
using ORN_MPScopedConsolidatedStatusView =
    Association<"ORN_MPScopedConsolidatedStatusView", Foreign<"Dependent">, Foreign<"Antecedent">>;
using ORN_MPInstalledFirmwareIdentity =
    Association<"ORN_MPInstalledFirmwareIdentity", Foreign<"System">, Foreign<"InstalledSoftware">>;
using ORN_MPControllerMP = Association<"ORN_MPControllerMP", Foreign<"GroupComponent">, Foreign<"PartComponent">>;
using ORN_MPControllerPCIDevice =
    Association<"ORN_MPControllerPCIDevice", Foreign<"SystemElement">, Foreign<"SameElement">>;

// The firmware identity of a processor; it always reports the same upgrade condition and status.
class ORN_MPElementFirmwareIdentity
    : public Association<"ORN_MPElementFirmwareIdentity", Foreign<"Antecedent">, Foreign<"Dependent">> {
public:
    using Association::Association;

protected:
    void addProperties(CmpiCpp::CmpiInstance& instance) override {
        instance.addProperty("UpgradeCondition", static_cast<CMPIUint16>(3));
        instance.addProperty("ElementSoftwareStatus", uint16Array({6, 2}));
    }
};

}  // namespace ORN
