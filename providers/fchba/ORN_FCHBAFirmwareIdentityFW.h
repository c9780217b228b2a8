// ORN_FCHBAFirmwareIdentityFW: an adapter's firmware.
#pragma once

#include "FCHBAElement.h"

namespace ORN {

class ORN_FCHBAFirmwareIdentityFW : public FCHBAAdapterElement {
public:
    static constexpr const char* className = "ORN_FCHBAFirmwareIdentityFW";

    ORN_FCHBAFirmwareIdentityFW(const Logger& logger, const std::string& nameSpace, int functionIndex, FcHbaAdapter* adapter)
        : FCHBAAdapterElement(logger, nameSpace, className, functionIndex, adapter) {}

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace ORN
