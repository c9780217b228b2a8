// ORN_PowerSupply: the logical device of one power supply. The worker's manageDynamic tracks its
// status, hides it while it is absent and raises the supply events (removed, inserted, failed,
// input lost, degraded, repaired) while its Included flag is set.
#pragma once

#include "PowerElement.h"

#include <CmpiCpp/CmpiContext.h>

#include <atomic>
#include <ctime>

namespace ORN {

class ORN_PowerSupply : public PowerElement {
public:
    // redundancyGroupId: the supply's group id, -1 when the adapter gives none.
    ORN_PowerSupply(Logger& logger, const std::string& nameSpace, int index, const PowerSupplyMRADataObject& data,
                    int& redundancyGroupId);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    // One status check of a worker run on the status the run read (none: unreadable); `visible`
    // tells whether the supply is to be shown.
    void manageDynamic(bool& visible, bool indicationsEnabled, const CmpiCpp::CmpiContext& context,
                       std::optional<int> status);

    // The stored status: the adapter's status at the last check, 1 before the first.
    int getStatus() const { return _status.load(); }
    std::string getSerialNumber() const { return _serialNumber; }
    std::string getPartNumber() const { return _partNumber; }
    bool removedAfterFailure() const { return _removedAfterFailure.load(); }
    // The adapter's group id now, 0 when it cannot be read.
    int getRedundancyGroupId() const;
    // The supply's bit in the power-supply include filter: its number minus 1.
    int getFilterIndex() const { return _index - 1; }

    // The Included flag: an excluded supply raises no alerts and adds nothing to the collection.
    bool included() const { return _included.load(); }
    void setIncluded(bool included) { _included.store(included); }

private:
    std::atomic<bool> _included{true};
    // Written by the worker, read by requests.
    std::atomic<int> _status{POWER_SUPPLY_STATUS_OK};
    std::atomic<bool> _removedAfterFailure{false};
    std::atomic<time_t> _lastStateChange{0};
    // Worker only (runs are serialised).
    bool _firstRun = true;
    std::string _serialNumber;
    std::string _partNumber;
};

}  // namespace ORN
