// ORN_EthernetPortControllerPhysicalPackage: the card or chip that carries the controller.
#pragma once

#include "EthernetElement.h"

namespace ORN {

class ORN_EthernetPortControllerPhysicalPackage : public EthernetAdapterElement {
public:
    ORN_EthernetPortControllerPhysicalPackage(Logger& logger, const std::string& nameSpace, int adapterNumber, const EthernetAdapterDataObject& adapter);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace ORN
