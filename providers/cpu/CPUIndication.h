// CPUIndication: turns one processor event into an alert of class "ORN_CPUIndication" and
// delivers it through the object manager. Event 3 carries its trap's number and variables as
// properties of the alert only; no trap goes to the management processor. The worker makes one
// sender per run.
#pragma once

#include "catalogue/IndicationDB.h"
#include "logcore/Logger.h"

#include <CmpiCpp/CmpiContext.h>

#include <memory>
#include <string>

namespace ORN {

class ORN_Processor;

class CPUIndication {
public:
    CPUIndication(Logger& logger, const std::string& nameSpace);
    ~CPUIndication();
    CPUIndication(const CPUIndication&) = delete;
    CPUIndication& operator=(const CPUIndication&) = delete;

    // detail: appended to the Description (the processor number); alertingElement: the
    // processor's path text; processor: given with event 3, for the trap's slot and number.
    void sendIndication(int eventId, int detail, const std::string& alertingElement,
                        const CmpiCpp::CmpiContext& context, const ORN_Processor* processor);

private:
    const std::string _nameSpace;
    Logger _log;
    std::unique_ptr<IndicationDB> _db;
};

}  // namespace ORN
