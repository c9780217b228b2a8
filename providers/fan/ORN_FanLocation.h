// ORN_FanLocation: where one fan sits, with the management processor's position code, a readable
// location text and the indexed location numbers. Hidden while its fan is absent.
#pragma once

#include "FanElement.h"

namespace ORN {

class ORN_FanLocation : public FanElement {
public:
    ORN_FanLocation(Logger& logger, const std::string& nameSpace, int index, const FanMRADataObject& data);

    CmpiCpp::CmpiObjectPath getPath() override;
    // CmpiStatus 100 when the location numbers cannot be made.
    CmpiCpp::CmpiInstance getInstance() override;

    // On the status the run read for the fan (none: unreadable).
    void manageDynamic(bool& visible, std::optional<fanStatusEnum> status);
};

}  // namespace ORN
