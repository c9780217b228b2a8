// The logging decorator and its sinks: the exact entry, per-value and return lines of every CMPI
// call, statuses from below logged and rethrown unchanged, and secrets kept out of the lines.
#include "FakeProvider.h"
#include "FwTestSupport.h"
#include "framework/LoggedProvider.h"
#include "framework/LoggedResults.h"

#include <CmpiCpp/CmpiArgs.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using CmpiCpp::CmpiName;
using CmpiCpp::CmpiObjectPath;
using CmpiCpp::CmpiStatus;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// Records each value with its CIM type.
struct MethodSink : CmpiCpp::CmpiMethodResult {
    using CmpiCpp::CmpiMethodResult::deliver;
    // Unnamed values are kept as "type:text" and named ones as "name=type:text", with the type as
    // a decimal number. The uint32 value 0 becomes "160:0".
    std::vector<std::string> got;
    void deliver(const CmpiCpp::CmpiData& v) override { got.push_back(std::to_string(v.getType()) + ":" + v.str()); }
    void deliver(const CmpiName& n, const CmpiCpp::CmpiData& v) override {
        got.push_back(n.str() + "=" + std::to_string(v.getType()) + ":" + v.str());
    }
};

// A path of an object manager that counts one key of class "X" and answers getKeyAt with `keyRead`:
// CMPI_RC_ERR_NO_SUCH_PROPERTY is a key it cannot give (absent), any other code a path whose
// text cannot be made. Its copies are itself.
class KeyCountingPath {
public:
    // Fills in a function table by hand. The table starts zeroed, so only the functions set here
    // may be called on this path; code that needs another one must get an entry first.
    explicit KeyCountingPath(CMPIrc keyRead) : keyRead_(keyRead) {
        ft_.getNameSpace = &empty;
        ft_.getHostname = &empty;
        ft_.getClassName = &className;
        // A count of one makes a reader go on to ask for key 0, which is where `keyRead` takes
        // effect.
        ft_.getKeyCount = [](const CMPIObjectPath*, CMPIStatus* st) -> CMPICount {
            if (st) *st = CMPIStatus{CMPI_RC_OK, nullptr};
            return 1;
        };
        // A lambda without captures converts to the C function pointer the table needs, so the
        // object is reached through the path's hdl.
        ft_.getKeyAt = [](const CMPIObjectPath* p, CMPICount, CMPIString**, CMPIStatus* st) {
            // The status pointer is optional in CMPI calls, hence the test before each write to
            // it.
            if (st) *st = CMPIStatus{static_cast<const KeyCountingPath*>(p->hdl)->keyRead_, nullptr};
            return CMPIData{CMPI_null, CMPI_nullValue, {}};
        };
        // A lookup by name finds no key whatever `keyRead` is; the chosen code affects the lookup
        // by position alone.
        ft_.getKey = [](const CMPIObjectPath*, const char*, CMPIStatus* st) {
            if (st) *st = CMPIStatus{CMPI_RC_ERR_NO_SUCH_PROPERTY, nullptr};
            return CMPIData{CMPI_null, CMPI_nullValue, {}};
        };
        // Hands back the same path, so a copy made by a wrapper shares this object's state and its
        // answers.
        ft_.clone = [](const CMPIObjectPath* p, CMPIStatus* st) {
            if (st) *st = CMPIStatus{CMPI_RC_OK, nullptr};
            return const_cast<CMPIObjectPath*>(p);
        };
        // Must free nothing: raw_ is a member of this object, and the same pointer may be released
        // once for each clone.
        ft_.release = [](CMPIObjectPath*) { return CMPIStatus{CMPI_RC_OK, nullptr}; };
        // The table functions cast hdl back to this object, so it must stay at its address while a
        // path uses it.
        raw_.hdl = this;
        raw_.ft = &ft_;
    }
    // The class name was created for this object and is released here once; className lends it out
    // without giving up ownership.
    ~KeyCountingPath() { name_->ft->release(name_); }
    // A copy's raw_ would still point at the original object, and both destructors would release
    // the same name.
    KeyCountingPath(const KeyCountingPath&) = delete;
    KeyCountingPath& operator=(const KeyCountingPath&) = delete;
    // The result refers to raw_, so the KeyCountingPath has to outlive it.
    CmpiObjectPath path() const { return CmpiObjectPath(&raw_); }

private:
    // Serves for both namespace and host name: success with a null string, so that the path's text
    // consists of the class alone.
    static CMPIString* empty(const CMPIObjectPath*, CMPIStatus* st) {
        if (st) *st = CMPIStatus{CMPI_RC_OK, nullptr};
        return nullptr;
    }
    static CMPIString* className(const CMPIObjectPath* p, CMPIStatus* st) {
        if (st) *st = CMPIStatus{CMPI_RC_OK, nullptr};
        return static_cast<const KeyCountingPath*>(p->hdl)->name_;
    }
    CMPIrc keyRead_;
    // Made with the process-wide broker, so an object of this class can be built only once the
    // plug-ins are loaded, as in the body of a fixture's test.
    CMPIString* name_ = fwtest::broker().toCMPI()->eft->newString(fwtest::broker().toCMPI(), "X", nullptr);
    CMPIObjectPathFT ft_{};
    CMPIObjectPath raw_{};
};

