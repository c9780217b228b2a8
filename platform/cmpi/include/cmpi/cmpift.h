/* CMPI 2.0 function tables of the broker and of every encapsulated type.
 * The member order of each table is the binary interface.
 *
 * Ownership:
 * - Objects made by the broker's factories (newInstance, newObjectPath, ...) and returned by
 *   up-calls (getInstance, enumerateInstances, ...) belong to the broker's current call and are
 *   freed when it returns (or at the release() of an enclosing mark()); release() frees one
 *   earlier. Made while no call runs, they are the maker's to release.
 * - clone() results outlive the call and are the caller's to release; so does the context of
 *   prepareAttachThread, which serves the thread it is attached to.
 * - Objects and strings handed out by getters (getNameSpace, getProperty, getKey, getNext,
 *   getArg, getEntry, getObjectPath, ...) stay owned by the object they came from and live
 *   as long as it does; the caller never releases them.
 * - Values handed in (setProperty, addKey, addArg, returnData, addEntry, setElementAt): the
 *   standard promises a copy of CMPI_chars text alone. For CMPI_chars the value pointer is the
 *   text itself ((const CMPIValue*)"text"), as object managers read it; the text is stored as a
 *   CMPI_string. Every other type is read from its union member (value->string, value->ref,
 *   value->uint16, ...). Of an encapsulated value (a CMPIString, path, instance, date-time,
 *   array, args), and of what returnInstance and returnObjectPath are given, it promises no
 *   copy: an object manager may keep the very pointer and read it later in the call, so the
 *   object must live until the call ends. What the broker made for a value is best left to the
 *   broker, which frees it with its call.
 * - cimom, beyond that, copies every value that setProperty, addKey, addArg, returnData,
 *   addEntry, returnInstance and returnObjectPath are given, when they are given it. Its
 *   setElementAt copies CMPI_chars text and plain numbers only and keeps an encapsulated
 *   element's handle, read again whenever the array is used, as the object managers that keep
 *   the pointer do; an element released before then is a misuse it reports.
 * - A new array's elements are null until set. */
#ifndef ORN_CMPI_CMPIFT_H
#define ORN_CMPI_CMPIFT_H

#include "cmpidt.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Broker ------------------------------------------------------------- */
struct _CMPIBroker {
    /* Private to the object manager. Callers reach it by passing the CMPIBroker itself as the
       first argument, as in mb->eft->newString(mb, text, &rc). */
    const void* hdl;
    const CMPIBrokerFT* bft;
    const CMPIBrokerEncFT* eft;
    const CMPIBrokerExtFT* xft;
    const CMPIBrokerMemFT* mft;
};

