// ORN_ManagementProcessor: one management processor. It keeps its own copy of the adapter's
// data object, refreshes parts of it when asked for its instance, its status and its event
// checks, and decides the events 5, 6 and 7. Callers serialise every call under the provider's
// mutex; events are sent by the caller after it lets the mutex go.
#pragma once

#include "MPElement.h"
#include "MPIndication.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ORN {

// "Static", "SLAAC", "DHCPv6" or "Unknown".
const char* mpAddressSourceText(uint16_t source);
// A secret shown with all but its last five characters replaced by "*".
std::string maskedSecret(const std::string& secret);

class ORN_ManagementProcessor : public MPElement {
public:
    ORN_ManagementProcessor(Logger& logger, const std::string& nameSpace, const MPMRADataObject& data,
                            const std::string& number, MPMRA* adapter);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    // Refreshes the NIC condition and gives the status with its word.
    void getOpStatus(int& status, std::string& text);
    // The processor's evsieve bit: its number minus 1.
    int getFilterIndex() const;
    // The events of this run: at a processor's first run with indications enabled, the
    // conditions already present; afterwards their changes since the last successful refresh.
    std::vector<MPEvent> manageDynamic(bool indicationsEnabled);

    bool _included = true;

private:
    uint16_t _hackerAttemptThreshold = 0;
    bool _interfaceErrorReported = false;
    bool _firstCheckDone = false;
};

}  // namespace ORN
