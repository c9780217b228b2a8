// The PCI id database searches over an arbitrary database. The first eight bytes of the input
// are the vendor, device, subsystem vendor and subsystem ids searched for; the rest is the file.
#include "pci/PCIIds.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int id(const uint8_t* p) { return p[0] | p[1] << 8; }

void checkName(const char* name) {
    if (memchr(name, '\0', kPciNameSize) == nullptr) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) return 0;
    int vendor = id(data), device = id(data + 2), subvendor = id(data + 4), subdevice = id(data + 6);
    FILE* db = fmemopen(const_cast<uint8_t*>(data + 8), size - 8, "r");
    if (!db) return 0;
    char vendorName[kPciNameSize], productName[kPciNameSize];
    memset(vendorName, 0x55, sizeof vendorName);
    memset(productName, 0x55, sizeof productName);
    vendorName[kPciNameSize - 1] = productName[kPciNameSize - 1] = '\0';
    if (pciids_find_vendor(db, vendor, vendorName) == 0) {
        checkName(vendorName);
        if (pciids_find_device(db, device, subvendor, subdevice, productName) == 0) checkName(productName);
        pciids_find_device(db, device, -1, -1, productName);
    }
    rewind(db);
    pciids_find_device(db, device, subvendor, subdevice, productName);
    checkName(productName);
    fclose(db);
    return 0;
}
