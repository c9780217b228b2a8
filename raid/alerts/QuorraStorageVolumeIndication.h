// QuorraStorageVolumeIndication: the alerts of one logical drive (storage volume),
// "ORN_QuorraStorageVolumeIndication", trap 3034.
#pragma once

#include "QuorraAlertSender.h"

namespace ORN {

class QuorraStorageVolumeIndication : private QuorraAlertSender {
public:
    QuorraStorageVolumeIndication(Logger& logger, const std::string& nameSpace);

    // volumeNumber counts from 0; volumeStatus is the adapter's logical-drive status code.
    void sendStorageVolumeIndication(int eventId, const std::string& volumeDescription, int controllerNumber,
                                     int volumeNumber, int volumeStatus, const std::vector<uint32_t>& previousStatus,
                                     const std::vector<uint32_t>& currentStatus,
                                     const std::string& failureDescription, const std::string& elementPath,
                                     const CmpiCpp::CmpiContext& ctx);

    // nrvDaLogDrvStatus of an event; false when the event has no trap.
    static bool trapStatus(int eventId, int volumeStatus, int& flags, int& status);
};

}  // namespace ORN
