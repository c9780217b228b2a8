/*
 * Runs each client scenario in a forked process through `isolated` and, in all but the check of
 * path forms, starts another process on the same files to compare what a client was told with what
 * the data store holds. The scratch host root links these processes: the store file under etc/cim
 * and the log carry over from one to the next. Scenarios hand back JSON and the expectations stand
 * outside them, because a failed one inside the child would not reach the test. `members` supplies
 * the paths to work on and `includedOf` reads a value back through gi.
 */
#include "IncludedE2E.h"

#include "hostpath/SmallDisk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace e2e {

namespace fs = std::filesystem;

namespace {

// When gi prints no JSON, `out` is a string and indexing it by name throws; inside `isolated` that
// becomes the "error" the callers test for.
json includedOf(Cli& cli, const std::string& member) {
    return cli.run("gi " + inQuotes(member))["out"]["properties"]["Included"];
}

}  // namespace

void IncludedTest::SetUp() {
    PluginTest::SetUp();
    fs::create_directories(root_ + "/etc/cim");
}

std::vector<std::string> IncludedTest::members(Cli& cli) {
    std::vector<std::string> out;
    const json r = cli.run("ein root/vtq:" + member_.memberClass);
    for (const json& p : r["out"]) out.push_back(p.get<std::string>());
    // An empty listing throws, so callers may take at(0).
    if (out.empty()) throw std::runtime_error("no " + member_.memberClass + ": " + r.dump());
    return out;
}

