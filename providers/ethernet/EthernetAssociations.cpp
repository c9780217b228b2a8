#include "EthernetAssociations.h"

#include "EthernetElement.h"

namespace ORN {

void ORN_EthernetElementFirmwareIdentity::addProperties(CmpiCpp::CmpiInstance& instance) {
    instance.addProperty("ElementSoftwareStatus", uint16Array({2, 6}));
}

void ORN_EthernetElementSoftwareIdentity::addProperties(CmpiCpp::CmpiInstance& instance) {
    instance.addProperty("ElementSoftwareStatus", uint16Array({2, 6}));
}

void ORN_EthernetRemoteAccessAvailableToIPEndpoint::addProperties(CmpiCpp::CmpiInstance& instance) {
    instance.addProperty("IsDefault", true);
    instance.addProperty("OrderOfAccess", static_cast<CMPIUint16>(0));
}

void ORN_IPBindsToEthernetLANEndpoint::addProperties(CmpiCpp::CmpiInstance& instance) {
    instance.addProperty("FrameType", static_cast<CMPIUint16>(1));
}

}  // namespace ORN
