#include "VTAlertIndication.h"

#include "CimArrays.h"

#include "enclosureadapter/BladeMRA.h"
#include "CmpiCpp.h"
#include "systemadapter/ComputerSystemMRA.h"
#include "ORNUtil.h"

#include <memory>
#include <sstream>

using namespace CmpiCpp;

namespace ORN {

namespace {

void addTextIfSet(CmpiInstance& instance, const char* name, const std::string& value) {
    if (!value.empty()) instance.addProperty(name, value);
}

void addArrayIfSet(CmpiInstance& instance, const char* name, const std::vector<std::string>& values) {
    if (!values.front().empty()) instance.addProperty(name, stringArray(values));
}

std::string floatText(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

VTAlertIndication::VTAlertIndication(Logger& logger, const std::string& className, const std::string& nameSpace,
                                     int perceivedSeverity)
    : CIMAlertIndication(logger, className, nameSpace, perceivedSeverity) {
    _log.info("VTAlertIndication cxtor()");
}

VTAlertIndication::~VTAlertIndication() = default;

void VTAlertIndication::setTemperatureVariables(float critical, float fatal) {
    _temperatureVariables = true;
    _upperThresholdCritical = critical;
    _upperThresholdFatal = fatal;
}

void VTAlertIndication::setNetworkIPAddress(const CmpiContext& context) {
    _networkAddresses.clear();
    try {
        const CmpiBroker broker(ORNUtil::getBroker());
        CmpiObjectPath endpoints = makeCmpiObjectPath(broker, kNamespace, "VT_IPProtocolEndpoint");
        CmpiMBService mb(broker, _log);
        CmpiEnumeration e = mb.enumInstances(context, endpoints, nullptr);
        while (e.hasNext()) {
            CmpiInstance endpoint = e.getNext().getInstance();
            const CMPIUint16 type = endpoint.getProperty("ProtocolIFType").getUint16();
            if (type == 4096) _networkAddresses.push_back(endpoint.getProperty("IPv4Address").str());
            if (type == 4097) _networkAddresses.push_back(endpoint.getProperty("IPv6Address").str());
        }
    } catch (const CmpiStatus& status) {
        _log.error("%s: caught CmpiStatus exception: %s", "setNetworkIPAddress", status.str().c_str());
        _networkAddresses.clear();
    } catch (...) {
        _log.error("%s: caught unknown exception", "setNetworkIPAddress");
        _networkAddresses.clear();
    }
}

void VTAlertIndication::addProperties(CmpiInstance& instance) {
    _log.info("VTAlertIndication.addProperties()");
    instance.addProperty("Summary", _summary);
    instance.addProperty("EventCategory", static_cast<CMPIUint32>(_eventCategory));
    addTextIfSet(instance, "OtherEventCategory", _otherEventCategory);
    instance.addProperty("ProbableCause", static_cast<CMPIUint16>(_probableCause));
    instance.addProperty("ProbableCauseDescription", _probableCauseDescription);
    instance.addProperty("ProviderVersion", kProviderVersion);
    if (_eventSubCategory != 0) instance.addProperty("EventSubCategory", static_cast<CMPIUint32>(_eventSubCategory));
    if (!_networkAddresses.empty()) instance.addProperty("NetworkAddresses", stringArray(_networkAddresses));
    if (_temperatureVariables) {
        instance.addProperty("VariableNames", stringArray({"UpperThresholdCritical", "UpperThresholdFatal"}));
        instance.addProperty("VariableTypes", uint16Array({9, 9}));
        instance.addProperty("VariableValues",
                             stringArray({floatText(_upperThresholdCritical), floatText(_upperThresholdFatal)}));
    }

    addArrayIfSet(instance, "HWLogicalLocation", {_hwLogicalLocation});
    addTextIfSet(instance, "HWPhysicalLocation", _hwPhysicalLocation);
    addArrayIfSet(instance, "HWFirmwareVersion", {_hwFirmwareVersion, ""});
    addTextIfSet(instance, "HWManufacturer", _hwManufacturer);
    addArrayIfSet(instance, "HWSerialNumber", {_hwSerialNumber, ""});
    addTextIfSet(instance, "HWPartNumber", _hwPartNumber);
    addTextIfSet(instance, "DeviceModel", _deviceModel);
    addArrayIfSet(instance, "DeviceControllerLogicalLocation", {_deviceControllerLogicalLocation});

    // The system's identity, read afresh for every alert.
    std::unique_ptr<ComputerSystemMRA> system(computerSystemMRAFactory(_log));
    if (!system) {
        _log.error("failed to _computerSystemMRA::getFirstData()");
    } else {
        ComputerSystemMRADataObject data(_log);
        if (system->getFirstData(false, data) == 0) {
            operatingSystemEnum os;
            CMPIUint16 osType = 0;
            if (data.getOSType(os) == 0) osType = os == 1 ? 39 : os == 2 ? 36 : 0;
            instance.addProperty("OSType", osType);
            std::string text;
            if (data.getHostOSVersion(text) == 0) instance.addProperty("OSVersion", text);
            if (data.getBiosVersion(_systemFirmwareVersion) == 0)
                instance.addProperty("SystemFirmwareVersion", stringArray({_systemFirmwareVersion}));
            if (data.getSystemSerialNumber(text) == 0) instance.addProperty("SystemSerialNumber", text);
            if (data.getSystemVirtualSerialNumber(text) == 0 && !text.empty())
                instance.addProperty("SystemVirtualSerialNumber", stringArray({text}));
            if (data.getSystemProductID(text) == 0) instance.addProperty("SystemProductID", text);
            if (data.getSystemProductName(text) == 0) instance.addProperty("SystemModel", text);
            if (data.getSystemUUID(text) == 0) instance.addProperty("SystemGUID", text);
            if (data.getSystemVirtualUUID(text) == 0 && !text.empty())
                instance.addProperty("SystemVirtualUUID", stringArray({text}));
            if (data.getSolutionName(text) == 0 && !text.empty()) instance.addProperty("SolutionProductModel", text);
        }
    }

    std::unique_ptr<BladeMRA> blade(BladeMRAFactory(_log));
    if (!blade) {
        _log.error("failed to _BladeMRA::getFirstData()");
    } else {
        BladeMRADataObject data(_log);
        if (blade->getEnclosureData(&data) == 0 && data.isBlade()) {
            if (!data.isKestroServer()) _impactedDomain = 3;
            std::string text;
            if (data.getEnclosureName(text) == 0) instance.addProperty("EnclosureName", text);
            if (data.getRackName(text) == 0) instance.addProperty("RackName", text);
            if (data.getRackUUID(text) == 0) instance.addProperty("RackUUID", text);
        }
    }

    instance.addProperty("ImpactedDomain", static_cast<CMPIUint16>(_impactedDomain));
}

CmpiInstance VTAlertIndication::getInstance() {
    CmpiInstance instance = makeCmpiInstance(CmpiBroker(ORNUtil::getBroker()), getPath());
    CIMIndication::addProperties(instance);
    CIMAlertIndication::addProperties(instance);
    VTAlertIndication::addProperties(instance);
    return instance;
}

}  // namespace ORN
