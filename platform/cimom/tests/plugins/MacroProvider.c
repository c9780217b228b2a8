/* A provider written in plain C with the CMPI standard's own macros and built on the standard's
 * headers (the macro forms, CMPI_NO_INLINE), the way a third-party plug-in is written: text
 * handed over as CMPI_chars with the text itself as the value, values read back from the
 * CMPIData that getKey, getProperty and getArg return. It serves ORN_MacroElement with two
 * instances; whatever it reads back differently from what it set fails the request. */
#include <cmpidt.h>
#include <cmpift.h>
#include <cmpimacs.h>

#include <stddef.h>
#include <string.h>

/* Null until a factory stores the broker. The CMNew macros below need it, so no request may come
   before that. */
static const CMPIBroker* g_broker;

#define ELEMENTS 2
/* An element is known by its index throughout: kIds, kNames and kTags are read with the same i,
   which is also its Index property. A new element needs an entry in all three and a higher
   ELEMENTS. */
static const char* const kIds[ELEMENTS] = {"alpha", "beta"};
/* The second is longer than a CMPIValue, so a broker that read a union there would show it. */
static const char* const kNames[ELEMENTS] = {"First element",
                                             "Second element, whose name is longer than any CMPI value"};
static const char* const kTags[ELEMENTS][2] = {{"red", "round"}, {"blue", "square"}};
static const char* const kClass = "ORN_MacroElement";

/* Accepts null text and sends "" instead, because macroInvokeMethod passes on the method name it
   was given, which may be null. */
static CMPIStatus failure(CMPIrc rc, const char* text) {
    CMPIStatus st = {rc, CMNewString(g_broker, text ? text : "", NULL)};
    return st;
}

/* Expects CMPI_string even for text that was set as CMPI_chars, since that is the type in which
   text is read back. Type and null state are checked before the union is touched. */
static int sameText(CMPIData d, const char* expected) {
    if (d.type != CMPI_string || (d.state & CMPI_nullValue) || !d.value.string) return 0;
    const char* got = CMGetCharPtr(d.value.string);
    return got && strcmp(got, expected) == 0;
}

/* Takes the namespace from the request, so the answer stays where the question was asked, with a
   fixed one as fallback. Callers must check both the pointer and rc: the path can exist while
   adding its key has failed. */
static CMPIObjectPath* pathOf(const CMPIObjectPath* request, int i, CMPIStatus* rc) {
    CMPIString* ns = CMGetNameSpace(request, rc);
    CMPIObjectPath* op = CMNewObjectPath(g_broker, ns ? CMGetCharPtr(ns) : "root/vtq", kClass, rc);
    if (op) *rc = CMAddKey(op, "InstanceID", kIds[i], CMPI_chars);
    return op;
}

/* The element's instance, checked by reading its texts back through the broker. */
static CMPIInstance* instanceOf(const CMPIObjectPath* request, int i, CMPIStatus* rc) {
    CMPIObjectPath* op = pathOf(request, i, rc);
    if (!op || rc->rc != CMPI_RC_OK) return NULL;
    CMPIInstance* inst = CMNewInstance(g_broker, op, rc);
    if (!inst) return NULL;
    /* Three ways to hand over a value follow: CMPI_chars takes the text pointer itself,
       CMPI_string the address of a CMPIString pointer, and a number the address of a variable of
       exactly the named type. */
    CMSetProperty(inst, "InstanceID", kIds[i], CMPI_chars);
    CMSetProperty(inst, "ElementName", kNames[i], CMPI_chars);
    CMPIString* caption = CMNewString(g_broker, kIds[i], rc);
    CMSetProperty(inst, "Caption", &caption, CMPI_string);
    CMPIUint16 index = (CMPIUint16)i;
    CMSetProperty(inst, "Index", &index, CMPI_uint16);
    /* A string array takes CMPIStrings (CMPI_string), its own element type. */
    CMPIArray* tags = CMNewArray(g_broker, 2, CMPI_string, rc);
    /* Passes the address of the local pointer, as for Caption. The array was created for two
       elements, so the bound must agree with its size and with the width of kTags. */
    for (CMPICount t = 0; t < 2; ++t) {
        CMPIString* tag = CMNewString(g_broker, kTags[i][t], rc);
        CMSetArrayElementAt(tags, t, &tag, CMPI_string);
    }
    CMSetProperty(inst, "Tags", &tags, CMPI_stringA);

    /* Covers both forms of text: ElementName went in as CMPI_chars and Caption as CMPI_string. For
       index 1 the long name is the one compared. */
    if (!sameText(CMGetProperty(inst, "ElementName", rc), kNames[i]) ||
        !sameText(CMGetProperty(inst, "Caption", rc), kIds[i])) {
        *rc = failure(CMPI_RC_ERR_FAILED, "a text set as CMPI_chars or CMPI_string reads back differently");
        return NULL;
    }
    /* The type is checked before the value, so a number that came back in another width fails even
       if it is equal. */
    CMPIData back = CMGetProperty(inst, "Index", rc);
    if (back.type != CMPI_uint16 || back.value.uint16 != index) {
        *rc = failure(CMPI_RC_ERR_FAILED, "Index reads back differently");
        return NULL;
    }
    /* rc was passed to many calls above; code and message are both reset, so an instance that
       passed the checks comes with a plain OK. */
    rc->rc = CMPI_RC_OK;
    rc->msg = NULL;
    return inst;
}

