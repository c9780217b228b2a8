// ORN_EthernetPortControllerSoftwareIdentity: the driver that runs the adapter.
#pragma once

#include "EthernetElement.h"

namespace ORN {

class ORN_EthernetPortControllerSoftwareIdentity : public EthernetAdapterElement {
public:
    ORN_EthernetPortControllerSoftwareIdentity(Logger& logger, const std::string& nameSpace, int adapterNumber, const EthernetAdapterDataObject& adapter);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace ORN
