// The instance collection on a small model of test objects: what each request selects and
// delivers, the visibility rule, the refused filters, up-calls for another provider's ends, and
// the removal of associations whose ends go.
#include "framework/CmpiManagedInstanceCollection.h"
#include "FwTestSupport.h"
#include "plugins/FwTestModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using namespace fwtest;
using CmpiCpp::CmpiName;
using CmpiCpp::CmpiObjectPath;
using CmpiCpp::CmpiStatus;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

std::string text(ORN::CmpiManagedInstance* o) { return o->getPath().str(); }

// Another provider's instance as an up-call hands it back: cimom, like other object managers,
// gives it as a local instance path, without host.
std::string fetched(const CmpiObjectPath& path) {
    CmpiObjectPath local = path.clone();
    local.setHost("");
    return local.str();
}

CmpiObjectPath classPath(const std::string& ns, const std::string& cls) {
    return CmpiCpp::makeCmpiObjectPath(broker(), ns, cls);
}

enum class Op { Associators, AssociatorNames, References, ReferenceNames };

// An association request from `source` and what it delivers, in order.
struct WalkCase {
    Op op;
    ORN::CmpiManagedInstance* source;
    std::vector<std::string> expected;
};

class CollectionTest : public FwCimomTest {
protected:
    void SetUp() override {
        FwCimomTest::SetUp();
        collection_ = std::make_unique<ORN::CmpiManagedInstanceCollection>(logger_);
    }
    void TearDown() override {
        // The collection, and with it the test objects, goes before the base fixture is torn down,
        // the reverse of the order in SetUp().
        collection_.reset();
        FwCimomTest::TearDown();
    }

    template <class T>
    T* add(T* object) {
        // From here the collection owns the object and deletes it; the pointer that comes back is
        // for comparing and reading, and dangles once the instance is deleted.
        collection_->createInstance(object);
        return object;
    }
    // e1, e2, e3; S1 (another provider's) - e1 and - e2; peers e1-e2 and e2-e3; the group (e1, e2, e3).
    void buildModel() {
        // The order of these calls matters: requests deliver in the order of addition, and the
        // expected lists below depend on it. The elements come before the associations that take
        // them as ends.
        e1 = add(element("1"));
        e2 = add(element("2"));
        e3 = add(element("3"));
        sys1 = add(pair("ORN_FwElementSystem", systemPath("S1"), e1));
        sys2 = add(pair("ORN_FwElementSystem", systemPath("S1"), e2));
        peer12 = add(pair("ORN_FwElementPeer", e1, e2));
        peer23 = add(pair("ORN_FwElementPeer", e2, e3));
        group = add(new FwGroup(e1, e2, e3));
    }

    // `assocOrResult` is the association class filter for the two associator requests and the
    // result class for the two reference requests, where the association itself is the result;
    // `resultClass` is then unused.
    std::vector<std::string> walk(Op op, ORN::CmpiManagedInstance* source, const CmpiName& assocOrResult = {},
                                  const CmpiName& resultClass = {}) {
        CmpiObjectPath path = source->getPath();
        InstanceSink instances;
        PathSink paths;
        int count = 0;
        switch (op) {
        case Op::Associators:
            count = collection_->associators(instances, ctx_, path, assocOrResult, resultClass, {}, {}, nullptr);
            break;
        case Op::AssociatorNames:
            count = collection_->associatorNames(paths, ctx_, path, assocOrResult, resultClass, {}, {});
            break;
        case Op::References:
            count = collection_->references(instances, ctx_, path, assocOrResult, {}, nullptr);
            break;
        case Op::ReferenceNames:
            count = collection_->referenceNames(paths, ctx_, path, assocOrResult, {});
            break;
        }
        std::vector<std::string> got = instances.got;
        got.insert(got.end(), paths.got.begin(), paths.got.end());
        EXPECT_EQ(count, static_cast<int>(got.size()));
        return got;
    }
    std::vector<std::string> names(const CmpiObjectPath& cls) {
        PathSink sink;
        int count = collection_->enumInstanceNames(sink, ctx_, cls);
        EXPECT_EQ(count, static_cast<int>(sink.got.size()));
        return sink.got;
    }
    std::vector<std::string> instances(const CmpiObjectPath& cls, const char** props = nullptr) {
        InstanceSink sink;
        int count = collection_->enumInstances(sink, ctx_, cls, props);
        EXPECT_EQ(count, static_cast<int>(sink.got.size()));
        return sink.got;
    }

