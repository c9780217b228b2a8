// The registered profile table: the management profiles the suite implements, the profiles
// each references and extends (by id), and the classes that conform to each.
#include "catalogue/ProfileTables.h"
#include "catalogue/RegisteredProfileLists.h"

namespace ORN {

// A const array at namespace scope has internal linkage by default. The extern declarations in
// RegisteredProfileLists.h, included above, are what make these definitions visible to other
// source files, so a new list needs its declaration there too.
const char* const emptyString[] = {nullptr};

// Classes of row 1, Software Inventory. Row 38, VT Software Inventory, extends that profile but
// lists ten other classes, so a reader who wants all the software identities has to take both
// lists.
const char* const dmtfSWInvClassNames[] = {
    "ORN_BladeEnclosureFW",
    "ORN_EthernetPortControllerSoftwareIdentity",
    "ORN_EthernetPortControllerFirmwareIdentity",
    "ORN_FCHBAFirmwareIdentityBIOS",
    "ORN_FCHBAFirmwareIdentityFW",
    "ORN_FCHBASoftwareIdentityDrv",
    "ORN_MPFirmware",
    "ORN_SASDiskDriveFirmware",
    "ORN_SASFirmware",
    "ORN_QRDiskDriveFirmware",
    nullptr};
// Ten namespaces for ten classes. A class added above needs one more entry here, or a reader
// walking both lists together meets this null pointer one class too early.
const char* const dmtfSWInvNameSpaces[] = {
    "root/vtq", "root/vtq", "root/vtq", "root/vtq", "root/vtq", "root/vtq",
    "root/vtq", "root/vtq", "root/vtq", "root/vtq",
    nullptr};

// Row 9. The same class also stands in vtEthernetTeamingClassNames below.
const char* const dmtfEthPortClassNames[] = {
    "ORN_EthernetPort",
    nullptr};
const char* const dmtfEthPortNameSpaces[] = {
    "root/vtq",
    nullptr};

const char* const dmtfIPInterfaceClassNames[] = {
    "ORN_IPProtocolEndpoint",
    nullptr};
const char* const dmtfIPInterfaceNameSpaces[] = {
    "root/vtq",
    nullptr};

const char* const dmtfOSClassNames[] = {
    "ORN_OperatingSystem",
    nullptr};
const char* const dmtfOSNameSpaces[] = {
    "root/vtq",
    nullptr};

const char* const dmtfPCIDeviceClassNames[] = {
    "ORN_PCIDevice",
    nullptr};
const char* const dmtfPCIDeviceNameSpaces[] = {
    "root/vtq",
    nullptr};

// Row 25. This profile extends nothing and is referenced by row 26.
const char* const vtCPUConStatClassNames[] = {
    "ORN_ProcessorCollection",
    nullptr};
const char* const vtCPUConStatNameSpaces[] = {
    "root/vtq",
    nullptr};

// Row 26. The class is the one kComputerSystemClass names for the scoping path, but the text is
// written out separately here, so a rename has to be made in both places.
const char* const vtCSClassNames[] = {
    "ORN_ComputerSystem",
    nullptr};
const char* const vtCSNameSpaces[] = {
    "root/vtq",
    nullptr};

// Row 27, which extends the DMTF Fan profile of row 3. Row 3 itself lists no classes; the
// conforming class is given here only.
const char* const vtFanClassNames[] = {
    "ORN_Fan",
    nullptr};
const char* const vtFanNameSpaces[] = {
    "root/vtq",
    nullptr};

const char* const vtPowerSupplyClassNames[] = {
    "ORN_PowerSupply",
    nullptr};
const char* const vtPowerSupplyNameSpaces[] = {
    "root/vtq",
    nullptr};

const char* const vtMemoryClassNames[] = {
    "ORN_Memory",
    nullptr};
const char* const vtMemoryNameSpaces[] = {
    "root/vtq",
    nullptr};

const char* const vtCPUClassNames[] = {
    "ORN_Processor",
    nullptr};
const char* const vtCPUNameSpaces[] = {
    "root/vtq",
    nullptr};

// Row 31. The physical parts have rows of their own (31 to 35), which extend Physical Asset, row
// 2, and not the profile of the logical device.
const char* const vtPhysFanClassNames[] = {
    "ORN_FanModule",
    nullptr};
const char* const vtPhysFanNameSpaces[] = {
    "root/vtq",
    nullptr};

const char* const vtPhysCPUClassNames[] = {
    "ORN_ProcessorChip",
    nullptr};
const char* const vtPhysCPUNameSpaces[] = {
    "root/vtq",
    nullptr};

const char* const vtPhysMemoryClassNames[] = {
    "ORN_MemoryModule",
    nullptr};
const char* const vtPhysMemoryNameSpaces[] = {
    "root/vtq",
    nullptr};

const char* const vtPhysPowerSupplyClassNames[] = {
    "ORN_PowerSupplyModule",
    nullptr};
const char* const vtPhysPowerSupplyNameSpaces[] = {
    "root/vtq",
    nullptr};

// Row 35, which VT Server Product (row 47) references besides the base server.
const char* const vtPhysCSClassNames[] = {
    "ORN_ComputerSystemChassis",
    nullptr};
const char* const vtPhysCSNameSpaces[] = {
    "root/vtq",
    nullptr};

const char* const vtSensorClassNames[] = {
    "ORN_NumericSensor",
    nullptr};
const char* const vtSensorNameSpaces[] = {
    "root/vtq",
    nullptr};

const char* const vtRecordLogClassNames[] = {
    "ORN_IMLRecordLog",
    nullptr};
const char* const vtRecordLogNameSpaces[] = {
    "root/vtq",
    nullptr};

// Row 38. Its classes are kept apart from those of row 1; no class is in both lists.
const char* const vtSWInvClassNames[] = {
    "ORN_ORNSoftwareIdentity",
    "ORN_SystemFirmware",
    "ORN_PowerControllerFirmware",
    "ORN_SASEnclosureFirmware",
    "ORN_QREnclosureFirmware",
    "ORN_QRFirmware",
    "ORN_SPSFirmware",
    "ORN_CPLDFirmware",
    "ORN_QRSoftwareIdentityDriver",
    "ORN_SASSoftwareIdentityDriver",
    nullptr};
const char* const vtSWInvNameSpaces[] = {
    "root/vtq", "root/vtq", "root/vtq", "root/vtq", "root/vtq", "root/vtq",
    "root/vtq", "root/vtq", "root/vtq", "root/vtq",
    nullptr};

const char* const vtBladeLiteClassNames[] = {
    "ORN_BladeEnclosureCS",
    nullptr};
const char* const vtBladeLiteNameSpaces[] = {
    "root/vtq",
    nullptr};

const char* const vtMPLiteClassNames[] = {
    "ORN_ManagementProcessor",
    nullptr};
const char* const vtMPLiteNameSpaces[] = {
    "root/vtq",
    nullptr};

// Row 42. This class is the one kFCHBAComputerSystemClass names for the second scoping path, so
// the two texts have to stay equal.
const char* const vtFCHBAClassNames[] = {
    "ORN_FCHBAComputerSystem",
    nullptr};
const char* const vtFCHBANameSpaces[] = {
    "root/vtq",
    nullptr};

// One profile with two conforming classes, row 43. The rows of both array systems, 44 and 45,
// reference it.
const char* const vtStorageEncClassNames[] = {
    "ORN_QRStorageEnclosure",
    "ORN_SASStorageEnclosure",
    nullptr};
const char* const vtStorageEncNameSpaces[] = {
    "root/vtq", "root/vtq",
    nullptr};

// Row 44. The class is repeated in sniaArrayClassNames, so a rename touches both lists.
const char* const vtQRClassNames[] = {
    "ORN_QRArraySystem",
    nullptr};
const char* const vtQRNameSpaces[] = {
    "root/vtq",
    nullptr};

const char* const vtSASClassNames[] = {
    "ORN_SASArraySystem",
    nullptr};
const char* const vtSASNameSpaces[] = {
    "root/vtq",
    nullptr};

const char* const vtSCSIClassNames[] = {
    "ORN_SCSIHBAComputerSystem",
    nullptr};
const char* const vtSCSINameSpaces[] = {
    "root/vtq",
    nullptr};

// Row 47, again two classes for one profile, with two namespaces to match.
const char* const vtServerProductClassNames[] = {
    "ORN_ServerProduct",
    "ORN_ServerProductPhysicalComponent",
    nullptr};
const char* const vtServerProductNameSpaces[] = {
    "root/vtq", "root/vtq",
    nullptr};

const char* const vtCollectionClassNames[] = {
    "ORN_SIDataCollection",
    nullptr};
const char* const vtCollectionNameSpaces[] = {
    "root/vtq",
    nullptr};

// The same text as the registered name of row 49, written out a second time. Change both together.
const char* const vtCollectionProfile[] = {
    "VT Configuration Data Collection",
    nullptr};

// Exported beside the table; no record uses them.
const char* const sniaArrayClassNames[] = {
    "ORN_QRArraySystem",
    "ORN_SASArraySystem",
    nullptr};
const char* const sniaArrayNameSpaces[] = {
    "root/vtq", "root/vtq",
    nullptr};

const char* const sniaHHRCClassNames[] = {
    "ORN_QRPortController",
    "ORN_SASPortController",
    nullptr};
const char* const sniaHHRCNameSpaces[] = {
    "root/vtq", "root/vtq",
    nullptr};

// The same single class as dmtfEthPortClassNames.
const char* const vtEthernetTeamingClassNames[] = {
    "ORN_EthernetPort",
    nullptr};
const char* const vtEthernetTeamingNameSpaces[] = {
    "root/vtq",
    nullptr};

}  // namespace ORN

