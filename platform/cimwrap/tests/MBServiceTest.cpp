// Up-calls through the broker: answers, failures and what the binding gives back.
#include "TestSupport.h"

#include "logcore/Logger.h"

using namespace CmpiCpp;

namespace {

// Drives CmpiMBService against a fake broker whose hooks, such as onGetInstance and onInvoke, play
// the object manager's side of an up-call. A test installs a hook that returns raw objects and
// sets a status, calls the service, and then checks either the wrapped answer or the code that
// rcOf reports for a failing call. The fixture owns one raw context for the length of a test and
// wraps it anew for each up-call.
class MBServiceTest : public BindingTest {
protected:
    // The base is set up first here and torn down last in TearDown, so the raw context exists only
    // while the broker fixture around it does.
    void SetUp() override {
        BindingTest::SetUp();
        rawCtx = fakeBroker.newContext();
    }
    void TearDown() override {
        rawCtx->ft->release(rawCtx);
        BindingTest::TearDown();
    }

    // An instance made by the broker for an answer, as the object manager makes one.
    static CMPIInstance* brokerInstance(const CMPIBroker* b, const char* cls, const char* id) {
        CMPIStatus st{};
        CMPIObjectPath* p = b->eft->newObjectPath(b, "root/vtq", cls, &st);
        const CMPIValue* text = reinterpret_cast<const CMPIValue*>(id);  // CMPI_chars: the text itself
        p->ft->addKey(p, "Name", text, CMPI_chars);
        CMPIInstance* i = b->eft->newInstance(b, p, &st);
        i->ft->setProperty(i, "Name", text, CMPI_chars);
        // The raw path has no wrapper to release it. The instance passes to the caller: a hook
        // either returns it as its answer or releases it after building a fake::Value from it.
        p->ft->release(p);
        return i;
    }

