// orncim's commands, shared by the command line and script mode.
#pragma once

#include "cimom/ObjectManager.h"

#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace orncim {

// Exit codes.
inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;  // a CIM request failed (unknown class or namespace included)
inline constexpr int kUsage = 2;   // bad command line, path text or value

struct Settings {
    std::vector<std::string> registrationDirs;  // empty: the source tree's registration/ (when present)
    std::string libDir;
    std::string user;  // "" : the user orncim runs as
    bool json = false;
    bool localReferences = true;  // cimom::Options::localReferences
};

// A malformed command: its message goes to stderr and orncim exits with kUsage.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Session {
public:
    Session(Settings settings, std::ostream& out, std::ostream& err);
    ~Session();

    // Runs one command (verb and its arguments); prints its output and any error; gives the exit code.
    int run(const std::vector<std::string>& args, bool inScript = false);
    // Runs the commands of a script (one per line, # comments); stops at the first failure unless
    // keepGoing. `name` is used in error messages.
    int runScript(std::istream& in, const std::string& name, bool keepGoing);

    cimom::ObjectManager& om();
    std::ostream& out() { return out_; }
    const Settings& settings() const { return settings_; }

private:
    Settings settings_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<cimom::ObjectManager> om_;
    std::mutex printMutex_;
    bool inScript_ = false;

    friend struct Verbs;
};

// Splits a script line into words: blanks separate words; '...' groups literally (the quotes
// are dropped); "..." groups and keeps its quotes and backslash escapes, so path text and JSON
// strings reach the command as written. Throws UsageError on an unterminated quote.
std::vector<std::string> splitLine(const std::string& line);

// name=value or name:type=value (type: uint16, string, boolean, datetime, ref, sint32[], ...).
struct NamedValue {
    std::string name;
    std::string typeName;  // "" when not given
    std::string text;
};
NamedValue splitNamedValue(const std::string& word);

// The help text's description of verbs, path syntax and examples.
std::string helpFooter();

}  // namespace orncim
