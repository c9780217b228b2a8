/*
 * Reads the management processors from the adapter, turns them into a fixed set of CIM instances
 * and answers requests from that set. buildModel() also leaves two lists behind, _steps for the
 * worker and the collection's members for roll-ups, so later runs need not test what class an
 * instance has. work() refreshes the status and gathers events from the steps. modifyInstance()
 * changes a processor's inclusion and rolls up at once, but the policy event for it waits for a
 * later worker run.
 */
#include "ORNMPLiteProvider.h"

#include "MPAssociations.h"
#include "MPIndication.h"
#include "ORN_MPCollection.h"
#include "ORN_MPConsolidatedStatusView.h"
#include "ORN_MPFirmware.h"
#include "ORN_MPMemberOfCollection.h"
#include "ORN_ManagementController.h"
#include "ORN_ManagementProcessor.h"
#include "evsieve/ORNEVFilters.h"
#include "framework/ORNUtil.h"
#include "framework/UniqueKeys.h"
#include "locks/AutoMutex.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiStatus.h>

#include <exception>

namespace ORN {

namespace {
constexpr const char* kStoreName = "ORNMPLite";
constexpr IncludedFilter::Area kFilterArea{8, ORNEVFilters::getMPEVFilter, ORNEVFilters::setMPEVFilter,
                                          "setMPEVfilter"};
}  // namespace

// The build runs in the body because it uses the members initialised above; _mpMRA is still null
// when it starts. A CmpiStatus thrown by it leaves the constructor, so no half-built provider
// remains.
ORNMPLiteProvider::ORNMPLiteProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CollectionProvider(broker, logger, Options{.requestLock = true}),
      _filters(_logger),
      _heartbeatEnabled(ORNUtil::HeartBeatIndicationsEnabled()),
      _included(kFilterArea) {
    buildModel();
}

// The order matters: the collection takes the worst status found over the processors, the
// memberships need the collection, and the store must be open before the stored inclusion is
// reconciled.
void ORNMPLiteProvider::buildModel() {
    _logger.info("_cmpiManagedInstanceFactory");
    const std::string ns = kNamespace;
    MPMRADataObject data(_logger);
    _mpMRA.reset(mpMRAFactory(_logger));
    // Without an adapter the model stays empty: the store is not opened, _mpCollection stays null
    // and _steps has no entry, so a worker run finds nothing to roll up.
    if (!_mpMRA) {
        _logger.error("failed to create MPMRA from factory!");
        return;
    }
    const CmpiCpp::CmpiObjectPath systemPath = ORNUtil::getComputerSystemPath();
    // Only a larger number replaces the pair, so statuses 2, 6, 3 leave 6 with the second
    // processor's text, and on a tie the earlier text stays. With no processor the collection
    // starts as 0 "Unknown".
    int worst = 0;
    std::string worstText = "Unknown";
    std::vector<ORN_ManagementProcessor*> processors;
    int n = 1;
    int rc = _mpMRA->getFirstData(&data);
    for (; rc == 0; rc = _mpMRA->getNextData(&data), ++n) {
        // The processor, controller and firmware of one record share this number; the second
        // record's firmware, for example, gets the InstanceID VTQ:ORN_MPFirmware:2.
        const std::string t = std::to_string(n);
        auto* mp = add(std::make_unique<ORN_ManagementProcessor>(_logger, ns, data, t, _mpMRA.get()));
        processors.push_back(mp);
        auto* controller = add(std::make_unique<ORN_ManagementController>(_logger, ns, data, t, _mpMRA.get()));
        add(std::make_unique<ORN_MPControllerMP>(_logger, ns, mp->getPath(), controller->getPath()));
        std::vector<MP_PCIData> functions;
        if (data.getPCIInfo(functions) == 0) {
            // The device is another provider's: a repeated address can take no other key, so it is
            // linked once.
            UniquePaths devices;
            for (const MP_PCIData& f : functions) {
                const CmpiCpp::CmpiObjectPath device = ORNUtil::getPCIDevicePath(f.segment, f.bus, f.device, f.function);
                if (!devices.insert(device.str())) {
                    _logger.warn("PCI function %s of management processor %d is given twice; it is linked once",
                                 device.str().c_str(), n);
                    continue;
                }
                add(std::make_unique<ORN_MPControllerPCIDevice>(_logger, ns, device, controller->getPath()));
            }
        }
        int status;
        std::string text;
        mp->getOpStatus(status, text);
        if (status > worst) {
            worst = status;
            worstText = text;
        }
        auto* firmware = add(std::make_unique<ORN_MPFirmware>(_logger, ns, data, t, _mpMRA.get()));
        add(std::make_unique<ORN_MPElementFirmwareIdentity>(_logger, ns, firmware->getPath(), mp->getPath()));
        add(std::make_unique<ORN_MPInstalledFirmwareIdentity>(_logger, ns, mp->getPath(), firmware->getPath()));
    }
    // 2 is the normal end of the data. Another code is logged, and the build goes on with the
    // processors read so far.
    if (rc != 2) _logger.error("MP MRA get data object failed!");

    _mpCollection = add(std::make_unique<ORN_MPCollection>(_logger, ns, worst, worstText));
    add(std::make_unique<ORN_MPHostedCollection>(_logger, ns, systemPath, _mpCollection->getPath()));
    _openStoreAndFilter();
    for (ORN_ManagementProcessor* mp : processors) {
        add(std::make_unique<ORN_MPComponentCS>(_logger, ns, systemPath, mp->getPath()));
        add(std::make_unique<ORN_MPMemberOfCollection>(_logger, ns, _mpCollection, mp));
        _included.reconcile(_logger, mp->getPath().str(), mp->getFilterIndex());
    }
    // Must come after the processors and the collection: the view searches collection() once, in
    // its constructor, and would not see one added later.
    auto* view = add(std::make_unique<ORN_MPConsolidatedStatusView>(_logger, ns, collection()));
    add(std::make_unique<ORN_MPScopedConsolidatedStatusView>(_logger, ns, view->getPath(), systemPath));
    _mpCollection->updateStatusFilter(collection(), _included);
    // The model never changes after the build: each instance's part in a run is found once.
    std::vector<ORN_ManagementProcessor*> members;
    const unsigned int count = collection().size();
    for (unsigned int i = 0; i < count; ++i) {
        CmpiManagedInstance* instance = collection().getManagedInstance(i);
        Step step;
        // At most one of the three pointers is set, and an instance of another class makes no
        // step. members still gets a null for it: with one processor, _steps has three entries
        // while members is as long as the collection.
        step.collection = dynamic_cast<ORN_MPCollection*>(instance);
        step.processor = step.collection ? nullptr : dynamic_cast<ORN_ManagementProcessor*>(instance);
        step.view = step.collection || step.processor ? nullptr : dynamic_cast<ORN_MPConsolidatedStatusView*>(instance);
        if (step.collection || step.processor || step.view) _steps.push_back(step);
        members.push_back(step.processor);
    }
    // The first roll-up goes on from the status the build found.
    for (ORN_ManagementProcessor* member : members) _mpCollection->manageDynamic(member, false);
    _mpCollection->setMembers(std::move(members));
}

void ORNMPLiteProvider::_openStoreAndFilter() {
    _logger.info("calling makeDataStore for MPLiteProvider...");
    try {
        _included.openStore(kStoreName);
    } catch (const DataStoreError& e) {
        // The decorator then reports "Unable to start provider" and a later request retries.
        _logger.error("unable to open datastore: %s", e.getMessage().c_str());
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, "unable to open datastore");
    }
    _included.readBits(_logger);
}

