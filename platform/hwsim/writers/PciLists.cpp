// Writes the hypervisor's PCI listings and installs the PCI name databases from the machine's
// "pci" section (layout in PciLists.h).
#include "PciLists.h"

#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace hwsim::pcilists {
namespace {

constexpr const char* kPciList = "/opt/vte/vte-orn/pcilist.txt";
constexpr const char* kNicList = "/opt/vte/vte-orn/niclist.txt";
constexpr const char* kMakerIds = "/opt/vte/vte-orn/vte_pci.ids";
constexpr const char* kHypervisorIds = "/etc/vmware/pci.ids";
constexpr const char* kDefaultIdsDir = "/usr/share/hwdata/default.pciids.d";
constexpr const char* kDriverIdsDir = "/usr/share/hwdata/driver.pciids.d";
// In order of preference: installDatabases takes the first one that exists.
constexpr const char* kSystemIds[] = {"/usr/share/misc/pci.ids", "/usr/share/hwdata/pci.ids"};

struct Address {
    unsigned segment = 0, bus = 0, device = 0, function = 0;
};

// Parses "SSSS:BB:DD.F" as hexadecimal: "0000:3b:00.1" gives bus 59, device 0, function 1. Gives
// nothing for a value that is not a text, is incomplete or is out of range.
std::optional<Address> parseAddress(const json& j) {
    if (!j.is_string()) return std::nullopt;
    Address a;
    char tail;
    // The trailing %c detects extra text: "0000:3b:00.1x" converts five items instead of four and
    // is refused.
    if (sscanf(j.get_ref<const std::string&>().c_str(), "%x:%x:%x.%x%c", &a.segment, &a.bus, &a.device,
               &a.function, &tail) != 4)
        return std::nullopt;
    // Device must fit 5 bits and function 3, because later code packs them as device << 3 |
    // function into one byte.
    if (a.segment > 0xFFFF || a.bus > 0xFF || a.device > 31 || a.function > 7) return std::nullopt;
    return a;
}

// A number given as a JSON number or as a text ("0x15b3", "12").
unsigned long num(const json& f, const char* key, unsigned long fallback) {
    auto it = f.find(key);
    if (it == f.end()) return fallback;
    if (it->is_number_unsigned() || it->is_number_integer()) return it->get<unsigned long>();
    if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        char* end = nullptr;
        // Base 0 lets the prefix choose the base: "0x15b3" gives 5555, "12" gives 12, and a
        // leading zero means octal.
        unsigned long v = strtoul(s.c_str(), &end, 0);
        // One leading digit is enough, so "12abc" gives 12. A text without a number, like a value
        // of another kind, gives the fallback.
        if (end && end != s.c_str()) return v;
    }
    return fallback;
}

