/* telvolib: the PCI address of a Fibre Channel adapter, found from the vendor library that serves
 * it and the vendor handle (the low 16 bits of the adapter's HBA API handle). */
#ifndef ORN_TELVOLIB_H
#define ORN_TELVOLIB_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The caller's message buffer; a message that fills it has no terminator. */
#define TELVO_MESSAGE_SIZE 256

/* 0 with the adapter's PCI bus, device/function byte (device in bits 7-3, function in bits 2-0)
 * and segment (255 when the segment is 0 on some hosts, so callers read 255 as 0); otherwise
 * non-zero and the outputs untouched. `message` says what happened either way; `reserved` is
 * written 0 on success. */
int getTelvoPCIInfo(const char* libraryPath, unsigned int vendorHandle, uint32_t* reserved, uint8_t* bus,
                    uint8_t* devfn, uint8_t* segment, char* message);

#ifdef __cplusplus
}  /* extern "C" */
#endif

#endif /* ORN_TELVOLIB_H */
