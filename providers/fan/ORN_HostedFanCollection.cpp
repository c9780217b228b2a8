/*
 * Links the computer system, as Antecedent, to the fan collection, as Dependent; the system is
 * given by its object path, the collection as a managed object.
 */
#include "ORN_HostedFanCollection.h"

#include "ORN_FanCollection.h"

namespace ORN {

ORN_HostedFanCollection::ORN_HostedFanCollection(Logger& logger, const std::string& nameSpace,
                                                 ORN_FanCollection* collection,
                                                 const CmpiCpp::CmpiObjectPath& systemPath)
    : FanAssociation(logger, nameSpace, "ORN_HostedFanCollection", foreign("Antecedent", systemPath),
                     element("Dependent", collection)) {}

}  // namespace ORN
