// What the base server's end-to-end tests share beyond the shared harness: the partitioned
// machine, the fixtures and the computer system's posted-status helpers.
#pragma once

#include "support/PluginE2E.h"

#include <gtest/gtest.h>

#include <string>

namespace servere2e {

using json = nlohmann::json;
using e2e::Cli;
using e2e::countLines;
using e2e::defaultMachine;
using e2e::inQuotes;
using e2e::slurp;

// The built-in server turned into the partitioned platform: its SMBIOS family is a partitioned
// family, with two blades in bays 12 and 13, POST errors and an ASR shutdown behind it.
inline json partitionedMachine() {
    json m = defaultMachine();
    m["smbios"]["system"]["family"] = "ProServ TZ8";
    m["system"]["productName"] = "ProServ TZ8 Gen10";
    m["system"]["partitionNumber"] = "2";
    m["system"]["blades"] = json::array({{{"manufacturer", "Veltron Company"},
                                          {"productName", "ProServ TZ8 Blade"},
                                          {"serialNumber", "VTB0012A"},
                                          {"skuNumber", "P70012-B21"},
                                          {"version", "Blade Rev 3"},
                                          {"type", 28},
                                          {"oemInformation", 0x0C0000A5}},
                                         {{"manufacturer", "Veltron Company"},
                                          {"productName", "ProServ TZ8 Blade"},
                                          {"serialNumber", "VTB0013A"},
                                          {"skuNumber", "P70012-B21"},
                                          {"version", "Blade Rev 3"},
                                          {"type", 28},
                                          {"oemInformation", 0x0D000000}}});
    m["system"]["postErrors"] = json::array({{{"code", 5}, {"message", "Memory training warning"}},
                                             {{"code", 17}, {"message", "Fan redundancy lost at boot"}}});
    m["system"]["shutdownCause"] = 1;
    return m;
}

class ServerE2ETest : public e2e::PluginTest {
protected:
    ServerE2ETest() : PluginTest({"serverprovider"}) {}
};

// With the fan provider, whose worker posts its collection's status.
class ServerRollUpE2ETest : public e2e::PluginTest {
protected:
    ServerRollUpE2ETest() : PluginTest({"serverprovider", "fanprovider"}) {}
};

inline json computerSystem(Cli& cli) { return cli.run("ei root/vtq:ORN_ComputerSystem")["out"][0]["properties"]; }

inline std::string post(const std::string& className, int status) {
    return "cm root/vtq:ORN_ComputerSystem PostStatus ClassName=" + className +
           " Status:uint16=" + std::to_string(status);
}

}  // namespace servere2e
