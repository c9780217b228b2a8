// Links of an element to the firmware or driver running on it: the image is the element's
// current, installed and owner-upgradeable software.
#pragma once

#include "framework/Association.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

// ElementSoftwareStatus [2, 6] (Current, Installed) and UpgradeCondition 3 (Owner Upgradeable).
void addSoftwareStatus(CmpiCpp::CmpiInstance& instance);

template <FixedString ClassName, class First, class Second>
class SoftwareStatusAssociation : public Association<ClassName, First, Second> {
public:
    using SoftwareStatusAssociation::Association::Association;

protected:
    void addProperties(CmpiCpp::CmpiInstance& instance) override { addSoftwareStatus(instance); }
};

}  // namespace ORN
