/* The CSMI SAS buffers as the SAS drivers' control nodes take them: every request is one ioctl on
 * the control node with one of the control codes below and a buffer that starts with the 20-byte
 * IOCTL_HEADER. All structures are packed; the reserved bytes make up the drivers' own alignment,
 * so each buffer has the driver's size exactly (checked below). Multi-byte fields are
 * little-endian (host order here).
 *
 * Shared by the SAS library (hba/sas) and the driver simulator behind the node seam (SasNodes.h).
 * Plain C, so an outside consumer's C code can include it.
 */
#ifndef ORN_CSMI_LAYOUTS_H
#define ORN_CSMI_LAYOUTS_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
/* C++ has static_assert as a keyword and C11 spells it _Static_assert; one macro lets the checks
   at the end of the header run in both languages, so a changed layout stops the build instead of
   shifting fields at run time. */
#define CSMI_ASSERT(cond, text) static_assert(cond, text)
#else
#define CSMI_ASSERT(cond, text) _Static_assert(cond, text)
#endif

/* Control codes. */
#define CSMI_CC_GET_DRIVER_INFO 0xCC770001u
#define CSMI_CC_GET_CNTLR_CONFIG 0xCC770002u
#define CSMI_CC_GET_CNTLR_STATUS 0xCC770003u
#define CSMI_CC_GET_RAID_INFO 0xCC77000Au
#define CSMI_CC_GET_RAID_CONFIG 0xCC77000Bu
#define CSMI_CC_GET_PHY_INFO 0xCC770014u
/* The three pass-through codes carry a command of another protocol inside the CSMI buffer: SMP
   requests for expanders, SSP for SCSI commands, and STP for ATA commands to SATA disks. */
#define CSMI_CC_SMP_PASSTHRU 0xCC770017u
#define CSMI_CC_SSP_PASSTHRU 0xCC770018u
#define CSMI_CC_STP_PASSTHRU 0xCC770019u
#define CSMI_CC_GET_SATA_SIGNATURE 0xCC770020u
#define CSMI_CC_GET_SCSI_ADDRESS 0xCC770021u
#define CSMI_CC_GET_DEVICE_ADDRESS 0xCC770022u
#define CSMI_CC_GET_CONNECTOR_INFO 0xCC770024u
#define CSMI_CC_GET_LOCATION 0xCC770025u
/* The maker's two extensions: drive-carrier information and the carrier's I2C read. */
#define CSMI_CC_GET_CARRIER_INFO 0xCC770026u
#define CSMI_CC_READ_I2C 0xCC770028u

/* The SAS driver's own ioctl that gives an HBA's SCSI host number (100-byte argument: the IOC
 * number in its first 32-bit word, the host number as the 16-bit value at byte 30). */
#define CSMI_HOST_NUMBER_IOCTL 0x80645A14u
/* On Linux the request code holds this size as well: bits 16 to 29 of 0x80645A14 are 0x64, which
   is 100, so the two values have to agree. */
#define CSMI_HOST_NUMBER_ARG_SIZE 100
/* The 16-bit host number takes bytes 30 and 31 of the argument. */
#define CSMI_HOST_NUMBER_OFFSET 30

/* Values. */
#define CSMI_SAS_TIMEOUT 60
#define CSMI_SAS_STATUS_SUCCESS 0
#define CSMI_SAS_CNTLR_STATUS_GOOD 1
#define CSMI_SAS_CNTLR_STATUS_FAILED 2
#define CSMI_SAS_BUS_TYPE_PCI 3
#define CSMI_SAS_END_DEVICE 0x10
/* The device type sits in the upper half of the byte, as in the SAS address frames: type 1 is
   0x10, type 2 0x20 and type 3 0x30. Compare with these values, not with the bare type number. */
#define CSMI_SAS_EDGE_EXPANDER_DEVICE 0x20
#define CSMI_SAS_FANOUT_EXPANDER_DEVICE 0x30
/* The protocol values are bits of one mask and may be set together; a target that speaks both SMP
   and SSP has 0x0A. Test them with &, not with ==. */
