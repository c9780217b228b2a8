// The properties of a CIM alert indication: description, event id, alert type, provider,
// recommended action and the alerting element.
#pragma once

#include "CIMIndication.h"

namespace ORN {

class CIMAlertIndication : public CIMIndication {
public:
    CIMAlertIndication(Logger& logger, const std::string& className, const std::string& nameSpace,
                       int perceivedSeverity);
    ~CIMAlertIndication() override;

    void setDescription(const std::string& v) { _description = v; }
    void setEventID(const std::string& v) { _eventID = v; }
    void setAlertType(int v) { _alertType = v; }
    void setProviderName(const std::string& v) { _providerName = v; }
    void setRecommendedActions(const std::string& v) { _recommendedActions = v; }
    void setSystemCreationClassName(const std::string& v) { _systemCreationClassName = v; }
    void setAlertingManagedElement(const std::string& v) { _alertingManagedElement = v; }
    void setAlertingElementFormat(int v) { _alertingElementFormat = v; }

    // Description, EventID, EventTime, AlertType, ProviderName, RecommendedActions, SystemName,
    // SystemCreationClassName, AlertingManagedElement, AlertingElementFormat.
    void addProperties(CmpiCpp::CmpiInstance& instance) override;
    CmpiCpp::CmpiInstance getInstance() override;

protected:
    std::string _description = "unknown";
    std::string _eventID = "0";
    int _alertType = 1;
    std::string _providerName = "unknown";
    std::string _recommendedActions = "none";
    std::string _systemCreationClassName = "unknown";
    std::string _alertingManagedElement;
    int _alertingElementFormat = 0;
};

}  // namespace ORN
