// ORN_MPCollection: the management processors. Its aggregate status is the numerically largest
// status of the included processors, recomputed by a roll-up (resetStatus, then manageDynamic
// over every instance); callers run each roll-up whole under the provider's mutex.
#pragma once

#include "framework/CmpiManagedInstance.h"
#include "framework/CmpiManagedInstanceCollection.h"
#include "framework/CollectionStatus.h"
#include "framework/IncludedFilter.h"
#include "logcore/Logger.h"

#include <string>
#include <utility>
#include <vector>

namespace ORN {

class ORN_ManagementProcessor;

class ORN_MPCollection : public CmpiManagedInstance {
public:
    ORN_MPCollection(Logger& logger, const std::string& nameSpace, int status, const std::string& text);
    ~ORN_MPCollection() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // One roll-up step; `processor` is the instance if it is a management processor, else null
    // (the step then only logs).
    void manageDynamic(ORN_ManagementProcessor* processor, bool changed);
    // Every managed instance of the model in collection order as a roll-up meets it, given once
    // when the model is built (it never changes after), so that a roll-up tests no instance's
    // class: the processor, or null for any other instance.
    void setMembers(std::vector<ORN_ManagementProcessor*> members) { _members = std::move(members); }
    // Each processor's inclusion as the store holds it.
    void updateStatusFilter(CmpiManagedInstanceCollection& instances, IncludedFilter& included);
    void resetStatus();
    void getStatus(int& status, std::string& text) const;
    bool isChanged() const { return _changed; }
    void clearChanged() { _changed = false; }

    // resetStatus, then the roll-up over every instance of the model.
    void rollUp(bool changed);
    // What the worker posts: the instance, kept and made again only when the status changed.
    CmpiCpp::CmpiInstance postedInstance();

private:
    std::vector<ORN_ManagementProcessor*> _members;
    PostedStatus<std::pair<int, std::string>> _posted;
    const std::string _nameSpace;
    Logger _log;
    int _status;
    std::string _text;
    bool _changed = false;
};

}  // namespace ORN