#define CSMI_SAS_PROTOCOL_SATA 0x01
#define CSMI_SAS_PROTOCOL_SMP 0x02
#define CSMI_SAS_PROTOCOL_STP 0x04
#define CSMI_SAS_PROTOCOL_SSP 0x08
#define CSMI_SAS_SSP_READ 0x00000001u
#define CSMI_SAS_STP_READ 0x00000001u
#define CSMI_SAS_STP_PIO 0x00000010u
/* These bits of bLocationFlags say which fields of a location identifier are filled. An entry with
   0x21 has both a usable SAS address and a usable bay number; without the bit, the field's content
   means nothing. */
#define CSMI_SAS_LOCATE_SAS_ADDRESS_VALID 0x01u
#define CSMI_SAS_LOCATE_BAY_IDENTIFIER_VALID 0x20u
#define CSMI_SAS_LOCATION_IDENTIFIER_LENGTH 96
/* 255 is also the largest number the one-byte bNumberOfLocationIdentifiers can hold, so a buffer
   made for this many entries has room for whatever count is reported. */
#define CSMI_SAS_MAX_LOCATION_IDENTIFIERS 255

#pragma pack(push, 1)

/* Common start of each request buffer. IOControllerNumber picks the HBA, because several can share
   one control node. Length leaves out these 20 bytes: the 56-byte controller status buffer is sent
   with Length 36, the 2072-byte phy information buffer with 2052. */
typedef struct IOCTL_HEADER {
    uint32_t IOControllerNumber;
    uint32_t Length; /* buffer length minus the header */
    uint32_t ReturnCode;
    uint32_t Timeout;
    uint16_t Direction;
    uint16_t Reserved;
} IOCTL_HEADER;

/* 0xCC770001 */
typedef struct CSMI_SAS_DRIVER_INFO {
    /* The two 81-byte texts together take 162 bytes, so the 16-bit revisions after them start on
       an even offset without padding. Resizing one text alone would move all the revisions. */
    uint8_t szName[81];
    uint8_t szDescription[81];
    uint16_t usMajorRevision;
    uint16_t usMinorRevision;
    uint16_t usBuildRevision;
    uint16_t usReleaseRevision;
    uint16_t usCSMIMajorRevision;
    uint16_t usCSMIMinorRevision;
} CSMI_SAS_DRIVER_INFO;
typedef struct CSMI_SAS_DRIVER_INFO_BUFFER {
    IOCTL_HEADER IoctlHeader;
    CSMI_SAS_DRIVER_INFO Information;
    /* Rounds the buffer up to a multiple of four: 20 bytes of header, 174 of information and these
       2 make 196. */
    uint8_t bPad[2];
} CSMI_SAS_DRIVER_INFO_BUFFER;

/* 0xCC770002 */
typedef struct CSMI_SAS_PCI_BUS_ADDRESS {
    uint8_t bBusNumber;
    uint8_t bDeviceNumber;
    uint8_t bFunctionNumber;
    uint8_t bReserved;
} CSMI_SAS_PCI_BUS_ADDRESS;
typedef union CSMI_SAS_IO_BUS_ADDRESS {
    CSMI_SAS_PCI_BUS_ADDRESS PciAddress;
    /* Fixes the union at 32 bytes although the PCI address needs 4, which puts the serial number
       at 40 + 32 = 72 whatever the bus type. */
    uint8_t bReserved[32];
} CSMI_SAS_IO_BUS_ADDRESS;
typedef struct CSMI_SAS_CNTLR_CONFIG {
    uint32_t uBaseIoAddress;
    uint32_t uBaseMemoryAddressLow;
    uint32_t uBaseMemoryAddressHigh;
    uint32_t uBoardID; /* PCI subsystem device id << 16 | subsystem vendor id */
    uint16_t usSlotNumber;
    uint8_t bControllerClass;
    uint8_t bIoBusType;
    CSMI_SAS_IO_BUS_ADDRESS BusAddress;
    uint8_t szSerialNumber[81];
    /* The 81-byte serial number ends at offset 153 of the buffer; this byte brings the 16-bit
       revisions to 154. */
    uint8_t bPad1;
    uint16_t usMajorRevision;
    uint16_t usMinorRevision;
    uint16_t usBuildRevision;
    uint16_t usReleaseRevision;
    uint16_t usBIOSMajorRevision;
    uint16_t usBIOSMinorRevision;
    uint16_t usBIOSBuildRevision;
    uint16_t usBIOSReleaseRevision;
    /* Eight 16-bit revisions run from 154 to 169, and these two bytes bring the 32-bit controller
       flags to 172. With packing on, the compiler would not insert them by itself. */
    uint8_t bPad2[2];
    uint32_t uControllerFlags;
    uint16_t usRromMajorRevision;
    uint16_t usRromMinorRevision;
    uint16_t usRromBuildRevision;
    uint16_t usRromReleaseRevision;
    uint16_t usRromBIOSMajorRevision;
    uint16_t usRromBIOSMinorRevision;
    uint16_t usRromBIOSBuildRevision;
    uint16_t usRromBIOSReleaseRevision;
    uint8_t bReserved[7];
    /* Completes the tail: the flags end at 176, the eight Rrom revisions at 192, and 7 + 1 bytes
       give the driver's 200. */
    uint8_t bPad3;
} CSMI_SAS_CNTLR_CONFIG;
typedef struct CSMI_SAS_CNTLR_CONFIG_BUFFER {
    IOCTL_HEADER IoctlHeader;
    CSMI_SAS_CNTLR_CONFIG Configuration;
} CSMI_SAS_CNTLR_CONFIG_BUFFER;

