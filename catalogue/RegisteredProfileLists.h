// The class and namespace lists of the registered profile table, exported for a
// profile-registration provider. Each is an array of texts ended by a null pointer; a
// ...ClassNames list and its ...NameSpaces list have the same length.
#pragma once

namespace ORN {

// A list with no entries, only the null pointer. Rows without classes point here rather than hold
// a null pointer, so a reader can test the first element straight away.
extern const char* const emptyString[];
// These arrays are declared without a size, so sizeof cannot give their length here; walk each one
// to its null pointer. This pair has ten entries and belongs to row 1.
extern const char* const dmtfSWInvClassNames[];
extern const char* const dmtfSWInvNameSpaces[];
extern const char* const dmtfEthPortClassNames[];
extern const char* const dmtfEthPortNameSpaces[];
extern const char* const dmtfIPInterfaceClassNames[];
extern const char* const dmtfIPInterfaceNameSpaces[];
extern const char* const dmtfOSClassNames[];
extern const char* const dmtfOSNameSpaces[];
extern const char* const dmtfPCIDeviceClassNames[];
extern const char* const dmtfPCIDeviceNameSpaces[];
// Row 25, the profile that VT Base Server (row 26) references.
extern const char* const vtCPUConStatClassNames[];
extern const char* const vtCPUConStatNameSpaces[];
// Row 26, VT Base Server.
extern const char* const vtCSClassNames[];
extern const char* const vtCSNameSpaces[];
extern const char* const vtFanClassNames[];
extern const char* const vtFanNameSpaces[];
extern const char* const vtPowerSupplyClassNames[];
extern const char* const vtPowerSupplyNameSpaces[];
extern const char* const vtMemoryClassNames[];
extern const char* const vtMemoryNameSpaces[];
extern const char* const vtCPUClassNames[];
extern const char* const vtCPUNameSpaces[];
extern const char* const vtPhysFanClassNames[];
extern const char* const vtPhysFanNameSpaces[];
extern const char* const vtPhysCPUClassNames[];
extern const char* const vtPhysCPUNameSpaces[];
extern const char* const vtPhysMemoryClassNames[];
extern const char* const vtPhysMemoryNameSpaces[];
extern const char* const vtPhysPowerSupplyClassNames[];
extern const char* const vtPhysPowerSupplyNameSpaces[];
// Row 35, the physical side of the base server.
extern const char* const vtPhysCSClassNames[];
extern const char* const vtPhysCSNameSpaces[];
extern const char* const vtSensorClassNames[];
extern const char* const vtSensorNameSpaces[];
extern const char* const vtRecordLogClassNames[];
extern const char* const vtRecordLogNameSpaces[];
// Row 38; its ten classes are different from the ten of row 1.
extern const char* const vtSWInvClassNames[];
extern const char* const vtSWInvNameSpaces[];
// Row 40, registered as VT Plexis Lite.
extern const char* const vtBladeLiteClassNames[];
extern const char* const vtBladeLiteNameSpaces[];
extern const char* const vtMPLiteClassNames[];
extern const char* const vtMPLiteNameSpaces[];
extern const char* const vtFCHBAClassNames[];
extern const char* const vtFCHBANameSpaces[];
// Row 43, referenced by rows 44 and 45.
extern const char* const vtStorageEncClassNames[];
extern const char* const vtStorageEncNameSpaces[];
// Row 44, registered as VT Quorra.
extern const char* const vtQRClassNames[];
extern const char* const vtQRNameSpaces[];
// Row 45, registered as VT SAS HBA.
extern const char* const vtSASClassNames[];
extern const char* const vtSASNameSpaces[];
extern const char* const vtSCSIClassNames[];
extern const char* const vtSCSINameSpaces[];
extern const char* const vtServerProductClassNames[];
extern const char* const vtServerProductNameSpaces[];
extern const char* const vtCollectionClassNames[];
extern const char* const vtCollectionNameSpaces[];
// A list of profile names, not classes, so it has no namespace partner. Row 49 uses it; the other
// rows have emptyString in that place.
extern const char* const vtCollectionProfile[];
// Editing the lists from here to the end leaves the records of ProfileDB as they are.
extern const char* const sniaArrayClassNames[];
extern const char* const sniaArrayNameSpaces[];
extern const char* const sniaHHRCClassNames[];
extern const char* const sniaHHRCNameSpaces[];
extern const char* const vtEthernetTeamingClassNames[];
extern const char* const vtEthernetTeamingNameSpaces[];

}  // namespace ORN
