// ORN_ComputerSystem: the hosting server, named by the host name. Its values are the system
// record of the model build, except the solution fields (refreshed through the adapter at every
// instance) and the location LED (read at every instance). The consolidated status is added by
// the provider's result wrapper, not here.
#pragma once

#include "ServerElement.h"
#include "systemadapter/ComputerSystemMRA.h"

namespace ORN {

class ORN_ComputerSystem : public ServerElement {
public:
    // `adapter` is the provider's, not owned; null leaves the solution fields out.
    ORN_ComputerSystem(Logger& logger, const std::string& nameSpace, const ComputerSystemMRADataObject& data,
                       ComputerSystemMRA* adapter);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    void addLocationIndicator(CmpiCpp::CmpiInstance& instance);

    ComputerSystemMRADataObject _data;
    ComputerSystemMRA* const _adapter;
};

}  // namespace ORN
