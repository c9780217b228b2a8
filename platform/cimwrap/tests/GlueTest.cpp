// The MI glue: a provider object serves the object manager through the four CMPI MI
// structures, and no C++ exception crosses into C.
#include "TestSupport.h"

#include <functional>
#include <stdexcept>

using namespace CmpiCpp;

namespace {

// A provider whose every operation runs `action` and then answers something small.
class TestProvider : public CmpiInstanceProvider,
                     public CmpiMethodProvider,
                     public CmpiAssociationProvider,
                     public CmpiIndicationProvider {
public:
    // The broker is borrowed: the provider only keeps the pointer, so the broker has to outlive
    // it.
    explicit TestProvider(const CMPIBroker* b) : broker_(b) {}
    const CMPIBroker* getBroker() override { return broker_; }

    // Runs inside note() and unloadOK(), so one assignment makes every operation throw. It starts
    // as an empty lambda rather than an empty std::function, because calling the latter throws
    // std::bad_function_call and the glue would report that as a failed operation.
    std::function<void()> action = [] {};
    // What unloadOK() answers: 0 lets the cleanup go ahead, 1 comes back as CMPI_RC_DO_NOT_UNLOAD
    // and 2 as CMPI_RC_NEVER_UNLOAD.
    int unloadAnswer = 0;
    // Counts the calls of cleanup(), including those that end in an exception.
    int cleanups = 0;
    bool lastCleanupTerminating = false;
    std::vector<std::string> calls;
    // Set by mustPoll() alone; the other operations leave it as it was.
    std::string lastPath;

    // The action comes first, so a throwing action takes the place of the answer.
    int unloadOK(const CmpiContext&) override {
        action();
        return unloadAnswer;
    }
    // Kept apart from `action`, so a test can let unloadOK() agree and still make the cleanup
    // itself fail.
    std::function<void()> cleanupAction = [] {};
    // Both records are made before cleanupAction runs, so a cleanup that throws is still counted.
    void cleanup(const CmpiContext&, bool terminating) override {
        ++cleanups;
        lastCleanupTerminating = terminating;
        cleanupAction();
    }

    // note() comes before the first delivery here and in the other operations, so a throwing
    // action leaves nothing in the result. The two paths differ only in their key, which lets a
    // test check the order of delivery.
    void enumInstanceNames(const CmpiContext&, const CmpiObjectPath& path, CmpiObjectPathResult& r) override {
        note("enumInstanceNames");
        r.deliver(keyed(path, "1"));
        r.deliver(keyed(path, "2"));
    }
    void enumInstances(const CmpiContext&, const CmpiObjectPath& path, const char**, CmpiInstanceResult& r) override {
        note("enumInstances");
        CmpiInstance i = makeCmpiInstance(broker_, keyed(path, "1"));
        i.addProperty("DeviceID", "1");
        r.deliver(i);
    }
    void getInstance(const CmpiContext&, const CmpiObjectPath& path, const char**, CmpiInstanceResult& r) override {
        note("getInstance");
        r.deliver(makeCmpiInstance(broker_, path));
    }
    // The new instance is left unread because operations() passes a null one; the path is handed
    // back as the created name.
    void createInstance(const CmpiContext&, const CmpiObjectPath& path, const CmpiInstance&,
                        CmpiObjectPathResult& r) override {
        note("createInstance");
        r.deliver(path);
    }
    void modifyInstance(const CmpiContext&, const CmpiObjectPath&, const CmpiInstance&, const char**) override {
        note("modifyInstance");
    }
    void deleteInstance(const CmpiContext&, const CmpiObjectPath&) override { note("deleteInstance"); }
    void execQuery(const CmpiContext&, const CmpiObjectPath&, const std::string& q, const std::string& l,
                   CmpiObjectPathResult&) override {
        note("execQuery " + q + " " + l);
    }
    // Answers in both ways a method can: the named value becomes the output argument "Job", the
    // unnamed one the return value in the result sink. The cast picks the unsigned 32-bit type,
    // which the test checks as CMPI_uint32.
    void invokeMethod(const CmpiContext&, const CmpiObjectPath& path, const CmpiName& method, const CmpiArgs& in,
                      CmpiMethodResult& r) override {
        note("invokeMethod " + method.str() + " " + std::to_string(in.getArgCount()));
        r.deliver(CmpiName("Job"), path);
        r.deliver(static_cast<CMPIUint32>(0));
    }
    // Puts the four names in a fixed order with bars between them, so swapped arguments show. A
    // name the caller gave as null appears as an empty field.
    void associators(const CmpiContext&, const CmpiObjectPath&, const CmpiName& assocClass,
                     const CmpiName& resultClass, const CmpiName& role, const CmpiName& resultRole, const char**,
                     CmpiInstanceResult&) override {
        note("associators " + assocClass.str() + "|" + resultClass.str() + "|" + role.str() + "|" + resultRole.str());
    }
    void associatorNames(const CmpiContext&, const CmpiObjectPath&, const CmpiName&, const CmpiName&,
                         const CmpiName&, const CmpiName&, CmpiObjectPathResult&) override {
        note("associatorNames");
    }
    void references(const CmpiContext&, const CmpiObjectPath&, const CmpiName&, const CmpiName&, const char**,
                    CmpiInstanceResult&) override {
        note("references");
    }
    void referenceNames(const CmpiContext&, const CmpiObjectPath&, const CmpiName&, const CmpiName&,
                        CmpiObjectPathResult&) override {
        note("referenceNames");
    }
    void authorizeFilter(const CmpiContext&, const _CMPISelectExp*, const std::string& cls, const CmpiObjectPath&,
                         const std::string& user) override {
        note("authorizeFilter " + cls + " " + user);
    }
    // The filter is tested for null and never dereferenced, since a test may pass a pointer to
    // something that is no select expression. The path is kept as text, to be compared after the
    // call has returned.
    void mustPoll(const CmpiContext&, const _CMPISelectExp* filter, const std::string& className,
                  const CmpiObjectPath& path) override {
        note("mustPoll " + className + (filter ? " filter" : ""));
        lastPath = path.str();
    }
    void activateFilter(const CmpiContext&, const _CMPISelectExp*, const std::string&, const CmpiObjectPath&,
                        bool flag) override {
        note(std::string("activateFilter ") + (flag ? "1" : "0"));
    }
    void deactivateFilter(const CmpiContext&, const _CMPISelectExp*, const std::string&, const CmpiObjectPath&,
                          bool flag) override {
        note(std::string("deactivateFilter ") + (flag ? "1" : "0"));
    }
    void enableIndications(const CmpiContext&) override { note("enableIndications"); }
    void disableIndications(const CmpiContext&) override { note("disableIndications"); }

private:
    // Records before it acts, so the call stays in the list even when the action throws.
    void note(const std::string& call) {
        calls.push_back(call);
        action();
    }
    // The key is added to a local copy because the caller's path is const. With id "2" the
    // fixture's path prints as root/vtq:ORN_Fan.DeviceID="2".
    CmpiObjectPath keyed(const CmpiObjectPath& path, const char* id) {
        CmpiObjectPath p = path;
        p.addKey("DeviceID", id);
        return p;
    }
    const CMPIBroker* broker_;
};

// A provider that overrides nothing but what it must.
struct BareProvider : CmpiInstanceProvider, CmpiMethodProvider, CmpiAssociationProvider, CmpiIndicationProvider {
    // With a null broker the glue has nothing to make a message string with, so statuses from this
    // provider carry a code alone.
    const CMPIBroker* getBroker() override { return nullptr; }
};

// Each test gets its own request objects, but all calls within one test share them: deliveries and
// the done mark of earlier calls are still in `result` when later calls run.
class GlueTest : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        ctx = fakeBroker.newContext();
        result = fakeBroker.newResult();
        CMPIStatus st{};
        // The path has no keys; a DeviceID in an answer was put there by the provider.
        path = fakeBroker.cmpi()->eft->newObjectPath(fakeBroker.cmpi(), "root/vtq", "ORN_Fan", &st);
        in = fakeBroker.cmpi()->eft->newArgs(fakeBroker.cmpi(), &st);
        out = fakeBroker.cmpi()->eft->newArgs(fakeBroker.cmpi(), &st);
    }
    // The test owns what it took from the broker, so each object is released here, before the base
    // class tears down.
    void TearDown() override {
        ctx->ft->release(ctx);
        result->ft->release(result);
        path->ft->release(path);
        in->ft->release(in);
        out->ft->release(out);
        BindingTest::TearDown();
    }

    // Every MI operation of the four structures, called as an object manager calls it.
    std::vector<std::pair<const char*, std::function<CMPIStatus(CmpiProvider&)>>> operations() {
        // The four helpers go from the common base to one interface. A provider without that
        // interface makes the cast throw std::bad_cast in the test itself, outside the glue, so a
        // provider used with operations() has to implement all four.
        auto im = [](CmpiProvider& p) { return dynamic_cast<CmpiInstanceProvider&>(p).getInstanceMI(); };
        auto am = [](CmpiProvider& p) { return dynamic_cast<CmpiAssociationProvider&>(p).getAssociationMI(); };
        auto mm = [](CmpiProvider& p) { return dynamic_cast<CmpiMethodProvider&>(p).getMethodMI(); };
        auto nm = [](CmpiProvider& p) { return dynamic_cast<CmpiIndicationProvider&>(p).getIndicationMI(); };
        const CMPIInstance* noInstance = nullptr;
        // The order is part of the contract: the success test compares the recorded calls and the
        // deliveries with it position by position, so a new entry needs its counterpart there. The
        // lambdas copy the helpers but reach ctx, result and path through `this`, so the list must
        // not be used after the fixture is gone.
        return {
            {"enumerateInstanceNames", [=, this](CmpiProvider& p) { auto* mi = im(p); return mi->ft->enumerateInstanceNames(mi, ctx, result, path); }},
            {"enumerateInstances", [=, this](CmpiProvider& p) { auto* mi = im(p); return mi->ft->enumerateInstances(mi, ctx, result, path, nullptr); }},
            {"getInstance", [=, this](CmpiProvider& p) { auto* mi = im(p); return mi->ft->getInstance(mi, ctx, result, path, nullptr); }},
            {"createInstance", [=, this](CmpiProvider& p) { auto* mi = im(p); return mi->ft->createInstance(mi, ctx, result, path, noInstance); }},
            {"modifyInstance", [=, this](CmpiProvider& p) { auto* mi = im(p); return mi->ft->modifyInstance(mi, ctx, result, path, noInstance, nullptr); }},
            {"deleteInstance", [=, this](CmpiProvider& p) { auto* mi = im(p); return mi->ft->deleteInstance(mi, ctx, result, path); }},
            {"execQuery", [=, this](CmpiProvider& p) { auto* mi = im(p); return mi->ft->execQuery(mi, ctx, result, path, "select", "WQL"); }},
            {"invokeMethod", [=, this](CmpiProvider& p) { auto* mi = mm(p); return mi->ft->invokeMethod(mi, ctx, result, path, "PerformWork", in, out); }},
            {"associators", [=, this](CmpiProvider& p) { auto* mi = am(p); return mi->ft->associators(mi, ctx, result, path, "A", nullptr, "R", nullptr, nullptr); }},
            {"associatorNames", [=, this](CmpiProvider& p) { auto* mi = am(p); return mi->ft->associatorNames(mi, ctx, result, path, nullptr, nullptr, nullptr, nullptr); }},
            {"references", [=, this](CmpiProvider& p) { auto* mi = am(p); return mi->ft->references(mi, ctx, result, path, nullptr, nullptr, nullptr); }},
            {"referenceNames", [=, this](CmpiProvider& p) { auto* mi = am(p); return mi->ft->referenceNames(mi, ctx, result, path, nullptr, nullptr); }},
            {"authorizeFilter", [=, this](CmpiProvider& p) { auto* mi = nm(p); return mi->ft->authorizeFilter(mi, ctx, nullptr, "ORN_Alert", path, "root"); }},
            {"mustPoll", [=, this](CmpiProvider& p) { auto* mi = nm(p); return mi->ft->mustPoll(mi, ctx, nullptr, "ORN_Alert", path); }},
            {"activateFilter", [=, this](CmpiProvider& p) { auto* mi = nm(p); return mi->ft->activateFilter(mi, ctx, nullptr, "ORN_Alert", path, 1); }},
            {"deActivateFilter", [=, this](CmpiProvider& p) { auto* mi = nm(p); return mi->ft->deActivateFilter(mi, ctx, nullptr, "ORN_Alert", path, 0); }},
            {"enableIndications", [=, this](CmpiProvider& p) { auto* mi = nm(p); return mi->ft->enableIndications(mi, ctx); }},
            {"disableIndications", [=, this](CmpiProvider& p) { auto* mi = nm(p); return mi->ft->disableIndications(mi, ctx); }},
        };
    }

    CMPIContext* ctx = nullptr;
    CMPIResult* result = nullptr;
    CMPIObjectPath* path = nullptr;
    CMPIArgs* in = nullptr;
    CMPIArgs* out = nullptr;
};