/* 0xCC770003 */
typedef struct CSMI_SAS_CNTLR_STATUS {
    uint32_t uStatus;
    uint32_t uOfflineReason;
    uint8_t bReserved[28];
} CSMI_SAS_CNTLR_STATUS;
typedef struct CSMI_SAS_CNTLR_STATUS_BUFFER {
    IOCTL_HEADER IoctlHeader;
    CSMI_SAS_CNTLR_STATUS Status;
} CSMI_SAS_CNTLR_STATUS_BUFFER;

/* 0xCC77000A */
typedef struct CSMI_SAS_RAID_INFO {
    uint32_t uNumRaidSets;
    uint32_t uMaxDrivesPerSet;
    uint8_t bReserved[92];
} CSMI_SAS_RAID_INFO;
typedef struct CSMI_SAS_RAID_INFO_BUFFER {
    IOCTL_HEADER IoctlHeader;
    CSMI_SAS_RAID_INFO Information;
} CSMI_SAS_RAID_INFO_BUFFER;

/* 0xCC77000B: a 56-byte head, then bDriveCount drive entries of 136 bytes (the buffer has room
 * for uMaxDrivesPerSet of them). */
typedef struct CSMI_SAS_RAID_DRIVES {
    uint8_t bModel[40];
    uint8_t bFirmware[8];
    uint8_t bSerialNumber[40];
    /* SAS addresses are byte arrays in these buffers, not 64-bit integers, because they go most
       significant byte first while the integer fields are in host order. Copying a host integer
       over one would reverse it on a little-endian machine. */
    uint8_t bSASAddress[8];
    uint8_t bSASLun[8];
    uint8_t bDriveStatus;
    uint8_t bDriveUsage;
    uint8_t bReserved[30];
} CSMI_SAS_RAID_DRIVES;
/* Holds just the fixed head, so sizeof gives 56 and not the size of a usable buffer. Drive entry n
   starts at 56 + 136 * n; a set of 16 drives needs 56 + 16 * 136 = 2232 bytes, and the Length in
   the header is then 2212. */
typedef struct CSMI_SAS_RAID_CONFIG_BUFFER {
    IOCTL_HEADER IoctlHeader;
    uint32_t uRaidSetIndex;
    uint32_t uCapacity;
    uint32_t uStripeSize;
    uint8_t bRaidType;
    uint8_t bStatus;
    uint8_t bInformation;
    /* Number of drive entries that follow. A reader has to bound its loop by the size of the
       buffer it allocated as well, since that was chosen from uMaxDrivesPerSet before this count
       was known. */
    uint8_t bDriveCount;
    uint8_t bReserved[20];
    /* CSMI_SAS_RAID_DRIVES Drives[] follow */
} CSMI_SAS_RAID_CONFIG_BUFFER;
/* Plain numbers, usable in offset arithmetic; the checks below tie both to the sizeof of their
   structures, so neither can drift from the layout. */
#define CSMI_RAID_CONFIG_HEAD_SIZE 56
#define CSMI_RAID_DRIVE_ENTRY_SIZE 136

