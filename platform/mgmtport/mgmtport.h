/* mgmtport: access to the server's management controller (BMC).
 *
 * Opens the controller and fills a handle with its device information, reads its sensors,
 * converts physical locations between their 8-byte and text forms, and passes command lines to
 * the enclosure manager (ZM). On this machine the controller is simulated: every answer comes
 * from the "bmc" section of the simulated machine (see MgmtportControl.h for the keys).
 *
 * Plain C interface; callers read fields of the handle at fixed byte offsets, so its layout is
 * fixed and checked below.
 */
#ifndef ORN_MGMTPORT_H
#define ORN_MGMTPORT_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Physical locations ---------------------------------------------------------------- */

/* An 8-byte physical location. byte[0] is the kind (high nibble class, low nibble detail);
 * 0xFF in a byte means "not applicable". Copied by value. */
typedef struct physloc {
    uint8_t byte[8];
} physloc_t;

/* The null location: every byte 0xFF. Locations compare equal when all eight bytes do. */
extern const physloc_t BMC_physloc_NULL;

/* Size of the text form: 23 characters "##-##-##-##-##-##-##-##" and the NUL. */
#define BMC_PHYSLOC_STR_SIZE 24

/* Writes the text form of *location into text (at least BMC_PHYSLOC_STR_SIZE bytes): the eight
 * bytes as two upper-case hex digits each, byte 7 first, joined by "-". 0, or -1 for a null
 * argument. */
int BMC_physloc_to_str(const physloc_t* location, char* text);

/* Parses a text of that form (hex digits of either case). 0 on success. A text that is no
 * location sets *location to BMC_physloc_NULL (so its kind byte reads 0xFF) and returns -1. */
int BMC_str_to_physloc(const char* text, physloc_t* location);

/* ---- The controller handle -------------------------------------------------------------- */

#define BMC_GUID_SIZE 40
#define BMC_MAX_SENSORS 64

/* One sensor record of the controller's repository, as BMC_open(BMC_OPEN_SENSORS) loads it. */
typedef struct BMC_sensor_record {
    uint8_t number;           /* sensor number */
    uint8_t sensorType;       /* IPMI sensor type (0x01 temperature, 0x29 battery, ...) */
    uint8_t eventReadingType; /* IPMI event/reading type (0x01 threshold, 0x6F sensor-specific) */
    uint8_t entityId;
    uint8_t entityInstance;
    uint8_t reserved[3];
    char name[24];            /* NUL-terminated */
} BMC_sensor_record_t;

/* One reading of a sensor. */
typedef struct BMC_sensor_reading {
    uint8_t raw;      /* raw reading byte */
    uint8_t flags;    /* BMC_READING_* */
    uint16_t states;  /* discrete / sensor-specific state bits, bit n = offset n (0-14) */
    uint32_t reserved;
    double value;     /* converted value of a threshold sensor */
} BMC_sensor_reading_t;

#define BMC_READING_VALID 0x01
#define BMC_READING_SCANNING_DISABLED 0x02

/* The handle. BMC_open fills the device information; the fields marked private belong to
 * the library. */
typedef struct BMC_handle {
    uint8_t deviceId;                 /*   0 */
    uint8_t deviceRevision;           /*   1 */
    uint8_t firmwareMajor;            /*   2 */
    uint8_t firmwareMinor;            /*   3 */
    uint32_t manufacturerId;          /*   4: IPMI manufacturer id (20 bits used) */
    uint8_t ipmiVersion;              /*   8: BCD, 0x20 = 2.0 */
    uint8_t additionalSupport;        /*   9 */
    uint16_t productId;               /*  10 */
    uint32_t auxFirmware;             /*  12 */
    uint8_t reserved0[16];            /*  16 */
    char systemGuid[BMC_GUID_SIZE];   /*  32: NUL-terminated text, empty when unknown */
    char productName[64];             /*  72 */
    char firmwareVersion[32];         /* 136 */
    char serialNumber[32];            /* 168 */
    uint8_t reserved1[292];           /* 200 */
    uint32_t modelCode;               /* 492: enclosure model (3 and 4: fans front and rear) */
    uint8_t reserved2[24];            /* 496 */
    uint32_t bladeIndicator;          /* 520: nonzero on a blade */
    uint32_t openFlags;               /* 524: the flags of BMC_open */
    uint32_t state;                   /* 528: private */
    uint32_t sensorCount;             /* 532: records in sensors[] */
    BMC_sensor_record_t sensors[BMC_MAX_SENSORS]; /* 536 */
} BMC_handle_t;

/* Open flags. The device information is always filled; BMC_OPEN_SENSORS also loads the sensor
 * records. The location service passes 97, the alert forwarding 1, the cache battery reader
 * 16386. */
#define BMC_OPEN_DEVINFO 0x0001
#define BMC_OPEN_SENSORS 0x0002
#define BMC_OPEN_LOCATION 0x0020
#define BMC_OPEN_PLATFORM 0x0040
#define BMC_OPEN_SHARED 0x4000