struct _CMPIBrokerFT {
    /* Test this before an up-call that a broker may lack. For execQuery, the check is
       (brokerCapabilities & 0x11) == 0x11, with CMPI_MB_QueryExecution as the mask. */
    unsigned int brokerCapabilities;
    CMPIVersion brokerVersion;
    const char* brokerName;
    /* The first step in giving another thread access to the broker. The thread that already holds
       ctx calls this and passes the result to the new thread, which calls attachThread with it
       before any up-call and detachThread after its last. */
    CMPIContext* (*prepareAttachThread)(const CMPIBroker* mb, const CMPIContext* ctx);
    CMPIStatus (*attachThread)(const CMPIBroker* mb, const CMPIContext* ctx);
    CMPIStatus (*detachThread)(const CMPIBroker* mb, const CMPIContext* ctx);
    CMPIStatus (*deliverIndication)(const CMPIBroker* mb, const CMPIContext* ctx, const char* ns,
                                    const CMPIInstance* ind);
    /* Calls that return an object or a value report failure through the trailing rc; calls with
       nothing else to return give the CMPIStatus itself. Check rc before using a returned pointer. */
    CMPIEnumeration* (*enumerateInstanceNames)(const CMPIBroker* mb, const CMPIContext* ctx,
                                               const CMPIObjectPath* op, CMPIStatus* rc);
    /* The property list has no count, so it must end with a null pointer. A null list asks for all
       properties. */
    CMPIInstance* (*getInstance)(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                                 const char** properties, CMPIStatus* rc);
    CMPIObjectPath* (*createInstance)(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                                      const CMPIInstance* inst, CMPIStatus* rc);
    /* The list names the properties to be changed, so a value set in inst but left out of a
       non-null list is not written. */
    CMPIStatus (*modifyInstance)(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                                 const CMPIInstance* inst, const char** properties);
    CMPIStatus (*deleteInstance)(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op);
    /* Both query and lang are plain strings, so swapping them compiles and fails only when the
       broker reads them. */
    CMPIEnumeration* (*execQuery)(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                                  const char* query, const char* lang, CMPIStatus* rc);
    CMPIEnumeration* (*enumerateInstances)(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                                           const char** properties, CMPIStatus* rc);
    /* Four filters of the same C type follow op, and the compiler cannot notice a wrong order.
       Null leaves a filter out. assocClass limits the association, resultClass the object at its
       far end; role is the part op plays and resultRole that of the far end. */
    CMPIEnumeration* (*associators)(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                                    const char* assocClass, const char* resultClass, const char* role,
                                    const char* resultRole, const char** properties, CMPIStatus* rc);
    CMPIEnumeration* (*associatorNames)(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                                        const char* assocClass, const char* resultClass, const char* role,
                                        const char* resultRole, CMPIStatus* rc);
    /* Returns the association instances themselves, not the objects at their far end, so
       resultClass here names an association class, which associators takes as assocClass. */
    CMPIEnumeration* (*references)(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                                   const char* resultClass, const char* role, const char** properties,
                                   CMPIStatus* rc);
    CMPIEnumeration* (*referenceNames)(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                                       const char* resultClass, const char* role, CMPIStatus* rc);
    /* Two results must be kept apart: rc tells whether the call was carried out, while the
       returned CMPIData is the method's own return value and may report a failure of the method.
       Output parameters arrive in out, which the caller creates beforehand with newArgs. */
    CMPIData (*invokeMethod)(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                             const char* method, const CMPIArgs* in, CMPIArgs* out, CMPIStatus* rc);
    /* Acts on the managed object that op names, through its provider. The setProperty of
       CMPIInstanceFT changes just an instance held in memory. */
    CMPIStatus (*setProperty)(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                              const char* name, const CMPIValue* value, CMPIType type);
    CMPIData (*getProperty)(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                            const char* name, CMPIStatus* rc);
};

