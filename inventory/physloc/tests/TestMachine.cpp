#include "TestMachine.h"

#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"
#include "physloc/platformid/PlatformId.h"
#include "hostpath/Settings.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace physloc_test {

const char* name(Platform p) {
    switch (p) {
    case Platform::Rack: return "Rack";
    case Platform::Blade: return "Blade";
    case Platform::Cell: return "Cell";
    case Platform::Partitioned: return "Partitioned";
    case Platform::Vessa6: return "Vessa6";
    case Platform::NoController: return "NoController";
    }
    return "?";
}

namespace {

json controller(unsigned product, int blade, int model) {
    return {{"manufacturerId", ORN::Settings::kMakerIpmiManufacturerId},
            {"productId", product},
            {"guid", "4f52494e-2d56-5443-3236-34304b375100"},
            {"modelCode", model},
            {"blade", blade}};
}

// One memory array whose DIMMs carry the maker's location records (board, processor) unless
// `withLocations` is false.
json smbios(const std::string& family, bool withLocations, int board = 0xFF, int processor = 0) {
    json dimm = {{"sizeMB", 32768}, {"locator", "PROC 1 DIMM 1"}};
    if (withLocations) dimm["dimmLocation"] = {{"board", board}, {"dimm", 1}, {"processor", processor}};
    return {{"system", {{"manufacturer", "Veltron Company"}, {"productName", "ProServ test"}, {"family", family}}},
            {"memoryArrays", json::array({{{"devices", json::array({dimm})}}})}};
}

}  // namespace

json machineFor(Platform p) {
    switch (p) {
    case Platform::Rack: return {{"bmc", controller(0x2010, 0, 0)}, {"smbios", smbios("ProServ RS", true)}};
    case Platform::Blade: return {{"bmc", controller(0x2010, 1, 0)}, {"smbios", smbios("ProServ BL", true)}};
    case Platform::Cell: return {{"bmc", controller(0x1000, 0, 3)}, {"smbios", smbios("ProServ SD", true)}};
    case Platform::Partitioned:
        return {{"bmc", controller(0x8203, 0, 0)},
                {"smbios", smbios(ORN::Settings::kPartitionedFamilies[0], true, 0, 0)}};
    case Platform::Vessa6: return {{"bmc", controller(0x2010, 0, 0)}, {"smbios", smbios("ProServ RS", false)}};
    case Platform::NoController:
        return {{"bmc", {{"present", false}}}, {"smbios", smbios("ProServ RS", true)}};
    }
    return json::object();
}

void installMachine(const json& machine) {
    hwsim::installJson(machine);
    ORN::platformid::resetScan();
}

void installPlatform(Platform p) { installMachine(machineFor(p)); }

}  // namespace physloc_test
