// Every instance that a registered provider delivers, and every indication a worker round raises,
// against the class declarations: each property declared by the class or a superclass with the
// CIM type it is delivered as, and each key property (inherited ones included) in the path.
#include "SchemaCheck.h"
#include "hostpath/ScratchRoot.h"

#include "hostpath/HostPath.h"
#include "logcore/Logger.h"
#include "hwsim/Machine.h"
#include "cimom/ObjectManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

// The tree may be absent; addSchemaTree then reads nothing and the project's own declarations are
// what instances are checked against.
const std::string kSchemaTree = ORN_SHARED_DIR "/cim-schema/DMTF";

// The schema tree is large: read it once per process and copy it into each check.
const e2e::SchemaCheck& schemaTree() {
    // Built on the first call and shared from then on. It is const, so a test that adds project
    // declarations works on its own copy.
    static const e2e::SchemaCheck tree = [] {
        e2e::SchemaCheck c;
        c.addSchemaTree(kSchemaTree);
        return c;
    }();
    return tree;
}

// Looks in dir itself, not below it. leaveOut holds stems, so "broken" leaves out broken.mof and
// broken.reg alike. The sorted result gives the same load order on each run.
std::vector<fs::path> filesOf(const std::string& dir, const std::string& extension,
                              const std::vector<std::string>& leaveOut) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const fs::path& p = entry.path();
        if (p.extension() != extension) continue;
        if (std::find(leaveOut.begin(), leaveOut.end(), p.stem().string()) != leaveOut.end()) continue;
        out.push_back(p);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// One case of the conformance test: a registration directory and the machine it meets. The
// defaulted members let a set stop after stimuli; an empty noInstances then means that each class
// enumerated must deliver something.
struct RegistrationSet {
    std::string label;
    std::string dir;
    std::vector<std::string> leaveOut;  // file stems not loaded (plug-ins that fail on purpose)
    // Machine changes made after the first worker round, each followed by another round, so
    // that the providers raise their indications (JSON pointer, new value).
    std::vector<std::pair<std::string, nlohmann::json>> stimuli;
    // Machine changes made before the plug-ins load, and root-owned flag files they find.
    std::vector<std::pair<std::string, nlohmann::json>> machine = {};
    std::vector<std::string> flags = {};
    // Registered classes this machine has no instance of; every other class delivers at least
    // one, so that each is checked.
    std::set<std::string> noInstances = {};
};

// GoogleTest prints a parameter through this; without it a failure would show the raw bytes of the
// struct.
std::ostream& operator<<(std::ostream& os, const RegistrationSet& s) { return os << s.label; }

// Gives each case its own scratch root and its own set of reported lines, so neither files nor
// suppressed duplicates carry over from one registration set to the next.
class SchemaConformance : public ::testing::TestWithParam<RegistrationSet> {
protected:
    void SetUp() override {
        // The scratch root comes first, because the directories made below and the flag files of
        // the test are placed under its path.
        scratch_ = std::make_unique<ORN::ScratchRoot>("orn-e2e-schema");
        root_ = scratch_->path();
        // The directories a host has before any provider runs: the data stores live in /etc/cim/.
        fs::create_directories(root_ + "/etc/cim");
        logcore::setQuiet(true);
        // The default machine is the starting point; the test then applies the set's machine
        // changes and, later, its stimuli.
        hwsim::install(ORN_SOURCE_ROOT "/sim/default.json");
    }
    void TearDown() override { scratch_.reset(); }

    // A wrong property type gives the same line for each instance of the class, so forty instances
    // with one such fault make one failure. Lines that carry a path, such as a missing key, differ
    // by instance and are reported for each path.
    void report(const std::string& line) {
        if (reported_.insert(line).second) ADD_FAILURE() << line;
    }
    void checkInstance(const e2e::SchemaCheck& check, const cimom::Instance& instance) {
        for (const std::string& v : check.check(instance)) report(v);
    }

    std::set<std::string> reported_;
    std::unique_ptr<ORN::ScratchRoot> scratch_;
    std::string root_;
};

