/* sasadapter: the inventory of the server's SAS host bus adapters and of what hangs off them
 * (logical drives, physical drives, enclosures, expanders, tape drives), read over CSMI. An
 * outside consumer fills a SasHbaList, calls CreateSasLists once, UpdateSasData every poll
 * interval, reads the records below in place by walking their lists, and FreeSasList at the end.
 *
 * Threads: the library keeps process-wide state (the enumeration position, the handle table, the
 * box array) without locks. Call every function from one thread, or serialise the calls, and read
 * no record while a call runs. Records must not be kept across UpdateSasData, CreateSasLists or
 * the free calls: these free and relink them.
 *
 * Every record is packed, starts with the pointer to the next record of its list and is
 * allocated zero-filled; texts are NUL-terminated within their fields; reserved bytes stay zero.
 * Conditions: 1 other, 2 ok, 3 degraded, 4 failed; a roll-up is the largest.
 *
 * The library's logger, gSasMRALog, is declared for C++ in SasLog.h.
 */
#ifndef ORN_SASADAPTER_H
#define ORN_SASADAPTER_H

#include "csmi/CsmiLayouts.h"

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#pragma pack(push, 1)

/* Where a device was found: (0, HBA phy), (expander device number, expander phy) or
 * (0x10000000 + box number, bay). */
typedef struct SasPosition {
    uint32_t first;
    uint32_t second;
} SasPosition;
#define SAS_POSITION_IN_BOX 0x10000000u

/* A count-prefixed ascending list of device numbers. */
typedef struct SasDriveNumberList {
    uint32_t count;
    uint32_t numbers[16];
} SasDriveNumberList;

typedef struct SasHandle {
    int32_t fd;     /* the open descriptor of the driver node */
    uint32_t ioc;   /* iocNum: the IOC number of the request being sent; unused in a handle */
} SasHandle;

typedef struct SasMapperEntry {
    int32_t fd;
    uint32_t ioc;
} SasMapperEntry;

struct SasHba;
struct SasLogicalDrive;
struct SasPhysicalDrive;
struct SasBox;
struct SasExpander;
struct SasTapeDrive;

/* The root, owned by the consumer. */
typedef struct SasHbaList {
    struct SasHba* hbaList;       /* sorted by HBA index */
    uint32_t pollInterval;        /* seconds, set by the consumer */
    uint8_t condition;            /* written by UpdateSasData */
    uint8_t settings[3];          /* defaulted to 9, 0, 0 when the first two are 0 */
    uint8_t reserved;
    uint32_t options;             /* 1 skip used reallocations, 2 skip failure prediction, 4 ignore tapes */
    uint8_t firstPassDone;        /* 0 before the first update; each pass sets it to 1 */
    uint8_t useLocationService;   /* non-zero: each pass opens and closes the location service */
} SasHbaList;

typedef struct SasHba {
    struct SasHba* next;
    SasHandle* handle;
    struct SasPhysicalDrive* phyDrvList;
    struct SasLogicalDrive* logDrvList;
    struct SasBox* boxList;
    struct SasExpander* expanderList;
    struct SasTapeDrive* tapeDrvList;
    uint32_t hbaIndex;
    uint16_t pciSegment;
    uint8_t pciBus;
    uint8_t pciDevice;
    uint8_t pciFunction;
    char location[128];           /* "Slot %d", or empty */
    uint8_t pciSlot;              /* 0xFF for none */
    uint8_t hbaType;              /* 2 to 13 */
    uint8_t controllerCondition;
    uint8_t condition;            /* the roll-up */
    uint8_t controllerStatusCondition;
    uint8_t reserved1[2];
    char firmwareVersion[17];
    char biosVersion[17];
    char serialNumber[83];
    char driverName[81];
    uint16_t driverMajor;
    uint16_t driverMinor;
    uint16_t driverBuild;
    uint16_t driverRelease;
    char driverVersion[25];
    uint32_t deviceCounter;
    uint32_t boxCounter;
    uint32_t options;
    uint8_t discoveredAfterFirstPass;
    uint32_t pollInterval;
    uint8_t reserved2[7];
} SasHba;

