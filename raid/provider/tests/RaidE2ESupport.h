// Machines and helpers of the RAID provider's end-to-end tests.
#pragma once

#include "support/PluginE2E.h"
#include "support/PluginStress.h"

#include <string>
#include <vector>

namespace raide2e {

using e2e::json;

// Controller `i` (0 or 1) of the built-in server, with `more` merged in (a list in `more`
// replaces the controller's).
json controller(int i, json more = json::object());
// Controller `i` with no drive, volume, enclosure, licence, SAS port or cache (on a board the
// board table does not know, so with no port).
json bareController(int i);
// A drive of the built-in server's first controller, renumbered and placed.
json drive(int number, const std::string& serial, int bay, const std::string& port = "1I");
// The built-in server with these controllers.
json machineWith(json controllers);

// The registered instance and association classes of the plug-in in root/vtq and in root/cimv2.
std::vector<std::string> raidClasses();
std::vector<std::string> viewClasses();

// The instance counts of the classes in the namespace (0 for a class the namespace refuses).
json counts(cimom::ObjectManager& om, const std::string& nameSpace, const std::vector<std::string>& classes);

// The plug-in loaded in `cli`, its alerts subscribed to, after a first "PerformWork" (which records
// the states the model starts with): a stress run on its AutoStart instance.
e2e::Stress stressAfterFirstRun(e2e::Cli& cli);

class RaidE2ETest : public e2e::PluginTest {
protected:
    RaidE2ETest() : PluginTest({"raidprovider", "serverprovider"}) {}
};

}  // namespace raide2e
