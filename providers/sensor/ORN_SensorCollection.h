// ORN_SensorCollection: all temperature sensors. Each worker run folds the sensors' statuses into
// one group status, which the worker posts to the base server provider.
#pragma once

#include "framework/CmpiManagedInstance.h"
#include "framework/CollectionStatus.h"
#include "framework/OperationalStatus.h"
#include "logcore/Logger.h"

#include <atomic>
#include <string>
#include <vector>

namespace ORN {

class ORN_SensorCollection : public CmpiManagedInstance {
public:
    ORN_SensorCollection(Logger& logger, const std::string& nameSpace);
    ~ORN_SensorCollection() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // The worst of the sensors' statuses (2 for none). Requests see only a finished roll-up.
    void manageDynamic(const std::vector<operationalStatus>& statuses);
    operationalStatus status() const { return _status.load(); }
    // What the worker posts: the instance, kept and made again only when the status changed.
    CmpiCpp::CmpiInstance postedInstance() {
        return _posted.instance(status(), [this] { return getInstance(); });
    }

private:
    PostedStatus<operationalStatus> _posted;
    const std::string _nameSpace;
    Logger _log;
    std::atomic<operationalStatus> _status{OPSTATUS_OK};
};

}  // namespace ORN
