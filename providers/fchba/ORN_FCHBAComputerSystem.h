// ORN_FCHBAComputerSystem: the one computer system of the Fibre Channel HBA model, named by the
// server's system UUID (read once), its OperationalStatus rolled up from every FC port.
#pragma once

#include "FCHBAElement.h"

#include <vector>

namespace ORN {

class ORN_FCHBAFCPort;

class ORN_FCHBAComputerSystem : public FCHBAElement {
public:
    static constexpr const char* className = "ORN_FCHBAComputerSystem";

    ORN_FCHBAComputerSystem(const Logger& logger, const std::string& nameSpace);

    // Every FC port of the model, in build order.
    void setFCPorts(const std::vector<ORN_FCHBAFCPort*>& ports) { _ports = ports; }

    // Name (the UUID), CreationClassName.
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    // OK folded with every port's status (updateWorst); Unknown without ports.
    operationalStatus rolledUpStatus() const;

private:
    std::vector<ORN_FCHBAFCPort*> _ports;
    std::string _uuid;
};

}  // namespace ORN
