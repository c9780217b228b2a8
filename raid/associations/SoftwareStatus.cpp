/*
 * Stamps the same two fixed status properties on whichever association instance it is given.
 */
#include "SoftwareStatus.h"

#include "framework/CimArrays.h"

namespace ORN {

void addSoftwareStatus(CmpiCpp::CmpiInstance& instance) {
    instance.addProperty("ElementSoftwareStatus", uint16Array({2, 6}));
    instance.addProperty("UpgradeCondition", static_cast<CMPIUint16>(3));
}

}  // namespace ORN