    logcore::Capture capture_;
    Logger logger_{"CollectionTest"};
    std::unique_ptr<ORN::CmpiManagedInstanceCollection> collection_;
    CmpiCpp::CmpiContext ctx_;
    // Null until buildModel() runs. The collection owns the objects, so after a deletion the
    // pointer must not be followed.
    FwObject *e1 = nullptr, *e2 = nullptr, *e3 = nullptr;
    ORN::TwoEndedAssociation *sys1 = nullptr, *sys2 = nullptr, *peer12 = nullptr, *peer23 = nullptr;
    FwGroup* group = nullptr;
};

TEST_F(CollectionTest, EnumerationSelectsExactClassAndNamespace) {
    FwObject* a = add(element("1"));
    FwObject* b = add(element("2"));
    FwObject* other = add(new FwObject("ORN_FwElement", "DeviceID", "9", "root/other"));
    FwObject* s = add(systemObject("S1"));
    struct Case {
        const char* ns;
        const char* cls;
        std::vector<std::string> expected;
    };
    // The rows give the namespace and class in another case, a second namespace with the same
    // class, and a superclass. `other` differs from `a` and `b` in its namespace, so an
    // enumeration that looked at the class alone would deliver it too.
    const Case cases[] = {
        {"root/vtq", "ORN_FwElement", {text(a), text(b)}},
        {"ROOT/VTQ", "orn_fwelement", {text(a), text(b)}},
        {"root/other", "ORN_FwElement", {text(other)}},
        {"root/vtq", "ORN_FwSystem", {text(s)}},
        {"root/vtq", "ORN_FwLogicalElement", {}},  // a superclass: only exact class names count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ns) + ":" + c.cls);
        EXPECT_EQ(names(classPath(c.ns, c.cls)), c.expected);
        EXPECT_EQ(instances(classPath(c.ns, c.cls)), c.expected);
    }
    EXPECT_TRUE(capture_.contains("enumInstanceNames() nothing to deliver"));
    EXPECT_TRUE(capture_.contains("enumInstances() delivered: 2"));
    EXPECT_TRUE(capture_.contains("deliver: " + text(other)));
}

TEST_F(CollectionTest, PropertyListIsIgnoredWithAWarning) {
    FwObject* a = add(element("1"));
    const char* props[] = {"ElementName", nullptr};
    // The list neither stops the request nor changes which instances come. Two requests are made
    // with it, this enumeration and the getInstance() below, hence two warnings.
    EXPECT_THAT(instances(classPath("root/vtq", "ORN_FwElement"), props), ElementsAre(text(a)));
    InstanceSink sink;
    EXPECT_TRUE(collection_->getInstance(sink, ctx_, a->getPath(), props));
    EXPECT_EQ(capture_.count("property filters not supported! No exception."), 2u);
}

TEST_F(CollectionTest, GetInstanceUsesTheLocalHostAndDeniesHiddenInstances) {
    FwObject* a = add(element("1"));
    FwObject* hidden = add(element("2"));
    hidden->setVisible(false);

    // Both requests name the key of `a`, one with a foreign host and one with none. Each must
    // deliver the instance under its own path, so the host in the request plays no part in the
    // match or the answer.
    CmpiObjectPath otherHost = a->getPath();
    otherHost.setHost("elsewhere.example");
    CmpiObjectPath noHost = classPath("root/vtq", "ORN_FwElement");
    noHost.addKey("DeviceID", std::string("1"));
    for (const CmpiObjectPath& request : {otherHost, noHost}) {
        InstanceSink sink;
        EXPECT_TRUE(collection_->getInstance(sink, ctx_, request, nullptr)) << request.str();
        EXPECT_THAT(sink.got, ElementsAre(text(a)));
    }

    InstanceSink sink;
    EXPECT_FALSE(collection_->getInstance(sink, ctx_, hidden->getPath(), nullptr));
    EXPECT_THAT(sink.got, IsEmpty());
    EXPECT_TRUE(capture_.contains("instance not found"));
    // The provider's own look-ups still reach it.
    EXPECT_EQ(collection_->getManagedInstance(hidden->getPath()), hidden);
    EXPECT_TRUE(collection_->deleteInstance(hidden->getPath()));
    EXPECT_EQ(collection_->size(), 1u);
}

