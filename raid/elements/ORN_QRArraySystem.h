// ORN_QRArraySystem: the storage system one controller forms with its volumes, drives and
// enclosures, with the array's rolled-up status and "Identify", which blinks every drive.
#pragma once

#include "RaidElement.h"

#include <CmpiCpp/CmpiContext.h>

#include <mutex>

namespace ORN {

class ORN_QRArraySystem : public RaidControllerElement {
public:
    ORN_QRArraySystem(Logger& logger, const std::string& nameSpace, int controllerNumber, QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    // Folds the controller's, the volumes', the enclosures' and the drives' states of the latest
    // snapshots into the array's status (error before degraded before unknown before OK).
    void manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext& context);
    // 0 when the controller blinks all its drives for Duration x 10 tenths, 2 when it cannot, 17
    // for another method or a Duration that is missing or no uint32.
    uint32_t Identify(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in);

    int getStatus() const;
    std::string getStatusDescription() const;

private:
    mutable std::mutex _statusMutex;
    int _status = 2;
    std::string _statusDescription = kArrayOkText;
};

}  // namespace ORN
