// ORN_QRTavelDriveCarrierBootldrFirmware: the boot loader of the carrier that holds one drive.
#pragma once

#include "ORN_QRTavelDriveCarrierAppFirmware.h"

namespace ORN {

class ORN_QRTavelDriveCarrierBootldrFirmware : public ORN_QRTavelDriveCarrierAppFirmware {
public:
    ORN_QRTavelDriveCarrierBootldrFirmware(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                           const QuorraPhysicalDisk& disk, QuorraController* controller);
};

}  // namespace ORN
