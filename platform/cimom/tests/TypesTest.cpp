// Values, object paths and date-times as the object manager keeps them, their text forms and
// the command-line value reader.
#include "cimom/CimFormat.h"
#include "cimom/CimTypes.h"

#include <gtest/gtest.h>

using namespace cimom;

namespace {

// Runs f and turns its outcome into a code: the one carried by a thrown CimError, or rc::ok when f
// returns normally. A check for an error code therefore also fails when nothing is thrown.
// Exceptions of other types pass through and fail the calling test.
int rcOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const CimError& e) {
        return e.rc();
    }
    return rc::ok;
}

TEST(ObjectPathText, ParsesAndPrintsTheCanonicalForm) {
    struct Case {
        const char* text;
        const char* canonical;
    } cases[] = {
        {"root/vtq:ORN_Fan", "root/vtq:ORN_Fan"},
        {"root/vtq:ORN_Fan.DeviceID=\"1\"", "root/vtq:ORN_Fan.DeviceID=\"1\""},
        // keys sorted by name without regard to case
        {"root/vtq:ORN_Fan.zeta=\"z\",Alpha=\"a\",beta=2", "root/vtq:ORN_Fan.Alpha=\"a\",beta=2,zeta=\"z\""},
        {"//host-1.lab/root/cimv2:CIM_X.K=TRUE", "//host-1.lab/root/cimv2:CIM_X.K=TRUE"},
        {"root/vtq:C.N=-5,R=2.5", "root/vtq:C.N=-5,R=2.5"},
        // quotes and backslashes stay escaped; other characters pass unchanged
        {"root/vtq:C.K=\"a\\\"b\\\\c, d=e\"", "root/vtq:C.K=\"a\\\"b\\\\c, d=e\""},
        {"ORN_Fan.DeviceID=\"x:y.z\"", "ORN_Fan.DeviceID=\"x:y.z\""},
    };
    for (const auto& c : cases) {
        ObjectPath p = ObjectPath::parse(c.text);
        EXPECT_EQ(p.str(), c.canonical) << c.text;
        // Parsing the printed form must give back an equal path, so printing loses nothing that
        // equality looks at, including escaped quotes and the host.
        EXPECT_EQ(ObjectPath::parse(p.str()), p) << c.text;
    }
    ObjectPath p = ObjectPath::parse("//h/root/vtq:C.K=\"a\\\"b\"");
    EXPECT_EQ(p.host(), "h");
    EXPECT_EQ(p.nameSpace(), "root/vtq");
    // Keys are found without regard to case, and the stored value is the unescaped text: the
    // escaped quote in the input reads back as a plain one.
    EXPECT_EQ(p.key("k")->asString(), "a\"b");
}

TEST(ObjectPathText, RejectsMalformedTextWithItsPosition) {
    // Besides syntax errors, the list holds a repeated key name, a host with nothing after it, and
    // the nearest integers that do not fit: 18446744073709551616 is one above the unsigned 64-bit
    // maximum and -9223372036854775809 one below the signed minimum.
    const char* bad[] = {
        "",
        "root/vtq:",
        "root/vtq:1Fan",
        "root/vtq:ORN-Fan",
        "root//vtq:ORN_Fan",
        "root/vtq/:ORN_Fan",
        ":ORN_Fan",
        "root/vtq:ORN_Fan.",
        "root/vtq:ORN_Fan.DeviceID",
        "root/vtq:ORN_Fan.DeviceID=",
        "root/vtq:ORN_Fan.DeviceID=\"1",
        "root/vtq:ORN_Fan.DeviceID=\"1\"x",
        "root/vtq:ORN_Fan.DeviceID=one",
        "root/vtq:ORN_Fan.A=1,,B=2",
        "root/vtq:ORN_Fan.A=1,A=2",
        "//host",
        // integers beyond 64 bits are refused, not read as reals
        "root/vtq:ORN_Fan.N=100000000000000000000000000",
        "root/vtq:ORN_Fan.N=18446744073709551616",
        "root/vtq:ORN_Fan.N=-9223372036854775809",
    };
    for (const char* t : bad) {
        try {
            ObjectPath::parse(t);
            ADD_FAILURE() << "accepted: " << t;
        } catch (const CimError& e) {
            EXPECT_EQ(e.rc(), rc::invalidParameter) << t;
            EXPECT_NE(e.message().find("malformed object path"), std::string::npos) << e.message();
        }
    }
}

