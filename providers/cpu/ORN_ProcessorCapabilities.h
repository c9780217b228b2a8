// ORN_ProcessorCapabilities: a processor's core and thread counts and whether its
// virtualisation technology is enabled.
#pragma once

#include "CPUElement.h"

namespace ORN {

class ORN_ProcessorCapabilities : public CPUElement {
public:
    ORN_ProcessorCapabilities(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& record);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace ORN
