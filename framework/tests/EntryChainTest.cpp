// The shared entry points and registry, instantiated here as a plug-in instantiates them: the
// name check, the reference count, one provider per process, the chain they build and how a
// failed construction is reported.
#include "framework/AutoStart.h"
#include "FakeProvider.h"
#include "FwTestSupport.h"
#include "framework/ProviderEntry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

using CmpiCpp::CmpiStatus;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// Stands at the end of the chain and records its own construction, which shows a test when the
// chain really built it. `last` lets a test reach an object it did not create; it isn't cleared on
// destruction, so use it only while that provider lives.
struct UnitProvider : FakeProvider {
    UnitProvider(const CmpiCpp::CmpiBroker&, Logger&) {
        ++constructed;
        last = this;
    }
    // Runs on across all tests in the process, so compare it with a value taken earlier, not with
    // a fixed number.
    static inline std::atomic<int> constructed{0};
    static inline std::atomic<UnitProvider*> last{nullptr};
};

// An AutoStart class whose construction fails as `throwMode` says: 1 a status, 2 a standard
// exception, 3 anything else.
inline int throwMode = 0;
// Mode 0 constructs normally. The throw comes from the constructor body, when the
// AutoStartInstance base is already complete, so the base has done its work and is destroyed again
// during unwinding.
template <ORN::FixedString Name>
struct ThrowingAutoStart : ORN::AutoStartInstance {
    static constexpr const char* providerName = Name.text;
    ThrowingAutoStart(Logger& logger, const std::string& ns)
        : AutoStartInstance(logger, ns, "ORN_AutoStartFwThrow", providerName, 30, 1) {
        if (throwMode == 1) throw CmpiStatus(CMPI_RC_ERR_FAILED, "no adapter");
        if (throwMode == 2) throw std::runtime_error("boom");
        if (throwMode == 3) throw 42;
    }
};

// Each Name makes a separate ProviderEntry type with its own registered provider. The tests each
// use a name of their own so that no chain or reference count carries over from another test.
template <ORN::FixedString Name, ORN::ProviderLogSource Source = ORN::ProviderLogSource::Name>
using Entry = ORN::ProviderEntry<UnitProvider, ORN::AutoStart<"ORN_AutoStartFwUnit", Name, 30, 5>, Source>;

// Calls the entry points directly, as the object manager would, and watches the result through the
// returned interfaces, the reference count and the captured log.
class EntryTest : public FwCimomTest {
protected:
    void SetUp() override {
        FwCimomTest::SetUp();
        capture_.clear();  // the test plug-ins' own chains
    }
    const CMPIBroker* broker() { return ORN::ORNUtil::getBroker(); }
    // The four entry points of an instantiation, all called once.
    template <class E>
    void callAll(const char* name, std::vector<void*>& mis, std::vector<CMPIStatus>& statuses) {
        // Zeroed first, so an entry point that leaves its status alone reads as code 0.
        CMPIStatus st[4] = {};
        // A braced list is evaluated from left to right, so the order of the calls is fixed. Index
        // 0 is the instance interface, 1 association, 2 method and 3 indication; code that casts
        // these void pointers back relies on it.
        mis = {E::createInstanceMI(broker(), nullptr, name, &st[0]),
               E::createAssociationMI(broker(), nullptr, name, &st[1]),
               E::createMethodMI(broker(), nullptr, name, &st[2]),
               E::createIndicationMI(broker(), nullptr, name, &st[3])};
        statuses.assign(st, st + 4);
    }
    // Counts error records since the last clear(), so a test can ask for exactly one error
    // whatever else was logged.
    int errors() {
        int n = 0;
        for (const auto& r : capture_.records()) n += r.level == Logger::Level::Error;
        return n;
    }
    // Sends one enumInstanceNames through the chain, which is what makes it create the real
    // provider when needed. The provider must also be a CmpiInstanceProvider, as the cast result
    // is used unchecked. The names go into a local sink and are dropped, because callers only care
    // which level did the work.
    void request(CmpiCpp::CmpiProvider* provider, const char* cls) {
        PathSink sink;
        dynamic_cast<CmpiCpp::CmpiInstanceProvider*>(provider)->enumInstanceNames(
            CmpiCpp::CmpiContext(), CmpiCpp::makeCmpiObjectPath(fwtest::broker(), "root/vtq", cls), sink);
    }