typedef struct SasLogicalDrive {
    struct SasLogicalDrive* next;
    uint32_t hbaIndex;
    uint32_t number;              /* RAID set index + 1 */
    uint32_t capacity;
    uint32_t stripeSize;
    int32_t rebuildingDevice;     /* -1 for none */
    uint8_t rebuildProgress;      /* 255 when not rebuilding */
    uint8_t raidLevel;
    uint8_t condition;
    uint8_t reserved1;
    char hbaLocation[128];
    char osDevice[13];
    uint8_t status;
    SasDriveNumberList dataDrives;
    SasDriveNumberList spareDrives;
    uint8_t reserved2[2];
} SasLogicalDrive;

typedef struct SasPhysicalDrive {
    struct SasPhysicalDrive* next;
    uint32_t hbaIndex;
    uint32_t deviceNumber;
    uint32_t capacityMiB;
    uint32_t usedReallocs;
    uint8_t reserved1[2];
    uint8_t status;
    uint8_t smartStatus;
    uint8_t condition;
    uint8_t role;                 /* 2 data member, 3 spare, 4 unassigned */
    uint8_t speed;                /* 1 other, 2 7200, 3 10000, 4 15000 rpm, 5 solid state */
    uint8_t connector;            /* 1 unknown, 2 internal, 3 external */
    uint8_t placement;
    uint8_t phyId;
    uint8_t interfaceType;        /* 1 other, 2 SAS, 3 SATA */
    char hbaLocation[128];
    char location[81];
    char model[41];
    char firmware[9];
    char serialNumber[41];
    char osDevice[12];
    char sasAddressText[17];
    uint32_t blockLength;
    uint32_t blockCount;          /* 0 when it does not fit 32 bits */
    uint8_t ssdState;             /* 1 unknown, 2 not an SSD, 3 SSD */
    uint8_t ssdWear;
    uint32_t powerOnHours;        /* all ones: unknown */
    uint32_t enduranceUsed;       /* hundredths of a percent; all ones: unknown */
    uint32_t remainingHours;      /* all ones: unknown */
    uint8_t workloadLogSupported;
    uint8_t wearOutLimit;
    uint8_t reserved2[2];
    uint32_t pollCountdown;
    uint8_t smartSupport;         /* 0 not checked, 1 unknown, 2 not enabled, 3 enabled */
    uint8_t carrierValueA;
    uint8_t carrierValueB;
    uint8_t carrierAuth;          /* 1 unknown, 2 not available, 3 failed, 4 genuine */
    uint8_t carrierSlot;
    uint8_t throughExpander;
    uint8_t ssdInvalid;
    uint8_t reserved3[5];
    uint8_t sasAddress[8];
    SasPosition position;
    uint8_t seen;
    uint8_t bayNumber;
    uint8_t configOnly;
    uint8_t reserved4[5];
} SasPhysicalDrive;

typedef struct SasBox {
    struct SasBox* next;
    SasPosition position;
    uint8_t arraySlot;
    uint8_t announced;            /* the consumer's; cleared when the box leaves the box array */
    uint8_t reserved1;
    uint8_t boxNumber;
    uint8_t fixed1a;              /* always 1 */
    char product[17];
    char revision[8];
    char vendor[9];
    uint8_t fanStatus;            /* 1 other, 2 ok, 3 failed, 4 no fans, 5 degraded */
    uint8_t condition;
    uint8_t temperatureStatus;    /* 1 other, 2 ok, 3 degraded, 4 failed, 5 no sensors */
    uint8_t fixed1b;
    uint8_t powerSupplyStatus;    /* 1 other, 2 ok, 3 degraded, 4 failed, 5 not installed */
    uint8_t fixed1c;
    uint8_t bayCount;
    uint8_t fixed1d;
    uint8_t fixed1e;
    uint8_t fixed0;               /* always 0 */
    char serialNumber[24];
    uint8_t fixed2a;              /* always 2 */
    uint8_t fanCondition;
    uint8_t fixed2b;
    uint8_t temperatureCondition;
    uint8_t fixed2c;
    uint32_t hbaIndex;
    char hbaLocation[128];
    uint8_t powerSupplyCondition;
    uint8_t fixed1f;
    uint8_t reserved2;
    uint8_t fixed3;               /* always 3 */
    char portId[4];               /* NUL-terminated when shorter */
    uint8_t boxOnPort;
    uint8_t reserved3[3];
    uint8_t attachment;           /* 2 normal, 3 attached, 4 lost */
    uint8_t kind;                 /* 2 enclosure, 3 storage array */
    uint8_t reserved4[2];
    char name[64];
    char hostSasAddressText[17];
    char arraySasAddressText[17];
    char managementAddress1[64];
    char managementAddress2[64];
    uint8_t bayCarrierStatus;
    uint8_t bayStatus[267];       /* by element index, 0 the overall element */
    uint8_t sesSasAddress[8];
    char sesSasAddressText[17];
    uint8_t spare;
    uint8_t explored;
    uint8_t changed;
    uint8_t reserved5[4];
} SasBox;

