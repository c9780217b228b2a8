// ORN_QRPrimordialPool: the controller's primordial pool, all of its drives' space.
#pragma once

#include "RaidElement.h"

namespace ORN {

class ORN_QRPrimordialPool : public RaidControllerElement {
public:
    ORN_QRPrimordialPool(Logger& logger, const std::string& nameSpace, int controllerNumber,
                         QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace ORN
