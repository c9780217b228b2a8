// The processor provider's associations, one declaration each; ends in key order. The processor
// collection's two associations hold copies of both paths.
#pragma once

#include "framework/Association.h"

namespace ORN {

class ORN_CacheMemory;
class ORN_HardwareThread;
class ORN_Processor;
class ORN_ProcessorCapabilities;
class ORN_ProcessorChip;
class ORN_ProcessorCore;
class ORN_ProcessorLocation;
class ORN_SPSFirmware;

// A processor of the computer system.
using ORN_SystemProcessor =
    Association<"ORN_SystemProcessor", Own<"PartComponent", ORN_Processor>, Foreign<"GroupComponent">>;
// What a processor can do.
using ORN_ProcessorElementCapabilities =
    Association<"ORN_ProcessorElementCapabilities", Own<"ManagedElement", ORN_Processor>,
                Own<"Capabilities", ORN_ProcessorCapabilities>>;
// A core of a processor.
using ORN_ProcessorCoreComponent = Association<"ORN_ProcessorCoreComponent", Own<"GroupComponent", ORN_Processor>,
                                               Own<"PartComponent", ORN_ProcessorCore>>;
// A hardware thread of a core.
using ORN_HWThreadComponent = Association<"ORN_HWThreadComponent", Own<"GroupComponent", ORN_ProcessorCore>,
                                          Own<"PartComponent", ORN_HardwareThread>>;
// The chip that realizes a processor.
using ORN_RealizesProcessor =
    Association<"ORN_RealizesProcessor", Own<"Antecedent", ORN_ProcessorChip>, Own<"Dependent", ORN_Processor>>;
// A processor chip in the system chassis.
using ORN_SystemPhysicalProcessor =
    Association<"ORN_SystemPhysicalProcessor", Own<"PartComponent", ORN_ProcessorChip>, Foreign<"GroupComponent">>;
// The computer system that hosts the processor collection.
using ORN_HostedProcessorCollection =
    Association<"ORN_HostedProcessorCollection", Foreign<"Antecedent">, Foreign<"Dependent">>;
// A processor of the processor collection.
using ORN_MemberOfProcessorCollection =
    Association<"ORN_MemberOfProcessorCollection", Foreign<"Collection">, Foreign<"Member">>;
// Where a processor chip sits.
using ORN_ProcessorElementLocation = Association<"ORN_ProcessorElementLocation",
                                                 Own<"PhysicalLocation", ORN_ProcessorLocation>,
                                                 Own<"Element", ORN_ProcessorChip>>;
// The platform-services firmware installed on the computer system.
using ORN_SPSInstalledFirmwareIdentity =
    Association<"ORN_SPSInstalledFirmwareIdentity", Foreign<"System">, Own<"InstalledSoftware", ORN_SPSFirmware>>;

}  // namespace ORN
