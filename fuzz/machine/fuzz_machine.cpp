// Fuzzes the whole simulated machine: each input names an area and changes the built-in server's
// sections that the stand-ins read (its area's most of all: power, memory, cpu, sensors, nics, mp,
// system, fans, Fibre Channel adapters, and the platform family): values at any depth replaced by
// numbers at the edges of their ranges, texts, nulls and values of the wrong kind, records
// repeated or removed, getters made to fail. The machine is installed and the area's plug-in
// loaded in cimom on it, its model built from this input, every class enumerated and one
// "PerformWork" run. One plug-in a run keeps a run cheap enough for thousands of inputs a minute.
#include "cimom/ObjectManager.h"
#include "fuzz/ScratchRoot.h"
#include "hwsim/Machine.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

const char* const kSections[] = {"power", "memory", "cpu", "sensors", "nics", "mp", "system", "fans", "fchba"};
// The plug-in that reads most of each section, in the order of kSections.
const char* const kPlugins[] = {"powerprovider", "memoryprovider", "cpuprovider", "sensorprovider", "ethernetprovider",
                                "mpprovider", "serverprovider", "fanprovider", "fchbaprovider"};
static_assert(std::size(kSections) == std::size(kPlugins));
const char* const kGetters[] = {
    "getPhysLoc", "getSlotPhysLoc", "getProcNumber", "getOperationalStatus", "getStatusDescriptions",
    "getHealthState", "getCoreCount", "getThreadCount", "getNumber", "getType", "getSerialNumber",
    "getPartNumber", "getManufacturer", "getCapacity", "isPopulated", "getPCIInfo", "getMPFWVer",
    "getMPEnabled", "getMPInterfaceError", "getMPHostName", "getMPIPv4Addr", "getUpdatedMPStatus",
    "getUpdatedNicStatus", "getPowerSupplyStatus", "getPowerSupplyRedundancyGroupId",
    "getPowerSupplyRedundancyState", "getPowerSupplyTotalOutputPower", "getRedundancyStatus",
    "getSensorState", "getCurrentReading", "getCriticalThreshold", "getSensorLocation", "getFirstData",
    "getNextData", "getFanID", "getFanStatus", "getFanRedundancyGroupId", "getSpd", "getCacheDescription"};
const char* const kTexts[] = {"OK", "Failed", "Degraded", "NotPresent", "Absent", "Lost", "FullyRedundant",
                              "FF-FF-FF-FF-FF-FF-FF-FF", "FF-FF-FF-0C-01-02-FF-10", "00-00-00-00-00-00-00-00",
                              "0000:01:00.0", "vmnic0", "yes", "", "%", "\\u0000"};
const char* const kFamilies[] = {"ProServ", "ProServ TZ32", "ProServ TZ8"};

std::string text(FuzzedDataProvider& in, size_t most) {
    std::string s = in.ConsumeRandomLengthString(most);
    for (char& c : s) c = static_cast<char>(0x20 + static_cast<unsigned char>(c) % 0x5F);
    return s;
}

json number(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 9)) {
        case 0: return std::numeric_limits<int>::max();
        case 1: return std::numeric_limits<int>::min();
        case 2: return std::numeric_limits<uint64_t>::max();
        case 3: return std::numeric_limits<int64_t>::min();
        case 4: return 255;
        case 5: return in.ConsumeFloatingPoint<double>();
        case 6: return in.ConsumeIntegral<int64_t>();
        default: return in.ConsumeIntegralInRange<int>(-2, 300);
    }
}

json value(FuzzedDataProvider& in, const json& was) {
    switch (in.ConsumeIntegralInRange(0, 9)) {
        case 0: return nullptr;
        case 1: return in.ConsumeBool();
        case 2:
        case 3: return number(in);
        case 4: return in.PickValueInArray(kTexts);
        case 5: return text(in, 24);
        case 6: return json::array({number(in), number(in)});
        case 7: return json::object();
        case 8: return was.is_array() ? json::array() : json(json::array({was}));
        default: return was.is_number() ? json(was.get<double>() + 1) : json(text(in, 4));
    }
}