// Sets a LoggedProvider over a FakeProvider, so a test can steer the inner provider through fake_
// and compare the log lines with what came out. The members from ctx_ on are ready-made arguments
// and sinks for the calls.
class LoggedProviderTest : public FwCimomTest {
protected:
    void SetUp() override {
        // Comes first because it loads the plug-ins and with them the broker that the lines below
        // use.
        FwCimomTest::SetUp();
        // The LoggedProvider takes ownership through the factory; fake_ is just a way to reach the
        // inner provider and must not be deleted here.
        fake_ = new FakeProvider;
        nextProvider = fake_;
        // The hook is a global, so one left behind would run inside the constructor below.
        factoryHook = nullptr;
        provider_ = std::make_unique<ORN::LoggedProvider>(fwtest::broker(), logger_, &fakeFactory);
        path_ = FakeProvider::value(9);
        // Drops the lines logged by the setup, so each test starts with an empty capture.
        capture_.clear();
    }
    void TearDown() override {
        // Destroys the decorator and the fake while the object manager still exists; the base
        // class then takes that down.
        provider_.reset();
        // A test's hook may refer to its local variables, which are gone by now.
        factoryHook = nullptr;
        FwCimomTest::TearDown();
    }
    // Picks the lines by the name of logger_, so messages from other loggers do not disturb the
    // exact comparisons.
    std::vector<std::string> lines() { return capture_.messagesFrom("ORNFwUnit"); }
    std::string p() const { return path_.str(); }

    logcore::Capture capture_;
    Logger logger_{"ORNFwUnit"};
    FakeProvider* fake_ = nullptr;
    std::unique_ptr<ORN::LoggedProvider> provider_;
    CmpiObjectPath path_;
    CmpiCpp::CmpiContext ctx_;
    CmpiCpp::CmpiInstance instance_;
    PathSink paths_;
    InstanceSink instances_;
};

// One row of a call table. `op` names the call in its return line, `entry` is the complete first
// line, and `label` starts the exception line. A table leaves the columns its test does not use
// null or empty.
struct Call {
    const char* op;
    std::function<void(ORN::LoggedProvider&)> run;
    std::string entry;
    const char* label;  // of the exception line
};

