// What the registered-profile paths take of the running system: the broker, the host name and
// the system UUID. The catalogue declares them and the framework above it defines them over its
// utilities (framework/CatalogueHost.cpp), so the catalogue includes nothing of the framework.
#pragma once

#include "logcore/Logger.h"

#include <string>

struct _CMPIBroker;

namespace ORN::catalogue {

const _CMPIBroker* hostBroker();
std::string hostName();
// Empty when it cannot be read.
std::string hostSystemUUID(Logger& logger);

}  // namespace ORN::catalogue