    Logger logger{"test"};
    CMPIContext* rawCtx = nullptr;
    // Gives a new wrapper over the same raw context at each use; TearDown does the one release of
    // that context.
    CmpiContext ctx() const { return CmpiContext(rawCtx); }
};

// Covers three answers in turn: an instance, an error code from the broker, and the odd pair of no
// instance with an OK status.
TEST_F(MBServiceTest, GetInstance) {
    const CMPIBroker* b = fakeBroker.cmpi();
    fakeBroker.onGetInstance = [b](const CMPIObjectPath* op, CMPIStatus* st) -> CMPIInstance* {
        CMPIStatus s{};
        // The hook chooses its answer by class name, so that one hook serves both the found and
        // the refused case below.
        const std::string cls = op->ft->getClassName(op, &s)->ft->getCharPtr(op->ft->getClassName(op, &s), nullptr);
        *st = CMPIStatus{cls == "ORN_ComputerSystem" ? CMPI_RC_OK : CMPI_RC_ERR_NOT_FOUND, nullptr};
        return cls == "ORN_ComputerSystem" ? brokerInstance(b, "ORN_ComputerSystem", "esx1") : nullptr;
    };
    const CmpiMBService service(broker, logger);
    const CmpiInstance cs =
        service.getInstance(ctx(), makeCmpiObjectPath(broker, "root/vtq", "ORN_ComputerSystem"));
    EXPECT_EQ(cs.getProperty("Name").getString(), "esx1");
    // The code comes from the hook's status here, whereas in the next case the binding has to
    // supply the same code itself.
    EXPECT_EQ(rcOf([&] { service.getInstance(ctx(), makeCmpiObjectPath(broker, "root/vtq", "ORN_Other")); }),
              CMPI_RC_ERR_NOT_FOUND);

    fakeBroker.onGetInstance = [](const CMPIObjectPath*, CMPIStatus* st) -> CMPIInstance* {
        *st = CMPIStatus{CMPI_RC_OK, nullptr};
        return nullptr;
    };
    EXPECT_EQ(rcOf([&] { service.getInstance(ctx(), makeCmpiObjectPath(broker, "root/vtq", "X")); }),
              CMPI_RC_ERR_NOT_FOUND)
        << "no instance and no error is still not found";
}

TEST_F(MBServiceTest, EnumInstancesReadsEveryElement) {
    const CMPIBroker* b = fakeBroker.cmpi();
    fakeBroker.onEnumInstances = [b](const CMPIObjectPath*, CMPIStatus* st) {
        std::vector<fake::Value> items;
        for (const char* id : {"vmk0", "vmk1"}) {
            CMPIInstance* i = brokerInstance(b, "VT_IPProtocolEndpoint", id);
            CMPIValue v;
            v.inst = i;
            // Built from the raw instance before that is released on the next line. The
            // enumeration is read only later, so the item must not depend on i.
            items.emplace_back(&v, CMPI_instance);
            i->ft->release(i);
        }
        *st = CMPIStatus{CMPI_RC_OK, nullptr};
        return fake::Broker::newEnumeration(items);
    };
    const CmpiMBService service(broker, logger);
    std::vector<std::string> names;
    CmpiInstance kept;
    {
        CmpiEnumeration e = service.enumInstances(ctx(), makeCmpiObjectPath(broker, "root/vtq", "VT_IPProtocolEndpoint"));
        while (e.hasNext()) {
            CmpiInstance i = e.getNext();
            names.push_back(i.getProperty("Name").getString());
            // Overwritten in each round, so it ends up as the last element, vmk1.
            kept = i;
        }
        // At the end of the enumeration getNext() fails with a code and does not hand back an
        // empty value, so callers have to ask hasNext() first.
        EXPECT_EQ(rcOf([&] { e.getNext(); }), CMPI_RC_ERR_NOT_FOUND);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"vmk0", "vmk1"}));
    EXPECT_EQ(kept.getProperty("Name").getString(), "vmk1") << "an element outlives the enumeration wrapper";

    fakeBroker.onEnumInstances = [](const CMPIObjectPath*, CMPIStatus* st) -> CMPIEnumeration* {
        *st = CMPIStatus{CMPI_RC_ERR_INVALID_NAMESPACE, nullptr};
        return nullptr;
    };
    // The hook gives no enumeration together with a code of its own, and that code must reach the
    // caller unchanged.
    EXPECT_EQ(rcOf([&] { service.enumInstances(ctx(), makeCmpiObjectPath(broker, "nowhere", "X")); }),
              CMPI_RC_ERR_INVALID_NAMESPACE);
}

TEST_F(MBServiceTest, UpCallAnswersOutliveTheCall) {
    const CMPIBroker* b = fakeBroker.cmpi();
    fakeBroker.onGetInstance = [b](const CMPIObjectPath*, CMPIStatus* st) {
        *st = CMPIStatus{CMPI_RC_OK, nullptr};
        return brokerInstance(b, "ORN_ComputerSystem", "esx1");
    };
    fakeBroker.onEnumInstances = [b](const CMPIObjectPath*, CMPIStatus* st) {
        CMPIInstance* i = brokerInstance(b, "CIM_EthernetPort", "vmnic0");
        CMPIValue v;
        v.inst = i;
        std::vector<fake::Value> items{fake::Value(&v, CMPI_instance)};
        i->ft->release(i);
        *st = CMPIStatus{CMPI_RC_OK, nullptr};
        return fake::Broker::newEnumeration(items);
    };
    const CmpiMBService service(broker, logger);
    // Both wrappers are declared outside the scope and only assigned inside it, so they are still
    // held when the call has ended.
    CmpiInstance system;
    CmpiEnumeration ports;
    {
        fake::Broker::CallScope call;
        system = service.getInstance(ctx(), makeCmpiObjectPath(broker, "root/vtq", "ORN_ComputerSystem"));
        ports = service.enumInstances(ctx(), makeCmpiObjectPath(broker, "root/cimv2", "CIM_EthernetPort"));
    }
    EXPECT_EQ(system.getProperty("Name").getString(), "esx1");
    // An ASSERT, because getNext() on an enumeration without elements would fail and hide the real
    // cause.
    ASSERT_TRUE(ports.hasNext());
    EXPECT_EQ(ports.getNext().getInstance().getProperty("Name").getString(), "vmnic0");
}

