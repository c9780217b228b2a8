/* CMPI 2.0 data types: scalars, type codes, value states, return codes, flags,
 * CMPIValue / CMPIData / CMPIStatus and the encapsulated type names. */
#ifndef ORN_CMPI_CMPIDT_H
#define ORN_CMPI_CMPIDT_H

#include "cmpios.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Version numbers ---------------------------------------------------- */
#define CMPIVersion100 100
#define CMPIVersion200 200
/* The highest version these headers describe. */
#define CMPICurrentVersion CMPIVersion200
#ifndef CMPI_VERSION
/* A build can define CMPI_VERSION as 100 before this point to get the older interface; left
   undefined it becomes 200, and anything else stops at the #error below. */
#define CMPI_VERSION CMPICurrentVersion
#endif
/* Feature tests: defined (to 1) for each version that CMPI_VERSION includes. */
#if CMPI_VERSION == CMPIVersion100
#define CMPI_VER_100 1
#elif CMPI_VERSION == CMPIVersion200
#define CMPI_VER_100 1
/* At 200 both macros are defined, so code guarded by CMPI_VER_100 stays in a 200 build. Test
   CMPI_VER_200 for what the newer version adds. */
#define CMPI_VER_200 1
#else
#error "CMPI_VERSION must be 100 or 200"
#endif

/* ---- Encapsulated types (each is { hdl, ft }) ----------------------------- */
typedef struct _CMPIBroker CMPIBroker;
/* These names are declared before their structs so that CMPIValue and the function tables can hold
   pointers to one another's types. Until cmpift.h completes them, such pointers can be passed
   around but not followed. */
typedef struct _CMPIBrokerFT CMPIBrokerFT;
typedef struct _CMPIBrokerEncFT CMPIBrokerEncFT;
typedef struct _CMPIBrokerExtFT CMPIBrokerExtFT;
typedef struct _CMPIBrokerMemFT CMPIBrokerMemFT;
typedef struct _CMPIContext CMPIContext;
typedef struct _CMPIContextFT CMPIContextFT;
typedef struct _CMPIResult CMPIResult;
typedef struct _CMPIResultFT CMPIResultFT;
typedef struct _CMPIString CMPIString;
typedef struct _CMPIStringFT CMPIStringFT;
typedef struct _CMPIArray CMPIArray;
typedef struct _CMPIArrayFT CMPIArrayFT;
typedef struct _CMPIEnumeration CMPIEnumeration;
typedef struct _CMPIEnumerationFT CMPIEnumerationFT;
typedef struct _CMPIInstance CMPIInstance;
typedef struct _CMPIInstanceFT CMPIInstanceFT;
typedef struct _CMPIObjectPath CMPIObjectPath;
typedef struct _CMPIObjectPathFT CMPIObjectPathFT;
typedef struct _CMPIArgs CMPIArgs;
typedef struct _CMPIArgsFT CMPIArgsFT;
typedef struct _CMPIDateTime CMPIDateTime;
typedef struct _CMPIDateTimeFT CMPIDateTimeFT;
typedef struct _CMPISelectExp CMPISelectExp;
typedef struct _CMPISelectExpFT CMPISelectExpFT;
typedef struct _CMPISelectCond CMPISelectCond;
typedef struct _CMPISelectCondFT CMPISelectCondFT;
typedef struct _CMPISubCond CMPISubCond;
typedef struct _CMPISubCondFT CMPISubCondFT;
typedef struct _CMPIPredicate CMPIPredicate;
typedef struct _CMPIPredicateFT CMPIPredicateFT;
typedef struct _CMPIError CMPIError;
typedef struct _CMPIErrorFT CMPIErrorFT;
typedef struct _CMPIInstanceMI CMPIInstanceMI;
typedef struct _CMPIInstanceMIFT CMPIInstanceMIFT;
typedef struct _CMPIAssociationMI CMPIAssociationMI;
typedef struct _CMPIAssociationMIFT CMPIAssociationMIFT;
typedef struct _CMPIMethodMI CMPIMethodMI;
typedef struct _CMPIMethodMIFT CMPIMethodMIFT;
typedef struct _CMPIIndicationMI CMPIIndicationMI;
typedef struct _CMPIIndicationMIFT CMPIIndicationMIFT;

