/*
 * Builds the link from a port controller to its PCI device: both ends go to the Association base,
 * and the device's path is logged once the base exists.
 */
#include "ControllerAssociations.h"

#include "elements/ORN_QRPortController.h"

namespace ORN {

ORN_QRPortControllerPCIDevice::ORN_QRPortControllerPCIDevice(Logger& logger, const std::string& nameSpace,
                                                             const CmpiCpp::CmpiObjectPath& pciDevice,
                                                             ORN_QRPortController* portController)
    : Association(logger, nameSpace, pciDevice, portController) {
    this->logger().info("creating association to PCI Device path %s", pciDevice.str().c_str());
}

}  // namespace ORN
