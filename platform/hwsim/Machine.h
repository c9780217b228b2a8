// The simulated machine: one JSON description that every hardware stand-in answers from.
// The description lives in machineFile() below the host root; it is re-read whenever the file
// changes, so a change made between two worker runs (by `orncim sim set` or a test) is what
// the next adapter refresh sees.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace hwsim {

using json = nlohmann::json;

// ORN::hostPath("/var/lib/hwsim/machine.json").
std::string machineFile();

// Copies a description into machineFile() and writes the host files generated from it.
// Throws std::runtime_error when the file cannot be read or is not valid JSON.
void install(const std::string& jsonFile);
void installJson(const json& description);

// The current description, re-read when the file changed; an empty object when none is installed
// or the installed file is unreadable (the last good copy is kept when a rewrite is half-done).
std::shared_ptr<const json> machine();

// Value at a JSON pointer ("/fans/items/0/status"), or the fallback when absent.
json get(const std::string& pointer, const json& fallback = nullptr);

// Sets the value at a JSON pointer (creating objects on the way), rewrites machineFile()
// atomically and regenerates the host files.
void set(const std::string& pointer, const json& value);
// Removes the value at a JSON pointer; no effect when absent.
void erase(const std::string& pointer);

// Bumps every time a new description is loaded.
uint64_t generation();

// Files the hypervisor would expose (SMBIOS table, PCI lists, ...) are generated from the
// description by writers. A writer registers itself with a static HostFileWriter object in a
// source of this library (platform/hwsim/writers/*.cpp) and writes below ORN::hostPath().
using WriterFn = void (*)(const json& machine);
struct HostFileWriter {
    HostFileWriter(const char* name, WriterFn write);
};
// Appends one line (a newline is added) to a stand-in's journal file, creating its directories.
// Lines of concurrent callers never interleave; false when the line could not be written.
bool appendJournalLine(const std::string& path, const std::string& line);

// True when object[key] is a list that holds the text `name` (the stand-ins' "failGetters" and
// kin: lists of call names that a test makes fail).
bool listed(const json& object, const char* key, const std::string& name);

// Replaces a file whole, so a reader sees the old content or the new one, never a part: a new
// file in the same directory (created exclusively, no symbolic link followed), written, flushed
// to disk and renamed over the old one; missing directories are created. 0, or the errno of the
// step that failed (the old file then stays as it was).
int replaceFile(const std::string& path, const std::string& content);

// Runs every writer on the current description (install, set and every reload do this).
void materialize();

}  // namespace hwsim
