// SensorIndication: turns one temperature event into output. It looks the event up in the
// catalogue of "ORN_SensorIndication", fills the alert, passes the trap of the sensor's new state
// (if it has one) to the management processor and delivers the alert through the object manager.
// Each sender serves one send.
#pragma once

#include "framework/AlertSend.h"

#include <CmpiCpp/CmpiContext.h>

#include <string>

namespace ORN {

class SensorIndication : private AlertSender {
public:
    static constexpr int kThresholdExceeded = 1;
    static constexpr int kBackToNormal = 2;
    static constexpr int kHeartbeat = 100;

    SensorIndication(Logger& logger, const std::string& nameSpace);

    // Event 1 carries the two thresholds as temperature variables while both are finite numbers;
    // otherwise it goes out without them. state picks the trap (4: 6041, 5: 6040, 1: 6042).
    void sendIndication(int eventId, const std::string& elementName, const std::string& pathText,
                        float thresholdCritical, float thresholdFatal, const CmpiCpp::CmpiContext& ctx,
                        int sensorNumber, int state, int locationCode);

    // The trap of a sensor state: its number (0: none) and flags.
    struct Trap {
        unsigned int id;
        int flags;
    };
    static Trap trapFor(int state);
    // The locale the trap reports for a location code.
    static int localeOf(int locationCode);
};

}  // namespace ORN