/* Opaque to MIs: the broker's garbage-collection state and message file handles. */
typedef void CMPIGcStat;
/* The handle is itself a pointer, so "const CMPIMsgFileHandle" in a parameter list makes the
   handle constant, not the memory it leads to. */
typedef void* CMPIMsgFileHandle;

/* Thread services of the broker (CMPIBrokerExtFT). */
typedef CMPI_THREAD_RETURN(CMPI_THREAD_CDECL* CMPIThreadFunc)(void* parm);
typedef void (*CMPIThreadOnceFunc)(void);
typedef void (*CMPIThreadKeyCleanupFunc)(void* key);

/* ---- Scalar types ------------------------------------------------------- */
typedef unsigned char CMPIBoolean;
/* The same C type as CMPIUint16, just as CMPIBoolean is the same as CMPIUint8. Overloads and
   templates cannot tell them apart, so the CMPIType code has to travel with the value. */
typedef unsigned short CMPIChar16;
typedef unsigned char CMPIUint8;
typedef unsigned short CMPIUint16;
typedef unsigned int CMPIUint32;
typedef unsigned long long CMPIUint64;
/* Spelled "signed" because the signedness of plain char depends on the platform; with plain char,
   -1 could read back as 255. */
typedef signed char CMPISint8;
typedef short CMPISint16;
typedef int CMPISint32;
typedef long long CMPISint64;
typedef float CMPIReal32;
typedef double CMPIReal64;

/* Sixteen bits are enough for the codes below: the highest, CMPI_charsptrA, is 0x3A00. */
typedef unsigned short CMPIType;
/* Must stay unsigned: CMPI_badValue is 0x8000, which a signed 16-bit state would turn negative, so
   that comparing it with the macro would fail. */
typedef unsigned short CMPIValueState;
typedef unsigned int CMPICount;
typedef unsigned int CMPIFlags;
typedef int CMPIVersion;

/* ---- Type codes --------------------------------------------------------- */
#define CMPI_null 0

/* Codes are grouped in families, each with its own marker bit and the member's index below it.
   Here the marker is 2, giving boolean 2 and char16 3, so (type & CMPI_SIMPLE) is non-zero for
   these two scalars and zero for the other families. */
#define CMPI_SIMPLE (2)
#define CMPI_boolean (2 + 0)
#define CMPI_char16 (2 + 1)

/* The same scheme two bits higher: real32 is 8 and real64 is 12, and both contain the marker 8. */
#define CMPI_REAL ((2) << 2)
#define CMPI_real32 ((2 + 0) << 2)
#define CMPI_real64 ((2 + 1) << 2)

/* Integers run from 0x80 (uint8) to 0xF0 (sint64). Bit 0x80 marks an integer and bit 0x40 a signed
   one, so CMPI_SINT is 0xC0 and (type & CMPI_SINT) is non-zero for unsigned types too. To find a
   signed type, compare (type & CMPI_SINT) == CMPI_SINT. */
#define CMPI_UINT ((8) << 4)
#define CMPI_SINT ((8 + 4) << 4)
#define CMPI_uint8 ((8 + 0) << 4)
#define CMPI_uint16 ((8 + 1) << 4)
#define CMPI_uint32 ((8 + 2) << 4)
#define CMPI_uint64 ((8 + 3) << 4)
#define CMPI_sint8 ((8 + 4) << 4)
#define CMPI_sint16 ((8 + 5) << 4)
#define CMPI_sint32 ((8 + 6) << 4)
#define CMPI_sint64 ((8 + 7) << 4)
/* Works out to 0xC0, the same number as CMPI_SINT. As a mask it finds any integer, since each
   integer code has bit 0x80. */
#define CMPI_INTEGER ((CMPI_UINT | CMPI_SINT))

/* Marker 0x1000 with the index in the bits from 0x100 up: ref is 0x1100, string 0x1600. The marker
   equals CMPI_instance, so test the family with & and a single type with ==. */
