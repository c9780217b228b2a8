// ORN_QRArrayControllerPhysicalPackage: the controller board as the array controller's package.
#pragma once

#include "ORN_QRPhysicalPackage.h"

namespace ORN {

class ORN_QRArrayControllerPhysicalPackage : public ORN_QRPhysicalPackage {
public:
    ORN_QRArrayControllerPhysicalPackage(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                         QuorraController* controller);
};

}  // namespace ORN
