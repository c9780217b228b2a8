// ORN_FCHBAFCPortStatistics: a port's traffic and error counters as the HBA API reports them when
// the instance is built (each instance refills the adapter).
#pragma once

#include "FCHBAElement.h"

namespace ORN {

class ORN_FCHBAFCPortStatistics : public FCHBAPortElement {
public:
    static constexpr const char* className = "ORN_FCHBAFCPortStatistics";

    ORN_FCHBAFCPortStatistics(const Logger& logger, const std::string& nameSpace, FcHbaAdapter* adapter, int portIndex)
        : FCHBAPortElement(logger, nameSpace, className, adapter, 0, portIndex) {}

    // InstanceID: the port identifier, as the FC port's DeviceID.
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace ORN