TEST_F(GlueTest, ExceptionsBecomeStatuses) {
    struct Thrown {
        const char* what;
        std::function<void()> thrower;
        CMPIrc rc;
        std::string message;
    };
    const Thrown kinds[] = {
        {"CmpiStatus", [] { throw CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND, "no such method"); },
         CMPI_RC_ERR_METHOD_NOT_FOUND, "no such method"},
        {"CmpiStatus without message", [] { throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND); }, CMPI_RC_ERR_NOT_FOUND,
         "<none>"},
        {"std::runtime_error", [] { throw std::runtime_error("disk gone"); }, CMPI_RC_ERR_FAILED, "disk gone"},
        {"int", [] { throw 42; }, CMPI_RC_ERR_FAILED, "unknown exception"},
    };
    for (const auto& kind : kinds) {
        TestProvider provider(fakeBroker.cmpi());
        provider.action = kind.thrower;
        for (auto& [name, op] : operations()) {
            CMPIStatus st = op(provider);
            EXPECT_EQ(st.rc, kind.rc) << kind.what << " from " << name;
            EXPECT_EQ(takeMessage(st), kind.message) << kind.what << " from " << name;
        }
        // The sink serves all rows and operations, so a single call that wrongly ended with done
        // would show up here and in every later row.
        EXPECT_FALSE(fake::Broker::done(result)) << "a failed call is not marked done";
    }
}

