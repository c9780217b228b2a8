// QuorraCntlrIndication: a controller's status became OK (event 1) or error (event 2),
// "ORN_QuorraCntlrIndication", trap 3015.
#pragma once

#include "QuorraAlertSender.h"

namespace ORN {

class QuorraCntlrIndication : private QuorraAlertSender {
public:
    QuorraCntlrIndication(Logger& logger, const std::string& nameSpace);

    void sendControllerIndication(int eventId, int controllerNumber, int pciSlot, const std::string& firmwareVersion,
                                  const std::string& hwLocation, const std::string& manufacturer,
                                  const std::string& serialNumber, const std::string& model,
                                  const std::string& failureDescription, uint32_t cacheSize,
                                  const std::string& cacheSerialNumber, const std::string& elementPath,
                                  const CmpiCpp::CmpiContext& ctx);
};

}  // namespace ORN
