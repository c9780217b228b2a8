// ORN_ServerProduct: one blade of the partitioned platform as a product, from its blade record;
// its Name and its Version are both the blade's chassis version text.
#pragma once

#include "ServerProductElement.h"
#include "systemadapter/ComputerSystemMRA.h"

namespace ORN {

class ORN_ServerProduct : public ServerProductElement {
public:
    ORN_ServerProduct(Logger& logger, const std::string& nameSpace, const ComputerSystemMRADataObject& system,
                      const ComputerSystemChassisMRADataObject& blade);
};

}  // namespace ORN
