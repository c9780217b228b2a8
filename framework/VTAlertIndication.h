// The maker's alert indication, the one every provider sends: the catalogue texts and codes of
// the event, the faulty part's identity, the host's addresses, the system's identity and its
// enclosure. mp_event_gen passes a qualifying alert on to the enclosure manager.
#pragma once

#include "CIMAlertIndication.h"

#include <string>
#include <vector>

namespace CmpiCpp {
class CmpiContext;
}

namespace ORN {

class VTAlertIndication : public CIMAlertIndication {
public:
    VTAlertIndication(Logger& logger, const std::string& className, const std::string& nameSpace,
                      int perceivedSeverity);
    ~VTAlertIndication() override;

    void setSummary(const std::string& v) { _summary = v; }
    void setEventCategory(int v) { _eventCategory = v; }
    void setEventSubCategory(int v) { _eventSubCategory = v; }
    void setOtherEventCategory(const std::string& v) { _otherEventCategory = v; }
    void setProbableCause(int v) { _probableCause = v; }
    void setProbableCauseDescription(const std::string& v) { _probableCauseDescription = v; }
    void setHWLogicalLocation(const std::string& v) { _hwLogicalLocation = v; }
    void setHWFirmwareVersion(const std::string& v) { _hwFirmwareVersion = v; }
    void setHWManufacturer(const std::string& v) { _hwManufacturer = v; }
    void setHWSerialNumber(const std::string& v) { _hwSerialNumber = v; }
    void setHWPartNumber(const std::string& v) { _hwPartNumber = v; }
    void setDeviceModel(const std::string& v) { _deviceModel = v; }
    void setHWPhysicalLocation(const std::string& v) { _hwPhysicalLocation = v; }
    void setDeviceControllerLogicalLocation(const std::string& v) { _deviceControllerLogicalLocation = v; }

    void setTemperatureVariables(float upperThresholdCritical, float upperThresholdFatal);
    // Replaces the address list with the host's IP addresses, read by an up-call; a failed
    // up-call leaves the list empty.
    void setNetworkIPAddress(const CmpiCpp::CmpiContext& context);

    // Properties 14 to 45 of the alert (summary to impacted domain).
    void addProperties(CmpiCpp::CmpiInstance& instance) override;
    CmpiCpp::CmpiInstance getInstance() override;

    // Passes the alert to the enclosure manager of a Maxtrel server ("MPEventGen"). 0 when it
    // does not qualify, the server is of another line, or the command succeeded; 1 when the
    // controller cannot be opened, memory runs out, the line cannot be built or the command
    // answers an error; the interface error code of the command call otherwise.
    int mp_event_gen();

    // The product id of the Maxtrel line's management controller.
    static constexpr unsigned short kMaxtrelProductId = 4098;

private:
    // The argument line of "MPEventGen"; false (logged as an error) when a required option's
    // value cannot be made one word or even the required options do not fit.
    bool buildEventGenLine(const char* systemGuid, std::string& line);

    std::string _summary = "unknown";
    int _eventCategory = 0;
    std::string _otherEventCategory;
    int _eventSubCategory = 0;
    int _probableCause = 0;
    std::string _probableCauseDescription = "unknown";
    bool _temperatureVariables = false;
    float _upperThresholdCritical = 0;
    float _upperThresholdFatal = 0;
    std::vector<std::string> _networkAddresses;
    std::string _hwLogicalLocation;
    std::string _hwFirmwareVersion;
    std::string _hwManufacturer;
    std::string _hwSerialNumber;
    std::string _hwPartNumber;
    std::string _deviceModel;
    std::string _hwPhysicalLocation;
    std::string _deviceControllerLogicalLocation;
    int _impactedDomain = 4;
    std::string _systemFirmwareVersion;  // filled by getInstance, read by mp_event_gen
};

// The version every alert carries as ProviderVersion and "--PVER".
inline constexpr const char* kProviderVersion = "03.11.00";

}  // namespace ORN
