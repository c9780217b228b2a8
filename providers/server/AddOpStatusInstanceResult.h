// The computer system's consolidated status: the last status every provider posted, by class
// name, folded into one overall status, and the result sink that adds it (OperationalStatus,
// OperationalStatusClassNames, StatusDescriptions, HealthState, Status, TimeOfLastStateChange)
// to each ORN_ComputerSystem instance a request delivers.
#pragma once

#include <CmpiCpp/CmpiArray.h>
#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiResult.h>

#include <cstdint>
#include <ctime>
#include <map>
#include <string>

namespace ORN {

// Class name to its last posted status; std::string's order is byte-wise.
using SubsystemStatusMap = std::map<std::string, uint16_t>;

// Element 0 the overall status (2, 3 or 6), then the posted values in map order.
CmpiCpp::CmpiArray buildOpStatusArray(const SubsystemStatusMap& map);
// Element 0 "ORN_ComputerSystem", then the class names in map order.
CmpiCpp::CmpiArray buildOpStatusClassNames(const SubsystemStatusMap& map);
CmpiCpp::CmpiArray buildStatusDescriptions(const CmpiCpp::CmpiArray& statuses);
uint16_t buildHealthState(const CmpiCpp::CmpiArray& statuses);
std::string buildStatusText(const CmpiCpp::CmpiArray& statuses);

class AddOpStatusInstanceResult : public CmpiCpp::CmpiInstanceResult {
public:
    AddOpStatusInstanceResult(CmpiCpp::CmpiInstanceResult& inner, const CmpiCpp::CmpiArray& statuses,
                              const CmpiCpp::CmpiArray& classNames, std::time_t time);
    // Instances of other classes pass unchanged.
    void deliver(const CmpiCpp::CmpiInstance& instance) override;

private:
    CmpiCpp::CmpiInstanceResult& _inner;
    CmpiCpp::CmpiArray _statuses;
    CmpiCpp::CmpiArray _classNames;
    std::time_t _time;
};

}  // namespace ORN
