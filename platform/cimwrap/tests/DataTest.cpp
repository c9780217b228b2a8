// Values: CIM types taken from C++ types, conversions, text forms, arrays, args, date-times,
// contexts, statuses and names.
#include "TestSupport.h"

#include <functional>
#include <sstream>

using namespace CmpiCpp;

namespace {

// Adds a ready instance to the fixture: class ORN_X in root/vtq, with no keys and no properties.
class DataTest : public BindingTest {
protected:
    CmpiInstance instance() { return makeCmpiInstance(broker, makeCmpiObjectPath(broker, "root/vtq", "ORN_X")); }
};

// Each row adds property P through one C++ type and states the CIM type and text that must come
// back.
TEST_F(DataTest, PropertiesTakeTheCimTypeOfTheValue) {
    // As a plug-in runs: in a call, whose objects (an array's elements) the broker frees at its end.
    fake::Broker::CallScope call;
    struct Case {
        // Printed with a failed check, to tell which row it was.
        const char* what;
        // A std::function, because the rows that need the broker capture this and so cannot be
        // plain function pointers.
        std::function<void(CmpiInstance&)> add;
        CMPIType type;
        std::string text;
    };
    // The numbers sit where a wrong type would show: 4000000000 does not fit sint32, and 65535 is
    // the top of uint16. The 64-bit types appear twice because uint64_t may be unsigned long, a
    // different C++ type from unsigned long long. The lowest sint64 is written as a subtraction
    // because 9223372036854775808 by itself does not fit long long.
    const Case cases[] = {
        {"uint8", [](CmpiInstance& i) { i.addProperty("P", static_cast<CMPIUint8>(200)); }, CMPI_uint8, "200"},
        {"sint8", [](CmpiInstance& i) { i.addProperty("P", static_cast<CMPISint8>(-3)); }, CMPI_sint8, "-3"},
        {"uint16", [](CmpiInstance& i) { i.addProperty("P", static_cast<CMPIUint16>(65535)); }, CMPI_uint16, "65535"},
        {"sint16", [](CmpiInstance& i) { i.addProperty("P", static_cast<CMPISint16>(-300)); }, CMPI_sint16, "-300"},
        {"uint32", [](CmpiInstance& i) { i.addProperty("P", 4000000000u); }, CMPI_uint32, "4000000000"},
        {"sint32", [](CmpiInstance& i) { i.addProperty("P", -5); }, CMPI_sint32, "-5"},
        {"uint64 (unsigned long long)", [](CmpiInstance& i) { i.addProperty("P", 18446744073709551615ull); },
         CMPI_uint64, "18446744073709551615"},
        {"uint64 (uint64_t)", [](CmpiInstance& i) { i.addProperty("P", static_cast<uint64_t>(1) << 40); }, CMPI_uint64,
         "1099511627776"},
        {"sint64 (long long)", [](CmpiInstance& i) { i.addProperty("P", -9223372036854775807ll - 1); }, CMPI_sint64,
         "-9223372036854775808"},
        {"sint64 (int64_t)", [](CmpiInstance& i) { i.addProperty("P", static_cast<int64_t>(-2)); }, CMPI_sint64, "-2"},
        {"real32", [](CmpiInstance& i) { i.addProperty("P", 1.5f); }, CMPI_real32, "1.5"},
        {"real64", [](CmpiInstance& i) { i.addProperty("P", 0.25); }, CMPI_real64, "0.25"},
        {"boolean", [](CmpiInstance& i) { i.addProperty("P", false); }, CMPI_boolean, "false"},
        {"char16", [](CmpiInstance& i) { i.addProperty("P", CmpiData::makeChar16(65)); }, CMPI_char16, "65"},
        {"text literal", [](CmpiInstance& i) { i.addProperty("P", "fan"); }, CMPI_string, "fan"},
        {"std::string", [](CmpiInstance& i) { i.addProperty("P", std::string("a b")); }, CMPI_string, "a b"},
        {"CmpiName", [](CmpiInstance& i) { i.addProperty("P", CmpiName("ORN_Fan")); }, CMPI_string, "ORN_Fan"},
        {"reference",
         [this](CmpiInstance& i) {
             // The key value is text, hence the quotes around 1 in the expected path.
             CmpiObjectPath p = makeCmpiObjectPath(broker, "root/vtq", "ORN_Fan");
             p.addKey("DeviceID", "1");
             i.addProperty("P", p);
         },
         CMPI_ref, R"(root/vtq:ORN_Fan.DeviceID="1")"},
        {"date-time", [this](CmpiInstance& i) { i.addProperty("P", makeCmpiDateTime(broker, std::time_t(0))); },
         CMPI_dateTime, "19700101000000.000000+000"},
        {"uint16 array",
         [this](CmpiInstance& i) {
             CmpiArray a = makeCmpiArray(broker, 2, CMPI_uint16);
             a.setElementAt(0, static_cast<CMPIUint16>(2));
             a.setElementAt(1, static_cast<CMPIUint16>(3));
             i.addProperty("P", a);
         },
         CMPI_uint16A, "{2,3}"},
        {"string array with an unset element",
         [this](CmpiInstance& i) {
             // Index 1 is left unset on purpose. It must keep its place in the text as an empty
             // entry: {a,,c}.
             CmpiArray a = makeCmpiArray(broker, 3, CMPI_string);
             a.setElementAt(0, "a");
             a.setElementAt(2, std::string("c"));
             i.addProperty("P", a);
         },
         CMPI_stringA, "{a,,c}"},
        {"embedded instance", [this](CmpiInstance& i) { i.addProperty("P", instance()); }, CMPI_instance,
         "root/vtq:ORN_X"},
        {"typed null", [](CmpiInstance& i) { i.addProperty("P", CmpiData::makeNull(CMPI_uint16)); }, CMPI_uint16, ""},
    };
    for (const auto& c : cases) {
        // A fresh instance for each row, so that no P from an earlier row can satisfy the checks.
        CmpiInstance i = instance();
        c.add(i);
        // Read as "p" though added as "P": property names ignore case.
        const CmpiData d = i.getProperty("p");
        EXPECT_EQ(d.getType(), c.type) << c.what;
        // The array types are the element type with the CMPI_ARRAY bit set, so the expected flag
        // follows from the type column.
        EXPECT_EQ(d.isArray(), (c.type & CMPI_ARRAY) != 0) << c.what;
        EXPECT_EQ(d.str(), c.text) << c.what;
    }
}

TEST_F(DataTest, PropertyLookupAndReplacement) {
    CmpiInstance i = instance();
    i.addProperty("Name", "first");
    // The same name in another case replaces the value; the count stays 1.
    i.addProperty("name", "second");
    EXPECT_EQ(i.getPropertyCount(), 1u);
    EXPECT_EQ(i.getProperty("NAME").getString(), "second");
    EXPECT_FALSE(i.hasProperty("Other"));
    // Written out as try and catch because both the code and the message are checked. The
    // ADD_FAILURE is reached only if the read returns.
    try {
        i.getProperty("Other");
        ADD_FAILURE() << "absent property read";
    } catch (const CmpiStatus& s) {
        EXPECT_EQ(s.rc(), CMPI_RC_ERR_NO_SUCH_PROPERTY);
        EXPECT_EQ(s.msg(), "Other");
    }
    // Passes for class ORN_X because the comparison ignores case.
    EXPECT_EQ(i.getClassName(), "orn_x");
    EXPECT_EQ(i.getNameSpace(), "root/vtq");
    // A default-made instance has no handle at all, which is a different error from an absent
    // property.
    EXPECT_EQ(rcOf([] { CmpiInstance().getProperty("x"); }), CMPI_RC_ERR_INVALID_HANDLE);
}

// Writes never clone our own objects: a copy is the same instance. A borrowed one (the call's) is
// cloned by a copy, and its change stays in the copy.
TEST_F(DataTest, CopiesShareOurInstanceAndCloneTheCallsOne) {
    CmpiInstance a = instance();
    a.addProperty("State", 1u);
    CmpiInstance b = a;
    b.addProperty("State", 2u);
    // The write went through b, yet a sees 2, as both wrap one CMPIInstance.
    EXPECT_EQ(a.getProperty("State").getUint32(), 2u);
    EXPECT_EQ(a.toCMPI(), b.toCMPI());

    CMPIStatus st{};
    // Plays the part of an instance handed in by a call. It is cloned after State became 2, and
    // the test owns it.
    CMPIInstance* raw = a.toCMPI()->ft->clone(a.toCMPI(), &st);
    {
        // Made from the bare pointer, so it borrows raw and does not free it.
        const CmpiInstance request(raw);
        CmpiInstance copy = request;
        copy.addProperty("State", 3u);
        // The copy has a handle of its own, so the 3 written to it does not reach the request,
        // which still reads 2.
        EXPECT_NE(copy.toCMPI(), raw);
        EXPECT_EQ(request.getProperty("State").getUint32(), 2u);
    }
    // Released after the inner block, when both wrappers are gone. Releasing it earlier would
    // leave request with a dead pointer.
    raw->ft->release(raw);
}

// The value and the path are taken from an instance that is destroyed at the inner brace and read
// afterwards, so neither may lean on that wrapper.
TEST_F(DataTest, ValuesOutliveTheirContainerWrapper) {
    CmpiData name;
    CmpiObjectPath path;
    {
        CmpiInstance i = instance();
        i.addProperty("Name", "kept");
        name = i.getProperty("Name");
        path = i.getPath();
    }
    EXPECT_EQ(name.getString(), "kept");
    EXPECT_EQ(path.str(), "root/vtq:ORN_X");
}

// The wrappers are declared outside the call scope and filled inside it. Everything after the
// inner block works on objects whose call has ended.
TEST_F(DataTest, ObjectsMadeDuringACallOutliveIt) {
    CmpiObjectPath path;
    CmpiInstance inst;
    CmpiArray array;
    CmpiDateTime when;
    CmpiArgs args;
    {
        fake::Broker::CallScope call;
        path = makeCmpiObjectPath(broker, "root/vtq", "ORN_Fan");
        path.addKey("DeviceID", "1");
        // An instance is the call's own object, built in place; what outlives the call is kept().
        CmpiInstance built = makeCmpiInstance(broker, path);
        built.addProperty("Speed", static_cast<CMPIUint16>(1200));
        inst = built.kept();
        array = makeCmpiArray(broker, 1, CMPI_uint16);
        when = makeCmpiDateTime(broker, std::time_t(60));
        args = makeCmpiArgs(broker);
    }
    // Writing after the call asks more than reading: the array and the arguments must still be
    // live objects, not just remembered values.
    array.setElementAt(0, 7);
    args.addArg("Duration", 5u);
    EXPECT_EQ(path.str(), R"(root/vtq:ORN_Fan.DeviceID="1")");
    EXPECT_EQ(inst.getProperty("Speed").getUint16(), 1200);
    EXPECT_EQ(array.str(), "{7}");
    EXPECT_EQ(when.getTimeT(), 60);
    EXPECT_EQ(args.getArgCount(), 1u);
}

// Integers convert to any integer type that can hold the value, and to real. Text, numbers and
// booleans do not convert into each other, and a null value has nothing to read; these end in
// CMPI_RC_ERR_TYPE_MISMATCH.
TEST_F(DataTest, Conversions) {
    struct Case {
        const char* what;
        CmpiData data;
        // Rows that succeed check the value in here. Rows that must throw drop the result, as only
        // the code counts.
        std::function<void(const CmpiData&)> read;
        CMPIrc rc;
    };
    // The value decides, not the type: a uint16 of 300 reads as uint32 but not as uint8, which
    // ends at 255.
    const Case cases[] = {
        {"uint16 as uint32", CmpiData(static_cast<CMPIUint16>(300)), [](const CmpiData& d) { EXPECT_EQ(d.getUint32(), 300u); }, CMPI_RC_OK},
        {"uint16 too big for uint8", CmpiData(static_cast<CMPIUint16>(300)), [](const CmpiData& d) { d.getUint8(); },
         CMPI_RC_ERR_TYPE_MISMATCH},
        {"negative to unsigned", CmpiData(-1), [](const CmpiData& d) { d.getUint32(); }, CMPI_RC_ERR_TYPE_MISMATCH},
        {"uint64 max to sint64", CmpiData(18446744073709551615ull), [](const CmpiData& d) { d.getSint64(); },
         CMPI_RC_ERR_TYPE_MISMATCH},
        {"sint8 to sint64", CmpiData(static_cast<CMPISint8>(-8)), [](const CmpiData& d) { EXPECT_EQ(d.getSint64(), -8); },
         CMPI_RC_OK},
        {"text to number", CmpiData("5"), [](const CmpiData& d) { d.getUint16(); }, CMPI_RC_ERR_TYPE_MISMATCH},
        {"number to text", CmpiData(5), [](const CmpiData& d) { d.getString(); }, CMPI_RC_ERR_TYPE_MISMATCH},
        {"null uint16", CmpiData::makeNull(CMPI_uint16), [](const CmpiData& d) { d.getUint16(); },
         CMPI_RC_ERR_TYPE_MISMATCH},
        {"null string", CmpiData(static_cast<const char*>(nullptr)), [](const CmpiData& d) { d.getString(); },
         CMPI_RC_ERR_TYPE_MISMATCH},
        {"boolean", CmpiData(true), [](const CmpiData& d) { EXPECT_TRUE(d.getBoolean()); }, CMPI_RC_OK},
        {"number to boolean", CmpiData(1), [](const CmpiData& d) { d.getBoolean(); }, CMPI_RC_ERR_TYPE_MISMATCH},
        {"integer to real", CmpiData(3), [](const CmpiData& d) { EXPECT_EQ(d.getReal64(), 3.0); }, CMPI_RC_OK},
        {"text to path", CmpiData("x"), [](const CmpiData& d) { d.getObjectPath(); }, CMPI_RC_ERR_TYPE_MISMATCH},
        {"scalar to array", CmpiData(3), [](const CmpiData& d) { d.getArray(); }, CMPI_RC_ERR_TYPE_MISMATCH},
        {"implicit text and number",
         CmpiData(static_cast<CMPIUint16>(7)),
         [](const CmpiData& d) {
             // No getter is named; the target's type picks the conversion, and the second line
             // widens the stored uint16 to 32 bits.
             CMPIUint16 u = d;
             CMPIUint32 w = d;
             EXPECT_EQ(u, 7);
             EXPECT_EQ(w, 7u);
         },
         CMPI_RC_OK},
    };
    for (const auto& c : cases) EXPECT_EQ(rcOf([&] { c.read(c.data); }), c.rc) << c.what;

    // A value made with no arguments has not even a type, while makeNull(CMPI_uint16) is null but
    // still a uint16.
    const CmpiData nullData;
    EXPECT_TRUE(nullData.isNull());
    EXPECT_EQ(nullData.getType(), CMPI_null);
    std::string text = CmpiData("abc");
    EXPECT_EQ(text, "abc");
}

// An array type carries the name of its element type, so uint16A gives "uint16". A number that is
// no known type gives "unknown" and does not throw.
TEST_F(DataTest, TypeNames) {
    const std::pair<CMPIType, const char*> names[] = {
        {CMPI_boolean, "boolean"}, {CMPI_char16, "char16"},     {CMPI_real32, "real32"}, {CMPI_real64, "real64"},
        {CMPI_uint8, "uint8"},     {CMPI_uint16, "uint16"},     {CMPI_uint32, "uint32"}, {CMPI_uint64, "uint64"},
        {CMPI_sint8, "sint8"},     {CMPI_sint16, "sint16"},     {CMPI_sint32, "sint32"}, {CMPI_sint64, "sint64"},
        {CMPI_string, "string"},   {CMPI_dateTime, "datetime"}, {CMPI_ref, "reference"}, {CMPI_instance, "instance"},
        {CMPI_uint16A, "uint16"},  {CMPI_null, "null"},         {0x7777, "unknown"},
    };
    for (const auto& [type, name] : names) EXPECT_EQ(CmpiData::typeToString(type), name) << type;
}

TEST_F(DataTest, Arrays) {
    // As a plug-in runs: in a call, whose objects (an array's elements) the broker frees at its end.
    fake::Broker::CallScope call;
    CmpiArray a = makeCmpiArray(broker, 3, CMPI_uint16A);  // the array flag is ignored
    EXPECT_EQ(a.getSize(), 3u);
    EXPECT_EQ(a.getType(), CMPI_uint16);
    EXPECT_TRUE(a.getElementAt(1).isNull()) << "unset elements are null";

    a.setElementAt(0, 5);  // an int literal goes in as uint16
    EXPECT_EQ(a.getElementAt(0).getType(), CMPI_uint16);
    EXPECT_EQ(a.getElementAt(0).getUint16(), 5);
    // 70000 is above 65535, the top of uint16. The element's type sets the limit, not the int that
    // was passed.
    EXPECT_EQ(rcOf([&] { a.setElementAt(1, 70000); }), CMPI_RC_ERR_TYPE_MISMATCH);
    EXPECT_EQ(rcOf([&] { a.setElementAt(1, -1); }), CMPI_RC_ERR_TYPE_MISMATCH);
    EXPECT_EQ(rcOf([&] { a.setElementAt(1, "x"); }), CMPI_RC_ERR_TYPE_MISMATCH);
    // Index 3 is the first one past a three-element array. Writing and reading there report the
    // same code.
    EXPECT_EQ(rcOf([&] { a.setElementAt(3, 1); }), CMPI_RC_ERR_INVALID_PARAMETER);
    EXPECT_EQ(rcOf([&] { a.getElementAt(3); }), CMPI_RC_ERR_INVALID_PARAMETER);

    CmpiArray copy = a;
    copy.setElementAt(2, 9);
    EXPECT_EQ(a.getElementAt(2).getUint16(), 9) << "a copy of our own array is the same array";

    // A text goes into a string array as a CMPIString of the array's broker (the fake, like the
    // strict object managers, takes nothing else there), also through a CmpiData holding the
    // array; an array made as CMPI_chars is a string array.
    CmpiArray s = makeCmpiArray(broker, 2, CMPI_string);
    s.setElementAt(0, std::string("text"));
    EXPECT_EQ(s.getElementAt(0).getType(), CMPI_string);
    // The write goes through two temporaries and still lands in s, which shows that the array and
    // its way to make strings travel along inside the CmpiData.
    CmpiData(s).getArray().setElementAt(1, "more");
    EXPECT_EQ(s.str(), "{text,more}");
    EXPECT_EQ(makeCmpiArray(broker, 1, CMPI_chars).getType(), CMPI_string);
    // Reals go in as the real element type; other kinds are refused here, before the broker.
    CmpiArray reals = makeCmpiArray(broker, 2, CMPI_real32);
    // The literal is a double and is stored as real32. 1.5 is exact in binary, so comparing for
    // equality below is sound.
    reals.setElementAt(0, 1.5);
    EXPECT_EQ(reals.getElementAt(0).getType(), CMPI_real32);
    EXPECT_EQ(reals.getElementAt(0).getReal32(), 1.5f);
    EXPECT_EQ(rcOf([&] { reals.setElementAt(1, true); }), CMPI_RC_ERR_TYPE_MISMATCH);
    EXPECT_EQ(rcOf([&] { s.setElementAt(1, 7); }), CMPI_RC_ERR_TYPE_MISMATCH);
    // A string array of the broker's (a property's) has no broker to make its strings with.
    CmpiInstance holder = instance();
    holder.addProperty("Tags", s);
    CmpiArray borrowed = holder.getProperty("Tags").getArray();
    EXPECT_EQ(rcOf([&] { borrowed.setElementAt(0, "x"); }), CMPI_RC_ERR_FAILED);
    // A null needs no string made for it, so it goes in where a text is refused.
    borrowed.setElementAt(0, CmpiData::makeNull(CMPI_string));
    EXPECT_TRUE(borrowed.getElementAt(0).isNull());

    const CmpiData asData(a);
    EXPECT_TRUE(asData.isArray());
    // The array itself reports plain uint16 above; wrapped in a CmpiData, its type carries the
    // array flag.
    EXPECT_EQ(asData.getType(), CMPI_uint16A);
    EXPECT_EQ(asData.getArray().getElementAt(0).getUint16(), 5);
}

// An object manager may keep an array element's very pointer until the array is used, so the
// binding gives no element back: a text goes in as a CMPIString the broker made, an object of our
// own (a path, date-time, instance) as the broker's copy of it, each freed with the call. Arrays
// that hold the handles show it: every element is read after the wrapper that set it is gone.
TEST_F(DataTest, EncapsulatedElementsAreObjectsOfTheCallLeftToTheBroker) {
    // Built before the call starts, and only its text is used later, so the comparison does not
    // depend on any object of the call.
    CmpiObjectPath expected = fan("7");
    expected.setHost("esx1");
    const std::string path = expected.str();
    const fake::Broker::HoldingArrays holding;
    // The count covers the whole run of the program, so the test compares with its value at the
    // start and not with zero.
    const int deadAtStart = fake::Broker::deadUses();
    {
        fake::Broker::CallScope call;
        CmpiArray texts = makeCmpiArray(broker, 1, CMPI_string);
        CmpiArray refs = makeCmpiArray(broker, 1, CMPI_ref);
        CmpiArray times = makeCmpiArray(broker, 2, CMPI_dateTime);
        CmpiArray instances = makeCmpiArray(broker, 1, CMPI_instance);
        texts.setElementAt(0, "a");
        {
            // The inner block destroys this path before refs is read. An array left holding a
            // pointer to it would then be reading a dead object.
            CmpiObjectPath ours = fan("7");
            ours.setHost("esx1");
            refs.setElementAt(0, ours);
        }
        times.setElementAt(0, makeCmpiDateTime(broker, std::time_t(86400)));
        // 90,000,000 microseconds are 90 seconds, so the interval text ends its whole part in
        // 0130: one minute, thirty seconds. The line above is one day after the epoch, 2 January
        // 1970. Both wrappers are temporaries, gone at the end of their statements.
        times.setElementAt(1, makeCmpiDateTime(broker, 90'000'000, true));
        {
            // kept() makes this an object of our own and not one of the call, which is the case
            // where the array must get a copy.
            CmpiInstance inner = makeCmpiInstance(broker, fan("8")).kept();
            inner.addProperty("ElementName", "inner");
            instances.setElementAt(0, inner);
        }
        EXPECT_EQ(texts.str(), "{a}");
        EXPECT_EQ(refs.getElementAt(0).str(), path);
        EXPECT_EQ(times.str(), "{19700102000000.000000+000,00000000000130.000000:000}");
        EXPECT_EQ(instances.getElementAt(0).getInstance().getProperty("ElementName").getString(), "inner");
        // Set as a property, the arrays are read again, as an object manager copies them.
        CmpiInstance holder = instance();
        holder.addProperty("Texts", texts);
        holder.addProperty("Refs", refs);
        holder.addProperty("Times", times);
        holder.addProperty("Instances", instances);
        // Checked while the call is still open, since its end frees the elements.
        EXPECT_EQ(fake::Broker::deadUses(), deadAtStart) << "an element was given back before its array was used";
    }
}

TEST_F(DataTest, Args) {
    CmpiArgs args = makeCmpiArgs(broker);
    args.addArg("ClassName", "ORN_Fan");
    args.addArg("Status", static_cast<CMPIUint16>(2));
    EXPECT_EQ(args.getArgCount(), 2u);
    EXPECT_EQ(args.getArg("classname").getString(), "ORN_Fan");
    EXPECT_EQ(args.getArg("Status").getType(), CMPI_uint16);
    // Index 1 is the second argument added: the order of adding is kept.
    auto [name, value] = args.getArgAt(1);
    EXPECT_EQ(name.str(), "Status");
    EXPECT_EQ(value.getUint16(), 2);
    EXPECT_EQ(rcOf([&] { args.getArg("Missing"); }), CMPI_RC_ERR_NO_SUCH_PROPERTY);
    EXPECT_FALSE(args.hasArg("Missing"));
    // Arguments without a handle read as an empty list: the count is 0, and a lookup fails as it
    // does for any missing name.
    EXPECT_EQ(CmpiArgs().getArgCount(), 0u);
    EXPECT_EQ(rcOf([] { CmpiArgs().getArg("x"); }), CMPI_RC_ERR_NO_SUCH_PROPERTY);
}

TEST_F(DataTest, DateTimes) {
    const CmpiDateTime epoch = makeCmpiDateTime(broker, std::time_t(0));
    EXPECT_EQ(epoch.str(), "19700101000000.000000+000");
    EXPECT_FALSE(epoch.isInterval());

    const CmpiDateTime t = makeCmpiDateTime(broker, std::time_t(1700000000));
    // The binary form counts microseconds since 1970, hence the factor of a million. The ull
    // suffix keeps the product in 64 bits.
    EXPECT_EQ(t.getBinaryFormat(), 1700000000ull * 1000000ull);
    EXPECT_EQ(t.getTimeT(), 1700000000);

    // The flag makes 0 an interval of no length; the same 0 as a time_t was the epoch above.
    const CmpiDateTime zero = makeCmpiDateTime(broker, 0, true);
    EXPECT_TRUE(zero.isInterval());
    EXPECT_EQ(zero.str(), "00000000000000.000000:000");

    // 22:13:20 on 14 November 2023 at offset +000 is second 1700000000, the same moment as t.
    EXPECT_EQ(makeCmpiDateTime(broker, std::string("20231114221320.000000+000")).getTimeT(), 1700000000);
    // A time before 1970 is refused, not wrapped into a huge count.
    EXPECT_EQ(rcOf([&] { makeCmpiDateTime(broker, std::time_t(-1)); }), CMPI_RC_ERR_INVALID_PARAMETER);
    EXPECT_EQ(rcOf([&] { makeCmpiDateTime(broker, std::string("not a date")); }), CMPI_RC_ERR_INVALID_PARAMETER);
}

TEST_F(DataTest, ContextEntries) {
    // The test owns the context; ctx only borrows it, so raw has to be released by hand at the
    // end.
    CMPIContext* raw = fakeBroker.newContext();
    const CmpiContext ctx(raw);
    // With no entries yet, a missing principal is an error, while missing invocation flags read as
    // 0.
    EXPECT_EQ(rcOf([&] { ctx.getPrincipal(); }), CMPI_RC_ERR_NO_SUCH_PROPERTY);
    EXPECT_EQ(ctx.getInvocationFlags(), 0u);
    // Allowed on a const wrapper, because the entry goes into the broker's context behind it.
    ctx.addEntry(CMPIPrincipal, "root");
    ctx.addEntry("ornexecutive", true);
    ctx.addEntry(CMPIInvocationFlags, static_cast<CMPIUint32>(CMPI_FLAG_DeepInheritance));
    EXPECT_EQ(ctx.getPrincipal(), "root");
    EXPECT_TRUE(ctx.getEntry("ornexecutive").getBoolean());
    EXPECT_EQ(ctx.getEntry("ornexecutive").getType(), CMPI_boolean);
    EXPECT_EQ(ctx.getInvocationFlags(), static_cast<CMPIUint32>(CMPI_FLAG_DeepInheritance));
    EXPECT_EQ(ctx.getEntryCount(), 3u);
    EXPECT_EQ(ctx.getEntryAt(0).first.str(), CMPIPrincipal);
    raw->ft->release(raw);
    // No context at all is an invalid handle, unlike the empty context at the start, which lacked
    // just the entry.
    EXPECT_EQ(rcOf([] { CmpiContext().getPrincipal(); }), CMPI_RC_ERR_INVALID_HANDLE);
}

// Text goes to every setter as CMPI_chars with the char* itself as the value pointer, which is
// how object managers (and the fake) read CMPI_chars: a pointer to a CMPIValue holding the
// char* reads as the pointer's bytes, and a longer text as bytes beyond the union.
TEST_F(DataTest, TextReachesEverySetterAsTheObjectManagerReadsIt) {
    // As a plug-in runs: in a call, whose objects (an array's elements) the broker frees at its end.
    fake::Broker::CallScope call;
    const std::string longText(200, 'x');
    struct Case {
        const char* setter;
        // Writes the text through one setter, reads it back from the same object and returns what
        // came out.
        std::function<std::string(const std::string&)> roundTrip;
    };
    const Case cases[] = {
        {"setProperty",
         [this](const std::string& t) {
             CmpiInstance i = instance();
             i.addProperty("P", t);
             return i.getProperty("P").getString();
         }},
        {"addKey",
         [this](const std::string& t) {
             CmpiObjectPath p = makeCmpiObjectPath(broker, "root/vtq", "ORN_X");
             p.addKey("K", t);
             return p.getKey("K").getString();
         }},
        {"addArg",
         [this](const std::string& t) {
             CmpiArgs a = makeCmpiArgs(broker);
             // Passes a char pointer where the other rows pass a std::string or a CmpiName, so
             // those forms are covered too.
             a.addArg("A", t.c_str());
             return a.getArg("A").getString();
         }},
        {"addEntry",
         [this](const std::string& t) {
             CMPIContext* raw = fakeBroker.newContext();
             // Two separate wrappers on one raw context: the entry is read back through the
             // second, so it must be in the context itself.
             CmpiContext(raw).addEntry("E", t);
             const std::string back = CmpiContext(raw).getEntry("E").getString();
             raw->ft->release(raw);
             return back;
         }},
        {"setElementAt",
         [this](const std::string& t) {
             CmpiArray a = makeCmpiArray(broker, 1, CMPI_string);
             a.setElementAt(0, CmpiName(t));
             return a.getElementAt(0).getString();
         }},
        {"returnData",
         [this](const std::string& t) {
             CMPIResult* raw = fakeBroker.newResult();
             // There is no output argument list here, so the unnamed text can only go to
             // returnData.
             CmpiRawMethodResult(raw, nullptr).deliver(t);
             // at(0) throws if nothing was delivered. The text is copied out before the result
             // that holds it is released.
             const std::string back = CmpiData(fake::Broker::deliveries(raw).at(0).value.data()).getString();
             raw->ft->release(raw);
             return back;
         }},
    };
    for (const Case& c : cases) {
        // The empty text must come back as "" and not as a null, for which getString would throw.
        // The long one cannot fit inside a CMPIValue.
        for (const std::string& text : {std::string("fan"), std::string(), longText}) {
            EXPECT_EQ(c.roundTrip(text), text) << c.setter << " with " << text.size() << " characters";
        }
    }
}

TEST(CmpiStatusText, CodeNameAndMessage) {
    struct Case {
        CmpiStatus status;
        const char* text;
    };
    // Numbers and enumerators name the same codes: 4 is the invalid parameter, 100 the system
    // error. 999 matches none and is shown as a number. A null message leaves no colon behind.
    const Case cases[] = {
        {CmpiStatus(CMPI_RC_ERR_NOT_FOUND), "CMPI_RC_ERR_NOT_FOUND"},
        {CmpiStatus(4, "ClassName"), "CMPI_RC_ERR_INVALID_PARAMETER: ClassName"},
        {CmpiStatus(100, std::string("Unable to start provider")), "CMPI_RC_ERROR_SYSTEM: Unable to start provider"},
        {CmpiStatus(999, "odd"), "CMPI_RC_999: odd"},
        {CmpiStatus(CMPI_RC_ERR_FAILED, static_cast<const char*>(nullptr)), "CMPI_RC_ERR_FAILED"},
        {CmpiStatus(), "CMPI_RC_OK"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.status.str(), c.text);
    const CmpiStatus s(17, "PerformWork");
    EXPECT_EQ(s.getRC(), CMPI_RC_ERR_METHOD_NOT_FOUND);
    EXPECT_EQ(s.getMessage(), "PerformWork");
    std::ostringstream os;
    os << s;
    EXPECT_EQ(os.str(), "CMPI_RC_ERR_METHOD_NOT_FOUND: PerformWork");
}

TEST(CmpiNameRules, CaseBlindEqualityOrderAndHash) {
    // A null pointer makes the same name as "". ORN_Fan and ORN_Fans differ only in length, so a
    // comparison that stops at the shorter name would fail here.
    const std::tuple<CmpiName, CmpiName, bool> cases[] = {
        {"PerformWork", "performwork", true}, {"ORN_Fan", "ORN_Fan", true}, {"ORN_Fan", "ORN_Fans", false},
        {"", CmpiName(static_cast<const char*>(nullptr)), true}, {"a", "b", false},
    };
    for (const auto& [a, b, equal] : cases) {
        EXPECT_EQ(a == b, equal) << a << " / " << b;
        // Equal names must hash alike or hashed containers would miss them. Different names may
        // collide, so nothing is asked of those.
        if (equal) {
            EXPECT_EQ(a.hash(), b.hash()) << a;
        }
        // Neither name coming first must mean the same as ==, or ordered containers would disagree
        // with it.
        EXPECT_EQ(!(a < b) && !(b < a), equal) << a << " / " << b;
    }
    const CmpiName n("Status");
    EXPECT_TRUE(n == "STATUS");
    EXPECT_TRUE(std::string("status") == n);
    EXPECT_FALSE(n.empty());
    // The spelling is kept as given; only comparing and hashing ignore case.
    EXPECT_STREQ(n.c_str(), "Status");
    std::ostringstream os;
    os << n;
    EXPECT_EQ(os.str(), "Status");
}

}  // namespace
