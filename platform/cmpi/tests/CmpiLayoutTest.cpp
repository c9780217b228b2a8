// The CMPI headers in C++: numbering of codes and states as object managers elsewhere expect it.
#include <cmpi/cmpi.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>

namespace {

struct Code {
    const char* name;
    long value;
    long expected;
};

TEST(CmpiNumbering, TypeCodesStatesAndReturnCodes) {
    const Code codes[] = {
        {"null", CMPI_null, 0},           {"boolean", CMPI_boolean, 2},    {"char16", CMPI_char16, 3},
        {"real32", CMPI_real32, 8},       {"real64", CMPI_real64, 12},     {"uint8", CMPI_uint8, 128},
        {"uint16", CMPI_uint16, 144},     {"uint32", CMPI_uint32, 160},    {"uint64", CMPI_uint64, 176},
        {"sint8", CMPI_sint8, 192},       {"sint16", CMPI_sint16, 208},    {"sint32", CMPI_sint32, 224},
        {"sint64", CMPI_sint64, 240},     {"instance", CMPI_instance, 4096}, {"ref", CMPI_ref, 4352},
        {"args", CMPI_args, 4608},        {"class", CMPI_class, 4864},     {"filter", CMPI_filter, 5120},
        {"enumeration", CMPI_enumeration, 5376}, {"string", CMPI_string, 5632}, {"chars", CMPI_chars, 5888},
        {"dateTime", CMPI_dateTime, 6144}, {"ptr", CMPI_ptr, 6400},       {"charsptr", CMPI_charsptr, 6656},
        {"ARRAY", CMPI_ARRAY, 8192},      {"uint16A", CMPI_uint16A, 8336}, {"stringA", CMPI_stringA, 13824},
        {"keyInteger", CMPI_keyInteger, 240}, {"keyString", CMPI_keyString, 5632},
        {"keyBoolean", CMPI_keyBoolean, 2},
        {"goodValue", CMPI_goodValue, 0}, {"nullValue", CMPI_nullValue, 256}, {"keyValue", CMPI_keyValue, 512},
        {"notFound", CMPI_notFound, 1024}, {"badValue", CMPI_badValue, 32768},
        {"OK", CMPI_RC_OK, 0},            {"FAILED", CMPI_RC_ERR_FAILED, 1},
        {"ACCESS_DENIED", CMPI_RC_ERR_ACCESS_DENIED, 2}, {"NOT_FOUND", CMPI_RC_ERR_NOT_FOUND, 6},
        {"NOT_SUPPORTED", CMPI_RC_ERR_NOT_SUPPORTED, 7}, {"NO_SUCH_PROPERTY", CMPI_RC_ERR_NO_SUCH_PROPERTY, 12},
        {"TYPE_MISMATCH", CMPI_RC_ERR_TYPE_MISMATCH, 13}, {"METHOD_NOT_FOUND", CMPI_RC_ERR_METHOD_NOT_FOUND, 17},
        {"DO_NOT_UNLOAD", CMPI_RC_DO_NOT_UNLOAD, 50}, {"NEVER_UNLOAD", CMPI_RC_NEVER_UNLOAD, 51},
        {"INVALID_HANDLE", CMPI_RC_ERR_INVALID_HANDLE, 60}, {"INVALID_DATA_TYPE", CMPI_RC_ERR_INVALID_DATA_TYPE, 61},
        {"ERROR_SYSTEM", CMPI_RC_ERROR_SYSTEM, 100}, {"ERROR", CMPI_RC_ERROR, 200},
        {"LocalOnly", CMPI_FLAG_LocalOnly, 1}, {"DeepInheritance", CMPI_FLAG_DeepInheritance, 2},
        {"IncludeQualifiers", CMPI_FLAG_IncludeQualifiers, 4},
        {"IncludeClassOrigin", CMPI_FLAG_IncludeClassOrigin, 8},
        {"version", CMPI_VERSION, 200},
    };
    for (const auto& c : codes) EXPECT_EQ(c.value, c.expected) << c.name;
}

TEST(CmpiNumbering, BrokerCapabilityMasksAndProfiles) {
    const Code masks[] = {
        {"BasicRead", CMPI_MB_BasicRead, 0x1},
        {"BasicWrite", CMPI_MB_BasicWrite, 0x3},
        {"InstanceManipulation", CMPI_MB_InstanceManipulation, 0x7},
        {"AssociationTraversal", CMPI_MB_AssociationTraversal, 0x9},
        {"QueryExecution", CMPI_MB_QueryExecution, 0x11},
        {"QueryNormalization", CMPI_MB_QueryNormalization, 0x31},
        {"BasicQualifierSupport", CMPI_MB_BasicQualifierSupport, 0x47},
        {"Indications", CMPI_MB_Indications, 0x81},
        {"OSEncapsulationSupport", CMPI_MB_OSEncapsulationSupport, 0x100},
        {"Supports_MemEnhancements", CMPI_MB_Supports_MemEnhancements, 0x4000},
        {"Supports_Extended_Error", CMPI_MB_Supports_Extended_Error, 0x8000},
        {"Class_0", CMPI_MB_Class_0, 0x1},
        {"Class_1", CMPI_MB_Class_1, 0x3},
        {"Class_2", CMPI_MB_Class_2, 0x7},
    };
    for (const auto& c : masks) EXPECT_EQ(c.value, c.expected) << c.name;
#ifdef CMPI_MB_Supports_Schema
    ADD_FAILURE() << "the bits from before the first version (Supports_Schema 0x3000 overlaps others) are defined "
                     "without CMPI_PRE_STANDARD_CAPABILITY_SUPPORT";
#endif
}

TEST(CmpiNumbering, ScalarTypesAndValueLayout) {
    static_assert(std::is_same_v<CMPIType, unsigned short>);
    static_assert(std::is_same_v<CMPIBoolean, unsigned char>);
    static_assert(std::is_same_v<CMPICount, unsigned int>);
    // dataPtr (pointer and length) makes the union 16 bytes and CMPIData 24: the size real
    // object managers pass and return, through a hidden result pointer on x86-64.
    static_assert(sizeof(CMPIValuePtr) == 16 && offsetof(CMPIValuePtr, length) == 8);
    static_assert(sizeof(CMPIValue) == 16 && alignof(CMPIValue) == 8);
    static_assert(sizeof(CMPIData) == 24);
    static_assert(offsetof(CMPIData, type) == 0 && offsetof(CMPIData, state) == 2 && offsetof(CMPIData, value) == 8);
    static_assert(std::is_same_v<decltype(CMPIValue::dataPtr), CMPIValuePtr>);
    // The older member names are the signed types.
    static_assert(std::is_same_v<decltype(CMPIValue::Byte), CMPISint8>);
    static_assert(std::is_same_v<decltype(CMPIValue::Short), CMPISint16>);
    static_assert(std::is_same_v<decltype(CMPIValue::Int), CMPISint32>);
    static_assert(std::is_same_v<decltype(CMPIValue::Long), CMPISint64>);
    CMPIValue v{};
    v.Long = -2;
    EXPECT_EQ(v.sint64, -2);
    EXPECT_STREQ(CMPIPrincipal, "CMPIPrincipal");
    EXPECT_STREQ(CMPIInvocationFlags, "CMPIInvocationFlags");
    EXPECT_STREQ(CMPIInitNameSpace, "CMPIInitNameSpace");
    EXPECT_STREQ(CMPIRole, "CMPIRole");
}

}  // namespace
