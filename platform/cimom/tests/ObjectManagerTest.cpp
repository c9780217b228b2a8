// The object manager with the test plug-ins loaded through their entry points: routing by
// namespace and class, associations, methods, up-calls between and back into plug-ins,
// indications, the autostart schedule, the hypervisor's classes and the failures of bad plug-ins.
#include "cimom/CimFormat.h"
#include "hostpath/HostPath.h"
#include "logcore/Logger.h"
#include "hwsim/Machine.h"
#include "cimom/ObjectManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace cimom;

namespace {

// ORN_SOURCE_ROOT and ORN_BINARY_ROOT come from the build, not from this file. The registrations
// are read from the source tree and the plug-in libraries from the build tree, so the plug-ins
// must be built before the tests run.
const std::string kRegistrations = std::string(ORN_SOURCE_ROOT) + "/platform/cimom/tests/registration";
const std::string kLibDir = std::string(ORN_BINARY_ROOT) + "/lib";

// Gives each test its own host root and at most one object manager, which is made on first use.
// Tests that need other options pass them in the first om() call or go through fresh().
class OmTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart, and the test name does
        // the same for the tests within one process. remove_all then clears what an earlier run
        // with the same id may have left.
        root_ = fs::temp_directory_path() / ("cimom-om-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        // Must come before the object manager is made: its files, such as the indication log, are
        // looked up under this root. Without it a test would write to the real host's paths.
        ORN::setHostRoot(root_.string());
        logcore::setQuiet(true);
    }
    void TearDown() override {
        // The object manager goes first, while its host root is still set and its directory still
        // there. Only then is the root reset and the directory deleted.
        om_.reset();
        ORN::setHostRoot("");
        fs::remove_all(root_);
    }
    // The options count only when this call makes the manager. Once there is one, om(o) hands it
    // back unchanged and ignores o, so a test with its own options must pass them first or use
    // fresh(). The creation is not guarded against concurrent calls.
    ObjectManager& om(Options o = {}) {
        if (!om_) {
            // A timeout left at its default becomes 30 seconds, so a slow test machine does not
            // cause false timeouts. Another value, such as the 1 second of the timeout test, is
            // kept. A test that asks for exactly the default value gets 30 as well.
            if (o.upcallTimeoutSeconds == Options{}.upcallTimeoutSeconds) o.upcallTimeoutSeconds = 30;
            om_ = std::make_unique<ObjectManager>(o);
            om_->loadRegistrations(kRegistrations, kLibDir);
        }
        return *om_;
    }
    // A new object manager with these options in place of the one there is.
    ObjectManager& fresh(Options o) {
        // The old manager has to be destroyed before om() builds the next, because constructing a
        // second one while the first lives throws std::logic_error. References taken from an
        // earlier om() call are dangling after this.
        om_.reset();
        return om(o);
    }
    // Builds a path with all four keys that getInstance demands of a fan. The class name goes in
    // twice, as the class of the path and as CreationClassName, so fan("Q1", "ORN_TestQuietFan")
    // is consistent in both places.
    static ObjectPath fan(const std::string& id, const std::string& cls = "ORN_TestFan") {
        ObjectPath p("root/vtq", cls);
        p.addKey("SystemCreationClassName", "ORN_TestSystem")
            .addKey("SystemName", "testhost")
            .addKey("CreationClassName", cls)
            .addKey("DeviceID", id);
        return p;
    }
    static ObjectPath module() { return fan("M1", "ORN_TestModule"); }
    static ObjectPath caller() { return ObjectPath("root/vtq", "ORN_TestCaller").addKey("Name", "caller"); }
    // Reduces instances to "class:DeviceID" texts so that results compare without regard to order,
    // for example "ORN_TestFan:1". Duplicates collapse in the set, so a test that cares about them
    // must check the size of the list too.
    static std::set<std::string> ids(const std::vector<Instance>& list) {
        std::set<std::string> out;
        for (const Instance& i : list) out.insert(i.className() + ":" + i.at("DeviceID").asString());
        return out;
    }
    // Turns the outcome of a request into a return code: rc::ok when nothing is thrown, else the
    // code of the CimError. Any other exception passes through and fails the test. The message is
    // written only on a CimError, so it stays empty after a success.
    static int rcOf(const std::function<void()>& f, std::string* message = nullptr) {
        try {
            f();
        } catch (const CimError& e) {
            if (message) *message = e.message();
            return e.rc();
        }
        return rc::ok;
    }
    // Reads the plug-in's own counter of work done through a method call. The tests compare the
    // difference of two readings and do not rely on where the counter starts.
    unsigned workCount() {
        return unsigned(om().invokeMethod(ObjectPath("root/vtq", "ORN_AutoStartTest"), "GetWorkCount").returnValue.asUint64());
    }

    fs::path root_;
    std::unique_ptr<ObjectManager> om_;
};

TEST_F(OmTest, PluginsLoadThroughTheirEntryPointsOrSayWhyNot) {
    std::map<std::string, ProviderInfo> byName;
    // loadProviders reports a provider that fails to load in its entry instead of throwing, so
    // good and bad ones arrive in one list. A name missing from that list would give an empty
    // ProviderInfo from the map below, which fails the checks as well.
    for (const ProviderInfo& p : om().loadProviders()) byName[p.name] = p;
    EXPECT_TRUE(byName["ORNTest"].loaded);
    EXPECT_EQ(byName["ORNTest"].error, "");
    EXPECT_EQ(byName["ORNTest"].interfaces.size(), 3u);
    EXPECT_TRUE(byName["hypervisor"].builtin);
    // Each text is only a part of the expected error. The three providers fail at different
    // stages: the library is not found, the library lacks the entry point, or the trouble lies
    // with an entry point that is there to be named.
    struct Case {
        const char* provider;
        const char* why;
    } cases[] = {
        {"ORNMissing", "cannot load provider ORNMissing"},
        {"ORNNoEntry", "has no entry point _Generic_Create_InstanceMI"},
        {"ORNBad", "_Generic_Create_"},
    };
    for (const auto& c : cases) EXPECT_NE(byName[c.provider].error.find(c.why), std::string::npos) << byName[c.provider].error;
}

