// ORN_FanModule: the physical package of one fan. The worker's manageDynamic keeps its status and
// hides it while the fan is absent.
#pragma once

#include "FanElement.h"

#include <atomic>

namespace ORN {

class ORN_FanModule : public FanElement {
public:
    ORN_FanModule(Logger& logger, const std::string& nameSpace, int index, const FanMRADataObject& data);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    // On the status the run read for the fan (none: unreadable).
    void manageDynamic(bool& visible, std::optional<fanStatusEnum> status);
    int getStatus() const { return _status.load(); }

private:
    std::atomic<int> _status{FAN_STATUS_OK};  // written by the worker, read by requests
};

}  // namespace ORN
