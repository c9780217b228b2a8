// The management processor's channel: passes one trap (its number and its variable bindings) to
// the management processor, and reads the processor's data blobs. One object is made per trap;
// objects are copyable.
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
    // Reads one blob of the management processor's blob store, named by its namespace and name:
    // 0 when read, and `data` then holds its content; otherwise `data` is left as it was.
    int getOvoBlobData(std::string& blobNamespace, std::string& blobName, std::string& data);

private:
    Logger _log;
};

// Simulation: every trap handed over is appended as one JSON line to this journal, with the
// machine's "/mp/trapPassThrough" controls ("refuse": true makes the channel refuse, "result"
// gives the refusal's code, 1 by default; a control of another type is logged as an error and
// its default used). A trap whose line cannot be written is refused with 1. Blobs answer from
// "/mp/blobs" (README.md).
std::string mpTrapJournalPath();
