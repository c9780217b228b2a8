// The memory associations. Each holds copies of its two ends' paths, taken when the model is
// built (a rebuild makes new ones); the constructor takes the ends in key order.
#pragma once

#include "framework/Association.h"

namespace ORN {

template <FixedString ClassName, FixedString FirstRole, FixedString SecondRole>
using MemoryAssociation = Association<ClassName, Foreign<FirstRole>, Foreign<SecondRole>>;

using ORN_SystemMemory = MemoryAssociation<"ORN_SystemMemory", "GroupComponent", "PartComponent">;
using ORN_SystemMemoryBoard = MemoryAssociation<"ORN_SystemMemoryBoard", "GroupComponent", "PartComponent">;
using ORN_SystemMemoryBoardSlot = MemoryAssociation<"ORN_SystemMemoryBoardSlot", "GroupComponent", "PartComponent">;
using ORN_SystemMemoryModule = MemoryAssociation<"ORN_SystemMemoryModule", "GroupComponent", "PartComponent">;
using ORN_MemoryBoardInSlot = MemoryAssociation<"ORN_MemoryBoardInSlot", "Antecedent", "Dependent">;
using ORN_MemoryModuleInSlot = MemoryAssociation<"ORN_MemoryModuleInSlot", "Antecedent", "Dependent">;
using ORN_MemoryModuleSlotOnBoard =
    MemoryAssociation<"ORN_MemoryModuleSlotOnBoard", "GroupComponent", "PartComponent">;
using ORN_MemoryModuleOnBoard = MemoryAssociation<"ORN_MemoryModuleOnBoard", "GroupComponent", "PartComponent">;
using ORN_RealizesMemoryModule = MemoryAssociation<"ORN_RealizesMemoryModule", "Dependent", "Antecedent">;
using ORN_MemoryBoardSlotElementLocation =
    MemoryAssociation<"ORN_MemoryBoardSlotElementLocation", "PhysicalLocation", "Element">;
using ORN_MemoryModuleSlotElementLocation =
    MemoryAssociation<"ORN_MemoryModuleSlotElementLocation", "PhysicalLocation", "Element">;
using ORN_HostedMemoryCollection = MemoryAssociation<"ORN_HostedMemoryCollection", "Antecedent", "Dependent">;
using ORN_HostedMemoryRedundancySet =
    MemoryAssociation<"ORN_HostedMemoryRedundancySet", "OwningElement", "OwnedElement">;
using ORN_MemberOfMemoryCollection = MemoryAssociation<"ORN_MemberOfMemoryCollection", "Collection", "Member">;
using ORN_MemberOfMemoryRedundancySet =
    MemoryAssociation<"ORN_MemberOfMemoryRedundancySet", "Collection", "Member">;

}  // namespace ORN
