/*
 * Adds the cache's own figures to the association that joins a cache to its processor. A table
 * pairs property names with record getters, and one loop reads them all.
 */
#include "ORN_AssociatedProcessorCacheMemory.h"

#include "ORN_CacheMemory.h"
#include "ORN_Processor.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

// The record is copied into the association, so later requests do not depend on the caller's
// object.
ORN_AssociatedProcessorCacheMemory::ORN_AssociatedProcessorCacheMemory(Logger& logger, const std::string& nameSpace,
                                                                       ORN_CacheMemory* cache,
                                                                       ORN_Processor* processor,
                                                                       const CPUMRACacheObject& record)
    : Association(logger, nameSpace, cache, processor), _record(record) {}

void ORN_AssociatedProcessorCacheMemory::addProperties(CmpiCpp::CmpiInstance& instance) {
    // A new row needs a getter of this exact signature and a property of type uint16, since the
    // loop treats all rows alike.
    const struct {
        const char* name;
        int (CPUMRACacheObject::*getter)(unsigned int&) const;
    } values[] = {{"Level", &CPUMRACacheObject::getCacheLevel},
                  {"WritePolicy", &CPUMRACacheObject::getWritePolicy},
                  {"CacheType", &CPUMRACacheObject::getCurrentCacheType},
                  {"ReadPolicy", &CPUMRACacheObject::getReadPolicy},
                  {"Associativity", &CPUMRACacheObject::getAssociativity}};
    for (const auto& v : values) {
        unsigned int value = 0;
        // A failed getter leaves out its own property only; the rest are still tried.
        if ((_record.*v.getter)(value) == 0) instance.addProperty(v.name, static_cast<CMPIUint16>(value));
    }
}

}  // namespace ORN