#define CMPI_ENC ((16) << 8)
#define CMPI_instance ((16 + 0) << 8)
#define CMPI_ref ((16 + 1) << 8)
#define CMPI_args ((16 + 2) << 8)
#define CMPI_class ((16 + 3) << 8)
#define CMPI_filter ((16 + 4) << 8)
#define CMPI_enumeration ((16 + 5) << 8)
#define CMPI_string ((16 + 6) << 8)
#define CMPI_chars ((16 + 7) << 8)
#define CMPI_dateTime ((16 + 8) << 8)
#define CMPI_ptr ((16 + 9) << 8)
#define CMPI_charsptr ((16 + 10) << 8)

/* A separate bit, 0x2000, above the family markers. It can be added or removed without touching
   the element type: uint16 is 0x90, uint16A is 0x2090, and 0x2090 & ~CMPI_ARRAY is 0x90 again. The
   value of an array type is in value.array. */
#define CMPI_ARRAY ((1) << 13)
#define CMPI_SIMPLEA (CMPI_ARRAY | CMPI_SIMPLE)
#define CMPI_booleanA (CMPI_ARRAY | CMPI_boolean)
#define CMPI_char16A (CMPI_ARRAY | CMPI_char16)
#define CMPI_REALA (CMPI_ARRAY | CMPI_REAL)
#define CMPI_real32A (CMPI_ARRAY | CMPI_real32)
#define CMPI_real64A (CMPI_ARRAY | CMPI_real64)
#define CMPI_UINTA (CMPI_ARRAY | CMPI_UINT)
#define CMPI_uint8A (CMPI_ARRAY | CMPI_uint8)
#define CMPI_uint16A (CMPI_ARRAY | CMPI_uint16)
#define CMPI_uint32A (CMPI_ARRAY | CMPI_uint32)
#define CMPI_uint64A (CMPI_ARRAY | CMPI_uint64)
#define CMPI_SINTA (CMPI_ARRAY | CMPI_SINT)
#define CMPI_sint8A (CMPI_ARRAY | CMPI_sint8)
#define CMPI_sint16A (CMPI_ARRAY | CMPI_sint16)
#define CMPI_sint32A (CMPI_ARRAY | CMPI_sint32)
#define CMPI_sint64A (CMPI_ARRAY | CMPI_sint64)
#define CMPI_INTEGERA (CMPI_ARRAY | CMPI_INTEGER)
/* Like the scalar family names, these are masks that coincide with a member: CMPI_ENCA and
   CMPI_instanceA are both 0x3000. No array codes are defined for args, class, filter, enumeration
   or ptr. */
#define CMPI_ENCA (CMPI_ARRAY | CMPI_ENC)
#define CMPI_instanceA (CMPI_ARRAY | CMPI_instance)
#define CMPI_refA (CMPI_ARRAY | CMPI_ref)
#define CMPI_stringA (CMPI_ARRAY | CMPI_string)
#define CMPI_charsA (CMPI_ARRAY | CMPI_chars)
#define CMPI_dateTimeA (CMPI_ARRAY | CMPI_dateTime)
#define CMPI_charsptrA (CMPI_ARRAY | CMPI_charsptr)

/* Types of key values in object paths. */
#define CMPI_keyInteger (CMPI_sint64)
/* The key codes are aliases, not new numbers, so a switch that has a case for both CMPI_string and
   CMPI_keyString does not compile. */
#define CMPI_keyString (CMPI_string)
#define CMPI_keyBoolean (CMPI_boolean)
#define CMPI_keyRef (CMPI_ref)

/* ---- Value states ------------------------------------------------------- */
#define CMPI_goodValue (0)
/* States are bits and can be combined: a null key is 0x100 | 0x200 = 0x300. Test for null with &,
   because == misses that case. CMPI_goodValue is 0 and can only be tested with ==, which a key
   state of 0x200 does not pass. */
#define CMPI_nullValue (1 << 8)
#define CMPI_keyValue (2 << 8)
#define CMPI_notFound (4 << 8)
#define CMPI_badValue (0x80 << 8)

