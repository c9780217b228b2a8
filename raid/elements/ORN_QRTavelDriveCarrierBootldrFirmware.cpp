#include "ORN_QRTavelDriveCarrierBootldrFirmware.h"

namespace ORN {

ORN_QRTavelDriveCarrierBootldrFirmware::ORN_QRTavelDriveCarrierBootldrFirmware(Logger& logger,
                                                                               const std::string& nameSpace,
                                                                               int controllerNumber,
                                                                               const QuorraPhysicalDisk& disk,
                                                                               QuorraController* controller)
    : ORN_QRTavelDriveCarrierAppFirmware(logger, nameSpace, "ORN_QRTavelDriveCarrierBootldrFirmware", controllerNumber,
                                         disk, controller, "Tavel Drive Carrier Bootloader Firmware",
                                         "Tavel Drive Carrier Bootloader Firmware Status: OK",
                                         &QuorraPhysicalDisk::getTavelCarrierBootLoaderFWRev) {}

}  // namespace ORN
