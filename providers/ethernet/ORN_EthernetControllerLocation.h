// ORN_EthernetControllerLocation: where the adapter sits: slot or embedded, with the location service's texts.
#pragma once

#include "EthernetElement.h"

namespace ORN {

class ORN_EthernetControllerLocation : public EthernetAdapterElement {
public:
    ORN_EthernetControllerLocation(Logger& logger, const std::string& nameSpace, int adapterNumber, const EthernetAdapterDataObject& adapter);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace ORN