typedef struct SasExpander {
    struct SasExpander* next;
    uint32_t deviceNumber;
    SasPosition position;
    uint8_t phyId;
    uint8_t portId;
    uint8_t connectionRate;
    uint8_t targetProtocols;
    uint8_t sasAddress[8];
    uint8_t phyCount;
    uint8_t explored;
    uint8_t inherited;
    uint8_t reserved[5];
} SasExpander;

typedef struct SasTapeDrive {
    struct SasTapeDrive* next;
    uint32_t hbaIndex;
    uint32_t tapeNumber;
    uint8_t condition;
    uint8_t reserved1[2];
    uint8_t status;               /* 2 online, 3 offline */
    char hbaLocation[128];
    char location[81];
    char model[129];
    char firmware[5];
    uint8_t reserved2[4];
    char serialNumber[65];
    char sasAddressText[17];
    uint8_t reserved3[7];
    uint8_t present;
    uint8_t reserved4[7];
} SasTapeDrive;

#pragma pack(pop)

/* ---- entry points, update pass ---------------------------------------------------------- */
int CreateSasLists(SasHbaList* root);
int CreateSasHbaList(SasHbaList* root);
int UpdateSasData(SasHbaList* root);
int UpdateSasHbaData(SasHba* hba);
int UpdateHba(SasHba* hba);
int FreeSasList(SasHbaList* root);
int FreeHbaData(SasHba* hba);
int FreeHbaByIndex(SasHbaList* root, uint32_t hbaIndex);
int GetHBASlot(SasHba* hba, const CSMI_SAS_CNTLR_CONFIG_BUFFER* config);
int GetPciSlotNumber(int segment, int bus, int device, int function);
/* A reference on both sides of the location service. Init answers the number of sides that failed
 * to open. Close gives back what one earlier init took, so never a side that failed to open, and
 * nothing when no init is outstanding; it answers 0. As the pair's users cannot be told apart, a
 * close gives back an init's record without the controller side before one with it: the
 * controller handle stays open while a user whose init opened it has not closed, whatever order
 * the users close in. These two may be called from any thread. */
int ORNPhyslocInit(void);
int ORNPhyslocClose(void);

/* ---- CSMI access ------------------------------------------------------------------------ */
extern SasMapperEntry mapper[10];
extern int mapper_array_cnt;
extern SasHandle iocNum;

int GetSasHostCount(void);
int SasGetNextHba(SasHandle* previous, SasHandle** handle, uint32_t* hbaIndex, int totalCount);
/* Opens node 0 ("/dev/mptctl_sas") or 1 ("/dev/mpt2ctl") and probes the HBA with that IOC
 * number on it; the handle table holds the descriptor and IOC number until CloseSasHandle. */
int OpenSasHandle(int nodeIndex, uint32_t iocNumber, SasHandle** handle);
int CloseSasHandle(SasHandle* handle);
int SasDeviceIoControl(SasHandle* handle, uint32_t controlCode, void* buffer, uint32_t length, void* unused);
int SasGetMemory(size_t size, void** out);
void* SasFreeMemory(void* pointer);

