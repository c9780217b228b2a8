// ORN_AssociatedProcessorCacheMemory: a cache of a processor, with the cache's level, policies,
// type and associativity as the adapter gives them.
#pragma once

#include "CPUAssociations.h"
#include "socketadapter/CPUMRA.h"

namespace ORN {

class ORN_CacheMemory;
class ORN_Processor;

class ORN_AssociatedProcessorCacheMemory
    : public Association<"ORN_AssociatedProcessorCacheMemory", Own<"Antecedent", ORN_CacheMemory>,
                         Own<"Dependent", ORN_Processor>> {
public:
    ORN_AssociatedProcessorCacheMemory(Logger& logger, const std::string& nameSpace, ORN_CacheMemory* cache,
                                       ORN_Processor* processor, const CPUMRACacheObject& record);

protected:
    // Level, WritePolicy, CacheType, ReadPolicy and Associativity, each when the record gives it.
    void addProperties(CmpiCpp::CmpiInstance& instance) override;

private:
    const CPUMRACacheObject _record;
};

}  // namespace ORN
