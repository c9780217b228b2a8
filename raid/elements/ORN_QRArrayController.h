// ORN_QRArrayController: the controller itself: status, cache, battery, temperatures, ports,
// priorities, encryption and modes, from its latest snapshot. The provider's change detector
// (ControllerChangeDetector) runs per controller through this object.
#pragma once

#include "QuorraChangeLists.h"
#include "RaidElement.h"

#include <atomic>

namespace ORN {

class ORN_QRArrayController : public RaidControllerElement {
public:
    ORN_QRArrayController(Logger& logger, const std::string& nameSpace, int controllerNumber,
                          QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    // True until the provider's change detector has reported the controller's first state.
    bool getFirstPass() const { return _firstPass.load(); }
    void setFirstPass(bool on) { _firstPass.store(on); }

    // Compares the adapter's latest data with the snapshot stored last, fills the change lists,
    // queues the alerts the differences raise and stores the compared data as the new snapshot.
    // The worker calls it under the provider mutex and sends the queued alerts after.
    void manageDynamic(bool indicationsEnabled, QuorraChangeLists& changes, QuorraAlertQueue& alerts);

private:
    std::atomic<bool> _firstPass{true};
};

}  // namespace ORN
