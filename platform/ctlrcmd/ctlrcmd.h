/* ctlrcmd: the Quorra RAID controllers' command library.
 *
 * Finds the controllers (through a whitelist of boards), sends TAVK commands to a controller
 * through its open device node and decodes the controller's answers. On this machine the
 * controllers are simulated: every answer is encoded at each call from the "raid" section of the
 * simulated machine (see CtlrcmdControl.h for its keys and the test controls).
 *
 * Conventions of every call:
 *   fd    the controller's device node, opened read-write by the caller
 *   lun   the controller's 8-byte LUN address, as discovery reported it
 *   err   filled by every command; its first field is the command status (0 good, 2 good data
 *         with a condition, anything else failed)
 *   result 0 is success (tavk_get_pci_info: 0 or more); a negative result is a failure of the
 *         call itself (unknown node, bad argument, no answer)
 * Buffers marked "lib" are allocated by the library with malloc and released by the caller
 * with free(). Multi-byte fields of every answer are little-endian; a field of all ones means
 * that the value is not available. The answers' layouts are fixed by the sizes below; the
 * fields the adapter reads are the controller's documented ones, and the fields marked "lib"
 * in the offset lists are read only through the decoders further down.
 */
#ifndef ORN_CTLRCMD_H
#define ORN_CTLRCMD_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Types ----------------------------------------------------------------------------- */

#define QUORRA_STATUS_GOOD 0
#define QUORRA_STATUS_CONDITION 2 /* the data is good; the controller notes a condition */

typedef struct quorra_error_info {
    uint32_t status;    /* command status */
    uint32_t senseKey;  /* the rest is the library's */
    uint32_t asc;
    char text[32];      /* NUL-terminated */
} quorra_error_info_t;

#define TAVK_DEVICE_NODE_SIZE 1024

/* One discovered controller. device_node may fill all 1024 bytes without a NUL. */
typedef struct tavk_controller_node {
    char device_node[TAVK_DEVICE_NODE_SIZE];
    uint8_t lun[8];
    struct tavk_controller_node* next; /* null at the end */
} tavk_controller_node_t;

/* The controller's PCI function: the first field keys tavk_identify_driver_info. 12 bytes. */
typedef struct tavk_pci_info {
    uint32_t driverKey;
    uint32_t segment;
    uint8_t bus;
    uint8_t device;
    uint8_t function;
    uint8_t spare;
} tavk_pci_info_t;

/* One bit per drive number 0..1023 (bit n in byte n/8, bit n%8). */
#define TAVK_MAX_DRIVES 1024
typedef struct tavk_drive_bitmap {
    uint8_t bits[TAVK_MAX_DRIVES / 8];
} tavk_drive_bitmap_t;

#define TAVK_IDENTIFY_CONTROLLER_SIZE 516
#define TAVK_POSTED_WRITE_STATUS_SIZE 541
#define TAVK_INQUIRY_SIZE 64
#define TAVK_SENSE_SUBSYSTEM_INFO_SIZE 1220
#define TAVK_CONTROLLER_PARAMETERS_SIZE 512
#define TAVK_SENSE_CONFIGURATION_SIZE 541
#define TAVK_IDENTIFY_LOGICAL_DRIVE_SIZE 512
#define TAVK_IDENTIFY_PHYSICAL_DEVICE_SIZE 2048
#define TAVK_MNP_STATISTICS_SIZE 256
#define TAVK_BUS_PARAMETERS_SIZE 512
#define TAVK_LICENSE_AREA_SIZE 136
#define TAVK_OS_NAME_SIZE 4096
#define TAVK_DRIVER_NAME_SIZE 16
#define TAVK_DRIVER_VERSION_SIZE 64
#define TAVK_BLINK_FLAGS 256
#define TAVK_MAX_VOLUMES 1024
#define TAVK_MAX_BOXES 16