TEST_F(CollectionTest, AssociationWalksFollowEveryVisibleAssociationInOrder) {
    buildModel();
    // S1 keeps its full path when only names are asked for, as the association itself holds it. An
    // instance has to be fetched, and then the path comes without host, hence fetched() in the
    // associators row.
    const std::string s1 = systemPath("S1").str();
    // For e2, its system link gives S1, peer12 gives e1, peer23 gives e3, and the group names e1
    // and e3 again, which adds nothing. For e3, peer23 gives e2 first and then the group gives e1,
    // so the order is e2, e1. The source itself is not among its associators, though the group
    // refers to it.
    const WalkCase cases[] = {
        // S1 comes by up-call from the other plug-in; e1 and e3, reached through a peer link and
        // the group each, come once: the associators are a set, in the order of first appearance.
        {Op::Associators, e2, {fetched(systemPath("S1")), text(e1), text(e3)}},
        {Op::AssociatorNames, e2, {s1, text(e1), text(e3)}},
        // The three-ended association is reported once.
        {Op::References, e1, {text(sys1), text(peer12), text(group)}},
        {Op::ReferenceNames, e1, {text(sys1), text(peer12), text(group)}},
        {Op::Associators, e3, {text(e2), text(e1)}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        EXPECT_EQ(walk(c.op, c.source), c.expected);
    }
    EXPECT_TRUE(capture_.contains("ORN_FwElementSystem references path " + s1 +
                                  ", not owned by this provider. Performing Upcall"));
    EXPECT_TRUE(capture_.contains("got instance via upcall"));
    EXPECT_TRUE(capture_.contains("deliver upcall instance: " + fetched(systemPath("S1"))));
    EXPECT_TRUE(capture_.contains("associators() delivered: 3"));
}

TEST_F(CollectionTest, HiddenInstancesAreNeverDeliveredThroughAssociations) {
    buildModel();
    // Hiding e1 hides sys1, peer12 and the group, since each has e1 as an end. From e2 that leaves
    // sys2 and peer23, which lead to S1 and e3. e1 as the source finds nothing, for each of its
    // associations is hidden.
    e1->setVisible(false);
    const std::string s1 = systemPath("S1").str();
    const WalkCase cases[] = {
        {Op::Associators, e2, {fetched(systemPath("S1")), text(e3)}},
        {Op::AssociatorNames, e2, {s1, text(e3)}},
        {Op::References, e2, {text(sys2), text(peer23)}},
        {Op::ReferenceNames, e2, {text(sys2), text(peer23)}},
        {Op::Associators, e1, {}},
        {Op::References, e1, {}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        EXPECT_EQ(walk(c.op, c.source), c.expected);
    }
    // Enumerations and gets agree: an association with a hidden end is not there either.
    EXPECT_THAT(names(classPath("root/vtq", "ORN_FwElementPeer")), ElementsAre(text(peer23)));
    EXPECT_THAT(names(classPath("root/vtq", "ORN_FwElementGroup")), IsEmpty());
    InstanceSink sink;
    EXPECT_FALSE(collection_->getInstance(sink, ctx_, peer12->getPath(), nullptr));

    // Nothing was removed: showing e1 again is enough to bring back its three associations in
    // their old order.
    e1->setVisible(true);
    EXPECT_EQ(walk(Op::References, e1), (std::vector<std::string>{text(sys1), text(peer12), text(group)}));
}

TEST_F(CollectionTest, ClassFiltersFollowTheClassHierarchy) {
    buildModel();
    const std::string s1 = systemPath("S1").str();
    // Every row walks from e2. A filter also admits subclasses: ORN_FwDependency lets the system
    // and peer links through but not the group, and ORN_FwManagedElement lets both S1 and the
    // elements through. `logged` is a message that a rejected candidate must leave, or null where
    // the row checks none.
    struct Case {
        Op op;
        const char* assocOrResult;
        const char* resultClass;
        std::vector<std::string> expected;
        const char* logged;
    };
    // clang-format off
    const Case cases[] = {
        {Op::References, "ORN_FwElementSystem", "", {text(sys2)}, "ORN_FwElementPeer result class filter failed"},
        {Op::ReferenceNames, "ORN_FwDependency", "", {text(sys2), text(peer12), text(peer23)}, nullptr},
        {Op::References, "ORN_FwSystem", "", {}, "ORN_FwElementSystem result class filter failed"},
        {Op::Associators, "ORN_FwElementPeer", "", {text(e1), text(e3)}, nullptr},
        {Op::Associators, "", "ORN_FwSystem", {fetched(systemPath("S1"))}, "ORN_FwElement result class filter failed"},
        {Op::Associators, "", "ORN_FwElement", {text(e1), text(e3)}, "ORN_FwSystem result class filter failed on upcall instance"},
        {Op::AssociatorNames, "", "ORN_FwManagedElement", {s1, text(e1), text(e3)}, nullptr},
        {Op::AssociatorNames, "", "ORN_FwSystem", {s1}, "ORN_FwElement result class filter failed"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.assocOrResult) + "/" + c.resultClass);
        // Without this a message left by an earlier row could satisfy the check of a later one.
        capture_.clear();
        EXPECT_EQ(walk(c.op, e2, c.assocOrResult, c.resultClass), c.expected);
        if (c.logged) {
            EXPECT_TRUE(capture_.contains(c.logged));
        }
    }
}

TEST_F(CollectionTest, UnsupportedFiltersAreRefusedBeforeAnythingIsDelivered) {
    buildModel();
    const char* props[] = {"ElementName", nullptr};
    const CmpiObjectPath path = e2->getPath();
    // Shared by all rows and read after the loop, so one delivery by any of the refused requests
    // is enough to fail the test.
    InstanceSink instances;
    PathSink paths;
    struct Case {
        std::function<void()> call;
        const char* warning;
        const char* message;
    };
    // The row with both a role and a property list expects the role status: the role is checked
    // first.
    const Case cases[] = {
        {[&] { collection_->associators(instances, ctx_, path, {}, {}, "Dependent", {}, nullptr); },
         "role filter not supported", "role filters not supported"},
        {[&] { collection_->associators(instances, ctx_, path, {}, {}, {}, "Antecedent", nullptr); },
         "resultRole filter not supported", "resultRole filters not supported"},
        {[&] { collection_->associators(instances, ctx_, path, {}, {}, {}, {}, props); },
         "property filters not supported!", "property filters not supported"},
        {[&] { collection_->associators(instances, ctx_, path, {}, {}, "Dependent", {}, props); },
         "role filter not supported", "role filters not supported"},
        {[&] { collection_->associatorNames(paths, ctx_, path, {}, {}, {}, "Antecedent"); },
         "resultRole filter not supported", "resultRole filters not supported"},
        {[&] { collection_->references(instances, ctx_, path, {}, "Dependent", nullptr); },
         "role filter not supported", "role filters not supported"},
        {[&] { collection_->references(instances, ctx_, path, {}, {}, props); }, "property filters not supported!",
         "property filters not supported"},
        {[&] { collection_->referenceNames(paths, ctx_, path, {}, "Dependent"); }, "role filter not supported",
         "role filters not supported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        capture_.clear();
        try {
            c.call();
            ADD_FAILURE() << "no status thrown";
        } catch (const CmpiStatus& status) {
            EXPECT_EQ(status.rc(), CMPI_RC_ERR_NOT_SUPPORTED);
            EXPECT_EQ(status.msg(), c.message);
        }
        EXPECT_TRUE(capture_.contains(c.warning));
    }
    EXPECT_THAT(instances.got, IsEmpty());
    EXPECT_THAT(paths.got, IsEmpty());
}

TEST_F(CollectionTest, AFailedUpcallLeavesTheOtherEnds) {
    FwObject* a = add(element("1"));
    FwObject* b = add(element("2"));
    add(pair("ORN_FwElementSystem", systemPath("S9"), a));  // no such system
    add(pair("ORN_FwElementPeer", a, b));
    // The object manager frees what it made for the failed up-call at the end of the call.
    cimom::CallScope call;
    // The up-call for S9 fails, but the walk does not pass the failure on: it logs it, leaves S9
    // out and goes on to the peer link.
    EXPECT_THAT(walk(Op::Associators, a), ElementsAre(text(b)));
    EXPECT_TRUE(capture_.contains("upcall failed!"));
}

TEST_F(CollectionTest, DeletingAnElementDeletesTheAssociationsThatReferToIt) {
    buildModel();
    // Never added and living on the stack, so the collection must answer false and leave it alone.
    FwObject stray("ORN_FwElement", "DeviceID", "7");
    EXPECT_FALSE(collection_->deleteInstance(stray.getPath()));
    // Five of the eight instances go: e2 itself and sys2, peer12, peer23 and the group, which each
    // refer to it. e1, e3 and sys1 stay and keep their relative order.
    const std::vector<std::string> kept = {text(e1), text(e3), text(sys1)};
    const CmpiObjectPath e2Path = e2->getPath();
    ASSERT_TRUE(collection_->deleteInstance(e2Path));
    // An assertion, because the loop below follows pointers by index and a smaller collection
    // would hand it null.
    ASSERT_EQ(collection_->size(), kept.size());
    for (unsigned i = 0; i < kept.size(); ++i) EXPECT_EQ(text(collection_->getManagedInstance(i)), kept[i]);
    EXPECT_EQ(collection_->getManagedInstance(static_cast<unsigned>(kept.size())), nullptr);
    // The walks touch no freed end.
    EXPECT_THAT(walk(Op::Associators, e1), ElementsAre(fetched(systemPath("S1"))));
    // Both associations of e3, peer23 and the group, referred to e2 as well, so none is left.
    EXPECT_THAT(walk(Op::References, e3), IsEmpty());
}

TEST_F(CollectionTest, CleanupDeletesHiddenInstancesAndTheirAssociations) {
    buildModel();
    const std::vector<std::string> all = {text(e1),   text(e2),     text(e3),     text(sys1),
                                          text(sys2), text(peer12), text(peer23), text(group)};
    auto contents = [&] {
        std::vector<std::string> got;
        for (unsigned i = 0; i < collection_->size(); ++i) got.push_back(text(collection_->getManagedInstance(i)));
        return got;
    };
    collection_->cleanup();
    EXPECT_EQ(contents(), all);

    e3->setVisible(false);
    collection_->cleanup();
    // Hiding e3 takes out index 2, peer23 at 6 and the group at 7. The others keep their order, so
    // e1, e2, sys1, sys2 and peer12 are left.
    EXPECT_EQ(contents(), (std::vector<std::string>{all[0], all[1], all[3], all[4], all[5]}));
    EXPECT_THAT(walk(Op::Associators, e2), ElementsAre(fetched(systemPath("S1")), text(e1)));

    // Unlike cleanup(), this deletes visible instances too.
    collection_->clear();
    EXPECT_EQ(collection_->size(), 0u);
}

TEST_F(CollectionTest, AnExceptionIsLoggedAndReleasesTheMutex) {
    buildModel();
    // The rows rely on these sinks to throw at a delivery, so each must be a request that has
    // something to deliver. The associators row is limited to the peer class, which makes e1 the
    // first result, without an up-call for S1 before it.
    ThrowingInstanceSink instances;
    ThrowingPathSink paths;
    const CmpiObjectPath source = e2->getPath();
    struct Case {
        std::function<void()> call;
        const char* logged;
    };
    const Case cases[] = {
        {[&] { collection_->enumInstanceNames(paths, ctx_, classPath("root/vtq", "ORN_FwElement")); },
         "enumInstanceNames() exception"},
        {[&] { collection_->enumInstances(instances, ctx_, classPath("root/vtq", "ORN_FwElement"), nullptr); },
         "enumInstances() exception:"},
        {[&] { collection_->getInstance(instances, ctx_, source, nullptr); }, "getInstance() exception:"},
        {[&] { collection_->associators(instances, ctx_, source, "ORN_FwElementPeer", {}, {}, {}, nullptr); },
         "associators() exception:"},
        {[&] { collection_->associatorNames(paths, ctx_, source, {}, {}, {}, {}); }, "associatorNames() exception:"},
        {[&] { collection_->references(instances, ctx_, source, {}, {}, nullptr); }, "references exception:"},
        {[&] { collection_->referenceNames(paths, ctx_, source, {}, {}); }, "referenceNames exception:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        EXPECT_THROW(c.call(), CmpiStatus);
        EXPECT_TRUE(capture_.contains(c.logged));
        // A held mutex would block this call for ever.
        EXPECT_EQ(names(classPath("root/vtq", "ORN_FwSystem")).size(), 0u);
    }
}

}  // namespace

namespace {

// An element whose key the provider may change, as hardware renumbered on a rescan would.
class Renumbered : public FwObject {
public:
    explicit Renumbered(const std::string& id) : FwObject("ORN_FwElement", "DeviceID", id), _id(id) {}
    // The base adds the key given at construction; adding the same key again puts the current
    // value in its place.
    CmpiObjectPath getPath() override {
        CmpiObjectPath path = FwObject::getPath();
        path.addKey("DeviceID", _id);
        return path;
    }
    // pathChanged() comes after the new value is stored, so that a path built in answer to it
    // already has the new key.
    void renumber(const std::string& id) {
        _id = id;
        pathChanged();
    }

private:
    std::string _id;
};

CmpiObjectPath elementPath(const std::string& ns, const std::string& cls, const std::string& key,
                           const std::string& id) {
    CmpiObjectPath path = classPath(ns, cls);
    path.addKey(key, id);
    return path;
}

}  // namespace

TEST_F(CollectionTest, LookUpsFollowThePathRules) {
    FwObject* a = add(element("d1"));
    add(element("D1x"));
    struct Case {
        CmpiObjectPath request;
        bool found;
    } cases[] = {
        {elementPath("root/vtq", "ORN_FwElement", "DeviceID", "d1"), true},
        // Namespace, class and key names compare without regard to case.
        {elementPath("ROOT/VTQ", "orn_fwELEMENT", "deviceid", "d1"), true},
        // Key values compare exactly.
        {elementPath("root/vtq", "ORN_FwElement", "DeviceID", "D1"), false},
        {elementPath("root/vtq", "ORN_FwElement", "DeviceID", "d1 "), false},
        {elementPath("root/vtq", "ORN_FwElement", "DeviceID", "\"d1\""), false},
        {elementPath("root/vtq", "ORN_FwSystem", "DeviceID", "d1"), false},
    };
    // The request either delivers `a` under its own path, in the spelling it was created with, or
    // nothing; the spelling of the request never comes back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.str());
        InstanceSink sink;
        EXPECT_EQ(collection_->getInstance(sink, ctx_, c.request, nullptr), c.found);
        EXPECT_EQ(sink.got, c.found ? std::vector<std::string>{text(a)} : std::vector<std::string>{});
    }
}

namespace {

// An element whose key is an integer, as a client may give it as text.
class Numbered : public FwObject {
public:
    explicit Numbered(unsigned number) : FwObject("ORN_FwElement", "DeviceID", ""), _number(number) {}
    // The key is first added as text by the base and then replaced by a typed 32-bit integer; the
    // collection therefore holds a number that a request may spell as text.
    CmpiObjectPath getPath() override {
        CmpiObjectPath path = FwObject::getPath();
        path.addKey("DeviceID", static_cast<CMPIUint32>(_number));
        return path;
    }

private:
    unsigned _number;
};

// `path` again in another form: `host` on it and on every reference among its keys (none when
// empty), the namespaces left out when `withNamespace` is false, and each integer key as text
// when `keysAsText`.
CmpiObjectPath reformed(const CmpiObjectPath& path, const std::string& host, bool withNamespace, bool keysAsText) {
    CmpiObjectPath out = classPath(withNamespace ? path.getNameSpace().str() : "", path.getClassName().str());
    if (!host.empty()) out.setHost(host);
    for (unsigned i = 0; i < path.getKeyCount(); ++i) {
        const auto [name, value] = path.getKeyAt(i);
        // Reference keys get the same treatment at every depth, so an association's path has host,
        // namespace and integer keys changed inside its references as well.
        if (value.getType() == CMPI_ref)
            out.addKey(name, reformed(value.getObjectPath(), host, withNamespace, keysAsText));
        else if (keysAsText && value.getType() == CMPI_uint32)
            out.addKey(name, value.str());
        else
            out.addKey(name, value);
    }
    return out;
}

// The object manager keeps references without host (cimom's default, as other object managers
// do) or with the host they were given.
class CollectionFormsTest : public CollectionTest, public ::testing::WithParamInterface<bool> {
protected:
    // Sets how the object manager treats references for the whole test: true drops the host, false
    // keeps the one given.
    void configure(cimom::Options& options) override { options.localReferences = GetParam(); }
};

}  // namespace

// A request names an instance of the collection whatever form the object manager gives its
// path: the local host, another one or none, with the namespace or without (the class's own is
// meant), an integer key typed or as text, and likewise in the references among its keys. Every
// request answers the same for each form.
TEST_P(CollectionFormsTest, EveryRequestAnswersTheSameForEveryFormOfAPath) {
    buildModel();
    // An element with an integer key and an association that refers to it, so that the text form
    // is tried on a key of the request and on one inside a reference.
    Numbered* n5 = add(new Numbered(5));
    ORN::TwoEndedAssociation* numberedPeer = add(pair("ORN_FwElementPeer", e1, n5));
    const std::string local = ORN::ORNUtil::getHostName();
    struct Form {
        const char* what;
        std::string host;
        bool withNamespace;
        bool keysAsText;
    };
    // The forms are compared with the path as the object builds it, which serves as the fifth,
    // with the local host, the namespace and typed keys.
    const Form forms[] = {
        {"without host", "", true, false},
        {"another host", "elsewhere.example", true, false},
        {"namespace left out", local, false, false},
        {"no host, no namespace, keys as text", "", false, true},
    };
    // Collects the answers to five requests in one list: entry 0 is getInstance(), then each
    // association request adds two entries, its instances and its names, one of them empty. So
    // associators() is at 1 and 2, associatorNames() at 3 and 4, references() at 5 and 6,
    // referenceNames() at 7 and 8.
    auto answers = [&](const CmpiObjectPath& request) {
        std::vector<std::vector<std::string>> out;
        InstanceSink got;
        collection_->getInstance(got, ctx_, request, nullptr);
        out.push_back(got.got);
        for (Op op : {Op::Associators, Op::AssociatorNames, Op::References, Op::ReferenceNames}) {
            InstanceSink instances;
            PathSink paths;
            switch (op) {
            case Op::Associators: collection_->associators(instances, ctx_, request, {}, {}, {}, {}, nullptr); break;
            case Op::AssociatorNames: collection_->associatorNames(paths, ctx_, request, {}, {}, {}, {}); break;
            case Op::References: collection_->references(instances, ctx_, request, {}, {}, nullptr); break;
            case Op::ReferenceNames: collection_->referenceNames(paths, ctx_, request, {}, {}); break;
            }
            out.push_back(instances.got);
            out.push_back(paths.got);
        }
        return out;
    };
    // The many requests below count as one call: what the object manager makes for them is freed
    // when this goes out of scope.
    cimom::CallScope call;
    for (ORN::CmpiManagedInstance* object :
         std::vector<ORN::CmpiManagedInstance*>{e2, n5, peer12, group, numberedPeer}) {
        const CmpiObjectPath built = object->getPath();
        const auto expected = answers(built);
        // Pins the answer for the built path to the object itself. Without it, a collection that
        // found nothing for any form would pass, as empty answers are equal too.
        ASSERT_EQ(expected[0], std::vector<std::string>{text(object)});
        for (const Form& f : forms) {
            const CmpiObjectPath request = reformed(built, f.host, f.withNamespace, f.keysAsText);
            SCOPED_TRACE(std::string(f.what) + ": " + request.str());
            EXPECT_EQ(answers(request), expected);
            EXPECT_EQ(collection_->getManagedInstance(request), object);
        }
    }
    // The association walks found something to answer from every end.
    EXPECT_FALSE(answers(n5->getPath())[1].empty());
    EXPECT_FALSE(answers(e2->getPath())[5].empty());
}

INSTANTIATE_TEST_SUITE_P(References, CollectionFormsTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("KeptWithoutHost") : std::string("KeptWithTheirHost");
                         });

