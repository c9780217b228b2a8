// Small simulated machines for the location-service tests: a scratch host root, and the
// management controller and SMBIOS facts of each kind of platform the service tells apart.
#pragma once

#include "hostpath/ScratchRoot.h"

#include <nlohmann/json.hpp>

#include <string>

namespace physloc_test {

using json = nlohmann::json;

enum class Platform {
    Rack,         // maker's rack server: no blade, cell or root-port flags; DIMM records numbered
    Blade,        // as Rack, with the controller's blade indicator set
    Cell,         // maker's cell platform (product 0x1000), enclosure model 3
    Partitioned,  // partitioned platform family, root-port controller (product 0x8203)
    Vessa6,       // as Rack, without DIMM-location records
    NoController  // the controller cannot be opened
};
const char* name(Platform p);

// A unique scratch directory used as host root while alive.
using ScratchRoot = ORN::ScratchRoot;

json machineFor(Platform p);
// Installs the machine of the platform and forgets the platform facts read so far.
void installPlatform(Platform p);
// Installs a machine and forgets the platform facts read so far.
void installMachine(const json& machine);

}  // namespace physloc_test
