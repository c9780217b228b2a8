/*
 * Links the computer system, as OwningElement, to one redundancy set, as OwnedElement; the system
 * end is an object path handed in by the caller.
 */
#include "ORN_HostedFanRedundancySet.h"

#include "ORN_FanRedundancySet.h"

namespace ORN {

ORN_HostedFanRedundancySet::ORN_HostedFanRedundancySet(Logger& logger, const std::string& nameSpace,
                                                       ORN_FanRedundancySet* set,
                                                       const CmpiCpp::CmpiObjectPath& systemPath)
    : FanAssociation(logger, nameSpace, "ORN_HostedFanRedundancySet", foreign("OwningElement", systemPath),
                     element("OwnedElement", set)) {}

}  // namespace ORN
