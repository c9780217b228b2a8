// The road of a request through a plug-in built with the framework and loaded by the object
// manager: the decorator chain's log lines, the lazy start and a refused start, the timing level,
// the collection's answers with an end fetched from a second plug-in, and hidden or removed
// elements never delivered. One test: the chain is built once per process.
#include "FwTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using cimom::ObjectPath;
using cimom::Value;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

namespace {

class ChainRoadTest : public FwCimomTest {
protected:
    void beforeLoad() override {
        touch("/tmp/ORNPerfmon");
        touch("/tmp/fwtest.refuse");
    }
    static ObjectPath cls(const std::string& name) { return ObjectPath("root/vtq", name); }
    static ObjectPath element(const std::string& id) {
        return ObjectPath("root/vtq", "ORN_FwElement").addKey("DeviceID", Value::string(id));
    }
    // "ORN_FwElement 2", "ORN_FwSystem S1", ...
    static std::string label(const ObjectPath& p) { return p.className() + " " + p.keys().front().value.text(); }
    template <class T>
    static std::vector<std::string> labels(const std::vector<T>& items) {
        std::vector<std::string> out;
        for (const auto& item : items) {
            if constexpr (std::is_same_v<T, cimom::Instance>)
                out.push_back(item.className() + (item.path().keys().size() == 1 ? " " + item.path().keys()[0].value.text() : ""));
            else
                out.push_back(label(item));
        }
        return out;
    }
    std::vector<std::string> chain() { return capture_.messagesFrom("ORNFwTest"); }
    int failedRc(const std::function<void()>& request) {
        try {
            request();
        } catch (const cimom::CimError& e) {
            return e.rc();
        }
        return 0;
    }

