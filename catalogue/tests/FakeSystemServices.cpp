#include "FakeSystemServices.h"

#include "logcore/Logger.h"
#include "framework/ORNUtil.h"

namespace ORN::test {

SystemServices& systemServices() {
    static SystemServices services;
    return services;
}

}  // namespace ORN::test

namespace ORN {

const _CMPIBroker* ORNUtil::getBroker() { return test::systemServices().broker; }

std::string ORNUtil::getHostName() { return test::systemServices().hostName; }

std::string ORNUtil::getSystemUUID(Logger& logger) {
    test::systemServices().uuidLogSource = logger.getLogSource();
    return test::systemServices().systemUUID;
}

}  // namespace ORN