/* ---- Values ------------------------------------------------------------- */
/* A pointer with a length: raw memory, used for context data. */
typedef struct _CMPIValuePtr {
    /* Nothing here records the type or the owner of the memory, so both sides must agree on them
       by the name of the entry that carries it. */
    void* ptr;
    CMPICount length;
} CMPIValuePtr;

/* Sixteen bytes with 8-byte alignment on 64-bit hosts: dataPtr is the largest member. */
typedef union _CMPIValue {
    /* The union does not know which member was written; the CMPIType beside it does. Write and
       read the member that matches the type, since reading a wider one picks up bytes that were
       never set. */
    CMPIBoolean boolean;
    CMPIChar16 char16;
    CMPIUint8 uint8;
    CMPIUint16 uint16;
    CMPIUint32 uint32;
    CMPIUint64 uint64;
    CMPISint8 sint8;
    CMPISint16 sint16;
    CMPISint32 sint32;
    CMPISint64 sint64;
    CMPIReal32 real32;
    CMPIReal64 real64;

    CMPIInstance* inst;
    CMPIObjectPath* ref;
    CMPIArgs* args;
    CMPISelectExp* filter;
    /* Capitalised because enum is a keyword. */
    CMPIEnumeration* Enum;
    CMPIArray* array;
    CMPIString* string;
    /* Plain C text, unlike string above, which is an object whose text is reached through
       ft->getCharPtr. */
    char* chars;
    CMPIDateTime* dateTime;
    /* On 64-bit hosts this is an 8-byte pointer and a 4-byte count, padded to 16 bytes, which sets
       the size of the whole union. */
    CMPIValuePtr dataPtr;

    /* Older names of the signed and real members. */
    CMPISint8 Byte;
    CMPISint16 Short;
    CMPISint32 Int;
    CMPISint64 Long;
    CMPIReal32 Float;
    CMPIReal64 Double;
} CMPIValue;

/* Twenty-four bytes on 64-bit hosts, so a function returning one by value returns it through
 * a hidden pointer (x86-64). */
typedef struct _CMPIData {
    /* Selects the member of value to read; with the CMPI_ARRAY bit set that is value.array,
       whatever the element type. */
    CMPIType type;
    /* Look at this before value: with CMPI_nullValue or CMPI_notFound set, value holds nothing to
       use. */
    CMPIValueState state;
    CMPIValue value;
} CMPIData;

/* A function type, not a pointer type, which is why the tables take a CMPIAccessor*. The parm
   given to the evaluating call is what carries the caller's own state into the callback. */
typedef CMPIData CMPIAccessor(const char* propertyName, void* parm);

/* ---- Return codes ------------------------------------------------------- */
typedef enum _CMPIrc {
    /* Zero, so a zero-initialised CMPIStatus means success with no message. */
    CMPI_RC_OK = 0,
    CMPI_RC_ERR_FAILED = 1,
    CMPI_RC_ERR_ACCESS_DENIED = 2,
    CMPI_RC_ERR_INVALID_NAMESPACE = 3,
    CMPI_RC_ERR_INVALID_PARAMETER = 4,
    CMPI_RC_ERR_INVALID_CLASS = 5,
    CMPI_RC_ERR_NOT_FOUND = 6,
    CMPI_RC_ERR_NOT_SUPPORTED = 7,
    CMPI_RC_ERR_CLASS_HAS_CHILDREN = 8,
    CMPI_RC_ERR_CLASS_HAS_INSTANCES = 9,
    CMPI_RC_ERR_INVALID_SUPERCLASS = 10,
    CMPI_RC_ERR_ALREADY_EXISTS = 11,
    CMPI_RC_ERR_NO_SUCH_PROPERTY = 12,
    CMPI_RC_ERR_TYPE_MISMATCH = 13,
    CMPI_RC_ERR_QUERY_LANGUAGE_NOT_SUPPORTED = 14,
    CMPI_RC_ERR_INVALID_QUERY = 15,
    CMPI_RC_ERR_METHOD_NOT_AVAILABLE = 16,
    CMPI_RC_ERR_METHOD_NOT_FOUND = 17,
    /* This code and the next are not errors but are not zero either, so a plain "rc != CMPI_RC_OK"
       test takes them for failures. */
    CMPI_RC_DO_NOT_UNLOAD = 50,
    CMPI_RC_NEVER_UNLOAD = 51,
    CMPI_RC_ERR_INVALID_HANDLE = 60,
    CMPI_RC_ERR_INVALID_DATA_TYPE = 61,
    CMPI_RC_ERROR_SYSTEM = 100,
    CMPI_RC_ERROR = 200,
    /* Not a code: makes every int a valid CMPIrc, since brokers and providers may pass codes
     * beyond this list. */
    CMPI_RC_ENUM_MAX = 0x7FFFFFFF
} CMPIrc;