/* The element a request path names, by its InstanceID key; -1 when none. */
static int elementOf(const CMPIObjectPath* op, CMPIStatus* rc) {
    CMPIData key = CMGetKey(op, "InstanceID", rc);
    if (rc->rc != CMPI_RC_OK || key.type != CMPI_string || !key.value.string) return -1;
    const char* id = CMGetCharPtr(key.value.string);
    for (int i = 0; i < ELEMENTS; ++i)
        if (id && strcmp(id, kIds[i]) == 0) return i;
    return -1;
}

/* ---- instance MI ------------------------------------------------------------------------- */

static CMPIStatus macroCleanup(CMPIInstanceMI* mi, const CMPIContext* ctx, CMPIBoolean terminating) {
    (void)mi, (void)ctx, (void)terminating;
    CMReturn(CMPI_RC_OK);
}

/* Every element to the result, as paths or as instances. */
static CMPIStatus returnAll(const CMPIResult* rslt, const CMPIObjectPath* op, int asInstances) {
    CMPIStatus rc = {CMPI_RC_OK, NULL};
    for (int i = 0; i < ELEMENTS; ++i) {
        if (asInstances) {
            CMPIInstance* inst = instanceOf(op, i, &rc);
            /* Null means that rc says why, be it the broker's error or a failed read-back, and it
               ends the whole request. CMReturnDone is reached only when both elements were
               delivered. */
            if (!inst) return rc;
            CMReturnInstance(rslt, inst);
        } else {
            CMPIObjectPath* path = pathOf(op, i, &rc);
            /* Needs the second test because pathOf can return a path whose key was not added. */
            if (!path || rc.rc != CMPI_RC_OK) return rc;
            CMReturnObjectPath(rslt, path);
        }
    }
    CMReturnDone(rslt);
    CMReturn(CMPI_RC_OK);
}

static CMPIStatus macroEnumInstanceNames(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                         const CMPIObjectPath* op) {
    (void)mi, (void)ctx;
    return returnAll(rslt, op, 0);
}

static CMPIStatus macroEnumInstances(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                     const CMPIObjectPath* op, const char** properties) {
    (void)mi, (void)ctx, (void)properties;
    /* The property list is not applied: instances are delivered with all their properties. */
    return returnAll(rslt, op, 1);
}

static CMPIStatus macroGetInstance(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                   const CMPIObjectPath* op, const char** properties) {
    (void)mi, (void)ctx, (void)properties;
    CMPIStatus rc = {CMPI_RC_OK, NULL};
    const int i = elementOf(op, &rc);
    /* Replaces whatever elementOf left in rc, so a malformed path and an unknown id look the same
       to the client. */
    if (i < 0) return failure(CMPI_RC_ERR_NOT_FOUND, "no ORN_MacroElement with that InstanceID");
    CMPIInstance* inst = instanceOf(op, i, &rc);
    if (!inst) return rc;
    CMReturnInstance(rslt, inst);
    CMReturnDone(rslt);
    CMReturn(CMPI_RC_OK);
}

/* CMReturn builds a status and returns it from the function it stands in. The create, modify,
   delete and query entries share this one. */
static CMPIStatus macroNotSupported(void) { CMReturn(CMPI_RC_ERR_NOT_SUPPORTED); }

static CMPIStatus macroCreateInstance(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                      const CMPIObjectPath* op, const CMPIInstance* inst) {
    (void)mi, (void)ctx, (void)rslt, (void)op, (void)inst;
    return macroNotSupported();
}

static CMPIStatus macroModifyInstance(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                      const CMPIObjectPath* op, const CMPIInstance* inst, const char** properties) {
    (void)mi, (void)ctx, (void)rslt, (void)op, (void)inst, (void)properties;
    return macroNotSupported();
}

