/*
 * Runs orncim's commands, one from the command line or many from a script. Session::run builds a
 * fresh Verbs, whose CLI11 options write straight into its fields, and dispatch then calls the
 * object manager or the simulated machine for the verb that was parsed. The object manager is made
 * on first use and stays with the session, so the commands of a script share its state. UsageError
 * and CimError travel up to run, which turns them into messages and exit codes. Indications and
 * work results are printed under one mutex, so that their texts do not mix.
 */
#include "Commands.h"

#include "cimom/CimFormat.h"
#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace orncim {

using cimom::CimError;
using cimom::Instance;
using cimom::ObjectPath;
using cimom::Value;

namespace {

// Set by the signal handler and polled by the loop in runServe. The handler does nothing but this
// store, since little else is allowed in one.
std::atomic<bool> g_stop{false};
void onSignal(int) { g_stop = true; }

std::string instanceText(const Instance& i) { return "// " + i.path().str() + "\n" + i.mof(); }

// Splits at commas and drops empty pieces, so "A,,B," gives A and B. Blanks are kept: "A, B" gives
// "A" and " B".
std::vector<std::string> splitCommas(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == ',') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// The switch has no default, so a value outside its cases ends at the empty string.
const char* providerTypeName(cimom::ProviderType t) {
    switch (t) {
        case cimom::ProviderType::Instance: return "instance";
        case cimom::ProviderType::Association: return "association";
        case cimom::ProviderType::Method: return "method";
        case cimom::ProviderType::Indication: return "indication";
    }
    return "";
}

}  // namespace

// Splits a script line much as a shell would, except that double quotes stay in the word, because
// the path and value parsers tell text from numbers by them. Single quotes are taken off and what
// stands between them is literal. So sim set /fans/items/0/status '"Failed"' gives four words, the
// last being "Failed" with its double quotes.
std::vector<std::string> splitLine(const std::string& line) {
    std::vector<std::string> words;
    std::string cur;
    // Tells an empty word from no word: '' sets it without adding to cur, so an empty word is
    // pushed, while a run of blanks pushes nothing.
    bool inWord = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (inWord) words.push_back(cur);
            cur.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        // A quote may open in the middle of a word and does not end it: a'b c'd is the one word ab
        // cd.
        if (c == '\'') {
            size_t end = line.find('\'', i + 1);
            if (end == std::string::npos) throw UsageError("unterminated ' in: " + line);
            cur += line.substr(i + 1, end - i - 1);
            i = end;
        } else if (c == '"') {
            cur += c;
            for (++i;; ++i) {
                if (i >= line.size()) throw UsageError("unterminated \" in: " + line);
                cur += line[i];
                // A backslash is copied together with the character after it, so that \" does not
                // end the text here. Undoing the escape is left to the value parser.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    cur += line[++i];
                    continue;
                }
                if (line[i] == '"') break;
            }
        } else {
            cur += c;
        }
    }
    if (inWord) words.push_back(cur);
    return words;
}

// Takes NAME[:TYPE]=VALUE apart at the first =, so the value may itself hold = and colons, as an
// object path does. Status:uint16=2 gives the name Status, the type uint16 and the text 2; without
// a colon typeName stays empty.
NamedValue splitNamedValue(const std::string& word) {
    size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0) throw UsageError("expected name=value, got \"" + word + "\"");
    NamedValue nv;
    std::string head = word.substr(0, eq);
    nv.text = word.substr(eq + 1);
    size_t colon = head.find(':');
    nv.name = head.substr(0, colon);
    if (colon != std::string::npos) nv.typeName = head.substr(colon + 1);
    // Catches :uint16=2, where the = is not at the start and the first check lets it through.
    if (nv.name.empty()) throw UsageError("expected name=value, got \"" + word + "\"");
    return nv;
}

