// ORN_EthernetPort: one port of a network adapter, with its own copy of the port and adapter
// records. Every instance build re-reads the port from the driver. The worker's status check
// (checkStatus) compares the port's status with the stored one and, on a change, stores it and
// hands back the link alert to send; the send itself happens later, outside the provider mutex,
// from the copies the alert carries.
#pragma once

#include "EthernetElement.h"
#include "nicadapter/EthernetPort.h"

#include <optional>

namespace ORN {

class ORN_EthernetPort : public EthernetElement {
public:
    ORN_EthernetPort(Logger& logger, const std::string& nameSpace, int deviceNumber, int controllerNumber,
                     int portIndex, const EthernetAdapterDataObject& adapter);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    // What one link alert needs, copied out of the port so that the send reads nothing of the
    // model, which a request or a rebuild may replace meanwhile.
    struct LinkAlert {
        int event;
        std::string element;      // the port's path text
        std::string description;  // the port's description text
        int index;                // the device number
        EthernetPort port;
        EthernetAdapterDataObject adapter;
    };

    // The status check of one worker run: refresh, compare with the stored status, and on a
    // change store it with the change time. The alert to send when the change is one that alerts,
    // the port is included, ports are monitored and indications are enabled.
    std::optional<LinkAlert> checkStatus(bool& visible, bool indicationsEnabled, bool monitorPorts);

    // The event a status change raises (0: none): 20 activated, 3 restored, 2 lost, 1 failed,
    // 21 deactivated.
    static int transitionEvent(operationalStatus now, operationalStatus before);

    // "Ethernet port " [number " "] "on ethernet controller " controller.
    std::string descriptionText() const;
    int getFilterIndex() const { return _deviceNumber - 1; }
    int deviceNumber() const { return _deviceNumber; }
    bool included() const { return _included; }
    void setIncluded(bool included) { _included = included; }
    operationalStatus storedStatus() const { return _storedStatus; }
    time_t lastChange() const { return _lastChange; }

private:
    bool _included = true;
    const int _deviceNumber;
    const int _controllerNumber;
    bool _firstRequest = true;
    time_t _lastChange = 0;
    operationalStatus _storedStatus = OPSTATUS_UNKNOWN;
    EthernetPort _port;
    const EthernetAdapterDataObject _adapter;
};

}  // namespace ORN
