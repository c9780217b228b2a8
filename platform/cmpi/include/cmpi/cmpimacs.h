/* Small helpers over the CMPI function tables, for C plug-ins and object managers. */
#ifndef ORN_CMPI_CMPIMACS_H
#define ORN_CMPI_CMPIMACS_H

#include "cmpimi.h"

/* The pointer is tested before its handle is read, so NULL itself may be passed; an object whose
   hdl is NULL counts as null too. */
#define CMIsNullObject(o) ((o) == NULL || (o)->hdl == NULL)
#define CMIsNullValue(d) (((d).state & CMPI_nullValue) != 0)
#define CMIsKeyValue(d) (((d).state & CMPI_keyValue) != 0)
#define CMIsArray(d) (((d).type & CMPI_ARRAY) != 0)

/* The do/while (0) makes the body one statement, so it can stand in an unbraced if/else. A NULL st
   is skipped, and msg is cleared so that an earlier text doesn't stay beside the new code. */
#define CMSetStatus(st, rcp)        \
    do {                            \
        if (st) {                   \
            (st)->rc = (rcp);       \
            (st)->msg = NULL;       \
        }                           \
    } while (0)

/* The string is created only inside the check, so a caller without a status costs no newString
   call. */
#define CMSetStatusWithChars(mb, st, rcp, chars)                         \
    do {                                                                 \
        if (st) {                                                        \
            (st)->rc = (rcp);                                            \
            (st)->msg = (mb)->eft->newString((mb), (chars), NULL);       \
        }                                                                \
    } while (0)

#define CMReturn(rcp)                     \
    do {                                  \
        CMPIStatus stat_ = {(rcp), NULL}; \
        return stat_;                     \
    } while (0)

/* Works only in a function returning CMPIStatus; stat_ has its own block, so several uses in one
   function don't clash. */
#define CMReturnWithChars(mb, rcp, chars)                                     \
    do {                                                                      \
        CMPIStatus stat_ = {(rcp), (mb)->eft->newString((mb), (chars), NULL)}; \
        return stat_;                                                         \
    } while (0)

/* Yields NULL for a null string. */
#define CMGetCharPtr(s) ((s) ? (s)->ft->getCharPtr((s), NULL) : NULL)

#define CMReturnData(r, v, t) ((r)->ft->returnData((r), (v), (t)))
#define CMReturnInstance(r, i) ((r)->ft->returnInstance((r), (i)))
#define CMReturnObjectPath(r, o) ((r)->ft->returnObjectPath((r), (o)))
#define CMReturnDone(r) ((r)->ft->returnDone((r)))

#endif /* ORN_CMPI_CMPIMACS_H */
