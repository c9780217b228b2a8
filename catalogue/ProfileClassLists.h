// The class lists of the profile class directory, exported for readers outside the system.
// Each is an array of texts ended by a null pointer; a ...ClassTypes list holds "Instance" or
// "Association" for the class at the same position of its ...ClassNames list.
#pragma once

namespace ORN {

extern const char* const BaseServerClassNames[];
extern const char* const BaseServerClassTypes[];
extern const char* const MemoryClassNames[];
extern const char* const MemoryClassTypes[];
extern const char* const CPUClassNames[];
extern const char* const CPUClassTypes[];
extern const char* const CPUPhysicalAssetClassNames[];
extern const char* const CPUPhysicalAssetClassTypes[];
extern const char* const MemoryPhysicalClassNames[];
extern const char* const MemoryPhysicalClassTypes[];
extern const char* const BaseServerPhysicalAssetClassNames[];
extern const char* const BaseServerPhysicalAssetClassTypes[];
extern const char* const RecordLogClassNames[];
extern const char* const RecordLogClassTypes[];
extern const char* const SoftwareInventoryClassNames[];
extern const char* const SoftwareInventoryClassTypes[];
extern const char* const ProfileRegistrationClassNames[];
extern const char* const ProfileRegistrationClassTypes[];
extern const char* const PlexisLiteClassNames[];
extern const char* const PlexisLiteClassTypes[];
extern const char* const MPLiteClassNames[];
extern const char* const MPLiteClassTypes[];
extern const char* const FCHBAClassNames[];
extern const char* const FCHBAClassTypes[];
extern const char* const QuorraClassNames[];
extern const char* const QuorraClassTypes[];
extern const char* const EthernetTeamingClassNames[];
extern const char* const EthernetTeamingClassTypes[];
extern const char* const LocationClassNames[];
extern const char* const LocationClassTypes[];
extern const char* const ConsolidatedStatusClassNames[];
extern const char* const ConsolidatedStatusClassTypes[];
extern const char* const SASHBAClassNames[];
extern const char* const SASHBAClassTypes[];
extern const char* const PCIClassNames[];
extern const char* const PCIClassTypes[];
extern const char* const SCSIHBAClassNames[];
extern const char* const SCSIHBAClassTypes[];
extern const char* const LocalFileClassNames[];
extern const char* const LocalFileClassTypes[];
extern const char* const ConfigurationDataClassNames[];
extern const char* const ConfigurationDataClassTypes[];

}  // namespace ORN