TEST_F(GlueTest, SuccessfulCallsReachTheProviderAndEndWithDone) {
    TestProvider provider(fakeBroker.cmpi());
    for (auto& [name, op] : operations()) {
        CMPIStatus st = op(provider);
        EXPECT_EQ(st.rc, CMPI_RC_OK) << name;
    }
    EXPECT_TRUE(fake::Broker::done(result));
    // These are the provider's names for the calls, in the order of operations(). "A||R|" comes
    // from the arguments "A", null, "R", null; mustPoll has no " filter" after it because the
    // filter passed was null.
    const std::vector<std::string> expected = {
        "enumInstanceNames", "enumInstances",    "getInstance",        "createInstance",
        "modifyInstance",    "deleteInstance",   "execQuery select WQL", "invokeMethod PerformWork 0",
        "associators A||R|", "associatorNames",  "references",         "referenceNames",
        "authorizeFilter ORN_Alert root", "mustPoll ORN_Alert", "activateFilter 1", "deactivateFilter 0",
        "enableIndications", "disableIndications"};
    EXPECT_EQ(provider.calls, expected);

    // What the answers delivered, in order: two names, one instance, one instance, the created
    // path, the method's return value.
    const auto& got = fake::Broker::deliveries(result);
    // Fatal on a mismatch, because the lines below index into the list. The six are 2 + 1 + 1 + 1
    // + 1; the "Job" argument is not among them, as it went to `out`.
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0].kind, fake::Delivery::Path);
    EXPECT_EQ(CmpiData(got[1].value.data()).str(), R"(root/vtq:ORN_Fan.DeviceID="2")");
    EXPECT_EQ(got[2].kind, fake::Delivery::Instance);
    EXPECT_EQ(CmpiData(got[2].value.data()).getInstance().getProperty("DeviceID").getString(), "1");
    EXPECT_EQ(got[5].kind, fake::Delivery::Data);
    EXPECT_EQ(got[5].value.type, CMPI_uint32);
    // The provider delivered a path under this name, so the argument arrives as a reference.
    EXPECT_EQ(CmpiArgs(out).getArg("Job").getType(), CMPI_ref);
}

