// ORN_Fan: one cooling fan. The worker's manageDynamic tracks its status, hides it while it is
// absent and raises the fan events (removed, inserted, failed, degraded, repaired).
#pragma once

#include "FanElement.h"

#include <CmpiCpp/CmpiContext.h>

#include <atomic>
#include <ctime>

namespace ORN {

class ORN_Fan : public FanElement {
public:
    // redundancyGroupId: the fan's group id, -1 when the adapter gives none.
    ORN_Fan(Logger& logger, const std::string& nameSpace, int index, const FanMRADataObject& data,
            int& redundancyGroupId);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    // One status check of a worker run; `visible` tells whether the fan is to be shown.
    // On the status the run read for the fan (none: unreadable).
    void manageDynamic(bool& visible, bool indicationsEnabled, const CmpiCpp::CmpiContext& context,
                       std::optional<fanStatusEnum> status);

    // The stored status: 1 ok, 2 degraded, 3 failed, 4 absent, 0 never read.
    int getStatus() const { return _status.load(); }
    bool isRemovedAfterFailure() const { return _removedAfterFailure.load(); }
    // The adapter's group id now, 0 when it cannot be read.
    int getRedundancyGroupId() const;

private:
    // Written by the worker, read by requests.
    std::atomic<int> _status{FAN_STATUS_OK};
    std::atomic<bool> _removedAfterFailure{false};
    std::atomic<time_t> _lastStateChange{0};
    // Worker only (runs are serialised).
    bool _firstRun = true;
};

}  // namespace ORN