struct _CMPIBrokerEncFT {
    /* The table's version leads each table except CMPIBrokerFT, where it comes second. It can be
       read before relying on members that a smaller, older table would not have. */
    CMPIVersion ftVersion;
    CMPIInstance* (*newInstance)(const CMPIBroker* mb, const CMPIObjectPath* op, CMPIStatus* rc);
    /* The path starts without keys. Namespace comes before class name, as in ("root/vtq",
       "ORN_Fan"), and the keys are then added one by one with addKey. */
    CMPIObjectPath* (*newObjectPath)(const CMPIBroker* mb, const char* ns, const char* cn, CMPIStatus* rc);
    CMPIArgs* (*newArgs)(const CMPIBroker* mb, CMPIStatus* rc);
    CMPIString* (*newString)(const CMPIBroker* mb, const char* data, CMPIStatus* rc);
    /* The size is final, since CMPIArrayFT has no call to append or resize; count the elements
       first. type is that of one element, such as CMPI_uint16, not CMPI_uint16A. */
    CMPIArray* (*newArray)(const CMPIBroker* mb, CMPICount size, CMPIType type, CMPIStatus* rc);
    CMPIDateTime* (*newDateTime)(const CMPIBroker* mb, CMPIStatus* rc);
    /* interval decides how binTime is read: 60000000 is one minute after the epoch when it is 0,
       and a span of one minute otherwise. */
    CMPIDateTime* (*newDateTimeFromBinary)(const CMPIBroker* mb, CMPIUint64 binTime, CMPIBoolean interval,
                                           CMPIStatus* rc);
    CMPIDateTime* (*newDateTimeFromChars)(const CMPIBroker* mb, const char* datetime, CMPIStatus* rc);
    /* Has two outputs besides rc: the returned expression, and through projection an array of the
       property names that the query selects. */
    CMPISelectExp* (*newSelectExp)(const CMPIBroker* mb, const char* query, const char* lang,
                                   CMPIArray** projection, CMPIStatus* rc);
    /* Here type is a class name, not a CMPIType. A subclass matches as well, which comparing class
       names as text would miss. */
    CMPIBoolean (*classPathIsA)(const CMPIBroker* mb, const CMPIObjectPath* op, const char* type, CMPIStatus* rc);
    /* object is a void pointer to any encapsulated object, so the compiler also accepts a char* or
       a CMPIValue*, neither of which begins with the hdl and ft the broker looks for. */
    CMPIString* (*toString)(const CMPIBroker* mb, const void* object, CMPIStatus* rc);
    CMPIBoolean (*isOfType)(const CMPIBroker* mb, const void* object, const char* type, CMPIStatus* rc);
    CMPIString* (*getType)(const CMPIBroker* mb, const void* object, CMPIStatus* rc);
    /* The text for msgId, or defMsg when no translation is found. The compiler does not check what
       follows count, so count must agree with the arguments. Small integers arrive there as int
       and CMPIReal32 as double, by C's promotion rules. */
    CMPIString* (*getMessage)(const CMPIBroker* mb, const char* msgId, const char* defMsg, CMPIStatus* rc,
                              CMPICount count, ...);
    /* The message may be given as C text or as a CMPIString; the unused one of the two is passed
       as null. */
    CMPIStatus (*logMessage)(const CMPIBroker* mb, CMPISeverity severity, const char* id, const char* text,
                             const CMPIString* string);
    CMPIStatus (*trace)(const CMPIBroker* mb, CMPILevel level, const char* component, const char* text,
                        const CMPIString* string);
    /* The arguments are the parts of an error that CMPIErrorFT can read but has no setter for, so
       they must be right at this point. The rest, such as the error type and the source, is filled
       in later through the setters. */
    CMPIError* (*newCMPIError)(const CMPIBroker* mb, const char* owner, const char* msgID, const char* msg,
                               const CMPIErrorSeverity sev, const CMPIErrorProbableCause pc,
                               const CMPIrc cimStatusCode, CMPIStatus* rc);
    /* The handle is written through msgFileHandle, is then given to getMessage2 for each lookup,
       and ends with closeMessageFile. */
    CMPIStatus (*openMessageFile)(const CMPIBroker* mb, const char* msgFile, CMPIMsgFileHandle* msgFileHandle);
    CMPIStatus (*closeMessageFile)(const CMPIBroker* mb, const CMPIMsgFileHandle msgFileHandle);
    /* Differs from getMessage in more than the name: the file handle stands between msgId and
       defMsg. */
    CMPIString* (*getMessage2)(const CMPIBroker* mb, const char* msgId, const CMPIMsgFileHandle msgFileHandle,
                               const char* defMsg, CMPIStatus* rc, CMPICount count, ...);
};

struct _CMPIBrokerExtFT {
    CMPIVersion ftVersion;
    /* Unlike the other broker tables, the functions here take no CMPIBroker argument. */
    char* (*resolveFileName)(const char* filename);
    /* A thread started with detached non-zero cannot be joined, so its parm must not depend on the
       starter waiting for it. The new thread is not yet known to the broker; see
       prepareAttachThread. */
    CMPI_THREAD_TYPE (*newThread)(CMPIThreadFunc start, void* parm, int detached);
    int (*joinThread)(CMPI_THREAD_TYPE thread, CMPI_THREAD_RETURN* retval);
    int (*exitThread)(CMPI_THREAD_RETURN return_code);
    int (*cancelThread)(CMPI_THREAD_TYPE thread);
    /* In milliseconds: 1500 sleeps for a second and a half. */
    int (*threadSleep)(CMPIUint32 msec);
    /* The int behind once is what records that init has run. All callers must share the same one,
       and it must outlive them, so it belongs in static storage. */
    int (*threadOnce)(int* once, CMPIThreadOnceFunc init);
    int (*createThreadKey)(CMPI_THREAD_KEY_TYPE* key, CMPIThreadKeyCleanupFunc cleanup);
    int (*destroyThreadKey)(CMPI_THREAD_KEY_TYPE key);
    void* (*getThreadSpecific)(CMPI_THREAD_KEY_TYPE key);
    int (*setThreadSpecific)(CMPI_THREAD_KEY_TYPE key, void* value);
    CMPI_MUTEX_TYPE (*newMutex)(int opt);
    void (*destroyMutex)(CMPI_MUTEX_TYPE mutex);
    /* Returns nothing, so a caller cannot learn of a failed lock, and a mutex that was never
       created or is already destroyed must not get here. */
    void (*lockMutex)(CMPI_MUTEX_TYPE mutex);
    void (*unlockMutex)(CMPI_MUTEX_TYPE mutex);
    CMPI_COND_TYPE (*newCondition)(int opt);
    void (*destroyCondition)(CMPI_COND_TYPE cond);
    /* Call it with mutex held: it is released during the wait and held again on return. A wake-up
       does not prove that the awaited state has come, so test that state in a loop around the
       call. */
    int (*condWait)(CMPI_COND_TYPE cond, CMPI_MUTEX_TYPE mutex);
    int (*timedCondWait)(CMPI_COND_TYPE cond, CMPI_MUTEX_TYPE mutex, struct timespec* wait);
    /* Wakes one waiter. The table has no broadcast, so releasing several threads takes a signal
       for each. */
    int (*signalCondition)(CMPI_COND_TYPE cond);
};

