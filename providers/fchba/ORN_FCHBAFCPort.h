// ORN_FCHBAFCPort: one port of an adapter. Its instance refills the adapter first (once in the
// request, whichever of its ports asks first); the worker's check refills it the same way once a
// run, compares the port's HBA API state with the one it saw last and turns a change into an alert
// whose event id is the new state. Its Included flag decides whether it
// alerts and counts in the consolidated status.
#pragma once

#include "FCHBAElement.h"
#include "ORN_FCHBAFCPortIndication.h"

#include <cstdint>
#include <optional>

namespace ORN {

// Bits per second of an HBA API speed mask, the fastest speed it holds; 0 when not negotiated.
uint64_t portSpeedToBps(uint32_t speed);

class ORN_FCHBAFCPort : public FCHBAPortElement {
public:
    static constexpr const char* className = "ORN_FCHBAFCPort";

    ORN_FCHBAFCPort(const Logger& logger, const std::string& nameSpace, FcHbaAdapter* adapter, int functionIndex,
                    int portIndex);

    // SystemCreationClassName, SystemName (the node WWN), CreationClassName, DeviceID
    // ("VTQ:" node WWN "-" port WWN).
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    // The status of the port state as last read, with its text.
    operationalStatus getPortStatus(std::string& text) const;
    // The port's bit in the include filter: the function index - 1, shared by every port of the
    // adapter and by the ports of other cards with the same function index.
    int getEVIndex() const { return _functionIndex - 1; }
    // Refills the adapter (once in the run) and compares the port state: the alert to send, if any.
    std::optional<FCPortAlert> manageDynamic(bool indicationsEnabled);

    // Included; read and written under the provider mutex.
    bool _included = true;

private:
    FCPortAlert _alert(uint32_t state);

    uint32_t _previousState = 1;
    bool _firstRun = true;
};

}  // namespace ORN
