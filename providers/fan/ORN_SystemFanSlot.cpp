/*
 * Ties a fan slot to the system chassis: the chassis path becomes GroupComponent and the slot
 * element passed in becomes PartComponent.
 */
#include "ORN_SystemFanSlot.h"

#include "ORN_FanSlot.h"

namespace ORN {

ORN_SystemFanSlot::ORN_SystemFanSlot(Logger& logger, const std::string& nameSpace, ORN_FanSlot* slot,
                                     const CmpiCpp::CmpiObjectPath& chassisPath)
    : FanAssociation(logger, nameSpace, "ORN_SystemFanSlot", foreign("GroupComponent", chassisPath),
                     element("PartComponent", slot)) {}

}  // namespace ORN
