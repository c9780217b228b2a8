/*
 * Reads PCI configuration space through the per-function files under /proc/bus/pci, walks the
 * directories there, and uses both to extend a slot table to functions behind bridges.
 * add_to_slot_table drives most of it: it has build_bridge_map record which bridge opens each bus,
 * then climbs from each bus towards the root until find_slot_entry knows a bridge on the way. No
 * state is kept between calls except the DIR pointer of a walk, which the caller holds. The
 * hypervisor's slot node is read separately, as raw words.
 */
#include "PCIConfig.h"

#include "hostpath/HostPath.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kProcPci = "/proc/bus/pci";
constexpr const char* kSlotNode = "/dev/char/vmkdriver/pcislot";
constexpr int kMaxBus = 256;

// Leading hexadecimal digits of a text; -1 when there are none.
int leadingHex(const char* text, size_t maxDigits) {
    // Starting at -1 keeps "no digits" apart from zero: "00" gives 0, "zz" gives -1, and "1f"
    // gives 1 * 16 + 15 = 31. The terminating NUL is no hex digit, so a short text ends the loop.
    int v = -1;
    for (size_t i = 0; i < maxDigits && isxdigit(static_cast<unsigned char>(text[i])); ++i) {
        char c = static_cast<char>(tolower(static_cast<unsigned char>(text[i])));
        v = (v < 0 ? 0 : v) * 16 + (isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'a' + 10);
    }
    return v;
}

}  // namespace

int pci_open_config(int bus, int device, int function, int openFlags) {
    char rel[32];
    // Directory and file names are zero-padded lowercase hex: bus 0x5c, device 0, function 0
    // becomes "/5c/00.0".
    snprintf(rel, sizeof rel, "/%2.2x/%2.2x.%1.1x", bus & 0xFF, device & 0xFF, function & 0xFF);
    std::string path = ORN::hostPath(kProcPci) + rel;
    // The caller owns the descriptor and must close it; a failed open gives -1.
    return open(path.c_str(), openFlags);
}

int pci_read_config_bytes(int bus, int device, int function, uint64_t offset, void* buffer, int length) {
    if (!buffer || length < 0) return -1;
    // Bytes that cannot be read stay 0xFF, the value PCI returns for an absent device. After a
    // short read the result is -1, yet the bytes that did arrive stand at the front of the buffer.
    memset(buffer, 0xFF, static_cast<size_t>(length));
    int fd = pci_open_config(bus, device, function, O_RDONLY);
    if (fd < 0) return -1;
    int rc = 0;
    if (lseek(fd, static_cast<off_t>(offset), SEEK_SET) != static_cast<off_t>(offset)) {
        rc = -1;
    } else {
        ssize_t got = 0;
        // One read may deliver less than asked, so the loop continues until the length is reached.
        // End of file and a read error both stop it and count as failure.
        while (got < length) {
            ssize_t n = read(fd, static_cast<char*>(buffer) + got, static_cast<size_t>(length - got));
            if (n <= 0) break;
            got += n;
        }
        if (got < length) rc = -1;
    }
    close(fd);
    return rc;
}

int pci_read_config_byte(int bus, int device, int function, uint64_t offset, void* buffer) {
    return pci_read_config_bytes(bus, device, function, offset, buffer, 1);
}

// The buffer must have room for 64 bytes, the standard configuration header.
int pci_read_config_header(int bus, int device, int function, void* buffer) {
    return pci_read_config_bytes(bus, device, function, 0, buffer, 64);
}

int first_bus(DIR** dir) {
    if (!dir) return -1;
    *dir = opendir(ORN::hostPath(kProcPci).c_str());
    if (!*dir) return -1;
    // When this gives -1 the directory is already closed, so the caller must not close or reuse
    // the pointer. A caller that leaves a walk early has to close it.
    return next_bus(*dir);
}

int next_bus(DIR* dir) {
    if (!dir) return -1;
    while (struct dirent* e = readdir(dir)) {
        if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
        if (strlen(e->d_name) != 2) continue;
        int bus = leadingHex(e->d_name, 2);
        // leadingHex stops at the first non-digit and would take "5x" as 5, so the second
        // character is checked too. Buses come in directory order, not sorted.
        if (bus >= 0 && e->d_name[1] != '\0' && isxdigit(static_cast<unsigned char>(e->d_name[1]))) return bus;
    }
    closedir(dir);
    return -1;
}

int first_device(DIR** dir, int bus) {
    if (!dir) return -1;
    char rel[8];
    snprintf(rel, sizeof rel, "/%2.2x", bus & 0xFF);
    *dir = opendir((ORN::hostPath(kProcPci) + rel).c_str());
    if (!*dir) return -1;
    return next_device(*dir);
}