// The fallback stands in for a missing key or a value that is not a text. An empty text that is
// present is returned as empty.
std::string text(const json& f, const char* key, const std::string& fallback = "") {
    auto it = f.find(key);
    return it != f.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// The format must hold exactly one conversion for an unsigned long, such as %04lx; being a
// variable here, it is not checked at this call.
std::string fmt(const char* format, unsigned long v) {
    char buf[64];
    snprintf(buf, sizeof buf, format, v);
    return buf;
}

const json& functionsOf(const json& pci) {
    // Static, because the function returns a reference that has to outlive the call.
    static const json empty = json::array();
    auto it = pci.find("functions");
    return it != pci.end() && it->is_array() ? *it : empty;
}

// Copies a database unless the copy is already there.
void installFile(const fs::path& from, const std::string& to) {
    std::error_code ec;
    // A missing source is no error: the target is left as it is.
    if (!fs::is_regular_file(from, ec)) return;
    auto size = fs::file_size(from, ec);
    // Equal size is what counts as already there; the contents are not compared.
    if (!ec && fs::is_regular_file(to, ec) && fs::file_size(to, ec) == size) return;
    std::ifstream in(from, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    // If the source could not be opened, stop here rather than replace the target with an empty
    // file.
    if (!in) return;
    writeFileAtomically(to, content.str());
}

// The maker's own database files, committed with the PCI inventory.
fs::path makerDataDir() {
    // The environment variable wins if the data directory exists below it; otherwise the path is
    // derived from this source file's own location.
    if (const char* root = getenv("ORN_SOURCE_ROOT"); root && *root) {
        fs::path p = fs::path(root) / "inventory/pci/data";
        std::error_code ec;
        if (fs::is_directory(p, ec)) return p;
    }
    // Four steps up from platform/hwsim/writers/PciLists.cpp: writers, hwsim, platform, then the
    // source root. Moving this file to another depth means changing the number of steps.
    return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "inventory/pci/data";
}

void installDatabases() {
    for (const char* system : kSystemIds) {
        std::error_code ec;
        if (!fs::is_regular_file(system, ec)) continue;
        installFile(system, ORN::hostPath(kHypervisorIds));
        installFile(system, ORN::hostPath(kDefaultIdsDir) + "/pci.ids");
        // One system database feeds both targets, so they come from the same source.
        break;
    }
    fs::path data = makerDataDir();
    installFile(data / "veltron.ids", ORN::hostPath(kDefaultIdsDir) + "/veltron.ids");
    installFile(data / "vte_pci.ids", ORN::hostPath(kMakerIds));
    std::error_code ec;
    // create_directories also returns false when the directory already exists, so the error code
    // must be set as well before this counts as a failure.
    if (!fs::create_directories(ORN::hostPath(kDriverIdsDir), ec) && ec)
        throw WriteError("cannot make directory " + ORN::hostPath(kDriverIdsDir) + ": " + ec.message());
}

// Gives the padded lower-case form whatever the input looked like: "0:3B:0.1" is listed as
// "0000:3b:00.1".
std::string addressText(const Address& a) {
    char buf[32];
    snprintf(buf, sizeof buf, "%04x:%02x:%02x.%x", a.segment, a.bus, a.device, a.function);
    return buf;
}

struct Port {
    std::string name, mac, link = "Up", description;
    unsigned long speed = 1000, mtu = 1500;
};

// Collects the ports of one function, then fills in missing addresses and descriptions. A nicPorts
// list is final even when empty; vmkName is looked at just when there is no such list.
std::vector<Port> portsOf(const json& f, const Address& a) {
    std::vector<Port> ports;
    auto it = f.find("nicPorts");
    if (it != f.end() && it->is_array()) {
        for (const json& p : *it) {
            Port port;
            if (p.is_string()) {
                port.name = p.get<std::string>();
            } else if (p.is_object()) {
                port.name = text(p, "name");
                port.mac = text(p, "mac");
                port.link = text(p, "link", "Up");
                port.description = text(p, "description");
                port.speed = num(p, "speed", 1000);
                port.mtu = num(p, "mtu", 1500);
            }
            // Nameless entries drop out before the numbering below, so they leave no gap in the
            // generated addresses.
            if (!port.name.empty()) ports.push_back(port);
        }
    } else {
        std::string vmk = text(f, "vmkName");
        if (vmk.rfind("vmnic", 0) == 0) {
            Port port;
            port.name = vmk;
            ports.push_back(port);
        }
    }
    for (size_t i = 0; i < ports.size(); ++i) {
        if (ports[i].mac.empty()) {
            char mac[32];
            // The generated address is the same on each run: bus, device and function, then the
            // port's index. Port 1 of 0000:3b:00.1 gets 02:1d:9a:3b:01:01. The segment does not
            // enter into it.
            snprintf(mac, sizeof mac, "02:1d:9a:%02x:%02x:%02x", a.bus, a.device << 3 | a.function,
                     static_cast<unsigned>(i));
            ports[i].mac = mac;
        }
        if (ports[i].description.empty()) {
            std::string d = text(f, "vendorName");
            std::string n = text(f, "deviceName");
            ports[i].description = d.empty() ? n : n.empty() ? d : d + " " + n;
        }
    }
    return ports;
}

}  // namespace

// Builds one block per function, in the order of the section. Entries that are not objects or have
// no valid address are skipped, and a section that is not an object gives an empty text.
std::string pciListText(const json& pci) {
    if (!pci.is_object()) return {};
    bool partitioned = text(pci, "layout") == "partitioned";
    std::ostringstream out;
    for (const json& f : functionsOf(pci)) {
        if (!f.is_object()) continue;
        auto a = parseAddress(f.value("address", json()));
        if (!a) continue;
        unsigned long cls = num(f, "class", 0);
        // The base class sits in bits 8 to 15: 0x0604 gives 6, a bridge, while 0x0200 gives 2. It
        // decides the flags, the passthrough line and the default reset method.
        bool bridge = ((cls >> 8) & 0xFF) == 6;
        std::string addr = addressText(*a);
        // Optional, so that slot 0 stays distinct from no slot; an explicit null counts as none.
        std::optional<unsigned long> slot;
        if (f.contains("physicalSlot") && !f["physicalSlot"].is_null()) slot = num(f, "physicalSlot", 0);
        std::string parent;
        // The parent is read as hexadecimal but printed in decimal: "0000:3a:02.0" becomes "PCI
        // 0:58:2:0". An empty or invalid parent leaves the field blank.
        if (auto p = parseAddress(f.value("parent", json())))
            parent = "PCI " + std::to_string(p->segment) + ":" + std::to_string(p->bus) + ":" +
                     std::to_string(p->device) + ":" + std::to_string(p->function);

        out << addr << "\n";
        out << "   Address: " << addr << "\n";
        out << "   Segment: " << fmt("0x%04lx", a->segment) << "\n";
        out << "   Bus: " << fmt("0x%02lx", a->bus) << "\n";
        out << "   Slot: " << fmt("0x%02lx", a->device) << "\n";
        out << "   Function: " << fmt("0x%lx", a->function) << "\n";
        out << "   VMkernel Name: " << text(f, "vmkName") << "\n";
        out << "   Vendor Name: " << text(f, "vendorName") << "\n";
        out << "   Device Name: " << text(f, "deviceName") << "\n";
        out << "   Configured Owner: VMkernel\n";
        out << "   Current Owner: VMkernel\n";
        out << "   Vendor ID: " << fmt("0x%04lx", num(f, "vendorId", 0xFFFF)) << "\n";
        out << "   Device ID: " << fmt("0x%04lx", num(f, "deviceId", 0xFFFF)) << "\n";
        out << "   SubVendor ID: " << fmt("0x%04lx", num(f, "subVendorId", 0)) << "\n";
        out << "   SubDevice ID: " << fmt("0x%04lx", num(f, "subDeviceId", 0)) << "\n";
        out << "   Device Class: " << fmt("0x%04lx", cls) << "\n";
        out << "   Device Class Name: " << text(f, "className") << "\n";
        out << "   Programming Interface: " << fmt("0x%02lx", num(f, "progIf", 0)) << "\n";
        out << "   Revision ID: " << fmt("0x%02lx", num(f, "revision", 0)) << "\n";
        unsigned long irq = num(f, "interruptLine", 0xFF);
        out << "   Interrupt Line: " << fmt("0x%02lx", irq) << "\n";
        out << "   IRQ: " << irq << "\n";
        out << "   Interrupt Vector: " << fmt("0x%02lx", irq == 0xFF ? 0 : 0x20 + irq) << "\n";
        out << "   PCI Pin: " << fmt("0x%02lx", irq == 0xFF ? 0 : 1) << "\n";
        out << "   Spawned Bus: 0x00\n";
        out << "   Flags: " << (bridge ? "0x3001" : "0x3219") << "\n";
        std::string module = text(f, "module", "None");
        // The number comes from bus and device: bus 0x3b, device 0 gives 4000 + 472 = 4472. The
        // functions of one device share it.
        out << "   Module ID: " << (module == "None" ? "-1" : std::to_string(4000 + (a->bus << 3 | a->device))) << "\n";
        out << "   Module Name: " << module << "\n";
        out << "   Chassis: 0\n";
        out << "   Physical Slot: " << (slot ? std::to_string(*slot) : std::string("4294967295")) << "\n";
        out << "   Slot Description: "
            << text(f, "slotDescription", slot ? "PCIe Slot " + std::to_string(*slot) : std::string()) << "\n";
        // Bus, device and function packed into one number: 0000:3b:00.1 gives s003b0001.00.
        out << "   Device Layer Bus Address: " << fmt("s%08lx", a->bus << 16 | a->device << 3 | a->function)
            << ".00\n";
        // The layouts differ in two lines: this one belongs to the standard listing, "Dependent
        // Device" below to the partitioned one.
        if (!partitioned) out << "   Passthru Capable: " << (bridge ? "false" : "true") << "\n";
        out << "   Parent Device: " << parent << "\n";
        if (partitioned) out << "   Dependent Device: PCI " << a->segment << ":" << a->bus << ":" << a->device << ":"
                             << a->function << "\n";
        out << "   Reset Method: " << text(f, "resetMethod", bridge ? "Bridge reset" : "Function reset") << "\n";
        out << "   FPT Sharable: true\n";
        out << "\n";
    }
    return out.str();
}

// Both header lines are written even when no port follows. The column widths appear in three
// format strings that have to change together.
std::string nicListText(const json& pci) {
    if (!pci.is_object()) return {};
    std::ostringstream out;
    char line[512];
    snprintf(line, sizeof line, "%-8s  %-12s  %-12s  %-12s  %-11s  %-5s  %-6s  %-17s  %-4s  %s\n", "Name",
             "PCI Device", "Driver", "Admin Status", "Link Status", "Speed", "Duplex", "MAC Address", "MTU",
             "Description");
    out << line;
    snprintf(line, sizeof line, "%-8s  %-12s  %-12s  %-12s  %-11s  %-5s  %-6s  %-17s  %-4s  %s\n", "--------",
             "------------", "------------", "------------", "-----------", "-----", "------",
             "-----------------", "----", "-----------");
    out << line;
    for (const json& f : functionsOf(pci)) {
        if (!f.is_object()) continue;
        auto a = parseAddress(f.value("address", json()));
        if (!a) continue;
        for (const Port& p : portsOf(f, *a)) {
            // Any link text other than exactly "Up" counts as down and is listed with speed 0 and
            // half duplex, whatever speed was given.
            bool up = p.link == "Up";
            snprintf(line, sizeof line, "%-8s  %-12s  %-12s  %-12s  %-11s  %5lu  %-6s  %-17s  %4lu  ", p.name.c_str(),
                     addressText(*a).c_str(), text(f, "module", "None").c_str(), "Up", up ? "Up" : "Down",
                     up ? p.speed : 0, up ? "Full" : "Half", p.mac.c_str(), p.mtu);
            // The description is streamed separately, so the fixed line buffer cannot cut it.
            out << line << p.description << "\n";
        }
    }
    return out.str();
}

namespace {

void writePciLists(const json& machine) {
    try {
        auto it = machine.find("pci");
        if (it == machine.end() || !it->is_object()) {
            // Without the section both lists go, but name databases installed earlier stay.
            removeFile(ORN::hostPath(kPciList));
            removeFile(ORN::hostPath(kNicList));
            return;
        }
        const json& pci = *it;
        // Databases come first, then the PCI list, then the NIC list. A control of the wrong kind
        // makes value() throw, and the steps after it are skipped.
        if (pci.value("nameDatabases", true)) installDatabases();
        if (pci.value("noPciList", false))
            removeFile(ORN::hostPath(kPciList));
        else
            writeFileAtomically(ORN::hostPath(kPciList),
                      pci.contains("listOverride") ? text(pci, "listOverride") : pciListText(pci));
        if (pci.value("noNicList", false))
            removeFile(ORN::hostPath(kNicList));
        else
            writeFileAtomically(ORN::hostPath(kNicList),
                      pci.contains("nicListOverride") ? text(pci, "nicListOverride") : nicListText(pci));
    } catch (const WriteError&) {
        // A failed write has to reach the caller; the handler below swallows the other exceptions.
        throw;
    } catch (const std::exception&) {
        // A malformed section writes what it can; the readers see missing or partial lists.
    }
}

const HostFileWriter writer("pcilists", writePciLists);

}  // namespace
}  // namespace hwsim::pcilists
