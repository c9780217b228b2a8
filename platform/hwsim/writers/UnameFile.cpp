// Writes what uname reports of the simulated hypervisor (ORN::unameFile()) from the machine's
// "system.os": "machine", the machine type ("x86_64", "ia64"), and "version", the release
// ("8.0.2"). Each is left out when absent or not a text without line breaks; the file goes when
// neither is given, so uname then answers this system's own.
#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"

#include <string>

namespace hwsim {
namespace {

void line(const json& os, const char* key, const char* name, std::string& out) {
    const auto it = os.find(key);
    if (it == os.end() || !it->is_string()) return;
    const std::string& value = it->get_ref<const std::string&>();
    if (value.empty() || value.find_first_of("\r\n") != std::string::npos) return;
    out += std::string(name) + "=" + value + "\n";
}

void writeUname(const json& machine) {
    std::string text;
    const auto system = machine.find("system");
    if (system != machine.end() && system->is_object()) {
        const auto os = system->find("os");
        if (os != system->end() && os->is_object()) {
            line(*os, "machine", "machine", text);
            line(*os, "version", "release", text);
        }
    }
    if (text.empty())
        removeFile(ORN::unameFile());
    else
        writeFileAtomically(ORN::unameFile(), text);
}

const HostFileWriter writer("uname", writeUname);

}  // namespace
}  // namespace hwsim
