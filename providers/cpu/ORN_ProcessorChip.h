// ORN_ProcessorChip: the physical processor package (maker, model, stepping, microcode, where it
// sits).
#pragma once

#include "CPUElement.h"

namespace ORN {

class ORN_ProcessorChip : public CPUElement {
public:
    ORN_ProcessorChip(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& record);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    // M " " F " (" location text ")" when the maker M and then the family F are given, else "".
    std::string tag() const;
};

}  // namespace ORN