TEST(ObjectPathEquality, NamesIgnoreCaseValuesDoNot) {
    ObjectPath a = ObjectPath::parse("root/vtq:ORN_Fan.DeviceID=\"Fan1\",N=5");
    // Namespace, class and key names all differ in case here and the paths are still equal; the
    // next line changes only the case of a key's value, and that makes them differ.
    EXPECT_EQ(a, ObjectPath::parse("ROOT/VTQ:orn_fan.deviceid=\"Fan1\",n=5"));
    EXPECT_NE(a, ObjectPath::parse("root/vtq:ORN_Fan.DeviceID=\"fan1\",N=5"));
    EXPECT_NE(a, ObjectPath::parse("root/vtq:ORN_Fan.DeviceID=\"Fan1\""));
    // The host takes part in equality, so a path with a host never equals the same path without
    // one. Code that matches paths from different sources has to bring them to the same form
    // first.
    EXPECT_NE(a, ObjectPath::parse("//h/root/vtq:ORN_Fan.DeviceID=\"Fan1\",N=5"));
    // integer keys compare by value whatever their width
    ObjectPath b("root/vtq", "ORN_Fan");
    b.addKey("DeviceID", "Fan1").addKey("N", Value::uint16(5));
    EXPECT_EQ(a, b);
    b.addKey("n", Value::sint64(-5));  // replaces by name without regard to case
    // Adding "n" overwrote "N", so the count stays at two, and the paths now differ because -5 is
    // not 5.
    EXPECT_EQ(b.keys().size(), 2u);
    EXPECT_NE(a, b);
}

// A local instance path has no host, nor have the references among its keys, in arrays and in
// embedded instances; the rest stays as it was.
TEST(ObjectPathLocal, LeavesEveryHostOut) {
    // Builds a fan path with the given host; an empty string stands for no host, which lets the
    // same helper build both the input and the expected result.
    auto fan = [](const char* host, const char* id) {
        ObjectPath p("root/vtq", "ORN_Fan");
        return p.setHost(host).addKey("DeviceID", id);
    };
    ObjectPath link("root/vtq", "ORN_Link");
    // One reference carries a host and the other does not, so the result must change the first and
    // leave the second as it is.
    link.setHost("h").addKey("Antecedent", Value::ref(fan("h", "1"))).addKey("Dependent", Value::ref(fan("", "2")));
    link.addKey("N", Value::uint16(3));
    ObjectPath expected("root/vtq", "ORN_Link");
    expected.addKey("Antecedent", Value::ref(fan("", "1"))).addKey("Dependent", Value::ref(fan("", "2")));
    expected.addKey("N", Value::uint16(3));
    EXPECT_EQ(link.local().str(), expected.str());
    // local() returns a new path; the one it is called on keeps its host.
    EXPECT_EQ(link.host(), "h");

    Instance i(link);
    // The array element is link itself, whose Antecedent key carries a host too, so hosts must be
    // removed at two depths: from the element and from the reference among its keys. The null
    // reference has no path to change and must come through as null.
    i.set("Ends", Value::array(type::ref, {Value::ref(link), Value::null(type::ref)}));
    i.set("Embedded", Value::instance(Instance(link)));
    // This is a plain string that merely looks like a path with a host. Only values of reference
    // or instance type may be rewritten, so it must stay untouched.
    i.set("Name", "//h/not/a:path");
    const Instance local = i.local();
    EXPECT_EQ(local.path(), expected);
    EXPECT_EQ(local.at("Ends").elements()[0].asRef(), expected);
    EXPECT_TRUE(local.at("Ends").elements()[1].isNull());
    EXPECT_EQ(local.at("Embedded").asInstance().path(), expected);
    EXPECT_EQ(local.at("Name").asString(), "//h/not/a:path");
    EXPECT_EQ(i.path().host(), "h") << "the original is unchanged";
}

