/*
 * Drives plug-ins the way a client would and reports what it finds as JSON. A test's SetUp copies
 * the registration files of its plug-ins to a scratch root; `isolated` then forks, installs the
 * simulated machine in the child, runs a scenario there and brings its result back through a pipe,
 * so loaded libraries and changed settings end with the child. Inside a scenario a `Cli` runs
 * command lines in its own session, and helpers question its object manager directly.
 * `asClientOfAnotherObjectManager` joins these into one long run with `checkModel` between its
 * steps.
 */
#include "PluginE2E.h"

#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace e2e {

namespace fs = std::filesystem;

std::string libDir() { return std::string(ORN_BINARY_ROOT) + "/lib"; }

std::string sourceFile(const std::string& relative) { return std::string(ORN_SOURCE_ROOT) + "/" + relative; }

json readJson(const std::string& file) {
    std::ifstream in(file);
    return json::parse(in);
}

json defaultMachine() { return readJson(sourceFile("sim/default.json")); }

json stillCountersMachine() {
    json machine = defaultMachine();
    // An entry of three or more elements loses its third, so [a, b, c] becomes [a, b]; shorter
    // entries and those that are no array stay as they are.
    for (json& i : machine["nics"]["interfaces"])
        for (json& c : i["statistics"])
            if (c.is_array() && c.size() > 2) c.erase(2);
    return machine;
}

std::vector<json> jsonLines(const std::string& file) {
    std::vector<json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(json::parse(line));
    return out;
}

