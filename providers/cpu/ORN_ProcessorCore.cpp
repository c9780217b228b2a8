/*
 * Builds the CIM path and instance of a core or a hardware thread from its processor's record and
 * the numbers given at construction. One shared class does the work, and thread number 0 marks a
 * core, which decides both the texts and the properties added. Path and instance form their
 * InstanceID with the same function, but the instance carries it only when the processor number
 * can be read.
 */
#include "ORN_ProcessorCore.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

CPUTopologyElement::CPUTopologyElement(Logger& logger, const std::string& nameSpace, const char* className,
                                       const CPUMRADataObject& record, int core, int thread)
    : CPUElement(logger, nameSpace, className, record), _core(core), _thread(thread) {}

std::string CPUTopologyElement::caption(unsigned int n) const {
    std::string text = "Processor:" + std::to_string(n) + " Core:" + std::to_string(_core);
    if (_thread > 0) text += " Thread:" + std::to_string(_thread);
    return text;
}

std::string CPUTopologyElement::instanceId(unsigned int n) const {
    std::string text = std::string("VTQ:") + _className + " Proc:" + std::to_string(n) + " Core:" + std::to_string(_core);
    if (_thread > 0) text += " Thread:" + std::to_string(_thread);
    return text;
}

CmpiCpp::CmpiObjectPath CPUTopologyElement::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    // The key is added whether or not the record gives a number, so an instance without an
    // InstanceID property still has a path.
    path.addKey("InstanceID", instanceId(procNumber()));
    return path;
}

CmpiCpp::CmpiInstance CPUTopologyElement::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(cpuBroker(), path());
    const bool isCore = _thread == 0;
    unsigned int n = 0;
    const bool hasNumber = getProcNumber(n) == 0;
    if (hasNumber) {
        const std::string text = caption(n);
        instance.addProperty("Caption", text);
        instance.addProperty("ElementName", text);
        instance.addProperty("Name", text);
    }
    std::string description;
    _record.getCpuDescription(description);
    // Ties the processor's text to this element: a description "X" on processor 1, core 2 becomes
    // "X (Processor:1 Core:2)".
    if (hasNumber) description += " (" + caption(n) + ")";
    instance.addProperty("Description", description);
    addStatus(instance);
    // The core's status also serves its threads; a return of 0 gives 2, anything else 3.
    const CMPIUint16 enabled = _record.getCoreStatus(static_cast<unsigned int>(_core)) == 0 ? 2 : 3;
    if (!isCore) instance.addProperty("EnabledState", enabled);
    instance.addProperty("RequestedState", static_cast<CMPIUint16>(12));
    instance.addProperty("EnabledDefault", static_cast<CMPIUint16>(2));
    if (hasNumber) instance.addProperty("InstanceID", instanceId(n));
    if (isCore) {
        instance.addProperty("EnabledState", enabled);
        instance.addProperty("CoreEnabledState", enabled);
        addCharacteristics(instance);
        bool bootstrap = false;
        // The flag comes from the processor's record, so each core of a bootstrap processor
        // reports true.
        if (_record.getBootstrap(bootstrap) == 0) instance.addProperty("Bootstrap", bootstrap);
    }
    return instance;
}

ORN_ProcessorCore::ORN_ProcessorCore(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& record,
                                     int core)
    : CPUTopologyElement(logger, nameSpace, "ORN_ProcessorCore", record, core, 0) {}

ORN_HardwareThread::ORN_HardwareThread(Logger& logger, const std::string& nameSpace,
                                       const CPUMRADataObject& record, int core, int thread)
    : CPUTopologyElement(logger, nameSpace, "ORN_HardwareThread", record, core, thread) {}

}  // namespace ORN
