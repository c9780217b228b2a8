/*
 * Answers requests for one cache by combining the processor's record, for number and status, with
 * the cache's own record, for text and sizes. The device id joins the two and serves both as path
 * key and as property.
 */
#include "ORN_CacheMemory.h"

#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_CacheMemory";

}  // namespace

ORN_CacheMemory::ORN_CacheMemory(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& record,
                                 const CPUMRACacheObject& cache)
    : CPUElement(logger, nameSpace, kClassName, record), _cache(cache) {}

std::string ORN_CacheMemory::deviceId() const {
    std::string d;
    // The result is ignored, so an id is always formed. Number 2 with description "L2" gives "Proc
    // 2 L2"; an empty description leaves "Proc 2 " with its closing blank.
    _cache.getCacheDescription(d);
    return "Proc " + std::to_string(procNumber()) + " " + d;
}

CmpiCpp::CmpiObjectPath ORN_CacheMemory::getPath() { return devicePath(deviceId()); }

CmpiCpp::CmpiInstance ORN_CacheMemory::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(cpuBroker(), path());
    std::string d;
    if (_cache.getCacheDescription(d) == 0) {
        instance.addProperty("Caption", d);
        instance.addProperty("Description", d);
        instance.addProperty("ElementName", d);
    }
    addStatus(instance);
    addDeviceStates(instance, 5);
    unsigned int v = 0;
    // The path falls back to processor number 0, but the property is left out when the number
    // cannot be read.
    if (getProcNumber(v) == 0) instance.addProperty("DeviceID", deviceId());
    if (_cache.getBlockSize(v) == 0) instance.addProperty("BlockSize", static_cast<CMPIUint64>(v));
    if (_cache.getBlockNum(v) == 0) instance.addProperty("NumberOfBlocks", static_cast<CMPIUint64>(v));
    instance.addProperty("Primordial", false);
    return instance;
}

}  // namespace ORN
