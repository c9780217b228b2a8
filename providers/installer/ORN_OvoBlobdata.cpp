#include "ORN_OvoBlobdata.h"

#include "framework/CimArrays.h"
#include "framework/CimValues.h"

#include <cstring>

namespace ORN {

namespace {
constexpr const char* kInstanceId = "VTQ:ORN_OvoBlobdata:001";
constexpr const char* kBlobNamespace = "perm";
constexpr const char* kBlobName = "ipmanager";
}  // namespace

ORN_OvoBlobdata::ORN_OvoBlobdata(Logger& logger, const std::string& nameSpace, const MPMRATLIF& channel)
    : ClassElement(logger, nameSpace, className), _channel(channel) {}

CmpiCpp::CmpiObjectPath ORN_OvoBlobdata::getPath() {
    CmpiCpp::CmpiObjectPath p = newPath();
    p.addKey("InstanceID", kInstanceId);
    return p;
}

CmpiCpp::CmpiInstance ORN_OvoBlobdata::getInstance() {
    _log.info("getInstance()");
    CmpiCpp::CmpiInstance instance = newInstance();
    instance.addProperty("InstanceID", kInstanceId);
    instance.addProperty("Namespace", kBlobNamespace);
    instance.addProperty("Blob", kBlobName);
    std::string blobNamespace = kBlobNamespace, blobName = kBlobName, data;
    if (_channel.getOvoBlobData(blobNamespace, blobName, data) == 0) {
        instance.addProperty("Data", std::string(data.c_str()));
        instance.addProperty("ReadStatus", true);
    } else {
        instance.addProperty("ReadStatus", false);
    }
    return instance;
}

}  // namespace ORN
