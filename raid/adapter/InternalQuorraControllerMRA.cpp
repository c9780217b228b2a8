#include "adapter/InternalQuorraControllerMRA.h"

#include <cctype>
#include <new>

namespace {
constexpr long kRegistrationWaitMs = 500;
}  // namespace

InternalQuorraControllerMRA::InternalQuorraControllerMRA(Logger& logger) : _logger(logger) {
    _logger.appendLogSource(":InternalQuorraControllerMRA");
    _logger.info("cxtor()");
    _physloc.emplace(ORN::PhyslocReference::kBothSides);
    _monitor = std::make_unique<QuorraEventMonitor>(_logger, &_controllers);
}

InternalQuorraControllerMRA::~InternalQuorraControllerMRA() {
    _logger.info("dxtor()");
    _monitor.reset();
    for (QuorraController* c : _controllers) delete c;
    _controllers.clear();
}

QuorraController* InternalQuorraControllerMRA::handOut(int instanceId, bool primeEnclosures) {
    QuorraControllerAddress address(_logger);
    address.set_lunaddress(_discoverer.get_controller_lunaddress(instanceId));
    address.set_device_node(_discoverer.get_controller_devicenode(instanceId));
    _monitor->addController(address);
    // The first read follows the broker's start, so that every change after it is an event the
    // reader takes; a broker that does not serve in time delays the first hand-out only.
    _monitor->waitForRegistration(kRegistrationWaitMs);
    QuorraController* controller = nullptr;
    try {
        controller = new QuorraController(_logger);
        QuorraControllerData data(_logger);
        data.setInstanceID(static_cast<unsigned long>(instanceId), address);
        controller->updateAll(_monitor.get(), data);
        const QuorraControllerData current = controller->getQRData();
        controller->setLastQRData(current);
        setDriverInfo(current);
        std::vector<QuorraPhysicalDisk> physical = controller->getAllPhysicalDisks();
        if (primeEnclosures) {
            std::vector<QuorraEnclosure> enclosures = controller->getAllEnclosures();
            for (QuorraEnclosure& e : enclosures) e.setLastAllPhysicalPaths(e.getPaths());
            controller->setLastAllEnclosures(enclosures);
            for (QuorraPhysicalDisk& d : physical) d.setLastAllPhysicalPaths(d.getPaths());
        }
        std::vector<QuorraLogicalDisk> logical = controller->getAllLogicalDisks();
        for (QuorraLogicalDisk& l : logical) l.setLastAllPhysicalDisks(l.logicalToAllPhysicals(physical));
        controller->setLastLogicalDisks(std::move(logical));
        _monitor->appendController(controller);
    } catch (const std::bad_alloc&) {
        delete controller;
        return nullptr;
    }
    return controller;
}

QuorraController* InternalQuorraControllerMRA::getFirstData() {
    _logger.info("getFirstData()");
    if (_discoverer.discover() != 0 || !_discoverer.get_controller_lunaddress(0) ||
        !_discoverer.get_controller_devicenode(0)) {
        _logger.info("nothing to discover");
        return nullptr;
    }
    return handOut(0, true);
}

QuorraController* InternalQuorraControllerMRA::getNextData(QuorraController* previous) {
    _logger.info("getNextData()");
    const int next = previous ? previous->getQRData().getInstanceID() + 1 : -1;
    if (next < 0 || !_discoverer.get_controller_lunaddress(next) || !_discoverer.get_controller_devicenode(next)) {
        _logger.info("no next");
        return nullptr;
    }
    return handOut(next, false);
}

bool InternalQuorraControllerMRA::controllerNeedsRescan(QuorraController* controller) {
    if (!controller) return false;
    return _monitor->controller_needs_rescan(controller->getQRData().get_controller_address()) != 0;
}

int InternalQuorraControllerMRA::rescanController(QuorraController* controller) {
    if (!controller) return 3;
    return controller->updateAll(_monitor.get(), controller->getQRData());
}

void InternalQuorraControllerMRA::setDriverInfo(const QuorraControllerData& data) {
    std::string manufacturer, model;
    data.getManufacturer(manufacturer);
    data.getModel(model);
    // The first word of the manufacturer (its first character kept even when it is white space).
    for (size_t i = 1; i < manufacturer.size(); ++i) {
        if (std::isspace(static_cast<unsigned char>(manufacturer[i]))) {
            manufacturer.resize(i);
            break;
        }
    }
    Driverinfo info;
    info.name = manufacturer + " " + model;
    data.getDriverName(info.driverName);
    data.getDriverVersion(info.driverVersion);
    _drivers.push_back(info);
}

int InternalQuorraControllerMRA::getDriverInfo(std::vector<Driverinfo>& out) {
    out = _drivers;
    return 0;
}

InternalQuorraControllerMRA* internalQuorraControllerMRAFactory(Logger& logger) {
    try {
        return new InternalQuorraControllerMRA(logger);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
