// What one controller's change detector found in one run: the enclosures, logical drives and
// physical drives as they are now, and those that came, went or changed. The worker brings the
// model in line with them. Every element is the adapter's own value copy.
#pragma once

#include "adapter/QuorraEnclosure.h"
#include "adapter/QuorraLogicalDisk.h"
#include "adapter/QuorraPhysicalDisk.h"

#include <functional>
#include <vector>

namespace CmpiCpp {
class CmpiContext;
}

namespace ORN {

struct QuorraChangeLists {
    std::vector<QuorraEnclosure> currentEnclosures;
    std::vector<QuorraEnclosure> newEnclosures;
    std::vector<QuorraEnclosure> removedEnclosures;
    std::vector<QuorraEnclosure> pathChangeEnclosures;
    std::vector<QuorraLogicalDisk> currentLogicalDisks;
    std::vector<QuorraLogicalDisk> newLogicalDisks;
    std::vector<QuorraLogicalDisk> removedLogicalDisks;
    std::vector<QuorraPhysicalDisk> currentPhysicalDisks;
    std::vector<QuorraPhysicalDisk> newPhysicalDisks;
    std::vector<QuorraPhysicalDisk> removedPhysicalDisks;
    std::vector<QuorraPhysicalDisk> configChangedPhysicalDisks;
    std::vector<QuorraPhysicalDisk> spareStateChangePhysicalDisks;
    std::vector<QuorraPhysicalDisk> pathChangePhysicalDisks;
};

// Alerts a detector raised, in the order raised. Each holds copies of what it reports and is sent
// by the worker once the provider mutex is released, with that run's context.
using QuorraAlertQueue = std::vector<std::function<void(const CmpiCpp::CmpiContext&)>>;

}  // namespace ORN
