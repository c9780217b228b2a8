// End-to-end support for a plug-in: the real plug-in in the object-manager stand-in, each
// scenario in a process of its own (a loaded plug-in stays loaded for the life of its
// process), driven through orncim's commands or the cimom library, on the scratch host root and
// a machine of the test's own; the journals the scenario leaves; and the model-consistency check.
//
//   class FanE2ETest : public e2e::PluginTest {
//   protected:
//       FanE2ETest() : PluginTest({"fanprovider"}) {}
//   };
//   TEST_F(FanE2ETest, X) {
//       json r = isolated(e2e::defaultMachine(), [&] { e2e::Cli cli(regDir_); return cli.run("ei root/vtq:ORN_Fan"); });
//   }
#pragma once

#include "cimom/CimFormat.h"
#include "cimom/ObjectManager.h"
#include "cimom/tools/Commands.h"
#include "hostpath/ScratchRoot.h"
#include "support/ThreadCount.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

using json = nlohmann::json;

std::string libDir();
std::string sourceFile(const std::string& relative);
json readJson(const std::string& file);
// sim/default.json, the built-in server.
json defaultMachine();
// The built-in server with network counters that stand still (no counter has a rate), so that
// gi gives what ei gave.
json stillCountersMachine();
// One JSON value per non-empty line; none when the file is missing.
std::vector<json> jsonLines(const std::string& file);
std::string slurp(const std::string& file);
size_t countLines(const std::string& text, const std::string& part);

// The classes a registration file registers, in its order.
std::vector<std::string> registeredClasses(const std::string& regFile);

// Quoted for a command line.
std::string inQuotes(const std::string& text);
// The "EventID" of each alert of orncim's JSON listing.
std::vector<std::string> eventIds(const json& indications);
// The trap number of each entry of the trap journal.
std::vector<int> trapIds(const std::vector<json>& journal);

// The steps of PluginTest::asClientOfAnotherObjectManager, in their order, each named as its
// problems are.
extern const std::vector<std::string> kClientSteps;

class PluginTest : public ORN::ScratchRootTest {
protected:
    // `plugins`: the registration names ("fanprovider"); only their files take part.
    explicit PluginTest(std::vector<std::string> plugins) : plugins_(std::move(plugins)) {}
    void SetUp() override;

    // Runs `scenario` in a child process on the host root with `machine` installed and gives back
    // the JSON it returned; {"error": ...} when it threw. A child that ends badly, whose plug-ins
    // misused an object (cimom::misuseCount) or whose stderr holds a sanitizer report fails the test.
    json isolated(const json& machine, const std::function<json()>& scenario);

    // Every class the plug-ins register.
    std::vector<std::string> classes() const;

    // What a client of another object manager does, in a process of its own on `machine`: ein of
    // every class, ei of every class three times (the same text each time), the subscription to the plug-ins'
    // indications, two "PerformWork" rounds, then ei, gi and ai of every class; checkModel
    // (`readingTimes` as there, the base server's LocalDateTime among them) after each step.
    // {"problems": [...]}, each named by its step. With `checkedStep` (an index into
    // kClientSteps) the steps run up to that one and only its checkModel: a large model's case, one
    // test per step, checks the same in tests that run side by side.
    json asClientOfAnotherObjectManager(const json& machine, std::vector<std::string> readingTimes = {},
                                        std::optional<size_t> checkedStep = {});

    std::string logFile() const { return root_ + "/orn.log"; }
    std::string journal(const char* name) const { return root_ + "/var/log/orn/" + name; }
    std::vector<json> indicationJournal() const { return jsonLines(journal("indications.jsonl")); }
    std::vector<json> trapJournal() const { return jsonLines(journal("traps.jsonl")); }
    // The journalled traps: trap number to how many went out.
    std::map<int, int> trapCounts() const;
    std::vector<json> zmcliJournal() const { return jsonLines(journal("zmcli.jsonl")); }
    std::vector<json> evsieveJournal() const { return jsonLines(journal("evsieve.jsonl")); }
    // A root-owned flag file nobody else may write, below the root ("/tmp/ORN.heartbeats").
    void flag(const std::string& fixedPath);

