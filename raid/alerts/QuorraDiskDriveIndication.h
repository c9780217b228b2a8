// QuorraDiskDriveIndication: the alerts of one physical drive, "ORN_QuorraDiskDriveIndication";
// trap 3046 for the drive status events, 3049 for the SSD wear events.
#pragma once

#include "QuorraAlertSender.h"

namespace ORN {

class QuorraDiskDriveIndication : private QuorraAlertSender {
public:
    QuorraDiskDriveIndication(Logger& logger, const std::string& nameSpace);

    // previous/current: the drive's status codes, or its SSD wear status for the wear events
    // (low 16 bits). driveIndex: box * 65536 + bay; busNumber: the box.
    void sendDiskDriveIndication(int eventId, int previous, int current, const std::string& firmwareRevision,
                                 const std::string& location, const std::string& physicalLocation,
                                 const std::string& controllerLocation, const std::string& serialNumber,
                                 const std::string& model, int controllerNumber, int driveIndex, int driveInterface,
                                 int failureCode, int busNumber, const std::string& lastFailureDescription,
                                 const std::string& failureDescription, const std::string& elementPath,
                                 const CmpiCpp::CmpiContext& ctx);

    // What an event sends: trap 0 for none; `drop` when the event is not sent at all.
    struct TrapValues {
        unsigned int trap = 0;
        int flags = 16;
        int status = 0;
        uint16_t failureCode = 0;
        int wearStatus = 0;
        bool drop = false;
    };
    static TrapValues trapValues(int eventId, uint16_t previous, uint16_t current, uint16_t failureCode);
    // nrvDaPhyDrvType of a drive interface.
    static int driveType(uint16_t driveInterface);
};

}  // namespace ORN
