/*
 * Folds the sensors' statuses into one group status and serves the CIM instance that shows it.
 * manageDynamic works in a local and stores the result in the atomic _status; status() reads it
 * for getInstance, and getPath supplies the object path. Path and instance carry the same fixed
 * InstanceID, so the one collection keeps its identity across runs.
 */
#include "ORN_SensorCollection.h"

#include "ORN_NumericSensor.h"
#include "framework/CimArrays.h"
#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_SensorCollection";
constexpr const char* kInstanceID = "VTQ:ORN_SensorCollection-1";
constexpr const char* kCaption = "Temperature Sensor Collection";
}  // namespace

ORN_SensorCollection::ORN_SensorCollection(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _log(logger) {
    _log.appendLogSource(":");
    _log.appendLogSource(kClassName);
    _log.info("cxtor()");
}

ORN_SensorCollection::~ORN_SensorCollection() { _log.info("dxtor()"); }

CmpiCpp::CmpiName ORN_SensorCollection::getClassName() { return CmpiCpp::CmpiName(kClassName); }

CmpiCpp::CmpiObjectPath ORN_SensorCollection::getPath() {
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(providerBroker(), _nameSpace, kClassName);
    path.setHost(ORNUtil::getHostName());
    path.addKey("InstanceID", kInstanceID);
    return path;
}

CmpiCpp::CmpiInstance ORN_SensorCollection::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path());
    // Read once, so the number and both texts agree even when manageDynamic stores a new status
    // meanwhile.
    const operationalStatus s = status();
    const std::string text = ORN_NumericSensor::collectionStatusText(s);
    instance.addProperty("InstanceID", kInstanceID);
    instance.addProperty("Caption", kCaption);
    instance.addProperty("ElementName", kCaption);
    instance.addProperty("GroupOperationalStatus", uint16Array({static_cast<uint16_t>(s)}));
    instance.addProperty("Description", "This is a collection of temperature sensors. " + text);
    instance.addProperty("GroupStatusDescriptions", stringArray({text}));
    return instance;
}

void ORN_SensorCollection::manageDynamic(const std::vector<operationalStatus>& statuses) {
    _log.info("manageDynamic()");
    // The fold stays in a local because storing inside the loop would briefly show OK before a bad
    // sensor is reached; statuses 2, 6 end as 6.
    operationalStatus worst = OPSTATUS_OK;
    for (operationalStatus s : statuses) worst = updateWorst(worst, s);
    _status.store(worst);
}

}  // namespace ORN
