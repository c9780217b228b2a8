// ORN_FCHBAGroupSystemSpecificCollection: the provider's consolidated status, the worst status of
// the included FC ports, which the worker posts to the base server provider. An Included change
// refolds it at once and marks it, so the next worker run announces the changed policy.
#pragma once

#include "FCHBAElement.h"
#include "framework/CmpiManagedInstanceCollection.h"
#include "framework/CollectionStatus.h"
#include "framework/IncludedFilter.h"

#include <vector>

namespace ORN {

class ORN_FCHBAFCPort;

class ORN_FCHBAGroupSystemSpecificCollection : public FCHBAElement {
public:
    static constexpr const char* className = "ORN_FCHBAGroupSystemSpecificCollection";
    static constexpr const char* instanceId = "VTQ:ORN_FCHBAGroupSystemSpecificCollection";

    ORN_FCHBAGroupSystemSpecificCollection(const Logger& logger, const std::string& nameSpace)
        : FCHBAElement(logger, nameSpace, className) {}

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    void setFCPorts(const std::vector<ORN_FCHBAFCPort*>& ports) { _ports = ports; }
    void resetStatus() { _status = OPSTATUS_OK; }
    // Folds one instance into the status: an included FC port counts with its status.
    void manageDynamic(CmpiManagedInstance* instance, bool includedChanged);
    // resetStatus, then every FC port of setFCPorts folded in.
    void refold(bool includedChanged);
    bool isIncludedChanged() const { return _includedChanged; }
    void clearIncludedChanged() { _includedChanged = false; }
    // Before the first fold: every FC port whose key the store holds takes the stored flag.
    void updateStatusFilter(CmpiManagedInstanceCollection& instances, IncludedFilter& included);
    operationalStatus status() const { return _status; }
    // What the worker posts: the instance, kept and made again only when the status changed.
    CmpiCpp::CmpiInstance postedInstance() {
        return _posted.instance(_status, [this] { return getInstance(); });
    }

private:
    PostedStatus<> _posted;
    std::vector<ORN_FCHBAFCPort*> _ports;
    bool _firstState = true;
    bool _includedChanged = false;
    operationalStatus _status = OPSTATUS_OK;
};

}  // namespace ORN
