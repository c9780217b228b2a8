/* vmkmgmt: the hypervisor's driver-management user library.
 *
 * A user-world program opens a handle on a management interface that a kernel driver publishes
 * (vmk_MgmtUserInit with the interface's signature), invokes the driver's callbacks through it
 * with a request record and a reply buffer (vmk_MgmtUserCallbackInvokeInt), and destroys it
 * (vmk_MgmtUserDestroy). The library checks the caller's signature against the interface the
 * driver published: name, vendor, callback count and each callback's id and parameter sizes.
 *
 * On this machine the drivers are simulated (see VmkmgmtControl.h): the Emulex family's
 * "elxnetMgmtToKernel" and the Mellanox family's "nmlx4_en_mgmtIF" interfaces answer from the
 * "nics" section of the simulated machine.
 *
 * Plain C interface with fixed record layouts, checked below.
 */
#ifndef ORN_VMKMGMT_H
#define ORN_VMKMGMT_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VMK_MGMT_NAME_SIZE 32
#define VMK_MGMT_SIGNATURE_VERSION 0x01000000u
#define VMK_MGMT_MAX_PARMS 4

/* Results of the three calls (0 = success). A simulated driver's injected result is passed
 * through unchanged. */
#define VMK_MGMT_OK 0
#define VMK_MGMT_ERR_INVALID 1        /* null argument, parameter count out of range */
#define VMK_MGMT_ERR_NO_INTERFACE 2   /* no driver publishes an interface of that name and vendor */
#define VMK_MGMT_ERR_SIGNATURE 3      /* version, callback count or a callback's sizes differ */
#define VMK_MGMT_ERR_BAD_HANDLE 4     /* the handle is not open */
#define VMK_MGMT_ERR_NO_CALLBACK 5    /* the interface has no callback of that id */

/* One callback of a management interface, thirteen 32-bit words. */
#pragma pack(push, 4)
typedef struct vmk_MgmtCallbackInfo {
    uint32_t location;      /* 1: the callback runs in the kernel */
    uint32_t reserved;      /* 0 */
    uint32_t version;       /* 0x201 */
    uint32_t parmSizes[4];  /* bytes of each parameter: request, reply, then 0 */
    uint32_t numParms;      /* parameters the callback takes */
    uint32_t parmFlags[3];  /* per parameter: 1 copied both ways, 2 copied in only */
    uint64_t callbackId;
} vmk_MgmtCallbackInfo;
#pragma pack(pop)

/* A management interface as its user names it. */
typedef struct vmk_MgmtApiSignature {
    uint32_t version;                   /* VMK_MGMT_SIGNATURE_VERSION */
    char name[VMK_MGMT_NAME_SIZE];      /* NUL-padded */
    char vendor[VMK_MGMT_NAME_SIZE];    /* NUL-padded */
    uint32_t numCallbacks;
    vmk_MgmtCallbackInfo* callbacks;    /* numCallbacks entries */
} vmk_MgmtApiSignature;

typedef struct vmk_MgmtUserHandleRec* vmk_MgmtUserHandle;

/* Opens a handle on the interface the signature names. `cookie` is the caller's own value, kept
 * with the handle. 0 and *handle set, or an error (*handle then null). */
int vmk_MgmtUserInit(vmk_MgmtApiSignature* signature, uint64_t cookie, vmk_MgmtUserHandle* handle);

/* Invokes callback `callbackId` of the handle's interface for driver instance `instanceId`,
 * with `numParms` parameter pointers following (each of the size the callback declares).
 * Returns the management layer's result; the driver reports its own outcome in its request. */
int vmk_MgmtUserCallbackInvokeInt(vmk_MgmtUserHandle handle, uint64_t instanceId, uint64_t callbackId,
                                  uint32_t numParms, ...);

/* Closes the handle. 0, or VMK_MGMT_ERR_BAD_HANDLE for a handle that is not open. */
int vmk_MgmtUserDestroy(vmk_MgmtUserHandle handle);

#ifdef __cplusplus
}  /* extern "C" */
#endif

#ifdef __cplusplus
#define ORN_VMKMGMT_ASSERT static_assert
#else
#define ORN_VMKMGMT_ASSERT _Static_assert
#endif
ORN_VMKMGMT_ASSERT(sizeof(vmk_MgmtCallbackInfo) == 52, "a callback description is 13 words");
ORN_VMKMGMT_ASSERT(offsetof(vmk_MgmtCallbackInfo, callbackId) == 44, "callback id in words 12 and 13");
ORN_VMKMGMT_ASSERT(offsetof(vmk_MgmtApiSignature, numCallbacks) == 68, "callback count after the texts");
#undef ORN_VMKMGMT_ASSERT

#endif /* ORN_VMKMGMT_H */
