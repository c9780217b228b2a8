// ORN_QRStorageSpecificCollection: the one collection of the array systems, with the provider's
// consolidated status (posted to the base server after every worker run).
#pragma once

#include "RaidElement.h"

#include <CmpiCpp/CmpiContext.h>

#include <mutex>
#include <vector>

namespace ORN {

class ORN_QRArraySystem;

class ORN_QRStorageSpecificCollection : public RaidElement {
public:
    ORN_QRStorageSpecificCollection(Logger& logger, const std::string& nameSpace);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    // Folds the members' statuses: 6 when any is failed or unknown, else 3 when any is degraded,
    // else 2.
    void manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext& context,
                       const std::vector<ORN_QRArraySystem*>& members);
    int getStatus() const;
    // The instance the worker posts: getInstance() kept, made again only when the status it
    // shows changed, so that a run with nothing changed builds none.
    CmpiCpp::CmpiInstance postedInstance();

private:
    mutable std::mutex _statusMutex;
    bool _firstPass = true;
    int _status = 2;
    std::mutex _postedMutex;
    CmpiCpp::CmpiInstance _posted;
    int _postedStatus = 0;
};

}  // namespace ORN
