// What the two product classes of the partitioned platform share: a product is its Vendor, Name,
// IdentifyingNumber and Version keys and its SKUNumber, each present only when its getter read it.
#pragma once

#include "ServerElement.h"

namespace ORN {

class ServerProductElement : public ServerElement {
public:
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

protected:
    struct Identity {
        std::optional<std::string> vendor, name, sku, identifyingNumber, version;
    };
    ServerProductElement(Logger& logger, const std::string& nameSpace, const char* className, Identity identity);

private:
    const Identity _identity;
};

}  // namespace ORN
