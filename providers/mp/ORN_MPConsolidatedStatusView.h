// ORN_MPConsolidatedStatusView: the collection's aggregate status with every member's status and
// inclusion. Each worker run compares the aggregate with the last one seen and decides event 2, 3
// or 4 for a change (never on the first run).
#pragma once

#include "MPIndication.h"
#include "framework/CmpiManagedInstance.h"
#include "framework/CmpiManagedInstanceCollection.h"
#include "logcore/Logger.h"

#include <string>
#include <vector>

namespace ORN {

class ORN_MPCollection;
class ORN_ManagementProcessor;

class ORN_MPConsolidatedStatusView : public CmpiManagedInstance {
public:
    // Takes the collection and the processors from the provider's instances, once.
    ORN_MPConsolidatedStatusView(Logger& logger, const std::string& nameSpace, CmpiManagedInstanceCollection& instances);
    ~ORN_MPConsolidatedStatusView() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    std::vector<MPEvent> manageDynamic(bool indicationsEnabled);

private:
    Logger _log;
    const std::string _nameSpace;
    const std::string _instanceId;
    int _lastStatus = 0;
    bool _firstRun = true;
    ORN_MPCollection* _collection = nullptr;
    std::vector<ORN_ManagementProcessor*> _members;
};

}  // namespace ORN
