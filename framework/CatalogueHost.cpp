// The running system as the catalogue's registered-profile paths take it: the framework's
// utilities.
#include "catalogue/HostServices.h"

#include "ORNUtil.h"

namespace ORN::catalogue {

const _CMPIBroker* hostBroker() { return ORNUtil::getBroker(); }

std::string hostName() { return ORNUtil::getHostName(); }

std::string hostSystemUUID(Logger& logger) { return ORNUtil::getSystemUUID(logger); }

}  // namespace ORN::catalogue
