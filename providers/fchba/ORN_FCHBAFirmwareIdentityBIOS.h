// ORN_FCHBAFirmwareIdentityBIOS: an adapter's option ROM, its version split into major and minor numbers where the text allows.
#pragma once

#include "FCHBAElement.h"

namespace ORN {

class ORN_FCHBAFirmwareIdentityBIOS : public FCHBAAdapterElement {
public:
    static constexpr const char* className = "ORN_FCHBAFirmwareIdentityBIOS";

    ORN_FCHBAFirmwareIdentityBIOS(const Logger& logger, const std::string& nameSpace, int functionIndex, FcHbaAdapter* adapter)
        : FCHBAAdapterElement(logger, nameSpace, className, functionIndex, adapter) {}

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace ORN
