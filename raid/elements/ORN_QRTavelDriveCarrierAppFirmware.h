// ORN_QRTavelDriveCarrierAppFirmware: the application firmware of the carrier that holds one
// drive (the boot loader's class differs only in its texts and the revision it reads).
#pragma once

#include "RaidElement.h"

namespace ORN {

class ORN_QRTavelDriveCarrierAppFirmware : public RaidDiskElement {
public:
    ORN_QRTavelDriveCarrierAppFirmware(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                       const QuorraPhysicalDisk& disk, QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

protected:
    using Revision = int32_t (QuorraPhysicalDisk::*)() const;
    ORN_QRTavelDriveCarrierAppFirmware(Logger& logger, const std::string& nameSpace, const char* className,
                                       int controllerNumber, const QuorraPhysicalDisk& disk,
                                       QuorraController* controller, const char* firmwareText, const char* statusText,
                                       Revision revision);

private:
    std::string instanceId() const;

    const char* const _firmwareText;
    const char* const _statusText;
    const Revision _revision;
};

}  // namespace ORN
