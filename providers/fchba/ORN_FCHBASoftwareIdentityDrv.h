// ORN_FCHBASoftwareIdentityDrv: an adapter's driver.
#pragma once

#include "FCHBAElement.h"

namespace ORN {

class ORN_FCHBASoftwareIdentityDrv : public FCHBAAdapterElement {
public:
    static constexpr const char* className = "ORN_FCHBASoftwareIdentityDrv";

    ORN_FCHBASoftwareIdentityDrv(const Logger& logger, const std::string& nameSpace, int functionIndex, FcHbaAdapter* adapter)
        : FCHBAAdapterElement(logger, nameSpace, className, functionIndex, adapter) {}

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace ORN
