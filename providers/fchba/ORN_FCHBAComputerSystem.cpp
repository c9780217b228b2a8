/*
 * Presents the computer system that the model's ports and controllers belong to, keyed by the
 * system UUID read at construction. getInstance() fills in fixed descriptive values and takes its
 * status from rolledUpStatus(), which folds the ports given by setFCPorts().
 */
#include "ORN_FCHBAComputerSystem.h"

#include "ORN_FCHBAFCPort.h"
#include "framework/CimArrays.h"
#include "framework/CimValues.h"
#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

namespace ORN {

ORN_FCHBAComputerSystem::ORN_FCHBAComputerSystem(const Logger& logger, const std::string& nameSpace)
    : FCHBAElement(logger, nameSpace, className), _uuid(ORNUtil::getSystemUUID(_log)) {}

CmpiCpp::CmpiObjectPath ORN_FCHBAComputerSystem::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("Name", _uuid);
    path.addKey("CreationClassName", className);
    return path;
}

// Uses the port states as last read and does not refill an adapter. Ports whose Included is off
// count here too. Starting from OK lets a port only worsen the result, and the empty case is set
// apart so that no ports does not read as healthy. The ports' texts are dropped; getInstance()
// derives its description from the folded status.
operationalStatus ORN_FCHBAComputerSystem::rolledUpStatus() const {
    operationalStatus status = _ports.empty() ? OPSTATUS_UNKNOWN : OPSTATUS_OK;
    std::string text;
    for (ORN_FCHBAFCPort* port : _ports) status = updateWorst(status, port->getPortStatus(text));
    return status;
}

CmpiCpp::CmpiInstance ORN_FCHBAComputerSystem::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    instance.addProperty("Caption", "Fibre Channel System");
    instance.addProperty("ElementName", "Fibre Channel System");
    instance.addProperty("Name", _uuid);
    instance.addProperty("CreationClassName", className);
    instance.addProperty("NameFormat", "Other");
    addEnabledStates(instance);
    instance.addProperty("Dedicated", uint16Array({0}));
    instance.addProperty("OtherIdentifyingInfo", stringArray({_uuid}));
    instance.addProperty("IdentifyingDescriptions", stringArray({"VTQ:GUID"}));
    const operationalStatus status = rolledUpStatus();
    instance.addProperty("OperationalStatus", uint16Array({static_cast<uint16_t>(status)}));
    instance.addProperty("StatusDescriptions", stringArray({opstatusToString(status)}));
    return instance;
}

}  // namespace ORN
