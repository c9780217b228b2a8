// ORN_QRPhysicalPackage and ORN_QRArrayControllerPhysicalPackage: the controller board as the
// physical package of the array system and of the array controller (same keys, other class).
#pragma once

#include "RaidElement.h"

namespace ORN {

class ORN_QRPhysicalPackage : public RaidControllerElement {
public:
    ORN_QRPhysicalPackage(Logger& logger, const std::string& nameSpace, int controllerNumber,
                          QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

protected:
    ORN_QRPhysicalPackage(Logger& logger, const std::string& nameSpace, const char* className, int controllerNumber,
                          QuorraController* controller, bool serialFirst);

private:
    const bool _serialFirst;  // SerialNumber and Name before ElementName
};

}  // namespace ORN