struct _CMPIBrokerMemFT {
    CMPIVersion ftVersion;
    /* Bounds memory use in a long loop: mark at the start of a pass and release at its end, so
       that objects do not pile up until the call returns. Whatever must survive the release has to
       be cloned first. Nested marks are released in reverse order. */
    CMPIGcStat* (*mark)(const CMPIBroker* mb, CMPIStatus* rc);
    CMPIStatus (*release)(const CMPIBroker* mb, const CMPIGcStat* gc);
    /* Memory from this group goes back through cmpiFree, not the C library's free, because the
       broker may use an allocator of its own. */
    void* (*cmpiMalloc)(const CMPIBroker* mb, size_t size);
    void* (*cmpiCalloc)(const CMPIBroker* mb, size_t nElems, size_t sizeElem);
    /* The block may move, so use the returned pointer and drop the old one, along with any pointer
       into the block. */
    void* (*cmpiRealloc)(const CMPIBroker* mb, void* ptr, size_t size);
    char* (*cmpiStrDup)(const CMPIBroker* mb, const char* str);
    void (*cmpiFree)(const CMPIBroker* mb, void* ptr);
    /* These typed calls stand in for the object's own release(); using both on one object frees it
       twice. */
    void (*freeInstance)(const CMPIBroker* mb, CMPIInstance* inst);
    void (*freeObjectPath)(const CMPIBroker* mb, CMPIObjectPath* obj);
    void (*freeArgs)(const CMPIBroker* mb, CMPIArgs* args);
    void (*freeString)(const CMPIBroker* mb, CMPIString* str);
    void (*freeArray)(const CMPIBroker* mb, CMPIArray* array);
    void (*freeDateTime)(const CMPIBroker* mb, CMPIDateTime* date);
    void (*freeSelectExp)(const CMPIBroker* mb, CMPISelectExp* se);
};

/* ---- Context ------------------------------------------------------------ */
struct _CMPIContext {
    /* Encapsulated objects share this shape: private data, and a table whose functions take the
       object as their first argument. takeMessage in TestSupport.h shows the pattern with
       st.msg->ft->getCharPtr(st.msg, nullptr). */
    const void* hdl;
    const CMPIContextFT* ft;
};

struct _CMPIContextFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIContext* ctx);
    CMPIContext* (*clone)(const CMPIContext* ctx, CMPIStatus* rc);
    /* Looked up by the entry names in cmpidt.h. An entry may be absent, so check rc and the state
       before reading, for example, value.uint32 of CMPIInvocationFlags. */
    CMPIData (*getEntry)(const CMPIContext* ctx, const char* name, CMPIStatus* rc);
    /* index runs from 0 to getEntryCount() - 1. The entry's name comes back through name, as a
       CMPIString and not as C text. */
    CMPIData (*getEntryAt)(const CMPIContext* ctx, CMPICount index, CMPIString** name, CMPIStatus* rc);
    CMPICount (*getEntryCount)(const CMPIContext* ctx, CMPIStatus* rc);
    CMPIStatus (*addEntry)(const CMPIContext* ctx, const char* name, const CMPIValue* value, const CMPIType type);
};

/* ---- Result ------------------------------------------------------------- */
struct _CMPIResult {
    const void* hdl;
    const CMPIResultFT* ft;
};