    logcore::Capture capture_;
};

TEST_F(ChainRoadTest, ARequestTravelsTheWholeChain) {
    const std::string host = ORN::ORNUtil::getHostName();
    // Loading built the chain, not the provider.
    EXPECT_THAT(chain(), Contains("provider cxtor()"));
    EXPECT_THAT(chain(), Contains("returned from provider cxtor()"));
    EXPECT_THAT(capture_.messagesFrom("FwTestProvider"), IsEmpty());

    // 1. The AutoStart instance is answered by the lazy-start level.
    capture_.clear();
    auto autoStart = om_->enumerateInstances(cls("ORN_AutoStartFwTest"));
    ASSERT_EQ(autoStart.size(), 1u);
    EXPECT_EQ(autoStart[0].at("WorkerPollInterval"), Value::uint16(30));
    EXPECT_EQ(autoStart[0].at("WorkerPollIntervalStagger"), Value::uint16(7));
    EXPECT_EQ(autoStart[0].at("ProviderName").asString(), "ORNFwTest");
    EXPECT_THAT(chain(), ElementsAre("enumInstances(root/vtq:ORN_AutoStartFwTest)",
                                     "deliver(//" + host + "/root/vtq:ORN_AutoStartFwTest.ProviderName=\"ORNFwTest\")",
                                     "returned 1 object from enumInstances()"));
    EXPECT_THAT(capture_.messagesFrom("FwTestProvider"), IsEmpty());

    // 2. The first other request starts it; a factory without a provider fails with 100.
    capture_.clear();
    EXPECT_EQ(failedRc([&] { om_->enumerateInstanceNames(cls("ORN_FwElement")); }), 100);
    EXPECT_THAT(chain(), ElementsAre("enumInstanceNames(root/vtq:ORN_FwElement)", "Unable to start provider",
                                     "enumInstanceNames() exception: " +
                                         CmpiCpp::CmpiStatus(CMPI_RC_ERROR_SYSTEM, "Unable to start provider").str()));
    std::filesystem::remove(hostFile("/tmp/fwtest.refuse"));

    capture_.clear();
    auto elements = om_->enumerateInstances(cls("ORN_FwElement"));
    EXPECT_THAT(labels(elements), ElementsAre("ORN_FwElement 1", "ORN_FwElement 2", "ORN_FwElement 3"));
    std::vector<std::string> lines = chain();
    ASSERT_EQ(lines.size(), 5u);  // the entry, three values, the count
    EXPECT_EQ(lines.front(), "enumInstances(root/vtq:ORN_FwElement)");
    EXPECT_THAT(capture_.messagesFrom("ORNFwTest:FwTestProvider"), Contains("cxtor()"));
    std::vector<std::string> timing = capture_.messagesFrom("ORNFwTest:perfmon");
    ASSERT_EQ(timing.size(), 2u);
    EXPECT_THAT(timing[0], HasSubstr("constructor completed in "));
    EXPECT_THAT(timing[1], HasSubstr("enumInstances completed in "));
    EXPECT_EQ(lines.back(), "returned 3 objects from enumInstances()");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.rfind("deliver(//", 0) == 0; }), 3);

    // 3. Associations: S1 comes from the second plug-in by up-call.
    capture_.clear();
    EXPECT_THAT(labels(om_->associators(element("1"))),
                UnorderedElementsAre("ORN_FwSystem S1", "ORN_FwElement 2", "ORN_FwElement 3"));
    EXPECT_THAT(capture_.messagesFrom("ORNFwSystem"), Contains(HasSubstr("getInstance(")));
    EXPECT_THAT(labels(om_->associatorNames(element("1"), "ORN_FwElementPeer")), ElementsAre("ORN_FwElement 2"));
    EXPECT_THAT(labels(om_->references(element("1"))),
                UnorderedElementsAre("ORN_FwElementSystem", "ORN_FwElementPeer", "ORN_FwElementGroup"));
    EXPECT_EQ(om_->referenceNames(element("1"), "ORN_FwElementSystem").size(), 1u);

    // 4. A hidden element is not delivered by any request, nor are the associations that end there.
    om_->invokeMethod(element("2"), "SetVisible", {{"Visible", Value::boolean(false)}});
    EXPECT_THAT(labels(om_->enumerateInstances(cls("ORN_FwElement"))), ElementsAre("ORN_FwElement 1", "ORN_FwElement 3"));
    EXPECT_EQ(failedRc([&] { om_->getInstance(element("2")); }), 6);
    EXPECT_THAT(labels(om_->associators(element("1"))), ElementsAre("ORN_FwSystem S1"));
    EXPECT_THAT(labels(om_->associatorNames(element("3"))), IsEmpty());
    EXPECT_THAT(labels(om_->references(element("1"))), ElementsAre("ORN_FwElementSystem"));
    EXPECT_THAT(om_->referenceNames(element("2")), IsEmpty());
    EXPECT_THAT(om_->enumerateInstanceNames(cls("ORN_FwElementPeer")), IsEmpty());

    // 5. A removed element takes its associations with it.
    om_->invokeMethod(element("2"), "SetVisible", {{"Visible", Value::boolean(true)}});
    om_->invokeMethod(element("3"), "Remove");
    EXPECT_THAT(labels(om_->associators(element("2"))), UnorderedElementsAre("ORN_FwSystem S1", "ORN_FwElement 1"));
    EXPECT_THAT(om_->enumerateInstanceNames(cls("ORN_FwElementGroup")), IsEmpty());
    EXPECT_EQ(om_->enumerateInstanceNames(cls("ORN_FwElementPeer")).size(), 1u);

    // 6. Method calls are logged without their secrets.
    capture_.clear();
    auto login = om_->invokeMethod(element("1"), "Login",
                                   {{"User", Value::string("alice")}, {"Password", Value::string("hunter2")}});
    ASSERT_NE(login.outArg("Token"), nullptr);
    EXPECT_EQ(login.outArg("Token")->asString(), "tok-alice");
    for (const std::string& m : capture_.messages()) {
        EXPECT_THAT(m, Not(HasSubstr("hunter2")));
        EXPECT_THAT(m, Not(HasSubstr("tok-alice")));
    }
    EXPECT_THAT(chain(), Contains(HasSubstr("User=alice, Password=********)")));

    // 7. The autostart service's worker call goes through the chain like any other, on the
    // instance's path as a local instance path (the object manager leaves the host out).
    capture_.clear();
    for (const auto& run : om_->runWork()) EXPECT_EQ(run.rc, 0) << run.error;
    EXPECT_THAT(chain(), Contains("invokeMethod(path=root/vtq:ORN_AutoStartFwTest.ProviderName=\"ORNFwTest\", "
                                  "methodName=\"PerformWork\")"));
}

}  // namespace