/* 0xCC770014 */
typedef struct CSMI_SAS_IDENTIFY {
    uint8_t bDeviceType;
    uint8_t bRestricted;
    uint8_t bInitiatorPortProtocol;
    uint8_t bTargetPortProtocol;
    uint8_t bRestricted2[8];
    uint8_t bSASAddress[8];
    uint8_t bPhyIdentifier;
    uint8_t bSignalClass;
    uint8_t bReserved[6];
} CSMI_SAS_IDENTIFY;
/* One phy seen from both ends: Identify describes the HBA's own side, Attached what is connected
   to it. The two share a layout, so offsets differ by 36: the own address is at byte 12 of the
   entity, the attached one at 48. */
typedef struct CSMI_SAS_PHY_ENTITY {
    CSMI_SAS_IDENTIFY Identify;
    uint8_t bPortIdentifier;
    uint8_t bNegotiatedLinkRate;
    uint8_t bMinimumLinkRate;
    uint8_t bMaximumLinkRate;
    uint8_t bPhyChangeCount;
    uint8_t bAutoDiscover;
    uint8_t bReserved[2];
    CSMI_SAS_IDENTIFY Attached;
} CSMI_SAS_PHY_ENTITY;
typedef struct CSMI_SAS_PHY_INFO {
    uint8_t bNumberOfPhys;
    uint8_t bReserved[3];
    /* The array has a fixed 32 entries, so the buffer is 2072 bytes whatever number of phys the
       HBA has. bNumberOfPhys could count to 255, which makes 32 the bound for any index into it. */
    CSMI_SAS_PHY_ENTITY Phy[32];
} CSMI_SAS_PHY_INFO;
typedef struct CSMI_SAS_PHY_INFO_BUFFER {
    IOCTL_HEADER IoctlHeader;
    CSMI_SAS_PHY_INFO Information;
} CSMI_SAS_PHY_INFO_BUFFER;

/* 0xCC770017 */
typedef struct CSMI_SAS_SMP_PASSTHRU_BUFFER {
    IOCTL_HEADER IoctlHeader;
    /* Parameters */
    uint8_t bPhyIdentifier;
    uint8_t bPortIdentifier;
    uint8_t bConnectionRate;
    uint8_t bReserved;
    uint8_t bDestinationSASAddress[8];
    /* Number of bytes of bRequest in use. The array itself keeps its 1020 bytes, so the status
       fields stay at 1056 however short the request is. */
    uint32_t uRequestLength;
    uint8_t bRequest[1020]; /* frame type 0x40, function, ... */
    /* Status */
    uint8_t bConnectionStatus;
    uint8_t bReserved2[3];
    /* Counts the bytes used in bResponse, which has a fixed size like the request: 1064 + 1020 =
       2084. */
    uint32_t uResponseBytes;
    uint8_t bResponse[1020]; /* frame type, function, function result, ... */
} CSMI_SAS_SMP_PASSTHRU_BUFFER;

/* 0xCC770018: the data follow the fixed part at bDataBuffer. */
typedef struct CSMI_SAS_SSP_PASSTHRU_BUFFER {
    IOCTL_HEADER IoctlHeader;
    /* Parameters */
    uint8_t bPhyIdentifier;
    uint8_t bPortIdentifier;
    uint8_t bConnectionRate;
    uint8_t bReserved;
    uint8_t bDestinationSASAddress[8];
    uint8_t bLun[8];
    /* Length of the command in bCDB, 16 bytes at most; a longer CDB continues in bAdditionalCDB,
       which has its own length byte. */
    uint8_t bCDBLength;
    uint8_t bAdditionalCDBLength;
    uint8_t bReserved2[2];
    uint8_t bCDB[16];
    uint32_t uFlags;
    uint8_t bAdditionalCDB[24];
    /* The length asked for, set by the caller; uDataBytes further down is the count that was
       really transferred and may be smaller. */
    uint32_t uDataLength;
    /* Status */
    uint8_t bConnectionStatus;
    uint8_t bSSPStatus;
    uint8_t bReserved3[2];
    uint8_t bDataPresent;
    /* The SCSI status of the command itself. It is separate from the header's ReturnCode,
       bConnectionStatus and bSSPStatus, so a request can pass through the driver and the link and
       still end in CHECK CONDITION here. */
    uint8_t bStatus;
    uint8_t bResponseLength[2];
    uint8_t bResponse[256];
    uint32_t uDataBytes;
    /* First bytes of the data, at offset 360. As these 4 bytes are part of sizeof,
       CSMI_SSP_BUFFER_SIZE leaves 4 spare at the end: 36 bytes of data give a 400-byte buffer, of
       which the data fill 360 to 395. */
    uint8_t bDataBuffer[4];
} CSMI_SAS_SSP_PASSTHRU_BUFFER;
/* Buffer length for `data` bytes of data: data + 364. */
#define CSMI_SSP_BUFFER_SIZE(data) ((size_t)(data) + sizeof(CSMI_SAS_SSP_PASSTHRU_BUFFER))

