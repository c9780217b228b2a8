// ORN_FanCollection: the whole fan area. Each worker run folds the states of all fans and
// redundancy sets into one collection status, which the worker posts to the base server provider.
#pragma once

#include "framework/CmpiManagedInstance.h"
#include "framework/CollectionStatus.h"
#include "logcore/Logger.h"

#include <atomic>
#include <string>

namespace ORN {

class ORN_Fan;
class ORN_FanRedundancySet;

class ORN_FanCollection : public CmpiManagedInstance {
public:
    ORN_FanCollection(Logger& logger, const std::string& nameSpace);
    ~ORN_FanCollection() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // One roll-up: resetStatus, manageDynamic for every managed instance in collection order, then
    // publishStatus. Requests see the status of the last finished roll-up only, never a partial one.
    void resetStatus();
    void manageDynamic(ORN_Fan* fan);
    void manageDynamic(ORN_FanRedundancySet* set);
    void publishStatus();
    // What the worker posts: the instance, kept and made again only when the status changed.
    CmpiCpp::CmpiInstance postedInstance() {
        return _posted.instance(getStatus(), [this] { return getInstance(); });
    }

    // 0 all fans operating properly, 2 degraded, 3 failed.
    int getStatus() const { return _status.load(); }

    // The fold steps on a running status s.
    static int foldFanStatus(int s, int fanStatus);
    static int foldGroupedFanStatus(int s, int fanStatus, bool removedAfterFailure);
    static int foldRedundancyStatus(int s, int state, bool firstFold, bool bootedNonRedundant);

private:
    // The step's end, whatever it folded.
    void stepDone(int s);

    PostedStatus<> _posted;
    const std::string _nameSpace;
    Logger _log;
    std::atomic<int> _status{0};  // published, read by requests
    // Worker only (runs are serialised).
    int _running = 0;
    bool _firstFold = true;
};

}  // namespace ORN