TEST_F(CollectionTest, InstancesAddedOrDeletedAfterARequestAreSeenByTheNext) {
    FwObject* a = add(element("1"));
    // This request has to come before the next additions: anything the collection prepared for it
    // must not hide b and the link from later requests.
    EXPECT_THAT(names(classPath("root/vtq", "ORN_FwElement")), ElementsAre(text(a)));
    FwObject* b = add(element("2"));
    ORN::TwoEndedAssociation* link = add(pair("ORN_FwElementPeer", a, b));
    EXPECT_THAT(names(classPath("root/vtq", "ORN_FwElement")), ElementsAre(text(a), text(b)));
    EXPECT_THAT(walk(Op::AssociatorNames, a), ElementsAre(text(b)));
    EXPECT_EQ(collection_->getManagedInstance(link->getPath()), link);

    // Both are taken while the objects exist; deleting a frees a and the link between a and b.
    const std::string gone = text(a);
    const CmpiObjectPath goneLink = link->getPath();
    ASSERT_TRUE(collection_->deleteInstance(a->getPath()));
    EXPECT_THAT(names(classPath("root/vtq", "ORN_FwElement")), ElementsAre(text(b)));
    EXPECT_THAT(walk(Op::ReferenceNames, b), IsEmpty());
    EXPECT_EQ(collection_->getManagedInstance(goneLink), nullptr);
    // b was at index 1, behind a. With a and the link gone it moves up to 0, so an index kept from
    // before the deletion would be wrong.
    EXPECT_EQ(collection_->_findIndex(b->getPath()), 0);

    // What comes after a removal is found beside what stayed.
    FwObject* c = add(element("3"));
    ORN::TwoEndedAssociation* next = add(pair("ORN_FwElementPeer", b, c));
    EXPECT_THAT(walk(Op::AssociatorNames, b), ElementsAre(text(c)));
    EXPECT_THAT(walk(Op::ReferenceNames, c), ElementsAre(text(next)));
    EXPECT_EQ(collection_->_findIndex(c->getPath()), 1);
    EXPECT_EQ(collection_->getManagedInstance(next->getPath()), next);
}

