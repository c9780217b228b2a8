// One "PerformWork" run of the RAID provider: the heartbeat; under the provider mutex each
// controller's change detector, the model's upkeep and the status folds; the view update; the
// alerts the detectors queued, in the order queued; and the collection's status posted to the
// base server. Alerts and up-calls go out with no lock held: their up-calls may come back to this
// provider on other threads.
#include "ORNQuorraProvider.h"

#include "alerts/QuorraIndication.h"
#include "elements/ORN_QRArrayController.h"
#include "elements/ORN_QRArraySystem.h"
#include "elements/ORN_QRStorageRedundancySet.h"
#include "elements/ORN_QRStorageSpecificCollection.h"
#include "framework/ORNUtil.h"
#include "locks/AutoMutex.h"

#include <CmpiCpp/CmpiStatus.h>

#include <exception>

namespace ORN {

ControllerRun::ControllerRun(ORN_QRArrayController* controller) : arrayController(controller) {
    QuorraController* ctrl = controller->getController();
    firstPass = controller->getFirstPass();
    consumedDataCount = ctrl->getConsumedControllerDataCount();
    consumedDiskCount = ctrl->getConsumedDiskVectorCount();
    // Shared, never changed copies: a run that finds nothing new copies nothing.
    lastData = ctrl->sharedLastQRData();
    lastEnclosures = ctrl->sharedLastAllEnclosures();
    lastPhysicals = ctrl->sharedLastAllPhysicalDisks();
    lastLogicals = ctrl->sharedLastLogicalDisks();
}

bool ControllerRun::storedNothing() const {
    if (firstPass) return false;
    const QuorraController* ctrl = arrayController->getController();
    // A detector that consumed new data stores a new snapshot object, even when it equals the old.
    return ctrl->sharedLastQRData() == lastData && ctrl->sharedLastAllEnclosures() == lastEnclosures &&
           ctrl->sharedLastAllPhysicalDisks() == lastPhysicals && ctrl->sharedLastLogicalDisks() == lastLogicals;
}

void ControllerRun::restore() const {
    QuorraController* ctrl = arrayController->getController();
    if (lastData) ctrl->setLastQRData(*lastData);
    if (lastEnclosures) ctrl->setLastAllEnclosures(*lastEnclosures);
    if (lastPhysicals) ctrl->setLastAllPhysicalDisks(*lastPhysicals);
    if (lastLogicals) ctrl->setLastLogicalDisks(*lastLogicals);
    ctrl->setConsumedControllerDataCount(consumedDataCount);
    ctrl->setConsumedDiskVectorCount(consumedDiskCount);
    arrayController->setFirstPass(firstPass);
}

void ORNQuorraProvider::_detect(ORN_QRArrayController& controller, bool indicationsEnabled, QuorraChangeLists& changes,
                                QuorraAlertQueue& alerts) {
    controller.manageDynamic(indicationsEnabled, changes, alerts);
}

int ORNQuorraProvider::work(const CmpiCpp::CmpiContext& ctx) {
    _logger.info("::_backgroundWorker");
    if (indicationsEnabled() && _heartbeat) {
        _logger.info("Send heartbeat indication");
        QuorraIndication sender(_logger, kNamespace);
        sender.sendArrayIndication(QuorraIndication::kHeartbeat, 0, 0, {}, ctx);
    }
    QuorraAlertQueue alerts;
    std::vector<CmpiCpp::CmpiInstance> posts;
    {
        AutoMutex lock(providerMutex());
        const bool enabled = indicationsEnabled();
        std::vector<ControllerRun> runs;
        runs.reserve(_arrayControllers.size());
        try {
            bool storedNothing = true;
            for (ORN_QRArrayController* controller : _arrayControllers) {
                runs.emplace_back(controller);
                _detect(*controller, enabled, runs.back().changes, alerts);
                storedNothing = storedNothing && runs.back().storedNothing();
            }
            // The upkeep and the roll-ups read nothing but the stored snapshots and the model: when
            // no detector stored anything since a run that completed them, they would find what
            // that run found.
            if (!storedNothing || !_keptUp) {
                _keptUp = false;
                _upkeep(runs);
                _logger.info("starting array system manage dynamic");
                for (ORN_QRArraySystem* system : _arraySystems) system->manageDynamic(enabled, ctx);
                if (_storageCollection) _storageCollection->manageDynamic(enabled, ctx, _arraySystems);
                for (ORN_QRStorageRedundancySet* set : _views.of<ORN_QRStorageRedundancySet>())
                    set->manageDynamic(enabled, ctx);
                _keptUp = true;
            }
            // Taken here: another run may change the model once the mutex is released.
            if (_storageCollection) posts.push_back(_storageCollection->postedInstance());
        } catch (...) {
            _logger.error("%s", "caught exception in manageDynamic");
            // The detectors' snapshots and counts go back to where this run found them, so the
            // next run reports the changes (and raises their alerts) again, once.
            for (const ControllerRun& run : runs) run.restore();
            throw;
        }
    }
    _updateViewClassInstances();
    for (const auto& alert : alerts) {
        try {
            alert(ctx);
        } catch (const CmpiCpp::CmpiStatus& e) {
            _logger.error("alert not sent: %s", e.str().c_str());
        } catch (const std::exception& e) {
            _logger.error("alert not sent: %s", e.what());
        }
    }
    for (const CmpiCpp::CmpiInstance& collection : posts) ORNUtil::postStatus(_logger, ctx, collection);
    return 0;
}

}  // namespace ORN