// Runs in a fixed order: machine changes and flag files, declarations and registrations, loading,
// enumeration, worker rounds, and last the indications gathered. Enumeration comes before the
// first stimulus, so noInstances describes the machine as it was when the plug-ins loaded.
TEST_P(SchemaConformance, DeliveredInstancesAndIndicationsMatchTheirClasses) {
    const RegistrationSet& set = GetParam();
    const std::string libDir = E2E_LIB_DIR;

    for (const auto& [pointer, value] : set.machine) hwsim::set(pointer, value);
    for (const std::string& flag : set.flags) {
        // The leading slash has to go: joining a path with an absolute one discards the left side,
        // and the file would land on the real host. "/tmp/ORN.test" becomes /tmp/ORN.test below
        // root_.
        const fs::path file = fs::path(root_) / flag.substr(1);
        fs::create_directories(file.parent_path());
        // The unnamed stream closes at the end of this statement, so the file is complete, one
        // newline long, before its permissions change.
        std::ofstream(file).put('\n');
        // Replaces the mode the umask left, so that group and others have no access whatever the
        // umask of the test run is.
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    }

    // A copy, so that the project classes added below do not stay in the tree the other cases
    // start from.
    e2e::SchemaCheck check = schemaTree();
    cimom::Options options;
    cimom::ObjectManager om(options);
    // Both sides get the same files: the object manager to serve the classes, the checker to
    // compare with. The checker drops those classes the schema tree already declares.
    for (const fs::path& mof : filesOf(set.dir, ".mof", set.leaveOut)) {
        check.addDeclarationFile(mof.string());
        om.loadMofFile(mof.string());
    }
    for (const fs::path& reg : filesOf(set.dir, ".reg", set.leaveOut)) om.loadRegistrationFile(reg.string(), libDir);

    // Only plug-ins this build produced take part; the others join as they are built.
    auto built = [&](const std::string& location) { return fs::exists(libDir + "/lib" + location + ".so"); };
    // regs keeps the registrations whose library exists; missing is a set, so a library that
    // several registrations name is noted once.
    std::vector<cimom::Registration> regs;
    std::set<std::string> missing;
    for (const cimom::Registration& r : om.registrations()) {
        if (r.location.empty()) continue;  // answered by the object manager itself
        // A location X counts as built when libX.so lies in libDir.
        if (built(r.location))
            regs.push_back(r);
        else
            missing.insert(r.location);
    }
    for (const std::string& m : missing) std::cout << "[ note ] lib" << m << ".so is not built: not checked\n";
    // A build without any of these plug-ins has nothing to check, so the case is skipped instead
    // of passing with zero instances.
    if (regs.empty()) GTEST_SKIP() << "no plug-in of " << set.label << " is built";

    // A load error counts only for a library that exists; the ones noted above as not built cannot
    // load and are no failure here. The expectation does not stop the test, so the other plug-ins
    // are still checked.
    for (const cimom::ProviderInfo& p : om.loadProviders()) {
        if (!p.builtin && built(p.location)) {
            EXPECT_TRUE(p.error.empty()) << p.location << " (" << p.name << ") did not load: " << p.error;
        }
    }

    // Paths already checked, as text. An instance that turns up in a second enumeration under the
    // same path is not checked again.
    std::set<std::string> seen;
    std::map<std::string, size_t> delivered;  // instances by class, every namespace together
    size_t checked = 0;
    for (const cimom::Registration& r : regs) {
        // all_of is true for an empty list as well, so a registration without types is skipped
        // like one for indications alone.
        bool onlyIndication = std::all_of(r.types.begin(), r.types.end(),
                                          [](cimom::ProviderType t) { return t == cimom::ProviderType::Indication; });
        // Indication classes are not enumerated; their instances are checked below, once the
        // worker rounds have raised them.
        if (onlyIndication || check.isIndication(r.className)) continue;
        // Reported from the registration itself, because check would notice the undeclared class
        // only if an instance of it arrived.
        if (!check.declares(r.className)) report(r.className + ": registered (" + r.origin + ") but not declared");
        for (const std::string& ns : r.nameSpaces) {
            std::vector<cimom::Instance> instances;
            // A failure costs this one namespace and the loop goes on. As delivered is not
            // touched, a class that fails in each of its namespaces gets no second line about
            // having no instance.
            try {
                instances = om.enumerateInstances(cimom::ObjectPath(ns, r.className));
            } catch (const cimom::CimError& e) {
                report(r.className + ": enumeration in " + ns + " failed: " + e.what());
                continue;
            }
            // Runs for an empty answer too: the entry it creates with 0 is what the loop after the
            // enumeration reports. The count is taken before duplicates are skipped, so a class
            // whose instances were all seen earlier still counts as delivering.
            delivered[r.className] += instances.size();
            for (const cimom::Instance& inst : instances) {
                if (!seen.insert(inst.path().str()).second) continue;
                ++checked;
                checkInstance(check, inst);
            }
        }
    }
    std::cout << "[ note ] " << set.label << ": " << checked << " instances checked\n";
    for (const auto& [cls, count] : delivered) {
        // The list is held to in both directions. A class with 0 instances must be in noInstances,
        // and a listed class that delivers even 1 fails, so an outdated entry comes to light.
        const bool listed = set.noInstances.count(cls) != 0;
        if (count == 0 && !listed) report(cls + ": no instance delivered, so none checked");
        if (count != 0 && listed) report(cls + ": listed as having no instance, but delivers " + std::to_string(count));
    }

    // Runs one round and reports a provider's failed work as a violation line, so the remaining
    // results and stimuli still take their turn.
    auto workRound = [&] {
        for (const cimom::WorkResult& w : om.runWork(1))
            if (w.rc != cimom::rc::ok) report(w.path.str() + ": " + w.method + " failed: " + w.error);
    };
    // The round before any stimulus. A set without stimuli, such as ProjectPartitioned, has no
    // other: its events have to come from the machine and flag files set up before loading.
    workRound();
    // One change per round. The sensor at /sensors/items/0 goes to 44.5 and then to 23.0; made
    // together, the first reading would be overwritten before any round saw it.
    for (const auto& [pointer, value] : set.stimuli) {
        hwsim::set(pointer, value);
        hwsim::settle();
        workRound();
    }
    // Read once after the last round, so the indications of the rounds are checked together.
    std::vector<cimom::Indication> indications = om.indications();
    for (const cimom::Indication& ind : indications) {
        const std::string& cls = ind.instance.className();
        // Catches a class that is declared but has no indication class among its ancestors. An
        // undeclared one is left to checkInstance, which reports it, so it does not get two lines.
        if (check.declares(cls) && !check.isIndication(cls))
            report(cls + ": delivered as an indication but not declared as an indication class");
        checkInstance(check, ind.instance);
    }
    std::cout << "[ note ] " << set.label << ": " << indications.size() << " indications checked\n";
}

