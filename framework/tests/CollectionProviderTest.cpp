// The collection-answering provider base: its model build and worker through add() and work(),
// the associations' visibility rule, "PerformWork" and other methods, the indication switches,
// the request lock option; and the adapter record walk with its log lines.
#include "framework/Association.h"
#include "framework/CollectionProvider.h"
#include "framework/RecordWalk.h"
#include "hostpath/ThreadStops.h"
#include "FwTestSupport.h"
#include "plugins/FwTestModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <CmpiCpp/CmpiStatus.h>

#include <cerrno>
#include <thread>

using namespace fwtest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using ElementSystem =
    ORN::Association<"ORN_FwElementSystem", ORN::Foreign<"Antecedent">, ORN::Own<"Dependent", FwObject>>;
using ElementPeer = ORN::Association<"ORN_FwElementPeer", ORN::Own<"Antecedent", FwObject>, ORN::Own<"Dependent", FwObject>>;

// An element that tells, while a request reads it, whether the provider mutex was held.
class Probe : public FwObject {
public:
    Probe(pthread_mutex_t* mutex, const std::string& id) : FwObject("ORN_FwElement", "DeviceID", id), _mutex(mutex) {}
    // Trylock never blocks, so the probe can be read while the request itself holds the mutex.
    // EBUSY alone counts as held, and a lock gained here is given back at once. This sees the
    // caller's own lock as long as the mutex is not recursive: a recursive one would return 0 to
    // the thread that holds it.
    CmpiCpp::CmpiInstance getInstance() override {
        const int r = pthread_mutex_trylock(_mutex);
        if (r == 0) pthread_mutex_unlock(_mutex);
        heldDuringRequest = r == EBUSY;
        return FwObject::getInstance();
    }
    // Overwritten by every getInstance(), so it tells about the latest read; a test that wants to
    // prove a new read sets it to the opposite value first.
    bool heldDuringRequest = false;

private:
    pthread_mutex_t* _mutex;
};

// e1 and e2, each in S1 (another provider's), and the peer link e1-e2. The worker shows e1 as
// `show1` says and counts its runs, never two at once.
class Model : public ORN::CollectionProvider {
public:
    // The elements come first because the associations take plain pointers to them as their ends.
    // e1 is added shown and e2 hidden. The three links follow in a fixed order, e1's system link,
    // e2's system link, the peer link, on which shown() and the expected lists rely.
    Model(const CmpiCpp::CmpiBroker& broker, Logger& logger, Options options = {})
        : CollectionProvider(broker, logger, options) {
        e1 = add(std::make_unique<Probe>(providerMutex(), "1"));
        e2 = add(std::make_unique<FwObject>("ORN_FwElement", "DeviceID", "2"), false);
        for (FwObject* e : {static_cast<FwObject*>(e1), e2})
            links.push_back(add(std::make_unique<ElementSystem>(_logger, "root/vtq", systemPath("S1"), e)));
        links.push_back(add(std::make_unique<ElementPeer>(_logger, "root/vtq", e1, e2)));
    }
    using CollectionProvider::clearModel;
    using CollectionProvider::remove;

    std::atomic<bool> show1{true}, show2{false};
    // Off: the worker leaves the presence switches as requests set them.
    std::atomic<bool> switches{true};
    std::atomic<int> runs{0}, inside{0}, overlaps{0};
    // The collection owns these objects. A test that deletes one must set its pointer to null,
    // which work() checks, and must take deleted links out of `links`, which shown() reads.
    Probe* e1;
    FwObject* e2;
    std::vector<ORN::TwoEndedAssociation*> links;

protected:
    int work(const CmpiCpp::CmpiContext&) override {
        // fetch_add gives the value before the addition, so anything but 0 means another run is
        // still between this line and the fetch_sub below.
        if (inside.fetch_add(1) != 0) ++overlaps;
        if (e1 && switches) e1->setVisible(show1);
        if (e2 && switches) e2->setVisible(show2);
        // Gives other threads a chance to enter while `inside` is raised, so that a missing lock
        // would show up as an overlap.
        std::this_thread::yield();
        inside.fetch_sub(1);
        return 40 + runs.fetch_add(1);
    }
};

