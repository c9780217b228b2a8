#include "MPIndication.h"

#include "framework/AlertSend.h"
#include "framework/ORNUtil.h"
#include "framework/TrapVarbind.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {
constexpr const char* kIndicationClass = "ORN_MPIndication";
constexpr size_t kIndicationOIDs = 4;
constexpr int kTrapFlags = 8;
}  // namespace

MPIndication::MPIndication(Logger& logger, const std::string& nameSpace) : _nameSpace(nameSpace), _log(logger) {
    _log.appendLogSource(":");
    _log.appendLogSource(kIndicationClass);
    _log.info("cxtor");
    _log.info("Creating ORN_MPIndication Indication DB");
    _db = std::make_unique<IndicationDB>(_log, kIndicationClass);
}

MPIndication::~MPIndication() { _log.info("dxtor"); }

unsigned int MPIndication::trapFor(int eventId) {
    switch (eventId) {
    case kLoginThresholdExceeded: return 9003;
    case kSelfTestError: return 9005;
    case kInterfaceError: return 9006;
    default: return 0;
    }
}

std::vector<uint32_t> MPIndication::valueOidFor(int eventId) {
    switch (eventId) {
    case kLoginThresholdExceeded: return {9, 2, 2, 14};
    case kSelfTestError: return {9, 2, 2, 9};
    default: return {};
    }
}

void MPIndication::sendIndication(int eventId, const std::string& elementPath, const std::string& detail,
                                  const CmpiCpp::CmpiContext& ctx, int value) {
    _log.info("sendIndication Event: %d", eventId);
    IndDBRec record;
    if (_db->getRecord(eventId, record) != 0) {
        _log.info("No DB record for EventID: %d", eventId);
        return;
    }
    VTAlertIndication alert(_log, kIndicationClass, _nameSpace, record.getPerceivedSeverity());
    std::string description = record.getDescription();
    std::string summary = record.getSummary();
    if (eventId == kHeartbeat) {
        summary += std::to_string(alert.getId());
    } else {
        if (!detail.empty()) description += "(" + detail + ")";
        alert.setAlertingManagedElement(elementPath);
        alert.setAlertingElementFormat(2);
    }
    if (eventId == kPolicyChanged) alert.setOtherEventCategory(record.getOtherEventCategory());
    applyAlertRecord(alert, record, description, summary, ctx);

    CmpiCpp::CmpiInstance instance = alert.getInstance();
    const unsigned int trap = trapFor(eventId);
    if (trap == 0) {
        instance.addProperty("IndicationOIDs", makeNoTrapIndicationOIDs(kIndicationOIDs));
    } else {
        TrapBindings bindings(instance);
        bindings.addHeader(trap, kTrapFlags);
        std::string valueOid = "-1";
        const std::vector<uint32_t> suffix = valueOidFor(eventId);
        if (!suffix.empty()) {
            const TrapOid oid = enterpriseOid(suffix);
            bindings.addInteger("varbind3", oid, value);
            valueOid = oidToString(oid);
        }
        instance.addProperty("IndicationOIDs",
                             makeIndicationOIDs(kIndicationOIDs, {oidToString(trapIdOid(trap)), "", "", valueOid}));
        passTrap(_log, trap, bindings.bindings());
    }
    deliverAlert(_log, ctx, _nameSpace, instance);
}

void sendMPEvents(Logger& logger, const std::vector<MPEvent>& events, const CmpiCpp::CmpiContext& ctx) {
    if (events.empty()) return;
    MPIndication sender(logger, kNamespace);
    for (const MPEvent& e : events) sender.send(e, ctx);
}

}  // namespace ORN
