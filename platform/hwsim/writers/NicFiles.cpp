// Writes the NIC files of the host from the machine's "nics" section (layout in hwsim/NicData.h):
// the classic interfaces' entries in the driver node directory and the DHCP lease directory.
#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"
#include "hwsim/NicData.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace hwsim::nics {
namespace {

constexpr const char* kDriverDir = "/vmfs/devices/char/vmkdriver";
constexpr const char* kLeaseDir = "/var/lib/dhcp";

// A single path component; anything else would land outside the directory.
bool plainName(const std::string& name) {
    // A NUL must be refused too: it would end the path early in the C string given to mkfifo.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

void writeDriverEntries(const json& machine, const json& nics) {
    // The set merges both sources, so a name given as an interface and again in vmkdriverExtra
    // makes one entry.
    std::set<std::string> wanted;
    for (const Interface& i : interfacesOf(machine))
        if (i.family == Family::Classic && plainName(i.name)) wanted.insert(i.name);
    if (auto extra = nics.find("vmkdriverExtra"); extra != nics.end() && extra->is_array())
        for (const json& e : *extra)
            if (e.is_string() && plainName(e.get<std::string>())) wanted.insert(e.get<std::string>());

    std::error_code ec;
    fs::path dir = ORN::hostPath(kDriverDir);
    fs::create_directories(dir, ec);
    // With the error code, a directory that cannot be read gives an empty loop instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        // Stale entries are dropped just when their name contains "vmnic"; others in the directory
        // stay, even if an earlier run made them.
        if (name.find("vmnic") != std::string::npos && !wanted.count(name)) fs::remove_all(entry.path(), ec);
    }
    for (const std::string& name : wanted) {
        fs::path p = dir / name;
        // symlink_status does not follow links, so a dangling link counts as present and is not
        // written through. Existing entries keep their content.
        if (!fs::exists(fs::symlink_status(p, ec))) std::ofstream(p).close();
    }
}

// Rebuilds the lease directory from nothing on each call. A missing list leaves no directory, an
// empty list leaves an empty one.
void writeLeases(const json& nics) {
    std::error_code ec;
    fs::path dir = ORN::hostPath(kLeaseDir);
    auto list = nics.find("dhcpLeases");
    if (list == nics.end() || !list->is_array()) {
        fs::remove_all(dir, ec);
        return;
    }
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    for (const json& e : *list) {
        if (!e.is_object()) continue;
        // value() throws when "name" exists but is not a text. writeNicFiles catches that, so the
        // entries made before it remain and the later ones are not made.
        std::string name = e.value("name", "");
        if (!plainName(name)) continue;
        fs::path p = dir / name;
        std::string kind = e.value("kind", "file");
        if (kind == "fifo") {
            ::mkfifo(p.c_str(), 0644);
        } else if (kind == "symlink") {
            fs::create_symlink(e.value("target", ""), p, ec);
        } else if (kind == "directory") {
            fs::create_directory(p, ec);
        } else {
            // Also reached by an unknown kind, which therefore becomes a regular file.
            std::ofstream(p, std::ios::binary | std::ios::trunc) << e.value("text", "");
        }
    }
}

void writeNicFiles(const json& machine) {
    try {
        auto nics = machine.find("nics");
        // Without the section nothing is touched: files from an earlier run stay.
        if (nics == machine.end() || !nics->is_object()) return;
        writeDriverEntries(machine, *nics);
        writeLeases(*nics);
    } catch (const std::exception&) {
        // A malformed section writes what it can.
    }
}

const HostFileWriter writer("nicfiles", writeNicFiles);

}  // namespace
}  // namespace hwsim::nics
