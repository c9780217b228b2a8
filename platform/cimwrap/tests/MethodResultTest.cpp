// The thirty deliver forms of a method result each hand the object manager the CIM type of
// their C++ type: unnamed ones as the return value, named ones as output arguments.
#include "TestSupport.h"

#include <functional>

using namespace CmpiCpp;

namespace {

// Runs one table of typed values against two kinds of method result. CmpiRawMethodResult passes
// unnamed values to a raw CMPIResult and named ones to an argument list, and the tests read both
// back to compare CIM type and text. RecordingSink overrides just the two CmpiData forms, which
// shows where the typed forms lead by default.
class MethodResultTest : public BindingTest {};

// One C++ type with its two ways of delivery. Both functions must deliver the same value, because
// type and text are checked against each of them.
struct Form {
    const char* what;
    std::function<void(CmpiMethodResult&, const CmpiObjectPath&)> unnamed;
    std::function<void(CmpiMethodResult&, const CmpiObjectPath&)> named;
    CMPIType type;
    std::string text;
};

// Fifteen rows with two forms each make the thirty. The lambdas capture out by copy, since they
// are called after this function and its local have gone.
std::vector<Form> forms() {
    using R = CmpiMethodResult&;
    using P = const CmpiObjectPath&;
    const CmpiName out("Out");
    // The casts choose the overload, because a bare 250 or 60000 would be an int. Several values
    // fit only their own type: 250 is too large for a signed char, 60000 for a 16-bit short, and
    // 5000000000 for 32 bits, so a wrong sign or width would change the text too. 2.5 and 0.125
    // are exact in binary and print without rounding.
    return {
        {"CmpiData", [](R r, P) { r.deliver(CmpiData(static_cast<CMPIUint16>(4))); },
         [out](R r, P) { r.deliver(out, CmpiData(static_cast<CMPIUint16>(4))); }, CMPI_uint16, "4"},
        {"unsigned char", [](R r, P) { r.deliver(static_cast<unsigned char>(250)); },
         [out](R r, P) { r.deliver(out, static_cast<unsigned char>(250)); }, CMPI_uint8, "250"},
        {"signed char", [](R r, P) { r.deliver(static_cast<signed char>(-5)); },
         [out](R r, P) { r.deliver(out, static_cast<signed char>(-5)); }, CMPI_sint8, "-5"},
        {"unsigned short", [](R r, P) { r.deliver(static_cast<unsigned short>(60000)); },
         [out](R r, P) { r.deliver(out, static_cast<unsigned short>(60000)); }, CMPI_uint16, "60000"},
        {"short", [](R r, P) { r.deliver(static_cast<short>(-600)); },
         [out](R r, P) { r.deliver(out, static_cast<short>(-600)); }, CMPI_sint16, "-600"},
        {"unsigned int", [](R r, P) { r.deliver(0u); }, [out](R r, P) { r.deliver(out, 0u); }, CMPI_uint32, "0"},
        {"int", [](R r, P) { r.deliver(-70000); }, [out](R r, P) { r.deliver(out, -70000); }, CMPI_sint32, "-70000"},
        {"unsigned long long", [](R r, P) { r.deliver(5000000000ull); },
         [out](R r, P) { r.deliver(out, 5000000000ull); }, CMPI_uint64, "5000000000"},
        {"long long", [](R r, P) { r.deliver(-5000000000ll); }, [out](R r, P) { r.deliver(out, -5000000000ll); },
         CMPI_sint64, "-5000000000"},
        {"float", [](R r, P) { r.deliver(2.5f); }, [out](R r, P) { r.deliver(out, 2.5f); }, CMPI_real32, "2.5"},
        {"double", [](R r, P) { r.deliver(0.125); }, [out](R r, P) { r.deliver(out, 0.125); }, CMPI_real64, "0.125"},
        {"bool", [](R r, P) { r.deliver(true); }, [out](R r, P) { r.deliver(out, true); }, CMPI_boolean, "true"},
        {"const char*", [](R r, P) { r.deliver("done"); }, [out](R r, P) { r.deliver(out, "done"); }, CMPI_string,
         "done"},
        {"std::string", [](R r, P) { r.deliver(std::string("job 1")); },
         [out](R r, P) { r.deliver(out, std::string("job 1")); }, CMPI_string, "job 1"},
        {"CmpiObjectPath", [](R r, P p) { r.deliver(p); }, [out](R r, P p) { r.deliver(out, p); }, CMPI_ref,
         R"(root/vtq:ORN_Job.InstanceID="J1")"},
    };
}

TEST_F(MethodResultTest, EachFormDeliversItsCimType) {
    CmpiObjectPath job = makeCmpiObjectPath(broker, "root/vtq", "ORN_Job");
    job.addKey("InstanceID", "J1");
    for (const Form& f : forms()) {
        // A new result and a new argument list for each row, so that the counts of one below hold
        // row by row.
        CMPIResult* result = fakeBroker.newResult();
        CmpiArgs out = makeCmpiArgs(broker);
        {
            CmpiRawMethodResult sink(result, out.toCMPI());
            f.unnamed(sink, job);
            f.named(sink, job);
        }
        const auto& got = fake::Broker::deliveries(result);
        // Two deliveries were made, so exactly one here and one in the argument list shows that
        // neither value went to the wrong place or to both.
        ASSERT_EQ(got.size(), 1u) << f.what;
        EXPECT_EQ(got[0].kind, fake::Delivery::Data) << f.what;
        const CmpiData returned(got[0].value.data());
        EXPECT_EQ(returned.getType(), f.type) << f.what << " (unnamed)";
        EXPECT_EQ(returned.str(), f.text) << f.what << " (unnamed)";
        ASSERT_EQ(out.getArgCount(), 1u) << f.what;
        const CmpiData named = out.getArg("Out");
        EXPECT_EQ(named.getType(), f.type) << f.what << " (named)";
        EXPECT_EQ(named.str(), f.text) << f.what << " (named)";
        // The result is a raw object from the broker without a wrapper, so it is released by hand
        // after the last use of got, which refers to its deliveries.
        result->ft->release(result);
    }
}

// On some platforms uint64_t is unsigned long, a type distinct from unsigned long long even at the
// same width. The call must still compile and arrive as a 64-bit integer.
TEST_F(MethodResultTest, PlatformSixtyFourBitIntegersReachTheSixtyFourBitForms) {
    CMPIResult* result = fakeBroker.newResult();
    CmpiArgs out = makeCmpiArgs(broker);
    {
        CmpiRawMethodResult sink(result, out.toCMPI());
        // Called through the base type, the way a provider that only knows CmpiMethodResult would
        // make the call.
        CmpiMethodResult& r = sink;
        r.deliver(static_cast<uint64_t>(7));
        r.deliver(CmpiName("Signed"), static_cast<int64_t>(-7));
    }
    EXPECT_EQ(fake::Broker::deliveries(result)[0].value.type, CMPI_uint64);
    EXPECT_EQ(out.getArg("Signed").getType(), CMPI_sint64);
    result->ft->release(result);
}

TEST_F(MethodResultTest, NamedValueWithoutOutputArgumentsFails) {
    CMPIResult* result = fakeBroker.newResult();
    // The null pointer stands for a method call without output arguments; unnamed values have the
    // result to go to, named ones have nowhere.
    CmpiRawMethodResult sink(result, nullptr);
    EXPECT_EQ(rcOf([&] { sink.deliver(CmpiName("Job"), 1u); }), CMPI_RC_ERR_FAILED);
    // The named value must not turn up as the return value instead.
    EXPECT_TRUE(fake::Broker::deliveries(result).empty());
    result->ft->release(result);
}

// A sink that implements only the two CmpiData forms still receives every typed form.
struct RecordingSink : CmpiMethodResult {
    using CmpiMethodResult::deliver;
    // One entry for each delivery, in order; an unnamed one has the empty string as its name.
    std::vector<std::pair<std::string, CMPIType>> got;
    // Declaring deliver here hides the base's other overloads, and the using-declaration above
    // brings them back for calls made on a RecordingSink itself.
    void deliver(const CmpiData& v) override { got.emplace_back("", v.getType()); }
    void deliver(const CmpiName& n, const CmpiData& v) override { got.emplace_back(n.str(), v.getType()); }
};

TEST_F(MethodResultTest, TypedFormsDefaultToTheDataForms) {
    CmpiObjectPath job = makeCmpiObjectPath(broker, "root/vtq", "ORN_Job");
    for (const Form& f : forms()) {
        RecordingSink sink;
        f.unnamed(sink, job);
        f.named(sink, job);
        // Exactly two entries: a typed form must lead to a data form once and not, say, through
        // both of them.
        ASSERT_EQ(sink.got.size(), 2u) << f.what;
        EXPECT_EQ(sink.got[0], std::make_pair(std::string(), f.type)) << f.what;
        EXPECT_EQ(sink.got[1], std::make_pair(std::string("Out"), f.type)) << f.what;
    }
}

}  // namespace