int ORNMPLiteProvider::work(const CmpiCpp::CmpiContext& ctx) {
    _logger.info("::_backgroundWorker");
    const bool enabled = indicationsEnabled();
    std::vector<MPEvent> events;
    std::vector<CmpiCpp::CmpiInstance> posts;
    {
        // Decided under the provider mutex, sent after it.
        AutoMutex lock(providerMutex());
        for (const Step& step : _steps) {
            std::vector<MPEvent> found;
            if (ORN_MPCollection* c = step.collection) {
                // The roll-up comes first so that the posted instance carries this run's status.
                // It passes false because a periodic run is no policy change; a flag set earlier
                // by modifyInstance() is kept.
                c->rollUp(false);
                posts.push_back(c->postedInstance());
                // The flag is cleared only when its event is made. While indications are off it
                // stays set, and the event is made on the first run that has them on; several
                // changes in between give one event.
                if (enabled && c->isChanged()) {
                    c->clearChanged();
                    _logger.info("Create state propagation filtering policy changed indication");
                    found.push_back({MPIndication::kPolicyChanged, c->getPath().str(), "", 0});
                }
            } else if (step.processor) {
                found = step.processor->manageDynamic(enabled);
            } else if (step.view) {
                found = step.view->manageDynamic(enabled);
            }
            events.insert(events.end(), found.begin(), found.end());
        }
    }
    for (const CmpiCpp::CmpiInstance& c : posts) ORNUtil::postStatus(_logger, ctx, c);
    sendMPEvents(_logger, events, ctx);
    if (_heartbeatEnabled) {
        _logger.info("Creating MPIndication object for MPHeartBeat");
        MPIndication sender(_logger, kNamespace);
        _logger.info("Done creating MPIndication object for MPHeartBeat");
        sender.sendIndication(MPIndication::kHeartbeat, "", "", ctx, 0);
    }
    return 0;
}

