// What the Ethernet element classes share: the namespace, a logger of their own (":" and the
// class name appended), the class name, paths on the local host, the "VTQ:" ids and the status
// triple every status-bearing class reports.
#pragma once

#include "framework/ClassElement.h"
#include "framework/OperationalStatus.h"
#include "logcore/Logger.h"
#include "nicadapter/EthernetAdapterDataObject.h"

#include "framework/CimArrays.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ORN {

// "VTQ:" + class name + ":" + number.
std::string ethernetUniqueId(const char* className, int number);
// The text without any ":" (MAC addresses as the classes show them).
std::string withoutColons(std::string text);

class EthernetElement : public ClassElement {
protected:
    EthernetElement(Logger& logger, const std::string& nameSpace, const char* className);

    // CreationClassName, SystemCreationClassName, SystemName, then `key` = `value`.
    CmpiCpp::CmpiObjectPath systemElementPath(const char* key, const std::string& value) const;
    // Those four keys as properties, in the same order.
    void addSystemElementKeys(CmpiCpp::CmpiInstance& instance, const char* key, const std::string& value) const;
    // HealthState, OperationalStatus {status}, StatusDescriptions {text of status}.
    static void addStatus(CmpiCpp::CmpiInstance& instance, operationalStatus status);
};

// The per-adapter classes: the adapter number of the build and an own copy of the adapter record.
class EthernetAdapterElement : public EthernetElement {
protected:
    EthernetAdapterElement(Logger& logger, const std::string& nameSpace, const char* className, int adapterNumber,
                           const EthernetAdapterDataObject& adapter)
        : EthernetElement(logger, nameSpace, className), _adapterNumber(adapterNumber), _adapter(adapter) {}

    // The adapter's model text, "" when unavailable.
    std::string model() const;

    const int _adapterNumber;
    const EthernetAdapterDataObject _adapter;
};

}  // namespace ORN
