// ORN_EthernetPortController: the adapter as a port controller: identity keys, controller type and version, adapter status.
#pragma once

#include "EthernetElement.h"

namespace ORN {

class ORN_EthernetPortController : public EthernetAdapterElement {
public:
    ORN_EthernetPortController(Logger& logger, const std::string& nameSpace, int adapterNumber, const EthernetAdapterDataObject& adapter);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace ORN

namespace ORN {
// ControllerVersion from the hardware version text: digits only, within 32 bits, its low 16 bits.
bool controllerVersion(const std::string& text, uint16_t& out);
}  // namespace ORN