struct ValueSink : CmpiCpp::CmpiMethodResult {
    std::vector<CMPIUint32> got;
    void deliver(const CmpiCpp::CmpiData& value) override { got.push_back(value.getUint32()); }
    void deliver(const CmpiCpp::CmpiName&, const CmpiCpp::CmpiData&) override { ADD_FAILURE() << "output argument"; }
};

class CollectionProviderTest : public FwCimomTest {
protected:
    std::vector<std::string> names(Model& m, const char* cls) {
        PathSink sink;
        m.enumInstanceNames(ctx_, CmpiCpp::makeCmpiObjectPath(broker(), "root/vtq", cls), sink);
        return sink.got;
    }
    std::vector<bool> shown(Model& m) {
        std::vector<bool> out;
        for (auto* link : m.links) out.push_back(link->visible());
        return out;
    }
    // Sends the method to e1's path, so e1 must not be null. Exactly one return value is expected;
    // with none the test is marked failed and 0 is returned, which keeps the code from indexing an
    // empty vector.
    CMPIUint32 call(Model& m, const char* method) {
        ValueSink sink;
        m.invokeMethod(ctx_, m.e1->getPath(), method, CmpiCpp::CmpiArgs(), sink);
        EXPECT_EQ(sink.got.size(), 1u);
        return sink.got.empty() ? 0 : sink.got[0];
    }

    Logger logger_{"ORNFwModel"};
    CmpiCpp::CmpiContext ctx_;
};

