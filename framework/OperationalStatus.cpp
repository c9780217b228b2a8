#include "OperationalStatus.h"

namespace ORN {

namespace {

const char* const kTexts[] = {
    "Unknown",  "Other",     "OK",         "Degraded",           "Stressed",
    "Predicted failure",     "Error",      "Non-recoverable error", "Starting",
    "Stopping", "Stopped",   "In service", "No contact",         "Lost communication",
    "Aborted",  "Dormant",   "Supporting entity in error",       "Complete",
    "Power mode",
};
constexpr int kLast = OPSTATUS_POWER_MODE;

// The roll-up class of one member's status.
operationalStatus rollupClass(operationalStatus s) {
    switch (static_cast<int>(s)) {
    case OPSTATUS_UNKNOWN:
    case OPSTATUS_NO_CONTACT:
        return OPSTATUS_UNKNOWN;
    case OPSTATUS_OTHER:
    case OPSTATUS_STARTING:
    case OPSTATUS_STOPPING:
    case OPSTATUS_DORMANT:
    case OPSTATUS_POWER_MODE:
        return OPSTATUS_OTHER;
    case OPSTATUS_DEGRADED:
    case OPSTATUS_STRESSED:
        return OPSTATUS_DEGRADED;
    case OPSTATUS_PREDICTIVE_FAILURE:
    case OPSTATUS_ERROR:
    case OPSTATUS_ABORTED:
    case OPSTATUS_SUPPORTING_ENTITY_IN_ERROR:
        return OPSTATUS_ERROR;
    case OPSTATUS_NON_RECOVERABLE_ERROR:
    case OPSTATUS_LOST_COMMUNICATION:
        return OPSTATUS_NON_RECOVERABLE_ERROR;
    case OPSTATUS_STOPPED:
    case OPSTATUS_IN_SERVICE:
        return OPSTATUS_STOPPED;
    default:  // OK, Completed and anything out of range
        return OPSTATUS_OK;
    }
}

// Rank of a ranked class value, or -1 for values that a roll-up never keeps as current.
int rank(operationalStatus s) {
    switch (static_cast<int>(s)) {
    case OPSTATUS_UNKNOWN: return 0;
    case OPSTATUS_OK: return 1;
    case OPSTATUS_STOPPED: return 2;
    case OPSTATUS_DEGRADED: return 3;
    case OPSTATUS_ERROR: return 4;
    case OPSTATUS_NON_RECOVERABLE_ERROR: return 5;
    default: return -1;
    }
}

}  // namespace

std::string opstatusToString(operationalStatus status) {
    const int v = static_cast<int>(status);
    if (v >= 0 && v <= kLast) return kTexts[v];
    return "Unknown operationalStatus value " + std::to_string(v);
}

operationalStatus opstatusFromUint16(uint16_t value) {
    return value <= kLast ? static_cast<operationalStatus>(value) : OPSTATUS_UNKNOWN;
}

operationalStatus updateWorst(operationalStatus current, operationalStatus next) {
    const operationalStatus cls = rollupClass(next);
    const int currentRank = rank(current);
    if (currentRank < 0) return cls;
    if (cls == OPSTATUS_OTHER) return current;
    return rank(cls) > currentRank ? cls : current;
}

}  // namespace ORN
