// ControllerChangeDetector: one run of a RAID controller's change detector. It compares what the
// adapter read last with the snapshots stored in the adapter (the controller data; the
// enclosures, physical drives and logical drives when the disk vector count moved), logs each
// difference, fills the change lists, queues the alerts the differences raise and stores what it
// compared as the new snapshots. A controller object's first run first reports the fault states
// of the snapshot stored at the model build. ORN_QRArrayController::manageDynamic runs it.
#pragma once

#include "QuorraChangeLists.h"
#include "adapter/QuorraController.h"
#include "logcore/Logger.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ORN {

// True when the change mask has the bit set.
bool hasChange(uint32_t mask, uint32_t bit);

// Alerts are queued with copies of what they report; the worker sends them once the provider
// mutex is released, since a send makes up-calls.
class ControllerChangeDetector {
public:
    ControllerChangeDetector(Logger& log, const std::string& nameSpace, int number, QuorraController* controller,
                             bool indications, QuorraChangeLists& changes, QuorraAlertQueue& alerts);

    // The first-pass checks of the stored snapshot: controller, enclosures, logical drives,
    // physical drives.
    void firstPass();
    // The controller data check, then, when the disk vector count moved, the enclosure, physical
    // drive and logical drive checks; otherwise the current lists share the stored snapshots.
    void checks();

private:
    // What every controller alert carries of the controller.
    struct ControllerValues;
    static ControllerValues controllerValues(const QuorraControllerData& d, const std::string& serial);

    void firstPassController();
    void firstPassEnclosures();
    void firstPassLogicalDisks();
    void firstPassPhysicalDisks();
    void controllerDataCheck();
    void enclosureCheck();
    void physicalDiskCheck();
    void logicalDiskCheck(uint32_t diskVectorCount);

    void changedEnclosure(const QuorraEnclosure& c, const QuorraEnclosure& old, uint32_t mask);
    void changedPhysicalDisk(const QuorraPhysicalDisk& d, const QuorraPhysicalDisk& old, uint32_t mask);
    void changedLogicalDisk(const QuorraLogicalDisk& c, const QuorraLogicalDisk& old, uint32_t mask);

    // The alert step: "Send Indication %d", then a queued send with copies of the values.
    void controllerAlert(bool arraySender, int event, const ControllerValues& v, const char* kind,
                         const std::string& path);
    void enclosureAlert(bool temperature, int event, const QuorraEnclosure& e, const std::string& hwLocation);
    void driveAlert(int event, int previous, int current, const QuorraPhysicalDisk& d, const char* kind);
    void volumeAlert(int event, const QuorraLogicalDisk& v, int status, std::vector<uint32_t> previous,
                     std::vector<uint32_t> current, const char* kind);

    Logger& _log;
    const std::string& _ns;
    const int _n;
    QuorraController* const _ctrl;
    const bool _ind;
    QuorraChangeLists& _changes;
    QuorraAlertQueue& _alerts;
    // The stored controller data (shared, never changed) and its serial that the step works with.
    const QuorraControllerData& data() const { return *_stored; }
    std::shared_ptr<const QuorraControllerData> _stored;
    std::string _serial;
};

}  // namespace ORN
