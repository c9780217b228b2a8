#include "ORNQuorraProvider.h"

#include "QuorraView.h"
#include "framework/AutoMutex.h"
#include "framework/ORNUtil.h"
#include "physloc/ORNPhysloc.h"

#include <CmpiCpp/CmpiStatus.h>

namespace ORN {

namespace {

constexpr int kPhyslocAll = 255;

}  // namespace

ORNQuorraProvider::PhyslocReference::PhyslocReference() { ORNPhysloc::init(kPhyslocAll); }

ORNQuorraProvider::PhyslocReference::~PhyslocReference() { ORNPhysloc::close(kPhyslocAll); }

ORNQuorraProvider::ORNQuorraProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CollectionProvider(broker, logger, Options{.requestLock = true}),
      _adapter(internalQuorraControllerMRAFactory(_logger)),
      _heartbeat(ORNUtil::HeartBeatIndicationsEnabled()) {
    try {
        _cmpiManagedInstanceFactory();
    } catch (...) {
        // The model points into the adapter's controllers: it goes before the members do.
        clearModel();
        throw;
    }
}

ORNQuorraProvider::~ORNQuorraProvider() {
    clearModel();
    // Then the adapter (its threads stop, its controllers go), then the location service.
    _adapter.reset();
}

void ORNQuorraProvider::_cmpiManagedInstanceFactory() {
    _logger.info("_cmpiManagedInstanceFactory");
    int controllerNumber = 1;
    QuorraController* controller = _adapter ? _adapter->getFirstData() : nullptr;
    if (!controller) _logger.error("failed to _internalQRControllerMRA::getFirstData()");
    for (; controller; controller = _adapter->getNextData(controller), ++controllerNumber) {
        _controllers.push_back(controller);
        _createViewClassInstances(controllerNumber, controller);
    }
}

void ORNQuorraProvider::_createViewClassInstances(int controllerNumber, QuorraController* controller) {
    _logger.info("_createViewClassInstances");
    if (!controller) return;
    const QuorraControllerData data = controller->getQRData();
    _viewControllers.push_back(
        add(std::make_unique<VTVC_QRController>(_logger, kViewNamespace, controllerNumber, controller)));
    add(std::make_unique<VTVC_QRControllerFirmware>(_logger, kViewNamespace, controllerNumber, controller));
    cacheHasBatteryEnum hasBattery{};
    if (data.getCacheHasBattery(hasBattery) == 0 && hasBattery == 1)
        add(std::make_unique<VTVC_QRBattery>(_logger, kViewNamespace, controllerNumber, controller));
    std::vector<QuorraLogicalDisk> volumes;
    controller->getLastLogicalDisks(volumes);
    for (unsigned i = 0; i < volumes.size(); ++i)
        add(std::make_unique<VTVC_QRStorageVolume>(_logger, kViewNamespace, controllerNumber, i, controller));
    const size_t drives = controller->getAllPhysicalDisks().size();
    for (size_t j = 0; j < drives; ++j)
        _viewExtents.push_back(add(std::make_unique<VTVC_QRStorageExtent>(_logger, kViewNamespace, controllerNumber,
                                                                           static_cast<int>(j), controller)));
}

void ORNQuorraProvider::_updateViewClassInstances() {
    _logger.info("::_updateViewClassInstances");
    AutoMutex lock(providerMutex());
    // Every controller is asked, so each takes up its new count in this run.
    std::vector<VTVC_QRController*> rescanned;
    for (VTVC_QRController* c : _viewControllers)
        if (c->needsRescan()) rescanned.push_back(c);
    if (rescanned.empty()) return;
    std::vector<CmpiManagedInstance*> stale;
    for (VTVC_QRStorageExtent* extent : _viewExtents)
        for (VTVC_QRController* c : rescanned)
            if (extent->isOnController(c->getControllerNumber())) {
                stale.push_back(extent);
                break;
            }
    remove(stale, _viewExtents);
    for (VTVC_QRController* c : rescanned) {
        const size_t drives = c->getController()->getAllPhysicalDisks().size();
        for (size_t j = 0; j < drives; ++j)
            _viewExtents.push_back(add(std::make_unique<VTVC_QRStorageExtent>(
                _logger, kViewNamespace, c->getControllerNumber(), static_cast<int>(j), c->getController())));
    }
}

int ORNQuorraProvider::work(const CmpiCpp::CmpiContext&) {
    _updateViewClassInstances();
    return 0;
}

void ORNQuorraProvider::otherMethod(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& path,
                                    const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                                    CmpiCpp::CmpiMethodResult& result) {
    uint32_t rc;
    {
        AutoMutex lock(providerMutex());
        rc = _invokeClassMethod(path, method, in);
    }
    result.deliver(static_cast<CMPIUint32>(rc));
}

uint32_t ORNQuorraProvider::_invokeClassMethod(const CmpiCpp::CmpiObjectPath&, const CmpiCpp::CmpiName&,
                                               const CmpiCpp::CmpiArgs&) {
    return 17;
}

}  // namespace ORN
