// Stand-ins for what the registered-profile paths take of the running system
// (catalogue/HostServices.h: the broker, the host name and the system UUID), with values each
// test sets.
#pragma once

#include <string>

struct _CMPIBroker;

namespace ORN::test {

struct SystemServices {
    const _CMPIBroker* broker = nullptr;
    std::string hostName = "vtq-host";
    std::string systemUUID = "30343536-3138-4d32-3232-323730303153";
    std::string uuidLogSource;  // the log source getSystemUUID was given
};

SystemServices& systemServices();

}  // namespace ORN::test