// mustPoll as a 2.1 object manager calls it: the result after the context.
using MustPoll210 = CMPIStatus (*)(CMPIIndicationMI*, const CMPIContext*, const CMPIResult*, const CMPISelectExp*,
                                   const char*, const CMPIObjectPath*);

TEST_F(GlueTest, MustPollTakesTheLayoutOfTheBrokersVersion) {
    // Stands in for a select expression: the glue passes it on and never reads it.
    const auto* filter = reinterpret_cast<const CMPISelectExp*>(&fakeBroker);
    // Whatever a register holds after a 2.0 call's last argument: never to be read.
    const auto* poison = reinterpret_cast<const CMPIObjectPath*>(uintptr_t{0x10});
    // `call` receives the sink in every case, though the two 2.0 cases leave it unused.
    struct Case {
        const char* what;
        CMPIVersion version;
        std::function<CMPIStatus(CMPIIndicationMI*, const CMPIResult*)> call;
        bool done;  // only the 2.1 layout has a result to end
    };
    const Case cases[] = {
        {"2.0, five arguments", 200,
         [&](CMPIIndicationMI* mi, const CMPIResult*) { return mi->ft->mustPoll(mi, ctx, filter, "ORN_Alert", path); }, false},
        {"2.0, a stray sixth", 200,
         [&](CMPIIndicationMI* mi, const CMPIResult*) {
             // The MI table declares the five-argument form, so the six-argument call needs a
             // cast. Going through void (*)() avoids GCC's warning about casts between unlike
             // function types.
             auto f = reinterpret_cast<MustPoll210>(reinterpret_cast<void (*)()>(mi->ft->mustPoll));
             // Each 2.0 argument stays in its own position and is only relabelled: the filter sits
             // where 2.1 has the result, the class name where it has the filter, the path where it
             // has the class name. Glue that took this for a 2.1 call would use the poison pointer
             // as the path.
             return f(mi, ctx, reinterpret_cast<const CMPIResult*>(filter),
                      reinterpret_cast<const CMPISelectExp*>("ORN_Alert"), reinterpret_cast<const char*>(path), poison);
         },
         false},
        {"2.1, with the result", 210,
         [&](CMPIIndicationMI* mi, const CMPIResult* sink) {
             auto f = reinterpret_cast<MustPoll210>(reinterpret_cast<void (*)()>(mi->ft->mustPoll));
             return f(mi, ctx, sink, filter, "ORN_Alert", path);
         },
         true},
    };
    for (const Case& c : cases) {
        fake::Broker broker;
        // Set before the provider exists, so the glue sees this version whenever it asks for it.
        broker.setVersion(c.version);
        // A sink for each case, since a done mark left by one case would spoil the check in the
        // next.
        CMPIResult* sink = broker.newResult();
        TestProvider provider(broker.cmpi());
        CMPIStatus st = c.call(provider.getIndicationMI(), sink);
        EXPECT_EQ(st.rc, CMPI_RC_OK) << c.what;
        // The text proves the positions: the class name was read from its own slot, and " filter"
        // shows that a non-null filter arrived.
        EXPECT_EQ(provider.calls, std::vector<std::string>{"mustPoll ORN_Alert filter"}) << c.what;
        EXPECT_EQ(provider.lastPath, "root/vtq:ORN_Fan") << c.what;
        EXPECT_EQ(fake::Broker::done(sink), c.done) << c.what;
        // Released while the broker that made it is still alive; that broker goes at the end of
        // this pass.
        sink->ft->release(sink);
    }
}

