// ORN_PowerMeter: the output power of one supply as a numeric sensor in watts; shown while the
// supply is present and its power can be read.
#pragma once

#include "PowerElement.h"

namespace ORN {

class ORN_PowerMeter : public PowerElement {
public:
    ORN_PowerMeter(Logger& logger, const std::string& nameSpace, int index, const PowerSupplyMRADataObject& data);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    void manageDynamic(bool& visible, std::optional<int> status);
};

}  // namespace ORN
