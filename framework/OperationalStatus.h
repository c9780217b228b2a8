// The display texts of the CIM OperationalStatus values every provider shares, and the roll-up
// step that folds the statuses of several members into one worst status. The values themselves
// are in platform/opstatus, below the data adapters that report them.
#pragma once

#include "opstatus/OperationalStatus.h"

#include <cstdint>
#include <string>

namespace ORN {

// "OK", "Degraded", ...; any value outside 0..18 gives "Unknown operationalStatus value N".
std::string opstatusToString(operationalStatus status);
// The value for 0..18, Unknown for anything larger.
operationalStatus opstatusFromUint16(uint16_t value);
// One roll-up step: the new worst status after folding in one member's status.
operationalStatus updateWorst(operationalStatus current, operationalStatus next);

}  // namespace ORN
