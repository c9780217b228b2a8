// One "PerformWork" run of the RAID provider: the heartbeat, the model's upkeep and status folds
// under the provider mutex, the view update, and the collection's status posted to the base
// server. Alerts and up-calls go out with no lock held: their up-calls may come back to this
// provider on other threads.
#include "ORNQuorraProvider.h"

#include "QuorraIndication.h"
#include "elements/ORN_QRArraySystem.h"
#include "elements/ORN_QRStorageSpecificCollection.h"
#include "framework/AutoMutex.h"
#include "framework/ORNUtil.h"

namespace ORN {

int ORNQuorraProvider::work(const CmpiCpp::CmpiContext& ctx) {
    _logger.info("::_backgroundWorker");
    if (indicationsEnabled() && _heartbeat) {
        _logger.info("Send heartbeat indication");
        QuorraIndication sender(_logger, kNamespace);
        sender.sendArrayIndication(QuorraIndication::kHeartbeat, 0, 0, "", "", "", "", "", "", 0, "", "", ctx);
    }
    std::vector<CmpiCpp::CmpiInstance> posts;
    {
        AutoMutex lock(providerMutex());
        const bool enabled = indicationsEnabled();
        _logger.info("starting array system manage dynamic");
        for (ORN_QRArraySystem* system : _arraySystems) system->manageDynamic(enabled, ctx);
        if (_storageCollection) {
            _storageCollection->manageDynamic(enabled, ctx, _arraySystems);
            // Taken here: another run may change the model once the mutex is released.
            posts.push_back(_storageCollection->getInstance());
        }
    }
    _updateViewClassInstances();
    for (const CmpiCpp::CmpiInstance& collection : posts) ORNUtil::postStatus(_logger, ctx, collection);
    return 0;
}

}  // namespace ORN