    std::vector<std::string> plugins_;
    std::string regDir_;
};

// orncim's command session in the scenario process, with JSON output; `localReferences` as
// cimom::Options has it.
class Cli {
public:
    explicit Cli(const std::string& regDir, bool localReferences = true);

    // One command as a script line would give it: {"rc": exit code, "out": its JSON output (or
    // text), "err": its error text}.
    json run(const std::string& line);
    cimom::ObjectManager& om() { return session_.om(); }

private:
    std::ostringstream out_, err_;
    orncim::Session session_;
};

// The registered plug-ins loaded into `om`; a load error throws.
void loadProviders(cimom::ObjectManager& om);
// The plug-ins loaded (a load error throws), their indications subscribed to.
void loadAndSubscribe(Cli& cli);

// orncim as a second process on this process's host root, with the registrations of `regDir`
// and the build's plug-ins: `args` is its command line (shell text). {"rc": its exit code (-1
// when it did not exit), "out": what it printed, "report": whether a sanitizer reported}.
json otherOrncim(const std::string& regDir, const std::string& args);

// The "properties" of each instance `ei` gives of `cls` in `nameSpace`; none when it gives no list.
json instanceProperties(Cli& cli, const std::string& cls, const std::string& nameSpace = "root/vtq");
// The alerts of `indicationClass` delivered so far, in order: the text of each of `properties`
// an alert has, and "oids", its "IndicationOIDs" (null for a null element).
json deliveredAlerts(cimom::ObjectManager& om, const std::string& indicationClass,
                     const std::vector<std::string>& properties);

// Properties of `instance` that its class and superclasses do not declare with the delivered type.
std::vector<std::string> undeclaredProperties(cimom::ObjectManager& om, const cimom::Instance& instance);
// The undeclared properties of every indication delivered so far.
json undeclaredInIndications(cimom::ObjectManager& om);

// The status the computer system holds for `collectionClass` (-1: none posted).
int postedStatus(cimom::ObjectManager& om, const std::string& collectionClass);

// The model-consistency check over `classes`: for each class ein agrees with ei and no two
// instances share a path; gi of every path gives what ei gave; every key is a property of the
// same value; every property is declared with its type; every associator and reference end of a
// listed class resolves with gi. Ends of other classes are not fetched, only named. `readingTimes`
// names properties ("Class.Property") that carry the time of a fresh reading, so gi may give a later
// value than ei did; everything else must be equal.
struct ModelReport {
    json problems = json::array();
    json counts = json::object();           // class: instances
    std::set<std::string> foreign;          // classes of ends outside the list
    // {"problems", "counts", "foreign"}.
    json asJson() const { return {{"problems", problems}, {"counts", counts}, {"foreign", foreign}}; }
};
ModelReport checkModel(cimom::ObjectManager& om, const std::vector<std::string>& classes,
                       const std::string& nameSpace = "root/vtq",
                       const std::vector<std::string>& readingTimes = {});

// A path in each form an object manager may hand it over, each form once: with `host` (the host
// the plug-in gives its own paths) on it and on the references among its keys, without host,
// with another host, without host and the namespaces of its references, and without host with
// every key that is no text or reference given as text.
struct PathForm {
    std::string name;
    cimom::ObjectPath path;
};
std::vector<PathForm> pathForms(const cimom::ObjectPath& path, const std::string& host);

// The association check of a client of another object manager, over the association classes
// among `classes` (registered with the association type) in every namespace they are registered
// in. For each class C and each end E that its instances name, the associators (ai) and
// references (ri) of E through C, with E in each of its pathForms (the host of the association's
// own path for "with its host"). Each answer is a set, the same in every form; ri
// holds exactly the instances of C that name E, ai exactly their other ends that gi finds. gi of
// each association in each form gives what ei gave. Ends of classes that no registration
// declares (another plug-in's) are not asked. The problems, each naming the class, the end, the
// form and what differs; `requests` counts the requests made.
struct AssociationReport {
    json problems = json::array();
    size_t requests = 0;
};
AssociationReport checkAssociationEnds(cimom::ObjectManager& om, const std::vector<std::string>& classes);

}  // namespace e2e