// A file that cannot be opened reads as empty text, so callers cannot tell a missing file from an
// empty one.
std::string slurp(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts occurrences, not lines: two on one line count as two. The search moves on by one
// character, so overlapping ones count as well: "aa" is in "aaa" twice.
size_t countLines(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

std::vector<std::string> registeredClasses(const std::string& regFile) {
    std::ifstream in(regFile);
    if (!in) throw std::runtime_error("cannot read " + regFile);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
        const size_t open = line.find_first_not_of(" \t");
        // Only a line whose first character past blanks is '[' names a class: "  [A] x" gives A,
        // while a bracket later in a line is ignored.
        if (open == std::string::npos || line[open] != '[') continue;
        const size_t close = line.find(']', open);
        if (close != std::string::npos) out.push_back(line.substr(open + 1, close - open - 1));
    }
    return out;
}

std::string inQuotes(const std::string& text) { return "'" + text + "'"; }

std::vector<std::string> eventIds(const json& indications) {
    std::vector<std::string> out;
    for (const json& i : indications) out.push_back(i["properties"]["EventID"].get<std::string>());
    return out;
}

std::vector<int> trapIds(const std::vector<json>& journal) {
    std::vector<int> out;
    for (const json& t : journal) out.push_back(t["trap"].get<int>());
    return out;
}

json otherOrncim(const std::string& regDir, const std::string& args) {
    static int runs = 0;
    // The process id keeps apart the files of forked scenarios, which inherit the same count; the
    // count keeps apart the runs of one process.
    const std::string outFile =
        ORN::hostPath("/orncim-" + std::to_string(::getpid()) + "-" + std::to_string(++runs) + ".out");
    // Its leak check scans no thread-local storage: GCC 12's sanitizer runtime takes a dlopen'd
    // library's thread-local block that starts 16 bytes past a 4 KiB boundary for an old glibc's
    // block with a header, reads the allocator's chunk header before it as the block's bounds,
    // and LeakSanitizer's tracer faults scanning them at exit. Where libproviderbase's block
    // lands is only a matter of heap layout; in some runs of orncim it lands there.
    const std::string command = "LSAN_OPTIONS=use_tls=0 " + std::string(ORN_BINARY_ROOT) + "/bin/orncim --registration " +
                                inQuotes(regDir) + " --libdir " + inQuotes(libDir()) + " " + args + " >" +
                                inQuotes(outFile) + " 2>&1";
    const int status = std::system(command.c_str());
    const std::string out = slurp(outFile);
    // Standard error went to the same file, so a sanitizer's report is found by its name in the
    // output, whatever the exit code was.
    bool report = false;
    for (const char* r : {"ThreadSanitizer", "AddressSanitizer", "LeakSanitizer", "runtime error:"})
        report = report || out.find(r) != std::string::npos;
    return {{"rc", WIFEXITED(status) ? WEXITSTATUS(status) : -1}, {"out", out}, {"report", report}};
}

void PluginTest::SetUp() {
    ORN::ScratchRootTest::SetUp();
    regDir_ = root_ + "/registration";
    fs::create_directories(regDir_);
    std::vector<std::string> files = {"cim-classes.mof"};
    if (fs::exists(sourceFile("registration/providerbase.mof"))) files.push_back("providerbase.mof");
    for (const std::string& p : plugins_) {
        files.push_back(p + ".reg");
        files.push_back(p + ".mof");
    }
    // copy_file throws on a missing source and on a target that exists, so a misspelt plug-in or
    // one named twice stops the test here.
    for (const std::string& f : files) fs::copy_file(sourceFile("registration/" + f), regDir_ + "/" + f);
}

std::vector<std::string> PluginTest::classes() const {
    std::vector<std::string> out;
    for (const std::string& p : plugins_)
        for (const std::string& c : registeredClasses(regDir_ + "/" + p + ".reg")) out.push_back(c);
    return out;
}

std::map<int, int> PluginTest::trapCounts() const {
    std::map<int, int> traps;
    for (int id : trapIds(trapJournal())) ++traps[id];
    return traps;
}

void PluginTest::flag(const std::string& fixedPath) {
    const std::string file = hostFile(fixedPath);
    std::ofstream(file) << "\n";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
}

// The scenario works on a copy of this process's memory: variables it captures by reference do not
// change here, and a failed EXPECT in it would not fail the test. What matters must be in the
// returned JSON. An exception comes back as {"error": text}, and so does a child that dies before
// it has written a whole result.
json PluginTest::isolated(const json& machine, const std::function<json()>& scenario) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    const std::string errFile = root_ + "/child.stderr";
    // Text still buffered at the fork would exist in both processes and could be printed twice.
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) dup2(err, 2);
        json result;
        try {
            // Root, environment and log are set before the machine is installed and the scenario
            // runs, so both work with the scratch root and this test's log. The child alone
            // changes, which leaves the next test untouched.
            ORN::setHostRoot(root_);
            setenv("ORN_ROOT", root_.c_str(), 1);
            setenv("ORN_LOG", logFile().c_str(), 1);
            logcore::reopenOutput();
            logcore::setQuiet(true);
            hwsim::installJson(machine);
            result = scenario();
        } catch (const std::exception& e) {
            result = {{"error", e.what()}};
        }
        const std::string text = result.dump();
        size_t done = 0;
        // write may take only part of the text, and a result larger than the pipe's buffer waits
        // here until the parent reads on.
        while (done < text.size()) {
            ssize_t n = write(fds[1], text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        close(fds[1]);
        // _Exit runs no exit handlers: the log's buffered lines go out first, and a scenario whose
        // plug-ins misused an object fails as a process of its own would.
        Logger::flush();
        const std::string misuses = cimom::misuseReport();
        if (!misuses.empty()) {
            std::fputs(misuses.c_str(), stderr);
            std::fflush(stderr);
            // The result is already sent by now, so the parent gets both the JSON and, through
            // exit code 3, a failed expectation that shows the misuse report.
            std::_Exit(3);
        }
        std::_Exit(0);
    }
    // As long as this process holds a write end, read never sees the end of the data and the loop
    // below would not finish.
    close(fds[1]);
    std::string text;
    char buf[65536];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    // Waiting comes after reading: a child with more to write than the pipe holds would never exit
    // if the parent waited first.
    waitpid(pid, &status, 0);
    const std::string childErr = slurp(errFile);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "scenario process ended badly\n" << childErr;
    for (const char* report : {"ThreadSanitizer", "AddressSanitizer", "LeakSanitizer", "runtime error:"})
        EXPECT_EQ(childErr.find(report), std::string::npos) << childErr;
    json result = json::parse(text, nullptr, false);
    if (result.is_discarded()) return {{"error", "no result from the scenario process"}};
    return result;
}

// checkedStep is an index into this list, and `checked` finds its step by text, so each name must
// equal the one passed there, the assembled "PerformWork round 1" included.
const std::vector<std::string> kClientSteps = {"ei three times", "subscription", "PerformWork round 1",
                                              "PerformWork round 2", "ei, gi and ai again"};

