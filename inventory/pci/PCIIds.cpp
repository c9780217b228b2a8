/*
 * Looks up vendor and product names for PCI ids in text databases of the pci.ids form.
 * pci_get_device_name chooses the source: one dedicated database for certain subsystems, otherwise
 * two directories of databases and then a single last file. Within a database the stream position
 * carries the state: pciids_find_vendor stops just after the vendor's line, pciids_find_device
 * reads on through that vendor's devices, and findSubsystem reads on from the device's line. The
 * searches must therefore run in that order on a freshly opened file, as none of them rewinds.
 */
#include "PCIIds.h"

#include "hostpath/HostPath.h"
#include "PciText.h"
#include "hostpath/Settings.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <string>
#include <vector>

namespace {

constexpr size_t kMaxDbLine = 1023;
constexpr const char* kMakerIds = "/opt/vte/vte-orn/vte_pci.ids";
constexpr const char* kDefaultIdsDir = "/usr/share/hwdata/default.pciids.d";
constexpr const char* kDriverIdsDir = "/usr/share/hwdata/driver.pciids.d";
constexpr const char* kHypervisorIds = "/etc/vmware/pci.ids";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Needs exactly four characters from pos, in either case, and writes value only when all four are
// hex digits. What follows them is left to the caller to check.
bool hex4(const std::string& line, size_t pos, int& value) {
    if (line.size() < pos + 4) return false;
    int v = 0;
    for (size_t i = pos; i < pos + 4; ++i) {
        char c = line[i];
        int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                              : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (d < 0) return false;
        v = v * 16 + d;
    }
    value = v;
    return true;
}

// "\thhhh  name": a device line of the current vendor.
bool deviceLine(const std::string& line, int& id, std::string& name) {
    // Seven characters are a tab, four digits and two spaces. A second tab marks a subsystem line,
    // which is refused here.
    if (line.size() < 7 || line[0] != '\t' || line[1] == '\t') return false;
    if (!hex4(line, 1, id) || line[5] != ' ' || line[6] != ' ') return false;
    name = line.substr(7);
    return true;
}

// "\t\tvvvv dddd  name": a subsystem line of the current device.
bool subsystemLine(const std::string& line, int& subvendor, int& subdevice, std::string& name) {
    // Thirteen characters are two tabs, the subvendor at 2 to 5, a space, the subdevice at 7 to 10
    // and two spaces; the name starts at 13.
    if (line.size() < 13 || line[0] != '\t' || line[1] != '\t') return false;
    if (!hex4(line, 2, subvendor) || line[6] != ' ' || !hex4(line, 7, subdevice)) return false;
    if (line[11] != ' ' || line[12] != ' ') return false;
    name = line.substr(13);
    return true;
}

void stripEnd(std::string& name) {
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
}

// From just after a device line: the name of the matching subsystem line among that device's
// own subsystem lines. Stops at the next device or vendor line.
bool findSubsystem(FILE* file, int subvendor, int subdevice, std::string& name) {
    std::string line;
    while (pcitext::readLine(file, line, kMaxDbLine)) {
        // Comments are skipped before the indentation test; a '#' in the first column would
        // otherwise look like the start of a new vendor and end the search early.
        if (!line.empty() && line[0] == '#') continue;
        if (line.empty() || !isBlank(line[0])) return false;
        int sv, sd, id;
        std::string text;
        // The next device's line has been consumed by now, so the stream cannot be used to look
        // for that device afterwards.
        if (deviceLine(line, id, text)) return false;
        if (subsystemLine(line, sv, sd, text) && sv == subvendor && sd == subdevice) {
            stripEnd(text);
            name = text;
            return true;
        }
    }
    return false;
}

// Closes the database on every way out of a lookup. f is null when the file could not be opened,
// so users test it first. Copying is disabled because two owners would close the same stream
// twice.
struct File {
    FILE* f;
    explicit File(const std::string& path) : f(fopen(path.c_str(), "r")) {}
    ~File() {
        if (f) fclose(f);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
};

}  // namespace

// A result of 1 matters only together with the maker's subvendor id: pci_get_device_name then uses
// the dedicated database alone.
int subsysId_is_Ovo(int subsystemId) {
    switch (subsystemId) {
        case 0x3304:
        case 0x3305:
        case 0x3309:
        case 0x330E:
        case 0x3381:
            return 1;
        default:
            return 0;
    }
}

int pciids_find_vendor(FILE* file, int vendor, char* name) {
    if (!file) return -1;
    std::string line;
    while (pcitext::readLine(file, line, kMaxDbLine)) {
        // Indented lines belong to devices and subsystems. Comment lines need no test of their
        // own, as '#' is no hex digit.
        if (line.empty() || isBlank(line[0])) continue;
        int id;
        if (!hex4(line, 0, id) || id != vendor) continue;
        // The name is the line from its seventh character on; a word must follow the id.
        size_t p = 4;
        while (p < line.size() && isBlank(line[p])) ++p;
        if (p == 4 || p >= line.size()) continue;
        std::string text = line.size() > 6 ? line.substr(6) : std::string();
        stripEnd(text);
        pcitext::copyBounded(name, kPciNameSize, text);
        return 0;
    }
    return -1;
}

int pciids_find_device(FILE* file, int device, int subvendor, int subdevice, char* name) {
    if (!file) return -1;
    // A negative subvendor or subdevice asks for the plain device name.
    bool wantSubsystem = subvendor >= 0 && subdevice >= 0;
    std::string line;
    while (pcitext::readLine(file, line, kMaxDbLine)) {
        if (!line.empty() && line[0] == '#') continue;
        // An unindented line starts the next vendor. Stopping there keeps an equal device id of
        // another vendor from being matched.
        if (line.empty() || !isBlank(line[0])) return -1;
        int id;
        std::string text;
        if (!deviceLine(line, id, text) || id != device) continue;
        stripEnd(text);
        // A match replaces the device name with the subsystem's; without one, text keeps the
        // device name, so the result can be ignored.
        if (wantSubsystem) findSubsystem(file, subvendor, subdevice, text);
        pcitext::copyBounded(name, kPciNameSize, text);
        return 0;
    }
    return -1;
}

int pci_find_Ovo_product_name(int vendor, int device, int subvendor, int subdevice, char* vendorName,
                              char* productName) {
    File db(ORN::hostPath(kMakerIds));
    if (!db.f) return -1;
    // The result can be ignored: an unknown vendor leaves the stream at its end, and the device
    // search below then returns -1.
    pciids_find_vendor(db.f, vendor, vendorName);
    // Passing -1 twice stops the search right after the device line, where findSubsystem has to
    // start. Both names are wanted here, giving "Device (Subsystem)" instead of the subsystem's
    // name alone.
    int rc = pciids_find_device(db.f, device, -1, -1, productName);
    std::string subsystem;
    if (rc == 0 && subvendor >= 0 && subdevice >= 0 && findSubsystem(db.f, subvendor, subdevice, subsystem)) {
        std::string combined = std::string(productName) + " (" + subsystem + ")";
        pcitext::copyBounded(productName, kPciNameSize, combined);
    }
    return rc;
}

int pci_get_product_name_from_driver(int vendor, int device, int subvendor, int subdevice, char* vendorName,
                                     char* productName, const char* directory) {
    if (!directory) return -1;
    std::vector<std::string> names;
    {
        DIR* dir = opendir(directory);
        if (!dir) return -1;
        while (struct dirent* e = readdir(dir)) {
            if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
            names.emplace_back(e->d_name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    // Goes from the last name to the first, so "20-b.ids" overrides "10-a.ids". The comparison is
    // by character, not by number: "9.ids" is tried before "10.ids".
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        File db(std::string(directory) + "/" + *it);
        if (!db.f) continue;
        if (pciids_find_vendor(db.f, vendor, vendorName) != 0) continue;
        // An empty product name counts as not found and the next database is tried. vendorName may
        // already be filled from a database that lacks the device, and keeps that value when the
        // result is -1.
        if (pciids_find_device(db.f, device, subvendor, subdevice, productName) == 0 && productName[0] != '\0')
            return 0;
    }
    return -1;
}

int pci_get_device_name(int vendor, int device, int subvendor, int subdevice, char* vendorName,
                        char* productName) {
    // There is no fallback on this path: if the dedicated database is absent or lacks the device,
    // the caller gets -1.
    if (subvendor == ORN::Settings::kMakerPciVendorId && subsysId_is_Ovo(subdevice))
        return pci_find_Ovo_product_name(vendor, device, subvendor, subdevice, vendorName, productName);
    int rc = -1;
    for (const char* dir : {kDefaultIdsDir, kDriverIdsDir}) {
        rc = pci_get_product_name_from_driver(vendor, device, subvendor, subdevice, vendorName, productName,
                                              ORN::hostPath(dir).c_str());
        if (rc == 0) return 0;
    }
    File db(ORN::hostPath(kHypervisorIds));
    // Both directories have failed at this point, so rc is -1.
    if (!db.f) return rc;
    rc = pciids_find_vendor(db.f, vendor, vendorName);
    // If only the vendor is known, the result is -1 although vendorName has been filled.
    if (rc == 0) rc = pciids_find_device(db.f, device, subvendor, subdevice, productName);
    return rc;
}