TEST(DateTimeText, PointsAndIntervalsRoundTrip) {
    struct Case {
        const char* text;
        // For a point in time this counts microseconds since the start of 1970 in UTC; for an
        // interval it is the length. The same number can mean either, so the interval flag must be
        // compared as well.
        uint64_t micros;
        bool interval;
        const char* canonical;
    } cases[] = {
        {"19700101000000.000000+000", 0, false, "19700101000000.000000+000"},
        {"20231114221320.000000+000", 1700000000ull * 1000000, false, "20231114221320.000000+000"},
        // the offset is minutes east of UTC; the canonical form is UTC
        {"20231114231320.000001+060", 1700000000ull * 1000000 + 1, false, "20231114221320.000001+000"},
        {"20231114211320.000000-060", 1700000000ull * 1000000, false, "20231114221320.000000+000"},
        {"00000000000000.000000:000", 0, true, "00000000000000.000000:000"},
        {"00000001020304.500000:000", (86400ull + 2 * 3600 + 3 * 60 + 4) * 1000000 + 500000, true, "00000001020304.500000:000"},
    };
    for (const auto& c : cases) {
        DateTime d = DateTime::parse(c.text);
        // 1700000000 seconds is 22:13:20 UTC on 14 November 2023. The text 23:13:20 with +060
        // loses 60 minutes and 21:13:20 with -060 gains 60, so both give that instant. In the last
        // interval the first eight digits are days: 1 day, 2 hours, 3 minutes and 4.5 seconds.
        EXPECT_EQ(d.micros, c.micros) << c.text;
        EXPECT_EQ(d.interval, c.interval) << c.text;
        EXPECT_EQ(d.str(), c.canonical) << c.text;
    }
    // Among these are month 13, a comma in place of the point, a letter among the digits, an
    // interval whose last three digits are not zero, and an unknown sign character.
    const char* bad[] = {"", "2023", "20231314000000.000000+000", "20231114221320,000000+000",
                         "2023111422132x.000000+000", "00000000000000.000000:001", "20231114221320.000000*000"};
    for (const char* t : bad) EXPECT_EQ(rcOf([&] { DateTime::parse(t); }), rc::invalidParameter) << t;
}

TEST(ValueReads, TypedReadsCheckTypeAndRange) {
    EXPECT_EQ(Value::uint16(7).asUint64(), 7u);
    EXPECT_EQ(Value::sint8(-3).asInt64(), -3);
    // Reads never wrap: a negative value has no unsigned reading, and on the next line the largest
    // unsigned value has no signed one.
    EXPECT_EQ(rcOf([] { Value::sint8(-3).asUint64(); }), rc::typeMismatch);
    EXPECT_EQ(rcOf([] { Value::uint64(UINT64_MAX).asInt64(); }), rc::typeMismatch);
    EXPECT_EQ(rcOf([] { Value::string("5").asUint64(); }), rc::typeMismatch);
    // A typed null knows its type but holds nothing to read, so callers need to test isNull()
    // before a typed read.
    EXPECT_EQ(rcOf([] { Value::null(type::uint16).asUint64(); }), rc::typeMismatch);
    // The limits are tested from just outside: 256 is one above the uint8 maximum and -32769 one
    // below the sint16 minimum, while -32768 itself is accepted further down.
    EXPECT_EQ(rcOf([] { Value::integer(type::uint8, 256); }), rc::typeMismatch);
    EXPECT_EQ(rcOf([] { Value::integer(type::sint16, -32769); }), rc::typeMismatch);
    EXPECT_EQ(Value::integer(type::sint16, -32768).asInt64(), -32768);
    // Elements must have exactly the declared element type. The value 1 would fit in uint16, but a
    // uint32 element is still refused, not converted.
    EXPECT_EQ(rcOf([] { Value::array(type::uint16, {Value::uint32(1)}); }), rc::typeMismatch);
    Value a = Value::array(type::uint16, {Value::uint16(1), Value()});
    EXPECT_EQ(a.type(), type::uint16 | type::array);
    EXPECT_TRUE(a.elements()[1].isNull());
    EXPECT_EQ(a.elements()[1].type(), type::uint16);  // an untyped null takes the element type
    EXPECT_EQ(a.mof(), "{1, NULL}");
    EXPECT_EQ(Value::string("a\"b\n").mof(), "\"a\\\"b\\n\"");
    EXPECT_EQ(Value::null(type::string).mof(), "NULL");
}

TEST(InstanceValues, CopiesAreIndependentAndPropertiesKeepTheirOrder) {
    Instance a(ObjectPath("root/vtq", "ORN_Fan"));
    a.set("B", Value::uint32(1)).set("A", "x");
    Instance b = a;
    // The entry keeps its first position and its first spelling "B"; only the value changes, which
    // the checks on b's first property confirm.
    b.set("b", Value::uint32(2));  // replaces in place, by name without regard to case
    b.set("C", Value::boolean(true));
    EXPECT_EQ(a.at("B").asUint64(), 1u);
    EXPECT_EQ(a.properties().size(), 2u);
    ASSERT_EQ(b.properties().size(), 3u);
    EXPECT_EQ(b.properties()[0].name, "B");
    EXPECT_EQ(b.properties()[0].value.asUint64(), 2u);
    // Reading an absent property by name throws instead of giving a null; has() is the way to ask
    // first.
    EXPECT_EQ(rcOf([&] { a.at("C"); }), rc::noSuchProperty);
    EXPECT_TRUE(b.remove("a"));
    EXPECT_FALSE(b.has("A"));
    // Checked last, after b was changed, extended and cut down, to show that a still has its own
    // two properties in the order they were set, not sorted by name.
    EXPECT_EQ(a.mof(), "instance of ORN_Fan {\n    B = 1;\n    A = \"x\";\n};\n");
}