TEST_F(OmTest, EnumerationReachesTheClassAndEveryDerivedClass) {
    // The expected sets show that a request for a class includes the instances of its subclasses:
    // CIM_Fan covers the quiet fan, and CIM_LogicalDevice adds the module. The lower-case cim_fan
    // checks that class names match without regard to case, while the answers carry the declared
    // spelling.
    struct Case {
        const char* cls;
        std::set<std::string> expected;
    } cases[] = {
        {"ORN_TestQuietFan", {"ORN_TestQuietFan:Q1"}},
        {"ORN_TestFan", {"ORN_TestFan:1", "ORN_TestFan:2", "ORN_TestFan:3", "ORN_TestQuietFan:Q1"}},
        {"cim_fan", {"ORN_TestFan:1", "ORN_TestFan:2", "ORN_TestFan:3", "ORN_TestQuietFan:Q1"}},
        {"CIM_LogicalDevice",
         {"ORN_TestFan:1", "ORN_TestFan:2", "ORN_TestFan:3", "ORN_TestQuietFan:Q1", "ORN_TestModule:M1"}},
    };
    for (const auto& c : cases) {
        std::vector<Instance> got = om().enumerateInstances(ObjectPath("root/vtq", c.cls));
        EXPECT_EQ(ids(got), c.expected) << c.cls;
        std::vector<ObjectPath> names = om().enumerateInstanceNames(ObjectPath("root/vtq", c.cls));
        // Stops here on a size mismatch, because the loop below indexes names by the positions of
        // got. It also expects both requests to answer in the same order.
        ASSERT_EQ(names.size(), got.size()) << c.cls;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(names[i], got[i].path()) << c.cls;
    }
    // Typed values arrive as the plug-in made them.
    Instance f = om().getInstance(fan("1"));
    EXPECT_EQ(f.at("Speed").type(), type::uint32);
    // An array type is the element type combined with the array flag, so both parts must be
    // compared together.
    EXPECT_EQ(f.at("OperationalStatus").type(), type::uint16 | type::array);
    // 1700000000 seconds is 14 November 2023, 22:13:20 UTC, the same moment that the indication
    // log test expects as 20231114221320.
    EXPECT_EQ(f.at("InstallDate").asDateTime().seconds(), 1700000000);
    // A class without a provider in the namespace has no instances; other namespaces are apart.
    EXPECT_EQ(om().enumerateInstances(ObjectPath("root/vtq", "CIM_Dependency")).size(), 4u);
    // CIM_Fan without a provider in root/bad gives an empty list, not an error. An unknown class
    // or namespace does fail, as the next test checks.
    EXPECT_TRUE(om().enumerateInstances(ObjectPath("root/bad", "CIM_Fan")).empty());
    // A property list limits what comes back.
    std::vector<std::string> only = {"ElementName"};
    // ORN_TestQuietFan has a single instance, so at(0) is the whole answer. One property left
    // means that even the key properties are dropped from it when the list does not name them.
    Instance limited = om().enumerateInstances(ObjectPath("root/vtq", "ORN_TestQuietFan"), &only).at(0);
    EXPECT_EQ(limited.properties().size(), 1u);
}

TEST_F(OmTest, BadRequestsGetCmpiErrors) {
    // Each case gives a request, its code and a part of its message. An empty text matches any
    // message, so those cases check the code alone. Two neighbours are easy to mix up: an unknown
    // method on a class with a method provider is methodNotFound, while any method on the module,
    // which has no such provider, is notSupported.
    struct Case {
        std::function<void(ObjectManager&)> request;
        int rc;
        const char* text;
    } cases[] = {
        {[](ObjectManager& o) { o.enumerateInstances(ObjectPath("root/nowhere", "ORN_TestFan")); }, rc::invalidNamespace,
         "unknown namespace root/nowhere"},
        {[](ObjectManager& o) { o.enumerateInstances(ObjectPath("", "ORN_TestFan")); }, rc::invalidNamespace, "no namespace"},
        {[](ObjectManager& o) { o.enumerateInstances(ObjectPath("root/vtq", "ORN_NoSuchClass")); }, rc::invalidClass,
         "unknown class ORN_NoSuchClass"},
        {[](ObjectManager& o) { o.getInstance(ObjectPath("root/vtq", "ORN_TestFan")); }, rc::invalidParameter, "has no keys"},
        {[](ObjectManager& o) { o.getInstance(ObjectPath("root/vtq", "ORN_TestFan").addKey("DeviceID", "1")); },
         rc::invalidParameter, "lacks the keys SystemCreationClassName, SystemName, CreationClassName"},
        {[](ObjectManager& o) { o.getInstance(fan("99")); }, rc::notFound, ""},
        {[](ObjectManager& o) { o.invokeMethod(fan("1"), "NoSuchMethod"); }, rc::methodNotFound, "NoSuchMethod"},
        {[](ObjectManager& o) { o.invokeMethod(module(), "Echo"); }, rc::notSupported, "no method provider"},
        {[](ObjectManager& o) { o.invokeMethod(fan("1"), "Throw"); }, rc::failed, "provider failure on purpose"},
        {[](ObjectManager& o) { o.invokeMethod(fan("1"), "Fail"); }, rc::accessDenied, "refused on purpose"},
        {[](ObjectManager& o) { o.associators(module(), "CIM_NoSuchAssociation"); }, rc::invalidParameter,
         "unknown class CIM_NoSuchAssociation given as an association class filter"},
        {[](ObjectManager& o) { o.deleteInstance(fan("1")); }, rc::notSupported, ""},
        {[](ObjectManager& o) { o.parsePath("root/vtq:ORN_TestFan.DeviceID=\"1"); }, rc::invalidParameter,
         "unterminated"},
        // a value that does not fit the type its class declares
        {[](ObjectManager& o) { o.parsePath("root/vtq:ORN_TestFan.Speed=\"fast\""); }, rc::invalidParameter,
         "key Speed is uint32"},
    };
    // The cases share one object manager, so a request that fails must leave it fit for the next.
    // msg is new for each case, which keeps a text from an earlier failure from satisfying a later
    // check.
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string msg;
        EXPECT_EQ(rcOf([&] { cases[i].request(om()); }, &msg), cases[i].rc) << "case " << i << ": " << msg;
        EXPECT_NE(msg.find(cases[i].text), std::string::npos) << "case " << i << ": " << msg;
    }
}

