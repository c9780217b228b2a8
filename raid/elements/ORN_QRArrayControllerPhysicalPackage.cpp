/*
 * Binds the shared package element to the array controller by passing a fixed class name and a
 * true flag to ORN_QRPhysicalPackage, adding no members of its own.
 */
#include "ORN_QRArrayControllerPhysicalPackage.h"

namespace ORN {

ORN_QRArrayControllerPhysicalPackage::ORN_QRArrayControllerPhysicalPackage(Logger& logger, const std::string& nameSpace,
                                                                           int controllerNumber,
                                                                           QuorraController* controller)
    : ORN_QRPhysicalPackage(logger, nameSpace, "ORN_QRArrayControllerPhysicalPackage", controllerNumber, controller,
                            true) {}

}  // namespace ORN
