// ORN_MPCollection: the management processors. Its aggregate status is the numerically largest
// status of the included processors, recomputed by a roll-up (resetStatus, then manageDynamic
// over every instance); callers run each roll-up whole under the provider's mutex.
#pragma once

#include "framework/CmpiManagedInstance.h"
#include "framework/CmpiManagedInstanceCollection.h"
#include "framework/IncludedFilter.h"
#include "logcore/Logger.h"

#include <string>

namespace ORN {

class ORN_MPCollection : public CmpiManagedInstance {
public:
    ORN_MPCollection(Logger& logger, const std::string& nameSpace, int status, const std::string& text);
    ~ORN_MPCollection() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    void manageDynamic(CmpiManagedInstance* instance, bool changed);
    // Each processor's inclusion as the store holds it.
    void updateStatusFilter(CmpiManagedInstanceCollection& instances, IncludedFilter& included);
    void resetStatus();
    void getStatus(int& status, std::string& text) const;
    bool isChanged() const { return _changed; }
    void clearChanged() { _changed = false; }

    // resetStatus, then the roll-up over every instance of `instances`.
    void rollUp(CmpiManagedInstanceCollection& instances, bool changed);

private:
    const std::string _nameSpace;
    Logger _log;
    int _status;
    std::string _text;
    bool _changed = false;
};

}  // namespace ORN