TEST_F(OmTest, BrokenPluginsFailTheirRequestsAndNothingElse) {
    // Covers the ways a plug-in can go wrong: not loadable, no entry point, no interface, an error
    // status, a status left unset and a C++ exception thrown across the plug-in boundary. Each
    // must end as a CimError with a usable message, even when what was thrown is not a standard
    // exception.
    struct Case {
        std::function<void(ObjectManager&)> request;
        int rc;
        const char* text;
    } cases[] = {
        {[](ObjectManager& o) { o.enumerateInstances(ObjectPath("root/bad", "ORN_Missing")); }, rc::failed,
         "cannot load provider ORNMissing"},
        {[](ObjectManager& o) { o.enumerateInstances(ObjectPath("root/bad", "ORN_NoEntry")); }, rc::failed,
         "no entry point _Generic_Create_InstanceMI"},
        {[](ObjectManager& o) { o.enumerateInstances(ObjectPath("root/bad", "ORN_BadNull")); }, rc::failed,
         "gave no interface"},
        {[](ObjectManager& o) { o.associatorNames(ObjectPath("root/bad", "ORN_BadNull").addKey("Name", "x")); }, rc::failed,
         "reported CIM_ERR_FAILED"},  // the status was never set to OK
        {[](ObjectManager& o) { o.invokeMethod(ObjectPath("root/bad", "ORN_BadNull"), "X"); }, rc::failed, "not today"},
        {[](ObjectManager& o) { o.enumerateInstances(ObjectPath("root/bad", "ORN_BadStatus")); }, rc::accessDenied,
         "go away"},
        {[](ObjectManager& o) { o.getInstance(ObjectPath("root/bad", "ORN_BadStatus").addKey("Name", "x")); },
         rc::notFound, ""},
        {[](ObjectManager& o) { o.enumerateInstances(ObjectPath("root/bad", "ORN_BadThrow")); }, rc::failed,
         "raw exception out of a plug-in"},
        {[](ObjectManager& o) { o.getInstance(ObjectPath("root/bad", "ORN_BadThrow").addKey("Name", "x")); }, rc::failed,
         "unknown exception"},
        {[](ObjectManager& o) { o.invokeMethod(ObjectPath("root/bad", "ORN_BadThrow"), "X"); }, rc::failed, "bad_alloc"},
        {[](ObjectManager& o) { o.enumerateInstances(ObjectPath("root/bad", "CIM_ManagedElement")); }, rc::failed, ""},
    };
    for (int round = 0; round < 2; ++round) {  // a failure is remembered, not retried into a crash
        for (size_t i = 0; i < std::size(cases); ++i) {
            std::string msg;
            EXPECT_EQ(rcOf([&] { cases[i].request(om()); }, &msg), cases[i].rc) << "case " << i << ": " << msg;
            EXPECT_NE(msg.find(cases[i].text), std::string::npos) << "case " << i << ": " << msg;
        }
    }
    // A method that succeeds without giving a return value yields a null value and no error.
    EXPECT_TRUE(om().invokeMethod(ObjectPath("root/bad", "ORN_BadStatus"), "X").returnValue.isNull());
    // After all the failures above, the working provider in the other namespace still answers with
    // its four fans.
    EXPECT_EQ(om().enumerateInstances(ObjectPath("root/vtq", "ORN_TestFan")).size(), 4u);
}

TEST_F(OmTest, GetInstanceOnASuperclassPathReachesTheDerivedClass) {
    ObjectPath p = fan("2");
    // Only the class of the path changes; the key CreationClassName still says ORN_TestFan. The
    // request names the superclass, yet the instance comes back with its real class.
    p.setClassName("CIM_Fan");
    Instance i = om().getInstance(p);
    EXPECT_EQ(i.className(), "ORN_TestFan");
    EXPECT_EQ(i.at("ElementName").asString(), "Fan 2");
    EXPECT_EQ(om().getInstance(fan("Q1", "ORN_TestQuietFan")).at("Speed").asUint64(), 600u);
}

TEST_F(OmTest, AssociationsGoToTheAssociationProvidersOfTheNamespace) {
    // Without filters, the associators of the module are the fans on the far end of its links; the
    // module itself is not among them.
    std::vector<Instance> fans = om().associators(module());
    EXPECT_EQ(ids(fans), (std::set<std::string>{"ORN_TestFan:1", "ORN_TestFan:2", "ORN_TestFan:3", "ORN_TestQuietFan:Q1"}));
    // The association class filter accepts a superclass: the links are ORN_TestModuleFan, and
    // CIM_Dependency finds them. The result class filter then narrows the four fans to one.
    EXPECT_EQ(ids(om().associators(module(), "CIM_Dependency", "ORN_TestQuietFan")),
              (std::set<std::string>{"ORN_TestQuietFan:Q1"}));
    // An empty string in a filter position means no filter. The far ends of the module's links are
    // fans, so asking for modules gives nothing.
    EXPECT_TRUE(om().associators(module(), "", "ORN_TestModule").empty());
    EXPECT_EQ(ids(om().associators(fan("3"))), (std::set<std::string>{"ORN_TestModule:M1"}));
    // The fourth argument is the role of the object asked about, the fifth that of the object
    // returned. A fan is the Dependent of its link, so asking with Antecedent finds nothing, while
    // Dependent with Antecedent as the result role finds the one module.
    EXPECT_TRUE(om().associators(fan("3"), "", "", "Antecedent").empty());
    EXPECT_EQ(om().associators(fan("3"), "", "", "Dependent", "Antecedent").size(), 1u);
    std::vector<ObjectPath> names = om().associatorNames(module(), "ORN_TestModuleFan");
    EXPECT_EQ(names.size(), 4u);
    // Each name must carry the full set of keys, or getInstance would refuse it as lacking some.
    for (const ObjectPath& n : names) EXPECT_NO_THROW(om().getInstance(n)) << n.str();

    std::vector<Instance> links = om().references(fan("1"));
    // An assertion that ends the test, because the lines below read links[0].
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].className(), "ORN_TestModuleFan");
    EXPECT_EQ(links[0].at("Dependent").asRef(), fan("1"));
    std::vector<ObjectPath> refs = om().referenceNames(module(), "CIM_Dependency");
    EXPECT_EQ(refs.size(), 4u);
    // The path text of an association round-trips: its keys are references, as declared.
    ObjectPath again = om().parsePath(refs[0].str());
    EXPECT_EQ(again.key("Antecedent")->type(), type::ref);
    EXPECT_EQ(om().getInstance(again).path(), refs[0]);
}

