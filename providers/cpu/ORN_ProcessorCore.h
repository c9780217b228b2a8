// ORN_ProcessorCore and ORN_HardwareThread: the cores of a processor, numbered from 1, and the
// hardware threads of each core, numbered from 1 within it. Both report their processor's status
// and their core's enabled state.
#pragma once

#include "CPUElement.h"

namespace ORN {

// What a core and a thread share: the numbers that name them.
class CPUTopologyElement : public CPUElement {
public:
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    int coreNumber() const { return _core; }

protected:
    // thread 0: a core.
    CPUTopologyElement(Logger& logger, const std::string& nameSpace, const char* className,
                       const CPUMRADataObject& record, int core, int thread);

    // "Processor:" n " Core:" m, and " Thread:" t for a thread.
    std::string caption(unsigned int n) const;
    // The class name, " Proc:" n " Core:" m, and " Thread:" t for a thread, after "VTQ:".
    std::string instanceId(unsigned int n) const;

    const int _core;
    const int _thread;
};

class ORN_ProcessorCore : public CPUTopologyElement {
public:
    ORN_ProcessorCore(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& record, int core);
};

class ORN_HardwareThread : public CPUTopologyElement {
public:
    ORN_HardwareThread(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& record, int core,
                       int thread);
};

}  // namespace ORN
