/*
 * Reports a processor's counts and virtualisation state straight from its stored record. The
 * identifier is built by one helper for both the path and the property, so the two cannot drift
 * apart.
 */
#include "ORN_ProcessorCapabilities.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_ProcessorCapabilities";
constexpr const char* kText = "Processor Capabilities";

// Processor number 1 gives "VTQ:ORN_ProcessorCapabilities:1".
std::string instanceId(unsigned int n) { return std::string("VTQ:") + kClassName + ":" + std::to_string(n); }

}  // namespace

ORN_ProcessorCapabilities::ORN_ProcessorCapabilities(Logger& logger, const std::string& nameSpace,
                                                     const CPUMRADataObject& record)
    : CPUElement(logger, nameSpace, kClassName, record) {}

CmpiCpp::CmpiObjectPath ORN_ProcessorCapabilities::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    // Without a number the key ends in 0, while the instance below leaves its InstanceID property
    // out.
    path.addKey("InstanceID", instanceId(procNumber()));
    return path;
}

CmpiCpp::CmpiInstance ORN_ProcessorCapabilities::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(cpuBroker(), path());
    instance.addProperty("Caption", kText);
    instance.addProperty("Description", kText);
    instance.addProperty("ElementName", kText);
    unsigned int v = 0;
    if (getProcNumber(v) == 0) instance.addProperty("InstanceID", instanceId(v));
    // This is the record's own count, without the limits used when the model is built: 2048 cores
    // are reported here although no core elements exist for them.
    if (_record.getCoreCount(v) == 0) instance.addProperty("NumberOfProcessorCores", static_cast<CMPIUint16>(v));
    if (_record.getThreadCount(v) == 0) instance.addProperty("NumberOfHardwareThreads", static_cast<CMPIUint16>(v));
    instance.addProperty("ElementNameEditSupported", false);
    bool vt = false;
    // A disabled state is reported as false; only a failed read leaves the property out.
    if (_record.getVTStatus(vt) == 0) instance.addProperty("VirtualizationTechnologyStatus", vt);
    return instance;
}

}  // namespace ORN
