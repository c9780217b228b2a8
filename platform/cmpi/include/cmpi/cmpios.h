/* Platform-dependent pieces of the CMPI interface (Linux, GNU compilers): threads, mutexes,
 * export attributes. */
#ifndef ORN_CMPI_CMPIOS_H
#define ORN_CMPI_CMPIOS_H

#include <stddef.h>
#include <time.h>

#define CMPI_THREAD_RETURN void*
#define CMPI_THREAD_TYPE void*
#define CMPI_THREAD_CDECL
/* An unsigned int, which is what pthread_key_t is here. */
#define CMPI_THREAD_KEY_TYPE unsigned int
#define CMPI_MUTEX_TYPE void*
#define CMPI_COND_TYPE void*

#define CMPI_EXPORT __attribute__((visibility("default")))
#define CMPI_IMPORT __attribute__((visibility("default")))

#ifdef __cplusplus
#define CMPI_EXTERN_C extern "C" CMPI_EXPORT
#else
#define CMPI_EXTERN_C CMPI_EXPORT
#endif

#endif /* ORN_CMPI_CMPIOS_H */