json PluginTest::asClientOfAnotherObjectManager(const json& machine, std::vector<std::string> readingTimes,
                                                std::optional<size_t> checkedStep) {
    // The base server's clock reads the time of each request.
    readingTimes.push_back("ORN_OperatingSystem.LocalDateTime");
    const std::vector<std::string> all = classes();
    const std::string log = logFile();
    return isolated(machine, [&] {
        Cli cli(regDir_);
        // The classes with instances (not the indication classes) by namespace, and every class
        // of each namespace for the model check.
        std::map<std::string, std::vector<std::string>> served, checkedClasses;
        std::vector<std::string> paths;  // "namespace:class", in registration order
        for (const cimom::Registration& r : cli.om().registrations()) {
            if (std::none_of(all.begin(), all.end(), [&](const std::string& c) { return cimom::sameName(c, r.className); }))
                continue;
            for (const std::string& ns : r.nameSpaces) {
                checkedClasses[ns].push_back(r.className);
                if (!r.has(cimom::ProviderType::Instance)) continue;
                served[ns].push_back(r.className);
                paths.push_back(ns + ":" + r.className);
            }
        }
        json problems = json::array();
        // Whether the steps go on after `step` (kClientSteps' name): not past the checked one.
        auto checked = [&](const std::string& step) {
            // With checkedStep 2, steps 0 and 1 return true without a check, step 2 is checked and
            // returns false, and the caller ends the run. Without a checkedStep each step is
            // checked and the run goes to the end.
            const size_t at = std::find(kClientSteps.begin(), kClientSteps.end(), step) - kClientSteps.begin();
            if (!checkedStep || *checkedStep == at)
                for (const auto& [ns, classes] : checkedClasses)
                    for (const json& p : checkModel(cli.om(), classes, ns, readingTimes).problems)
                        problems.push_back(step + ": " + p.get<std::string>());
            return !checkedStep || at < *checkedStep;
        };
        // An instance's JSON without the properties that carry the time of a fresh reading.
        auto comparable = [&](json instance) {
            // An entry reads "Class.Property". For "ORN_OperatingSystem.LocalDateTime" the dot is
            // at 19, so an instance whose path holds ":ORN_OperatingSystem." loses LocalDateTime;
            // the colon and the dot keep a class with a longer name from matching.
            for (const std::string& entry : readingTimes) {
                const auto dot = entry.find('.');
                if (dot == std::string::npos || !instance.contains("properties") || !instance.contains("path")) continue;
                const std::string path = instance["path"].get<std::string>();
                if (path.find(":" + entry.substr(0, dot) + ".") != std::string::npos)
                    instance["properties"].erase(entry.substr(dot + 1));
            }
            return instance;
        };
        // A class with a reading time gives a fresh reading each time (checkModel compares those
        // right after each other).
        auto fresh = [&](const std::string& path) {
            // The operating system's entry is always in the list and does not count: its class is
            // still compared, with the clock removed by `comparable`. No dot follows the class
            // name here because callers pass "namespace:class" as well as whole paths.
            return std::any_of(readingTimes.begin(), readingTimes.end(), [&](const std::string& e) {
                return e.rfind("ORN_OperatingSystem.", 0) != 0 &&
                       path.find(":" + e.substr(0, e.find('.'))) != std::string::npos;
            });
        };
        auto run = [&](const std::string& step, const std::string& line) {
            json r = cli.run(line);
            // A failed command is noted and the run goes on; its output may then be plain text,
            // which is why callers test for an array before they walk it.
            if (r["rc"] != 0) problems.push_back(step + ": " + line + " failed: " + r["err"].get<std::string>());
            return r["out"];
        };

        // The names of every class first, as a client lists them: every plug-in then runs (the
        // base server hands the management processor the host's name when it starts).
        for (const std::string& p : paths) run("ein", "ein " + p);

        std::map<std::string, json> first;
        for (int round = 1; round <= 3; ++round) {
            for (const std::string& p : paths) {
                json out = run("ei", "ei " + p);
                if (out.is_array())
                    for (json& i : out) i = comparable(i);
                // Round 1 is the yardstick for rounds 2 and 3, and a difference is reported as a
                // JSON patch from the first answer to the later one.
                if (round == 1) first[p] = out;
                else if (out != first[p] && !fresh(p))
                    problems.push_back("ei: " + p + " answers round " + std::to_string(round) +
                                       " with other text than round 1: " + json::diff(first[p], out).dump());
            }
        }
        if (!checked("ei three times")) return json{{"problems", problems}};

        cli.om().activateIndications();
        Logger::flush();
        for (const std::string& line : {std::string("indications stay off"), std::string("stays off")})
            if (slurp(log).find(line) != std::string::npos) problems.push_back("subscription: the log says " + line);
        if (!checked("subscription")) return json{{"problems", problems}};

        for (int round = 1; round <= 2; ++round) {
            run("PerformWork", "work 1");
            if (!checked("PerformWork round " + std::to_string(round))) return json{{"problems", problems}};
        }

        for (const std::string& p : paths) {
            const json instances = run("ei again", "ei " + p);
            if (!instances.is_array()) continue;
            for (const json& i : instances) {
                const std::string path = inQuotes(i["path"].get<std::string>());
                const json got = run("gi", "gi " + path);
                // Both sides lose their reading times first; an instance of a class with fresh
                // readings is asked for but not compared.
                if (!fresh(path) && comparable(got) != comparable(i)) problems.push_back("gi: " + path + " differs from its ei");
                run("ai", "ai " + path);
            }
        }
        checked("ei, gi and ai again");
        return json{{"problems", problems}};
    });
}