// Request paths and the references among the arguments reach the plug-in as local instance
// paths, as other object managers hand them over, whatever host the client gave; with
// Options::localReferences off they keep it.
TEST_F(OmTest, RequestPathsAndArgumentsReachThePlugInWithoutHost) {
    for (bool local : {true, false}) {
        SCOPED_TRACE(local ? "local references" : "references with their host");
        Options o;
        // The option is fixed when a manager is made, so each pass needs fresh(o) further down; a
        // plain om(o) would keep the manager of the first pass.
        o.localReferences = local;
        const std::string host = local ? "" : "client.example";
        ObjectPath named = fan("1");
        named.setHost("client.example");
        MethodResult r = fresh(o).invokeMethod(named, "RequestPath");
        ASSERT_NE(r.outArg("Path"), nullptr);
        EXPECT_EQ(r.outArg("Path")->asRef().host(), host);
        ObjectPath link("root/vtq", "ORN_TestModuleFan");
        // The reference has a host of its own and so has the reference inside its key. Both are
        // checked after the echo, which shows that nested references are treated like the outer
        // one.
        link.setHost("client.example").addKey("Antecedent", Value::ref(ObjectPath(module()).setHost("client.example")));
        r = om().invokeMethod(fan("1"), "Echo", {{"L", Value::ref(link)}});
        const ObjectPath& echoed = r.outArg("L")->asRef();
        EXPECT_EQ(echoed.host(), host);
        EXPECT_EQ(echoed.key("Antecedent")->asRef().host(), host);
        // The client's host has no bearing on finding the object, with either setting of the
        // option.
        EXPECT_EQ(om().getInstance(named).path(), fan("1")) << "found all the same";
    }
}

// Each association provider is asked once, with the client's class names: a provider whose
// answer names an object twice fails the request, loudly; asked class by class
// (Options::associationCallsPerClass) the merged answer would hide it. A provider that answers
// a set answers the same both ways.
TEST_F(OmTest, AssociationProvidersAreAskedOnceAndMustAnswerASet) {
    const std::string faults = std::string(ORN_SOURCE_ROOT) + "/platform/cimom/tests/registration-association-faults";
    const ObjectPath twice = ObjectPath("root/vtq", "ORN_TwiceElement").addKey("InstanceID", "1");
    const ObjectPath other = ObjectPath("root/vtq", "ORN_TwiceElement").addKey("InstanceID", "2");
    std::vector<std::string> perProvider;
    // The order of the two passes matters: the first fills perProvider and the second compares its
    // own answers with it.
    for (bool perClass : {false, true}) {
        SCOPED_TRACE(perClass ? "per class" : "per provider");
        Options o;
        o.associationCallsPerClass = perClass;
        // fresh() has already loaded the usual registrations, so the faulty ones come on top of
        // them and the good association provider can be compared in the same manager.
        fresh(o).loadRegistrations(faults, kLibDir);
        std::string message;
        if (perClass) {
            // Asked class by class, the object named by both links is merged into a single entry,
            // so the request succeeds.
            EXPECT_EQ(om().associatorNames(twice), std::vector<ObjectPath>{other});
        } else {
            EXPECT_EQ(rcOf([&] { om().associatorNames(twice); }, &message), rc::failed);
            // The message has to name the provider, the operation, the object asked about and the
            // repeated object, so that whoever runs into it can find the plug-in at fault.
            EXPECT_NE(message.find("provider ORNTwiceNamed answered associatorNames of " + twice.str() + " with " +
                                   other.str() + " more than once: an answer is a set"),
                      std::string::npos)
                << message;
            EXPECT_EQ(rcOf([&] { om().associators(twice, "ORN_TwiceLink"); }), rc::failed);
        }
        // Restricted to one of the link classes, the answer names the object once and passes in
        // both modes.
        EXPECT_EQ(om().associatorNames(twice, "ORN_TwiceLinkA"), std::vector<ObjectPath>{other});
        // The two links are different objects even though they lead to the same element, so
        // referenceNames has no duplicate to complain of.
        EXPECT_EQ(om().referenceNames(twice).size(), 2u);
        // Gathered as a list, not a set, so the two modes must agree on the order of the answers
        // as well as on their content.
        std::vector<std::string> answers;
        for (const Instance& i : om().associators(module())) answers.push_back(i.path().str());
        for (const ObjectPath& p : om().referenceNames(fan("2"))) answers.push_back(p.str());
        for (const ObjectPath& p : om().associatorNames(module(), "CIM_Dependency", "ORN_TestQuietFan"))
            answers.push_back(p.str());
        if (perClass)
            EXPECT_EQ(answers, perProvider);
        else
            perProvider = answers;
    }
    // Four fans from the module, one link from fan 2 and one quiet fan make six. The count guards
    // against two empty answers that would compare as equal.
    EXPECT_EQ(perProvider.size(), 6u);
}

// A plug-in that keys its ends on the text of the paths it built, host and all, finds them only
// when the object manager hands the host back: with references as other object managers keep
// them it answers nothing from either end of its link.
TEST_F(OmTest, APlugInThatKeysItsEndsOnHostTextAnswersNothing) {
    const std::string faults = std::string(ORN_SOURCE_ROOT) + "/platform/cimom/tests/registration-association-faults";
    for (bool local : {false, true}) {
        SCOPED_TRACE(local ? "local references" : "references with their host");
        Options o;
        o.localReferences = local;
        fresh(o).loadRegistrations(faults, kLibDir);
        // The link is taken by enumeration, so its ends are the paths as the plug-in built them.
        // The loop sends those same ends back as the object of the next requests.
        const std::vector<ObjectPath> links = om().enumerateInstanceNames({"root/vtq", "ORN_HostKeyedLink"});
        ASSERT_EQ(links.size(), 1u);
        for (const char* role : {"Antecedent", "Dependent"}) {
            const ObjectPath end = links[0].key(role)->asRef();
            // With local references the host is cut off on the way in, the plug-in's text
            // comparison fails and the answer is empty but no error. With the host kept, the one
            // link is found.
            EXPECT_EQ(om().referenceNames(end).size(), local ? 0u : 1u) << end.str();
            EXPECT_EQ(om().associatorNames(end).size(), local ? 0u : 1u) << end.str();
        }
    }
}

