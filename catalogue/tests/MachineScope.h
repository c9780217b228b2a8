// Test helper: the machine name uname reports while a scope is alive, and quiet logging.
#pragma once

#include <string>

#include "hostpath/HostPath.h"
#include "logcore/Logger.h"

namespace ORN::test {

inline constexpr const char* kStandardMachine = "x86_64";
inline constexpr const char* kIa64Machine = "ia64";

class MachineScope {
public:
    explicit MachineScope(const std::string& machine) {
        logcore::setQuiet(true);
        ORN::setUnameOverride(machine, "7.0.3");
    }
    ~MachineScope() { ORN::clearUnameOverride(); }
    MachineScope(const MachineScope&) = delete;
    MachineScope& operator=(const MachineScope&) = delete;
};

}  // namespace ORN::test