struct _CMPIResultFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIResult* rslt);
    CMPIResult* (*clone)(const CMPIResult* rslt, CMPIStatus* rc);
    /* A provider calls the return functions once for each item and then returnDone once.
       returnDone with nothing before it is a valid, empty result. */
    CMPIStatus (*returnData)(const CMPIResult* rslt, const CMPIValue* value, const CMPIType type);
    CMPIStatus (*returnInstance)(const CMPIResult* rslt, const CMPIInstance* inst);
    CMPIStatus (*returnObjectPath)(const CMPIResult* rslt, const CMPIObjectPath* ref);
    CMPIStatus (*returnDone)(const CMPIResult* rslt);
    /* Adds a detailed error to the result; the CMPIStatus that the provider function returns is
       still needed to report that the operation failed. */
    CMPIStatus (*returnError)(const CMPIResult* rslt, const CMPIError* er);
};

/* ---- Error -------------------------------------------------------------- */
struct _CMPIError {
    const void* hdl;
    const CMPIErrorFT* ft;
};

struct _CMPIErrorFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIError* er);
    CMPIError* (*clone)(const CMPIError* er, CMPIStatus* rc);
    CMPIErrorType (*getErrorType)(const CMPIError* er, CMPIStatus* rc);
    /* Has meaning when getErrorType gives OtherErrorType (1). getOtherErrorSourceFormat goes with
       CMPIErrSrcOther in the same way. */
    CMPIString* (*getOtherErrorType)(const CMPIError* er, CMPIStatus* rc);
    CMPIString* (*getOwningEntity)(const CMPIError* er, CMPIStatus* rc);
    CMPIString* (*getMessageID)(const CMPIError* er, CMPIStatus* rc);
    CMPIString* (*getMessage)(const CMPIError* er, CMPIStatus* rc);
    CMPIErrorSeverity (*getPerceivedSeverity)(const CMPIError* er, CMPIStatus* rc);
    CMPIErrorProbableCause (*getProbableCause)(const CMPIError* er, CMPIStatus* rc);
    CMPIString* (*getProbableCauseDescription)(const CMPIError* er, CMPIStatus* rc);
    CMPIArray* (*getRecommendedActions)(const CMPIError* er, CMPIStatus* rc);
    CMPIString* (*getErrorSource)(const CMPIError* er, CMPIStatus* rc);
    CMPIErrorSrcFormat (*getErrorSourceFormat)(const CMPIError* er, CMPIStatus* rc);
    CMPIString* (*getOtherErrorSourceFormat)(const CMPIError* er, CMPIStatus* rc);
    /* The returned CMPIrc is data stored in the error, while rc tells whether reading it worked.
       An error about a missing object gives CMPI_RC_ERR_NOT_FOUND (6) here with rc->rc equal to
       CMPI_RC_OK. */
    CMPIrc (*getCIMStatusCode)(const CMPIError* er, CMPIStatus* rc);
    CMPIString* (*getCIMStatusCodeDescription)(const CMPIError* er, CMPIStatus* rc);
    CMPIArray* (*getMessageArguments)(const CMPIError* er, CMPIStatus* rc);
    /* The setters take a const CMPIError* yet change the error, as const covers just the two
       pointers of the handle. */
    CMPIStatus (*setErrorType)(const CMPIError* er, const CMPIErrorType et);
    CMPIStatus (*setOtherErrorType)(const CMPIError* er, const char* ot);
    CMPIStatus (*setProbableCauseDescription)(const CMPIError* er, const char* pcd);
    CMPIStatus (*setRecommendedActions)(const CMPIError* er, const CMPIArray* ra);
    CMPIStatus (*setErrorSource)(const CMPIError* er, const char* es);
    CMPIStatus (*setErrorSourceFormat)(const CMPIError* er, const CMPIErrorSrcFormat esf);
    CMPIStatus (*setOtherErrorSourceFormat)(const CMPIError* er, const char* oesf);
    CMPIStatus (*setCIMStatusCodeDescription)(const CMPIError* er, const char* cd);
    CMPIStatus (*setMessageArguments)(const CMPIError* er, const CMPIArray* values);
};

