// CIM OperationalStatus values shared by every provider, their display texts and the roll-up
// step that folds the statuses of several members into one worst status.
#pragma once

#include <cstdint>
#include <string>

namespace ORN {

// A fixed underlying type: values outside 0..18 reach the functions below and must stay valid.
enum operationalStatus : int {
    OPSTATUS_UNKNOWN = 0,
    OPSTATUS_OTHER = 1,
    OPSTATUS_OK = 2,
    OPSTATUS_DEGRADED = 3,
    OPSTATUS_STRESSED = 4,
    OPSTATUS_PREDICTIVE_FAILURE = 5,
    OPSTATUS_ERROR = 6,
    OPSTATUS_NON_RECOVERABLE_ERROR = 7,
    OPSTATUS_STARTING = 8,
    OPSTATUS_STOPPING = 9,
    OPSTATUS_STOPPED = 10,
    OPSTATUS_IN_SERVICE = 11,
    OPSTATUS_NO_CONTACT = 12,
    OPSTATUS_LOST_COMMUNICATION = 13,
    OPSTATUS_ABORTED = 14,
    OPSTATUS_DORMANT = 15,
    OPSTATUS_SUPPORTING_ENTITY_IN_ERROR = 16,
    OPSTATUS_COMPLETED = 17,
    OPSTATUS_POWER_MODE = 18,
};

// "OK", "Degraded", ...; any value outside 0..18 gives "Unknown operationalStatus value N".
std::string opstatusToString(operationalStatus status);
// The value for 0..18, Unknown for anything larger.
operationalStatus opstatusFromUint16(uint16_t value);
// One roll-up step: the new worst status after folding in one member's status.
operationalStatus updateWorst(operationalStatus current, operationalStatus next);

}  // namespace ORN