TEST_F(GlueTest, OperationsNotOverriddenAreNotSupported) {
    BareProvider provider;
    for (auto& [name, op] : operations()) {
        CMPIStatus st = op(provider);
        // The defaults for switching indications on and off succeed, while every other default
        // refuses. The names are char pointers, so they are turned into strings to compare text
        // instead of addresses.
        const bool quiet = std::string(name) == "enableIndications" || std::string(name) == "disableIndications";
        EXPECT_EQ(st.rc, quiet ? CMPI_RC_OK : CMPI_RC_ERR_NOT_SUPPORTED) << name;
        EXPECT_EQ(st.msg, nullptr) << "no broker, no message string: " << name;
    }
}

TEST_F(GlueTest, CleanupAsksUnloadOKAndCleansUpOnTheLastReference) {
    struct Case {
        int answer;
        bool terminating;
        CMPIrc rc;
    };
    // The last two rows give the same answer, 2, and differ only in `terminating`, which turns the
    // refusal into a success.
    const Case cases[] = {
        {0, false, CMPI_RC_OK},
        {1, false, CMPI_RC_DO_NOT_UNLOAD},
        {2, false, CMPI_RC_NEVER_UNLOAD},
        {2, true, CMPI_RC_OK},  // terminating: no question asked
    };
    for (const auto& c : cases) {
        TestProvider provider(fakeBroker.cmpi());
        provider.unloadAnswer = c.answer;
        // Two references, one for each MI structure cleaned up below. An accepted cleanup takes
        // the count from 2 to 1 and then to 0; a refused one leaves it at 2 both times.
        provider.incRefcount();
        provider.incRefcount();
        CMPIInstanceMI* imi = provider.getInstanceMI();
        CMPIMethodMI* mmi = provider.getMethodMI();
        CMPIStatus st = imi->ft->cleanup(imi, ctx, c.terminating);
        EXPECT_EQ(st.rc, c.rc) << c.answer << "/" << c.terminating;
        EXPECT_EQ(provider.cleanups, 0) << "one reference is left";
        st = mmi->ft->cleanup(mmi, ctx, c.terminating);
        EXPECT_EQ(st.rc, c.rc);
        const bool released = c.rc == CMPI_RC_OK;
        EXPECT_EQ(provider.cleanups, released ? 1 : 0) << c.answer << "/" << c.terminating;
        EXPECT_EQ(provider.getRefcount(), released ? 0 : 2);
        // The flag is only meaningful if cleanup() ran, which a refusal prevents.
        if (released) {
            EXPECT_EQ(provider.lastCleanupTerminating, c.terminating);
        }
    }
}