void ORNMPLiteProvider::modifyInstance(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& path,
                                       const CmpiCpp::CmpiInstance& instance, const char** properties) {
    _logger.info("modifyInstance()");
    // Held to the end, so no worker run can see the new inclusion without the roll-up that belongs
    // to it.
    AutoMutex lock(providerMutex());
    try {
        if (!(instance.getClassName() == "ORN_MPMemberOfCollection")) return;
        // The host is the local one whatever the client wrote.
        const CmpiCpp::CmpiObjectPath local = ORNUtil::localPath(path);
        auto* member = dynamic_cast<ORN_MPMemberOfCollection*>(collection().getManagedInstance(local));
        // dynamic_cast gives null for a null pointer too, so this one test covers a path not
        // found, another class and a hidden instance.
        if (!member || !member->visible()) {
            _logger.warn("instance not found");
            return;
        }
        try {
            _logger.info("Found ORN_MPMemberOfCollection instance path in collection");
            bool changed = false;
            const CmpiCpp::CmpiObjectPath collectionPath =
                member->modifyInstance(instance, properties, _included, changed);
            if (!changed) return;
            CmpiManagedInstance* found = collection().getManagedInstance(collectionPath);
            auto* c = dynamic_cast<ORN_MPCollection*>(found);
            if (!found || !found->visible() || !c) throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
            c->rollUp(true);
        } catch (const CmpiCpp::CmpiStatus& status) {
            _logger.error("::modifyInstance() exception: %s", status.str().c_str());
            throw;
        }
    } catch (const DataStoreError& e) {
        // Only CmpiStatus leaves the provider.
        _logger.error("::modifyInstance() exception: %s", e.getMessage().c_str());
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, e.getMessage());
    }
}

// The roll-up passes false, since reading the status is no policy change. Other classes get no
// roll-up here, so the view shows the aggregate of the last one.
void ORNMPLiteProvider::prepareGet(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& path) {
    if (path.getClassName() != "ORN_MPCollection") return;
    const CmpiCpp::CmpiObjectPath local = ORNUtil::localPath(path);
    CmpiManagedInstance* found = collection().getManagedInstance(local);
    if (found && found->visible()) {
        auto* c = dynamic_cast<ORN_MPCollection*>(found);
        if (!c) throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
        c->rollUp(false);
    }
}

int ORNMPLiteProvider::unloadOK(const CmpiCpp::CmpiContext&) { return 0; }

void ORNMPLiteProvider::otherMethod(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&,
                                    const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs&,
                                    CmpiCpp::CmpiMethodResult&) {
    throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND, method.str());
}

}  // namespace ORN