// Runs each call with 0, 1 and 3 values and compares the whole log: the entry line, one line for
// each value in order, then the count.
TEST_F(LoggedProviderTest, CallsWithASinkLogEveryValueAndTheCount) {
    const Call calls[] = {
        {"enumInstanceNames", [&](auto& lp) { lp.enumInstanceNames(ctx_, path_, paths_); },
         "enumInstanceNames(" + p() + ")", nullptr},
        {"enumInstances", [&](auto& lp) { lp.enumInstances(ctx_, path_, nullptr, instances_); },
         "enumInstances(" + p() + ")", nullptr},
        {"getInstance", [&](auto& lp) { lp.getInstance(ctx_, path_, nullptr, instances_); },
         "getInstance(" + p() + ")", nullptr},
        {"createInstance", [&](auto& lp) { lp.createInstance(ctx_, path_, instance_, paths_); },
         "createInstance(" + p() + ")", nullptr},
        {"execQuery", [&](auto& lp) { lp.execQuery(ctx_, path_, "select * from X", "WQL", paths_); },
         "execQuery(" + p() + ")", nullptr},
        {"associators", [&](auto& lp) { lp.associators(ctx_, path_, "A", "R", "Ro", "RR", nullptr, instances_); },
         "associators(path=" + p() + ", assocClass=A, resultClass=R, role=Ro, resultRole=RR)", nullptr},
        {"associatorNames", [&](auto& lp) { lp.associatorNames(ctx_, path_, "A", "", "", "", paths_); },
         "associatorNames(path=" + p() + ", assocClass=A, resultClass=, role=, resultRole=)", nullptr},
        {"references", [&](auto& lp) { lp.references(ctx_, path_, "R", "Ro", nullptr, instances_); },
         "references(path=" + p() + ", resultClass=R, role=Ro)", nullptr},
        {"referenceNames", [&](auto& lp) { lp.referenceNames(ctx_, path_, "", "Ro", paths_); },
         "referenceNames(path=" + p() + ", resultClass=, role=Ro)", nullptr},
    };
    for (const Call& call : calls) {
        // One value checks the singular: the line ends "1 object from", against "0 objects" and "3
        // objects".
        for (int n : {0, 1, 3}) {
            SCOPED_TRACE(std::string(call.op) + " x" + std::to_string(n));
            fake_->deliveries = n;
            capture_.clear();
            // The two sinks are shared by all rows and would otherwise add up over the runs.
            paths_.got.clear();
            instances_.got.clear();
            call.run(*provider_);
            std::vector<std::string> expected = {call.entry};
            // Uses the same value(i) as the fake, so the expected text and the delivered path
            // cannot drift apart.
            for (int i = 1; i <= n; ++i) expected.push_back("deliver(" + FakeProvider::value(i).str() + ")");
            expected.push_back("returned " + std::to_string(n) + " object" + (n == 1 ? "" : "s") + " from " +
                               call.op + "()");
            EXPECT_EQ(lines(), expected);
            // Each call writes to one of the two sinks and the other stays empty, so the sum shows
            // that all n values were passed on.
            EXPECT_EQ(paths_.got.size() + instances_.got.size(), static_cast<size_t>(n));
        }
    }
}

// These calls have nothing to count, so their return line carries no number. The rows also fix how
// flags and names are printed: a bool as 0 or 1, a class name in quotes.
TEST_F(LoggedProviderTest, CallsWithoutASinkLogEntryAndReturn) {
    const Call calls[] = {
        {"modifyInstance", [&](auto& lp) { lp.modifyInstance(ctx_, path_, instance_, nullptr); },
         "modifyInstance(" + p() + ")", nullptr},
        {"deleteInstance", [&](auto& lp) { lp.deleteInstance(ctx_, path_); }, "deleteInstance(" + p() + ")", nullptr},
        {"authorizeFilter", [&](auto& lp) { lp.authorizeFilter(ctx_, nullptr, "ORN_FwIndication", path_, "root"); },
         "authorizeFilter(classname=\"ORN_FwIndication\", path=" + p() + ", user=root)", nullptr},
        {"mustPoll", [&](auto& lp) { lp.mustPoll(ctx_, nullptr, "C", path_); },
         "mustPoll(classname=\"C\", path=" + p() + ")", nullptr},
        {"activateFilter", [&](auto& lp) { lp.activateFilter(ctx_, nullptr, "C", path_, true); },
         "activateFilter(classname=\"C\", path=" + p() + ", last=1)", nullptr},
        {"deactivateFilter", [&](auto& lp) { lp.deactivateFilter(ctx_, nullptr, "C", path_, false); },
         "deactivateFilter(classname=\"C\", path=" + p() + ", last=0)", nullptr},
        {"enableIndications", [&](auto& lp) { lp.enableIndications(ctx_); }, "enableIndications()", nullptr},
        {"disableIndications", [&](auto& lp) { lp.disableIndications(ctx_); }, "disableIndications()", nullptr},
        {"cleanup", [&](auto& lp) { lp.cleanup(ctx_, true); }, "cleanup(terminating=1)", nullptr},
        {"cleanup", [&](auto& lp) { lp.cleanup(ctx_, false); }, "cleanup(terminating=0)", nullptr},
    };
    for (const Call& call : calls) {
        SCOPED_TRACE(call.entry);
        capture_.clear();
        call.run(*provider_);
        EXPECT_THAT(lines(), ElementsAre(call.entry, std::string("returned from ") + call.op + "()"));
    }
    // The fake is new for this test, so one recorded call for each row means that each was
    // forwarded exactly once.
    EXPECT_EQ(fake_->calls().size(), std::size(calls));
}

