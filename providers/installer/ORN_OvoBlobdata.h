// The management processor's blob "ipmanager" of namespace "perm", read afresh through the
// management-processor adapter each time the instance is built.
#pragma once

#include "framework/ClassElement.h"
#include "logcore/Logger.h"
#include "mpadapter/MPMRATLIF.h"

namespace ORN {

class ORN_OvoBlobdata : public ClassElement {
public:
    static constexpr const char* className = "ORN_OvoBlobdata";

    // Keeps its own copy of the channel.
    ORN_OvoBlobdata(Logger& logger, const std::string& nameSpace, const MPMRATLIF& channel);

    CmpiCpp::CmpiObjectPath getPath() override;
    // "Data" and "ReadStatus" true when the blob reads, else only "ReadStatus" false.
    CmpiCpp::CmpiInstance getInstance() override;

private:
    MPMRATLIF _channel;
};

}  // namespace ORN
