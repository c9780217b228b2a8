// Machines and helpers of the Fibre Channel HBA provider's end-to-end tests.
#pragma once

#include "support/PluginE2E.h"

#include <string>
#include <vector>

namespace fce2e {

using e2e::json;

// A port online at 16 Gbit/s with the given WWN and, merged in, `more`.
json port(const std::string& wwn, json more = json::object());
// An adapter of the built-in server's card: index i names it ("fc-i", PCI function 0000:86:00.i),
// with the serial, node WWN and ports given and, merged in, `more`.
json adapter(int i, const std::string& serial, const std::string& nodeWWN, json ports, json more = json::object());
// The built-in server with these adapters.
json machineWith(json adapters);

std::vector<std::string> fcClasses();
// The instance counts of every class for A adapters, K of them with a PCI address, G port groups
// and P ports.
json expectedCounts(int adapters, int pciKnown, int groups, int ports);

using e2e::instanceProperties;
// The FC alerts delivered so far: event id, description, element and trap variables.
json fcAlerts(cimom::ObjectManager& om);
json eventIds(cimom::ObjectManager& om);

class FCHBAE2ETest : public e2e::PluginTest {
protected:
    FCHBAE2ETest() : PluginTest({"fchbaprovider", "serverprovider"}) {}
    void SetUp() override;
    std::string storeFile() { return hostFile("/etc/cim/ORNFCHBA.txt"); }
    std::vector<json> fcSets() const;
    std::vector<json> fcTraps() const;
};

// The membership path of the port with this port WWN text ("10:00:...").
cimom::ObjectPath memberPath(cimom::ObjectManager& om, const std::string& portWWN);
// modifyInstance of a membership's Included; the CIM status code (0: done).
int setIncluded(cimom::ObjectManager& om, const cimom::ObjectPath& member, cimom::Value value,
                const std::vector<std::string>* propertyList = nullptr);

}  // namespace fce2e
