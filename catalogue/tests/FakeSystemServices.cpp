/*
 * Backs the catalogue's host lookups with one function-local static, so what a test sets stays for
 * later tests in the process; the UUID lookup also records its logger's source.
 */
#include "FakeSystemServices.h"

#include "catalogue/HostServices.h"
#include "logcore/Logger.h"

namespace ORN::test {

SystemServices& systemServices() {
    static SystemServices services;
    return services;
}

}  // namespace ORN::test

namespace ORN::catalogue {

const _CMPIBroker* hostBroker() { return test::systemServices().broker; }

std::string hostName() { return test::systemServices().hostName; }

std::string hostSystemUUID(Logger& logger) {
    test::systemServices().uuidLogSource = logger.getLogSource();
    return test::systemServices().systemUUID;
}

}  // namespace ORN::catalogue