/* ---- Instance ----------------------------------------------------------- */
struct _CMPIInstance {
    const void* hdl;
    const CMPIInstanceFT* ft;
};

struct _CMPIInstanceFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIInstance* inst);
    CMPIInstance* (*clone)(const CMPIInstance* inst, CMPIStatus* rc);
    /* Two checks come before the value: rc for a name the instance does not have, and the
       CMPI_nullValue bit of the state for a property that is there without a value. */
    CMPIData (*getProperty)(const CMPIInstance* inst, const char* name, CMPIStatus* rc);
    /* For walking all properties: index goes from 0 to getPropertyCount() - 1, and name receives
       the property's name, which the returned CMPIData does not contain. */
    CMPIData (*getPropertyAt)(const CMPIInstance* inst, CMPICount index, CMPIString** name, CMPIStatus* rc);
    CMPICount (*getPropertyCount)(const CMPIInstance* inst, CMPIStatus* rc);
    /* value must match type. For a CMPI_uint16, fill value.uint16 of a CMPIValue and pass its
       address; passing the number itself as a pointer compiles with a cast and crashes when read. */
    CMPIStatus (*setProperty)(const CMPIInstance* inst, const char* name, const CMPIValue* value, CMPIType type);
    CMPIObjectPath* (*getObjectPath)(const CMPIInstance* inst, CMPIStatus* rc);
    /* Both lists end with a null pointer. The names in keys are let through even when propertyList
       leaves them out, so that a filtered instance can still be identified. Set the filter before
       the properties, as it governs the setProperty calls that follow. */
    CMPIStatus (*setPropertyFilter)(const CMPIInstance* inst, const char** propertyList, const char** keys);
    CMPIStatus (*setObjectPath)(const CMPIInstance* inst, const CMPIObjectPath* op);
    /* origin is the name of the class that defines the property, which clients see when they ask
       with CMPI_FLAG_IncludeClassOrigin. */
    CMPIStatus (*setPropertyWithOrigin)(const CMPIInstance* inst, const char* name, const CMPIValue* value,
                                        CMPIType type, const char* origin);
};

/* ---- Object path -------------------------------------------------------- */
struct _CMPIObjectPath {
    const void* hdl;
    const CMPIObjectPathFT* ft;
};

struct _CMPIObjectPathFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIObjectPath* op);
    CMPIObjectPath* (*clone)(const CMPIObjectPath* op, CMPIStatus* rc);
    CMPIStatus (*setNameSpace)(const CMPIObjectPath* op, const char* ns);
    CMPIString* (*getNameSpace)(const CMPIObjectPath* op, CMPIStatus* rc);
    CMPIStatus (*setHostname)(const CMPIObjectPath* op, const char* hn);
    CMPIString* (*getHostname)(const CMPIObjectPath* op, CMPIStatus* rc);
    CMPIStatus (*setClassName)(const CMPIObjectPath* op, const char* cn);
    CMPIString* (*getClassName)(const CMPIObjectPath* op, CMPIStatus* rc);
    /* For the text key DeviceID of "1", pass (const CMPIValue*)"1" with CMPI_chars. getKey then
       returns type CMPI_string, so the text is read through value.string and not value.chars. */
    CMPIStatus (*addKey)(const CMPIObjectPath* op, const char* name, const CMPIValue* value, const CMPIType type);
    CMPIData (*getKey)(const CMPIObjectPath* op, const char* name, CMPIStatus* rc);
    CMPIData (*getKeyAt)(const CMPIObjectPath* op, CMPICount index, CMPIString** name, CMPIStatus* rc);
    CMPICount (*getKeyCount)(const CMPIObjectPath* op, CMPIStatus* rc);
    /* Takes over the namespace alone; the next member takes the host name as well. Neither touches
       the class name or the keys of op. */
    CMPIStatus (*setNameSpaceFromObjectPath)(const CMPIObjectPath* op, const CMPIObjectPath* src);
    CMPIStatus (*setHostAndNameSpaceFromObjectPath)(const CMPIObjectPath* op, const CMPIObjectPath* src);
    /* This and the next three read the class definition that op names, not the object, so the keys
       play no part. They need a broker with CMPI_MB_BasicQualifierSupport. */
    CMPIData (*getClassQualifier)(const CMPIObjectPath* op, const char* qName, CMPIStatus* rc);
    CMPIData (*getPropertyQualifier)(const CMPIObjectPath* op, const char* pName, const char* qName, CMPIStatus* rc);
    CMPIData (*getMethodQualifier)(const CMPIObjectPath* op, const char* methodName, const char* qName,
                                   CMPIStatus* rc);
    /* Three names of the same C type, from the outside in: method, parameter, qualifier. */
    CMPIData (*getParameterQualifier)(const CMPIObjectPath* op, const char* mName, const char* pName,
                                      const char* qName, CMPIStatus* rc);
    CMPIString* (*toString)(const CMPIObjectPath* op, CMPIStatus* rc);
};