    // Already listening while the base SetUp runs, which is why SetUp clears it afterwards.
    logcore::Capture capture_;
};

TEST_F(EntryTest, FourEntryCallsGiveOneProviderWithFourMoreReferences) {
    using E = Entry<"ORNFwUnit">;
    std::vector<void*> first, again;
    std::vector<CMPIStatus> statuses;
    callAll<E>("ORNFwUnit", first, statuses);
    CmpiCpp::CmpiProvider* provider = E::findProvider();
    ASSERT_NE(provider, nullptr);
    // Taken after the first round, so the difference of 4 belongs to the second round alone: one
    // reference for each entry call.
    const int before = provider->getRefcount();
    callAll<E>("ORNFwUnit", again, statuses);
    EXPECT_EQ(E::findProvider(), provider);
    EXPECT_EQ(provider->getRefcount(), before + 4);
    EXPECT_EQ(again, first);  // interfaces of the one object
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NE(again[i], nullptr);
        EXPECT_EQ(statuses[i].rc, CMPI_RC_OK);
    }
    // A name that differs only in letter case is the same CIM name, so the same provider.
    EXPECT_EQ(E::createInstanceMI(broker(), nullptr, "ornfwunit", nullptr), first[0]);
    EXPECT_EQ(provider->getRefcount(), before + 5);
}

// The object manager's cleanup through each interface it got: the chain goes with the last one,
// when the provider stopped, and the next entry call builds another; a provider that answers "do
// not unload" stays, with the reference of the interface that was refused.
TEST_F(EntryTest, TheLastCleanupDeletesTheChainUnlessTheProviderStaysAndTheNextCallBuildsAnother) {
    cimom::CallScope call;
    using E = Entry<"ORNFwReleased">;
    // Cleans up in the order of the list, so the indication interface comes last and is the one
    // that meets the final reference.
    auto cleanup = [](const std::vector<void*>& mis) {
        auto* i = static_cast<CMPIInstanceMI*>(mis[0]);
        auto* a = static_cast<CMPIAssociationMI*>(mis[1]);
        auto* m = static_cast<CMPIMethodMI*>(mis[2]);
        auto* n = static_cast<CMPIIndicationMI*>(mis[3]);
        return std::vector<CMPIrc>{i->ft->cleanup(i, nullptr, 1).rc, a->ft->cleanup(a, nullptr, 1).rc,
                                   m->ft->cleanup(m, nullptr, 1).rc, n->ft->cleanup(n, nullptr, 1).rc};
    };
    std::vector<void*> mis;
    std::vector<CMPIStatus> statuses;
    callAll<E>("ORNFwReleased", mis, statuses);
    CmpiCpp::CmpiProvider* first = E::findProvider();
    // Needed before reading `last`: the provider is only created by a request that reaches it.
    request(first, "ORN_FwElement");
    UnitProvider* started = UnitProvider::last;
    const int destroyed = FakeProvider::destroyed;

    // Makes the provider refuse to stop. The first three cleanups merely drop references, 4 to 1,
    // and return OK; only the last one has to stop the provider and gets the refusal.
    started->fail = CmpiStatus(CMPI_RC_DO_NOT_UNLOAD, "a thread still runs");
    EXPECT_EQ(cleanup(mis), (std::vector<CMPIrc>{CMPI_RC_OK, CMPI_RC_OK, CMPI_RC_OK, CMPI_RC_DO_NOT_UNLOAD}));
    EXPECT_EQ(E::findProvider(), first);
    EXPECT_EQ(first->getRefcount(), 1);
    EXPECT_EQ(FakeProvider::destroyed, destroyed);

    started->fail.reset();
    // The refused interface is still valid, so the same pointer can be cleaned up again once the
    // provider agrees to stop.
    auto* indication = static_cast<CMPIIndicationMI*>(mis[3]);
    EXPECT_EQ(indication->ft->cleanup(indication, nullptr, 1).rc, CMPI_RC_OK);
    EXPECT_EQ(E::findProvider(), nullptr);
    EXPECT_EQ(FakeProvider::destroyed, destroyed + 1);

    const int constructed = UnitProvider::constructed;
    callAll<E>("ORNFwReleased", mis, statuses);
    ASSERT_NE(E::findProvider(), nullptr);
    // Exactly 4 shows that the count began afresh with the new chain and nothing was left over
    // from the old one.
    EXPECT_EQ(E::findProvider()->getRefcount(), 4);
    request(E::findProvider(), "ORN_FwElement");
    // The new chain built its own provider, and did so for this one request.
    EXPECT_EQ(UnitProvider::constructed, constructed + 1);
    EXPECT_EQ(cleanup(mis), (std::vector<CMPIrc>{CMPI_RC_OK, CMPI_RC_OK, CMPI_RC_OK, CMPI_RC_OK}));
    EXPECT_EQ(E::findProvider(), nullptr);
}

