// ORN_Processor: one processor package. It answers from the record read when the model was built
// (never refreshed), and the worker takes its status events from that same record; the worker
// keeps here whether this processor's one status event has gone out.
#pragma once

#include "CPUElement.h"

#include <atomic>

namespace ORN {

class ORN_Processor : public CPUElement {
public:
    ORN_Processor(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& record);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    // True for the one caller that finds the event not sent yet; it is marked sent from then on.
    bool claimEvent() { return !_eventSent.exchange(true); }
    bool eventSent() const { return _eventSent.load(); }

private:
    std::atomic<bool> _eventSent{false};
};

}  // namespace ORN
