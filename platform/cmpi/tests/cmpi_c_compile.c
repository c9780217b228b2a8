/* Builds the CMPI headers as C11 and pins the layout facts that plug-ins and object managers share. */
#include <cmpi/cmpi.h>

#include <stddef.h>
#include <stdio.h>

/* Slots are counted in pointers from the byte offset `first`, where slot 0 lies. With 8-byte
   pointers, slot 15 of CMPIBrokerFT is at 16 + 15 * 8 = 136. A member added, dropped or moved
   ahead of a pinned one shifts it and stops the build. */
#define SLOT(T, member, index, first) \
    _Static_assert(offsetof(T, member) == (first) + (index) * sizeof(void*), #T "." #member)

_Static_assert(sizeof(CMPIValue) == 16 && sizeof(CMPIData) == 24, "CMPIValue is 16 bytes, CMPIData 24");
_Static_assert(sizeof(CMPIType) == 2 && sizeof(CMPIValueState) == 2, "16-bit type and state");
_Static_assert(sizeof(CMPIBoolean) == 1 && sizeof(CMPIChar16) == 2, "boolean and char16");
_Static_assert(sizeof(CMPICount) == 4 && sizeof(CMPIFlags) == 4, "count and flags");
_Static_assert(sizeof(CMPIUint64) == 8 && sizeof(CMPISint64) == 8, "64-bit integers");
/* The type and state take bytes 0 to 3, padding runs up to 8, and the 16-byte value then ends at
   24, the size asserted above. */
_Static_assert(offsetof(CMPIData, state) == 2 && offsetof(CMPIData, value) == 8, "CMPIData layout");
_Static_assert(offsetof(CMPIStatus, msg) == sizeof(void*), "CMPIStatus layout");

SLOT(CMPIBroker, bft, 1, 0);
SLOT(CMPIBroker, mft, 4, 0);
SLOT(CMPIBrokerFT, prepareAttachThread, 0, 16);
SLOT(CMPIBrokerFT, deliverIndication, 3, 16);
SLOT(CMPIBrokerFT, invokeMethod, 15, 16);
SLOT(CMPIBrokerFT, getProperty, 17, 16);
SLOT(CMPIBrokerEncFT, newInstance, 0, 8);
SLOT(CMPIBrokerEncFT, classPathIsA, 9, 8);
SLOT(CMPIBrokerEncFT, getMessage2, 19, 8);
SLOT(CMPIBrokerExtFT, signalCondition, 19, 8);
SLOT(CMPIBrokerMemFT, freeSelectExp, 13, 8);
SLOT(CMPIContextFT, addEntry, 5, 8);
SLOT(CMPIResultFT, returnError, 6, 8);
SLOT(CMPIInstanceFT, setPropertyWithOrigin, 9, 8);
SLOT(CMPIObjectPathFT, addKey, 8, 8);
SLOT(CMPIObjectPathFT, toString, 18, 8);
SLOT(CMPIArgsFT, getArgCount, 5, 8);
SLOT(CMPIStringFT, getCharPtr, 2, 8);
SLOT(CMPIArrayFT, setElementAt, 5, 8);
SLOT(CMPIEnumerationFT, toArray, 4, 8);
SLOT(CMPIDateTimeFT, isInterval, 4, 8);
SLOT(CMPISelectExpFT, evaluateUsingAccessor, 6, 8);
SLOT(CMPIErrorFT, setMessageArguments, 25, 8);
SLOT(CMPIInstanceMIFT, cleanup, 0, 16);
SLOT(CMPIInstanceMIFT, execQuery, 7, 16);
SLOT(CMPIAssociationMIFT, referenceNames, 4, 16);
SLOT(CMPIMethodMIFT, invokeMethod, 1, 16);
SLOT(CMPIIndicationMIFT, disableIndications, 6, 16);

_Static_assert(CMPI_uint16 == 144 && CMPI_string == 5632 && CMPI_ARRAY == 8192, "type codes");
_Static_assert(CMPI_dateTime == 6144 && CMPI_charsptr == 6656 && CMPI_ref == 4352, "type codes");
/* 32768 needs the top bit of the two-byte CMPIValueState, so it fits only while that type is
   unsigned. */
_Static_assert(CMPI_badValue == 32768 && CMPI_notFound == 1024, "value states");
_Static_assert(CMPI_VERSION == 200, "version");

/* The signature has to match the cleanup slot of CMPIMethodMIFT, or the table in main would not
   compile cleanly. */
static CMPIStatus cleanupStub(CMPIMethodMI* mi, const CMPIContext* ctx, CMPIBoolean terminating) {
    (void)mi;
    (void)ctx;
    (void)terminating;
    CMReturn(CMPI_RC_OK);
}

int main(void) {
    /* The initializer goes by position: two versions, the name, then the functions from slot 0.
       invokeMethod stays NULL, so nothing here may call it. */
    static const CMPIMethodMIFT ft = {CMPICurrentVersion, CMPICurrentVersion, "c-compile", cleanupStub, NULL};
    CMPIMethodMI mi = {NULL, &ft};
    /* The call goes through the table as an object manager would make it. The NULL context is fine
       because the stub ignores its arguments. */
    CMPIStatus st = mi.ft->cleanup(&mi, NULL, 1);
    if (st.rc != CMPI_RC_OK) {
        fprintf(stderr, "cleanup stub failed\n");
        return 1;
    }
    return 0;
}
