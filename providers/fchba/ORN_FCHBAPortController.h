// ORN_FCHBAPortController: an adapter as a port controller of the FC HBA computer system, named by its node WWN, serial number and function index.
#pragma once

#include "FCHBAElement.h"

namespace ORN {

class ORN_FCHBAPortController : public FCHBAAdapterElement {
public:
    static constexpr const char* className = "ORN_FCHBAPortController";

    ORN_FCHBAPortController(const Logger& logger, const std::string& nameSpace, int functionIndex, FcHbaAdapter* adapter)
        : FCHBAAdapterElement(logger, nameSpace, className, functionIndex, adapter) {}

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace ORN