int CsmiSasGetDriverInfo(SasHandle* handle, CSMI_SAS_DRIVER_INFO_BUFFER* buffer);
int CsmiSasGetControllerConfig(SasHandle* handle, CSMI_SAS_CNTLR_CONFIG_BUFFER* buffer);
int CsmiSasGetControllerStatus(SasHandle* handle, CSMI_SAS_CNTLR_STATUS_BUFFER* buffer);
int CsmiSasGetRaidInfo(SasHandle* handle, CSMI_SAS_RAID_INFO_BUFFER* buffer);
int CsmiSasGetRaidConfig(SasHandle* handle, uint32_t length, CSMI_SAS_RAID_CONFIG_BUFFER* buffer);
int CsmiSasGetPhyInfo(SasHandle* handle, CSMI_SAS_PHY_INFO_BUFFER* buffer);
int CsmiSasSmpPassThru(SasHandle* handle, CSMI_SAS_SMP_PASSTHRU_BUFFER* buffer);
int CsmiSasSspPassThru(SasHandle* handle, CSMI_SAS_SSP_PASSTHRU_BUFFER* buffer, uint32_t* returned);
int CsmiSasStpPassThru(SasHandle* handle, CSMI_SAS_STP_PASSTHRU_BUFFER* buffer, uint32_t* returned);
int CsmiSasGetSataSignature(SasHandle* handle, CSMI_SAS_SATA_SIGNATURE_BUFFER* buffer);
int CsmiSasGetScsiAddress(SasHandle* handle, CSMI_SAS_GET_SCSI_ADDRESS_BUFFER* buffer);
int CsmiSasGetDeviceAddress(SasHandle* handle, CSMI_SAS_GET_DEVICE_ADDRESS_BUFFER* buffer);
int CsmiSasGetConnectorInfo(SasHandle* handle, CSMI_SAS_CONNECTOR_INFO_BUFFER* buffer);
int CsmiSasGetLocation(SasHandle* handle, uint32_t length, CSMI_SAS_GET_LOCATION_BUFFER* buffer);
int CsmiSasGetTavelCarrierInfo(SasHandle* handle, CSMI_CARRIER_INFO_BUFFER* buffer);
int CsmiSasReadI2C(SasHandle* handle, CSMI_READ_I2C_BUFFER* buffer);
CSMI_SAS_GET_LOCATION_BUFFER* CsmiGetLocationBuffer(uint32_t* length);
int CsmiGetLocation(SasHba* hba, uint8_t hostIndex, uint8_t pathId, uint8_t targetId, uint8_t lun,
                    CSMI_SAS_GET_LOCATION_BUFFER* buffer, uint32_t length);

/* ---- records and lists ------------------------------------------------------------------ */
SasHba* InsertHba(SasHba* head, SasHba* hba);
SasLogicalDrive* InsertLogDrv(SasLogicalDrive* head, SasLogicalDrive* drive);
SasPhysicalDrive* InsertPhyDrv(SasPhysicalDrive* head, SasPhysicalDrive* drive);
SasTapeDrive* InsertTapeDrv(SasTapeDrive* head, SasTapeDrive* tape);
SasBox* InsertBox(SasBox* head, SasBox* box);
SasExpander* InsertExpander(SasExpander** head, SasExpander* expander);
SasHba* RemoveHbaByIndex(SasHbaList* root, uint32_t hbaIndex);
SasHba* RemoveHbaBySlot(SasHba** head, uint8_t slot);
SasLogicalDrive* RemoveLogDrv(SasLogicalDrive** head, SasLogicalDrive* drive);
SasPhysicalDrive* RemovePhyDrv(SasPhysicalDrive** head, SasPhysicalDrive* drive);
SasBox* RemoveBox(SasBox** head, SasBox* box);
SasExpander* RemoveExpander(SasExpander** head, SasExpander* expander);
SasLogicalDrive* FindLogDrv(SasLogicalDrive* list, uint32_t number);
SasPhysicalDrive* FindPhyDrv(SasPhysicalDrive* list, uint32_t deviceNumber);
SasPhysicalDrive* FindPhyDrvByPosition(SasPhysicalDrive* list, const SasPosition* position);
SasPhysicalDrive* FindPhyDrvBySasAddress(SasPhysicalDrive* list, const uint8_t* sasAddress);
SasPhysicalDrive* FindPhyDrvByName(SasPhysicalDrive* list, const uint8_t* sasAddress, const char* serial,
                                   size_t serialLength);