TEST_F(OmTest, MethodsArgumentsAndModify) {
    // Echo returns the number of its arguments, here 3, and hands each back as an output argument
    // with its type.
    MethodResult r = om().invokeMethod(fan("1"), "Echo",
                                       {{"A", Value::uint16(1)}, {"B", "two"}, {"C", Value::ref(module())}});
    EXPECT_EQ(r.returnValue.asUint64(), 3u);
    EXPECT_EQ(r.returnValue.type(), type::uint32);
    // Asks for "b" where the argument was named "B": output arguments are found without regard to
    // case.
    ASSERT_NE(r.outArg("b"), nullptr);
    EXPECT_EQ(r.outArg("B")->asString(), "two");
    EXPECT_EQ(r.outArg("C")->asRef(), module());

    EXPECT_EQ(om().invokeMethod(fan("2"), "SetSpeed", {{"Speed", Value::uint32(2222)}}).returnValue.asUint64(), 0u);
    // Reads the speed back with a new request, so the change must have reached the plug-in's own
    // state.
    EXPECT_EQ(om().getInstance(fan("2")).at("Speed").asUint64(), 2222u);

    Instance changed = om().getInstance(fan("3"));
    // Two properties are changed but the list below names only ElementName. The new speed of 1
    // must therefore be ignored, which the last check confirms.
    changed.set("ElementName", "Renamed").set("Speed", Value::uint32(1));
    std::vector<std::string> only = {"ElementName"};
    om().modifyInstance(fan("3"), changed, &only);
    Instance after = om().getInstance(fan("3"));
    EXPECT_EQ(after.at("ElementName").asString(), "Renamed");
    EXPECT_NE(after.at("Speed").asUint64(), 1u);
}

TEST_F(OmTest, UpCallsReachTheOtherPluginAndDeliverAnIndication) {
    std::vector<Indication> heard;
    // The handler and the list kept by the manager are separate ways to receive an indication, and
    // the single one raised here must reach both.
    om().onIndication([&](const Indication& i) { heard.push_back(i); });
    // Each output argument of Probe carries the result of something the plug-in asked of the
    // object manager about the target fan, so one call covers reading an instance, enumerating,
    // calling a method and testing a class.
    MethodResult r = om().invokeMethod(caller(), "Probe", {{"Target", Value::ref(fan("1"))}});
    EXPECT_EQ(r.outArg("ElementName")->asString(), "Fan 1");
    EXPECT_EQ(r.outArg("Count")->asUint64(), 4u);
    EXPECT_EQ(r.outArg("EchoReturn")->asUint64(), 1u);
    EXPECT_EQ(r.outArg("Echoed")->asString(), "y");
    EXPECT_TRUE(r.outArg("IsFan")->asBool());
    // A lower bound, because the exact number of up-calls is the plug-in's own affair.
    EXPECT_GE(om().stats().upcalls, 3u);

    std::vector<Indication> inds = om().indications();
    ASSERT_EQ(inds.size(), 1u);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(inds[0].nameSpace, "root/vtq");
    EXPECT_EQ(inds[0].instance.className(), "ORN_TestAlert");
    EXPECT_EQ(inds[0].instance.at("PerceivedSeverity").asUint64(), 3u);

    // One JSON object per line in the host root's indication log, every property with its value.
    std::ifstream log(ObjectManager::indicationLogFile());
    std::string line;
    ASSERT_TRUE(std::getline(log, line));
    EXPECT_EQ(ObjectManager::indicationLogFile(), (root_ / "var/log/orn/indications.jsonl").string());
    auto j = nlohmann::json::parse(line);
    EXPECT_EQ(j["namespace"], "root/vtq");
    EXPECT_EQ(j["class"], "ORN_TestAlert");
    EXPECT_EQ(j["properties"]["Values"], nlohmann::json::parse("[7,9]"));
    EXPECT_EQ(j["properties"]["IndicationTime"], "20231114221320.000000+000");
    EXPECT_FALSE(std::getline(log, line));
    // Empties the list the manager holds, so a later count starts from nothing.
    om().clearIndications();
    EXPECT_TRUE(om().indications().empty());
}

TEST_F(OmTest, AFailedUpCallGivesThePluginItsCodeAndMessage) {
    // The up-call runs on another thread; its failure must come back whole, on either thread choice.
    for (bool threads : {true, false}) {
        SCOPED_TRACE(threads ? "up-call threads" : "calling thread");
        Options o;
        o.upcallThreads = threads;
        std::string direct;
        try {
            // Asks for the missing fan without the detour through a plug-in, to learn the message
            // that the up-call must bring back.
            fresh(o).getInstance(fan("99"));
        } catch (const CimError& e) {
            EXPECT_EQ(e.rc(), rc::notFound);
            direct = e.message();
        }
        // An empty message would be found in any text, and the comparison below would then prove
        // nothing. This also catches a getInstance that did not throw.
        ASSERT_FALSE(direct.empty());
        try {
            om().invokeMethod(caller(), "Probe", {{"Target", Value::ref(fan("99"))}});
            // Without this line a probe that succeeds would pass unnoticed, since the checks sit
            // in the catch block.
            ADD_FAILURE() << "a probe of a missing fan succeeded";
        } catch (const CimError& e) {
            EXPECT_EQ(e.rc(), rc::notFound);
            // Looks for the direct message inside the other, since the plug-in may add words of
            // its own around it.
            EXPECT_NE(e.message().find(direct), std::string::npos) << e.message();
        }
    }
}