TEST_F(EntryTest, AnyOtherNameGivesNothingAndLogsNothing) {
    cimom::CallScope call;  // frees the status messages, as the end of a call does
    using E = Entry<"ORNFwRefusing">;
    // Includes a name one letter short and one a letter too long, so a comparison of prefixes in
    // either direction would fail, and also an empty and a null name.
    for (const char* name : {"ORNFan", "ORNFwRefusin", "ORNFwRefusingX", "", (const char*)nullptr}) {
        SCOPED_TRACE(name ? name : "(null)");
        std::vector<void*> mis;
        std::vector<CMPIStatus> statuses;
        callAll<E>(name, mis, statuses);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(mis[i], nullptr);
            EXPECT_NE(statuses[i].rc, CMPI_RC_OK);
        }
        EXPECT_EQ(E::createMethodMI(broker(), nullptr, name, nullptr), nullptr);  // no status to fill
    }
    // A refused name must not build a chain as a side effect.
    EXPECT_EQ(E::findProvider(), nullptr);
    EXPECT_THAT(capture_.messages(), IsEmpty());
}

TEST_F(EntryTest, AFailedConstructionLogsOneErrorAndIsTriedAgain) {
    cimom::CallScope call;
    using E = ORN::ProviderEntry<UnitProvider, ThrowingAutoStart<"ORNFwThrow">>;
    struct Case {
        int mode;
        std::string line;
    };
    // The status text comes from CmpiStatus::str(), so the expected line follows its format
    // instead of repeating it.
    const Case cases[] = {
        {1, "_Generic_Create_MethodMI: ORNFwThrow constructor threw CmpiStatus exception: " +
                CmpiStatus(CMPI_RC_ERR_FAILED, "no adapter").str()},
        {2, "_Generic_Create_MethodMI: ORNFwThrow constructor threw std::exception: boom"},
        {3, "_Generic_Create_MethodMI: ORNFwThrow constructor threw unknown exception"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Clears the previous case's records, so that errors() counts this construction alone.
        capture_.clear();
        throwMode = c.mode;
        CMPIStatus st{};
        EXPECT_EQ(E::createMethodMI(broker(), nullptr, "ORNFwThrow", &st), nullptr);
        EXPECT_NE(st.rc, CMPI_RC_OK);
        EXPECT_EQ(errors(), 1);
        EXPECT_THAT(capture_.messages(), Contains(c.line));
        // Nothing stays registered after a failure, so each following case enters the constructor
        // again.
        EXPECT_EQ(E::findProvider(), nullptr);
    }
    throwMode = 0;
    // The same instantiation that failed three times now succeeds, so earlier failures don't block
    // it.
    EXPECT_NE(E::createMethodMI(broker(), nullptr, "ORNFwThrow", nullptr), nullptr);
}

TEST_F(EntryTest, TheProcessIdJoinsTheLogSourceOnce) {
    cimom::CallScope call;
    using E = ORN::ProviderEntry<UnitProvider, ThrowingAutoStart<"ORNFwPid">, ORN::ProviderLogSource::NameAndPid>;
    // Fails once and then succeeds, so the log source is set up twice. Adding the process id at
    // each attempt would give "ORNFwPid:<pid>:<pid>" the second time.
    throwMode = 1;
    EXPECT_EQ(E::createInstanceMI(broker(), nullptr, "ORNFwPid", nullptr), nullptr);
    throwMode = 0;
    EXPECT_NE(E::createInstanceMI(broker(), nullptr, "ORNFwPid", nullptr), nullptr);
    const std::string source = "ORNFwPid:" + std::to_string(getpid());
    int chainLines = 0;
    for (const auto& r : capture_.records()) {
        if (r.message != "provider cxtor()") continue;
        ++chainLines;
        EXPECT_EQ(r.source, source);
    }
    // One line for each attempt: the failed construction got far enough to log it too.
    EXPECT_EQ(chainLines, 2);
}

TEST_F(EntryTest, TheChainStartsTheProviderLazilyAndTimesItOnlyWhenTheFlagWasThereAtBuildTime) {
    using Plain = Entry<"ORNFwPlain">;
    using Timed = Entry<"ORNFwTimed">;
    const int constructed = UnitProvider::constructed;

    ASSERT_NE(Plain::createInstanceMI(broker(), nullptr, "ORNFwPlain", nullptr), nullptr);
    touch("/tmp/ORNPerfmon");  // too late for this chain
    // Asks for the AutoStart class itself, which the chain can answer without creating the
    // provider.
    request(Plain::findProvider(), "ORN_AutoStartFwUnit");
    EXPECT_EQ(UnitProvider::constructed, constructed);  // the AutoStart level answered
    request(Plain::findProvider(), "ORN_FwElement");
    EXPECT_EQ(UnitProvider::constructed, constructed + 1);
    EXPECT_THAT(capture_.messagesFrom(":perfmon"), IsEmpty());

    // The flag file still exists at this point, so this chain is built with its timing level.
    ASSERT_NE(Timed::createInstanceMI(broker(), nullptr, "ORNFwTimed", nullptr), nullptr);
    std::filesystem::remove(hostFile("/tmp/ORNPerfmon"));  // the chain keeps its timing level
    request(Timed::findProvider(), "ORN_FwElement");
    request(Timed::findProvider(), "ORN_FwElement");
    std::vector<std::string> timed = capture_.messagesFrom("ORNFwTimed:perfmon");
    // Two requests give three lines: the constructor finishes within the first request and is
    // logged first, and each request adds one line of its own.
    ASSERT_EQ(timed.size(), 3u);
    EXPECT_THAT(timed[0], HasSubstr("constructor completed in "));
    EXPECT_THAT(timed[2], HasSubstr("enumInstanceNames completed in "));
    // One provider for the Plain chain and one for the Timed chain; the second timed request
    // reused the first's.
    EXPECT_EQ(UnitProvider::constructed, constructed + 2);
}

TEST_F(EntryTest, AFlagFileThatIsNotRootOnlyDoesNotSwitchTimingOn) {
    using E = Entry<"ORNFwLoose">;
    touch("/tmp/ORNPerfmon");
    // Gives everyone write access. The file is otherwise created as in the test above, where it
    // did switch timing on, so the mode alone makes the difference.
    chmod(hostFile("/tmp/ORNPerfmon").c_str(), 0666);
    ASSERT_NE(E::createInstanceMI(broker(), nullptr, "ORNFwLoose", nullptr), nullptr);
    request(E::findProvider(), "ORN_FwElement");
    EXPECT_THAT(capture_.messagesFrom("ORNFwLoose:perfmon"), IsEmpty());
}

}  // namespace