static CMPIStatus macroDeleteInstance(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                      const CMPIObjectPath* op) {
    (void)mi, (void)ctx, (void)rslt, (void)op;
    return macroNotSupported();
}

static CMPIStatus macroExecQuery(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                 const CMPIObjectPath* op, const char* query, const char* lang) {
    (void)mi, (void)ctx, (void)rslt, (void)op, (void)query, (void)lang;
    return macroNotSupported();
}

/* Every entry is filled in, so an operation that is not offered answers with a status instead of
   being a null pointer. */
static const CMPIInstanceMIFT kInstanceFT = {
    CMPIVersion200,      CMPIVersion200,      "instanceORNMacro",  macroCleanup,
    macroEnumInstanceNames, macroEnumInstances, macroGetInstance,  macroCreateInstance,
    macroModifyInstance, macroDeleteInstance, macroExecQuery,
};
static CMPIInstanceMI g_instanceMI = {NULL, &kInstanceFT};

/* ---- method MI: Describe(Prefix) returns "<Prefix><ElementName>", the id as out argument Id -- */

static CMPIStatus macroMethodCleanup(CMPIMethodMI* mi, const CMPIContext* ctx, CMPIBoolean terminating) {
    (void)mi, (void)ctx, (void)terminating;
    CMReturn(CMPI_RC_OK);
}

static CMPIStatus macroInvokeMethod(CMPIMethodMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                    const CMPIObjectPath* op, const char* method, const CMPIArgs* in, CMPIArgs* out) {
    (void)mi, (void)ctx;
    CMPIStatus rc = {CMPI_RC_OK, NULL};
    /* The method is checked first, then the element. Names are compared with case, and the unknown
       name becomes the message text. */
    if (!method || strcmp(method, "Describe") != 0) return failure(CMPI_RC_ERR_METHOD_NOT_FOUND, method);
    const int i = elementOf(op, &rc);
    if (i < 0) return failure(CMPI_RC_ERR_NOT_FOUND, "no ORN_MacroElement with that InstanceID");
    char text[160] = "";
    /* Prefix is optional: if it is missing, not a string or null, text stays "" and the answer is
       the element name alone. With "> " and the id alpha the answer is "> First element". */
    CMPIData prefix = CMGetArg(in, "Prefix", &rc);
    if (rc.rc == CMPI_RC_OK && prefix.type == CMPI_string && prefix.value.string) {
        const char* p = CMGetCharPtr(prefix.value.string);
        /* At most 64 bytes of the prefix are used, and strncat adds the terminator itself. That
           leaves room for the longest name: 64 + 56 + 1 = 121 of 160 bytes. */
        if (p) strncat(text, p, 64);
    }
    /* The bound is the space left less one for the terminator, 160 - 64 - 1 = 95 after a full
       prefix. It relies on text being terminated, which its initialiser ensures. */
    strncat(text, kNames[i], sizeof text - strlen(text) - 1);
    /* The id goes out as an argument beside the return value, so a caller can check both ways back
       from one call. */
    CMAddArg(out, "Id", kIds[i], CMPI_chars);
    CMReturnData(rslt, text, CMPI_chars);
    CMReturnDone(rslt);
    CMReturn(CMPI_RC_OK);
}

static const CMPIMethodMIFT kMethodFT = {CMPIVersion200, CMPIVersion200, "methodORNMacro", macroMethodCleanup,
                                         macroInvokeMethod};
static CMPIMethodMI g_methodMI = {NULL, &kMethodFT};

/* ---- the generic factories --------------------------------------------------------------- */

CMPI_EXTERN_C CMPIInstanceMI* _Generic_Create_InstanceMI(const CMPIBroker* mb, const CMPIContext* ctx,
                                                        const char* providerName, CMPIStatus* rc) {
    (void)ctx, (void)providerName;
    /* Stored before the interface is handed out, since its first request already creates objects
       through the broker. The provider name is ignored, so every name gets the same interface. */
    g_broker = mb;
    CMSetStatus(rc, CMPI_RC_OK);
    return &g_instanceMI;
}

CMPI_EXTERN_C CMPIMethodMI* _Generic_Create_MethodMI(const CMPIBroker* mb, const CMPIContext* ctx,
                                                    const char* providerName, CMPIStatus* rc) {
    (void)ctx, (void)providerName;
    /* Repeated here because the method interface may be asked for without the instance one, and
       macroInvokeMethod needs the broker for its failure texts. */
    g_broker = mb;
    CMSetStatus(rc, CMPI_RC_OK);
    return &g_methodMI;
}