TEST_F(MBServiceTest, InvokeMethodPassesArgumentsBothWays) {
    // The hook writes to these locals by reference, so it may run only during this test; the
    // replacement hook further down captures nothing.
    std::string seenUser, seenMethod;
    fakeBroker.onInvoke = [&](const CMPIObjectPath*, const char* method, const CMPIArgs* in, CMPIArgs* out,
                              CMPIStatus* st) {
        seenMethod = method;
        seenUser = CmpiArgs(in).getArg("User").getString();
        // Reason goes into the output list while the uint16 5 below is the return value, so the
        // test can tell the two ways back apart.
        out->ft->addArg(out, "Reason", reinterpret_cast<const CMPIValue*>("granted"), CMPI_chars);
        *st = CMPIStatus{CMPI_RC_OK, nullptr};
        CMPIData d{CMPI_uint16, CMPI_goodValue, {}};
        d.value.uint16 = 5;
        return d;
    };
    const CmpiMBService service(broker, logger);
    CmpiObjectPath target = makeCmpiObjectPath(broker, "root/cimv2", "VMware_UserAuthorizationService");
    target.addKey("Name", "VMware:UserAuthorizationService");
    CmpiArgs in = makeCmpiArgs(broker);
    in.addArg("User", "root");
    // Made without a list of its own. Reason can be read from it after the call, so the service
    // has to supply one.
    CmpiArgs out;
    const CmpiData answer = service.invokeMethod(ctx(), target, "CheckPermissions", in, out);
    EXPECT_EQ(seenMethod, "CheckPermissions");
    EXPECT_EQ(seenUser, "root");
    EXPECT_EQ(answer.getUint16(), 5);
    EXPECT_EQ(out.getArg("Reason").getString(), "granted");

    CmpiArgs existing = makeCmpiArgs(broker);
    existing.addArg("Before", 1u);
    service.invokeMethod(ctx(), target, "CheckPermissions", in, existing);
    // Before was there already and the hook adds Reason, which makes two; replacing the list would
    // leave one.
    EXPECT_EQ(existing.getArgCount(), 2u) << "output arguments are added to a given list";

    fakeBroker.onInvoke = [](const CMPIObjectPath*, const char*, const CMPIArgs*, CMPIArgs*, CMPIStatus* st) {
        *st = CMPIStatus{CMPI_RC_ERR_ACCESS_DENIED, nullptr};
        return CMPIData{CMPI_null, CMPI_nullValue, {}};
    };
    // Uses the form without output arguments and with an empty input list, so a failure is
    // reported the same way when the caller passes neither.
    EXPECT_EQ(rcOf([&] { service.invokeMethod(ctx(), target, "CheckPermissions", CmpiArgs()); }),
              CMPI_RC_ERR_ACCESS_DENIED);
}