// The list is kept by hand: a verb or option added in the Verbs constructor does not show up here
// by itself. Being a raw string it prints its backslashes as they stand, and it ends at the first
// ) directly followed by a double quote, so the text must not contain that pair.
std::string helpFooter() {
    return R"(Verbs:
  ei PATH          enumerate the instances of a class (and of the classes derived from it)
  ein PATH         enumerate their object paths
  gi PATH          get one instance
  ai PATH          associated instances      (--assocClass --resultClass --role --resultRole)
  ain PATH         their object paths        (the same options)
  ri PATH          referencing associations  (--resultClass --role)
  rin PATH         their object paths        (the same options)
  cm PATH METHOD [NAME[:TYPE]=VALUE ...]     call a method
  mi PATH NAME[:TYPE]=VALUE ...              modify properties of an instance
  work [N]         run the worker method ("PerformWork") of every AutoStart instance, N rounds
  serve [--seconds S] [--virtual-clock]      run the autostart schedule, print indications
  sim get POINTER  read a value of the simulated machine (JSON pointer, e.g. /fans/items/0)
  sim set POINTER JSON                       change it (JSON text: '"Failed"', 3, true, {...})
  sim wait         wait until the simulated hardware's own threads (the RAID event broker) have
                   taken the machine's latest change, as they do by themselves within their poll
  script [--keep-going] FILE|-               run commands from a file or stdin in this one process
                   (# comments); stops at the first failing command unless --keep-going (-k)
  classes          the registered classes;  providers: the plug-ins and whether they load
  indications [--clear]                      the indications delivered so far (script mode);
                   --clear forgets them after listing
  echo TEXT        print the text (a script's headings)

Object paths:  [//host/]namespace:Class[.Key=value,...]
  values: "text" (\" and \\ escaped), integers, TRUE/FALSE; keys are typed as the class declares.
  e.g. root/vtq:ORN_Fan   root/vtq:ORN_Fan.DeviceID="1",SystemName="host"
Method arguments and property values: NAME=VALUE takes the declared type (or is guessed:
  "quoted" text, integers, TRUE/FALSE); NAME:TYPE=VALUE gives it (uint16, string, datetime,
  boolean, ref, uint16[] with 1,2,3, ...).

Output: MOF-style instances (instance of Class { Name = value; };) by default, JSON with --json.
Exit codes: 0 success, 1 a failed request (unknown namespace or class, a class no plug-in
  serves, not found, provider error) or a host file or journal that could not be written, 2 a bad command line, path or value,
  3 a plug-in misused an object (kept one past its call, extended a clone; the first on stderr).

Examples:
  orncim ei root/vtq:ORN_Fan      (a fresh root gets the built-in server)
  orncim --machine sim/default.json ei root/vtq:ORN_Fan
  orncim --json gi 'root/vtq:ORN_AutoStartFan.ProviderName="ORNFan"'
  orncim ai 'root/vtq:ORN_Fan.CreationClassName="ORN_Fan",DeviceID="VTQ:ORN_Fan:1",SystemCreationClassName="ORN_ComputerSystem",SystemName="vm"' --assocClass ORN_MemberOfFanRedundancy
  orncim cm root/vtq:ORN_ComputerSystem PostStatus ClassName=\"ORN_FanCollection\" Status:uint16=2
  orncim --machine m.json script - <<< $'work\nsim set /fans/items/0/status \'"Failed"\'\nwork\nindications'
)";
}

// ---- the verbs -------------------------------------------------------------------------------

struct Verbs {
    // A Verbs serves a single run, so no option value carries over from one script line to the
    // next. What has to last belongs in the session.
    Session& s;
    CLI::App app{"orncim: the object-manager stand-in's command line", "orncim"};
    // Targets of the options. Several verbs bind the same field (path, rest, pointer), which works
    // because one command has one verb.
    std::string path, method, assocClass, resultClass, role, resultRole, props, pointer, jsonText, file;
    std::vector<std::string> rest;
    unsigned rounds = 1;
    // 0 means no limit: runServe then goes on until a signal.
    unsigned seconds = 0;
    bool virtualClock = false, keepGoing = false, clear = false;
    CLI::App* ei{};
    CLI::App* ein{};
    CLI::App* gi{};
    CLI::App* ai{};
    CLI::App* ain{};
    CLI::App* ri{};
    CLI::App* rin{};
    CLI::App* cm{};
    CLI::App* mi{};
    CLI::App* work{};
    CLI::App* serve{};
    CLI::App* sim{};
    CLI::App* simGet{};
    CLI::App* simSet{};
    CLI::App* simWait{};
    CLI::App* script{};
    CLI::App* classes{};
    CLI::App* providers{};
    CLI::App* indications{};
    CLI::App* echo{};

    // The options keep references to the fields of this object, so it must not be copied or moved
    // between here and the end of parsing.
    Verbs(Session& session, bool inScript) : s(session) {
        app.require_subcommand(1);
        app.footer(helpFooter());
        auto pathArg = [&](CLI::App* c) { c->add_option("path", path, "object path")->required(); };
        auto propsOpt = [&](CLI::App* c) {
            c->add_option("-p,--properties", props, "only these properties (comma-separated)");
        };
        // full adds the two filters that only ai and ain take; ri and rin refuse them as unknown
        // options.
        auto assocOpts = [&](CLI::App* c, bool full) {
            if (full) c->add_option("--assocClass,--assoc-class,-a", assocClass, "association class filter");
            c->add_option("--resultClass,--result-class,-c", resultClass, "result class filter");
            c->add_option("--role,-r", role, "role of the source object");
            if (full) c->add_option("--resultRole,--result-role,-R", resultRole, "role of the result objects");
        };
        ei = app.add_subcommand("ei", "enumerate instances");
        pathArg(ei);
        propsOpt(ei);
        ein = app.add_subcommand("ein", "enumerate instance names");
        pathArg(ein);
        gi = app.add_subcommand("gi", "get an instance");
        pathArg(gi);
        propsOpt(gi);
        ai = app.add_subcommand("ai", "associated instances");
        pathArg(ai);
        assocOpts(ai, true);
        propsOpt(ai);
        ain = app.add_subcommand("ain", "associated instance names");
        pathArg(ain);
        assocOpts(ain, true);
        ri = app.add_subcommand("ri", "referencing association instances");
        pathArg(ri);
        assocOpts(ri, false);
        propsOpt(ri);
        rin = app.add_subcommand("rin", "referencing association names");
        pathArg(rin);
        assocOpts(rin, false);
        cm = app.add_subcommand("cm", "call a method");
        pathArg(cm);
        cm->add_option("method", method, "method name")->required();
        cm->add_option("args", rest, "NAME[:TYPE]=VALUE arguments");
        mi = app.add_subcommand("mi", "modify an instance");
        pathArg(mi);
        mi->add_option("values", rest, "NAME[:TYPE]=VALUE properties")->required();
        work = app.add_subcommand("work", "run every AutoStart instance's worker method");
        // Checked while parsing, so 0 or 100001 is a usage error before any work is run.
        work->add_option("rounds", rounds, "rounds (default 1)")->check(CLI::Range(1u, 100000u));
        serve = app.add_subcommand("serve", "run the autostart schedule and print indications");
        serve->add_option("--seconds,-s", seconds, "stop after this many seconds (default: until interrupted)");
        serve->add_flag("--virtual-clock", virtualClock, "advance a virtual clock instead of sleeping");
        sim = app.add_subcommand("sim", "read or change the simulated machine");
        sim->require_subcommand(1);
        simGet = sim->add_subcommand("get", "print the value at a JSON pointer");
        simGet->add_option("pointer", pointer, "JSON pointer, e.g. /fans/items/0")->required();
        simSet = sim->add_subcommand("set", "set the value at a JSON pointer");
        simSet->add_option("pointer", pointer, "JSON pointer")->required();
        simSet->add_option("json", jsonText, "the new value as JSON text")->required();
        simWait = sim->add_subcommand("wait", "wait until the simulated hardware has taken the latest change");
        // In a script the verb is not registered and its pointer stays null, which dispatch has to
        // allow for.
        if (!inScript) {
            script = app.add_subcommand("script", "run commands from a file (- for stdin)");
            script->add_option("file", file, "script file or -")->required();
            script->add_flag("--keep-going,-k", keepGoing, "go on after a failing command");
        }
        classes = app.add_subcommand("classes", "list the registered classes");
        providers = app.add_subcommand("providers", "load every plug-in and show what loaded");
        indications = app.add_subcommand("indications", "list the indications delivered so far");
        indications->add_flag("--clear", clear, "forget them after listing");
        echo = app.add_subcommand("echo", "print the words");
        echo->add_option("words", rest, "text");
    }

    // A malformed path counts as a bad command line, so invalidParameter becomes a UsageError and
    // ends as kUsage. Other errors of the object manager pass through unchanged and end as
    // kFailed.
    ObjectPath parsePath() {
        try {
            ObjectPath p = s.om().parsePath(path);
            if (p.nameSpace().empty()) throw UsageError("object path \"" + path + "\" has no namespace (namespace:Class)");
            return p;
        } catch (const CimError& e) {
            if (e.rc() == cimom::rc::invalidParameter) throw UsageError(e.message());
            throw;
        }
    }

    // The path of an instance request, refused when no registered plug-in serves its class (or a
    // class derived from it) in its namespace: the empty answer would read as "no instances". An
    // unknown class or namespace is left to the object manager, which names it.
    ObjectPath servedPath() {
        ObjectPath p = parsePath();
        if (!s.om().findClass(p.className())) return p;
        // One registration has to meet all the conditions: the Instance type, the namespace and
        // the class. classIsA is asked with the registered class first, so a plug-in for a derived
        // class also answers for its base class.
        for (const cimom::Registration& r : s.om().registrations()) {
            if (!r.has(cimom::ProviderType::Instance)) continue;
            bool inNameSpace = false;
            for (const std::string& ns : r.nameSpaces) inNameSpace = inNameSpace || cimom::sameName(ns, p.nameSpace());
            if (inNameSpace && s.om().classIsA(r.className, p.className())) return p;
        }
        bool knownNameSpace = false;
        for (const std::string& ns : s.om().nameSpaces()) knownNameSpace = knownNameSpace || cimom::sameName(ns, p.nameSpace());
        if (!knownNameSpace) return p;
        throw CimError(cimom::rc::notSupported, "no loaded plug-in serves " + p.className() + " in " + p.nameSpace());
    }

    // Null when -p was not given; "-p ," gives an empty list, not null. The callers keep the
    // result in a local and pass on the raw pointer, so the list lives through the request.
    std::unique_ptr<std::vector<std::string>> propertyList() {
        if (props.empty()) return nullptr;
        return std::make_unique<std::vector<std::string>>(splitCommas(props));
    }

    // A type written in the argument wins over the declared one; with neither, the type is null
    // and parseValue goes by the text alone. A value that does not fit becomes a UsageError headed
    // by the name, so it ends as kUsage and not as a failed request.
    Value typedValue(const NamedValue& nv, cimom::TypeCode declared) {
        cimom::TypeCode t = declared;
        if (!nv.typeName.empty()) {
            t = cimom::typeFromName(nv.typeName);
            if (t == 0) throw UsageError("unknown type \"" + nv.typeName + "\" for " + nv.name);
        }
        try {
            // A reference may be a bare path or quoted text. The quoted form goes through
            // parseValue first, which yields the plain path without quotes and escapes. A lone
            // quote mark is shorter than two characters and is taken as it stands.
            if (t == cimom::type::ref) return Value::ref(s.om().parsePath(nv.text.size() >= 2 && nv.text.front() == '"'
                                                                             ? cimom::parseValue(nv.text).asString()
                                                                             : nv.text));
            return cimom::parseValue(nv.text, t);
        } catch (const CimError& e) {
            throw UsageError(nv.name + ": " + e.message());
        }
    }

    // Under --json the list is one array, so an empty answer prints [] and still parses; as text
    // it prints nothing.
    void printInstances(const std::vector<Instance>& list) {
        if (s.settings().json) {
            cimom::ojson a = cimom::ojson::array();
            for (const Instance& i : list) a.push_back(cimom::toJson(i));
            printJson(a);
            return;
        }
        for (const Instance& i : list) s.out() << instanceText(i) << "\n";
    }

    void printPaths(const std::vector<ObjectPath>& list) {
        if (s.settings().json) {
            cimom::ojson a = cimom::ojson::array();
            for (const ObjectPath& p : list) a.push_back(p.str());
            printJson(a);
            return;
        }
        for (const ObjectPath& p : list) s.out() << p.str() << "\n";
    }

    // In a script each answer is a single line, while a lone command gets an indent of 2. Bytes
    // that are not valid UTF-8 are replaced, where the default of dump would throw. It takes no
    // lock itself: printWork holds the print mutex around the call.
    void printJson(const cimom::ojson& j) {
        s.out() << (s.inScript_ ? j.dump(-1, ' ', false, cimom::ojson::error_handler_t::replace)
                                : j.dump(2, ' ', false, cimom::ojson::error_handler_t::replace))
                << "\n";
    }

    // Verbs that only print an answer fall through to kOk at the end, since their failures arrive
    // as exceptions. Those with an outcome of their own return it.
    int dispatch() {
        // Fetched on first use, because the first s.om() of a session loads the registrations; sim
        // and echo get by without it.
        cimom::ObjectManager* omp = nullptr;
        auto om = [&]() -> cimom::ObjectManager& {
            if (!omp) omp = &s.om();
            return *omp;
        };
        if (ei->parsed()) {
            auto pl = propertyList();
            printInstances(om().enumerateInstances(servedPath(), pl.get()));
        } else if (ein->parsed()) {
            printPaths(om().enumerateInstanceNames(servedPath()));
        } else if (gi->parsed()) {
            auto pl = propertyList();
            Instance i = om().getInstance(servedPath(), pl.get());
            if (s.settings().json) printJson(cimom::toJson(i));
            else s.out() << instanceText(i);
        } else if (ai->parsed()) {
            auto pl = propertyList();
            // The association verbs take the plain path, as servedPath looks for Instance
            // registrations only.
            printInstances(om().associators(parsePath(), assocClass, resultClass, role, resultRole, pl.get()));
        } else if (ain->parsed()) {
            printPaths(om().associatorNames(parsePath(), assocClass, resultClass, role, resultRole));
        } else if (ri->parsed()) {
            auto pl = propertyList();
            printInstances(om().references(parsePath(), resultClass, role, pl.get()));
        } else if (rin->parsed()) {
            printPaths(om().referenceNames(parsePath(), resultClass, role));
        } else if (cm->parsed()) {
            return callMethod();
        } else if (mi->parsed()) {
            return modify();
        } else if (work->parsed()) {
            return runWork();
        } else if (serve->parsed()) {
            return runServe();
        } else if (sim->parsed()) {
            return runSim();
        } else if (script && script->parsed()) {
            if (file == "-") return s.runScript(std::cin, "<stdin>", keepGoing);
            std::error_code ec;
            // Opening a directory for reading can succeed on Linux and then yield no lines, which
            // would pass for an empty script. A missing file gives false here and is caught by the
            // open below.
            if (std::filesystem::is_directory(file, ec)) throw UsageError("cannot read script " + file + ": a directory");
            std::ifstream in(file);
            if (!in) throw UsageError("cannot read script " + file);
            return s.runScript(in, file, keepGoing);
        } else if (classes->parsed()) {
            listClasses();
        } else if (providers->parsed()) {
            return listProviders();
        } else if (indications->parsed()) {
            listIndications();
        } else if (echo->parsed()) {
            std::string line;
            // The words are joined by single blanks, so a run of blanks survives only inside
            // quotes.
            for (const std::string& w : rest) line += (line.empty() ? "" : " ") + w;
            s.out() << line << "\n";
        }
        return kOk;
    }

    // A non-zero return value is an answer like any other and still gives kOk; only an exception
    // makes the command fail.
    int callMethod() {
        ObjectPath p = parsePath();
        auto decl = s.om().findMethod(p.className(), method);
        cimom::Args in;
        for (const std::string& w : rest) {
            NamedValue nv = splitNamedValue(w);
            // Stays null when the method or the parameter is not known. The call is made all the
            // same, so the object manager is the one to judge it.
            cimom::TypeCode declared = cimom::type::null;
            if (decl)
                for (const auto& param : decl->parameters)
                    if (cimom::sameName(param.name, nv.name)) declared = param.type;
            in.push_back({nv.name, typedValue(nv, declared)});
        }
        cimom::MethodResult r = s.om().invokeMethod(p, method, in);
        if (s.settings().json) {
            cimom::ojson j = cimom::ojson::object();
            j["method"] = method;
            j["returnValue"] = cimom::toJson(r.returnValue);
            j["returnType"] = cimom::typeName(r.returnValue.type());
            cimom::ojson outArgs = cimom::ojson::object();
            for (const auto& o : r.out) outArgs[o.name] = cimom::toJson(o.value);
            j["out"] = outArgs;
            printJson(j);
        } else {
            s.out() << "ReturnValue = " << r.returnValue.mof() << ";\n";
            for (const auto& o : r.out) s.out() << o.name << " = " << o.value.mof() << ";\n";
        }
        return kOk;
    }

    // Reads the instance, sets the given properties on it and sends it back with their names,
    // which mark what is to change. All values are converted before modifyInstance is called, so a
    // bad one changes nothing.
    int modify() {
        ObjectPath p = parsePath();
        // The fallback when the read is answered with notSupported: an instance made from the path
        // alone, on which the new values are set. Any other error ends the command.
        Instance current(p);
        bool fetched = false;
        try {
            current = s.om().getInstance(p);
            fetched = true;
        } catch (const CimError& e) {
            if (e.rc() != cimom::rc::notSupported) throw;
        }
        std::vector<std::string> names;
        std::vector<cimom::PropertyDecl> declared = s.om().allProperties(p.className());
        for (const std::string& w : rest) {
            NamedValue nv = splitNamedValue(w);
            cimom::TypeCode t = cimom::type::null;
            // The type comes from the first of these that has one: the argument itself (applied in
            // typedValue), the current value, the declaration. A current value of type null tells
            // nothing, so the declaration is asked then.
            if (const Value* have = current.get(nv.name); have && have->type() != cimom::type::null) t = have->type();
            for (const auto& d : declared)
                if (t == cimom::type::null && cimom::sameName(d.name, nv.name)) t = d.type;
            current.set(nv.name, typedValue(nv, t));
            names.push_back(nv.name);
        }
        if (!fetched) current.setPath(p);
        s.om().modifyInstance(p, current, &names);
        return kOk;
    }

    // Adds to failures without resetting it, so runServe can keep one count over all rounds. The
    // print mutex is taken for one result at a time: an indication may come between two results
    // but not in the middle of one.
    void printWork(const std::vector<cimom::WorkResult>& results, int& failures) {
        for (const auto& w : results) {
            if (w.rc != cimom::rc::ok) ++failures;
            if (s.settings().json) {
                cimom::ojson j = cimom::ojson::object();
                j["path"] = w.path.str();
                j["method"] = w.method;
                j["rc"] = w.rc;
                if (w.rc != 0) j["error"] = cimom::rcName(w.rc) + (w.error.empty() ? "" : ": " + w.error);
                else j["returnValue"] = cimom::toJson(w.result.returnValue);
                std::lock_guard<std::mutex> lock(s.printMutex_);
                printJson(j);
            } else {
                std::lock_guard<std::mutex> lock(s.printMutex_);
                s.out() << w.path.str() << " " << w.method << ": ";
                if (w.rc == 0) s.out() << w.result.returnValue.mof() << "\n";
                else s.out() << cimom::rcName(w.rc) << (w.error.empty() ? "" : ": " + w.error) << "\n";
            }
        }
    }

    // Having nothing to run is a note on the error stream, not a failure. Otherwise one failed
    // call in any round is enough for kFailed.
    int runWork() {
        int failures = 0;
        auto results = s.om().runWork(rounds);
        if (results.empty()) s.err_ << "orncim: no AutoStart instances to run\n";
        printWork(results, failures);
        return failures ? kFailed : kOk;
    }

    // The callback that runServe registers. It takes the print mutex, which is not recursive, so a
    // thread holding that mutex must not cause an indication. JSON stays on one line here even
    // outside a script, and the flush shows each indication at once in a run that may be long.
    void printIndication(const cimom::Indication& ind) {
        std::lock_guard<std::mutex> lock(s.printMutex_);
        if (s.settings().json) {
            s.out() << cimom::indicationJson(ind.nameSpace, ind.instance)
                           .dump(-1, ' ', false, cimom::ojson::error_handler_t::replace)
                    << "\n";
        } else {
            s.out() << "// indication in " << ind.nameSpace << "\n" << ind.instance.mof() << "\n";
        }
        s.out().flush();
    }

    // Runs what is due, then sleeps until the next due time or the end, until time is up or a
    // signal comes. The virtual clock has to be switched on before start is read, or the elapsed
    // time would mix two clocks.
    int runServe() {
        cimom::ObjectManager& om = s.om();
        if (virtualClock) ORN::setVirtualClock(true);
        // An interrupted serve leaves the flag set; without this a later serve in the same script
        // would end at once.
        g_stop = false;
        auto oldInt = std::signal(SIGINT, onSignal);
        auto oldTerm = std::signal(SIGTERM, onSignal);
        // In place before startAutostart, so that an indication sent during the start is printed
        // as well.
        om.onIndication([this](const cimom::Indication& ind) { printIndication(ind); });
        time_t start = ORN::hostTime();
        auto found = om.startAutostart(start);
        {
            std::lock_guard<std::mutex> lock(s.printMutex_);
            for (const auto& sc : found)
                s.err_ << "orncim: serving " << sc.path.str() << " " << sc.method << " every " << sc.interval
                       << " s from +" << sc.stagger << " s\n";
            if (found.empty()) s.err_ << "orncim: no AutoStart instances to run\n";
        }
        int failures = 0;
        while (!g_stop) {
            time_t now = ORN::hostTime();
            if (seconds && now - start >= time_t(seconds)) break;
            printWork(om.runAutostartOnce(now), failures);
            // Picks when to look again. A next of 0 means nothing is planned, and the wait then
            // runs to the end, or for one second if there is no end. With start 1000 and --seconds
            // 60 the end is 1060: a run due at 1030 is waited for, while one due at 1100 is cut
            // back to 1060, where the check at the top ends the loop.
            time_t next = om.nextAutostart();
            time_t end = seconds ? start + time_t(seconds) : 0;
            time_t wake = next ? next : (end ? end : now + 1);
            if (end && wake > end) wake = end;
            // The work itself may have run past wake. Waiting at least a second keeps the loop
            // from spinning.
            if (wake <= ORN::hostTime()) wake = ORN::hostTime() + 1;
            // Sleep in steps of a second so an interrupt ends the loop soon.
            while (!g_stop && ORN::hostTime() < wake) ORN::hostSleep(virtualClock ? unsigned(wake - ORN::hostTime()) : 1);
        }
        // The callback points at this Verbs, which ends with the command, while the object manager
        // lives on in the session.
        om.onIndication({});
        std::signal(SIGINT, oldInt);
        std::signal(SIGTERM, oldTerm);
        if (virtualClock) ORN::setVirtualClock(false);
        return failures ? kFailed : kOk;
    }

    int runSim() {
        if (simWait->parsed()) {
            hwsim::settle();
            return kOk;
        }
        // Parsed for set as well, although set passes on the text, so a bad pointer is refused
        // before the value is looked at. A non-empty pointer has to begin with /, so fans/items is
        // refused.
        nlohmann::json::json_pointer ptr;
        try {
            ptr = nlohmann::json::json_pointer(pointer);
        } catch (const nlohmann::json::exception& e) {
            throw UsageError("bad JSON pointer \"" + pointer + "\": " + e.what());
        }
        if (simGet->parsed()) {
            auto m = hwsim::machine();
            // A well-formed pointer that leads nowhere is a failed request, not a bad command
            // line.
            if (!m->contains(ptr)) {
                s.err_ << "orncim: the machine has no value at " << pointer << "\n";
                return kFailed;
            }
            s.out() << m->at(ptr).dump(s.inScript_ ? -1 : 2) << "\n";
            return kOk;
        }
        nlohmann::json value;
        try {
            value = hwsim::parseJson(jsonText);
        } catch (const std::exception& e) {
            // Long input is cut in the message: of 200 characters the first 80 are shown, then
            // three dots.
            const std::string shown = jsonText.size() > 80 ? jsonText.substr(0, 80) + "..." : jsonText;
            throw UsageError("sim set: \"" + shown + "\" is " + e.what() + " (quote texts: '\"Failed\"')");
        }
        try {
            // A WriteError gives kFailed, as the command itself was well formed. Any other
            // exception is put down to the pointer or the value and gives kUsage.
            hwsim::set(pointer, value);
        } catch (const hwsim::WriteError& e) {
            s.err_ << "orncim: sim set " << pointer << ": " << e.what() << "\n";
            return kFailed;
        } catch (const std::exception& e) {
            throw UsageError("sim set " + pointer + ": " + e.what());
        }
        return kOk;
    }

    // Sorts a copy, so the object manager's own order is left alone. Entries of the same class
    // come in no fixed order, as std::sort is not stable.
    void listClasses() {
        auto regs = s.om().registrations();
        std::sort(regs.begin(), regs.end(),
                  [](const cimom::Registration& a, const cimom::Registration& b) { return a.className < b.className; });
        if (s.settings().json) {
            cimom::ojson a = cimom::ojson::array();
            for (const auto& r : regs) {
                cimom::ojson j = cimom::ojson::object();
                j["class"] = r.className;
                j["provider"] = r.providerName;
                j["location"] = r.location;
                j["namespaces"] = r.nameSpaces;
                cimom::ojson types = cimom::ojson::array();
                for (auto t : r.types) types.push_back(providerTypeName(t));
                j["types"] = types;
                a.push_back(j);
            }
            printJson(a);
            return;
        }
        for (const auto& r : regs) {
            std::string ns, types;
            for (const auto& n : r.nameSpaces) ns += (ns.empty() ? "" : " ") + n;
            for (auto t : r.types) types += (types.empty() ? "" : " ") + std::string(providerTypeName(t));
            s.out() << ns << ":" << r.className << "  provider " << r.providerName
                    << (r.location.empty() ? "" : " (lib" + r.location + ".so)") << "  " << types << "\n";
        }
    }

    // A plug-in with an error text is listed like the others, so one bad plug-in does not hide the
    // rest, but it makes the exit code kFailed.
    int listProviders() {
        auto list = s.om().loadProviders();
        int failed = 0;
        cimom::ojson a = cimom::ojson::array();
        for (const auto& p : list) {
            std::string ifs;
            for (auto t : p.interfaces) ifs += (ifs.empty() ? "" : " ") + std::string(providerTypeName(t));
            if (!p.error.empty()) ++failed;
            if (s.settings().json) {
                cimom::ojson j = cimom::ojson::object();
                j["name"] = p.name;
                j["library"] = p.builtin ? "(built in)" : p.library;
                j["loaded"] = p.loaded;
                j["interfaces"] = ifs;
                if (!p.error.empty()) j["error"] = p.error;
                a.push_back(j);
            } else {
                s.out() << p.name << "  " << (p.builtin ? "(built in)" : p.library) << "  "
                        << (p.error.empty() ? (p.loaded ? "loaded" : "not loaded") : "FAILED: " + p.error)
                        << (ifs.empty() ? "" : "  [" + ifs + "]") << "\n";
            }
        }
        if (s.settings().json) printJson(a);
        return failed ? kFailed : kOk;
    }

    void listIndications() {
        auto list = s.om().indications();
        if (s.settings().json) {
            cimom::ojson a = cimom::ojson::array();
            for (const auto& i : list) a.push_back(cimom::indicationJson(i.nameSpace, i.instance));
            printJson(a);
        } else {
            for (const auto& i : list) s.out() << "// indication in " << i.nameSpace << "\n" << i.instance.mof() << "\n";
        }
        // Comes after the printing, so the listed indications are forgotten only once they have
        // been written.
        if (clear) s.om().clearIndications();
    }
};

// ---- Session ---------------------------------------------------------------------------------

Session::Session(Settings settings, std::ostream& out, std::ostream& err)
    : settings_(std::move(settings)), out_(out), err_(err) {}

Session::~Session() = default;

cimom::ObjectManager& Session::om() {
    if (om_) return *om_;
    cimom::Options o;
    o.principal = settings_.user;
    o.libDir = settings_.libDir;
    o.localReferences = settings_.localReferences;
    auto om = std::make_unique<cimom::ObjectManager>(o);
    std::vector<std::string> dirs = settings_.registrationDirs;
    // The default directory is tried only when none is configured, and only if it exists. With
    // neither, no registrations are loaded and no error is raised here.
    if (dirs.empty()) {
        std::string def = std::string(ORN_SOURCE_ROOT) + "/registration";
        std::error_code ec;
        if (std::filesystem::is_directory(def, ec)) dirs.push_back(def);
    }
    for (const std::string& d : dirs) om->loadRegistrations(d, settings_.libDir);
    // Stored last: if loading throws, om_ stays empty and the next command starts over instead of
    // using a half-filled manager.
    om_ = std::move(om);
    return *om_;
}

// Runs one command and gives its exit code. Errors are reported here, so runScript can go by the
// code alone.
int Session::run(const std::vector<std::string>& args, bool inScript) {
    bool wasInScript = inScript_;
    inScript_ = inScript;
    // Puts inScript_ back on return or exception. The script verb itself runs with false and each
    // of its lines with true, so the flag has to return to false after each line.
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{inScript_, wasInScript};
    Verbs v(*this, inScript);
    // Gives a mistyped verb a message of its own. A first word that starts with - is an option
    // such as --help and is left to the parser.
    if (!args.empty() && args[0].rfind("-", 0) != 0) {
        bool known = false;
        // With a filter that accepts everything CLI11 lists all subcommands; without one it lists
        // only the parsed ones, and nothing is parsed yet.
        for (const CLI::App* c : v.app.get_subcommands([](const CLI::App*) { return true; }))
            known = known || c->get_name() == args[0];
        if (!known) {
            err_ << "orncim: unknown verb \"" << args[0] << "\" (orncim --help lists them)\n";
            return kUsage;
        }
    }
    // CLI11 reports a help request as an exception derived from ParseError, so the help handlers
    // must stand before that one, or --help would end as kUsage.
    try {
        // CLI11 takes a vector of arguments from the back, so ei PATH has to be passed as PATH,
        // ei.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        v.app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out_ << v.app.help();
        return kOk;
    } catch (const CLI::CallForAllHelp&) {
        out_ << v.app.help("", CLI::AppFormatMode::All);
        return kOk;
    } catch (const CLI::ParseError& e) {
        err_ << "orncim: " << e.what() << "\n";
        return kUsage;
    }
    try {
        return v.dispatch();
    } catch (const UsageError& e) {
        err_ << "orncim: " << e.what() << "\n";
        return kUsage;
    } catch (const CimError& e) {
        err_ << "orncim: " << e.what() << "\n";
        return kFailed;
    } catch (const std::exception& e) {
        err_ << "orncim: " << e.what() << "\n";
        return kFailed;
    }
}

int Session::runScript(std::istream& in, const std::string& name, bool keepGoing) {
    std::string line;
    int lineNo = 0;
    int result = kOk;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in a message matches the file.
        ++lineNo;
        std::vector<std::string> words;
        // Each line is split by itself, so a quote has to close on the line where it opens.
        try {
            words = splitLine(line);
        } catch (const UsageError& e) {
            err_ << name << ":" << lineNo << ": " << e.what() << "\n";
            if (!keepGoing) return kUsage;
            result = kUsage;
            continue;
        }
        // A # starts a comment only at the first word of a line; further on it is part of the
        // command.
        if (words.empty() || words[0][0] == '#') continue;
        // Refused here with a message of its own; run would call it an unknown verb, as it is not
        // registered in a script.
        if (words[0] == "script") {
            err_ << name << ":" << lineNo << ": scripts do not nest\n";
            if (!keepGoing) return kUsage;
            result = kUsage;
            continue;
        }
        int rc = run(words, true);
        // Pushes the answer out before a failure message goes to the error stream, so the two keep
        // their order.
        out_.flush();
        if (rc != kOk) {
            err_ << name << ":" << lineNo << ": \"" << line << "\" failed\n";
            if (!keepGoing) return rc;
            result = rc;
        }
    }
    return result;
}

}  // namespace orncim