/* 0xCC770019 */
typedef struct CSMI_SAS_STP_PASSTHRU_BUFFER {
    IOCTL_HEADER IoctlHeader;
    /* Parameters */
    uint8_t bPhyIdentifier;
    uint8_t bPortIdentifier;
    uint8_t bConnectionRate;
    uint8_t bReserved;
    uint8_t bDestinationSASAddress[8];
    uint8_t bReserved2[4];
    /* The ATA command as a host-to-device register FIS, not as a CDB. The simulator's ataCommand
       takes the command code from byte 2 and the log address from byte 4. */
    uint8_t bCommandFIS[20];
    uint32_t uFlags;
    uint32_t uDataLength;
    /* Status */
    uint8_t bConnectionStatus;
    uint8_t bReserved3[3];
    uint8_t bStatusFIS[20];
    /* Sixteen 32-bit SATA registers, 64 bytes from offset 88 to 151; they stand between the status
       FIS and uDataBytes, so the data begin at 156. */
    uint32_t uSCR[16];
    uint32_t uDataBytes;
    uint8_t bDataBuffer[4];
} CSMI_SAS_STP_PASSTHRU_BUFFER;
/* Works like the SSP macro: a 512-byte sector gives 512 + 160 = 672 bytes, with the data at 156
   and 4 bytes spare at the end. */
#define CSMI_STP_BUFFER_SIZE(data) ((size_t)(data) + sizeof(CSMI_SAS_STP_PASSTHRU_BUFFER))

/* 0xCC770020 */
typedef struct CSMI_SAS_SATA_SIGNATURE_BUFFER {
    IOCTL_HEADER IoctlHeader;
    uint8_t bPhyIdentifier;
    uint8_t bReserved[3];
    uint8_t bSignatureFIS[20];
} CSMI_SAS_SATA_SIGNATURE_BUFFER;

/* 0xCC770021 */
typedef struct CSMI_SAS_GET_SCSI_ADDRESS_BUFFER {
    IOCTL_HEADER IoctlHeader;
    /* The SAS address and LUN are the question; the four bytes after them receive the SCSI
       address. */
    uint8_t bSASAddress[8];
    uint8_t bSASLun[8];
    uint8_t bHostIndex;
    uint8_t bPathId;
    uint8_t bTargetId;
    uint8_t bLun;
} CSMI_SAS_GET_SCSI_ADDRESS_BUFFER;

/* 0xCC770022 */
typedef struct CSMI_SAS_GET_DEVICE_ADDRESS_BUFFER {
    IOCTL_HEADER IoctlHeader;
    /* The reverse lookup has the same 40 bytes but the opposite field order, with the SCSI address
       first at offset 20. A buffer filled for the other request cannot be reused as it is. */
    uint8_t bHostIndex;
    uint8_t bPathId;
    uint8_t bTargetId;
    uint8_t bLun;
    uint8_t bSASAddress[8];
    uint8_t bSASLun[8];
} CSMI_SAS_GET_DEVICE_ADDRESS_BUFFER;

/* 0xCC770024: one entry per phy (entry number = phy identifier). */
typedef struct CSMI_SAS_CONNECTOR_INFO {
    uint32_t uPinout;
    uint8_t bConnector[16];
    uint8_t bLocation;
    uint8_t bReserved[15];
} CSMI_SAS_CONNECTOR_INFO;
typedef struct CSMI_SAS_CONNECTOR_INFO_BUFFER {
    IOCTL_HEADER IoctlHeader;
    /* Indexed by phy identifier, so entry 5 belongs to phy 5 even when lower phys have no
       connector name. The buffer is 20 + 32 * 36 = 1172 bytes. */
    CSMI_SAS_CONNECTOR_INFO Reference[32];
} CSMI_SAS_CONNECTOR_INFO_BUFFER;