typedef struct _CMPIStatus {
    CMPIrc rc;
    /* An object, not C text, and null when there is no message. Check it before going through
       msg->ft. */
    CMPIString* msg;
} CMPIStatus;

/* ---- Invocation flags (the "CMPIInvocationFlags" context entry) ------------ */
#define CMPI_FLAG_LocalOnly 1
/* Each flag is its own bit, to be joined with |: LocalOnly and IncludeQualifiers together are 5. */
#define CMPI_FLAG_DeepInheritance 2
#define CMPI_FLAG_IncludeQualifiers 4
#define CMPI_FLAG_IncludeClassOrigin 8

/* ---- Context entry names ------------------------------------------------ */
#define CMPIInitNameSpace "CMPIInitNameSpace"
/* These macros replace the bare word wherever it appears after this header, so none of the names
   can serve as a variable, type or member. */
#define CMPIInvocationFlags "CMPIInvocationFlags"
#define CMPIPrincipal "CMPIPrincipal"
#define CMPIRole "CMPIRole"
#define CMPIAcceptLanguage "CMPIAcceptLanguage"
#define CMPIContentLanguage "CMPIContentLanguage"

/* ---- Broker capabilities (CMPIBrokerFT.brokerCapabilities) ----------------
 * Test masks: a mask has the bits of the capabilities it depends on set as well, so a broker
 * has a capability when (brokerCapabilities & mask) == mask. */
#define CMPI_MB_BasicRead 0x00000001
/* Its own bit 2 plus the read bit 1. A read-only broker gives 1 & 3 = 1, which is non-zero but not
   equal to 3, hence the comparison with the whole mask. */
#define CMPI_MB_BasicWrite 0x00000003
#define CMPI_MB_InstanceManipulation 0x00000007
#define CMPI_MB_AssociationTraversal 0x00000009
#define CMPI_MB_QueryExecution 0x00000011
#define CMPI_MB_QueryNormalization 0x00000031
/* Bit 0x40 on top of the full 0x07 of CMPI_MB_InstanceManipulation; a broker that can only read
   does not pass. */
#define CMPI_MB_BasicQualifierSupport 0x00000047
#define CMPI_MB_Indications 0x00000081
/* Stands alone: unlike the masks above, it does not include the read bit. */
#define CMPI_MB_OSEncapsulationSupport 0x00000100
#define CMPI_MB_Supports_MemEnhancements 0x00004000
#define CMPI_MB_Supports_Extended_Error 0x00008000

/* Older names of the first three profiles. */
#define CMPI_MB_Class_0 CMPI_MB_BasicRead
#define CMPI_MB_Class_1 CMPI_MB_BasicWrite
#define CMPI_MB_Class_2 CMPI_MB_InstanceManipulation

/* Bits from before the first version, some in conflict with the masks above: only on request. */
#ifdef CMPI_PRE_STANDARD_CAPABILITY_SUPPORT
#define CMPI_MB_Supports_PropertyMI 0x00000100
/* With this option on, the mask just above shares 0x100 with CMPI_MB_OSEncapsulationSupport, so
   that bit alone does not tell which of the two a broker means. */
