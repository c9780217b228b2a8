// The RAID controller data adapter's front: internalQuorraControllerMRAFactory makes the
// adapter; getFirstData and getNextData hand out the controllers in discovery order, each read
// once, its consumer snapshots primed and its address registered with the event monitor. The
// adapter owns every controller it hands out and deletes them (after stopping the monitor's
// threads) when it is deleted.
#pragma once

#include "adapter/QuorraController.h"
#include "adapter/QuorraControllerAddress.h"
#include "adapter/QuorraControllerData.h"
#include "adapter/QuorraEventMonitor.h"
#include "logcore/Logger.h"
#include "physloc/PhyslocReference.h"

#include <memory>
#include <optional>
#include <vector>

class InternalQuorraControllerMRA {
public:
    explicit InternalQuorraControllerMRA(Logger& logger);
    InternalQuorraControllerMRA(const InternalQuorraControllerMRA&) = delete;
    InternalQuorraControllerMRA& operator=(const InternalQuorraControllerMRA&) = delete;
    virtual ~InternalQuorraControllerMRA();

    // Discovers the controllers (a second call discovers anew) and hands out the first; null
    // when none is found ("nothing to discover").
    QuorraController* getFirstData();
    // The controller after `previous`; null after the last ("no next").
    QuorraController* getNextData(QuorraController* previous);

    // True while an event-driven rescan of the controller is pending.
    bool controllerNeedsRescan(QuorraController* controller);
    // Updates the controller now: 0, or 3 on failure. Waits for an update already running.
    int rescanController(QuorraController* controller);
    void setDriverInfo(const QuorraControllerData& data);
    // Replaces `out` with the driver identity of each controller handed out, in order; 0.
    int getDriverInfo(std::vector<Driverinfo>& out);

    QuorraEventMonitor* getEventMonitor() { return _monitor.get(); }

private:
    QuorraController* handOut(int instanceId, bool primeEnclosures);

    Logger _logger;
    QuorraDiscoverer _discoverer;
    std::unique_ptr<QuorraEventMonitor> _monitor;
    std::vector<QuorraController*> _controllers;
    std::vector<Driverinfo> _drivers;
    // Taken before the monitor is made. Declared last, so it is given back right after the
    // destructor's body, once the monitor's threads have ended and the controllers are gone.
    std::optional<ORN::PhyslocReference> _physloc;
};

// A new adapter, or null when it cannot be made. The caller owns it.
InternalQuorraControllerMRA* internalQuorraControllerMRAFactory(Logger& logger);
