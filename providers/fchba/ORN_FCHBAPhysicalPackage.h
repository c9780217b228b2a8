// ORN_FCHBAPhysicalPackage: an adapter's card as a physical package.
#pragma once

#include "FCHBAElement.h"

namespace ORN {

class ORN_FCHBAPhysicalPackage : public FCHBAAdapterElement {
public:
    static constexpr const char* className = "ORN_FCHBAPhysicalPackage";

    ORN_FCHBAPhysicalPackage(const Logger& logger, const std::string& nameSpace, int functionIndex, FcHbaAdapter* adapter)
        : FCHBAAdapterElement(logger, nameSpace, className, functionIndex, adapter) {}

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace ORN
