// The CIM OperationalStatus values, as data adapters report them and providers pass them on.
// The display texts and the roll-up of several statuses are the framework's
// (framework/OperationalStatus.h).
#pragma once

namespace ORN {

// A fixed underlying type: values outside 0..18 reach the framework's functions and must stay
// valid.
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

}  // namespace ORN