TEST_F(MBServiceTest, DeliverIndication) {
    const CmpiMBService service(broker, logger);
    CmpiInstance alert = makeCmpiInstance(broker, makeCmpiObjectPath(broker, "root/vtq", "ORN_AlertIndication"));
    alert.addProperty("EventID", "100");
    alert.addProperty("PerceivedSeverity", static_cast<CMPIUint16>(2));
    service.deliverIndication(ctx(), "root/vtq", alert);
    // An ASSERT, because the lines below index the first element.
    ASSERT_EQ(fakeBroker.indications.size(), 1u);
    EXPECT_EQ(fakeBroker.indications[0].nameSpace, "root/vtq");
    const CmpiInstance got(fakeBroker.indications[0].instance.v.inst);
    EXPECT_EQ(got.getProperty("EventID").getString(), "100");
    // The severity was added as a uint16, and the type must arrive along with the value.
    EXPECT_EQ(got.getProperty("PerceivedSeverity").getType(), CMPI_uint16);

    fakeBroker.deliverResult = CMPI_RC_ERR_FAILED;
    EXPECT_EQ(rcOf([&] { service.deliverIndication(ctx(), "root/vtq", alert); }), CMPI_RC_ERR_FAILED);
    // The broker is still set to answer CMPI_RC_ERR_FAILED, so the different code shows that an
    // empty instance is turned down before the broker's result counts.
    EXPECT_EQ(rcOf([&] { service.deliverIndication(ctx(), "root/vtq", CmpiInstance()); }),
              CMPI_RC_ERR_INVALID_PARAMETER);
    // Drops the recorded instances before the fixture is torn down.
    fakeBroker.indications.clear();
}

TEST_F(MBServiceTest, ThreadAttachmentAndClassChecks) {
    fakeBroker.superclassOf = {{"ORN_Fan", "CIM_Fan"}};
    const CmpiMBService service(broker, logger);
    // Everything up to the release below works on the context returned here, not on the fixture's.
    const CmpiContext threadCtx = service.prepareAttachThread(ctx());
    threadCtx.addEntry("ornexecutive", true);
    service.attachThread(threadCtx);
    service.detachThread(threadCtx);
    EXPECT_EQ(fakeBroker.prepared, 1);
    EXPECT_EQ(fakeBroker.attached, 1);
    EXPECT_EQ(fakeBroker.detached, 1);
    // The entry set before attaching is still there after detaching, so the three thread calls
    // leave the context's contents alone.
    EXPECT_TRUE(threadCtx.getEntry("ornexecutive").getBoolean());
    // The prepared context is released by hand, since TearDown releases only the fixture's own.
    // toCMPI() gives a const pointer and release takes a plain one, hence the casts. The wrapper
    // must not be used after this line.
    const_cast<CMPIContext*>(threadCtx.toCMPI())->ft->release(const_cast<CMPIContext*>(threadCtx.toCMPI()));

    EXPECT_TRUE(service.classPathIsA(makeCmpiObjectPath(broker, "root/vtq", "ORN_Fan"), "CIM_Fan"));
    // The table links ORN_Fan to CIM_Fan only, so a walk up from ORN_Fan never meets CIM_Sensor.
    EXPECT_FALSE(service.classPathIsA(makeCmpiObjectPath(broker, "root/vtq", "ORN_Fan"), "CIM_Sensor"));
}

// No hook is set in this test, so each up-call has to end in a code from the binding and not in a
// call through an absent function.
TEST_F(MBServiceTest, MissingBrokerServicesAreReportedNotCalled) {
    const CmpiMBService service(broker, logger);
    const CmpiObjectPath p = makeCmpiObjectPath(broker, "root/vtq", "ORN_Fan");
    EXPECT_EQ(rcOf([&] { service.associators(ctx(), p, "", "", "", ""); }), CMPI_RC_ERR_NOT_SUPPORTED);
    EXPECT_EQ(rcOf([&] { service.referenceNames(ctx(), p, "", ""); }), CMPI_RC_ERR_NOT_SUPPORTED);
    EXPECT_EQ(rcOf([&] { service.getInstance(ctx(), p); }), CMPI_RC_ERR_NOT_SUPPORTED);
    // With no broker at all the code is CMPI_RC_ERR_INVALID_HANDLE, which tells that case apart
    // from a broker that lacks one service.
    const CmpiMBService none(CmpiBroker(), logger);
    EXPECT_EQ(rcOf([&] { none.enumInstances(ctx(), p); }), CMPI_RC_ERR_INVALID_HANDLE);
}

}  // namespace