SasPhysicalDrive* FindPhyDrvByConfig(SasPhysicalDrive* list, const CSMI_SAS_RAID_DRIVES* entry);
SasBox* FindBoxBySasAddress(SasBox* list, const uint8_t* sasAddress);
SasBox* FindBoxByIndex(SasBox* list, uint32_t boxNumber);
int FindNextBoxNumber(SasBox* list, const char* portId);
SasExpander* FindExpanderByPosition(SasExpander* list, const SasPosition* position);
SasExpander* FindExpanderBySasAddress(SasExpander* list, const uint8_t* sasAddress);
SasTapeDrive* FindTapeDrvByIndex(SasTapeDrive* list, uint32_t tapeNumber);
SasLogicalDrive* FindLowestPhy(SasHba* hba);
int FreeLogDrvList(SasLogicalDrive* head);
int FreePhysDrvList(SasPhysicalDrive* head);
int FreeExpanderList(SasExpander* head);
int FreeBoxList(SasBox* head);
void ClearPhyDrvStatus(SasHba* hba);
void ClearPhyDriveMapping(SasHba* hba);
void ClearLogicalDriveMapping(SasHba* hba);
void ClearBoxExplored(SasHba* hba);
void ClearExpanderStatus(SasHba* hba);
void SetTapeDrivesOffline(SasHba* hba);
int InsertItemInList(SasDriveNumberList* list, uint32_t capacity, uint32_t value);
char* RemoveTrailingBlanks(char* text);
char* RemoveLeadingBlanks(char* destination, size_t size, const char* source, size_t sourceLength);
char* HexArrayToString(char* destination, const uint8_t* bytes, int count);
uint32_t ReorderDword(uint32_t value);
uint64_t ReorderUlongLong(uint32_t first, uint32_t second);
/* The process-wide box array (at most 128 boxes, by HBA index and box number). */
int BoxInsertInstance(SasBox* box);
int BoxRemoveInstance(SasBox* box);

/* ---- enclosures ------------------------------------------------------------------------- */
int ProcessBox(SasHba* hba, CSMI_SAS_PHY_ENTITY* entity, const SasPosition* position);
SasBox* NewBox(SasHba* hba, CSMI_SAS_PHY_ENTITY* entity, const SasPosition* position);
SasBox* DefaultBox(SasHba* hba, SasBox* box);
void UpdateBoxModelRev(SasBox* box, const char* vendor, const char* product, const char* revision);
int ProcessSes(SasHba* hba, CSMI_SAS_PHY_ENTITY* entity, SasBox* box);
int SspReceiveDiagnosticResults(SasHba* hba, CSMI_SAS_PHY_ENTITY* entity, uint8_t page, void* destination,
                                uint32_t size);
int CheckTBMSupported(const char* product);
int CsmiGetTBMInquiry(SasHba* hba, CSMI_SAS_PHY_ENTITY* entity, uint8_t* destination /* 60 bytes */);
int CsmiSmpReportManufacturerInformation(SasHba* hba, CSMI_SAS_PHY_ENTITY* entity, uint8_t* destination /* 77 */);
char* GetPortId(uint8_t hbaType, uint8_t phyId, char* destination /* 4 bytes */);
int CsmiGetPortId(SasHba* hba, uint8_t phyId, char* destination /* 4 bytes */);

/* ---- topology, logical drives, locations ------------------------------------------------ */
int ProcessPhyInfo(SasHba* hba);
int ProcessPhyDevice(SasHba* hba, CSMI_SAS_PHY_ENTITY* entity, const SasPosition* position, int throughExpander);
int ProcessExpanders(SasHba* hba);
int CsmiSmpReportGeneral(SasHba* hba, SasExpander* expander);
int CsmiSmpDiscover(SasHba* hba, SasExpander* expander, uint8_t phyIndex);
int CreateSasLogDrvList(SasHba* hba);
/* The buffer's bDriveCount entries are read; the caller keeps it within the buffer. */
int UpdateLogDrvData(SasHba* hba, SasLogicalDrive* drive, CSMI_SAS_RAID_CONFIG_BUFFER* config);
/* A drive not seen in a pass is marked missing (status 2 to 6, 3 to 7, 4 to 8, 5 to 9, 10 to 11,
 * 12 to 13) and removed in the next pass that misses it. A drive of status 0 or 1 keeps its
 * status when missed and so is never removed while its HBA is listed. */