// A cleanup that cannot stop the provider (a thread of its own still runs) keeps its reference,
// so the object manager may ask again; the owner's release handler runs once, after the cleanup
// of the last reference returned.
TEST_F(GlueTest, ACleanupThatThrowsKeepsTheReferenceAndOnlyOneThatReturnsReleases) {
    // Static, so the handler below can use it without capturing anything. It outlives the test
    // body, hence the clear() before use.
    static std::vector<CmpiProvider*> released;
    released.clear();
    TestProvider provider(fakeBroker.cmpi());
    provider.setReleaseHandler([](CmpiProvider* p) { released.push_back(p); });
    provider.incRefcount();
    provider.incRefcount();
    bool busy = true;
    // Captures `busy` by reference, so clearing it later makes the same provider's next cleanup
    // succeed.
    provider.cleanupAction = [&] {
        if (busy) throw CmpiStatus(CMPI_RC_DO_NOT_UNLOAD, "still running");
    };
    CMPIInstanceMI* imi = provider.getInstanceMI();
    CMPIMethodMI* mmi = provider.getMethodMI();
    // Drops the count from 2 to 1. As a reference is left, the throwing cleanup is not reached and
    // the call succeeds even though the provider is busy.
    EXPECT_EQ(imi->ft->cleanup(imi, ctx, 1).rc, CMPI_RC_OK);
    EXPECT_EQ(provider.cleanups, 0);
    // This is the last reference, so cleanup() runs and throws; its status comes back and the
    // count has to stay at 1 for the retry.
    CMPIStatus st = mmi->ft->cleanup(mmi, ctx, 1);
    EXPECT_EQ(st.rc, CMPI_RC_DO_NOT_UNLOAD);
    EXPECT_EQ(takeMessage(st), "still running");
    EXPECT_EQ(provider.getRefcount(), 1);
    EXPECT_TRUE(released.empty());
    busy = false;
    EXPECT_EQ(mmi->ft->cleanup(mmi, ctx, 1).rc, CMPI_RC_OK);
    // One attempt that threw and one that returned.
    EXPECT_EQ(provider.cleanups, 2);
    EXPECT_EQ(provider.getRefcount(), 0);
    // Comparing the whole list checks both that the handler got this provider and that it ran just
    // once.
    EXPECT_EQ(released, std::vector<CmpiProvider*>{&provider});
}