// Classes the built-in server has no instance of at start: no default gateway or IP binding of a
// port, no installer job, no board slot whose location names a board, no cache LUN and no spare
// standing in for a drive yet; the blade products come only with the partitioned platform.
const std::set<std::string> kWithoutInstances = {
    "ORN_EthernetRemoteAccessAvailableToIPEndpoint",
    "ORN_EthernetRemoteServiceAccessPoint",
    "ORN_EthernetRemoteServiceHostedAccessPoint",
    "ORN_IPBindsToEthernetLANEndpoint",
    "ORN_KBInstallerConcreteJob",
    "ORN_KBInstallerJobHostedDependency",
    "ORN_KBInstallerOwningJobElement",
    "ORN_QRCacheVolumeStorageVolume",
    "ORN_QRSpareExtentStorageExtent",
    "ORN_SystemMemoryBoardSlot",
};
// Takes the set by value, so kWithoutInstances stays as it is for the partitioned set. That one
// has blades in its machine and must deliver these four classes; the plain Project set must not.
std::set<std::string> plusBladeProducts(std::set<std::string> classes) {
    classes.insert({"ORN_AggregateProduct", "ORN_ProductParentChild", "ORN_ServerProduct",
                    "ORN_ServerProductPhysicalComponent"});
    return classes;
}