namespace {
orncim::Settings cliSettings(const std::string& regDir, bool localReferences) {
    orncim::Settings s;
    s.registrationDirs = {regDir};
    s.libDir = libDir();
    // Cli::run parses what the session prints, so the output must be JSON.
    s.json = true;
    s.localReferences = localReferences;
    return s;
}
}  // namespace

Cli::Cli(const std::string& regDir, bool localReferences)
    : session_(cliSettings(regDir, localReferences), out_, err_) {}

json Cli::run(const std::string& line) {
    // The streams live as long as the Cli, so without this the answer of an earlier command would
    // stand before this one's.
    out_.str("");
    err_.str("");
    const int rc = session_.run(orncim::splitLine(line), true);
    json out = json::parse(out_.str(), nullptr, false);
    // Output that is no JSON is kept as text; a command that prints nothing gives an empty string,
    // not null.
    if (out.is_discarded()) out = out_.str();
    return {{"rc", rc}, {"out", out}, {"err", err_.str()}};
}

void loadProviders(cimom::ObjectManager& om) {
    for (const auto& p : om.loadProviders())
        if (!p.error.empty()) throw std::runtime_error(p.name + ": " + p.error);
}

void loadAndSubscribe(Cli& cli) {
    loadProviders(cli.om());
    cli.om().activateIndications();
}

std::vector<std::string> undeclaredProperties(cimom::ObjectManager& om, const cimom::Instance& instance) {
    std::vector<std::string> out;
    // The declarations are looked up by the instance's own class, not by the class that was asked
    // for, so an instance of a subclass is measured by what its subclass declares.
    const auto declared = om.allProperties(instance.className());
    for (const auto& p : instance.properties()) {
        auto d = std::find_if(declared.begin(), declared.end(),
                              [&](const cimom::PropertyDecl& decl) { return cimom::sameName(decl.name, p.name); });
        if (d == declared.end())
            out.push_back(instance.className() + "." + p.name + " is not declared");
        else if (d->type != p.value.type())
            out.push_back(instance.className() + "." + p.name + " is declared " + cimom::typeName(d->type) +
                          " but delivered " + cimom::typeName(p.value.type()));
    }
    return out;
}

json instanceProperties(Cli& cli, const std::string& cls, const std::string& nameSpace) {
    json r = cli.run("ei " + nameSpace + ":" + cls);
    json out = json::array();
    // An ei that failed gives an empty list, so a caller that expects instances has to check the
    // size.
    if (!r["out"].is_array()) return out;
    for (const json& i : r["out"]) out.push_back(i["properties"]);
    return out;
}

json deliveredAlerts(cimom::ObjectManager& om, const std::string& indicationClass,
                     const std::vector<std::string>& properties) {
    json out = json::array();
    for (const cimom::Indication& i : om.indications()) {
        if (!cimom::sameName(i.instance.className(), indicationClass)) continue;
        json a;
        for (const std::string& p : properties)
            if (const cimom::Value* v = i.instance.get(p)) a[p] = v->text();
        a["oids"] = json::array();
        // `oids` is there in any case, and a null element stays as null so that the positions
        // hold: ["a", null, "b"] keeps b at index 2.
        if (const cimom::Value* v = i.instance.get("IndicationOIDs"))
            for (const auto& e : v->elements()) a["oids"].push_back(e.isNull() ? json(nullptr) : json(e.asString()));
        out.push_back(a);
    }
    return out;
}

json undeclaredInIndications(cimom::ObjectManager& om) {
    json undeclared = json::array();
    for (const auto& i : om.indications())
        for (const std::string& p : undeclaredProperties(om, i.instance)) undeclared.push_back(p);
    return undeclared;
}