#define CMPI_MB_Supports_IndicationMI 0x00000200
#define CMPI_MB_Supports_IndicationPolling 0x00000400
#define CMPI_MB_Supports_QueryNormalization 0x00000800
#define CMPI_MB_Supports_Qualifier 0x00001000
/* Contains the 0x1000 of CMPI_MB_Supports_Qualifier, so schema support implies qualifier support. */
#define CMPI_MB_Supports_Schema 0x00003000
#endif

/* ---- Query predicates ---------------------------------------------------- */
typedef enum _CMPIPredOp {
    /* Numbering starts at 1, so 0 is no operator. Each odd operator is followed by its negation:
       LessThan is 3 and GreaterThanOrEquals 4, GreaterThan is 5 and LessThanOrEquals 6. */
    CMPI_PredOp_Equals = 1,
    CMPI_PredOp_NotEquals = 2,
    CMPI_PredOp_LessThan = 3,
    CMPI_PredOp_GreaterThanOrEquals = 4,
    CMPI_PredOp_GreaterThan = 5,
    CMPI_PredOp_LessThanOrEquals = 6,
    CMPI_PredOp_Isa = 7,
    CMPI_PredOp_NotIsa = 8,
    CMPI_PredOp_Like = 9,
    CMPI_PredOp_NotLike = 10
} CMPIPredOp;

/* ---- Logging and tracing -------------------------------------------------- */
typedef enum _CMPISeverity {
    /* The numbers are not a ranking: INFO (2) lies between ERROR (1) and WARNING (3), so a
       threshold such as "severity <= limit" gives wrong results. */
    CMPI_SEV_ERROR = 1,
    CMPI_SEV_INFO = 2,
    CMPI_SEV_WARNING = 3,
    CMPI_DEV_DEBUG = 4
} CMPISeverity;

/* A scale apart from CMPISeverity: information is 1 here and 2 there. C converts between the two
   enums silently, so a mix-up compiles. */
typedef enum _CMPILevel { CMPI_LEV_INFO = 1, CMPI_LEV_WARNING = 2, CMPI_LEV_VERBOSE = 3 } CMPILevel;

/* ---- Extended errors ---------------------------------------------------- */
typedef enum _CMPIErrorType {
    UnknownErrorType = 0,
    OtherErrorType = 1,
    CommunicationsError = 2,
    QualityOfServiceError = 3,
    SoftwareError = 4,
    HardwareError = 5,
    EnvironmentalError = 6,
    SecurityError = 7,
    OversubscriptionError = 8,
    /* A second spelling of the same value, 8; using both as case labels in one switch does not
       compile. */
    Oversubscription_Error = OversubscriptionError,
    UnavailableResourceError = 9,
    UnsupportedOperationError = 10
} CMPIErrorType;

typedef enum _CMPIErrorSeverity {
    /* The values rise with severity but skip 1, so they cannot index a dense table. */
    ErrorSevUnknown = 0,
    ErrorSevLow = 2,
    ErrorSevMedium = 3,
    ErrorSevHigh = 4,
    ErrorSevFatal = 5
} CMPIErrorSeverity;

/* The CIM_Error ProbableCause value map; any value of it may be passed. */
typedef enum _CMPIErrorProbableCause {
    ErrorProbCauseUnknown = 0,
    ErrorProbCauseOther = 1,
    Adapter_Card_Error = 2,
    Application_Subsystem_Failure = 3,
    Bandwidth_Reduced = 4,
    Connection_Establishment_Error = 5,
    Communications_Protocol_Error = 6,
    Communications_Subsystem_Failure = 7,
    ConfigurationCustomization_Error = 8,
    /* These enumerators have no prefix and are global names in C and C++ alike, so a short one
       like this can collide with a provider's own identifiers. */
    Congestion = 9,
    Corrupt_Data = 10,
    CPU_Cycles_Limit_Exceeded = 11
} CMPIErrorProbableCause;

typedef enum _CMPIErrorSrcFormat {
    CMPIErrSrcUnknown = 0,
    CMPIErrSrcOther = 1,
    CIMObjectHandle = 2
} CMPIErrorSrcFormat;

#ifdef __cplusplus
}
#endif

#endif /* ORN_CMPI_CMPIDT_H */