/* 0xCC770025: a 28-byte head, then up to 255 location identifiers of 96 bytes. */
typedef struct CSMI_SAS_LOCATION_IDENTIFIER {
    /* A 32-bit mask in spite of the "b" prefix; reading one byte of it would miss the higher
       flags. */
    uint32_t bLocationFlags;
    uint8_t bSASAddress[8];
    uint8_t bSASLun[8];
    uint8_t bEnclosureIdentifier[8];
    uint8_t bEnclosureName[32];
    uint8_t bBayPrefix[32];
    uint8_t bBayIdentifier;
    uint8_t bLocationState;
    uint8_t bReserved[2]; /* the second carries the carrier's I2C slot */
} CSMI_SAS_LOCATION_IDENTIFIER;
typedef struct CSMI_SAS_GET_LOCATION_BUFFER {
    IOCTL_HEADER IoctlHeader;
    uint8_t bHostIndex;
    uint8_t bPathId;
    uint8_t bTargetId;
    uint8_t bLun;
    uint8_t bIdentify;
    uint8_t bNumberOfLocationIdentifiers;
    /* Size of one entry in the list that follows, 96 for the layout above. */
    uint8_t bLengthOfLocationIdentifier;
    uint8_t bPad;
    /* CSMI_SAS_LOCATION_IDENTIFIER Location[] follow */
} CSMI_SAS_GET_LOCATION_BUFFER;
#define CSMI_LOCATION_BUFFER_SIZE \
    (sizeof(CSMI_SAS_GET_LOCATION_BUFFER) + CSMI_SAS_MAX_LOCATION_IDENTIFIERS * sizeof(CSMI_SAS_LOCATION_IDENTIFIER))

/* 0xCC770026 (extension) */
typedef struct CSMI_CARRIER_INFO_BUFFER {
    IOCTL_HEADER IoctlHeader;
    uint8_t bCarrierSlot;  /* in */
    uint8_t bAnswered;     /* out: non-zero when a carrier answers */
    uint8_t bAuthResult;   /* out: 1 genuine, 0 no authentication, 255 failed */
    uint8_t bReserved[33];
} CSMI_CARRIER_INFO_BUFFER;

/* 0xCC770028 (extension) */
typedef struct CSMI_READ_I2C_BUFFER {
    IOCTL_HEADER IoctlHeader;
    uint8_t bCarrierSlot;
    uint8_t bReserved;
    uint16_t usOffset;
    uint8_t bData[512];
    /* Stands behind the fixed 512-byte array, so it is at offset 536 regardless of how many bytes
       are read. */
    uint16_t usCount;
    uint8_t bReserved2[2];
} CSMI_READ_I2C_BUFFER;

#pragma pack(pop)

/* The drivers' sizes. */
CSMI_ASSERT(sizeof(IOCTL_HEADER) == 20, "IOCTL_HEADER is 20 bytes");
CSMI_ASSERT(sizeof(CSMI_SAS_DRIVER_INFO_BUFFER) == 196, "driver information buffer");
CSMI_ASSERT(sizeof(CSMI_SAS_CNTLR_CONFIG_BUFFER) == 200, "controller configuration buffer");
/* The size checks alone would not notice two fields swapped or padding moved from one place to
   another, so the offsets of chosen fields are fixed too. */