// Lets the inner provider fail and checks both sides: the caller catches an equal status, and the
// log has the entry line followed by one exception line.
TEST_F(LoggedProviderTest, AStatusFromBelowIsLoggedAndRethrownUnchanged) {
    const CmpiStatus status(CMPI_RC_ERR_NOT_FOUND, "no such fan");
    fake_->fail = status;
    MethodSink method;
    CmpiCpp::CmpiArgs noArgs;
    // The labels are the literal text expected in the log; enumInstances is logged there as
    // "enumInstance()".
    const Call calls[] = {
        {"", [&](auto& lp) { lp.enumInstanceNames(ctx_, path_, paths_); }, "", "enumInstanceNames()"},
        {"", [&](auto& lp) { lp.enumInstances(ctx_, path_, nullptr, instances_); }, "", "enumInstance()"},
        {"", [&](auto& lp) { lp.getInstance(ctx_, path_, nullptr, instances_); }, "", "getInstance()"},
        {"", [&](auto& lp) { lp.deleteInstance(ctx_, path_); }, "", "deleteInstance()"},
        {"", [&](auto& lp) { lp.invokeMethod(ctx_, path_, "PerformWork", noArgs, method); }, "", "invokeMethod()"},
        {"", [&](auto& lp) { lp.associators(ctx_, path_, "", "", "", "", nullptr, instances_); }, "",
         "associators()"},
        {"", [&](auto& lp) { lp.referenceNames(ctx_, path_, "", "", paths_); }, "", "referenceNames()"},
        {"", [&](auto& lp) { lp.enableIndications(ctx_); }, "", "enableIndications()"},
        {"", [&](auto& lp) { lp.unloadOK(ctx_); }, "", "unloadOK()"},
        {"", [&](auto& lp) { lp.cleanup(ctx_, false); }, "", "cleanup()"},
    };
    for (const Call& call : calls) {
        SCOPED_TRACE(call.label);
        capture_.clear();
        try {
            call.run(*provider_);
            // Raises no exception in googletest's default mode, so a call that returns normally is
            // reported and the line checks still run.
            ADD_FAILURE() << "nothing thrown";
        } catch (const CmpiStatus& thrown) {
            EXPECT_EQ(thrown, status);
        }
        std::vector<std::string> got = lines();
        // An assertion that ends the test, since got[1] below would be out of range if a line were
        // lacking.
        ASSERT_EQ(got.size(), 2u);  // the entry line, then the exception line: no return line
        EXPECT_EQ(got[1], std::string(call.label) + " exception: " + status.str());
    }

    // Other exceptions pass unlogged.
    fake_->fail.reset();
    // `fail` has to be reset before this, because the fake tests it first and would throw the
    // status again.
    fake_->failWithRuntimeError = true;
    capture_.clear();
    EXPECT_THROW(provider_->enumInstanceNames(ctx_, path_, paths_), std::runtime_error);
    // A std::runtime_error leaves neither an exception line nor a return line, so the log stops at
    // the entry line.
    EXPECT_THAT(lines(), ElementsAre("enumInstanceNames(" + p() + ")"));
}

