#include "ORN_FCHBAGroupSystemSpecificCollection.h"

#include "ORN_FCHBAFCPort.h"
#include "framework/CimArrays.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

#include <optional>

namespace ORN {

CmpiCpp::CmpiObjectPath ORN_FCHBAGroupSystemSpecificCollection::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", instanceId);
    return path;
}

CmpiCpp::CmpiInstance ORN_FCHBAGroupSystemSpecificCollection::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    instance.addProperty("Caption", "FC HBA Consolidated Status");
    instance.addProperty("Description", "Consolidated status for VTE FC HBAs");
    instance.addProperty("ElementName", "FC HBA Consolidated Status");
    instance.addProperty("InstanceID", instanceId);
    instance.addProperty("GroupOperationalStatus", uint16Array({static_cast<uint16_t>(_status)}));
    instance.addProperty("GroupStatusDescriptions", stringArray({opstatusToString(_status)}));
    return instance;
}

void ORN_FCHBAGroupSystemSpecificCollection::manageDynamic(CmpiManagedInstance* instance, bool includedChanged) {
    _log.info("manageDynamic()");
    if (includedChanged) _includedChanged = true;
    operationalStatus value = _status;
    if (auto* port = dynamic_cast<ORN_FCHBAFCPort*>(instance); port && port->_included) {
        std::string text;
        value = updateWorst(value, port->getPortStatus(text));
    }
    if (value != _status && !_firstState) _log.info("send FCHBA collection state change indication");
    _firstState = false;
    _status = value;
}

// Only the FC ports count towards the status: the fold walks them, not the whole model.
void ORN_FCHBAGroupSystemSpecificCollection::refold(bool includedChanged) {
    resetStatus();
    if (includedChanged) _includedChanged = true;
    for (ORN_FCHBAFCPort* port : _ports) manageDynamic(port, false);
}

void ORN_FCHBAGroupSystemSpecificCollection::updateStatusFilter(CmpiManagedInstanceCollection& instances,
                                                               IncludedFilter& included) {
    _log.info("updateStatusFilter Start");
    if (!_firstState) return;
    _log.info("firstState is True");
    const unsigned int count = instances.size();
    for (unsigned int i = 0; i < count; ++i) {
        auto* port = dynamic_cast<ORN_FCHBAFCPort*>(instances.getManagedInstance(i));
        if (!port) continue;
        _log.info("updateStatusFilter: fcPort found in collection...");
        if (std::optional<bool> stored = included.stored(_log, port->pathText())) port->_included = *stored;
    }
}

}  // namespace ORN
