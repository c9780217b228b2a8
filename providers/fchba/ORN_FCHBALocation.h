// ORN_FCHBALocation: where an adapter sits, with the indexed parts of its location.
#pragma once

#include "FCHBAElement.h"

namespace ORN {

class ORN_FCHBALocation : public FCHBAAdapterElement {
public:
    static constexpr const char* className = "ORN_FCHBALocation";

    ORN_FCHBALocation(const Logger& logger, const std::string& nameSpace, int functionIndex, FcHbaAdapter* adapter)
        : FCHBAAdapterElement(logger, nameSpace, className, functionIndex, adapter) {}

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace ORN
