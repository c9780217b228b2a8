// The lazy-start decorator: what it answers from the AutoStart instance without building the
// provider, when and how often it builds it, and how a failed start is reported.
#include "framework/AutoStart.h"
#include "framework/AutostartDecorator.h"
#include "FakeProvider.h"
#include "FwTestSupport.h"

#include <CmpiCpp/CmpiArgs.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using CmpiCpp::CmpiObjectPath;
using CmpiCpp::CmpiStatus;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using TestAutoStart = ORN::AutoStart<"ORN_AutoStartFwTest", "ORNFwTest", 30, 7>;

class AutostartDecoratorTest : public FwCimomTest {
protected:
    void SetUp() override {
        FwCimomTest::SetUp();
        factoryCalls = 0;
        factoryHook = nullptr;
        fake_ = new FakeProvider;
        nextProvider = fake_;
        decorator_ = std::make_unique<ORN::AutostartDecorator>(fwtest::broker(), logger_,
                                                               new TestAutoStart(logger_, "root/vtq"), &fakeFactory);
        autoStartPath_ = TestAutoStart(logger_, "root/vtq").getPath();
    }
    void TearDown() override {
        decorator_.reset();
        if (nextProvider) delete std::exchange(nextProvider, nullptr);
        factoryHook = nullptr;
        FwCimomTest::TearDown();
    }
    CmpiObjectPath autoStartClass() { return CmpiCpp::makeCmpiObjectPath(fwtest::broker(), "root/vtq", "ORN_AutoStartFwTest"); }

    logcore::Capture capture_;
    Logger logger_{"ORNFwTest"};
    FakeProvider* fake_ = nullptr;
    std::unique_ptr<ORN::AutostartDecorator> decorator_;
    CmpiObjectPath autoStartPath_;
    CmpiCpp::CmpiContext ctx_;
};

TEST_F(AutostartDecoratorTest, TheAutoStartInstanceIsServedWithoutStartingTheProvider) {
    PathSink names;
    decorator_->enumInstanceNames(ctx_, autoStartClass(), names);
    EXPECT_THAT(names.got, ElementsAre(autoStartPath_.str()));

    struct Instances : CmpiCpp::CmpiInstanceResult {
        std::vector<CmpiCpp::CmpiInstance> got;
        void deliver(const CmpiCpp::CmpiInstance& i) override { got.push_back(i); }
    } instances;
    decorator_->enumInstances(ctx_, autoStartClass(), nullptr, instances);
    CmpiObjectPath noHost = autoStartClass();
    noHost.addKey("ProviderName", std::string("ORNFwTest"));
    CmpiObjectPath otherHost = autoStartPath_.clone();
    otherHost.setHost("elsewhere.example");
    decorator_->getInstance(ctx_, noHost, nullptr, instances);
    decorator_->getInstance(ctx_, otherHost, nullptr, instances);
    ASSERT_EQ(instances.got.size(), 3u);

    const CmpiCpp::CmpiInstance& as = instances.got[0];
    EXPECT_EQ(as.getPath().str(), autoStartPath_.str());
    EXPECT_EQ(as.getPath().getKeyCount(), 1u);
    std::vector<std::string> props;
    for (unsigned i = 0; i < as.getPropertyCount(); ++i) {
        auto [name, value] = as.getPropertyAt(i);
        props.push_back(name.str() + ":" + CmpiCpp::CmpiData::typeToString(value.getType()) + "=" + value.str());
    }
    EXPECT_THAT(props, ElementsAre("ProviderName:string=ORNFwTest", "WorkerMethodNameSpace:string=root/vtq",
                                   "WorkerPollInterval:uint16=30", "WorkerPollIntervalStagger:uint16=7",
                                   "ProviderStartedHostname:string=" + ORN::ORNUtil::getHostName()));
    EXPECT_EQ(factoryCalls, 0);
    // Not started: the object manager must not unload it now, and cleanup has nothing to do.
    EXPECT_EQ(decorator_->unloadOK(ctx_), 1);
    decorator_->cleanup(ctx_, true);
    EXPECT_EQ(factoryCalls, 0);
    EXPECT_EQ(decorator_->getBroker(), ORN::ORNUtil::getBroker());
}

