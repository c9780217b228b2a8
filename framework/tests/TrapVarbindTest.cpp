/*
 * Checks the varbind builders and OID helpers by reading the raw struct fields back. The
 * octet-string and integer tests build a varbind, compare its type, lengths and bytes, then scan
 * the rest of the fixed-size buffers for zeros, so stale bytes in an unused tail fail the test.
 * The last test covers the component limit past which a builder throws instead of returning a
 * struct.
 */
#include "framework/TrapVarbind.h"

#include "hostpath/Settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

using namespace ORN;

namespace {

// Reads up to the first NUL, so it depends on the builder having left one inside the value buffer.
std::string valueText(const varbind& b) { return std::string(reinterpret_cast<const char*>(b.value)); }

bool zeroFrom(const unsigned char* p, size_t from, size_t size) {
    for (size_t i = from; i < size; ++i)
        if (p[i] != 0) return false;
    return true;
}

TEST(TrapVarbind, EnterpriseOids) {
    EXPECT_EQ(oidToString(enterpriseOid()), Settings::kEnterpriseOidPrefix);
    EXPECT_EQ(enterpriseOid().size(), 7u);
    EXPECT_EQ(oidToString(enterpriseOid({0, 3034})), std::string(Settings::kEnterpriseOidPrefix) + ".0.3034");
    EXPECT_EQ(trapIdOid(3046), enterpriseOid({0, 3046}));
    EXPECT_EQ(trapIdOid(3046).size(), 9u);
    EXPECT_EQ(oidToString(sysNameOid()), "1.3.6.1.2.1.1.5");
}

TEST(TrapVarbind, OctetStringLengthsAndCut) {
    // The expected valueLength is the text length up to its first NUL, rounded up to a multiple of
    // 4 and capped at 48: 9 characters give 12. The terminator need not be counted, as "abcd"
    // gives 4, but it must fit, so 48 characters are stored as 47.
    struct Case {
        std::string text;
        int32_t valueLength;
        std::string stored;
    } cases[] = {
        {"", 0, ""},
        {"abc", 4, "abc"},
        {"abcd", 4, "abcd"},
        {"12345678", 8, "12345678"},
        {"123456789", 12, "123456789"},
        {std::string(47, 'x'), 48, std::string(47, 'x')},
        {std::string(48, 'y'), 48, std::string(47, 'y')},
        {std::string(60, 'z'), 48, std::string(47, 'z')},
        {std::string("ab\0cd", 5), 4, "ab"},  // nothing past an embedded NUL
    };
    // Seven components after the seven of the prefix give the oidLength of 14 checked below.
    const TrapOid oid = enterpriseOid({3, 2, 2, 1, 1, 20, 1});
    for (const Case& c : cases) {
        varbind b = makeOctetStringVarbind(oid, c.text);
        EXPECT_EQ(b.type, VARBIND_OCTET_STRING);
        EXPECT_EQ(b.valueLength, c.valueLength) << c.text.size();
        EXPECT_EQ(valueText(b), c.stored);
        // The text's NUL and every byte after it are zero.
        EXPECT_TRUE(zeroFrom(b.value, c.stored.size(), sizeof b.value)) << c.text.size();
        EXPECT_EQ(b.oidLength, 14);
        EXPECT_TRUE(zeroFrom(reinterpret_cast<const unsigned char*>(b.oid), 14 * 4, sizeof b.oid));
    }
}

TEST(TrapVarbind, Integers) {
    const TrapOid oid = {1, 2, 3};
    varbind b = makeIntegerVarbind(oid, -2);
    EXPECT_EQ(b.type, VARBIND_INTEGER);
    EXPECT_EQ(b.valueLength, 4);
    int32_t v;
    std::memcpy(&v, b.value, 4);
    EXPECT_EQ(v, -2);
    EXPECT_TRUE(zeroFrom(b.value, 4, sizeof b.value));
    EXPECT_EQ(b.oidLength, 3);
    EXPECT_EQ(b.oid[0], 1u);
    EXPECT_EQ(b.oid[2], 3u);

    varbind s = makeShortIntegerVarbind(oid, 0x0207);
    EXPECT_EQ(s.valueLength, 2);
    EXPECT_EQ(s.value[0], 0x07);  // host order, little-endian here
    EXPECT_EQ(s.value[1], 0x02);
    EXPECT_TRUE(zeroFrom(s.value, 2, sizeof s.value));
}

TEST(TrapVarbind, OidLimit) {
    // Parentheses matter: this is 24 components of value 7, while braces would give the two
    // components 24 and 7.
    TrapOid longest(24, 7);
    EXPECT_EQ(makeIntegerVarbind(longest, 1).oidLength, 24);
    EXPECT_EQ(makeIntegerVarbind(longest, 1).oid[23], 7u);
    EXPECT_THROW(makeIntegerVarbind(TrapOid(25, 1), 1), std::invalid_argument);
    EXPECT_THROW(makeOctetStringVarbind(TrapOid(25, 1), "x"), std::invalid_argument);
}

}  // namespace