// Project and ProjectPartitioned load the same registrations on different machines, so that
// classes and events one machine cannot show are covered by the other. The label becomes part of
// the test name and has to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Registrations, SchemaConformance,
    ::testing::Values(RegistrationSet{"Project",
                                      ORN_SOURCE_ROOT "/registration",
                                      {},
                                      {{"/fans/items/0/status", "Failed"},
                                       {"/fans/items/1/status", "Absent"},
                                       {"/power/supplies/0/status", "Failed"},
                                       {"/power/supplies/1/status", "NotPresent"},
                                       {"/memory/boardSlots/0/moduleSlots/0/operationalStatus", nlohmann::json::array({3})},
                                       {"/memory/redundancySets/0/redundancyStatus", 3},
                                       {"/nics/interfaces/0/link", "down"},
                                       {"/sensors/items/0/reading", 44.5},
                                       {"/sensors/items/0/reading", 23.0},
                                       {"/mp/processors/0/selfTestError", 3},
                                       {"/mp/processors/0/nicCondition", 5},
                                       // RAID: a failing drive, a volume degrading, the cache
                                       // battery failing, an enclosure's fan failing and its
                                       // temperature warning.
                                       {"/raid/controllers/0/drives/3/state", "failed"},
                                       {"/raid/controllers/0/drives/0/state", "failed"},
                                       {"/bmc/sensors/3/states", 6},
                                       {"/raid/controllers/0/enclosures/0/fans", "failed"},
                                       {"/raid/controllers/0/enclosures/0/temperature", "warning"}},
                                      // A processor that starts predicting its failure raises its alert.
                                      {{"/cpu/processors/0/status", "PredictiveFailure"}},
                                      {},
                                      plusBladeProducts(kWithoutInstances)},
                      // The partitioned platform: blade chassis and products, and the system events
                      // of a first run (boot, recovery, POST errors, heartbeat, test event).
                      RegistrationSet{"ProjectPartitioned",
                                      ORN_SOURCE_ROOT "/registration",
                                      {},
                                      {},
                                      {{"/smbios/system/family", "ProServ TZ8"},
                                       {"/system/blades",
                                        nlohmann::json::array({{{"productName", "Blade"}, {"oemInformation", 0x0C000000},
                                                                {"manufacturer", "Veltron Company"}, {"version", "1"},
                                                                {"serialNumber", "B12"}, {"type", 28}},
                                                               {{"productName", "Blade"}, {"oemInformation", 0x0D000000},
                                                                {"manufacturer", "Veltron Company"}, {"version", "1"},
                                                                {"serialNumber", "B13"}}})},
                                       {"/system/postErrors", nlohmann::json::array({{{"code", 5}, {"message", "POST"}}})},
                                       {"/system/shutdownCause", 2},
                                       {"/nics/interfaces/0/link", "down"}},
                                      {"/tmp/ORN.heartbeats", "/tmp/ORN.test"},
                                      kWithoutInstances},
                      RegistrationSet{"FrameworkTestPlugins", ORN_SOURCE_ROOT "/framework/tests/registration", {}, {}},
                      RegistrationSet{"ObjectManagerTestPlugins", ORN_SOURCE_ROOT "/platform/cimom/tests/registration", {"broken"}, {}}),
    [](const ::testing::TestParamInfo<RegistrationSet>& info) { return info.param.label; });

// The checker itself, on hand-built instances of a small model.
const char* kSchemaMof = R"MOF(
class CIM_Base {
    [Key] string Id;
    string Name;
    uint16 Levels[];
};
[Indication] class CIM_Alert {
    datetime When;
};
)MOF";

// CIM_Base appears again with a property the schema text lacks, which shows whose declaration
// counted. ORN_Thing has one inherited key, Id, and one of its own, Slot. ORN_Other stands outside
// CIM_Base for the reference case, and ORN_Alert is an indication through its superclass alone.
const char* kProjectMof = R"MOF(
class CIM_Base {
    uint32 NotInTheSchema;
};
class ORN_Thing : CIM_Base {
    [Key] string Slot;
    uint16 Level;
    CIM_Base REF Peer;
};
class ORN_Other {
    [Key] string Id;
};
class ORN_Alert : CIM_Alert {
};
)MOF";

// The full path of the sample instance, with the inherited key and the class's own; the key cases
// start from it and change one key.
cimom::ObjectPath thingPath() {
    cimom::ObjectPath p("root/vtq", "ORN_Thing");
    p.addKey("Id", cimom::Value::string("1"));
    p.addKey("Slot", cimom::Value::string("A"));
    return p;
}