TEST_F(OmTest, PrincipalIsTheContextEntryOfEveryRequest) {
    om().setPrincipal("alice");
    EXPECT_EQ(om().invokeMethod(fan("1"), "Principal").returnValue.asString(), "alice");
    // ... and of the up-calls made on the request's behalf.
    EXPECT_EQ(om().invokeMethod(caller(), "Probe", {{"Target", Value::ref(fan("1"))}}).outArg("Principal")->asString(),
              "alice");
    om().setPrincipal("");
    EXPECT_EQ(om().invokeMethod(fan("1"), "Principal").returnValue.asString(), "<none>");
}

TEST_F(OmTest, UpCallsRunOnAThreadOfTheirOwnSoAPluginMayCallItself) {
    // EnumSelf enumerates the plug-in's own fans while its method is still running. The four fans
    // prove that the nested call got through, and SameThread tells whether it ran on the caller's
    // thread.
    MethodResult r = om().invokeMethod(fan("1"), "EnumSelf");
    EXPECT_EQ(r.returnValue.asUint64(), 4u);
    EXPECT_FALSE(r.outArg("SameThread")->asBool());
}

TEST_F(OmTest, UpCallsCanRunOnTheCallingThread) {
    Options o;
    o.upcallThreads = false;
    // The first om() call of this test, so the options take effect.
    MethodResult r = om(o).invokeMethod(fan("1"), "EnumSelf");
    EXPECT_EQ(r.returnValue.asUint64(), 4u);
    EXPECT_TRUE(r.outArg("SameThread")->asBool());
}

TEST_F(OmTest, APluginWaitingOnItselfGetsATimeoutNotAHang) {
    Options o;
    o.upcallTimeoutSeconds = 1;
    // The plug-in holds a lock during its up-call that the enumeration needs as well, so only the
    // timeout can end the wait. The method itself succeeds: the failure of the up-call comes back
    // as its return value, with the text in Error.
    MethodResult r = om(o).invokeMethod(fan("1"), "EnumSelfLocked");
    EXPECT_EQ(r.returnValue.asUint64(), unsigned(rc::failed));
    EXPECT_NE(r.outArg("Error")->asString().find("timed out"), std::string::npos);
    // Once the plug-in lets go, it serves requests again.
    EXPECT_EQ(om().enumerateInstances(ObjectPath("root/vtq", "ORN_TestFan")).size(), 4u);
}

TEST_F(OmTest, ThreadsOfAPluginAttachAndDetach) {
    EXPECT_EQ(om().invokeMethod(caller(), "BackgroundEnum").returnValue.asUint64(), 4u);
    // The manager is new in this test, so the counts belong to the one background thread. Equal
    // numbers show that the plug-in's thread was detached again after its work.
    Stats s = om().stats();
    EXPECT_EQ(s.attachedThreads, 1u);
    EXPECT_EQ(s.detachedThreads, 1u);
}

TEST_F(OmTest, ObjectsAPluginMakesLiveUntilTheCallEndsClonesUntilReleased) {
    // Releases a clone that may still be kept and makes sure the plug-in is loaded, so that base
    // holds only what stays for good.
    om().invokeMethod(fan("1"), "ReleaseKept");
    int64_t base = om().stats().liveObjects;
    // The 200 objects belong to the call and are gone when it returns; the count must be back at
    // base without any release by the plug-in.
    om().invokeMethod(fan("1"), "MakeObjects", {{"Count", Value::uint32(200)}});
    EXPECT_EQ(om().stats().liveObjects, base);
    // Three objects are made and one clone is kept, so the count stays one above base until
    // ReleaseKept, which returns the number it released.
    om().invokeMethod(fan("1"), "MakeObjects", {{"Count", Value::uint32(3)}, {"Keep", Value::boolean(true)}});
    EXPECT_EQ(om().stats().liveObjects, base + 1);
    EXPECT_EQ(om().invokeMethod(fan("1"), "ReleaseKept").returnValue.asUint64(), 1u);
    EXPECT_EQ(om().stats().liveObjects, base);
    // Requests through the binding leave nothing behind either.
    for (int i = 0; i < 3; ++i) {
        om().enumerateInstances(ObjectPath("root/vtq", "CIM_ManagedElement"));
        om().associators(module());
        om().invokeMethod(caller(), "Probe", {{"Target", Value::ref(fan("1"))}});
    }
    EXPECT_EQ(om().stats().liveObjects, base);
}

TEST_F(OmTest, ConcurrentRequestsAndUpCalls) {
    // Makes the manager before any thread starts, because om() creates it without a lock. The
    // request threads then use om_ directly.
    om();
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 15; ++i) {
                try {
                    // Odd threads enumerate and even ones call Probe, so plain requests and
                    // up-calls overlap.
                    if (t % 2) {
                        if (om_->enumerateInstances(ObjectPath("root/vtq", "CIM_Fan")).size() != 4) ++failures;
                    } else {
                        auto r = om_->invokeMethod(caller(), "Probe", {{"Target", Value::ref(fan("2"))}});
                        if (r.outArg("Count")->asUint64() != 4) ++failures;
                    }
                } catch (const std::exception&) {
                    ++failures;
                }
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    // Three of the six threads run Probe 15 times each, and each run raises one indication: 45. A
    // lost or doubled one would show here.
    EXPECT_EQ(om().indications().size(), 45u);
}

