// ORN_FanSlot: the receptacle one fan plugs into; always shown, with or without a fan in it.
#pragma once

#include "FanElement.h"

namespace ORN {

class ORN_FanSlot : public FanElement {
public:
    ORN_FanSlot(Logger& logger, const std::string& nameSpace, int index, const FanMRADataObject& data);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace ORN
