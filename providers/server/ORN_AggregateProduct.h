// ORN_AggregateProduct: the whole partitioned system as a product, from the system record.
#pragma once

#include "ServerProductElement.h"
#include "systemadapter/ComputerSystemMRA.h"

namespace ORN {

class ORN_AggregateProduct : public ServerProductElement {
public:
    ORN_AggregateProduct(Logger& logger, const std::string& nameSpace, const ComputerSystemMRADataObject& system);
};

}  // namespace ORN
