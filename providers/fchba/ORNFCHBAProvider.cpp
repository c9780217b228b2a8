/*
 * Builds the Fibre Channel model once and then serves it: requests read or modify it, and a
 * periodic worker checks it for changes. The constructor opens the store and reads the include
 * filter before buildModel(), because the build reconciles the two. buildModel() walks the
 * adapters and calls the _create helpers, which hand their elements to the collection through
 * add() and use the returned plain pointers to tie associations together. work() gathers alerts
 * and a status snapshot under the provider mutex and sends them once it is released.
 * modifyInstance() changes one port's Included and has the status collection refold.
 */
#include "ORNFCHBAProvider.h"

#include "FCHBAAssociations.h"
#include "ORN_FCHBAComputerSystem.h"
#include "ORN_FCHBAFCPort.h"
#include "ORN_FCHBAFCPortIndication.h"
#include "ORN_FCHBAFCPortStatistics.h"
#include "ORN_FCHBAFirmwareIdentityBIOS.h"
#include "ORN_FCHBAFirmwareIdentityFW.h"
#include "ORN_FCHBAGroupSystemSpecificCollection.h"
#include "ORN_FCHBALocation.h"
#include "ORN_FCHBALogicalPortGroup.h"
#include "ORN_FCHBAPhysicalPackage.h"
#include "ORN_FCHBAPortController.h"
#include "ORN_FCHBAProduct.h"
#include "ORN_FCHBASCSIProtocolController.h"
#include "ORN_FCHBASCSIProtocolEndpoint.h"
#include "ORN_FCHBASoftwareIdentityDrv.h"
#include "evsieve/ORNEVFilters.h"
#include "fibre/FcHbaMRA.h"
#include "framework/ORNUtil.h"
#include "locks/AutoMutex.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiStatus.h>

#include <exception>
#include <map>
#include <optional>

namespace ORN {

namespace {

// The name selects the store that holds the saved Included lines; under another name those lines
// would no longer be read.
constexpr const char* kStoreName = "ORNFCHBA";
constexpr const char* kMemberClass = "ORN_FCHBAFCPortGroupSystemSpecific";
constexpr IncludedFilter::Area kFilterArea{256, ORNEVFilters::getFcEVFilter, ORNEVFilters::setFcEVFilter,
                                           "setFcEVfilter"};

}  // namespace

ORNFCHBAProvider::ORNFCHBAProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CollectionProvider(broker, logger, Options{.requestLock = true}), _included(kFilterArea),
      _heartbeat(ORNUtil::HeartBeatIndicationsEnabled()) {
    _logger.info("cxtor() loading provider");
    _logger.info("calling makeDataStore...");
    try {
        _included.openStore(kStoreName);
    } catch (const DataStoreError& e) {
        // The decorator then reports "Unable to start provider" and a later request tries again.
        _logger.error("unable to open datastore: %s", e.getMessage().c_str());
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, "unable to open datastore");
    }
    _filters.emplace(_logger);
    // Has to precede buildModel(), whose reconcile step works on the bits read here.
    _included.readBits(_logger);
    _physloc.emplace(PhyslocUse::kBothSides);
    try {
        buildModel();
    } catch (const CmpiCpp::CmpiStatus&) {
        // A constructor that throws never reaches the destructor, so the partly built model is
        // cleared here, while the adapters it points into are still alive; the members are
        // destroyed only after the throw.
        clearModel();
        throw;
    } catch (const std::exception& e) {
        _logger.error(":_cmpiManagedInstanceFactory() has raised exception: %s", e.what());
        clearModel();
        // The caller gets a plain exception without the text, so the log line above is the one
        // place that keeps the cause.
        throw std::exception();
    }
}

ORNFCHBAProvider::~ORNFCHBAProvider() {
    // The model points into the adapters: it goes first, the members then in their order.
    clearModel();
}

