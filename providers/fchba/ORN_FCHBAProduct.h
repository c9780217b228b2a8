// ORN_FCHBAProduct: an adapter as a product; its keys hold the serial number, maker and firmware version.
#pragma once

#include "FCHBAElement.h"

namespace ORN {

class ORN_FCHBAProduct : public FCHBAAdapterElement {
public:
    static constexpr const char* className = "ORN_FCHBAProduct";

    ORN_FCHBAProduct(const Logger& logger, const std::string& nameSpace, int functionIndex, FcHbaAdapter* adapter)
        : FCHBAAdapterElement(logger, nameSpace, className, functionIndex, adapter) {}

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace ORN