namespace ORN::catalogue {
namespace {

// Starts with the terminator, so copyIntList returns an empty vector. Rows without references or
// extensions share it.
constexpr int kNoIds[] = {0};
// The number in each name is the id of the row that uses the list: kRef lists hold the profiles it
// references, kExt lists those it extends. Base Server, row 14, references the 13 DMTF profiles
// before it.
constexpr int kRef14[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0};
// The order is kept as written, not sorted, because copyIntList copies front to back. Ids 2 and 1
// are DMTF profiles; the others are SNIA ones.
constexpr int kRef22[] = {2, 15, 16, 1, 17, 18, 19, 20, 21, 0};
constexpr int kRef24[] = {23, 0};
// Row 26 uses both kinds: it references 25 and extends the DMTF Base Server, 14. Only direct links
// are stored, so the 13 profiles behind row 14 are reached by reading that row, not from record
// 26.
constexpr int kRef26[] = {25, 0};
constexpr int kExt26[] = {14, 0};
// Rows 27 to 30 each extend the DMTF profile of the same device: 3 Fan, 4 Power Supply, 5 System
// Memory and 6 CPU.
constexpr int kExt27[] = {3, 0};
constexpr int kExt28[] = {4, 0};
constexpr int kExt29[] = {5, 0};
constexpr int kExt30[] = {6, 0};
// Rows 31 to 35 all extend Physical Asset. Each still has its own list, so one row can change
// without touching the others.
constexpr int kExt31[] = {2, 0};
constexpr int kExt32[] = {2, 0};
constexpr int kExt33[] = {2, 0};
constexpr int kExt34[] = {2, 0};
constexpr int kExt35[] = {2, 0};
// Rows 36 to 39 extend 11 Sensors, 8 Record Log, 1 Software Inventory and 7 Profile Registration
// in turn.
constexpr int kExt36[] = {11, 0};
constexpr int kExt37[] = {8, 0};
constexpr int kExt38[] = {1, 0};
constexpr int kExt39[] = {7, 0};
// Rows 40 and 41 reference VT Base Server and extend nothing.
constexpr int kRef40[] = {26, 0};
constexpr int kRef41[] = {26, 0};
constexpr int kExt42[] = {24, 0};
// Rows 44 and 45 reference the storage enclosure profile, 43, and extend Host Hardware RAID
// Controller, 22. Row 46 extends 22 as well but references nothing.
constexpr int kRef44[] = {43, 0};
constexpr int kExt44[] = {22, 0};
constexpr int kRef45[] = {43, 0};
constexpr int kExt45[] = {22, 0};
constexpr int kExt46[] = {22, 0};
// The base server, its physical asset and VT Plexis Lite. These are ids, not positions: a row
// inserted with renumbering makes every list that names a later id wrong.
constexpr int kRef47[] = {26, 35, 40, 0};
// Rows 39 and 48 both extend 7 and share one registered name; their versions, 2.0.0 and 2.1.0,
// tell them apart. Row 49 references the newer one.
constexpr int kExt48[] = {7, 0};
constexpr int kRef49[] = {48, 0};

// kOther has to equal kOtherOrganization in ProfileDB.cpp, which picks the organisation text by
// it. Rows 1 to 14 are DMTF, 15 to 24 SNIA and 25 to 49 the maker's. The rows stand in id order
// without gaps, so after one initialize the record at position 25 is id 26.
constexpr int kDMTF = 2, kSNIA = 11, kOther = 1;

// id, organisation, name, version, referenced, extended, class names, namespaces, profile names
constexpr ProfileRow kProfiles[] = {
    {1, kDMTF, "Software Inventory", "1.0.0", kNoIds, kNoIds, dmtfSWInvClassNames, dmtfSWInvNameSpaces, emptyString},
    {2, kDMTF, "Physical Asset", "1.0.0", kNoIds, kNoIds, emptyString, emptyString, emptyString},
    {3, kDMTF, "Fan", "1.0.0", kNoIds, kNoIds, emptyString, emptyString, emptyString},
    {4, kDMTF, "Power Supply", "1.1.0", kNoIds, kNoIds, emptyString, emptyString, emptyString},
    {5, kDMTF, "System Memory", "1.0.0", kNoIds, kNoIds, emptyString, emptyString, emptyString},
    {6, kDMTF, "CPU", "1.0.0", kNoIds, kNoIds, emptyString, emptyString, emptyString},
    {7, kDMTF, "Profile Registration", "1.0.0", kNoIds, kNoIds, emptyString, emptyString, emptyString},
    {8, kDMTF, "Record Log", "1.0.0", kNoIds, kNoIds, emptyString, emptyString, emptyString},
    {9, kDMTF, "Ethernet Port", "1.1.0", kNoIds, kNoIds, dmtfEthPortClassNames, dmtfEthPortNameSpaces, emptyString},
    {10, kDMTF, "IP Interface", "1.0.1", kNoIds, kNoIds, dmtfIPInterfaceClassNames, dmtfIPInterfaceNameSpaces, emptyString},
    {11, kDMTF, "Sensors", "1.0.1", kNoIds, kNoIds, emptyString, emptyString, emptyString},
    {12, kDMTF, "OS Status", "1.0.0", kNoIds, kNoIds, dmtfOSClassNames, dmtfOSNameSpaces, emptyString},
    {13, kDMTF, "PCI Device", "1.0.0", kNoIds, kNoIds, dmtfPCIDeviceClassNames, dmtfPCIDeviceNameSpaces, emptyString},
    {14, kDMTF, "Base Server", "1.0.0", kRef14, kNoIds, emptyString, emptyString, emptyString},
    {15, kSNIA, "Block Services", "1.3.0", kNoIds, kNoIds, emptyString, emptyString, emptyString},
    {16, kSNIA, "Disk Drive Lite", "1.3.0", kNoIds, kNoIds, emptyString, emptyString, emptyString},
    {17, kSNIA, "Extent Composition", "1.2.0", kNoIds, kNoIds, emptyString, emptyString, emptyString},
    {18, kSNIA, "Disk Sparing", "1.3.0", kNoIds, kNoIds, emptyString, emptyString, emptyString},
    {19, kSNIA, "Generic Initiator Ports", "1.3.0", kNoIds, kNoIds, emptyString, emptyString, emptyString},
    {20, kSNIA, "DA Target Ports", "1.3.0", kNoIds, kNoIds, emptyString, emptyString, emptyString},
    {21, kSNIA, "Indication", "1.3.0", kNoIds, kNoIds, emptyString, emptyString, emptyString},
    {22, kSNIA, "Host Hardware RAID Controller", "1.1.0", kRef22, kNoIds, emptyString, emptyString, emptyString},
    {23, kSNIA, "FC Initiator Port", "1.3.0", kNoIds, kNoIds, emptyString, emptyString, emptyString},
    {24, kSNIA, "FC HBA", "1.3.0", kRef24, kNoIds, emptyString, emptyString, emptyString},
    {25, kOther, "VT CPU Consolidated Status", "1.0.0", kNoIds, kNoIds, vtCPUConStatClassNames, vtCPUConStatNameSpaces, emptyString},
    {26, kOther, "VT Base Server", "3.2.0", kRef26, kExt26, vtCSClassNames, vtCSNameSpaces, emptyString},
    {27, kOther, "VT Fan", "1.3.0", kNoIds, kExt27, vtFanClassNames, vtFanNameSpaces, emptyString},
    {28, kOther, "VT Power Supply", "1.3.1", kNoIds, kExt28, vtPowerSupplyClassNames, vtPowerSupplyNameSpaces, emptyString},
    {29, kOther, "VT Memory", "1.0.0", kNoIds, kExt29, vtMemoryClassNames, vtMemoryNameSpaces, emptyString},
    {30, kOther, "VT CPU", "1.1.0", kNoIds, kExt30, vtCPUClassNames, vtCPUNameSpaces, emptyString},
    {31, kOther, "VT Fan Physical Asset", "1.1.0", kNoIds, kExt31, vtPhysFanClassNames, vtPhysFanNameSpaces, emptyString},
    {32, kOther, "VT CPU Physical Asset", "1.0.0", kNoIds, kExt32, vtPhysCPUClassNames, vtPhysCPUNameSpaces, emptyString},
    {33, kOther, "VT Memory Physical Asset", "2.3.0", kNoIds, kExt33, vtPhysMemoryClassNames, vtPhysMemoryNameSpaces, emptyString},
    {34, kOther, "VT Power Supply Physical Asset", "1.0.2", kNoIds, kExt34, vtPhysPowerSupplyClassNames, vtPhysPowerSupplyNameSpaces, emptyString},
    {35, kOther, "VT Base Server Physical Asset", "1.4.0", kNoIds, kExt35, vtPhysCSClassNames, vtPhysCSNameSpaces, emptyString},
    {36, kOther, "VT Sensors", "1.2.0", kNoIds, kExt36, vtSensorClassNames, vtSensorNameSpaces, emptyString},
    {37, kOther, "VT Record Log", "1.1.0", kNoIds, kExt37, vtRecordLogClassNames, vtRecordLogNameSpaces, emptyString},
    {38, kOther, "VT Software Inventory", "2.0.0", kNoIds, kExt38, vtSWInvClassNames, vtSWInvNameSpaces, emptyString},
    {39, kOther, "VT Profile Registration", "2.0.0", kNoIds, kExt39, emptyString, emptyString, emptyString},
    {40, kOther, "VT Plexis Lite", "3.3.0", kRef40, kNoIds, vtBladeLiteClassNames, vtBladeLiteNameSpaces, emptyString},
    {41, kOther, "VT Management Processor Lite", "2.3.0", kRef41, kNoIds, vtMPLiteClassNames, vtMPLiteNameSpaces, emptyString},
    {42, kOther, "VT FC HBA", "1.0.5", kNoIds, kExt42, vtFCHBAClassNames, vtFCHBANameSpaces, emptyString},
    {43, kOther, "VT Storage Enclosure", "1.0.2", kNoIds, kNoIds, vtStorageEncClassNames, vtStorageEncNameSpaces, emptyString},
    {44, kOther, "VT Quorra", "2.14.3", kRef44, kExt44, vtQRClassNames, vtQRNameSpaces, emptyString},
    {45, kOther, "VT SAS HBA", "2.1.0", kRef45, kExt45, vtSASClassNames, vtSASNameSpaces, emptyString},
    {46, kOther, "VT SCSI HBA", "1.0.1", kNoIds, kExt46, vtSCSIClassNames, vtSCSINameSpaces, emptyString},
    {47, kOther, "VT Server Product", "1.1.1", kRef47, kNoIds, vtServerProductClassNames, vtServerProductNameSpaces, emptyString},
    {48, kOther, "VT Profile Registration", "2.1.0", kNoIds, kExt48, emptyString, emptyString, emptyString},
    {49, kOther, "VT Configuration Data Collection", "3.0.0", kRef49, kNoIds, vtCollectionClassNames, vtCollectionNameSpaces, vtCollectionProfile},
};

}  // namespace

// The span refers to the static array and takes its length from it, so it stays valid for the
// whole run and a new row needs no count changed here.
std::span<const ProfileRow> registeredProfiles() { return kProfiles; }

}  // namespace ORN::catalogue