// An instance that must pass as it stands, so that a line reported in a case comes from that
// case's change. Its values also cover forms that have to be accepted: a differently cased name,
// an array, a typed null and a reference.
cimom::Instance conformingThing() {
    cimom::Instance i(thingPath());
    i.set("Id", cimom::Value::string("1"));
    i.set("slot", cimom::Value::string("A"));  // names compare without regard to case
    i.set("Level", cimom::Value::uint16(3));
    i.set("Levels", cimom::Value::array(cimom::type::uint16, {cimom::Value::uint16(1)}));
    // A null that carries a type is still compared; it passes because string is the declared type
    // of Name.
    i.set("Name", cimom::Value::null(cimom::type::string));
    // The reference is declared to CIM_Base, and ORN_Thing passes as a subclass. The path leaves
    // out Slot without a violation, since check looks at the class of a reference's target and not
    // at its keys.
    cimom::ObjectPath peer("root/vtq", "ORN_Thing");
    peer.addKey("Id", cimom::Value::string("2"));
    i.set("Peer", cimom::Value::ref(peer));
    return i;
}

// change alters the conforming instance in place; an empty expected means that no line may come
// back.
struct CheckCase {
    const char* name;
    std::function<void(cimom::Instance&)> change;
    std::vector<std::string> expected;  // each violation line, in order
};

class SchemaCheckCases : public ::testing::TestWithParam<CheckCase> {};

// Compares the whole list of lines, so an additional line, a repeated one or another order fails
// as much as a missing one.
TEST_P(SchemaCheckCases, ReportsEachViolationOnce) {
    // The schema part goes in as a schema tree, as the DMTF files do.
    e2e::SchemaCheck withSchema;
    ORN::ScratchRoot tree("orn-e2e-check");
    // The file goes one directory down, so the count of 1 below also shows that addSchemaTree
    // searches subdirectories.
    fs::create_directories(fs::path(tree.path()) / "Core");
    // The unnamed stream is closed at the end of the statement, which puts the text on disk before
    // addSchemaTree reads it.
    std::ofstream(fs::path(tree.path()) / "Core" / "Base.mof") << kSchemaMof;
    size_t files = withSchema.addSchemaTree(tree.path());
    ASSERT_EQ(files, 1u);
    // Has to follow addSchemaTree: the project's CIM_Base is dropped because the tree's is already
    // known, and the case with NotInTheSchema depends on that.
    withSchema.addDeclarations(kProjectMof, "project.mof");

    cimom::Instance instance = conformingThing();
    GetParam().change(instance);
    EXPECT_EQ(withSchema.check(instance), GetParam().expected);
}

// Copies the keys except the one named into a new path: withoutKey("Id") gives
// root/vtq:ORN_Thing.Slot="A".
cimom::ObjectPath withoutKey(const char* key) {
    cimom::ObjectPath p("root/vtq", "ORN_Thing");
    // Named so that the path outlives the loop over its keys; a temporary inside the range
    // expression could be gone before the first key is read.
    const cimom::ObjectPath full = thingPath();
    for (const cimom::Property& k : full.keys())
        if (!cimom::sameName(k.name, key)) p.addKey(k.name, k.value);
    return p;
}

