// ORN_PowerSupplyModule: the physical package of one power supply, with the supply's status.
#pragma once

#include "PowerElement.h"

#include <atomic>

namespace ORN {

class ORN_PowerSupplyModule : public PowerElement {
public:
    ORN_PowerSupplyModule(Logger& logger, const std::string& nameSpace, int index,
                          const PowerSupplyMRADataObject& data);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    // Re-reads the status; hidden while the supply is absent.
    void manageDynamic(bool& visible, std::optional<int> status);

private:
    std::atomic<int> _status{POWER_SUPPLY_STATUS_OK};
};

}  // namespace ORN