/* ---- Args --------------------------------------------------------------- */
struct _CMPIArgs {
    const void* hdl;
    const CMPIArgsFT* ft;
};

struct _CMPIArgsFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIArgs* as);
    CMPIArgs* (*clone)(const CMPIArgs* as, CMPIStatus* rc);
    /* Fills both directions: a caller adds the inputs before invokeMethod, and a provider adds its
       outputs to the out object that it was given. */
    CMPIStatus (*addArg)(const CMPIArgs* as, const char* name, const CMPIValue* value, const CMPIType type);
    CMPIData (*getArg)(const CMPIArgs* as, const char* name, CMPIStatus* rc);
    CMPIData (*getArgAt)(const CMPIArgs* as, CMPICount index, CMPIString** name, CMPIStatus* rc);
    CMPICount (*getArgCount)(const CMPIArgs* as, CMPIStatus* rc);
};

/* ---- String ------------------------------------------------------------- */
struct _CMPIString {
    const void* hdl;
    const CMPIStringFT* ft;
};

struct _CMPIStringFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIString* st);
    CMPIString* (*clone)(const CMPIString* st, CMPIStatus* rc);
    /* The pointer leads into the string object and dies with it. Copy the text before release(),
       as takeMessage in TestSupport.h does by building a std::string first. */
    const char* (*getCharPtr)(const CMPIString* st, CMPIStatus* rc);
};

/* ---- Array -------------------------------------------------------------- */
struct _CMPIArray {
    const void* hdl;
    const CMPIArrayFT* ft;
};

struct _CMPIArrayFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIArray* ar);
    CMPIArray* (*clone)(const CMPIArray* ar, CMPIStatus* rc);
    CMPICount (*getSize)(const CMPIArray* ar, CMPIStatus* rc);
    /* Gives the type of one element, without the CMPI_ARRAY bit: CMPI_uint16 (0x90) for a value
       whose own type is CMPI_uint16A (0x2090). */
    CMPIType (*getSimpleType)(const CMPIArray* ar, CMPIStatus* rc);
    /* An element that was never set comes back with the CMPI_nullValue state, so check it for each
       element and not just rc. */
    CMPIData (*getElementAt)(const CMPIArray* ar, CMPICount index, CMPIStatus* rc);
    /* Replaces an existing element, so index must be below getSize(); writing past the end does
       not extend the array. */
    CMPIStatus (*setElementAt)(const CMPIArray* ar, CMPICount index, const CMPIValue* value, CMPIType type);
};

/* ---- Enumeration -------------------------------------------------------- */
struct _CMPIEnumeration {
    const void* hdl;
    const CMPIEnumerationFT* ft;
};

struct _CMPIEnumerationFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIEnumeration* en);
    CMPIEnumeration* (*clone)(const CMPIEnumeration* en, CMPIStatus* rc);
    /* Moves forward by one element per call, and the table has no way to rewind. Ask hasNext
       before each call. Enumerated instances arrive in value.inst and paths in value.ref. */
    CMPIData (*getNext)(const CMPIEnumeration* en, CMPIStatus* rc);
    CMPIBoolean (*hasNext)(const CMPIEnumeration* en, CMPIStatus* rc);
    /* The way to get a count or access by index, since the enumeration itself offers neither. */
    CMPIArray* (*toArray)(const CMPIEnumeration* en, CMPIStatus* rc);
};

/* ---- Date-time: binary form is microseconds since the epoch, or an interval's length --- */
struct _CMPIDateTime {
    const void* hdl;
    const CMPIDateTimeFT* ft;
};

