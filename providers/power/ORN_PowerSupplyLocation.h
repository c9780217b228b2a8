// ORN_PowerSupplyLocation: where one supply sits; shown while the supply is present.
#pragma once

#include "PowerElement.h"

namespace ORN {

class ORN_PowerSupplyLocation : public PowerElement {
public:
    ORN_PowerSupplyLocation(Logger& logger, const std::string& nameSpace, int index,
                            const PowerSupplyMRADataObject& data);

    CmpiCpp::CmpiObjectPath getPath() override;
    // CmpiStatus 100 when the location's numbers cannot be listed (the BMC cannot be opened).
    CmpiCpp::CmpiInstance getInstance() override;
    void manageDynamic(bool& visible, std::optional<int> status);

private:
    std::string physicalPosition(const PowerSupplyWhere& w) const;
};

// ORN_PowerSupplySlot: the bay of one supply; always shown.
class ORN_PowerSupplySlot : public PowerElement {
public:
    ORN_PowerSupplySlot(Logger& logger, const std::string& nameSpace, int index, const PowerSupplyMRADataObject& data);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace ORN
