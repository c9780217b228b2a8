// ORN_QRProduct: the controller as a product: model, vendor and firmware version.
#pragma once

#include "RaidElement.h"

namespace ORN {

class ORN_QRProduct : public RaidControllerElement {
public:
    ORN_QRProduct(Logger& logger, const std::string& nameSpace, int controllerNumber, QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    // The model and firmware version are keys too: a firmware update builds the path again.
    bool followArraySystemName() override;

private:
    struct Keys {
        std::string identifyingNumber, name, version;
    };
    Keys keysOf(const QuorraControllerData& data) const;

    std::mutex _keysMutex;
    std::string _keysAtPath;
};

}  // namespace ORN