TEST(JsonForms, InstancesAndIndications) {
    ObjectPath target = ObjectPath::parse("root/vtq:ORN_Fan.DeviceID=\"1\"");
    Instance i(ObjectPath::parse("root/vtq:ORN_Alert"));
    i.set("Z", Value::uint16(3))
        .set("Ref", Value::ref(target))
        .set("When", Value::dateTime(DateTime::fromSeconds(0)))
        .set("List", Value::array(type::string, {Value("a"), Value::null(type::string)}))
        .set("Neg", Value::sint32(-1))
        .set("None", Value::null(type::uint32));
    ojson j = indicationJson("root/vtq", i);
    // The whole text is compared, so member order matters: properties appear as they were set,
    // with Z first. Integers stay numbers, references and date-times become their canonical
    // strings, and nulls become JSON null both inside a list and as a property.
    EXPECT_EQ(j.dump(), R"({"namespace":"root/vtq","class":"ORN_Alert","properties":{"Z":3,)"
                        R"("Ref":"root/vtq:ORN_Fan.DeviceID=\"1\"","When":"19700101000000.000000+000",)"
                        R"("List":["a",null],"Neg":-1,"None":null}})");
    EXPECT_EQ(toJson(i)["path"], "root/vtq:ORN_Alert");
}

TEST(CommandLineValues, TypedAndGuessed) {
    struct Case {
        const char* text;
        // With type::null the reader picks the type from the text: unsigned for 5, signed for -5,
        // real for a fraction or an exponent, boolean for true, otherwise string. Quotes force a
        // string. With a given type the same text 5 becomes a uint16 or a string.
        TypeCode type;
        Value expected;
    } cases[] = {
        {"5", type::null, Value::uint64(5)},
        {"-5", type::null, Value::sint64(-5)},
        {"18446744073709551615", type::null, Value::uint64(UINT64_MAX)},
        {"1e26", type::null, Value::real64(1e26)},
        {"2.5", type::null, Value::real64(2.5)},
        {"\"5\"", type::null, Value::string("5")},
        {"true", type::null, Value::boolean(true)},
        {"plain words", type::null, Value::string("plain words")},
        {"5", type::uint16, Value::uint16(5)},
        {"5", type::string, Value::string("5")},
        {"FALSE", type::boolean, Value::boolean(false)},
        {"{1,2}", TypeCode(type::uint16 | type::array), Value::array(type::uint16, {Value::uint16(1), Value::uint16(2)})},
        {"\"a,b\",c", TypeCode(type::string | type::array), Value::array(type::string, {Value("a,b"), Value("c")})},
        {"{}", TypeCode(type::uint8 | type::array), Value::array(type::uint8, {})},
        {"19700101000000.000000+000", type::dateTime, Value::dateTime(DateTime{0, false})},
        {"root/vtq:C.K=1", type::ref, Value::ref(ObjectPath::parse("root/vtq:C.K=1"))},
        {"NULL", type::uint32, Value::null(type::uint32)},
    };
    for (const auto& c : cases) {
        Value v = parseValue(c.text, c.type);
        // The type is compared on its own because integers of different widths can be equal by
        // value, as the path keys above show; equality alone might not notice a wrong width.
        EXPECT_EQ(v.type(), c.expected.type()) << c.text;
        EXPECT_EQ(v, c.expected) << c.text;
    }
    // An integer too large for its type, such as 70000 for uint16, gives invalidParameter here,
    // whereas Value::integer reports typeMismatch for a range error. The last two entries show
    // that plain digits beyond 64 bits are refused without a type too, although 1e26 in exponent
    // form is read as a real.
    const std::pair<const char*, TypeCode> bad[] = {
        {"70000", type::uint16}, {"-1", type::uint32}, {"x", type::sint32}, {"maybe", type::boolean},
        {"yesterday", type::dateTime}, {"not a path!", type::ref}, {"1,x", TypeCode(type::uint8 | type::array)},
        {"100000000000000000000000000", type::null}, {"-9223372036854775809", type::null}};
    for (const auto& [text, t] : bad) EXPECT_EQ(rcOf([&] { parseValue(text, t); }), rc::invalidParameter) << text;
}

}  // namespace