typedef struct tavk_identify_controller {
    uint8_t bytes[TAVK_IDENTIFY_CONTROLLER_SIZE];
} tavk_identify_controller_t;
typedef struct tavk_posted_write_status {
    uint8_t bytes[TAVK_POSTED_WRITE_STATUS_SIZE];
} tavk_posted_write_status_t;
typedef struct tavk_sense_subsystem_info {
    uint8_t bytes[TAVK_SENSE_SUBSYSTEM_INFO_SIZE];
} tavk_sense_subsystem_info_t;
typedef struct tavk_controller_parameters {
    uint8_t bytes[TAVK_CONTROLLER_PARAMETERS_SIZE];
} tavk_controller_parameters_t;
typedef struct tavk_logical_drive_config {
    uint8_t bytes[TAVK_SENSE_CONFIGURATION_SIZE];
} tavk_logical_drive_config_t;
typedef struct tavk_identify_logical_drive {
    uint8_t bytes[TAVK_IDENTIFY_LOGICAL_DRIVE_SIZE];
} tavk_identify_logical_drive_t;
typedef struct tavk_identify_physical_device {
    uint8_t bytes[TAVK_IDENTIFY_PHYSICAL_DEVICE_SIZE];
} tavk_identify_physical_device_t;
typedef struct tavk_mnp_statistics {
    uint8_t bytes[TAVK_MNP_STATISTICS_SIZE];
} tavk_mnp_statistics_t;
typedef struct tavk_bus_parameters {
    uint8_t bytes[TAVK_BUS_PARAMETERS_SIZE];
} tavk_bus_parameters_t;
typedef struct tavk_license_area {
    uint8_t bytes[TAVK_LICENSE_AREA_SIZE];
} tavk_license_area_t;

/* The box index of a bus-parameters request. */
typedef struct tavk_sas_box_index {
    uint8_t box;
    uint8_t flags;
} tavk_sas_box_index_t;

/* One (drive, parity group) pair of the parity-group data. */
typedef struct TAVK_drive_to_parity_group_tuple {
    uint16_t drive;
    uint16_t group;
} TAVK_drive_to_parity_group_tuple;

/* Offsets of the fields the library's own decoders read (the "lib" fields). */
#define TAVK_ID_PHYSICAL_BITMAP 300   /* identify controller: 128-byte bitmap of all drives */
#define TAVK_ID_DRIVE_OFFSET 430      /* identify controller: drive-number offset */
#define TAVK_ID_HOTPLUG 431           /* identify controller: non-zero = hot-pluggable drives */
#define TAVK_PW_VOLUME_CACHE 300      /* posted-write status: per volume 0..239, 0 off, 1 on, 0xFF none */
#define TAVK_PW_VOLUME_CACHE_COUNT 240
#define TAVK_CFG_STRIPE_BLOCKS 16     /* sense configuration: u32 stripe size in blocks */
#define TAVK_CFG_MIRROR_INFO 20       /* sense configuration: non-zero = parity-group data exists */
#define TAVK_CFG_DATA_BITMAP 273      /* sense configuration: data-drive bitmap */
#define TAVK_CFG_SPARE_BITMAP 401     /* sense configuration: spare-drive bitmap */
#define TAVK_LDS_MIN_SIZE 1027        /* identify logical drive status: the documented fields */
#define TAVK_LDS_ACTIVE_SPARES 1028   /* identify logical drive status: active-spare bitmap */
#define TAVK_LDS_REBUILDING 1156      /* identify logical drive status: rebuilding-drive bitmap */
#define TAVK_LDS_PAIR_COUNT 1284      /* u16 count, then (u16 spare, u16 replaced) pairs */
#define TAVK_LDS_PAIRS 1286
#define TAVK_PD_XFER_SPEED 200        /* identify physical device: u64 bits per second */
#define TAVK_ERASE_PROGRESS_SIZE 4096 /* u16 per volume [1024], then u16 per drive [1024] */

/* ---- Discovery -------------------------------------------------------------------------- */

/* Adds a board to the whitelist: only controllers whose board id (PCI subsystem device id in
 * the high 16 bits, subsystem vendor id in the low 16) is whitelisted are discovered. `length`
 * is the product id's length, 0 for none. 0, or -1 for a negative length. */
int tavk_whitelist_add_board(uint32_t boardId, const char* productId, int length);
/* Lists the whitelisted controllers: 0 and *head (null when none), or a non-zero error. */
int tavk_discover_controllers(tavk_controller_node_t** head);
/* Frees a list of tavk_discover_controllers and sets *head to null. */
void tavk_free_controller_list(tavk_controller_node_t** head);
/* Empties the whitelist. */
void tavk_free_whitelist(void);

/* ---- Controller-wide commands ----------------------------------------------------------- */