// A node below `root`: a walk down that stops where the input says, or at a leaf.
json* somewhere(FuzzedDataProvider& in, json& root) {
    json* node = &root;
    while (node->is_structured() && !node->empty() && in.ConsumeIntegralInRange(0, 3) != 0) {
        const size_t i = in.ConsumeIntegralInRange<size_t>(0, node->size() - 1);
        node = node->is_array() ? &(*node)[i] : &std::next(node->begin(), static_cast<long>(i)).value();
    }
    return node;
}

json machine(FuzzedDataProvider& in, const json& base, size_t area) {
    json m = base;
    m["smbios"]["system"]["family"] = in.PickValueInArray(kFamilies);
    if (m["smbios"]["system"]["family"] != "ProServ")
        m["system"]["blades"] = json::array({{{"productName", "Blade 12"}, {"oemInformation", 0x0C000000}}});
    for (int change = 0; change < 24 && in.remaining_bytes() > 0; ++change) {
        json& section = m[in.ConsumeIntegralInRange(0, 3) ? kSections[area] : in.PickValueInArray(kSections)];
        json* node = somewhere(in, section);
        switch (in.ConsumeIntegralInRange(0, 5)) {
            case 0:
            case 1: *node = value(in, *node); break;
            case 2:  // a record repeated: ids, numbers and locations given twice
                if (node->is_array() && !node->empty())
                    node->push_back((*node)[in.ConsumeIntegralInRange<size_t>(0, node->size() - 1)]);
                break;
            case 3:  // a record or value removed
                if (node->is_array() && !node->empty())
                    node->erase(in.ConsumeIntegralInRange<size_t>(0, node->size() - 1));
                else if (node->is_object() && !node->empty())
                    node->erase(std::next(node->begin(), in.ConsumeIntegralInRange<long>(0, long(node->size()) - 1)));
                break;
            case 4:  // getters that fail
                if (node->is_object()) {
                    json& failing = (*node)["failGetters"];
                    if (!failing.is_array()) failing = json::array();
                    failing.push_back(in.PickValueInArray(kGetters));
                }
                break;
            default:
                if (node->is_object()) (*node)["enumError"] = number(in);
                break;
        }
    }
    return m;
}

// One registration directory a plug-in: the schema and that plug-in's own files.
struct World {
    std::string root = fuzzing::scratchRoot("machine");
    json base;
    World() {
        fs::create_directories(root + "/etc/cim");
        const fs::path source = fs::path(ORN_SOURCE_ROOT) / "registration";
        for (const char* p : kPlugins) {
            const fs::path dir = registrations(p);
            fs::create_directories(dir);
            fs::copy_file(source / "cim-classes.mof", dir / "cim-classes.mof");
            for (const char* ext : {".reg", ".mof"})
                fs::copy_file(source / (std::string(p) + ext), dir / (std::string(p) + ext));
        }
        std::ifstream in(fs::path(ORN_SOURCE_ROOT) / "sim/default.json");
        base = json::parse(in);
        setenv("ORN_ROOT", root.c_str(), 1);
    }
    std::string registrations(const char* plugin) const { return root + "/orn-fuzz-registration/" + plugin; }
    static World& world() {
        static World* w = new World;
        return *w;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = World::world();
    FuzzedDataProvider in(data, size);
    const size_t area = in.ConsumeIntegralInRange<size_t>(0, std::size(kPlugins) - 1);
    try {
        hwsim::installJson(machine(in, w.base, area));
    } catch (const std::exception&) {
        return 0;  // a host file that cannot be made from this machine: not a case of the plug-ins
    }
    cimom::Options options;
    options.indicationLog = false;
    cimom::ObjectManager om(options);
    om.loadRegistrations(w.registrations(kPlugins[area]), ORN_PLUGIN_DIR);
    om.loadProviders();
    // A request may fail with a CIM status (a value that cannot be read), no other way.
    for (const cimom::Registration& r : om.registrations()) {
        for (const std::string& ns : r.nameSpaces) {
            try {
                om.enumerateInstances(cimom::ObjectPath(ns, r.className));
            } catch (const cimom::CimError&) {
            }
        }
    }
    om.runWork(1);
    return 0;
}
