// ORN_FanSpeedSensor: the tachometer of one fan, with the fan's speed as its reading. It is shown
// while its fan is present and gives a speed reading.
#pragma once

#include "FanElement.h"

namespace ORN {

class ORN_FanSpeedSensor : public FanElement {
public:
    ORN_FanSpeedSensor(Logger& logger, const std::string& nameSpace, int index, const FanMRADataObject& data);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    void manageDynamic(bool& visible);
    // The fan is not absent (or its status cannot be read) and it gives a speed or a percentage.
    static bool shownFor(const FanMRADataObject& data);
};

}  // namespace ORN
