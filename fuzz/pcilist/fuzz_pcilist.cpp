// The PCI inventory built from an arbitrary device list and NIC list. The input is the device
// list, optionally followed by "\n=====\n" and the NIC list.
#include "hostpath/HostPath.h"
#include "logcore/Logger.h"
#include "pci/PCIMRI.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

void writeFile(const std::string& path, std::string_view content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(content.data(), static_cast<std::streamsize>(content.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Never the real /opt: without a root of its own the run takes a scratch directory.
    if (ORN::hostRoot().empty()) {
        std::string dir = (std::filesystem::temp_directory_path() / "fuzz-pcilist-XXXXXX").string();
        if (!mkdtemp(dir.data())) abort();
        ORN::setHostRoot(dir);
    }
    std::filesystem::create_directories(ORN::hostPath("/opt/vte/vte-orn"));
    logcore::setQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view pciList = input, nicList;
    if (size_t split = input.find("\n=====\n"); split != std::string_view::npos) {
        pciList = input.substr(0, split + 1);
        nicList = input.substr(split + 7);
    }
    writeFile(ORN::hostPath("/opt/vte/vte-orn/pcilist.txt"), pciList);
    writeFile(ORN::hostPath("/opt/vte/vte-orn/niclist.txt"), nicList);

    Logger log("fuzz");
    PCIMRI inventory(log);
    for (const PCIDevice& d : inventory.pciDevices) {
        PCIDevice copy;
        std::string vendor, product;
        int slot;
        inventory.getPCIDevice(d.busNum, d.deviceNum, d.functionNum, copy);
        inventory.getPCIDeviceName(d.vendorID, d.deviceID, d.subsystemVendorID, d.subsystemID, vendor, product);
        inventory.getPCIDeviceSlotNum(d.busNum, d.deviceNum, d.functionNum, slot);
        if (d.busdevfuncStr.size() > 15 || d.devName.size() > 127 || d.moduleName.size() > 127 ||
            d.resetMethod.size() > 127)
            abort();
    }
    return 0;
}
