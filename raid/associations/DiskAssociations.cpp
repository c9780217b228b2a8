/*
 * Implements the drive path association, which adds a property of its own: the constructor passes
 * three ends to the base and keeps the target, whose path state addProperties reads later.
 */
#include "DiskAssociations.h"

#include "elements/ORN_QRISASSCSIProtocolEndpoint.h"
#include "elements/ORN_QRStorageExtent.h"
#include "elements/ORN_QRTSASSCSIProtocolEndpoint.h"

namespace ORN {

ORN_QRSCSIInitiatorTargetLogicalUnitPath::ORN_QRSCSIInitiatorTargetLogicalUnitPath(
    Logger& logger, const std::string& nameSpace, ORN_QRISASSCSIProtocolEndpoint* initiator,
    ORN_QRTSASSCSIProtocolEndpoint* target, ORN_QRStorageExtent* logicalUnit)
    : MultiAssociation(logger, nameSpace, initiator, target, logicalUnit), _target(target) {}

void ORN_QRSCSIInitiatorTargetLogicalUnitPath::addProperties(CmpiCpp::CmpiInstance& instance) {
    // The cast fixes the property's type at 32 bits unsigned.
    instance.addProperty("State", static_cast<CMPIUint32>(_target->getPathState()));
}

}  // namespace ORN
