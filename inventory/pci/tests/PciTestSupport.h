// Scratch host roots and small simulated machines for the PCI inventory tests.
#pragma once

#include "hostpath/HostPath.h"
#include "hostpath/ScratchRoot.h"
#include "logcore/Logger.h"
#include "hwsim/Machine.h"
#include "physloc/platformid/PlatformId.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace pcitest {

using nlohmann::json;
namespace fs = std::filesystem;

// A host root of its own for one test; the platform facts are forgotten on both ends, so every
// test sees the SMBIOS table of its own machine.
class ScratchRoot {
public:
    ScratchRoot() : root_("busprobe") {
        ORN::platformid::resetScan();
        logcore::setQuiet(true);
    }
    ~ScratchRoot() { ORN::platformid::resetScan(); }
    ScratchRoot(const ScratchRoot&) = delete;
    ScratchRoot& operator=(const ScratchRoot&) = delete;

    void install(const json& machine) {
        hwsim::installJson(machine);
        ORN::platformid::resetScan();
    }
    // Writes a file below the root (parent directories created).
    void write(const std::string& fixedPath, const std::string& content) const {
        fs::path p = ORN::hostPath(fixedPath);
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    void remove(const std::string& fixedPath) const {
        std::error_code ec;
        fs::remove(ORN::hostPath(fixedPath), ec);
    }
    const std::string& path() const { return root_.path(); }

private:
    ORN::ScratchRoot root_;
};

inline json defaultMachine() {
    std::ifstream in(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
    return json::parse(in);
}

inline std::string hex(unsigned v, int width = 4) {
    char buf[16];
    snprintf(buf, sizeof buf, "0x%0*x", width, v);
    return buf;
}

// One PCI function of a test machine; `extra` keys are added or replace the defaults.
inline json fn(const std::string& address, unsigned vendor, unsigned device, unsigned cls,
               const json& extra = json::object()) {
    json f = {{"address", address}, {"vendorId", hex(vendor)}, {"deviceId", hex(device)}, {"class", hex(cls)},
              {"subVendorId", "0x1d9a"}, {"subDeviceId", "0x0001"}, {"revision", "0x01"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) f[it.key()] = it.value();
    return f;
}

// An SMBIOS System Slots record for a test machine.
inline json slotRecord(int id, int bus, int device, int type = 0xB6, const std::string& designation = "",
                       int busDataWidth = 0x0D) {
    return {{"designation", designation.empty() ? "PCIe Slot " + std::to_string(id) : designation},
            {"id", id},
            {"bus", bus},
            {"device", device},
            {"function", 0},
            {"type", type},
            {"dataBusWidth", busDataWidth}};
}

// A list, also when brace initialisation made one element into the element itself.
inline json asList(const json& v) { return v.is_array() ? v : json::array({v}); }

// A machine with the given PCI functions, SMBIOS slots and product family; without name databases.
inline json machine(const json& functionList, const json& slotList = json::array(), const std::string& family = "",
                    const std::string& layout = "standard") {
    json functions = asList(functionList);
    json slots = asList(slotList);
    json m;
    m["pci"] = {{"layout", layout}, {"nameDatabases", false}, {"functions", functions}};
    json smbios = json::object();
    if (!slots.empty()) smbios["systemSlots"] = slots;
    if (!family.empty()) smbios["system"] = {{"manufacturer", "Veltron Company"}, {"family", family}};
    if (!smbios.empty()) m["smbios"] = smbios;
    return m;
}

}  // namespace pcitest