void TestAndRemoveDrive(SasHba* hba, SasPhysicalDrive* drive);
int SasGetLogicalDriveMapping(SasHba* hba);
SasLogicalDrive* FindMatchingLocation(SasHba* hba, uint8_t hostIndex, uint8_t pathId, uint8_t targetId, uint8_t lun,
                                      CSMI_SAS_GET_LOCATION_BUFFER* buffer, uint32_t length);
void UpdatePhyDrvLocationInfo(SasHba* hba);

/* ---- drives and tapes ------------------------------------------------------------------- */
extern const char gszVendorNorvan[];
extern const char gszVendorVt[];

int CsmiGetIdentifyInfo(SasHba* hba, CSMI_SAS_PHY_ENTITY* entity, uint8_t* destination /* 116 bytes */);
int CsmiGetNorvanInquiry(SasHba* hba, CSMI_SAS_PHY_ENTITY* entity, uint8_t* destination /* 116 bytes */);
int CsmiGetSerialNumber(SasHba* hba, CSMI_SAS_PHY_ENTITY* entity, char* destination, size_t size);
int ProcessDiskDriveInfo(SasPhysicalDrive* found, SasHba* hba, CSMI_SAS_PHY_ENTITY* entity,
                         const SasPosition* position, const uint8_t* inquiry, int throughExpander);
void ProcessPhyDrvIdentifyInfo(SasPhysicalDrive* drive, const uint8_t* inquiry);
int UpdatePhyDrvData(SasHba* hba, SasPhysicalDrive* drive, CSMI_SAS_PHY_ENTITY* entity);
int CsmiGetCapacity(SasHba* hba, SasPhysicalDrive* drive);
int CsmiIsSmartSupported(SasHba* hba, SasPhysicalDrive* drive);
int GetCsmiSmartStatus(SasHba* hba, SasPhysicalDrive* drive);
int CsmiGetDriveSpeed(SasHba* hba, SasPhysicalDrive* drive);
int CsmiGetUsedReallocs(SasHba* hba, SasPhysicalDrive* drive);
void FinishPhyDrvStatus(SasPhysicalDrive* drive);
void SetPhyDrvCondition(SasPhysicalDrive* drive);
int IsInternalPort(uint8_t hbaType, uint8_t phyId);
int ProcessTapeDriveInfo(SasHba* hba, CSMI_SAS_PHY_ENTITY* entity, const SasPosition* position, const uint8_t* inquiry);
void UpdateHBAPollCycles(SasHba* hba, SasPhysicalDrive* drive);
int GetDriveName(SasHba* hba, SasPhysicalDrive* drive);
int FindMatchingPhyDrvLocation(SasHba* hba, SasPhysicalDrive* drive, uint8_t hostIndex, uint8_t pathId,
                               uint8_t targetId, uint8_t lun);

/* ---- SSD wear and drive carriers -------------------------------------------------------- */
int CsmiUpdateSSDData(SasHba* hba, SasPhysicalDrive* drive);
int CsmiCheckSasPhyDrvSSDSupport(SasHba* hba, SasPhysicalDrive* drive);
int CsmiCheckSataPhyDrvSSDSupport(SasHba* hba, SasPhysicalDrive* drive);
int CsmiGetSasPhyDrvWorkloadLoggingInfo(SasHba* hba, SasPhysicalDrive* drive);
int CsmiGetSataPhyDrvWorkloadLoggingInfo(SasHba* hba, SasPhysicalDrive* drive);
void UpdateSSDWearStatus(SasPhysicalDrive* drive);
int CsmiGetDirectAttachedTavelCarrierAuthStatus(SasHba* hba, SasPhysicalDrive* drive);
int CsmiGetDirectAttachedTavelCarrierData(SasHba* hba, SasPhysicalDrive* drive);
int CsmiGetExpndrAttchdTavelCarrierData(SasHba* hba, SasPhysicalDrive* drive, CSMI_SAS_PHY_ENTITY* sesEntity);

#ifdef __cplusplus
}  /* extern "C" */
#endif

#endif /* ORN_SASADAPTER_H */