int tavk_get_pci_info(int fd, tavk_pci_info_t* info);
int tavk_identify_controller(int fd, const uint8_t* lun, tavk_identify_controller_t* out, quorra_error_info_t* err);
int tavk_posted_write_status(int fd, const uint8_t* lun, tavk_posted_write_status_t* out, quorra_error_info_t* err);
/* Standard inquiry data; page 0 only; length at most TAVK_INQUIRY_SIZE. */
int tavk_inquiry(int fd, const uint8_t* lun, int page, void* out, int length, quorra_error_info_t* err);
int tavk_sense_subsystem_info(int fd, const uint8_t* lun, tavk_sense_subsystem_info_t* out, quorra_error_info_t* err);
int tavk_sense_controller_parameters(int fd, const uint8_t* lun, tavk_controller_parameters_t* out,
                                     quorra_error_info_t* err);
/* Size of an erase-progress answer, and a (lib) buffer of that size, zeroed. */
size_t tavk_sense_erase_progress_size(void);
void* tavk_sense_erase_progress_allocate(void);
/* Fills a buffer of tavk_sense_erase_progress_allocate. Non-zero when the controller lacks it. */
int tavk_sense_erase_progress(int fd, const uint8_t* lun, void* out, quorra_error_info_t* err);
/* Reads the controller's feature-licence area. */
int tavk_read_license_key(int fd, const uint8_t* lun, tavk_license_area_t* out, quorra_error_info_t* err);
/* The driver's name and version for the PCI record's first field (both NUL-terminated). 0, or -1
 * for an unknown key (the texts are then left as they were). */
int tavk_identify_driver_info(uint32_t driverKey, char name[TAVK_DRIVER_NAME_SIZE],
                              char version[TAVK_DRIVER_VERSION_SIZE]);

/* ---- Logical drives (volumes) ----------------------------------------------------------- */

/* The volume's status record (lib, variable length) and its length in bytes. */
int tavk_identify_logical_drive_status_alloc(int fd, const uint8_t* lun, int volume, void** out, uint32_t* size,
                                             quorra_error_info_t* err);
int tavk_sense_configuration(int fd, const uint8_t* lun, int volume, tavk_logical_drive_config_t* out,
                             quorra_error_info_t* err);
int tavk_identify_logical_drive(int fd, const uint8_t* lun, int volume, tavk_identify_logical_drive_t* out,
                                quorra_error_info_t* err);
/* The volume's parity-group data (lib): an array of TAVK_drive_to_parity_group_tuple, *length in
 * bytes. */
int tavk_allocate_and_get_mirror_drive_pairs_and_parity_drive_groups(int fd, const uint8_t* lun, int volume,
                                                                      void** data, uint16_t* length,
                                                                      quorra_error_info_t* err);
/* The hypervisor's device name of the volume, NUL-terminated in out (TAVK_OS_NAME_SIZE bytes);
 * out is left as it was when the volume has none. */
int tavk_logical_drive_os_name(int fd, const char* deviceNode, const uint8_t* lun, int volume, char* out);

/* ---- Physical drives and enclosures ------------------------------------------------------ */

/* `drive` is the drive number OR-ed with the controller's drive-number offset. */
int tavk_identify_physical_device(int fd, const uint8_t* lun, uint16_t drive, tavk_identify_physical_device_t* out,
                                  quorra_error_info_t* err);
/* `drive` is the plain drive number; page 0. */
int tavk_sense_monitor_and_performance_statistics(int fd, const uint8_t* lun, uint16_t drive, int page,
                                                  tavk_mnp_statistics_t* out, quorra_error_info_t* err);
void tavk_sense_bus_parameters_init_sas_box_index(tavk_sas_box_index_t* index, uint8_t box);
int tavk_sense_bus_parameters(int fd, const uint8_t* lun, const tavk_sas_box_index_t* index,
                              tavk_bus_parameters_t* out, quorra_error_info_t* err);

/* ---- Locate LEDs ------------------------------------------------------------------------- */

int tavk_stop_blinking_drives(int fd, const uint8_t* lun);
/* Blinks the drives whose flag is non-zero (flags[n] for drive n, `count` flags) for `duration`
 * tenths of a second. 0, or a negative value on failure. */
int tavk_blink_physical_drive_set(int fd, const uint8_t* lun, const uint8_t* flags, int count, uint32_t duration);

/* ---- Decoders (no I/O) ------------------------------------------------------------------- */

void tavk_get_phy_disk_bitmap(const tavk_identify_controller_t* id, tavk_drive_bitmap_t* out);
uint8_t tavk_drive_number_offset(const tavk_identify_controller_t* id);
int tavk_supports_phy_disk_hotplug(const tavk_identify_controller_t* id);

