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

    // On the status the run read for the fan (none: unreadable).
    void manageDynamic(bool& visible, std::optional<fanStatusEnum> status);
    // The fan is not absent (or its status cannot be read) and it gives a speed or a percentage.
    static bool shownFor(const FanMRADataObject& data);
    // The same with the fan's status already read.
    static bool shownFor(const FanMRADataObject& data, std::optional<fanStatusEnum> status);
};

}  // namespace ORN