int postedStatus(cimom::ObjectManager& om, const std::string& collectionClass) {
    const cimom::Instance cs = om.enumerateInstances({"root/vtq", "ORN_ComputerSystem"}).at(0);
    const cimom::Value* names = cs.get("OperationalStatusClassNames");
    const cimom::Value* statuses = cs.get("OperationalStatus");
    if (!names || !statuses) return -1;
    // The two arrays run side by side: the status of the class at index 2 is element 2 of the
    // other. The shorter one sets the bound, and -1 means that one of the arrays or the class is
    // missing.
    for (size_t i = 0; i < names->elements().size() && i < statuses->elements().size(); ++i)
        if (names->elements()[i].asString() == collectionClass) return static_cast<int>(statuses->elements()[i].asUint64());
    return -1;
}

// Asks for each given class by ein and ei, for each instance by gi, and for the ends that ain and
// ri name by gi as well. An end of a class outside `classes` is recorded as foreign and not asked
// for. Refusals by gi become problems; a refused listing or association request is not caught here
// and leaves the function as an exception.
ModelReport checkModel(cimom::ObjectManager& om, const std::vector<std::string>& classes, const std::string& ns,
                       const std::vector<std::string>& readingTimes) {
    ModelReport report;
    // The instance without the reading times of its class, for comparing two readings.
    auto withoutReadingTimes = [&](cimom::Instance i) {
        for (const std::string& entry : readingTimes) {
            const auto dot = entry.find('.');
            if (dot != std::string::npos && cimom::sameName(entry.substr(0, dot), i.className()))
                i.remove(entry.substr(dot + 1));
        }
        return i;
    };
    json& problems = report.problems;
    auto listed = [&](const std::string& cls) {
        return std::any_of(classes.begin(), classes.end(), [&](const std::string& c) { return cimom::sameName(c, cls); });
    };
    // Each end once: the model does not change within the check, so an end gi gave once it gives
    // again (an end of many associations, a controller say, was asked for hundreds of times).
    std::set<std::string> resolved;
    auto checkEnd = [&](const cimom::ObjectPath& p, const std::string& from) {
        if (!listed(p.className())) {
            report.foreign.insert(p.className());
            return;
        }
        // Only ends that gi gave are remembered. A refused one is asked for and reported again for
        // each path that leads to it, so the report shows every `from`.
        if (resolved.count(p.str())) return;
        try {
            om.getInstance(p);
            resolved.insert(p.str());
        } catch (const cimom::CimError& e) {
            problems.push_back(from + " gives " + p.str() + " which gi refuses: " + e.what());
        }
    };
    for (const std::string& cls : classes) {
        const cimom::ObjectPath classPath(ns, cls);
        auto names = om.enumerateInstanceNames(classPath);
        auto instances = om.enumerateInstances(classPath);
        report.counts[cls] = instances.size();
        if (names.size() != instances.size()) problems.push_back(cls + ": ein and ei differ");
        std::set<std::string> seen;
        // An instance that ein and ei both repeat would slip past the count comparison above.
        for (const cimom::ObjectPath& n : names)
            if (!seen.insert(n.str()).second) problems.push_back(cls + ": two instances share " + n.str());
        for (const cimom::Instance& i : instances) {
            const std::string at = i.path().str();
            if (std::find(names.begin(), names.end(), i.path()) == names.end())
                problems.push_back(at + " is not among the names");
            for (const std::string& p : undeclaredProperties(om, i)) problems.push_back(p);
            for (const auto& key : i.path().keys()) {
                const cimom::Value* v = i.get(key.name);
                // Each key of the path has to come back as a property with an equal value; a
                // missing one and a differing one give the same message.
                if (!v || *v != key.value) problems.push_back(at + ": key " + key.name + " is no property");
            }
            try {
                const cimom::Instance fetched = om.getInstance(i.path());
                // Reading times are taken out only when the whole instances differ, since a clock
                // may move on between ei and gi.
                if (!(fetched == i) && !(withoutReadingTimes(fetched) == withoutReadingTimes(i)))
                    problems.push_back(at + ": gi differs from ei");
            } catch (const cimom::CimError& e) {
                problems.push_back(at + ": gi fails: " + e.what());
            }
            for (const auto& p : om.associatorNames(i.path())) checkEnd(p, "ain " + at);
            // For each link, both its own path and the references it carries must lead to
            // something gi gives.
            for (const auto& ref : om.references(i.path())) {
                checkEnd(ref.path(), "ri " + at);
                for (const auto& prop : ref.properties())
                    if (prop.value.type() == cimom::type::ref) checkEnd(prop.value.asRef(), "ri " + at);
            }
        }
    }
    return report;
}

}  // namespace e2e
