// Changes to the built-in server's RAID section that the worker brings into the model, each with
// its undoing, and the faults a first run finds at the build; the in-process and the end-to-end
// tests run the same ones.
#pragma once

#include "hwsim/Machine.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <vector>

namespace upkeepscenarios {

using json = nlohmann::json;

struct Edit {
    std::string pointer;
    json value;  // null: erase
};

inline void apply(const std::vector<Edit>& edits) {
    for (const Edit& e : edits) {
        if (e.value.is_null())
            hwsim::erase(e.pointer);
        else
            hwsim::set(e.pointer, e.value);
    }
    hwsim::settle();
}

// The same edits made to a machine before it is installed ("-" appends).
inline json edited(json machine, const std::vector<Edit>& edits) {
    for (const Edit& e : edits) {
        const json::json_pointer at(e.pointer);
        if (!e.value.is_null()) {
            machine[at] = e.value;
            continue;
        }
        json& parent = machine[at.parent_pointer()];
        if (parent.is_array())
            parent.erase(std::stoul(at.back()));
        else
            parent.erase(at.back());
    }
    return machine;
}

// `machine`, the built-in server, with faults on its first controller that the first run finds
// at the build: its enclosure's fans and power degraded, its temperature a warning, drive 3 failed.
inline json faultyMachine(const json& machine) {
    return edited(machine, {{"/raid/controllers/0/enclosures/0/fans", "degraded"},
                            {"/raid/controllers/0/enclosures/0/power", "degraded"},
                            {"/raid/controllers/0/enclosures/0/temperature", "warning"},
                            {"/raid/controllers/0/drives/3/state", "failed"}});
}

struct Scenario {
    std::string name;  // a test name: letters and digits
    std::vector<Edit> change, undo;
    std::vector<Edit> setup = {};  // made to the machine before the provider starts
};
inline void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

// On `machine`, the built-in server: its first controller has a mirror of drives 0 and 1 and a
// RAID 5 of drives 2-5 with drive 6 as its spare; its second has multipath drives, six of them in
// its one logical drive; both number their one enclosure alike.
inline std::vector<Scenario> scenarios(const json& machine) {
    const json& c0 = machine["raid"]["controllers"][0];
    const json& c1 = machine["raid"]["controllers"][1];
    // The second controller's logical drive names its cache LUN 1, made on its free drive, with
    // a second cache LUN beside it; the first controller's mirror names a LUN 1 too, which there
    // is a data LUN: nothing pairs across controllers, nor with a data LUN.
    auto cacheLun = [](int number) {
        return json{{"number", number}, {"raid", "0"}, {"drives", {6}}, {"type", "cache"}};
    };
    const std::vector<Edit> cachePair = {{"/raid/controllers/1/volumes/-", cacheLun(1)},
                                         {"/raid/controllers/1/volumes/-", cacheLun(2)},
                                         {"/raid/controllers/1/volumes/0/relatedLun", 1},
                                         {"/raid/controllers/0/volumes/0/relatedLun", 1}};
    const json paired = edited(machine, cachePair);
    const Edit pairedVolumes{"/raid/controllers/1/volumes", paired["raid"]["controllers"][1]["volumes"]};
    const json& stats = c0["drives"][1]["stats"];
    json extraDrive = c0["drives"][3];
    extraDrive["number"] = 7;
    extraDrive["serial"] = "QH9K2008";
    extraDrive["bay"] = 8;
    const json newVolume = {{"number", 2}, {"label", "New"}, {"raid", "0"}, {"drives", {7}}, {"spares", {6}}};
    auto port = [](const char* name) { return json{{"port", name}, {"box", 1}}; };
    // clang-format off
    return {
        {"DrivePulled", {{"/raid/controllers/0/drives/0/state", "pulled"}}, {{"/raid/controllers/0/drives/0/state", "ok"}}},
        {"SpareTakesOver", {{"/raid/controllers/0/drives/2/state", "failed"}}, {{"/raid/controllers/0/drives/2/state", "ok"}}},
        {"DataDriveTurnedSpare", {{"/raid/controllers/0/volumes/1/drives", {2, 3, 4}}, {"/raid/controllers/0/volumes/1/spares", {5, 6}}}, {{"/raid/controllers/0/volumes/1/drives", {2, 3, 4, 5}}, {"/raid/controllers/0/volumes/1/spares", {6}}}},
        {"LastSpareGone", {{"/raid/controllers/0/volumes/1/spares", json::array()}}, {{"/raid/controllers/0/volumes/1/spares", {6}}}},
        {"PathGained", {{"/raid/controllers/0/drives/4/paths", json::array({port("2I"), port("1I")})}}, {{"/raid/controllers/0/drives/4/paths", json::array({port("2I")})}}},
        {"PathLost", {{"/raid/controllers/1/drives/3/paths", json::array({port("1E")})}}, {{"/raid/controllers/1/drives/3/paths", c1["drives"][3]["paths"]}}},
        {"EnclosureReplaced", {{"/raid/controllers/0/enclosures/0/serial", "QB8C9999Z9"}}, {{"/raid/controllers/0/enclosures/0/serial", c0["enclosures"][0]["serial"]}}},
        // The other controller numbers its enclosure alike.
        {"EnclosureRemovedOnOneOfTwo", {{"/raid/controllers/0/enclosures", json::array()}}, {{"/raid/controllers/0/enclosures", c0["enclosures"]}}},
        {"NewDriveInNewLogicalDriveWithASpare", {{"/raid/controllers/0/drives/-", extraDrive}, {"/raid/controllers/0/volumes/-", newVolume}}, {{"/raid/controllers/0/volumes/2", nullptr}, {"/raid/controllers/0/drives/7", nullptr}}},
        {"LogicalDriveRemoved", {{"/raid/controllers/0/volumes/0", nullptr}}, {{"/raid/controllers/0/volumes", c0["volumes"]}}},
        // Its statistics go, and come back with the drive's report.
        {"DriveStopsReportingStatistics", {{"/raid/controllers/0/drives/1/stats", false}}, {{"/raid/controllers/0/drives/1/stats", stats}}},
        {"CachePairMade", cachePair, {{"/raid/controllers/1/volumes", c1["volumes"]}, {"/raid/controllers/0/volumes/0/relatedLun", nullptr}}},
        {"CacheLunOfAPairRemoved", {{"/raid/controllers/1/volumes/1", nullptr}}, {pairedVolumes}, cachePair},
        {"DataLunOfAPairRemoved", {{"/raid/controllers/1/volumes/0", nullptr}}, {pairedVolumes}, cachePair},
        {"DataLunNamesAnotherCacheLun", {{"/raid/controllers/1/volumes/0/relatedLun", 2}}, {{"/raid/controllers/1/volumes/0/relatedLun", 1}}, cachePair},
    };
    // clang-format on
}

}  // namespace upkeepscenarios