TEST_F(CollectionTest, AChangedKeyIsFoundUnderItsNewPathAndItsAssociationsFollow) {
    Renumbered* moved = add(new Renumbered("1"));
    FwObject* other = add(element("2"));
    ORN::TwoEndedAssociation* link = add(pair("ORN_FwElementPeer", moved, other));
    const CmpiObjectPath before = moved->getPath();
    // Walks the link under the old key first, so the later walks have to cope with whatever was
    // worked out for the old path.
    EXPECT_THAT(walk(Op::AssociatorNames, other), ElementsAre(text(moved)));

    moved->renumber("7");
    InstanceSink sink;
    // The old path no longer finds anything, and the sink stays empty, so the single entry checked
    // below must come from the second request.
    EXPECT_FALSE(collection_->getInstance(sink, ctx_, before, nullptr));
    EXPECT_TRUE(collection_->getInstance(sink, ctx_, moved->getPath(), nullptr));
    EXPECT_THAT(sink.got, ElementsAre(text(moved)));
    EXPECT_THAT(walk(Op::AssociatorNames, other), ElementsAre(text(moved)));
    EXPECT_THAT(walk(Op::ReferenceNames, moved), ElementsAre(text(link)));
    // The link's path holds its end as a reference whose quotes are escaped, so the text searched
    // for is DeviceID=\"7\" with the backslashes. It proves that the path of an association that
    // was not touched itself follows the change of its end.
    EXPECT_NE(text(link).find("DeviceID=\\\"7\\\""), std::string::npos) << text(link);
    EXPECT_EQ(moved->pathText(), text(moved));
}