struct _CMPIDateTimeFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIDateTime* dt);
    CMPIDateTime* (*clone)(const CMPIDateTime* dt, CMPIStatus* rc);
    /* The number alone is ambiguous, so ask isInterval as well: 90000000 is a span of 90 seconds
       for an interval, and 90 seconds after the epoch otherwise. */
    CMPIUint64 (*getBinaryFormat)(const CMPIDateTime* dt, CMPIStatus* rc);
    CMPIString* (*getStringFormat)(const CMPIDateTime* dt, CMPIStatus* rc);
    CMPIBoolean (*isInterval)(const CMPIDateTime* dt, CMPIStatus* rc);
};

/* ---- Select expressions and their conditions ------------------------------ */
struct _CMPISelectExp {
    const void* hdl;
    const CMPISelectExpFT* ft;
};

struct _CMPISelectExpFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPISelectExp* se);
    CMPISelectExp* (*clone)(const CMPISelectExp* se, CMPIStatus* rc);
    /* False can mean no match or a failed evaluation; rc tells which. */
    CMPIBoolean (*evaluate)(const CMPISelectExp* se, const CMPIInstance* inst, CMPIStatus* rc);
    CMPIString* (*getString)(const CMPISelectExp* se, CMPIStatus* rc);
    /* The condition as an OR of AND groups; getCOD gives it as an AND of OR groups. (a AND b) OR c
       becomes two groups here, {a, b} and {c}. Read it downwards: getSubCondAt for a group, then
       getPredicateAt for each comparison. */
    CMPISelectCond* (*getDOC)(const CMPISelectExp* se, CMPIStatus* rc);
    CMPISelectCond* (*getCOD)(const CMPISelectExp* se, CMPIStatus* rc);
    /* Evaluates without an instance: the expression asks accessor for each property it needs by
       name and hands it parm unchanged. */
    CMPIBoolean (*evaluateUsingAccessor)(const CMPISelectExp* se, CMPIAccessor* accessor, void* parm,
                                         CMPIStatus* rc);
};

struct _CMPISelectCond {
    const void* hdl;
    const CMPISelectCondFT* ft;
};

struct _CMPISelectCondFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPISelectCond* sc);
    CMPISelectCond* (*clone)(const CMPISelectCond* sc, CMPIStatus* rc);
    /* type is an output that tells which of the two forms this is, and so whether the groups are
       joined by OR or by AND. */
    CMPICount (*getCountAndType)(const CMPISelectCond* sc, int* type, CMPIStatus* rc);
    CMPISubCond* (*getSubCondAt)(const CMPISelectCond* sc, CMPICount index, CMPIStatus* rc);
};

struct _CMPISubCond {
    const void* hdl;
    const CMPISubCondFT* ft;
};

struct _CMPISubCondFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPISubCond* sc);
    CMPISubCond* (*clone)(const CMPISubCond* sc, CMPIStatus* rc);
    CMPICount (*getCount)(const CMPISubCond* sc, CMPIStatus* rc);
    CMPIPredicate* (*getPredicateAt)(const CMPISubCond* sc, CMPICount index, CMPIStatus* rc);
    /* Finds the comparison on a given property, where getPredicateAt goes by position. */
    CMPIPredicate* (*getPredicate)(const CMPISubCond* sc, const char* name, CMPIStatus* rc);
};

struct _CMPIPredicate {
    const void* hdl;
    const CMPIPredicateFT* ft;
};

struct _CMPIPredicateFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIPredicate* pr);
    CMPIPredicate* (*clone)(const CMPIPredicate* pr, CMPIStatus* rc);
    /* Four outputs at once, with both sides as text. For "Size > 5", op is
       CMPI_PredOp_GreaterThan, lhs is "Size" and rhs is "5"; type says how to convert that text
       before comparing. */
    CMPIStatus (*getData)(const CMPIPredicate* pr, CMPIType* type, CMPIPredOp* op, CMPIString** lhs,
                          CMPIString** rhs);
    /* Tests this one comparison; combining the outcomes of a group is left to the caller, by the
       form that getCountAndType reported. */
    CMPIBoolean (*evaluateUsingAccessor)(const CMPIPredicate* pr, CMPIAccessor* accessor, void* parm,
                                         CMPIStatus* rc);
};

#ifdef __cplusplus
}
#endif

#endif /* ORN_CMPI_CMPIFT_H */
