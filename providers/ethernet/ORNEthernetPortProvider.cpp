#include "ORNEthernetPortProvider.h"

#include "EthernetIndication.h"
#include "ORN_EthernetCollection.h"
#include "evsieve/ORNEVFilters.h"
#include "framework/ORNUtil.h"
#include "locks/AutoMutex.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiStatus.h>

#include <exception>

namespace ORN {

namespace {

constexpr const char* kProviderName = "ORNEthernetPort";
constexpr const char* kMemberOfClass = "ORN_EthernetMemberOfCollection";
constexpr IncludedFilter::Area kFilterArea{256, ORNEVFilters::getEthEVFilter, ORNEVFilters::setEthEVFilter,
                                          "setEthEVfilter"};

}  // namespace

ORNEthernetPortProvider::ORNEthernetPortProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CollectionProvider(broker, logger,
                         Options{.requestLock = true, .prepareFilters = false, .logRequests = true,
                                 .invokeLog = "VMW invokeMethod"}),
      _filters(_logger), _included(kFilterArea) {
    _heartbeat = ORNUtil::HeartBeatIndicationsEnabled();
    _logger.info("calling makeDataStore...");
    // Without a store the provider runs on, its inclusion changes not persisted.
    try {
        _included.openStore(kProviderName);
    } catch (const DataStoreError& e) {
        _logger.info("%s", e.getMessage().c_str());
    } catch (const std::exception& e) {
        _logger.info("%s", e.what());
    }
    if (!_included.store()) _logger.error("unable to open datastore");
    _included.readBits(_logger);
    _physloc.emplace(PhyslocUse::kBothSides);
}

ORNEthernetPortProvider::~ORNEthernetPortProvider() {
    _logger.info("dxtor() unloading provider");
    _included.clearBits();
    _included.closeStore();
    _ethCollection = nullptr;
    clearModel();
    _ethMRA.reset();
}

void ORNEthernetPortProvider::prepare(const CmpiCpp::CmpiContext& ctx) {
    if (collection().size() > 0) return;
    _logger.info("Upcalls not yet Done; Collection does not exist: Invoking Upcall routine...");
    _doUpcalls_for_ipData(ctx, _logger);
    _doUpcalls_for_pciData(ctx, _logger);
    // The adapter keeps its probe in a process-wide pointer: the old one goes before the new one.
    _ethMRA.reset();
    _ethMRA.reset(ethernetMRAFactory(_logger));
    buildModel();
}

void ORNEthernetPortProvider::_recomputeCollection(ORN_EthernetCollection* rollUp, bool changed) {
    if (!rollUp) rollUp = _ethCollection;
    if (!rollUp) return;
    rollUp->resetStatus();
    for (unsigned int i = 0; i < collection().size(); ++i) rollUp->manageDynamic(collection().getManagedInstance(i), changed);
}

// ---- worker -------------------------------------------------------------------------------------

void ORNEthernetPortProvider::_processIndications(bool indicationsEnabled, WorkerFindings& findings) {
    _logger.info("_processIndications");
    for (unsigned int i = 0; i < collection().size(); ++i) {
        auto* port = dynamic_cast<ORN_EthernetPort*>(collection().getManagedInstance(i));
        if (!port) continue;
        bool visible = port->visible();
        if (auto alert = port->checkStatus(visible, indicationsEnabled, true)) findings.alerts.push_back(*alert);
        if (visible != port->visible()) port->setVisible(visible);
    }
    _recomputeCollection(nullptr, false);
}

int ORNEthernetPortProvider::work(const CmpiCpp::CmpiContext& ctx) {
    // No port at all: the model is built again before the next run.
    if (collection().size() == 0) return 1;
    _logger.info("Upcalls are Done;Collection exists: Continue to _backgroundWorker...");
    _logger.info("::_backgroundWorker");
    const bool enabled = indicationsEnabled();
    WorkerFindings findings;
    bool event = false;
    {
        AutoMutex lock(providerMutex());
        // The policy flag first: a rebuild below would drop the collection that carries it.
        if (enabled && _ethCollection && _ethCollection->policyChanged()) {
            _ethCollection->clearPolicyChanged();
            findings.policyChangedCollection = _ethCollection->getPath().str();
        }
        if (_ethMRA) {
            if (_ethMRA->forceReload()) {
                _ethCollection = nullptr;
                clearModel();
                _ethMRA.reset();
                prepare(ctx);
            } else {
                _ethMRA->updateAll();
            }
            event = _ethMRA && _ethMRA->ethEventDetected() != 0;
        }
        _logger.info("readyToSendIndications %d,  ethernetEvent %d", static_cast<int>(enabled),
                     static_cast<int>(event));
        if (event) _processIndications(enabled, findings);
        if (_ethCollection) findings.collections.push_back(_ethCollection->postedInstance());
    }

    // Sends and the post run without the provider mutex: their up-calls come back to this provider.
    auto send = [&](int eventId, const std::string& element, const std::string& description, int subCategory,
                    int index, const EthernetPort* port, const EthernetAdapterDataObject* adapter) {
        _logger.info("Creating EthernetIndication object");
        EthernetIndication sender(_logger, kNamespace);
        _logger.info("Done creating EthernetIndication object");
        sender.sendIndication(eventId, element, description, subCategory, ctx, index, port, adapter);
    };
    if (findings.policyChangedCollection) send(201, *findings.policyChangedCollection, "", 0, 0, nullptr, nullptr);
    for (const ORN_EthernetPort::LinkAlert& a : findings.alerts)
        send(a.event, a.element, a.description, 11, a.index, &a.port, &a.adapter);
    if (enabled) {
        _logger.info("::_readyToSendIndications");
        if (_heartbeat) send(100, "", "heartbeat baby", 0, 0, nullptr, nullptr);
    }
    for (const CmpiCpp::CmpiInstance& c : findings.collections) ORNUtil::postStatus(_logger, ctx, c);
    return 0;
}

// ---- CMPI requests ------------------------------------------------------------------------------

void ORNEthernetPortProvider::prepareGet(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path) {
    if (path.getClassName() == CmpiCpp::CmpiName("ORN_IPProtocolEndpoint")) _doUpcalls_for_ipData(ctx, _logger);
}

void ORNEthernetPortProvider::modifyInstance(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& path,
                                             const CmpiCpp::CmpiInstance& instance, const char** properties) {
    _logger.info("modifyInstance()");
    AutoMutex lock(providerMutex());
    if (!(instance.getClassName() == CmpiCpp::CmpiName(kMemberOfClass))) return;
    try {
        const CmpiCpp::CmpiObjectPath local = ORNUtil::localPath(path);
        CmpiManagedInstance* found = collection().getManagedInstance(local);
        if (!found || !found->visible()) {
            _logger.warn("instance not found");
            return;
        }
        _logger.info("Found ORN_EthernetMemberOfCollection instance path in collection");
        auto* member = dynamic_cast<ORN_EthernetMemberOfCollection*>(found);
        if (!member) return;
        bool changed = false;
        const CmpiCpp::CmpiObjectPath collectionPath =
            member->modifyInstance(instance, properties, _included, changed);
        if (!changed) return;
        CmpiManagedInstance* target = collection().getManagedInstance(collectionPath);
        auto* rollUp = dynamic_cast<ORN_EthernetCollection*>(target);
        if (!rollUp || !rollUp->visible()) throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
        _recomputeCollection(rollUp, true);
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("::modifyInstance() exception: %s", status.str().c_str());
        throw;
    }
}

void ORNEthernetPortProvider::otherMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                          const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                                          CmpiCpp::CmpiMethodResult& result) {
    {
        AutoMutex lock(providerMutex());
        prepare(ctx);
        if (collection().size() > 0) _logger.info("Upcalls are Done;Collection exists: Continue to _backgroundWorker...");
    }
    CollectionProvider::otherMethod(ctx, path, method, in, result);
}

}  // namespace ORN
