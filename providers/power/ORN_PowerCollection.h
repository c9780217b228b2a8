// ORN_PowerCollection: the whole power area. A fold turns the statuses of the included supplies
// and redundancy sets into one collection status, which the worker posts to the base server
// provider; a changed Included flag refolds at once and marks the policy as changed.
#pragma once

#include "framework/CmpiManagedInstance.h"
#include "framework/CmpiManagedInstanceCollection.h"
#include "framework/CollectionStatus.h"
#include "framework/IncludedFilter.h"
#include "logcore/Logger.h"

#include <atomic>
#include <string>
#include <vector>

namespace ORN {

class ORN_PowerRedundancySet;
class ORN_PowerSupply;

class ORN_PowerCollection : public CmpiManagedInstance {
public:
    ORN_PowerCollection(Logger& logger, const std::string& nameSpace);
    ~ORN_PowerCollection() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // A managed instance as the fold meets it: a supply, a redundancy set, or neither (the step
    // then changes nothing but logs its lines).
    struct Member {
        ORN_PowerSupply* supply = nullptr;
        ORN_PowerRedundancySet* set = nullptr;
    };
    // Every managed instance of the model in collection order, given once when the model is
    // built (it never changes after), so that a fold tests no instance's class.
    void setMembers(std::vector<Member> members) { _members = std::move(members); }

    // One fold: resetStatus, manageDynamic for every managed instance in collection order, then
    // publishStatus. Requests see the status of the last finished fold only, never a partial one.
    // Callers serialise folds (the provider mutex).
    void resetStatus();
    void manageDynamic(const Member& member, bool policyChanged);
    void publishStatus();
    void fullFold(bool policyChanged);
    // What the worker posts: the instance, kept and made again only when the status changed.
    CmpiCpp::CmpiInstance postedInstance();

    // 0 operating properly, 2 degraded, 3 failed.
    int getStatus() const { return _collectionStatus.load(); }
    bool isPolicyChanged() const { return _policyChanged.load(); }
    void clearPolicyChanged() { _policyChanged.store(false); }

    // Start-up load of the Included flags from the store, before the first fold: every supply
    // whose key the store holds takes the stored value, present or not.
    void updateStatusFilter(CmpiManagedInstanceCollection& instances, IncludedFilter& included);

    // The fold steps on a running status s.
    static int foldSupply(int s, int status, bool visible, int groupId, bool included, bool removedAfterFailure);
    static int foldRedundancy(int s, int state, bool firstState, bool bootedNonRedundant);

private:
    std::vector<Member> _members;
    PostedStatus<> _posted;
    const std::string _nameSpace;
    Logger _log;
    std::atomic<int> _collectionStatus{0};  // published, read by requests
    std::atomic<bool> _firstState{true};
    std::atomic<bool> _policyChanged{false};
    // The fold in progress (under the callers' lock).
    int _running = 0;
};

}  // namespace ORN