// Each case but the first makes one change to the conforming instance. Property cases use set and
// leave the path alone; key cases replace the path and leave the properties, which is why a
// missing key is reported although Id or Slot is still set as a property.
INSTANTIATE_TEST_SUITE_P(
    Violations, SchemaCheckCases,
    ::testing::Values(
        CheckCase{"Conforming", [](cimom::Instance&) {}, {}},
        CheckCase{"WrongScalarType", [](cimom::Instance& i) { i.set("Level", cimom::Value::uint32(3)); },
                  {"ORN_Thing.Level: delivered as uint32, declared uint16"}},
        CheckCase{"ScalarForArray", [](cimom::Instance& i) { i.set("Levels", cimom::Value::uint16(1)); },
                  {"ORN_Thing.Levels: delivered as uint16, declared uint16[]"}},
        CheckCase{"TypedNullOfWrongType", [](cimom::Instance& i) { i.set("Name", cimom::Value::null(cimom::type::uint8)); },
                  {"ORN_Thing.Name: delivered as uint8, declared string"}},
        CheckCase{"StringForReference", [](cimom::Instance& i) { i.set("Peer", cimom::Value::string("x")); },
                  {"ORN_Thing.Peer: delivered as string, declared CIM_Base REF"}},
        CheckCase{"ReferenceToUnrelatedClass",
                  [](cimom::Instance& i) {
                      // ORN_Other is declared but does not derive from CIM_Base. The declaration
                      // matters here: a target class unknown to the checker would pass.
                      cimom::ObjectPath other("root/vtq", "ORN_Other");
                      other.addKey("Id", cimom::Value::string("9"));
                      i.set("Peer", cimom::Value::ref(other));
                  },
                  {"ORN_Thing.Peer: refers to ORN_Other, declared CIM_Base REF"}},
        CheckCase{"UndeclaredProperty", [](cimom::Instance& i) { i.set("Colour", cimom::Value::string("red")); },
                  {"ORN_Thing.Colour: not declared by ORN_Thing or a superclass"}},
        CheckCase{"ProjectCopyOfSchemaClassDoesNotCount",
                  [](cimom::Instance& i) { i.set("NotInTheSchema", cimom::Value::uint32(1)); },
                  {"ORN_Thing.NotInTheSchema: not declared by ORN_Thing or a superclass"}},
        CheckCase{"MissingInheritedKey", [](cimom::Instance& i) { i.setPath(withoutKey("Id")); },
                  {"ORN_Thing.Id: key property missing from the path root/vtq:ORN_Thing.Slot=\"A\""}},
        CheckCase{"MissingOwnKey", [](cimom::Instance& i) { i.setPath(withoutKey("Slot")); },
                  {"ORN_Thing.Slot: key property missing from the path root/vtq:ORN_Thing.Id=\"1\""}},
        CheckCase{"KeyOfWrongType",
                  [](cimom::Instance& i) {
                      cimom::ObjectPath p = thingPath();
                      // The case relies on this taking the place of the string "A" that thingPath
                      // put in, since the check looks up one value by the key's name.
                      p.addKey("Slot", cimom::Value::uint16(1));
                      i.setPath(p);
                  },
                  {"ORN_Thing.Slot: path key delivered as uint16, declared string"}},
        CheckCase{"PathKeyThatIsNoKey",
                  [](cimom::Instance& i) {
                      cimom::ObjectPath p = thingPath();
                      // Level is declared and uint16 is its right type, so the one thing wrong is
                      // that it is not a key.
                      p.addKey("Level", cimom::Value::uint16(3));
                      i.setPath(p);
                  },
                  {"ORN_Thing.Level: in the path but not a key property of ORN_Thing"}},
        CheckCase{"UndeclaredClass",
                  [](cimom::Instance& i) { i.setPath(cimom::ObjectPath("root/vtq", "ORN_Nowhere")); },
                  {"ORN_Nowhere: class is not declared (instance root/vtq:ORN_Nowhere)"}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// No schema tree is added, so addDeclarations filters nothing and both texts reach the repository,
// including the two declarations of CIM_Base.
TEST(SchemaCheck, IndicationClassesAndSchemaPrecedence) {
    e2e::SchemaCheck check;
    check.addDeclarations(kSchemaMof, "schema.mof");
    check.addDeclarations(kProjectMof, "project.mof");
    EXPECT_TRUE(check.isIndication("ORN_Alert"));  // through its superclass
    EXPECT_FALSE(check.isIndication("ORN_Thing"));
    // Without a schema tree the project's declarations are all there is.
    cimom::Instance i = conformingThing();
    // The property that is a violation in ProjectCopyOfSchemaClassDoesNotCount, where a tree
    // declares CIM_Base.
    i.set("NotInTheSchema", cimom::Value::uint32(1));
    // Holds only if the two declarations of CIM_Base count together: Id, Name and Levels come from
    // the first text, NotInTheSchema from the second.
    EXPECT_TRUE(check.check(i).empty());
    // CIM_Base is declared, but by addDeclarations, which does not enter names in the set of
    // schema classes.
    EXPECT_FALSE(check.fromSchemaTree("CIM_Base"));
}

// Reads the real tree, where a declaration the reader cannot parse throws out of schemaTree() and
// fails the test.
TEST(SchemaCheck, SchemaTreeIsReadable) {
    // Without the directory the tree would be empty and the expectations below would fail, so the
    // test is skipped.
    if (!fs::is_directory(kSchemaTree)) GTEST_SKIP() << kSchemaTree << " is not present";
    const e2e::SchemaCheck& tree = schemaTree();
    // A small sample of classes; finding them shows that the files were parsed and not merely
    // counted.
    for (const char* cls : {"CIM_Fan", "CIM_NumericSensor", "CIM_AlertIndication", "CIM_PhysicalPackage"})
        EXPECT_TRUE(tree.fromSchemaTree(cls)) << cls;
    EXPECT_TRUE(tree.isIndication("CIM_AlertIndication"));
}

}  // namespace
