// ORN_CacheMemory: one cache of a processor. It has no status of its own: it reports its
// processor's.
#pragma once

#include "CPUElement.h"

namespace ORN {

class ORN_CacheMemory : public CPUElement {
public:
    ORN_CacheMemory(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& record,
                    const CPUMRACacheObject& cache);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    // "Proc ", the processor number, a blank and the cache's description (as the getter leaves it).
    std::string deviceId() const;

    const CPUMRACacheObject _cache;
};

}  // namespace ORN