// Covers the two ways a secret is hidden: by the name of the value, as for Password and
// SessionToken, and by its content, as for the user part of a URL.
TEST_F(LoggedProviderTest, InvokeMethodLineShowsArgumentsButNoSecrets) {
    CmpiCpp::CmpiArgs args = CmpiCpp::makeCmpiArgs(fwtest::broker());
    // The percent signs must come out as they went in, which they would not if the text were used
    // as a format string.
    args.addArg("User", std::string("a%sb%n"));
    args.addArg("Password", std::string("hunter2"));
    args.addArg("Uri", std::string("http://bob:pw@depot.example/fw.tgz"));
    // Delivers one named output value and one unnamed value, so both forms of the deliver line
    // appear.
    fake_->methodResults = [](CmpiCpp::CmpiMethodResult& r) {
        r.deliver(CmpiName("SessionToken"), std::string("abc123"));
        r.deliver(CMPIUint32(0));
    };
    MethodSink sink;
    provider_->invokeMethod(ctx_, path_, "Login", args, sink);
    EXPECT_THAT(lines(), ElementsAre("invokeMethod(path=" + p() +
                                         ", methodName=\"Login\", User=a%sb%n, Password=********, "
                                         "Uri=http://***@depot.example/fw.tgz)",
                                     "deliver(SessionToken=[string]********)", "deliver([uint32]0)",
                                     "returned from invokeMethod()"));
    // The caller's sink gets the values themselves.
    EXPECT_THAT(sink.got, ElementsAre("SessionToken=5632:abc123", "160:0"));

    capture_.clear();
    // Without the callback nothing is delivered, so the log goes straight from the entry line to
    // the return line.
    fake_->methodResults = nullptr;
    // An argument list made without a broker is empty, and the entry line then ends after the
    // method name.
    provider_->invokeMethod(ctx_, path_, "PerformWork", CmpiCpp::CmpiArgs(), sink);
    EXPECT_THAT(lines(), ElementsAre("invokeMethod(path=" + p() + ", methodName=\"PerformWork\")",
                                     "returned from invokeMethod()"));
}

// What the decorator cannot print never fails the call: a key the object manager counts but
// cannot give is left out of the path's text, and a path whose text cannot be made at all is
// logged as unprintable while the call goes on.
TEST_F(LoggedProviderTest, APathItCannotPrintFailsNoCall) {
    // The two paths differ in the status of the key read alone: the first is a key that is not
    // there, the second a real failure to read.
    const KeyCountingPath absentKey(CMPI_RC_ERR_NO_SUCH_PROPERTY);
    const KeyCountingPath unreadable(CMPI_RC_ERR_FAILED);
    MethodSink sink;
    provider_->invokeMethod(ctx_, absentKey.path(), "PostStatus", CmpiCpp::CmpiArgs(), sink);
    provider_->invokeMethod(ctx_, unreadable.path(), "PostStatus", CmpiCpp::CmpiArgs(), sink);
    provider_->getInstance(ctx_, unreadable.path(), nullptr, instances_);
    // The inner provider got all three calls, including the two whose path could not be turned
    // into text.
    EXPECT_THAT(fake_->calls(), ElementsAre("invokeMethod PostStatus", "invokeMethod PostStatus", "getInstance"));
    const std::string unprintable = "<unprintable: CMPI_RC_ERR_FAILED>";
    // The first call prints its path as plain "X", with the key left out. For the other two, the
    // message about the value comes before the entry line, which then shows the placeholder.
    // getInstance returns 0 objects because the fake's deliveries is 0 by default.
    EXPECT_THAT(lines(), ElementsAre("invokeMethod(path=X, methodName=\"PostStatus\")", "returned from invokeMethod()",
                                     "a value of this call cannot be printed for its log line: CMPI_RC_ERR_FAILED",
                                     "invokeMethod(path=" + unprintable + ", methodName=\"PostStatus\")",
                                     "returned from invokeMethod()",
                                     "a value of this call cannot be printed for its log line: CMPI_RC_ERR_FAILED",
                                     "getInstance(" + unprintable + ")", "returned 0 objects from getInstance()"));
}

// Checks that the number passes through unchanged and that the log shows its name.
TEST_F(LoggedProviderTest, UnloadOKNamesTheInnerAnswer) {
    // 3 has no name, so its line ends right after the comma and the space.
    const std::pair<int, const char*> answers[] = {{0, "okToUnload"}, {1, "doNotUnloadNow"}, {2, "neverUnload"}, {3, ""}};
    for (auto [answer, name] : answers) {
        capture_.clear();
        fake_->unloadAnswer = answer;
        EXPECT_EQ(provider_->unloadOK(ctx_), answer);
        EXPECT_THAT(lines(), ElementsAre("unloadOK()", std::string("returned from unloadOK, ") + name));
    }
}