void tavk_get_data_disk_bitmap(const tavk_logical_drive_config_t* config, tavk_drive_bitmap_t* out);
void tavk_get_spare_disk_bitmap(const tavk_logical_drive_config_t* config, tavk_drive_bitmap_t* out);
uint32_t tavk_compute_stripe_size_in_blocks(const tavk_logical_drive_config_t* config);
int tavk_logical_drive_has_mirror_info(const tavk_logical_drive_config_t* config);

/* Status-record decoders take the record and its length; a record too short for the field gives
 * an empty bitmap, -1 or no copy. */
void tavk_get_active_spare_disk_bitmap(const void* status, uint32_t size, tavk_drive_bitmap_t* out);
void tavk_get_rebuilding_disk_bitmap(const void* status, uint32_t size, tavk_drive_bitmap_t* out);
/* The drive that spare `spare` replaces, or -1. */
int tavk_replaced_phy_drive(const void* status, uint32_t size, int spare);
/* A (lib) copy of `size` bytes of a status record, or null (size 0, or no memory). */
void* tavk_copy_var_struct_pointer(const void* status, uint32_t size);

/* <0: no answer for the volume; non-zero: the volume's cache is enabled; 0: disabled. */
int tavk_logical_drive_cache_enabled(const tavk_posted_write_status_t* pw, int volume);
/* The erase code of a volume or drive in an erase-progress answer (0 for a number out of range).
 * Volumes: 1 or 2 erasing, low 3 bits 3 completed. Drives: low 3 bits 1 queued, 2 erasing, 3
 * completed. */
uint16_t tavk_logical_drive_erase_status(const void* eraseProgress, int volume);
uint16_t tavk_physical_drive_erase_status(const void* eraseProgress, int drive);
/* 0 and *group when the parity-group data (length in bytes) names the drive; -1 otherwise. */
int tavk_get_mirror_drive_pair_or_drive_group(const void* data, uint16_t length, uint16_t drive, uint16_t* group);
uint64_t tavk_xfer_speed_bits_per_sec(const tavk_identify_physical_device_t* pd);

/* Bitmaps: the next set drive after `after` (-1 to start), or -1; membership; setting a bit;
 * target |= source; a (lib) text of the set numbers ("0,1,5"; "" for none), null without memory. */
int tavk_next_disk(const tavk_drive_bitmap_t* map, int after);
int tavk_disk_in_bitmap(const tavk_drive_bitmap_t* map, int drive);
void tavk_bitmap_set_bit(tavk_drive_bitmap_t* map, int drive);
void tavk_or_disk_bitmaps(tavk_drive_bitmap_t* target, const tavk_drive_bitmap_t* source);
char* tavk_drive_bitmap_to_str(const tavk_drive_bitmap_t* map);

/* Little-endian fields at p. */
uint16_t tavk16_to_cpu(const void* p);
uint32_t tavk32_to_cpu(const void* p);
uint64_t tavk64_to_cpu(const void* p);

#ifdef __cplusplus
} /* extern "C" */
#endif

#ifdef __cplusplus
#define ORN_CTLRCMD_ASSERT static_assert
#else
#define ORN_CTLRCMD_ASSERT _Static_assert
#endif
ORN_CTLRCMD_ASSERT(sizeof(tavk_pci_info_t) == 12, "the PCI record is 12 bytes");
ORN_CTLRCMD_ASSERT(sizeof(tavk_drive_bitmap_t) == 128, "a drive bitmap is 128 bytes");
ORN_CTLRCMD_ASSERT(sizeof(TAVK_drive_to_parity_group_tuple) == 4, "a parity-group pair is 4 bytes");
ORN_CTLRCMD_ASSERT(offsetof(tavk_controller_node_t, lun) == 1024, "the LUN follows the node path");
ORN_CTLRCMD_ASSERT(TAVK_CFG_SPARE_BITMAP + 128 <= TAVK_SENSE_CONFIGURATION_SIZE, "bitmaps fit the configuration");
ORN_CTLRCMD_ASSERT(TAVK_ID_HOTPLUG < TAVK_IDENTIFY_CONTROLLER_SIZE, "hot-plug flag fits the identify answer");
ORN_CTLRCMD_ASSERT(TAVK_PW_VOLUME_CACHE + TAVK_PW_VOLUME_CACHE_COUNT <= TAVK_POSTED_WRITE_STATUS_SIZE,
                   "volume cache answers fit the posted-write status");
#undef ORN_CTLRCMD_ASSERT

#endif /* ORN_CTLRCMD_H */
