/* CMPI 2.0 provider (MI) structures, their function tables and the generic entry points. */
#ifndef ORN_CMPI_CMPIMI_H
#define ORN_CMPI_CMPIMI_H

#include "cmpift.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Instance MI -------------------------------------------------------- */
struct _CMPIInstanceMI {
    /* Data that belongs to the provider. The table's functions are plain C functions that get mi
       as their first argument, so this pointer is how they reach their state. */
    const void* hdl;
    /* The table is const and separate from the object, so several MI objects can point to one
       static table. */
    const CMPIInstanceMIFT* ft;
};

/* Callers reach these members by offset, so their order is part of the binary interface: inserting
   or moving one would make an already built plug-in or object manager call the wrong function. The
   two versions and miName take 16 bytes and the eight function pointers 64, which gives 80 on a
   64-bit platform. */
struct _CMPIInstanceMIFT {
    CMPIVersion ftVersion;
    CMPIVersion miVersion;
    const char* miName;
    CMPIStatus (*cleanup)(CMPIInstanceMI* mi, const CMPIContext* ctx, CMPIBoolean terminating);
    /* Object paths are handed over one by one through rslt (CMReturnObjectPath, then
       CMReturnDone); the returned CMPIStatus carries only the outcome. */
    CMPIStatus (*enumerateInstanceNames)(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                         const CMPIObjectPath* op);
    /* The property list comes without a count, so its end is marked by a NULL entry in the array. */
    CMPIStatus (*enumerateInstances)(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                     const CMPIObjectPath* op, const char** properties);
    CMPIStatus (*getInstance)(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                              const CMPIObjectPath* op, const char** properties);
    CMPIStatus (*createInstance)(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                 const CMPIObjectPath* op, const CMPIInstance* inst);
    /* Takes both an instance and a property list: the instance holds the new values, the list
       limits which of them are to be applied. */
    CMPIStatus (*modifyInstance)(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                 const CMPIObjectPath* op, const CMPIInstance* inst, const char** properties);
    CMPIStatus (*deleteInstance)(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                 const CMPIObjectPath* op);
    /* The query text and the name of its language travel as separate strings, so the provider has
       to look at lang before it interprets query. */
    CMPIStatus (*execQuery)(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                            const CMPIObjectPath* op, const char* query, const char* lang);
};

/* ---- Association MI ----------------------------------------------------- */
struct _CMPIAssociationMI {
    const void* hdl;
    const CMPIAssociationMIFT* ft;
};

struct _CMPIAssociationMIFT {
    CMPIVersion ftVersion;
    CMPIVersion miVersion;
    const char* miName;
    CMPIStatus (*cleanup)(CMPIAssociationMI* mi, const CMPIContext* ctx, CMPIBoolean terminating);
    /* Returns the objects at the far end of an association. assocClass and role filter on the link
       and on the part that op plays in it, resultClass and resultRole on the object that is
       returned. */
    CMPIStatus (*associators)(CMPIAssociationMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                              const CMPIObjectPath* op, const char* assocClass, const char* resultClass,
                              const char* role, const char* resultRole, const char** properties);
    /* Has no property list, unlike associators, because only object paths are returned. */
    CMPIStatus (*associatorNames)(CMPIAssociationMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                  const CMPIObjectPath* op, const char* assocClass, const char* resultClass,
                                  const char* role, const char* resultRole);
    /* Returns the association instances themselves, so resultClass here filters on the class of
       the link, which associators calls assocClass. With no far end to select, there is no
       resultRole. */
    CMPIStatus (*references)(CMPIAssociationMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                             const CMPIObjectPath* op, const char* resultClass, const char* role,
                             const char** properties);
    CMPIStatus (*referenceNames)(CMPIAssociationMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                 const CMPIObjectPath* op, const char* resultClass, const char* role);
};

/* ---- Method MI: the return value goes to rslt (returnData), output arguments to out ---- */
struct _CMPIMethodMI {
    const void* hdl;
    const CMPIMethodMIFT* ft;
};

struct _CMPIMethodMIFT {
    CMPIVersion ftVersion;
    CMPIVersion miVersion;
    const char* miName;
    CMPIStatus (*cleanup)(CMPIMethodMI* mi, const CMPIContext* ctx, CMPIBoolean terminating);
    /* One function serves every method of the provider, which has to dispatch on the name in
       method. in is const, while out is writable because the provider fills it. */
    CMPIStatus (*invokeMethod)(CMPIMethodMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                               const CMPIObjectPath* op, const char* method, const CMPIArgs* in, CMPIArgs* out);
};

/* ---- Indication MI ------------------------------------------------------ */
struct _CMPIIndicationMI {
    const void* hdl;
    const CMPIIndicationMIFT* ft;
};