TEST_F(LoggedProviderTest, GetBrokerIsTheInnerOnesAndUnlogged) {
    // Only its address is compared; the empty broker has no functions to call.
    static const CMPIBroker other{};
    fake_->broker = &other;
    EXPECT_EQ(provider_->getBroker(), &other);
    // The empty log holds because SetUp cleared the lines of the construction.
    EXPECT_THAT(lines(), IsEmpty());
}

// Goes through the three lifetime events in turn: destroying the fixture's decorator, building a
// new one, and a construction that fails in the factory.
TEST_F(LoggedProviderTest, ConstructionAndDestructionAreLogged) {
    capture_.clear();
    // The counter runs on through all tests of the process, so the check below looks at the
    // difference.
    const int destroyedBefore = FakeProvider::destroyed;
    // Destroys the inner provider too, so fake_ dangles from here on and is not used again in this
    // test.
    provider_.reset();
    EXPECT_THAT(lines(), ElementsAre("provider dxtor()", "returned from provider dxtor()"));
    EXPECT_EQ(FakeProvider::destroyed, destroyedBefore + 1);

    capture_.clear();
    // The factory emptied nextProvider during SetUp, so a second construction needs a new
    // provider.
    nextProvider = new FakeProvider;
    provider_ = std::make_unique<ORN::LoggedProvider>(fwtest::broker(), logger_, &fakeFactory);
    EXPECT_THAT(lines(), ElementsAre("provider cxtor()", "returned from provider cxtor()"));

    capture_.clear();
    const CmpiStatus refused(CMPI_RC_ERROR_SYSTEM, "no adapter");
    // The hook runs inside the factory, so the status leaves from the middle of the decorator's
    // constructor. It captures a local by reference, and TearDown clears it before another test
    // could call it.
    factoryHook = [&] { throw refused; };
    try {
        ORN::LoggedProvider failing(fwtest::broker(), logger_, &fakeFactory);
        ADD_FAILURE() << "constructed";
    } catch (const CmpiStatus& thrown) {
        EXPECT_EQ(thrown, refused);
    }
    // The exception line takes the place of the return line. No destructor lines follow, because
    // C++ does not run the destructor of an object whose constructor threw.
    EXPECT_THAT(lines(), ElementsAre("provider cxtor()", "provider cxtor exception: " + refused.str()));
}

