// ORN_ProcessorCollection: the group of all processor packages and their aggregate status, the
// processor provider's part of the computer system's status. It creates and owns the processor
// adapter, and every CIM instance of it walks all processors afresh through that adapter, one
// walk at a time (requests and the worker reach it on different threads).
#pragma once

#include "framework/CmpiManagedInstance.h"
#include "framework/CollectionStatus.h"
#include "framework/OperationalStatus.h"
#include "logcore/Logger.h"
#include "socketadapter/CPUMRA.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ORN {

class ORN_ProcessorCollection : public CmpiManagedInstance {
public:
    // Makes the adapter with cpuMRAFactory and hands it back in `adapter` too (null when the
    // factory gives none, which is logged).
    ORN_ProcessorCollection(Logger& logger, const std::string& nameSpace, CPUMRA*& adapter);
    ~ORN_ProcessorCollection() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // The statuses of every processor now, in the adapter's order (0 for one that gives none).
    std::vector<operationalStatus> readStatuses();
    // What the worker posts: the instance of the statuses now, kept and made again only when a
    // status changed.
    CmpiCpp::CmpiInstance postedInstance();

    // The aggregate after folding `next` into `current`: the worse of the two by rank, worst
    // first 6 (with 7, 13, 14, 16), 5, 3 (with 4), 10 (with 11), 0 (with 12), then 2 and every
    // other value; of equal rank the earlier stays. Statuses are kept as they are, not by rank.
    static operationalStatus fold(operationalStatus current, operationalStatus next);
    // The aggregate of a list: 2 folded with each status in order; 0 for an empty list.
    static operationalStatus aggregate(const std::vector<operationalStatus>& statuses);

private:
    CmpiCpp::CmpiInstance instanceOf(const std::vector<operationalStatus>& statuses);

    PostedStatus<std::vector<operationalStatus>> _posted;
    const std::string _nameSpace;
    Logger _log;
    std::unique_ptr<CPUMRA> _adapter;
    std::mutex _walkMutex;  // one walk over the adapter at a time
};

}  // namespace ORN