void IncludedTest::checkStoreThatCannotBeWritten(const json& machine) {
    ORN::SmallDisk disk(root_ + "/etc/cim");
    if (!disk.mounted()) GTEST_SKIP() << "a full disk needs a mount; an injected one would hit the logs too";
    json r = isolated(machine, [&] {
        Cli cli(regDir_);
        json out;
        const std::string member = members(cli).at(0);
        out["member"] = member;
        // Both baselines are taken after the members were listed, so what was written up to then
        // does not count as an effect of the change. `sets` ends as a difference: 5 journal
        // entries before and 5 after give the expected 0.
        const size_t sets = evsieveJournal().size();
        const std::string store = slurp(storeFile());
        disk.fill();
        out["mi"] = cli.run("mi " + inQuotes(member) + " Included=false");
        out["included"] = includedOf(cli, member);
        out["sets"] = evsieveJournal().size() - sets;
        out["storeKept"] = slurp(storeFile()) == store;
        disk.release();
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["mi"]["rc"], 1) << r["mi"];
    const std::string err = r["mi"]["err"];
    EXPECT_NE(err.find("CIM_ERR_FAILED"), std::string::npos) << err;
    EXPECT_NE(err.find("could not store Included"), std::string::npos) << err;
    EXPECT_EQ(r["included"], true);
    EXPECT_EQ(r["sets"], 0) << "the filter bit was written";
    EXPECT_EQ(r["storeKept"], true);

    // The first process may answer from memory; only a new one shows what the store holds.
    const std::string member = r["member"];
    json again = isolated(machine, [&] {
        Cli cli(regDir_);
        return includedOf(cli, member);
    });
    EXPECT_EQ(again, true);

    // A start on the full disk: what cannot be stored is logged, every member served included.
    fs::remove(storeFile());
    // With the store removed, the start has every value to write, and the disk is filled before
    // the fork so that already the first write finds no room.
    disk.fill();
    json start = isolated(machine, [&] {
        Cli cli(regDir_);
        json out = json::array();
        for (const std::string& m : members(cli)) out.push_back(includedOf(cli, m));
        return out;
    });
    disk.release();
    ASSERT_TRUE(start.is_array()) << start.dump(2);
    for (const json& included : start) EXPECT_EQ(included, true) << start;
    EXPECT_NE(slurp(logFile()).find("could not store Included"), std::string::npos);
}

void IncludedTest::checkEveryFormOfTheMemberPath(const json& machine) {
    for (bool local : {true, false}) {
        SCOPED_TRACE(local ? "references kept local" : "references kept with their host");
        json r = isolated(machine, [&] {
            Cli cli(regDir_, local);
            cimom::ObjectManager& om = cli.om();
            json out = json::object();
            const cimom::ObjectPath member = om.parsePath(members(cli).at(0));
            bool included = true;
            for (const PathForm& f : pathForms(member, member.host())) {
                // Flipped before each form, so each change differs from the value the one before
                // should have left: false, true, false for three forms. Setting the same value
                // twice could not tell a lost change from one that worked.
                included = !included;
                const std::vector<std::string> names = {"Included"};
                try {
                    cimom::Instance change = om.getInstance(f.path);
                    change.set("Included", cimom::Value::boolean(included));
                    om.modifyInstance(f.path, change, &names);
                    // True for success, the error's text for a failure, so the expectation outside
                    // prints the reason beside the form's name; false means that gi did not read
                    // the new value.
                    out[f.name] = om.getInstance(f.path).at("Included").asBool() == included;
                } catch (const cimom::CimError& e) {
                    out[f.name] = e.what();
                }
            }
            return out;
        });
        ASSERT_FALSE(r.contains("error")) << r.dump(2);
        EXPECT_GE(r.size(), 3u) << r.dump(2);
        for (const auto& [form, changed] : r.items()) EXPECT_EQ(changed, true) << form;
    }
}

void IncludedTest::checkChangeAfterAnotherProcess(const json& machine) {
    json r = isolated(machine, [&] {
        Cli cli(regDir_);
        json out;
        const std::string member = members(cli).at(0);
        out["member"] = member;
        // This read must come before the other process runs, so that the provider here has seen
        // true before the store turns false. The mi below asks for the value it saw last, and a
        // provider that relied on that would write nothing.
        out["loaded"] = includedOf(cli, member);
        // The second process: orncim on the same host root, its own provider on the same store.
        out["other"] = otherOrncim(regDir_, "mi " + inQuotes(member) + " Included=false");
        out["mi"] = cli.run("mi " + inQuotes(member) + " Included=true");
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["loaded"], true);
    EXPECT_EQ(r["other"]["rc"], 0) << r["other"]["out"];
    EXPECT_EQ(r["other"]["report"], false) << r["other"]["out"];
    EXPECT_EQ(r["mi"]["rc"], 0) << r["mi"];

    const std::string member = r["member"];
    json again = isolated(machine, [&] {
        Cli cli(regDir_);
        return includedOf(cli, member);
    });
    EXPECT_EQ(again, true) << "the change the client was told of is not in the store:\n" << slurp(storeFile());
}

void IncludedTest::checkListThatStartsWithIncluded(const json& machine) {
    json r = isolated(machine, [&] {
        Cli cli(regDir_);
        json out;
        const std::string member = members(cli).at(0);
        out["member"] = member;
        const cimom::ObjectPath path = cli.om().parsePath(member);
        auto modify = [&](const std::vector<std::string>& names) {
            cimom::Instance change(path);
            change.set("Included", cimom::Value::boolean(false));
            try {
                cli.om().modifyInstance(path, change, &names);
                return 0;
            } catch (const cimom::CimError& e) {
                return e.rc();
            }
        };
        // The refused change comes first, while the member is still included: after the accepted
        // one the value is false, and an unwanted change could not be seen.
        out["otherFirst"] = modify({"x", "Included"});
        out["afterOtherFirst"] = includedOf(cli, member);
        out["includedFirst"] = modify({"Included", "x"});
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["otherFirst"], 4);
    EXPECT_EQ(r["afterOtherFirst"], true);
    EXPECT_EQ(r["includedFirst"], 0);

    const std::string member = r["member"];
    json again = isolated(machine, [&] {
        Cli cli(regDir_);
        return includedOf(cli, member);
    });
    EXPECT_EQ(again, false) << slurp(storeFile());
}

json IncludedTest::checkValueThatIsNoBoolean(const json& machine, const std::function<json(Cli&)>& probe) {
    // A first start stores every member's value.
    json first = isolated(machine, [&] {
        Cli cli(regDir_);
        return json(members(cli));
    });
    if (!first.is_array()) {
        // ASSERT macros need a function that returns void, so the failure is added by hand and the
        // result returned at once.
        ADD_FAILURE() << first.dump(2);
        return first;
    }
    std::string store = slurp(storeFile());
    size_t values = 0;
    for (const char* value : {" 0\r\n", " 1\r\n"}) {
        // Both patterns are four characters long (space, digit, CR, LF), which is the length that
        // replace cuts out. The new text matches neither pattern, so searching again from the same
        // place cannot loop.
        for (size_t at = store.find(value); at != std::string::npos; at = store.find(value, at)) {
            store.replace(at, 4, " yes\r\n");
            ++values;
        }
    }
    EXPECT_EQ(values, first.size()) << store;
    // Binary mode keeps the CR LF pairs as they are, and the temporary stream closes at the end of
    // the statement, before the next process reads the store.
    std::ofstream(storeFile(), std::ios::binary | std::ios::trunc) << store;

    json r = isolated(machine, [&] {
        Cli cli(regDir_);
        json out;
        out["included"] = json::array();
        for (const json& m : first) out["included"].push_back(includedOf(cli, m.get<std::string>()));
        if (probe) out["probe"] = probe(cli);
        // Comes after the reads and the probe, which need the "yes" values still in place.
        // Included already reads as true here, yet the change must replace the text: with four
        // members, three "yes" and one "1" remain.
        out["mi"] = cli.run("mi " + inQuotes(first[0].get<std::string>()) + " Included=true");
        out["store"] = slurp(storeFile());
        return out;
    });
    if (r.contains("error")) {
        ADD_FAILURE() << r.dump(2);
        return r;
    }
    for (const json& included : r["included"]) EXPECT_EQ(included, true) << r["included"];
    // Each value that is no boolean is named in a warning.
    std::istringstream log(slurp(logFile()));
    size_t warnings = 0;
    for (std::string line; std::getline(log, line);)
        warnings += line.find("WARN") != std::string::npos && line.find("not a boolean") != std::string::npos &&
                    line.find("root/vtq:") != std::string::npos;
    EXPECT_GE(warnings, first.size());
    EXPECT_EQ(r["mi"]["rc"], 0) << r["mi"];
    const std::string after = r["store"];
    EXPECT_EQ(countLines(after, " yes\r\n"), first.size() - 1) << after;
    EXPECT_EQ(countLines(after, " 1\r\n"), 1u) << after;
    return r;
}

}  // namespace e2e