TEST_F(OmTest, AutostartRunsEachWorkerAtItsIntervalFromItsStagger) {
    // The schedule runs on the times passed in, not on the clock, so the test can step through
    // more than a minute without waiting.
    const time_t t0 = 1000000;
    std::vector<Schedule> found = om().startAutostart(t0);
    ASSERT_EQ(found.size(), 2u);
    // Sorted by class so that the checks do not depend on the order in which the schedules were
    // found.
    std::map<std::string, Schedule> byClass;
    for (const Schedule& s : found) byClass[s.path.className()] = s;
    EXPECT_EQ(byClass["ORN_AutoStartTest"].interval, 30u);
    EXPECT_EQ(byClass["ORN_AutoStartTest"].stagger, 4u);
    EXPECT_EQ(byClass["ORN_AutoStartTest"].method, "PerformWork");
    EXPECT_EQ(byClass["ORN_AutoStartTest"].nameSpace, "root/vtq");
    EXPECT_EQ(byClass["ORN_AutoStartTestCaller"].interval, 10u);
    EXPECT_EQ(byClass["ORN_AutoStartTestCaller"].stagger, 3u);

    unsigned work0 = workCount();
    // second from t0 -> the classes whose workers run then
    std::vector<std::pair<int, std::set<std::string>>> timeline = {
        {0, {}},
        {2, {}},
        {3, {"ORN_AutoStartTestCaller"}},
        {4, {"ORN_AutoStartTest"}},
        {12, {}},
        {13, {"ORN_AutoStartTestCaller"}},
        {33, {"ORN_AutoStartTestCaller"}},  // 23 was skipped over: one run, no catching up
        {34, {"ORN_AutoStartTest"}},
        {64, {"ORN_AutoStartTest", "ORN_AutoStartTestCaller"}},
    };
    for (const auto& [at, expected] : timeline) {
        std::set<std::string> ran;
        // A worker that fails is reported in its result and not thrown, so the code of each one
        // has to be checked.
        for (const WorkResult& w : om().runAutostartOnce(t0 + at)) {
            EXPECT_EQ(w.rc, rc::ok) << w.error;
            ran.insert(w.path.className());
        }
        EXPECT_EQ(ran, expected) << "at +" << at;
    }
    // ORN_AutoStartTest ran at 4, 34 and 64.
    EXPECT_EQ(workCount() - work0, 3u);
    EXPECT_EQ(om().indications().size(), 4u);  // one heartbeat per run of the caller's worker
    // The caller's last run came at 64 for a due time of 63. Its next is 73, still on the 3 + 10n
    // grid and not 64 + 10, so late runs do not shift the schedule. The other class is not due
    // before 94.
    EXPECT_EQ(om().nextAutostart(), t0 + 73);
}

TEST_F(OmTest, WorkRunsEveryAutoStartWorkerForEachRound) {
    unsigned work0 = workCount();
    std::vector<WorkResult> results = om().runWork(3);
    // Two autostart classes in three rounds give six results. No time is involved here; interval
    // and stagger play no part.
    ASSERT_EQ(results.size(), 6u);
    for (const WorkResult& w : results) {
        EXPECT_EQ(w.rc, rc::ok) << w.error;
        EXPECT_EQ(w.method, "PerformWork");
        EXPECT_EQ(w.result.returnValue.asUint64(), 0u);
    }
    EXPECT_EQ(workCount() - work0, 3u);
    EXPECT_EQ(om().indications().size(), 3u);
}

TEST_F(OmTest, IndicationsAreEnabledBeforeAProvidersFirstMethodCall) {
    // The first request of this manager, so the indications must have been switched on while the
    // plug-in was being set up and not by an earlier call.
    MethodResult r = om().invokeMethod(caller(), "IndicationState");
    EXPECT_TRUE(r.outArg("Enabled")->asBool());
    EXPECT_EQ(r.outArg("Filters")->asUint64(), 1u);
    // As an object manager of the broker's version (2.0) starts a subscription: mustPoll with
    // five arguments.
    const std::string filter = "ORN_TestAlert ORN_TestAlert SELECT * FROM ORN_TestAlert";
    // The plug-in records the subscription calls in the order they came: authorize, then poll,
    // then activate. The comparison covers that order, the same filter in each call and the
    // principal given to the first.
    EXPECT_EQ(r.outArg("Subscription")->asString(), "authorizeFilter " + filter + " by " + om().principal() +
                                                        "; mustPoll " + filter + "; activateFilter " + filter);
    om().runWork(1);
    EXPECT_EQ(om().indications().size(), 1u);
}

TEST_F(OmTest, IndicationsStayOffWhenNotActivated) {
    Options o;
    o.activateIndications = false;
    // The workers still run both rounds, but what they raise is not delivered because the
    // indications were not activated.
    om(o).runWork(2);
    EXPECT_TRUE(om().indications().empty());
    EXPECT_FALSE(om().invokeMethod(caller(), "IndicationState").outArg("Enabled")->asBool());
}

TEST_F(OmTest, WorkReportsAnAutoStartClassItCannotRead) {
    // Adds one more autostart class from text, with a library that does not exist, to the classes
    // already registered.
    om().addRegistrations("[ORN_AutoStartGone]\nprovider: ORNGone\nlocation: cimomdoesnotexist\ntype: instance method\n"
                          "namespace: root/vtq\n",
                          kLibDir);
    std::vector<WorkResult> results = om().runWork(1);
    // The two working classes and the broken one give three results. The failure fills its own
    // entry and does not keep the others from running.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].path.className(), "ORN_AutoStartGone");
    EXPECT_EQ(results[0].rc, rc::failed);
    EXPECT_NE(results[0].error.find("cannot load provider ORNGone"), std::string::npos) << results[0].error;
    EXPECT_EQ(results[1].rc, rc::ok);
}

