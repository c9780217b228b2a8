#include "ORN_QRStorageSpecificCollection.h"

#include "ORN_QRArraySystem.h"
#include "framework/CimArrays.h"
#include "framework/OperationalStatus.h"

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_QRStorageSpecificCollection";
constexpr const char* kCaption = "Storage Array Consolidated Status";

}  // namespace

ORN_QRStorageSpecificCollection::ORN_QRStorageSpecificCollection(Logger& logger, const std::string& nameSpace)
    : RaidElement(logger, nameSpace, kClassName) {}

CmpiCpp::CmpiObjectPath ORN_QRStorageSpecificCollection::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", std::string(kClassName) + "-1");
    return path;
}

CmpiCpp::CmpiInstance ORN_QRStorageSpecificCollection::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    uint16_t op = 0;
    const char* text = "Strorage Array status is Unknown";
    switch (getStatus()) {
    case 2: op = 2, text = "Storage Arrays are operating properly"; break;
    case 3:
        op = 3;
        text = "One or more of the Array Controllers are not OK but not failed, one or more of the Storage Enclosures "
               "are not OK but not failed, one or more of the physical drives are not OK or one or more of the "
               "logical drives are not OK but not failed";
        break;
    case 6:
        op = 6;
        text = "One or more of the Array Controllers have failed, one or more of the Storage Enclosures have "
               "failed, one or more of the logical drives have failed";
        break;
    default: break;
    }
    instance.addProperty("InstanceID", std::string(kClassName) + "-1");
    instance.addProperty("Caption", kCaption);
    instance.addProperty("Description", kCaption);
    instance.addProperty("ElementName", kCaption);
    instance.addProperty("GroupOperationalStatus", uint16Array({op}));
    instance.addProperty("GroupStatusDescriptions", stringArray({text}));
    return instance;
}

void ORN_QRStorageSpecificCollection::manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext&,
                                                    const std::vector<ORN_QRArraySystem*>& members) {
    logManageDynamic(_log, indicationsEnabled);
    operationalStatus s = OPSTATUS_OK;
    for (const ORN_QRArraySystem* member : members) {
        const int status = member->getStatus();
        const operationalStatus mapped =
            status == 2 ? OPSTATUS_OK : status == 3 ? OPSTATUS_DEGRADED : OPSTATUS_ERROR;  // unknown counts as failed
        s = updateWorst(s, mapped);
    }
    std::lock_guard<std::mutex> lock(_statusMutex);
    if (s == _status) return;
    if (_firstPass) {
        _log.info("Controller Operational Status bad, %d", static_cast<int>(s));
        if (indicationsEnabled) _log.info("Send Controller Operational Status bad, %d", static_cast<int>(s));
        _firstPass = false;
    } else {
        _log.info("Controller Operational Status change, Old: %d New: %d", _status, static_cast<int>(s));
        if (indicationsEnabled)
            _log.info("Send Controller Operational Status change, Old: %d New: %d", _status, static_cast<int>(s));
    }
    _status = s;
}

int ORN_QRStorageSpecificCollection::getStatus() const {
    std::lock_guard<std::mutex> lock(_statusMutex);
    return _status;
}

CmpiCpp::CmpiInstance ORN_QRStorageSpecificCollection::postedInstance() {
    const int status = getStatus();
    std::lock_guard<std::mutex> lock(_postedMutex);
    if (_posted.isNull() || status != _postedStatus) {
        _posted = getInstance().kept();
        _postedStatus = status;
    }
    return _posted;
}

}  // namespace ORN
