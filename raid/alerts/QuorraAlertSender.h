// What the six RAID alert senders share: the catalogue and logger of their class (AlertSender),
// the alerting element, the controller texts of the two controller senders, the variable
// properties and the trap step (bindings after the header, IndicationOIDs, pass-through).
#pragma once

#include "framework/AlertSend.h"
#include "framework/TrapVarbind.h"

#include <CmpiCpp/CmpiContext.h>
#include <CmpiCpp/CmpiInstance.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ORN {

// An OID sub-identifier from a signed index: the callers' -1 box or bay wraps as unsigned, the
// trap sends it as it is.
inline uint32_t subId(int value) { return static_cast<uint32_t>(value); }

// What the two controller senders report of the controller alike: its texts (empty where they
// cannot be read), the failure description (the check's kind text), the cache size in bytes and
// the controller's path text.
struct ControllerAlert {
    std::string firmwareVersion;
    std::string hwLocation;
    std::string manufacturer;
    std::string serialNumber;
    std::string model;
    std::string failureDescription;
    uint32_t cacheSize = 0;
    std::string cacheSerialNumber;
    std::string elementPath;
};

class QuorraAlertSender : protected AlertSender {
protected:
    QuorraAlertSender(Logger& logger, const std::string& nameSpace, const char* alertClass, const char* catalogueName);
    QuorraAlertSender(Logger& logger, const std::string& nameSpace, const char* alertClass, CreatingLine line);

    // The record and the "Send ..." line; false when the catalogue has no record.
    bool begin(int eventId, const char* sendLine, IndDBRec& record);
    // The controller alert's instance: AlertingManagedElement (when `withElement` and the path is
    // not empty), HWLogicalLocation, HWFirmwareVersion and HWSerialNumber ("Quorra Controller:"
    // before the value), HWManufacturer and DeviceModel, each when not empty; the record's texts
    // (the Summary followed by the alert's number when `numberedSummary`); then the variables
    // FailureDescription, CacheSizeTotal (bytes) and CacheSerialNumber.
    CmpiCpp::CmpiInstance controllerAlertInstance(const IndDBRec& record, const ControllerAlert& a, bool withElement,
                                                  bool numberedSummary, const CmpiCpp::CmpiContext& ctx);

    // With a trap (non-zero): the header and the class bindings `fill` adds, IndicationOIDs of
    // `oidCount` elements (the trap's OID, two empty texts, the class bindings' OIDs, each of
    // `unset` replaced by "-1"), `beforePass` logged, the pass-through, `afterPass` logged. Without one:
    // IndicationOIDs with "-1" alone. The alert is then delivered.
    void finish(CmpiCpp::CmpiInstance& instance, unsigned int trap, int flags, size_t oidCount,
                const std::function<void(TrapBindings&)>& fill, const CmpiCpp::CmpiContext& ctx,
                const std::vector<size_t>& unset = {}, const char* beforePass = nullptr,
                const char* afterPass = nullptr);
};

// AlertingManagedElement and its format 2, when the path is not empty.
void setAlertingElement(VTAlertIndication& alert, const std::string& path);
// VariableNames, VariableTypes and VariableValues.
void addAlertVariables(CmpiCpp::CmpiInstance& instance, const std::vector<std::string>& names,
                       const std::vector<uint16_t>& types, const std::vector<std::string>& values);

// The row of an event in a sender's table of rows with an `event` field; null when none.
template <class Row, size_t N>
const Row* rowOf(const Row (&rows)[N], int eventId) {
    for (const Row& r : rows)
        if (r.event == eventId) return &r;
    return nullptr;
}

}  // namespace ORN
