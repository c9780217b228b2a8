// The management processor's trap channel: passes one trap (its number and its variable
// bindings) to the management processor. One object is made per trap.
#pragma once

#include "logcore/Logger.h"
#include "varbind.h"

#include <string>
#include <vector>

// The management processor's channel device; nothing in this system opens it.
inline constexpr const char* kMPChannelDevice = "/dev/vtovo-d0ccb";

class MPMRATLIF {
public:
    explicit MPMRATLIF(Logger& logger);
    MPMRATLIF(const MPMRATLIF&) = default;
    MPMRATLIF& operator=(const MPMRATLIF&) = default;
    ~MPMRATLIF();

    // 0 when the management processor took the trap.
    int sentSnmpTrapPassThrough(const unsigned int& trapId, const std::vector<varbind>& bindings);

private:
    Logger _log;
};

// Simulation: every trap handed over is appended as one JSON line to this journal, with the
// machine's "/mp/trapPassThrough" controls ("refuse": true makes the channel refuse, "result"
// gives the refusal's code, 1 by default).
std::string mpTrapJournalPath();
