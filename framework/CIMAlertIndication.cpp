#include "CIMAlertIndication.h"

#include "CimArrays.h"
#include "CmpiCpp.h"
#include "hostpath/HostPath.h"
#include "ORNUtil.h"

using namespace CmpiCpp;

namespace ORN {

CIMAlertIndication::CIMAlertIndication(Logger& logger, const std::string& className, const std::string& nameSpace,
                                       int perceivedSeverity)
    : CIMIndication(logger, className, nameSpace, perceivedSeverity) {
    _log.info("CIMAlertIndication cxtor()");
}

CIMAlertIndication::~CIMAlertIndication() = default;

void CIMAlertIndication::addProperties(CmpiInstance& instance) {
    _log.info("CIMAlertIndication.addProperties()");
    const CmpiBroker broker(ORNUtil::getBroker());
    instance.addProperty("Description", _description);
    instance.addProperty("EventID", _eventID);
    instance.addProperty("EventTime", makeCmpiDateTime(broker, hostTime()));
    instance.addProperty("AlertType", static_cast<CMPIUint16>(_alertType));
    instance.addProperty("ProviderName", _providerName);
    instance.addProperty("RecommendedActions", stringArray({_recommendedActions}));
    instance.addProperty("SystemName", ORNUtil::getHostName());
    instance.addProperty("SystemCreationClassName", _systemCreationClassName);
    instance.addProperty("AlertingManagedElement", _alertingManagedElement);
    instance.addProperty("AlertingElementFormat", static_cast<CMPIUint16>(_alertingElementFormat));
}

CmpiInstance CIMAlertIndication::getInstance() {
    CmpiInstance instance = makeCmpiInstance(CmpiBroker(ORNUtil::getBroker()), getPath());
    CIMIndication::addProperties(instance);
    CIMAlertIndication::addProperties(instance);
    return instance;
}

}  // namespace ORN