/* Error codes of BMC_open, BMC_close and BMC_sensor_read (0 = success). */
#define BMC_ERR_INVALID 1            /* null handle or argument */
#define BMC_ERR_NODEV 2              /* no management controller */
#define BMC_ERR_ACCESS 3             /* interface not accessible */
#define BMC_ERR_BUSY 4               /* controller busy */
#define BMC_ERR_TIMEOUT 5            /* controller did not answer */
#define BMC_ERR_NOT_OPEN 6           /* handle not open */
#define BMC_ERR_NO_SENSOR 7          /* no such sensor */
#define BMC_ERR_READING_UNAVAILABLE 8 /* sensor gives no reading */

/* Opens controller `device` (0) and fills the handle's device information. 0 or an error code;
 * on failure the handle is zeroed and not open. Opening an open handle refreshes it. */
int BMC_open(BMC_handle_t* handle, int device, int flags);
/* Closes an open handle. 0, or BMC_ERR_NOT_OPEN for a handle that is not open. */
int BMC_close(BMC_handle_t* handle);
/* A text for an error code (never null). */
const char* BMC_strerror(int code);
/* Reads the sensor of `record` (by its number) now. 0 and the reading, or an error code. */
int BMC_sensor_read(BMC_handle_t* handle, const BMC_sensor_record_t* record, BMC_sensor_reading_t* reading);

/* ---- Enclosure manager commands ---------------------------------------------------------- */

#define ZM_CLI_COMMAND_SIZE 240
#define ZM_CLI_ARGS_SIZE 8000
#define ZM_CLI_RESERVED_SIZE 256

/* One command request (zero-filled before use). */
typedef struct ZM_CLI_request {
    char command[ZM_CLI_COMMAND_SIZE]; /* command name and its NUL */
    char args[ZM_CLI_ARGS_SIZE];       /* argument line and its NUL */
    char reserved[ZM_CLI_RESERVED_SIZE];
} ZM_CLI_request_t;

/* An output buffer of the command: its capacity, then the buffer. */
typedef struct ZM_CLI_output {
    uint32_t capacity;
    char* buffer;
} ZM_CLI_output_t;

/* Interface error codes of ZM_CLI_Exec. */
#define ZM_ERR_NULL_BUFFER 170   /* an output descriptor or its buffer is null */
#define ZM_ERR_NOT_OPEN 192      /* the handle is not open */
#define ZM_ERR_BAD_REQUEST 193   /* null request or response byte, empty or unterminated field */
#define ZM_ERR_TIMEOUT 221       /* the enclosure manager did not answer in time */
#define ZM_ERR_BUFFER_SMALL 238  /* an output buffer is too small for the answer */

/* Passes one command line to the enclosure manager and waits for the answer. 0 when it was
 * passed and answered (*responseCode then holds the manager's code, 0 = success, and the
 * output buffers the command's output, NUL-terminated), else an interface error code. */
int ZM_CLI_Exec(BMC_handle_t* handle, const ZM_CLI_request_t* request, uint8_t* responseCode,
                ZM_CLI_output_t* stdoutDesc, ZM_CLI_output_t* stderrDesc);

#ifdef __cplusplus
}  /* extern "C" */
#endif

/* ---- Layout checks ----------------------------------------------------------------------- */
#ifdef __cplusplus
#define ORN_MGMTPORT_ASSERT static_assert
#else
#define ORN_MGMTPORT_ASSERT _Static_assert
#endif
ORN_MGMTPORT_ASSERT(sizeof(physloc_t) == 8, "physloc_t is 8 bytes");
ORN_MGMTPORT_ASSERT(offsetof(BMC_handle_t, manufacturerId) == 4, "manufacturer id at byte 4");
ORN_MGMTPORT_ASSERT(offsetof(BMC_handle_t, productId) == 10, "product id at byte 10");
ORN_MGMTPORT_ASSERT(offsetof(BMC_handle_t, systemGuid) == 32, "GUID text at byte 32");
ORN_MGMTPORT_ASSERT(offsetof(BMC_handle_t, modelCode) == 492, "model code at byte 492");
ORN_MGMTPORT_ASSERT(offsetof(BMC_handle_t, bladeIndicator) == 520, "blade indicator at byte 520");
ORN_MGMTPORT_ASSERT(sizeof(ZM_CLI_request_t) == 8496, "ZM request is 8496 bytes");
#undef ORN_MGMTPORT_ASSERT

/* ---- C++ conveniences --------------------------------------------------------------------- */
#ifdef __cplusplus
#include <cstring>
#include <string>

inline bool operator==(const physloc_t& a, const physloc_t& b) { return std::memcmp(a.byte, b.byte, 8) == 0; }
inline bool operator!=(const physloc_t& a, const physloc_t& b) { return !(a == b); }

inline int BMC_physloc_to_str(const physloc_t& location, char* text) { return BMC_physloc_to_str(&location, text); }
inline int BMC_str_to_physloc(const std::string& text, physloc_t& location) {
    return BMC_str_to_physloc(text.c_str(), &location);
}

namespace mgmtport {
/* The text form of a location as a string. */
inline std::string physlocText(const physloc_t& location) {
    char text[BMC_PHYSLOC_STR_SIZE];
    BMC_physloc_to_str(&location, text);
    return text;
}
inline bool isNull(const physloc_t& location) { return location == BMC_physloc_NULL; }
}  // namespace mgmtport
#endif

#endif /* ORN_MGMTPORT_H */
