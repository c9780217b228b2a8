// ORN_FCHBALogicalPortGroup: the ports of every adapter with one node WWN, named by that WWN.
#pragma once

#include "FCHBAElement.h"

namespace ORN {

class ORN_FCHBALogicalPortGroup : public FCHBAElement {
public:
    static constexpr const char* className = "ORN_FCHBALogicalPortGroup";

    // `adapter`: the first adapter of the node WWN.
    ORN_FCHBALogicalPortGroup(const Logger& logger, const std::string& nameSpace, FcHbaAdapter* adapter)
        : FCHBAElement(logger, nameSpace, className), _adapter(adapter) {}

    // InstanceID "VTQ:" node WWN.
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    FcHbaAdapter* const _adapter;
};

}  // namespace ORN
