// One SNMP variable binding of a trap, in the management-processor adapter's fixed 156-byte
// layout (host byte order). Senders zero-fill a record before they set it.
#pragma once

#include <cstddef>
#include <cstdint>

enum varbindType : int32_t {
    VARBIND_INTEGER = 2,
    VARBIND_OCTET_STRING = 4,
};

struct varbind {
    int32_t type;                  // VARBIND_INTEGER or VARBIND_OCTET_STRING
    int32_t oidLength;             // sub-identifiers used, at most kMaxOid
    int32_t valueLength;           // bytes of value that count
    uint32_t oid[24];              // sub-identifiers; unused ones 0
    unsigned char value[48];       // INTEGER in host order, or the text and its NUL

    static constexpr int kMaxOid = 24;
    static constexpr int kValueSize = 48;
};

static_assert(sizeof(varbind) == 156, "varbind is a fixed 156-byte record");
static_assert(offsetof(varbind, type) == 0);
static_assert(offsetof(varbind, oidLength) == 4);
static_assert(offsetof(varbind, valueLength) == 8);
static_assert(offsetof(varbind, oid) == 12);
static_assert(offsetof(varbind, value) == 108);
