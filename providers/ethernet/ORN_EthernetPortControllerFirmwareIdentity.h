// ORN_EthernetPortControllerFirmwareIdentity: the firmware on the adapter.
#pragma once

#include "EthernetElement.h"

namespace ORN {

// Adds no state of its own: both overrides work from the adapter number and record that the
// constructor hands to the base class.
class ORN_EthernetPortControllerFirmwareIdentity : public EthernetAdapterElement {
public:
    ORN_EthernetPortControllerFirmwareIdentity(Logger& logger, const std::string& nameSpace, int adapterNumber, const EthernetAdapterDataObject& adapter);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace ORN