void ORNFCHBAProvider::buildModel() {
    _logger.info("_cmpiManagedInstanceFactory");
    const std::string ns = kNamespace;
    const CmpiCpp::CmpiObjectPath hostSystem = ORNUtil::getComputerSystemPath();
    auto* system = add(std::make_unique<ORN_FCHBAComputerSystem>(_logger, ns));

    std::string previousSerial = " ";
    int functionIndex = 1;
    // One port group per node WWN, however the adapters of a WWN follow each other.
    std::map<std::string, ORN_FCHBALogicalPortGroup*> groups;
    auto mra = std::make_unique<FcHbaMRA>(_logger);
    FcHbaAdapterStatusEnum status = FCHBA_ADAPTER_OK;
    std::unique_ptr<FcHbaAdapter> adapter(mra->getFirstData(status));
    if (status != FCHBA_ADAPTER_OK) _logger.error("FcHbaMRA returned status: %d", static_cast<int>(status));
    while (adapter) {
        // Created with the first adapter, so a server without adapters has no status collection
        // and work() must test the pointer before using it.
        if (!_statusCollection) {
            _statusCollection = add(std::make_unique<ORN_FCHBAGroupSystemSpecificCollection>(_logger, ns));
            add(std::make_unique<ORN_FCHBAGroupHostedCollection>(_logger, ns, _statusCollection, hostSystem));
            add(std::make_unique<ORN_FCHBAConcreteIdentity>(_logger, ns, hostSystem, system));
        }
        const std::string serial = adapter->getSerialNumber();
        // The index counts consecutive adapters with the same serial number: serials A, A, B give
        // 1, 2, 1. It becomes part of the elements' identity and, less 1, the port's filter bit,
        // so the order in which adapters are handed out matters.
        if (serial != previousSerial) functionIndex = 1;
        previousSerial = serial;
        // The plain pointer stays valid after the move into _adapters below, since a growing
        // vector moves the owning pointers and not the adapters themselves.
        FcHbaAdapter* a = adapter.get();
        ORN_FCHBAPortController* controller = _createPortControllerInstances(a, functionIndex, system);
        _createIdentityInstances(a, controller, functionIndex, system);
        const std::string nodeWWN = a->nodeWWNtoString();
        // A reference to the map's own slot: a WWN not seen before starts as null, and the
        // assignment below stores the new group for later adapters with the same WWN.
        ORN_FCHBALogicalPortGroup*& group = groups[nodeWWN];
        if (!group) group = _createLogicalPortGroupInstances(a, system);
        for (size_t i = 0; i < a->ports.size(); ++i)
            _ports.push_back(_createFCPortInstances(a, static_cast<int>(i), functionIndex, system, controller, group,
                                                    _statusCollection));
        // Ownership passes to the provider here, which leaves adapter empty; the reset() below
        // therefore deletes nothing, and a still names the current adapter for getNextData().
        _adapters.push_back(std::move(adapter));
        ++functionIndex;
        // Cleared before each call so that an error from an earlier adapter is not logged again.
        // An error status alone does not end the walk; only a null adapter does.
        status = FCHBA_ADAPTER_OK;
        adapter.reset(mra->getNextData(a, status));
        if (status != FCHBA_ADAPTER_OK) _logger.error("FcHbaMRA returned status: %d", static_cast<int>(status));
    }
    // Without adapters the model is just the computer system, whose port list stays empty and
    // whose status is therefore Unknown.
    if (!_statusCollection) return;
    // Handed over only after the loop: the computer system stores a copy of the list, so a port
    // added later would be missing from its status.
    _statusCollection->setFCPorts(_ports);
    system->setFCPorts(_ports);
    // Pairs the port's two keys, its path text for the store line and its function index less 1
    // for the filter bit. A port with function index 2 uses bit 1.
    for (ORN_FCHBAFCPort* port : _ports) _included.reconcile(_logger, port->pathText(), port->getEVIndex());
    _statusCollection->updateStatusFilter(collection(), _included);
    const unsigned int count = collection().size();
    for (unsigned int i = 0; i < count; ++i) _statusCollection->manageDynamic(collection().getManagedInstance(i), false);
}

// Each element is added before the associations that take its pointer. The collection owns what
// add() receives, so the returned pointers must not be deleted and are good only until
// clearModel().
ORN_FCHBAPortController* ORNFCHBAProvider::_createPortControllerInstances(FcHbaAdapter* adapter, int functionIndex,
                                                                          ORN_FCHBAComputerSystem* system) {
    const std::string ns = kNamespace;
    auto* controller = add(std::make_unique<ORN_FCHBAPortController>(_logger, ns, functionIndex, adapter));
    add(std::make_unique<ORN_FCHBAComputerSystemPortController>(_logger, ns, system, controller));
    pcidev_t pci;
    // pci is read only when the call returns 0; otherwise the controller stays in the model
    // without its link to a PCI device.
    if (adapter->getPCIInfo(pci) == 0)
        add(std::make_unique<ORN_FCHBAPortControllerPCIDevice>(
            _logger, ns, ORNUtil::getPCIDevicePath(pci.segment, pci.bus, pci.device, pci.function), controller));
    auto* package = add(std::make_unique<ORN_FCHBAPhysicalPackage>(_logger, ns, functionIndex, adapter));
    add(std::make_unique<ORN_FCHBAPhysicalPackagePortController>(_logger, ns, controller, package));
    add(std::make_unique<ORN_FCHBASystemPackaging>(_logger, ns, system, package));
    auto* product = add(std::make_unique<ORN_FCHBAProduct>(_logger, ns, functionIndex, adapter));
    add(std::make_unique<ORN_FCHBAProductPhysicalComponent>(_logger, ns, product, package));
    auto* location = add(std::make_unique<ORN_FCHBALocation>(_logger, ns, functionIndex, adapter));
    add(std::make_unique<ORN_FCHBAPhysicalElementLocation>(_logger, ns, location, package));
    return controller;
}