TEST_F(CollectionProviderTest, AssociationsFollowTheirOwnEndsAfterTheBuildAndEveryRun) {
    Model m(broker(), logger_);
    // e2 starts hidden: its system link and the peer link with it.
    EXPECT_EQ(shown(m), (std::vector<bool>{true, false, false}));
    EXPECT_THAT(names(m, "ORN_FwElementPeer"), IsEmpty());

    // A link shows when both of its own ends show. With e1 hidden and e2 shown, e1's system link
    // and the peer link go and e2's system link stays, hence {false, true, false}. One model
    // serves all rows, so each row also covers the change from the row before.
    struct Case {
        bool show1, show2;
        std::vector<bool> links;
    } cases[] = {{true, true, {true, true, true}}, {false, true, {false, true, false}}, {true, false, {true, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "e1 " << c.show1 << " e2 " << c.show2);
        m.show1 = c.show1;
        m.show2 = c.show2;
        call(m, "PerformWork");
        EXPECT_EQ(shown(m), c.links);
        EXPECT_EQ(names(m, "ORN_FwElementSystem").size(), static_cast<size_t>(c.links[0] + c.links[1]));
    }
}

// A switch moved outside a run (as an "Included" write does) is followed by the next run, though
// that run moves none itself; a run after it, with nothing moved, leaves the links as they are.
TEST_F(CollectionProviderTest, AssociationsFollowASwitchMovedBetweenRuns) {
    Model m(broker(), logger_);
    m.show2 = true;
    call(m, "PerformWork");
    ASSERT_EQ(shown(m), (std::vector<bool>{true, true, true}));
    m.switches = false;
    for (bool visible : {false, true, false}) {
        SCOPED_TRACE(testing::Message() << "e1 " << visible);
        m.e1->setVisible(visible);
        call(m, "PerformWork");
        EXPECT_EQ(shown(m), (std::vector<bool>{visible, true, visible}));
        call(m, "PerformWork");
        EXPECT_EQ(shown(m), (std::vector<bool>{visible, true, visible}));
    }
}

TEST_F(CollectionProviderTest, PerformWorkGivesTheWorkersResultAndOtherMethodsOne) {
    Model m(broker(), logger_);
    EXPECT_EQ(call(m, "PerformWork"), 40u);
    EXPECT_EQ(call(m, "performwork"), 41u);
    EXPECT_EQ(call(m, "Reset"), 1u);
    EXPECT_EQ(m.runs, 2);
    EXPECT_EQ(m.unloadOK(ctx_), 2);
    EXPECT_EQ(m.getBroker(), ORN::ORNUtil::getBroker());
}

TEST_F(CollectionProviderTest, WorkerRunsNeverOverlap) {
    Model m(broker(), logger_);
    std::vector<std::thread> threads;
    // Eight threads of 50 runs each make the 400 checked below. They call the worker entry
    // directly, without a request around it, so the exclusion has to come from _backgroundWorker()
    // itself.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) m._backgroundWorker(ctx_);
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(m.runs, 400);
    EXPECT_EQ(m.overlaps, 0);
}

TEST_F(CollectionProviderTest, OnlyDisableIndicationsTurnsAlertsOff) {
    Model m(broker(), logger_);
    const CmpiCpp::CmpiObjectPath cls = CmpiCpp::makeCmpiObjectPath(broker(), "root/vtq", "ORN_FwAlert");
    EXPECT_FALSE(m.indicationsEnabled());
    m.authorizeFilter(ctx_, nullptr, "ORN_FwAlert", cls, "user");
    m.mustPoll(ctx_, nullptr, "ORN_FwAlert", cls);
    EXPECT_FALSE(m.indicationsEnabled());
    m.activateFilter(ctx_, nullptr, "ORN_FwAlert", cls, true);
    EXPECT_TRUE(m.indicationsEnabled());
    m.deactivateFilter(ctx_, nullptr, "ORN_FwAlert", cls, true);
    EXPECT_TRUE(m.indicationsEnabled());
    m.disableIndications(ctx_);
    EXPECT_FALSE(m.indicationsEnabled());
    m.enableIndications(ctx_);
    EXPECT_TRUE(m.indicationsEnabled());
}

TEST_F(CollectionProviderTest, RequestsHoldTheProviderMutexOnlyWhenAsked) {
    for (bool lock : {false, true}) {
        SCOPED_TRACE(lock);
        Model m(broker(), logger_, {.requestLock = lock});
        InstanceSink sink;
        m.getInstance(ctx_, m.e1->getPath(), nullptr, sink);
        EXPECT_EQ(sink.got.size(), 1u);
        EXPECT_EQ(m.e1->heldDuringRequest, lock);
        // Set to the wrong answer, so that the last check passes only if an association request
        // reads e1 again.
        m.e1->heldDuringRequest = !lock;
        // e2 is still hidden here and so is the peer link, so this walk has no visible way to e1.
        // After the next run e2 shows, and the same request reads e1 through the peer link.
        m.associators(ctx_, m.e2->getPath(), {}, {}, {}, {}, nullptr, sink);
        m.show2 = true;
        call(m, "PerformWork");
        m.associators(ctx_, m.e2->getPath(), {}, {}, {}, {}, nullptr, sink);
        EXPECT_EQ(m.e1->heldDuringRequest, lock);
    }
}

// The model with its hooks noted in order, each with whether the provider mutex was held.
class Preparing : public Model {
public:
    using Model::Model;
    std::vector<std::string> calls;

protected:
    void prepare(const CmpiCpp::CmpiContext&) override { note("prepare"); }
    void prepareGet(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&) override { note("prepareGet"); }
    int work(const CmpiCpp::CmpiContext& ctx) override {
        note("work");
        return Model::work(ctx);
    }

private:
    // Appends " held" when the mutex is taken at the moment of the call, by the same trylock test
    // as in Probe. A mutex found free is unlocked again before the hook returns; otherwise the
    // provider would block on its next lock.
    void note(const std::string& what) {
        const int r = pthread_mutex_trylock(providerMutex());
        if (r == 0) pthread_mutex_unlock(providerMutex());
        calls.push_back(what + (r == EBUSY ? " held" : ""));
    }
};

TEST_F(CollectionProviderTest, PrepareRunsFirstInRequestsAndWorkerRunsUnderTheRequestLock) {
    const CmpiCpp::CmpiObjectPath cls = CmpiCpp::makeCmpiObjectPath(broker(), "root/vtq", "ORN_FwAlert");
    for (bool lock : {false, true}) {
        for (bool filters : {true, false}) {
            SCOPED_TRACE(testing::Message() << "requestLock " << lock << " prepareFilters " << filters);
            Preparing m(broker(), logger_, {.requestLock = lock, .prepareFilters = filters});
            names(m, "ORN_FwElement");
            InstanceSink sink;
            m.getInstance(ctx_, m.e1->getPath(), nullptr, sink);
            m.references(ctx_, m.e1->getPath(), {}, {}, nullptr, sink);
            call(m, "PerformWork");
            call(m, "Reset");
            m.activateFilter(ctx_, nullptr, "ORN_FwAlert", cls, true);
            const std::string held = lock ? " held" : "";
            // By request: the enumeration gives one "prepare"; getInstance() gives "prepare" and
            // then "prepareGet"; the references walk gives "prepare"; PerformWork gives "prepare"
            // and then "work"; Reset gives nothing. "work" has no suffix in either setting, so the
            // provider mutex must be free while work() runs, even when requestLock is on.
            std::vector<std::string> expected{"prepare" + held, "prepare" + held, "prepareGet" + held,
                                              "prepare" + held, "prepare" + held, "work"};
            // A filter request never waits for the provider mutex.
            if (filters) expected.push_back("prepare");
            EXPECT_EQ(m.calls, expected);
        }
    }
}

TEST_F(CollectionProviderTest, RequestsLogTheirNamesOnlyWhenAsked) {
    for (bool logged : {false, true}) {
        SCOPED_TRACE(testing::Message() << "logRequests " << logged);
        Model m(broker(), logger_, {.logRequests = logged, .invokeLog = "a method call"});
        logcore::Capture capture;
        names(m, "ORN_FwElement");
        InstanceSink sink;
        m.enumInstances(ctx_, CmpiCpp::makeCmpiObjectPath(broker(), "root/vtq", "ORN_FwElement"), nullptr, sink);
        m.getInstance(ctx_, m.e1->getPath(), nullptr, sink);
        PathSink paths;
        m.associatorNames(ctx_, m.e1->getPath(), {}, {}, {}, {}, paths);
        m.references(ctx_, m.e1->getPath(), {}, {}, nullptr, sink);
        call(m, "PerformWork");
        std::vector<std::string> expected;
        if (logged)
            expected = {"enumInstanceNames()", "enumInstances()", "getInstance()", "associatorNames()", "references()",
                        "a method call"};
        EXPECT_EQ(capture.messagesFrom("ORNFwModel"), expected);
    }
}

TEST_F(CollectionProviderTest, GetInstanceOfAHiddenOrUnknownPathIsNotFound) {
    Model m(broker(), logger_);
    FwObject unknown("ORN_FwElement", "DeviceID", "9");
    // The first path names an element of the model that is hidden, the second one that was never
    // added. A client cannot tell them apart, as both end in the same status with nothing
    // delivered.
    for (const CmpiCpp::CmpiObjectPath& path : {m.e2->getPath(), unknown.getPath()}) {
        InstanceSink sink;
        try {
            m.getInstance(ctx_, path, nullptr, sink);
            ADD_FAILURE() << "no status for " << path.str();
        } catch (const CmpiCpp::CmpiStatus& status) {
            EXPECT_EQ(status.rc(), CMPI_RC_ERR_NOT_FOUND);
        }
        EXPECT_THAT(sink.got, IsEmpty());
    }
}

TEST_F(CollectionProviderTest, AClearedModelIsEmptyAndRunsOn) {
    Model m(broker(), logger_);
    m.clearModel();
    EXPECT_EQ(m.collection().size(), 0u);
    // clearModel() has deleted the objects behind these pointers. They must be dropped before the
    // next run, as work() would otherwise call setVisible() on freed elements.
    m.links.clear();
    m.e1 = nullptr;
    m.e2 = nullptr;
    // 40 shows that this is the first run of the model: neither the build nor clearModel() calls
    // work().
    EXPECT_EQ(m._backgroundWorker(ctx_), 40);
}

TEST_F(CollectionProviderTest, RemovedObjectsTakeTheirAssociationsAndLeaveEveryView) {
    // `removed` holds associations, then objects. The model has five instances: two elements and
    // three links. Removing e1 takes its system link and the peer link, so 2 associations and 1
    // object go, 5 - 3 = 2 stay, and one of them is a link.
    struct Case {
        const char* what;
        bool first, second;
        ORN::CollectionProvider::Removed removed;
        size_t left, linksLeft;
    } cases[] = {{"e1 alone", true, false, {2, 1}, 2, 1},
                 {"e2 alone", false, true, {2, 1}, 2, 1},
                 {"both at once", true, true, {3, 2}, 0, 0},
                 {"nothing", false, false, {0, 0}, 5, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model m(broker(), logger_);
        // All links must show first, or the peer enumeration below would be empty even in the row
        // that removes nothing.
        m.show2 = true;
        call(m, "PerformWork");
        std::vector<FwObject*> elements{m.e1, m.e2};
        std::vector<ORN::CmpiManagedInstance*> gone;
        if (c.first) gone.push_back(m.e1);
        if (c.second) gone.push_back(m.e2);
        const auto removed = m.remove(gone, elements, m.links);
        EXPECT_EQ(removed.associations, c.removed.associations);
        EXPECT_EQ(removed.objects, c.removed.objects);
        EXPECT_EQ(m.collection().size(), c.left);
        EXPECT_EQ(m.links.size(), c.linksLeft);
        EXPECT_EQ(elements.size(), 2u - c.first - c.second);
        EXPECT_EQ(names(m, "ORN_FwElementPeer").size(), c.first || c.second ? 0u : 1u);
        // The worker's visibility pass runs over what is left (a deleted link would be read here).
        if (c.first) m.e1 = nullptr;
        if (c.second) m.e2 = nullptr;
        m._backgroundWorker(ctx_);
        for (auto* link : m.links) EXPECT_TRUE(link->visible());
    }
}

// A provider whose threads do not stop within the bound stays loaded: the cleanup answers "do
// not unload"; one whose threads stopped lets it go. The provider hears the flag and the bound.
TEST_F(CollectionProviderTest, CleanupAnswersDoNotUnloadWhileAThreadStillRuns) {
    class Threaded : public Model {
    public:
        using Model::Model;
        bool stops = false;
        std::vector<bool> terminating;
        std::chrono::steady_clock::time_point deadline;

    protected:
        bool stopThreads(bool t, std::chrono::steady_clock::time_point d) override {
            terminating.push_back(t);
            deadline = d;
            return stops;
        }
    };
    ORN::setThreadStopBound(std::chrono::milliseconds(3000));
    Threaded m(broker(), logger_);
    const auto before = std::chrono::steady_clock::now();
    try {
        m.cleanup(ctx_, true);
        ADD_FAILURE() << "no do-not-unload";
    } catch (const CmpiCpp::CmpiStatus& s) {
        EXPECT_EQ(s.rc(), CMPI_RC_DO_NOT_UNLOAD);
    }
    // The exact deadline cannot be known, so it is bracketed: no earlier than the time before the
    // call plus the bound, and no later than the time now plus the bound.
    EXPECT_GE(m.deadline, before + std::chrono::milliseconds(3000));
    EXPECT_LE(m.deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(3000));
    m.stops = true;
    m.cleanup(ctx_, false);
    EXPECT_EQ(m.terminating, (std::vector<bool>{true, false}));
    ORN::resetThreadStopBound();
}

TEST_F(CollectionProviderTest, AssociationsGoBeforeTheirEnds) {
    Model m(broker(), logger_);
    std::vector<std::string> order;
    // An object not in the collection is ignored; the peer link refers to e2 as well.
    FwObject stranger("ORN_FwElement", "DeviceID", "9");
    // The callback sees each instance while it still exists, since it reads the class name through
    // the pointer. `stranger` lives on the stack, so deleting it would be fatal; it must also stay
    // out of `order`.
    const size_t associations = m.collection().deleteInstances(
        {m.e2, &stranger, m.e1}, [&](ORN::CmpiManagedInstance* i) { order.push_back(i->getClassName().str()); });
    EXPECT_EQ(associations, 3u);
    // Associations come first, in the order of the collection, then the elements. Deleting an
    // element first would leave its links pointing to freed memory.
    EXPECT_THAT(order, ElementsAre("ORN_FwElementSystem", "ORN_FwElementSystem", "ORN_FwElementPeer",
                                   "ORN_FwElement", "ORN_FwElement"));
    EXPECT_EQ(m.collection().size(), 0u);
    m.clearModel();
    m.links.clear();
    m.e1 = nullptr;
    m.e2 = nullptr;
}

// An adapter that hands out the numbers of `codes` as records until a code is not 0.
struct Adapter {
    std::vector<int> codes;
    size_t at = 0;
    // Once the codes are used up, each further call gives 2, the code that RecordWalk takes as a
    // plain end. The record is written before the code is looked at, so it changes even on a
    // failing call.
    int step(int& record) {
        if (at >= codes.size()) return 2;
        record = static_cast<int>(at);
        return codes[at++];
    }
    int getFirstData(bool, int& record) { return step(record); }
    int getNextData(bool, int& record) { return step(record); }
};

TEST(RecordWalkTest, WalksUntilTheAdapterStopsAndLogsOnlyFailuresAsErrors) {
    // Code 2 from the adapter ends a walk without an error, though a first call that gives it is
    // still noted. In "later fails" the codes 0, 0, 7 give two records and an error from the third
    // call, and the last 0 is never fetched. A null adapter also ends with code 2, but that is
    // logged as an error.
    struct Case {
        const char* name;
        std::vector<int> codes;
        bool adapter;
        int records;
        int end;
        std::vector<std::string> errors;
        std::vector<std::string> infos;
    } cases[] = {
        {"three records", {0, 0, 0}, true, 3, 2, {}, {}},
        {"none", {}, true, 0, 2, {}, {"failed to _testMRA::getFirstData()"}},
        {"first fails", {5}, true, 0, 5, {"failed to _testMRA::getFirstData()"}, {}},
        {"later fails", {0, 0, 7, 0}, true, 2, 7, {"failed to _testMRA::getNextData()"}, {}},
        {"no adapter", {0}, false, 0, 2, {"_testMRA: no adapter from its factory; no records"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logcore::Capture capture;
        Logger logger("ORNWalk");
        Adapter adapter{c.codes};
        int record = -1;
        std::vector<int> seen;
        // The constructor already fetches the first record into `record`, so the loop reads it
        // before the first next().
        ORN::RecordWalk walk(logger, c.adapter ? &adapter : nullptr, record, "_testMRA");
        for (; walk; walk.next()) seen.push_back(record);
        EXPECT_EQ(static_cast<int>(seen.size()), c.records);
        EXPECT_EQ(walk.count(), c.records);
        EXPECT_EQ(walk.code(), c.end);
        for (int i = 0; i < static_cast<int>(seen.size()); ++i) EXPECT_EQ(seen[i], i);
        std::vector<std::string> errors, infos;
        for (const auto& r : capture.records())
            (r.level == Logger::Level::Error ? errors : infos).push_back(r.message);
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(infos, c.infos);
        walk.next();  // past the end: stays ended
        EXPECT_EQ(walk.code(), c.end);
    }
}

}  // namespace
