// ORN_HostedFanCollection: the computer system that hosts the fan collection.
#pragma once

#include "FanAssociation.h"

namespace ORN {

class ORN_FanCollection;

class ORN_HostedFanCollection : public FanAssociation {
public:
    ORN_HostedFanCollection(Logger& logger, const std::string& nameSpace, ORN_FanCollection* collection,
                            const CmpiCpp::CmpiObjectPath& systemPath);
};

}  // namespace ORN