CSMI_ASSERT(offsetof(CSMI_SAS_CNTLR_CONFIG_BUFFER, Configuration.uBoardID) == 32, "board id");
CSMI_ASSERT(offsetof(CSMI_SAS_CNTLR_CONFIG_BUFFER, Configuration.bIoBusType) == 39, "I/O bus type");
CSMI_ASSERT(offsetof(CSMI_SAS_CNTLR_CONFIG_BUFFER, Configuration.BusAddress) == 40, "bus address");
CSMI_ASSERT(offsetof(CSMI_SAS_CNTLR_CONFIG_BUFFER, Configuration.szSerialNumber) == 72, "serial number");
CSMI_ASSERT(offsetof(CSMI_SAS_CNTLR_CONFIG_BUFFER, Configuration.usMajorRevision) == 154, "firmware revision");
CSMI_ASSERT(offsetof(CSMI_SAS_CNTLR_CONFIG_BUFFER, Configuration.usBIOSMajorRevision) == 162, "BIOS revision");
CSMI_ASSERT(offsetof(CSMI_SAS_CNTLR_CONFIG_BUFFER, Configuration.uControllerFlags) == 172, "controller flags");
CSMI_ASSERT(sizeof(CSMI_SAS_CNTLR_STATUS_BUFFER) == 56, "controller status buffer");
CSMI_ASSERT(sizeof(CSMI_SAS_RAID_INFO_BUFFER) == 120, "RAID information buffer");
CSMI_ASSERT(sizeof(CSMI_SAS_RAID_CONFIG_BUFFER) == CSMI_RAID_CONFIG_HEAD_SIZE, "RAID configuration head");
CSMI_ASSERT(offsetof(CSMI_SAS_RAID_CONFIG_BUFFER, uRaidSetIndex) == 20, "RAID set index");
CSMI_ASSERT(offsetof(CSMI_SAS_RAID_CONFIG_BUFFER, bDriveCount) == 35, "drive count");
CSMI_ASSERT(sizeof(CSMI_SAS_RAID_DRIVES) == CSMI_RAID_DRIVE_ENTRY_SIZE, "RAID drive entry");
CSMI_ASSERT(offsetof(CSMI_SAS_RAID_DRIVES, bSASAddress) == 88, "drive entry SAS address");
CSMI_ASSERT(offsetof(CSMI_SAS_RAID_DRIVES, bDriveStatus) == 104, "drive entry status");
CSMI_ASSERT(sizeof(CSMI_SAS_IDENTIFY) == 28, "identify frame");
CSMI_ASSERT(sizeof(CSMI_SAS_PHY_ENTITY) == 64, "phy entity");
CSMI_ASSERT(offsetof(CSMI_SAS_PHY_ENTITY, Identify.bSASAddress) == 12, "own SAS address");
CSMI_ASSERT(offsetof(CSMI_SAS_PHY_ENTITY, Identify.bPhyIdentifier) == 20, "own phy identifier");
CSMI_ASSERT(offsetof(CSMI_SAS_PHY_ENTITY, bPortIdentifier) == 28, "port identifier");
CSMI_ASSERT(offsetof(CSMI_SAS_PHY_ENTITY, bNegotiatedLinkRate) == 29, "negotiated link rate");
CSMI_ASSERT(offsetof(CSMI_SAS_PHY_ENTITY, Attached.bDeviceType) == 36, "attached device type");
CSMI_ASSERT(offsetof(CSMI_SAS_PHY_ENTITY, Attached.bTargetPortProtocol) == 39, "attached target protocols");
CSMI_ASSERT(offsetof(CSMI_SAS_PHY_ENTITY, Attached.bSASAddress) == 48, "attached SAS address");
CSMI_ASSERT(sizeof(CSMI_SAS_PHY_INFO_BUFFER) == 20 + 4 + 32 * 64, "phy information buffer (2072)");
CSMI_ASSERT(offsetof(CSMI_SAS_PHY_INFO_BUFFER, Information.Phy) == 24, "first phy entity");
CSMI_ASSERT(sizeof(CSMI_SAS_SMP_PASSTHRU_BUFFER) == 2084, "SMP pass-through buffer");
CSMI_ASSERT(offsetof(CSMI_SAS_SMP_PASSTHRU_BUFFER, bDestinationSASAddress) == 24, "SMP destination");
CSMI_ASSERT(offsetof(CSMI_SAS_SMP_PASSTHRU_BUFFER, uRequestLength) == 32, "SMP request length");
CSMI_ASSERT(offsetof(CSMI_SAS_SMP_PASSTHRU_BUFFER, bRequest) == 36, "SMP request");
CSMI_ASSERT(offsetof(CSMI_SAS_SMP_PASSTHRU_BUFFER, bConnectionStatus) == 1056, "SMP connection status");
CSMI_ASSERT(offsetof(CSMI_SAS_SMP_PASSTHRU_BUFFER, uResponseBytes) == 1060, "SMP response bytes");
CSMI_ASSERT(offsetof(CSMI_SAS_SMP_PASSTHRU_BUFFER, bResponse) == 1064, "SMP response");
CSMI_ASSERT(sizeof(CSMI_SAS_SSP_PASSTHRU_BUFFER) == 364, "SSP pass-through buffer without data");
CSMI_ASSERT(offsetof(CSMI_SAS_SSP_PASSTHRU_BUFFER, bCDBLength) == 40, "SSP CDB length");
CSMI_ASSERT(offsetof(CSMI_SAS_SSP_PASSTHRU_BUFFER, bCDB) == 44, "SSP CDB");
CSMI_ASSERT(offsetof(CSMI_SAS_SSP_PASSTHRU_BUFFER, uFlags) == 60, "SSP flags");
CSMI_ASSERT(offsetof(CSMI_SAS_SSP_PASSTHRU_BUFFER, uDataLength) == 88, "SSP data length");
CSMI_ASSERT(offsetof(CSMI_SAS_SSP_PASSTHRU_BUFFER, bConnectionStatus) == 92, "SSP connection status");
CSMI_ASSERT(offsetof(CSMI_SAS_SSP_PASSTHRU_BUFFER, bStatus) == 97, "SSP SCSI status");
CSMI_ASSERT(offsetof(CSMI_SAS_SSP_PASSTHRU_BUFFER, bDataBuffer) == 360, "SSP data");
CSMI_ASSERT(sizeof(CSMI_SAS_STP_PASSTHRU_BUFFER) == 160, "STP pass-through buffer without data");
CSMI_ASSERT(offsetof(CSMI_SAS_STP_PASSTHRU_BUFFER, bCommandFIS) == 36, "STP command FIS");
CSMI_ASSERT(offsetof(CSMI_SAS_STP_PASSTHRU_BUFFER, uFlags) == 56, "STP flags");
CSMI_ASSERT(offsetof(CSMI_SAS_STP_PASSTHRU_BUFFER, uDataLength) == 60, "STP data length");
CSMI_ASSERT(offsetof(CSMI_SAS_STP_PASSTHRU_BUFFER, bDataBuffer) == 156, "STP data");
CSMI_ASSERT(sizeof(CSMI_SAS_SATA_SIGNATURE_BUFFER) == 44, "SATA signature buffer");
CSMI_ASSERT(sizeof(CSMI_SAS_GET_SCSI_ADDRESS_BUFFER) == 40, "SCSI address buffer");
CSMI_ASSERT(offsetof(CSMI_SAS_GET_SCSI_ADDRESS_BUFFER, bHostIndex) == 36, "SCSI address host index");
CSMI_ASSERT(sizeof(CSMI_SAS_GET_DEVICE_ADDRESS_BUFFER) == 40, "device address buffer");
CSMI_ASSERT(sizeof(CSMI_SAS_CONNECTOR_INFO) == 36, "connector entry");
CSMI_ASSERT(sizeof(CSMI_SAS_CONNECTOR_INFO_BUFFER) == 1172, "connector information buffer");
CSMI_ASSERT(sizeof(CSMI_SAS_LOCATION_IDENTIFIER) == CSMI_SAS_LOCATION_IDENTIFIER_LENGTH, "location identifier");
CSMI_ASSERT(offsetof(CSMI_SAS_LOCATION_IDENTIFIER, bBayIdentifier) == 92, "bay identifier");
CSMI_ASSERT(offsetof(CSMI_SAS_LOCATION_IDENTIFIER, bReserved) + 1 == 95, "carrier slot byte");
CSMI_ASSERT(sizeof(CSMI_SAS_GET_LOCATION_BUFFER) == 28, "location buffer head");
CSMI_ASSERT(CSMI_LOCATION_BUFFER_SIZE == 24508, "location buffer with 255 identifiers");
CSMI_ASSERT(sizeof(CSMI_CARRIER_INFO_BUFFER) == 56, "carrier information buffer");
CSMI_ASSERT(sizeof(CSMI_READ_I2C_BUFFER) == 540, "carrier I2C buffer");
CSMI_ASSERT(offsetof(CSMI_READ_I2C_BUFFER, bData) == 24, "I2C data");
CSMI_ASSERT(offsetof(CSMI_READ_I2C_BUFFER, usCount) == 536, "I2C count");

#endif /* ORN_CSMI_LAYOUTS_H */
