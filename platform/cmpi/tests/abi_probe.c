/* Prints the binary facts of the CMPI interface, one "name=value" line each: the size and
 * alignment of every structure, scalar and enumeration type, the offset and size of every
 * structure member, and the value of every constant. Built against platform/cmpi and against
 * the CMPI standard's own headers (PROBE_STANDARD_HEADERS), so that AbiProbeTest can compare
 * the two outputs line by line.
 *
 * gaps(T) counts members that do not start where the member before them ends (after
 * alignment) and tail(T) is what remains of sizeof(T) after the last listed member: both are 0
 * when the list in abi_facts.h names every member of the header at hand. */
#ifdef PROBE_STANDARD_HEADERS
#include <cmpidt.h>
#include <cmpift.h>
#else
#include <cmpi/cmpi.h>
#endif

#include "abi_facts.h"

#include <stddef.h>
#include <stdio.h>

/* signed(T) compares (T)-1 with 0, which is what the warning is about. */
#pragma GCC diagnostic ignored "-Wtype-limits"

struct member {
    const char* name;
    size_t offset;
    size_t size;
    size_t align;
};

static size_t roundUp(size_t n, size_t align) { return (n + align - 1) / align * align; }

static void layout(const char* type, size_t size, size_t align, int isUnion, const struct member* m, size_t n) {
    size_t end = 0;
    unsigned gaps = 0;
    printf("sizeof(%s)=%zu\n", type, size);
    printf("alignof(%s)=%zu\n", type, align);
    for (size_t i = 0; i < n; ++i) {
        printf("offsetof(%s.%s)=%zu\n", type, m[i].name, m[i].offset);
        printf("sizeof(%s.%s)=%zu\n", type, m[i].name, m[i].size);
        if (isUnion) {
            if (m[i].offset != 0) ++gaps;
            if (m[i].size > end) end = m[i].size;
        } else {
            if (m[i].offset != roundUp(end, m[i].align)) ++gaps;
            end = m[i].offset + m[i].size;
        }
    }
    printf("gaps(%s)=%u\n", type, gaps);
    printf("tail(%s)=%zu\n", type, size - roundUp(end, align));
}

#define MEMBER(T, m) {#m, offsetof(T, m), sizeof(((T*)0)->m), _Alignof(__typeof__(((T*)0)->m))},
#define LAYOUT(T, isUnion)                                                                    \
    {                                                                                         \
        static const struct member members[] = {ORN_ABI_##T(MEMBER)};                         \
        layout(#T, sizeof(T), _Alignof(T), isUnion, members, sizeof members / sizeof members[0]); \
    }
#define SCALAR(T)                                                 \
    printf("sizeof(%s)=%zu\n", #T, sizeof(T));                    \
    printf("alignof(%s)=%zu\n", #T, (size_t)_Alignof(T));         \
    printf("signed(%s)=%d\n", #T, (T)-1 < (T)0);
#define NUMBER(name) printf("%s=%lld\n", #name, (long long)(name));
#define TEXT(name) printf("%s=\"%s\"\n", #name, name);

int main(void) {
    ORN_ABI_TYPES(LAYOUT)
    ORN_ABI_SCALARS(SCALAR)
    ORN_ABI_NUMBERS(NUMBER)
    ORN_ABI_TEXTS(TEXT)
#ifndef PROBE_STANDARD_HEADERS
    ORN_ABI_OWN_NUMBERS(NUMBER)
#endif
    return 0;
}
