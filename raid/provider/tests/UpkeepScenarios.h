// Changes to the built-in server's RAID section that the worker brings into the model, each with
// its undoing; the in-process and the end-to-end upkeep tests run the same ones.
#pragma once

#include "hwsim/Machine.h"

#include <nlohmann/json.hpp>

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
}

struct Scenario {
    std::string name;  // a test name: letters and digits
    std::vector<Edit> change, undo;
};

// On `machine`, the built-in server: its first controller has a mirror of drives 0 and 1 and a
// RAID 5 of drives 2-5 with drive 6 as its spare; its second has multipath drives; both number
// their one enclosure alike.
inline std::vector<Scenario> scenarios(const json& machine) {
    const json& c0 = machine["raid"]["controllers"][0];
    const json& c1 = machine["raid"]["controllers"][1];
    json extraDrive = c0["drives"][3];
    extraDrive["number"] = 7;
    extraDrive["serial"] = "QH9K2008";
    extraDrive["bay"] = 8;
    auto port = [](const char* name) { return json{{"port", name}, {"box", 1}}; };
    return {
        {"DrivePulled",
         {{"/raid/controllers/0/drives/0/state", "pulled"}},
         {{"/raid/controllers/0/drives/0/state", "ok"}}},
        {"SpareTakesOver",
         {{"/raid/controllers/0/drives/2/state", "failed"}},
         {{"/raid/controllers/0/drives/2/state", "ok"}}},
        {"DataDriveTurnedSpare",
         {{"/raid/controllers/0/volumes/1/drives", {2, 3, 4}}, {"/raid/controllers/0/volumes/1/spares", {5, 6}}},
         {{"/raid/controllers/0/volumes/1/drives", {2, 3, 4, 5}}, {"/raid/controllers/0/volumes/1/spares", {6}}}},
        {"LastSpareGone",
         {{"/raid/controllers/0/volumes/1/spares", json::array()}},
         {{"/raid/controllers/0/volumes/1/spares", {6}}}},
        {"PathGained",
         {{"/raid/controllers/0/drives/4/paths", json::array({port("2I"), port("1I")})}},
         {{"/raid/controllers/0/drives/4/paths", json::array({port("2I")})}}},
        {"PathLost",
         {{"/raid/controllers/1/drives/3/paths", json::array({port("1E")})}},
         {{"/raid/controllers/1/drives/3/paths", c1["drives"][3]["paths"]}}},
        {"EnclosureReplaced",
         {{"/raid/controllers/0/enclosures/0/serial", "QB8C9999Z9"}},
         {{"/raid/controllers/0/enclosures/0/serial", c0["enclosures"][0]["serial"]}}},
        // The other controller numbers its enclosure alike.
        {"EnclosureRemovedOnOneOfTwo",
         {{"/raid/controllers/0/enclosures", json::array()}},
         {{"/raid/controllers/0/enclosures", c0["enclosures"]}}},
        {"NewDriveInNewLogicalDriveWithASpare",
         {{"/raid/controllers/0/drives/-", extraDrive},
          {"/raid/controllers/0/volumes/-",
           {{"number", 2}, {"label", "New"}, {"raid", "0"}, {"drives", {7}}, {"spares", {6}}}}},
         {{"/raid/controllers/0/volumes/2", nullptr}, {"/raid/controllers/0/drives/7", nullptr}}},
        {"LogicalDriveRemoved",
         {{"/raid/controllers/0/volumes/0", nullptr}},
         {{"/raid/controllers/0/volumes", c0["volumes"]}}},
    };
}

}  // namespace upkeepscenarios
