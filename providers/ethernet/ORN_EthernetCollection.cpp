/*
 * Rolls the ports' statuses up into one collection status and carries the Included flag between
 * requests, ports and store. A roll-up pass starts with resetStatus(), then manageDynamic() takes
 * the model's instances one at a time, and getInstance() turns the _status left at the end into
 * properties. updateStatusFilter() has to run before the first manageDynamic() call, because that
 * call clears the _firstState it depends on. A flag changed through modifyInstance() reaches the
 * collection status with the next pass.
 */
#include "ORN_EthernetCollection.h"

#include "ORN_EthernetPort.h"
#include "framework/CmpiManagedInstanceCollection.h"
#include "framework/CollectionStatus.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>
#include <CmpiCpp/CmpiStatus.h>

#include <cstring>

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_EthernetCollection";

struct GroupTexts {
    uint16_t status;
    const char* text;
};

// The roll-up starts at OK and moves only to Degraded or Error, so the default branch covers
// values it does not produce.
GroupTexts groupTexts(operationalStatus status) {
    switch (status) {
    case OPSTATUS_OK: return {2, "OK"};
    case OPSTATUS_DEGRADED: return {3, "Degraded"};
    case OPSTATUS_ERROR: return {6, "Error"};
    default: return {0, "Unknown"};
    }
}

}  // namespace

// The key is the path text, so a change to the port's class name, namespace or DeviceID makes
// values stored under the old text unreachable.
std::string storeKey(ORN_EthernetPort& port) { return port.getPath().str(); }

ORN_EthernetCollection::ORN_EthernetCollection(Logger& logger, const std::string& nameSpace)
    : EthernetElement(logger, nameSpace, kClassName) {}

// With _number 1 the key is "VTQ:ORN_EthernetCollection-1". getInstance() builds the same text
// itself, so both must change together.
CmpiCpp::CmpiObjectPath ORN_EthernetCollection::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", std::string("VTQ:") + kClassName + "-" + std::to_string(_number));
    return path;
}

CmpiCpp::CmpiInstance ORN_EthernetCollection::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path());
    const GroupTexts t = groupTexts(_status);
    addCollectionProperties(instance, std::string("VTQ:") + kClassName + "-" + std::to_string(_number),
                            "Ethernet Adapter Collection", t.status, t.text,
                            "This is a collection of all Ethernet Ports.");
    return instance;
}

// Starting at OK, the updates Degraded, Error, Degraded give Degraded, Error, Error: the last one
// finds current at Error and leaves it.
operationalStatus ORN_EthernetCollection::updateWorstEthernetPort(operationalStatus current,
                                                                  operationalStatus update) {
    _log.info("updateWorstEthernetPort Begin: current %d, update %d", static_cast<int>(current),
              static_cast<int>(update));
    operationalStatus result = current;
    if (update == OPSTATUS_DEGRADED) {
        if (current == OPSTATUS_OK) result = OPSTATUS_DEGRADED;
    } else if (update == OPSTATUS_ERROR) {
        result = OPSTATUS_ERROR;
    } else if (update == OPSTATUS_OK) {
        _log.info("updated is statusOK");
    }
    _log.info("updateWorstEthernetPort End: current %d, update %d", static_cast<int>(current),
              static_cast<int>(update));
    return result;
}

// The roll-up reads storedStatus(), not the hardware, so a port's checkStatus() has to run first
// for a new status to count. An instance that is not a port leaves the status alone, but its
// `changed` still counts; _policyChanged then stays set until clearPolicyChanged().
void ORN_EthernetCollection::manageDynamic(CmpiManagedInstance* instance, bool changed) {
    _log.info("manageDynamic()");
    if (changed) _policyChanged = true;
    operationalStatus s = _status;
    if (auto* port = dynamic_cast<ORN_EthernetPort*>(instance)) {
        _log.info("ethPort found: current collection status: %d: ethport->_included is: %d", static_cast<int>(s),
                  static_cast<int>(port->included()));
        // A hidden or excluded port adds nothing. If that holds for all ports, the collection
        // keeps the OK it was reset to.
        if (port->visible() && port->included()) s = updateWorstEthernetPort(s, port->storedStatus());
        _log.info("new Ethernet collection status: %d", static_cast<int>(s));
    }
    if (s != _status && !_firstState) _log.info("send Ethernet collection state change indication");
    // From the first folded instance on, port or not, updateStatusFilter() loads nothing more.
    _firstState = false;
    _status = s;
}

void ORN_EthernetCollection::updateStatusFilter(CmpiManagedInstanceCollection& collection, IncludedFilter& included) {
    _log.info("updateStatusFilter Start");
    if (!included.store()) {
        _log.warn("DataStore not open, update not persistent");
        return;
    }
    if (!_firstState) return;
    _log.info("firstState is True");
    for (unsigned int i = 0; i < collection.size(); ++i) {
        auto* port = dynamic_cast<ORN_EthernetPort*>(collection.getManagedInstance(i));
        if (!port) continue;
        _log.info("updateStatusFilter: ethPort found in collection...");
        // Visibility must be settled before this load: a port hidden now keeps the flag it has,
        // and the _firstState check above prevents a later load.
        if (!port->visible()) continue;
        // An empty optional means no stored value; the port then keeps its current flag.
        if (std::optional<bool> stored = included.stored(_log, storeKey(*port))) port->setIncluded(*stored);
    }
}

ORN_EthernetPort* ORN_EthernetMemberOfCollection::port() const {
    return dynamic_cast<ORN_EthernetPort*>(first().object);
}

void ORN_EthernetMemberOfCollection::addProperties(CmpiCpp::CmpiInstance& instance) {
    ORN_EthernetPort* p = port();
    instance.addProperty("Included", p ? p->included() : true);
}

CmpiCpp::CmpiObjectPath ORN_EthernetMemberOfCollection::modifyInstance(const CmpiCpp::CmpiInstance& request,
                                                                      const char** properties,
                                                                      IncludedFilter& filter, bool& changed) {
    logger().info("::modifyInstance() start");
    changed = false;
    if (properties) {
        logger().info("property list is NOT NULL");
        // Only the first name is compared, ignoring case: {"included", "Other"} passes, while
        // {"Other", "Included"} and an empty list are refused. A null list passes too, and the
        // value checks below decide.
        if (!properties[0] || strcasecmp(properties[0], "Included") != 0)
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER);
    } else {
        logger().info("property list is NULL");
    }
    ORN_EthernetPort* p = port();
    // Without a member port there is nothing to change: the caller gets an empty path and
    // `changed` stays false.
    if (!p) return CmpiCpp::makeCmpiObjectPath(providerBroker());
    CmpiCpp::CmpiData value;
    // A failed lookup becomes a null value, so a missing property is refused with the same status
    // as one of the wrong type.
    try {
        value = request.getProperty("Included");
    } catch (const CmpiCpp::CmpiStatus&) {
        value = CmpiCpp::CmpiData();
    }
    if (value.isNull() || value.getType() != CMPI_boolean) {
        logger().info("data type is not boolean.  throw CmpiStatus error!");
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER);
    }
    const bool included = value.getBoolean();
    if (included != p->included()) logger().info("Change in property _included detected...");
    // A port without a stored value yet gets one, so the change survives a restart.
    changed = filter.write(logger(), storeKey(*p), p->getFilterIndex(), p->included(), included);
    // The flag in memory follows the write, so if write() throws, the port keeps its old value.
    if (changed) p->setIncluded(included);
    return getAssociatedPath(p->getPath());
}

}  // namespace ORN
