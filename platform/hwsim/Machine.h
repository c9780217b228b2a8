// The simulated machine: one JSON description that every hardware stand-in answers from.
// The description lives in machineFile() below the host root and is re-read when the file
// changes. Every writer here (install, set, erase, in any process on the root: `orncim sim set`,
// a test) bumps a change counter beside the file after replacing it, and each process maps that
// counter: a stand-in call learns of a change with one load, so the next call after a change in
// any process sees it. A file replaced by other means (an editor) is looked at no later than 100 ms
// after the last look, or at once after announceChange().
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace hwsim {

using json = nlohmann::json;

// A file of the host root (the machine file, a host file, a journal) could not be written.
struct WriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The deepest nesting of arrays and objects a description, or a value set into it, may have.
inline constexpr int kMaxDepth = 256;

// Parses JSON text; throws std::runtime_error when it is not JSON or is nested deeper than kMaxDepth.
json parseJson(const std::string& text);

// ORN::hostPath("/var/lib/hwsim/machine.json").
std::string machineFile();

// Copies a description into machineFile() and writes the host files generated from it.
// Throws std::runtime_error when the file cannot be read, is not valid JSON or is nested too
// deep, and WriteError (naming each file and the system's reason) when the machine file or a
// host file could not be written; a file that could not be replaced keeps its old content.
void install(const std::string& jsonFile);
void installJson(const json& description);

// The current description, re-read when the file changed; an empty object when none is installed
// or the installed file is unreadable (the last good copy is kept when a rewrite is half-done).
// Host files that cannot be rewritten on a reload are logged, not thrown.
std::shared_ptr<const json> machine();

// The current description with its generation() (the two read together).
struct Current {
    std::shared_ptr<const json> machine;
    uint64_t generation = 0;
};
Current current();

// Tells every process on the root that machineFile() was replaced (what set() does after its
// write), for a program that writes the file by other means. Throws WriteError when the counter
// cannot be written.
void announceChange();

// Value at a JSON pointer ("/fans/items/0/status"), or the fallback when absent.
json get(const std::string& pointer, const json& fallback = nullptr);

// A number as a machine may write it: a JSON number (a fraction cut off), a boolean as 0 or 1, or
// a whole text in C notation ("0x21", "1000"); none for anything else.
std::optional<uint64_t> number(const json& value);

// Sets the value at a JSON pointer (creating objects on the way), rewrites machineFile()
// atomically and regenerates the host files. An array index may be at most one past the end
// ("-" appends); throws std::runtime_error otherwise, and as installJson does.
void set(const std::string& pointer, const json& value);
// Removes the value at a JSON pointer; no effect when absent.
void erase(const std::string& pointer);

// Bumps every time this process loads a new description.
uint64_t generation();

// Settling, for tests: a stand-in that follows the machine with threads of its own (the RAID
// event broker) notices a change by itself, within its own poll, as the hardware would raise it;
// its hook only waits until it has done so for the machine of the moment (and what the change
// asks of those threads is done). Nothing here or in cimom runs the hooks: a test that must see a
// change before its next step calls settle(), as a client of another object manager would wait.
// A hook lives while its SettleHook object does (a static object of the stand-in's library).
using SettleFn = void (*)();
class SettleHook {
public:
    explicit SettleHook(SettleFn fn);
    ~SettleHook();
    SettleHook(const SettleHook&) = delete;
    SettleHook& operator=(const SettleHook&) = delete;

private:
    SettleFn _fn;
};
// Runs every registered hook: returns once every such stand-in has taken the machine of the moment.
void settle();

// Files the hypervisor would expose (SMBIOS table, PCI lists, ...) are generated from the
// description by writers. A writer registers itself with a static HostFileWriter object in a
// source of this library (platform/hwsim/writers/*.cpp), writes below ORN::hostPath() and throws
// WriteError for a file it could not write; the other writers still run.
using WriterFn = void (*)(const json& machine);
struct HostFileWriter {
    HostFileWriter(const char* name, WriterFn write);
};
// replaceFile (below) for the writers: throws WriteError naming the file (or the directory that
// could not be made) and the reason; the old file then stays as it was and no temporary file is
// left.
void writeFileAtomically(const std::string& path, const std::string& content);
// Removes a file; throws WriteError when it exists and cannot be removed.
void removeFile(const std::string& path);

// Appends one line (a newline is added) to a stand-in's journal file, creating its directories.
// Lines of concurrent callers, threads or processes, never interleave. False when the line could
// not be written whole; the file is then as it was before.
bool appendJournalLine(const std::string& path, const std::string& line);
// The journals an append failed on since the process started, each once: "PATH: reason".
std::vector<std::string> failedJournals();

// True when object[key] is a list that holds the text `name` (the stand-ins' "failGetters" and
// kin: lists of call names that a test makes fail).
bool listed(const json& object, const char* key, const std::string& name);

// Replaces a file whole, so a reader sees the old content or the new one, never a part: a new
// file in the same directory (created exclusively, no symbolic link followed), written, flushed
// to disk and renamed over the old one; missing directories are created. 0, or the errno of the
// step that failed (the old file then stays as it was).
int replaceFile(const std::string& path, const std::string& content);

// Runs every writer on the current description (install, set and every reload do this).
// Throws WriteError as installJson does.
void materialize();

}  // namespace hwsim