TEST_F(OmTest, HypervisorClassesAnswerFromTheSimulatedMachine) {
    // The built-in provider takes its answers from this machine description. The users cover a
    // number, a number written as text and a null, next to a default for users who are not listed.
    hwsim::installJson({{"system", {{"hostname", "esx-test"}}},
                        {"hypervisor",
                         {{"softwareIdentities",
                           {{{"ElementName", "Hypervisor 8.0 (Alt Boot Bank)"}, {"LastStartTime", "20240101000000.000000+000"}},
                            {{"ElementName", "Hypervisor 8.1"}, {"LastStartTime", "20250101000000.000000+000"}}}},
                          {"authorization",
                           {{"users", {{"root", 5}, {"guest", 6}, {"text", "5"}, {"nothing", nullptr}}}, {"default", 4}}}}},
                        {"nics",
                         {{"hostEndpoints",
                           {{{"Name", "vmk0"}, {"ProtocolIFType", 4096}, {"IPv4Address", "10.0.0.5"}, {"SubnetMask", "255.0.0.0"}},
                            {{"Name", "vmk1"}, {"ProtocolIFType", 4097}, {"IPv6Address", "fe80::1"}, {"PrefixLength", 64}}}},
                          {"ethernetPorts", {{{"ElementName", "vmnic0"}, {"ActiveMaximumTransmissionUnit", 9000}}}}}}});
    auto ids = om().enumerateInstances(ObjectPath("root/cimv2", "VMware_HypervisorSoftwareIdentity"));
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[1].at("ElementName").asString(), "Hypervisor 8.1");
    // JSON has no type for dates, so the text is turned into a dateTime because the class declares
    // the property that way. The numbers below get their widths from the class in the same manner.
    EXPECT_EQ(ids[1].at("LastStartTime").type(), type::dateTime);
    EXPECT_EQ(ids[1].at("LastStartTime").text(), "20250101000000.000000+000");

    auto eps = om().enumerateInstances(ObjectPath("root/cimv2", "VMware_KernelIPProtocolEndpoint"));
    ASSERT_EQ(eps.size(), 2u);
    EXPECT_EQ(eps[0].at("ProtocolIFType").type(), type::uint16);
    EXPECT_EQ(eps[0].at("IPv4Address").asString(), "10.0.0.5");
    EXPECT_EQ(eps[1].at("PrefixLength").type(), type::uint16);
    // The SystemName key comes from the host name of the machine description and not from the
    // computer running the test.
    EXPECT_EQ(eps[0].path().key("SystemName")->asString(), "esx-test");
    // Feeds a path from the enumeration back into getInstance, which checks that its keys are
    // enough to find the same endpoint.
    EXPECT_EQ(om().getInstance(eps[1].path()).at("IPv6Address").asString(), "fe80::1");

    auto ports = om().enumerateInstances(ObjectPath("root/cimv2", "CIM_EthernetPort"));
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_EQ(ports[0].at("ActiveMaximumTransmissionUnit").type(), type::uint64);
    EXPECT_EQ(ports[0].path().key("DeviceID")->asString(), "vmnic0");

    ObjectPath service("root/cimv2", "VMware_UserAuthorizationService");
    service.addKey("Name", "VMware:UserAuthorizationService");
    // nobody is not among the users and so gets the default of 4.
    for (const auto& [user, answer] : std::vector<std::pair<std::string, uint64_t>>{{"root", 5}, {"guest", 6}, {"nobody", 4}})
        EXPECT_EQ(om().invokeMethod(service, "CheckPermissions", {{"User", Value(user)}}).returnValue.asUint64(), answer)
            << user;
    EXPECT_EQ(om().invokeMethod(service, "CheckPermissions", {{"User", Value("root")}}).returnValue.type(), type::uint16);
    // Answers that are no number come as what they are.
    const Value text = om().invokeMethod(service, "CheckPermissions", {{"User", Value("text")}}).returnValue;
    EXPECT_EQ(text.type(), type::string);
    EXPECT_EQ(text.asString(), "5");
    const Value nothing = om().invokeMethod(service, "CheckPermissions", {{"User", Value("nothing")}}).returnValue;
    // This user is listed, with null as the answer, so the result is null and not the default of 4
    // that an unlisted user gets.
    EXPECT_TRUE(nothing.isNull());
    // The missing User argument is reported as invalidParameter, while the unknown method on the
    // next line gives methodNotFound even with a valid argument.
    EXPECT_EQ(rcOf([&] { om().invokeMethod(service, "CheckPermissions"); }), rc::invalidParameter);
    EXPECT_EQ(rcOf([&] { om().invokeMethod(service, "Other", {{"User", Value("root")}}); }), rc::methodNotFound);

    // A change of the machine is seen by the next request; failures can be injected.
    hwsim::set("/nics/ethernetPorts/0/ActiveMaximumTransmissionUnit", 1500);
    EXPECT_EQ(om().enumerateInstances(ObjectPath("root/cimv2", "CIM_EthernetPort"))[0]
                  .at("ActiveMaximumTransmissionUnit")
                  .asUint64(),
              1500u);
    // Failures are injected by class name, and the text given here becomes the message of the
    // CimError unchanged.
    hwsim::set("/hypervisor/failRequests", {{"VMware_KernelIPProtocolEndpoint", "no vmkernel today"}});
    std::string msg;
    EXPECT_EQ(rcOf([&] { om().enumerateInstances(ObjectPath("root/cimv2", "VMware_KernelIPProtocolEndpoint")); }, &msg),
              rc::failed);
    EXPECT_EQ(msg, "no vmkernel today");
}

TEST_F(OmTest, OneObjectManagerAtATime) {
    om();
    // A second manager must be refused while the first one lives. This is why fresh() resets the
    // old one before it builds the next.
    EXPECT_THROW(ObjectManager second, std::logic_error);
    om_.reset();
    ObjectManager again;  // fine once the first is gone
    // loadRegistrations was not called on this manager, so the registrations counted here are
    // those it brings along by itself.
    EXPECT_TRUE(again.registrations().size() >= 4u);
}

TEST_F(OmTest, ClassesAndRegistrationsAsLoaded) {
    // The relation holds across several levels, from the quiet fan through the fan classes up to
    // CIM_ManagedElement.
    EXPECT_TRUE(om().classIsA("ORN_TestQuietFan", "CIM_ManagedElement"));
    EXPECT_FALSE(om().classIsA("ORN_TestModule", "CIM_Fan"));
    EXPECT_TRUE(om().findClass("ORN_TestModuleFan")->association);
    EXPECT_EQ(om().findMethod("ORN_TestQuietFan", "SetSpeed")->parameters.at(0).type, type::uint32);
    std::vector<std::string> ns = om().nameSpaces();
    // The list is expected sorted and without repeats, though many classes share a namespace.
    EXPECT_EQ(ns, (std::vector<std::string>{"root/bad", "root/cimv2", "root/vtq"}));
    // Registering a class twice in a namespace is refused.
    std::string msg;
    // om() has read this same file as part of its directory, so loading it once more names classes
    // that are already there and fails the load.
    EXPECT_EQ(rcOf([&] { om().loadRegistrationFile(kRegistrations + "/testprovider.reg", kLibDir); }, &msg), rc::failed);
    EXPECT_NE(msg.find("registered already"), std::string::npos) << msg;
}

}  // namespace
