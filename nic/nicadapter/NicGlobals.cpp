#include "NicGlobals.h"

#include "hostpath/Settings.h"

#include <cstdio>

EthernetMRI* pNetMRI = nullptr;
net_if* pEth = nullptr;
Logger glog;
std::vector<ethport_t> _ethdata;
std::vector<ipv4alias_t> _ipv4Addr;
std::vector<ipv6alias_t> _ipv6Addr;

std::recursive_mutex& nicadapterMutex() {
    static auto* m = new std::recursive_mutex;  // never destroyed: callers may lock it at exit
    return *m;
}

namespace {

EthernetKey_to_PartNumber_map_entry_t entry(unsigned vendor, unsigned device, unsigned subDevice,
                                            const char* partNumber) {
    char key[17];
    snprintf(key, sizeof key, "%04x%04x%04x%04x", vendor & 0xFFFF, device & 0xFFFF,
             static_cast<unsigned>(ORN::Settings::kMakerPciVendorId), subDevice & 0xFFFF);
    return {key, partNumber};
}

}  // namespace

// The maker's Ethernet adapters of the partitionable platform and their part numbers.
EthernetKey_to_PartNumber_map_entry_t EtherentcardPNs[12] = {
    entry(0x14e4, 0x1657, 0x22be, "P51178-B21"),  // 1Gb 4-port 371i
    entry(0x14e4, 0x16a2, 0x22fa, "P51181-B21"),  // 10/25Gb 2-port 631FLR-SFP28
    entry(0x14e4, 0x16d7, 0x22fb, "P51182-B21"),  // 10/25Gb 2-port 631SFP28
    entry(0x14e4, 0x1650, 0x22fc, "P51183-B21"),  // 10Gb 2-port 536FLB (partitionable)
    entry(0x10df, 0x0720, 0x8711, "P51184-B21"),  // 10Gb 2-port 554SFP+
    entry(0x10df, 0x0720, 0x8712, "P51185-B21"),  // 20Gb 2-port 650FLB (partitionable)
    entry(0x19a2, 0x0710, 0x8713, "P51186-B21"),  // 10Gb 2-port 554FLB
    entry(0x15b3, 0x1007, 0x22f5, "P51187-B21"),  // 10/40Gb 2-port 546SFP+
    entry(0x15b3, 0x1007, 0x22f6, "P51188-B21"),  // 10/40Gb 2-port 544+FLR-QSFP
    entry(0x15b3, 0x1015, 0x00d4, "P51189-B21"),  // 10/25Gb 2-port 651SFP28
    entry(0x8086, 0x1572, 0x22fd, "P51190-B21"),  // 10Gb 2-port 562SFP+
    entry(0x8086, 0x37d2, 0x22fe, "P51191-B21"),  // 10Gb 4-port 563i
};