// The driver identity is tied to both the controller and the computer system, the firmware and
// BIOS identities to the controller alone.
void ORNFCHBAProvider::_createIdentityInstances(FcHbaAdapter* adapter, ORN_FCHBAPortController* controller,
                                                int functionIndex, ORN_FCHBAComputerSystem* system) {
    const std::string ns = kNamespace;
    auto* driver = add(std::make_unique<ORN_FCHBASoftwareIdentityDrv>(_logger, ns, functionIndex, adapter));
    add(std::make_unique<ORN_FCHBASoftwareIdentityDrvPortController>(_logger, ns, controller, driver));
    add(std::make_unique<ORN_FCHBAComputerSystemSoftwareIdentityDrv>(_logger, ns, driver, system));
    auto* firmware = add(std::make_unique<ORN_FCHBAFirmwareIdentityFW>(_logger, ns, functionIndex, adapter));
    add(std::make_unique<ORN_FCHBAPortControllerFirmwareIdentityFW>(_logger, ns, controller, firmware));
    auto* bios = add(std::make_unique<ORN_FCHBAFirmwareIdentityBIOS>(_logger, ns, functionIndex, adapter));
    add(std::make_unique<ORN_FCHBAPortControllerFirmwareIdentityBIOS>(_logger, ns, controller, bios));
}

// Runs once per node WWN, with the first adapter that shows it; later adapters of that WWN only
// attach their ports to the group returned here.
ORN_FCHBALogicalPortGroup* ORNFCHBAProvider::_createLogicalPortGroupInstances(FcHbaAdapter* adapter,
                                                                              ORN_FCHBAComputerSystem* system) {
    auto* group = add(std::make_unique<ORN_FCHBALogicalPortGroup>(_logger, kNamespace, adapter));
    add(std::make_unique<ORN_FCHBAComputerSystemLogicalPortGroup>(_logger, kNamespace, system, group));
    return group;
}

// portIndex is the port's position in adapter->ports and starts at 0, while functionIndex starts
// at 1. The caller has created the status collection, the controller and the group by now, so none
// of these pointers is null.
ORN_FCHBAFCPort* ORNFCHBAProvider::_createFCPortInstances(FcHbaAdapter* adapter, int portIndex, int functionIndex,
                                                          ORN_FCHBAComputerSystem* system,
                                                          ORN_FCHBAPortController* controller,
                                                          ORN_FCHBALogicalPortGroup* group,
                                                          ORN_FCHBAGroupSystemSpecificCollection* status) {
    const std::string ns = kNamespace;
    auto* port = add(std::make_unique<ORN_FCHBAFCPort>(_logger, ns, adapter, functionIndex, portIndex));
    add(std::make_unique<ORN_FCHBAPortControllerFCPort>(_logger, ns, port, controller));
    add(std::make_unique<ORN_FCHBAComputerSystemFCPort>(_logger, ns, system, port));
    auto* statistics = add(std::make_unique<ORN_FCHBAFCPortStatistics>(_logger, ns, adapter, portIndex));
    add(std::make_unique<ORN_FCHBAFCPortFCPortStatistics>(_logger, ns, port, statistics));
    add(std::make_unique<ORN_FCHBAFCPortLogicalPortGroup>(_logger, ns, group, port));
    add(std::make_unique<ORN_FCHBAFCPortGroupSystemSpecific>(_logger, ns, status, port));
    // This constructor takes the two indexes before the adapter, and the endpoint below takes the
    // adapter first. Both indexes are int, so swapping them would still compile and give the
    // element a wrong identity.
    auto* controllerOfPort =
        add(std::make_unique<ORN_FCHBASCSIProtocolController>(_logger, ns, functionIndex, portIndex, adapter));
    add(std::make_unique<ORN_FCHBAComputerSystemSCSIProtocolController>(_logger, ns, system, controllerOfPort));
    auto* endpoint = add(std::make_unique<ORN_FCHBASCSIProtocolEndpoint>(_logger, ns, adapter, functionIndex, portIndex));
    add(std::make_unique<ORN_FCHBASCSIProtocolControllerFCPort>(_logger, ns, controllerOfPort, port));
    add(std::make_unique<ORN_FCHBAFCPortSCSIProtocolEndpoint>(_logger, ns, port, endpoint));
    add(std::make_unique<ORN_FCHBASystemServiceAccessPoint>(_logger, ns, system, endpoint));
    return port;
}

void ORNFCHBAProvider::prepare(const CmpiCpp::CmpiContext&) {
    for (const auto& adapter : _adapters) adapter->startRound();
}