// Drives the result sink directly, without a provider, to cover each deliver overload both with
// and without a name.
TEST_F(LoggedProviderTest, MethodResultSinkLogsEveryValueForm) {
    MethodSink inner;
    LoggedMethodResult sink(logger_, inner);
    const CmpiName n("Out");
    CmpiCpp::CmpiArray array = CmpiCpp::makeCmpiArray(fwtest::broker(), 2, CMPI_uint16);
    array.setElementAt(0, CmpiCpp::CmpiData(CMPIUint16(1)));
    array.setElementAt(1, CmpiCpp::CmpiData(CMPIUint16(2)));
    const std::string obj = path_.str();
    // Pairs a delivery with the one line it has to log. The order matters, because the lines and
    // some stored values are checked by position.
    struct Form {
        std::function<void()> deliver;
        std::string line;
    };
    // The casts and suffixes choose the overload, and the type in the line proves which one ran:
    // 4000000000u is logged as uint32 and -7 as sint32. Several values sit at the edge of their
    // range, such as 65535 and 18446744073709551615, to show a wrong conversion.
    const Form forms[] = {
        {[&] { sink.deliver(CmpiCpp::CmpiData(CMPIUint16(7))); }, "deliver([uint16]7)"},
        {[&] { sink.deliver(CmpiCpp::CmpiData(array)); }, "deliver([uint16 array]{1,2})"},
        {[&] { sink.deliver((unsigned char)200); }, "deliver([uint8]200)"},
        {[&] { sink.deliver((signed char)-5); }, "deliver([sint8]-5)"},
        {[&] { sink.deliver((unsigned short)65535); }, "deliver([uint16]65535)"},
        {[&] { sink.deliver((short)-2); }, "deliver([sint16]-2)"},
        {[&] { sink.deliver(4000000000u); }, "deliver([uint32]4000000000)"},
        {[&] { sink.deliver(-7); }, "deliver([sint32]-7)"},
        {[&] { sink.deliver(18446744073709551615ull); }, "deliver([uint64]18446744073709551615)"},
        {[&] { sink.deliver(-9000000000ll); }, "deliver([sint64]-9000000000)"},
        {[&] { sink.deliver(1.5f); }, "deliver([real32]1.500000)"},
        {[&] { sink.deliver(-0.25); }, "deliver([real64]-0.250000)"},
        {[&] { sink.deliver(true); }, "deliver([bool]1)"},
        {[&] { sink.deliver("text %d"); }, "deliver([char*]text %d)"},
        {[&] { sink.deliver(std::string("ftp://u:p@h/x")); }, "deliver([string]ftp://***@h/x)"},
        {[&] { sink.deliver(path_); }, "deliver([obj]" + obj + ")"},
        {[&] { sink.deliver(n, CmpiCpp::CmpiData(std::string("v"))); }, "deliver(Out=[string]v)"},
        {[&] { sink.deliver(n, (unsigned char)1); }, "deliver(Out=[uint8]1)"},
        {[&] { sink.deliver(n, (signed char)-1); }, "deliver(Out=[sint8]-1)"},
        {[&] { sink.deliver(n, (unsigned short)2); }, "deliver(Out=[uint16]2)"},
        {[&] { sink.deliver(n, (short)-3); }, "deliver(Out=[sint16]-3)"},
        {[&] { sink.deliver(n, 4u); }, "deliver(Out=[uint32]4)"},
        {[&] { sink.deliver(n, -5); }, "deliver(Out=[sint32]-5)"},
        {[&] { sink.deliver(n, 6ull); }, "deliver(Out=[uint64]6)"},
        {[&] { sink.deliver(n, -7ll); }, "deliver(Out=[sint64]-7)"},
        {[&] { sink.deliver(n, 0.5f); }, "deliver(Out=[real32]0.500000)"},
        {[&] { sink.deliver(n, 2.0); }, "deliver(Out=[real64]2.000000)"},
        {[&] { sink.deliver(n, false); }, "deliver(Out=[bool]0)"},
        {[&] { sink.deliver(n, "c"); }, "deliver(Out=[char*]c)"},
        {[&] { sink.deliver(n, std::string("s")); }, "deliver(Out=[string]s)"},
        {[&] { sink.deliver(n, path_); }, "deliver(Out=[obj]" + obj + ")"},
        {[&] { sink.deliver(CmpiName("ApiKey"), 1234u); }, "deliver(ApiKey=[uint32]********)"},
    };
    // Collected while the rows run, so the whole log is compared at once and a surplus line would
    // fail as well.
    std::vector<std::string> expected;
    for (const Form& form : forms) {
        form.deliver();
        expected.push_back(form.line);
    }
    EXPECT_THAT(lines(), ElementsAreArray(expected));
    // The sink counts named, unnamed and masked values alike, one for each delivery.
    EXPECT_EQ(sink.size(), static_cast<int>(std::size(forms)));
    // The wrapped sink receives each value once, including those masked in the log.
    EXPECT_EQ(inner.got.size(), std::size(forms));
    // Index 2 is the third row, the unsigned char 200. Rows put in before it would shift the
    // index.
    EXPECT_EQ(inner.got[2], "128:200");  // each value keeps its CIM type
    // Index 31 is the last of the 32 rows. The log shows asterisks for ApiKey, while the caller's
    // sink holds 1234.
    EXPECT_EQ(inner.got[31], "ApiKey=160:1234");
}

// The count covers accepted values only, so a return line built from it does not claim a value
// that the caller never got.
TEST_F(LoggedProviderTest, AValueTheCallersSinkRefusesIsNotCounted) {
    ThrowingPathSink refusing;
    LoggedObjectPathResult sink(logger_, refusing);
    // The wrapped sink's status must come out of the logging sink instead of being swallowed
    // there.
    EXPECT_THROW(sink.deliver(path_), CmpiStatus);
    // With one delivery tried and refused, the count stays at 0, so it cannot be raised for good
    // before the inner sink has accepted the value.
    EXPECT_EQ(sink.size(), 0);
}

}  // namespace