TEST_F(AutostartDecoratorTest, EveryOtherRequestStartsTheProviderOnceAndIsForwardedUnchanged) {
    CmpiObjectPath element = FakeProvider::value(1);
    element.setHost("elsewhere.example");
    CmpiCpp::CmpiInstance instance;
    PathSink paths;
    InstanceSink instances;
    struct MethodSink : CmpiCpp::CmpiMethodResult {
        void deliver(const CmpiCpp::CmpiData&) override {}
        void deliver(const CmpiCpp::CmpiName&, const CmpiCpp::CmpiData&) override {}
    } method;
    const std::function<void()> calls[] = {
        [&] { decorator_->getInstance(ctx_, element, nullptr, instances); },
        [&] { decorator_->createInstance(ctx_, autoStartPath_, instance, paths); },
        [&] { decorator_->modifyInstance(ctx_, autoStartPath_, instance, nullptr); },
        [&] { decorator_->invokeMethod(ctx_, autoStartPath_, "PerformWork", CmpiCpp::CmpiArgs(), method); },
        [&] { decorator_->references(ctx_, element, "", "", nullptr, instances); },
        [&] { decorator_->enableIndications(ctx_); },
        [&] { decorator_->cleanup(ctx_, false); },
        [&] { decorator_->unloadOK(ctx_); },
    };
    for (const auto& call : calls) call();
    EXPECT_EQ(factoryCalls, 1);
    EXPECT_THAT(fake_->calls(), ElementsAre("getInstance", "createInstance", "modifyInstance",
                                            "invokeMethod PerformWork", "references", "enableIndications", "cleanup",
                                            "unloadOK"));
    // A get for another path goes on with the path as it came.
    EXPECT_EQ(fake_->paths()[0], element.str());
    EXPECT_EQ(decorator_->unloadOK(ctx_), 2);
}

TEST_F(AutostartDecoratorTest, AFactoryWithoutAProviderFailsTheRequestUntilOneComes) {
    nextProvider = nullptr;
    PathSink sink;
    const CmpiObjectPath cls = CmpiCpp::makeCmpiObjectPath(fwtest::broker(), "root/vtq", "ORN_FwElement");
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            decorator_->enumInstanceNames(ctx_, cls, sink);
            ADD_FAILURE() << "started without a provider";
        } catch (const CmpiStatus& status) {
            EXPECT_EQ(status.rc(), CMPI_RC_ERROR_SYSTEM);
            EXPECT_EQ(status.msg(), "Unable to start provider");
        }
    }
    EXPECT_EQ(capture_.count("Unable to start provider"), 2u);
    EXPECT_EQ(decorator_->unloadOK(ctx_), 1);

    // A factory that throws leaves it not started too, with its own exception.
    factoryHook = [] { throw std::runtime_error("adapter missing"); };
    EXPECT_THROW(decorator_->enumInstanceNames(ctx_, cls, sink), std::runtime_error);
    factoryHook = nullptr;

    nextProvider = fake_;
    decorator_->enumInstanceNames(ctx_, cls, sink);
    decorator_->enumInstanceNames(ctx_, cls, sink);
    EXPECT_EQ(factoryCalls, 4);  // two without a provider, one that threw, one that gave it
    EXPECT_EQ(capture_.count("Unable to start provider"), 2u);
    EXPECT_THAT(fake_->calls(), ElementsAre("enumInstanceNames", "enumInstanceNames"));
}

TEST_F(AutostartDecoratorTest, RequestsArrivingTogetherBuildOneProvider) {
    factoryHook = [] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); };
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] {
            // Each request has objects of its own, as the object manager's request threads have.
            cimom::CallScope call;
            const CmpiObjectPath cls = CmpiCpp::makeCmpiObjectPath(fwtest::broker(), "root/vtq", "ORN_FwElement");
            PathSink sink;
            decorator_->enumInstanceNames(ctx_, cls, sink);
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(factoryCalls, 1);
    EXPECT_EQ(fake_->calls().size(), 4u);
}

TEST_F(AutostartDecoratorTest, AProviderWithoutTheInterfaceIsRefused) {
    delete std::exchange(nextProvider, new InstanceOnlyProvider);
    struct MethodSink : CmpiCpp::CmpiMethodResult {
        void deliver(const CmpiCpp::CmpiData&) override {}
        void deliver(const CmpiCpp::CmpiName&, const CmpiCpp::CmpiData&) override {}
    } method;
    try {
        decorator_->invokeMethod(ctx_, autoStartPath_, "PerformWork", CmpiCpp::CmpiArgs(), method);
        ADD_FAILURE() << "no status";
    } catch (const CmpiStatus& status) {
        EXPECT_EQ(status.rc(), CMPI_RC_ERROR_SYSTEM);
        EXPECT_EQ(status.msg(), "Not a method provider");
    }
}

TEST_F(AutostartDecoratorTest, TheAutoStartInstanceLogsItsLife) {
    capture_.clear();
    { TestAutoStart as(logger_, "root/vtq"); }
    EXPECT_THAT(capture_.messagesFrom("ORNFwTest:ORN_AutoStartFwTest"), ElementsAre("cxtor()", "dxtor()"));
}

}  // namespace