int next_device(DIR* dir) {
    if (!dir) return -1;
    while (struct dirent* e = readdir(dir)) {
        // Four characters are the least that make index 3, the function digit, part of the name.
        if (strlen(e->d_name) < 4) continue;
        int device = leadingHex(e->d_name, 2);
        int function = leadingHex(e->d_name + 3, 1);
        // Entries are "DD.F"; anything else in the directory is no function.
        if (device < 0 || device > 31 || function < 0 || function > 7) continue;
        // Device in the upper five bits, function in the lower three: "1f.2" gives 31 << 3 | 2 =
        // 250.
        return device << 3 | function;
    }
    closedir(dir);
    return -1;
}

void print_pci_header(const _PCIDEV_CONFIG_HEADER* header) {
    if (!header) return;
    printf("VendorID %4x\n", header->vendorID);
    printf("DeviceID %4x\n", header->deviceID);
    printf("SubVendorID %4x\n", header->subsystemVendorID);
    printf("SubSystemID %4x\n", header->subsystemID);
    printf("Class Subclass ProgIf %x %x %x\n", header->classCode, header->subClassCode, header->progIF);
}

int build_bridge_map(int map[], int mapSize) {
    if (!map || mapSize < 0) return -1;
    for (int i = 0; i < mapSize; ++i) map[i] = -1;
    int highest = -1;
    DIR* buses = nullptr;
    for (int bus = first_bus(&buses); bus >= 0; bus = next_bus(buses)) {
        if (bus > highest) highest = bus;
        DIR* devices = nullptr;
        for (int devfn = first_device(&devices, bus); devfn >= 0; devfn = next_device(devices)) {
            unsigned char cls[2];
            // Offset 10 holds the subclass and offset 11 the class; 6 and 4 mean a PCI-to-PCI
            // bridge. A function that cannot be read is passed over and the walk goes on.
            if (pci_read_config_bytes(bus, devfn >> 3, devfn & 7, 10, cls, 2) != 0) continue;
            if (cls[1] != 6 || cls[0] != 4) continue;
            unsigned char secondary;
            // Offset 25 of a bridge's header is its secondary bus number. A bridge at 00:1c.0 with
            // secondary bus 5 gives map[5] = 0 << 8 | 0xE0.
            if (pci_read_config_byte(bus, devfn >> 3, devfn & 7, 25, &secondary) != 0) continue;
            if (secondary < mapSize) map[secondary] = bus << 8 | devfn;  // a byte: below kMaxBus
        }
    }
    return highest;
}

int find_slot_entry(const std::vector<_DEVFNTOSLOTMAP>& table, int bus, int device) {
    for (size_t i = 0; i < table.size(); ++i) {
        // The function bits are dropped, so an entry for one function of a card answers for the
        // whole device.
        if (table[i].bus == bus && ((table[i].devfn & 0xF8) >> 3) == device) return static_cast<int>(i);
    }
    return -1;
}

int add_to_slot_table(std::vector<_DEVFNTOSLOTMAP>& table) {
    int map[kMaxBus];
    build_bridge_map(map, kMaxBus);
    DIR* buses = nullptr;
    for (int bus = first_bus(&buses); bus >= 0; bus = next_bus(buses)) {
        int slot = -1;
        bool hit = false;
        // Climbs one bridge at a time. With map[5] = 0xE0 it looks up bus 0, device 28; on a miss
        // it goes on with map[0], and -1 there means the root was reached without a slot.
        int bridge = map[bus & 0xFF];
        // A cyclic map (a malformed tree) must not loop: no walk is longer than the bus count.
        for (int steps = 0; bridge != -1 && steps < kMaxBus; ++steps) {
            int bridgeBus = (bridge >> 8) & 0xFF;
            int index = find_slot_entry(table, bridgeBus, (bridge & 0xF8) >> 3);
            if (index >= 0) {
                slot = table[static_cast<size_t>(index)].slot;
                hit = true;
                break;
            }
            bridge = map[bridgeBus];
        }
        if (!hit) continue;
        DIR* devices = nullptr;
        for (int devfn = first_device(&devices, bus); devfn >= 0; devfn = next_device(devices)) {
            _DEVFNTOSLOTMAP entry;
            entry.bus = bus;
            entry.devfn = devfn;
            entry.slot = slot;
            // The table grows while buses are still being visited. That does not make the result
            // depend on their order: an entry added for a bridge carries the slot that climbing
            // further would have found.
            table.push_back(entry);
        }
    }
    return 0;
}

int getSlotTableFromVMKDriver(std::vector<int>& words) {
    FILE* node = fopen(ORN::hostPath(kSlotNode).c_str(), "rb");
    if (!node) return -1;
    uint32_t word;
    while (fread(&word, sizeof word, 1, node) == 1) words.push_back(static_cast<int>(word));
    fclose(node);
    return 0;
}