// Works in three steps: decide under the mutex, send the alerts, post the status. What leaves the
// locked block is held in local values, so sending needs no access to the model.
int ORNFCHBAProvider::work(const CmpiCpp::CmpiContext& ctx) {
    _logger.info("::_backgroundWorker");
    // Read once so that the whole run follows one answer. While it is false the ports are not
    // checked here and keep their last seen state, so a difference that still exists is found by
    // the next enabled run.
    const bool enabled = indicationsEnabled();
    std::optional<FCPortAlert> policyChanged;
    std::vector<FCPortAlert> alerts;
    std::vector<CmpiCpp::CmpiInstance> posts;
    {
        // Decided under the provider mutex, sent after it: the sends' up-calls come back to this
        // provider on other threads.
        AutoMutex lock(providerMutex());
        // Started under the same lock as the checks, so no request can begin another round between
        // them.
        for (const auto& adapter : _adapters) adapter->startRound();
        if (_statusCollection && enabled && _statusCollection->isIncludedChanged()) {
            // Cleared only when an alert is prepared: a change made while indications are off
            // stays pending, and several changes between two runs give a single alert.
            _statusCollection->clearIncludedChanged();
            FCPortAlert a;
            a.eventId = ORN_FCHBAFCPortIndication::kPolicyChanged;
            a.firstElement = _statusCollection->pathText();
            policyChanged = a;
        }
        if (enabled) {
            _logger.info("_readyToSendIndications is true");
            for (ORN_FCHBAFCPort* port : _ports) {
                _logger.info("Calling FCHBAFCPort ManageDynamic");
                if (std::optional<FCPortAlert> a = port->manageDynamic(true)) alerts.push_back(*a);
            }
            // Follows the port loop so that the fold sees the states the loop has just read.
            if (_statusCollection) _statusCollection->refold(false);
        }
        // Taken even when indications are off; the snapshot is made under the mutex and posted
        // after it.
        if (_statusCollection) posts.push_back(_statusCollection->postedInstance());
    }
    // The sender is built only when there is something to send. The order is policy change, port
    // alerts, heartbeat.
    if (policyChanged || !alerts.empty() || (enabled && _heartbeat)) {
        ORN_FCHBAFCPortIndication sender(_logger, kNamespace);
        if (policyChanged) {
            _logger.info("Creating FCIndication object");
            _logger.info("Done creating FCIndication object");
            sender.sendFCHBAFCPortIndication(*policyChanged, ctx);
        }
        for (const FCPortAlert& a : alerts) sender.sendFCHBAFCPortIndication(a, ctx);
        if (enabled && _heartbeat) {
            // Only the event id is set; the sender leaves out the hardware properties whose text
            // is empty.
            FCPortAlert heartbeat;
            heartbeat.eventId = ORN_FCHBAFCPortIndication::kHeartbeat;
            sender.sendFCHBAFCPortIndication(heartbeat, ctx);
        }
    }
    for (const CmpiCpp::CmpiInstance& c : posts) ORNUtil::postStatus(_logger, ctx, c);
    return 0;
}

void ORNFCHBAProvider::modifyInstance(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& path,
                                      const CmpiCpp::CmpiInstance& instance, const char** properties) {
    _logger.info("modifyInstance()");
    AutoMutex lock(providerMutex());
    // Tested on the class of the instance, not of the path, and outside the try block, so this
    // refusal is not logged by the handler below.
    if (!(instance.getClassName() == CmpiCpp::CmpiName(kMemberClass)))
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED, "only the Included of ORN_FCHBAFCPortGroupSystemSpecific can be modified");
    try {
        const CmpiCpp::CmpiObjectPath local = ORNUtil::localPath(path);
        CmpiManagedInstance* found = collection().getManagedInstance(local);
        _logger.info("Found ORN_FCHBAFCPortGroupSystemSpecific instance path in collection");
        // The cast gives null both for a null pointer and for an element of another class; either
        // way, as for a member that is not visible, the caller sees "not found".
        auto* member = dynamic_cast<ORN_FCHBAFCPortGroupSystemSpecific*>(found);
        if (!member || !member->visible()) throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "instance not found");
        bool changed = false;
        const CmpiCpp::CmpiObjectPath collectionPath = member->modifyInstance(instance, properties, _included, changed);
        // A request that leaves Included as it was succeeds without a refold.
        if (!changed) return;
        // The member reports the path of its collection, which is looked up again here instead of
        // using _statusCollection.
        auto* status = dynamic_cast<ORN_FCHBAGroupSystemSpecificCollection*>(collection().getManagedInstance(collectionPath));
        if (!status) throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "status collection not found");
        status->refold(true);
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("::modifyInstance() exception: %s", status.str().c_str());
        throw;
    }
}

}  // namespace ORN
