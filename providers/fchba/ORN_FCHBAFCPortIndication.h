// ORN_FCHBAFCPortIndication: sends every alert of the Fibre Channel HBA provider: the port state
// events 1 to 8 with trap 16028 and its ten variables, the collection's policy change (event 9)
// and the heartbeat (100). Each is looked up in the catalogue of "ORN_FCHBAFCPortIndication",
// filled, passed on to the enclosure manager where the framework does so, and delivered.
#pragma once

#include "framework/AlertSend.h"

#include <CmpiCpp/CmpiContext.h>

#include <string>

namespace ORN {

// One alert, decided under the provider's lock and sent after it.
struct FCPortAlert {
    int eventId = 0;
    int detail = 0;           // appended to the Description (not for event 100)
    int controllerIndex = 0;  // nrvFcaHostCntlrIndex and the last sub-identifier of every class variable
    int controllerStatus = 0;
    std::string nodeWWN;
    std::string serialNumber;
    std::string model;
    std::string firmwareVersion;
    std::string manufacturer;
    std::string location;
    std::string partNumber;
    std::string portWWN;
    std::string firstElement;   // AlertingManagedElement, when not empty
    std::string secondElement;  // else this one
};

class ORN_FCHBAFCPortIndication : private AlertSender {
public:
    static constexpr int kPolicyChanged = 9;
    static constexpr int kHeartbeat = 100;
    static constexpr unsigned int kPortTrap = 16028;

    ORN_FCHBAFCPortIndication(Logger& logger, const std::string& nameSpace);

    void sendFCHBAFCPortIndication(const FCPortAlert& alert, const CmpiCpp::CmpiContext& ctx);

    // The trap of an event: 16028 for the port states 1 to 8, else none (0).
    static unsigned int trapFor(int eventId);
};

}  // namespace ORN