/* This table ends at disableIndications: 16 bytes of versions and name plus seven function
   pointers make 72 bytes. Appending a member changes that size, which the ABI test compares. */
struct _CMPIIndicationMIFT {
    /* Tells the object manager how far it may read. A value of 210 or more announces the
       filter-collection functions of version 2.1, which would lie past the end of this table, so
       an MI using this layout has to report a lower version. */
    CMPIVersion ftVersion;
    CMPIVersion miVersion;
    const char* miName;
    CMPIStatus (*cleanup)(CMPIIndicationMI* mi, const CMPIContext* ctx, CMPIBoolean terminating);
    CMPIStatus (*authorizeFilter)(CMPIIndicationMI* mi, const CMPIContext* ctx, const CMPISelectExp* filter,
                                  const char* className, const CMPIObjectPath* op, const char* owner);
    /* CMPI 2.0's layout, as object managers of version 2.0 (brokerVersion below 210) call it. The
       2.1 headers put a `const CMPIResult* rslt` after ctx, and 2.1 object managers pass it: an MI
       reads the arguments by the broker's version (the CmpiCpp glue does). */
    CMPIStatus (*mustPoll)(CMPIIndicationMI* mi, const CMPIContext* ctx, const CMPISelectExp* filter,
                           const char* className, const CMPIObjectPath* op);
    /* Pairs with deActivateFilter: firstActivation and lastActivation let a provider start its
       monitoring with the first filter and stop it with the last, rather than on each call. */
    CMPIStatus (*activateFilter)(CMPIIndicationMI* mi, const CMPIContext* ctx, const CMPISelectExp* filter,
                                 const char* className, const CMPIObjectPath* op, CMPIBoolean firstActivation);
    CMPIStatus (*deActivateFilter)(CMPIIndicationMI* mi, const CMPIContext* ctx, const CMPISelectExp* filter,
                                   const char* className, const CMPIObjectPath* op, CMPIBoolean lastActivation);
    /* Takes no filter, as does disableIndications: the two switch delivery for the MI as a whole,
       independently of which filters are active. */
    CMPIStatus (*enableIndications)(CMPIIndicationMI* mi, const CMPIContext* ctx);
    CMPIStatus (*disableIndications)(CMPIIndicationMI* mi, const CMPIContext* ctx);
};

/* ---- Generic entry points ------------------------------------------------
 * An object manager loads lib<location>.so, looks these up by name and accepts the result
 * when it is not null and *rc (when rc is not null) reads CMPI_RC_OK afterwards. */
typedef CMPIInstanceMI* CMPIGenericInstanceMIFactory(const CMPIBroker* mb, const CMPIContext* ctx,
                                                    const char* providerName, CMPIStatus* rc);
/* These typedefs name function types, not pointers, so a loader keeps the address it looked up in
   a CMPIGenericAssociationMIFactory*. */
typedef CMPIAssociationMI* CMPIGenericAssociationMIFactory(const CMPIBroker* mb, const CMPIContext* ctx,
                                                          const char* providerName, CMPIStatus* rc);
typedef CMPIMethodMI* CMPIGenericMethodMIFactory(const CMPIBroker* mb, const CMPIContext* ctx,
                                                const char* providerName, CMPIStatus* rc);
typedef CMPIIndicationMI* CMPIGenericIndicationMIFactory(const CMPIBroker* mb, const CMPIContext* ctx,
                                                        const char* providerName, CMPIStatus* rc);

#ifdef __cplusplus
}
#endif

/* Declared with default visibility, so a plug-in built with hidden visibility still exports them. */
CMPI_EXTERN_C CMPIInstanceMI* _Generic_Create_InstanceMI(const CMPIBroker* mb, const CMPIContext* ctx,
                                                        const char* providerName, CMPIStatus* rc);
/* C linkage keeps the exported symbol equal to the written name; a mangled C++ name would not be
   found by the lookup. */
CMPI_EXTERN_C CMPIAssociationMI* _Generic_Create_AssociationMI(const CMPIBroker* mb, const CMPIContext* ctx,
                                                              const char* providerName, CMPIStatus* rc);
CMPI_EXTERN_C CMPIMethodMI* _Generic_Create_MethodMI(const CMPIBroker* mb, const CMPIContext* ctx,
                                                    const char* providerName, CMPIStatus* rc);
/* providerName tells the factory which provider is wanted, so one library can serve several
   through the same entry point. */
CMPI_EXTERN_C CMPIIndicationMI* _Generic_Create_IndicationMI(const CMPIBroker* mb, const CMPIContext* ctx,
                                                            const char* providerName, CMPIStatus* rc);

#endif /* ORN_CMPI_CMPIMI_H */