TEST_F(GlueTest, CleanupFailureInUnloadOKIsAStatus) {
    TestProvider provider(fakeBroker.cmpi());
    // The action is reached through unloadOK() here, so `terminating` has to be 0 below; when
    // terminating, the question is not asked and nothing would throw.
    provider.action = [] { throw std::logic_error("busy"); };
    CMPIAssociationMI* mi = provider.getAssociationMI();
    CMPIStatus st = mi->ft->cleanup(mi, ctx, 0);
    EXPECT_EQ(st.rc, CMPI_RC_ERR_FAILED);
    EXPECT_EQ(takeMessage(st), "busy");
}

TEST_F(GlueTest, EachMIStructurePointsAtItsInterface) {
    TestProvider provider(fakeBroker.cmpi());
    // With several base classes, the interfaces can lie at different addresses within one object.
    // As hdl is an untyped pointer, it must hold the address of the very interface it will be cast
    // back to, not merely that of the provider.
    EXPECT_EQ(provider.getInstanceMI()->hdl, static_cast<CmpiInstanceProvider*>(&provider));
    EXPECT_EQ(provider.getMethodMI()->hdl, static_cast<CmpiMethodProvider*>(&provider));
    EXPECT_EQ(provider.getAssociationMI()->hdl, static_cast<CmpiAssociationProvider*>(&provider));
    EXPECT_EQ(provider.getIndicationMI()->hdl, static_cast<CmpiIndicationProvider*>(&provider));
    EXPECT_EQ(provider.getInstanceMI()->ft->miVersion, CMPI_VERSION);

    // Pairs the real function table with a null handle: the glue has to notice the missing
    // provider and answer with a status instead of calling through it.
    CMPIInstanceMI broken{nullptr, provider.getInstanceMI()->ft};
    EXPECT_EQ(broken.ft->getInstance(&broken, ctx, result, path, nullptr).rc, CMPI_RC_ERR_INVALID_HANDLE);
}

}  // namespace
