/*
 * Carries out the steps alert senders share. A sender's constructor opens the event catalogue; for
 * an event, findRecord fetches the record, newAlert makes the alert, one of the apply functions
 * fills it and deliverAlert sends it. A missing record is reported by a false return, a refused
 * delivery only in the log.
 */
#include "AlertSend.h"

#include "CimValues.h"
#include "ORNUtil.h"

#include <CmpiCpp/CmpiMBService.h>
#include <CmpiCpp/CmpiStatus.h>

namespace ORN {

AlertSender::AlertSender(Logger& logger, const std::string& nameSpace, const char* alertClass,
                         const char* catalogueName)
    : AlertSender(logger, nameSpace, alertClass,
                  CreatingLine{std::string("Creating ") + catalogueName + " Indication DB"}) {}

// alertClass is kept as a pointer, so its text must outlive the sender, as a string literal does.
AlertSender::AlertSender(Logger& logger, const std::string& nameSpace, const char* alertClass, CreatingLine line)
    : _nameSpace(nameSpace), _log(classLogger(logger, alertClass)), _alertClass(alertClass) {
    _log.info("cxtor");
    _log.info("%s", line.text.c_str());
    // Created in the body so that the log lines above come before the catalogue is opened.
    _db = std::make_unique<IndicationDB>(_log, alertClass);
}

AlertSender::~AlertSender() { _log.info("dxtor"); }

// Any result but 0 counts as not found; use the record only after true.
bool AlertSender::findRecord(int eventId, IndDBRec& record) {
    if (_db->getRecord(eventId, record) == 0) return true;
    _log.info("No DB record for EventID: %d", eventId);
    return false;
}

VTAlertIndication AlertSender::newAlert(const IndDBRec& record) {
    return VTAlertIndication(_log, _alertClass, _nameSpace, record.getPerceivedSeverity());
}

// Description and summary are passed in because callers may have extended the record's own texts.
void applyAlertRecord(VTAlertIndication& alert, const IndDBRec& record, const std::string& description,
                      const std::string& summary, const CmpiCpp::CmpiContext& ctx) {
    alert.setDescription(description);
    alert.setEventID(record.getEventID());
    alert.setAlertType(record.getAlertType());
    alert.setProviderName(record.getProviderName());
    alert.setRecommendedActions(record.getRecommendedActions());
    alert.setSystemCreationClassName(kComputerSystemClass);
    alert.setSummary(summary);
    alert.setEventCategory(static_cast<int>(record.getEventCategory()));
    alert.setProbableCause(record.getProbableCause());
    alert.setProbableCauseDescription(record.getProbableCauseDescription());
    alert.setNetworkIPAddress(ctx);
}

void applyEventRecord(VTAlertIndication& alert, const IndDBRec& record, bool heartbeat, const std::string& detail,
                      const std::string& elementPath, const CmpiCpp::CmpiContext& ctx) {
    // Works on copies, leaving the record unchanged. Nothing is put between text and suffix: "Beat
    // " with alert id 7 becomes "Beat 7".
    std::string description = record.getDescription();
    std::string summary = record.getSummary();
    if (heartbeat) {
        summary += std::to_string(alert.getId());
    } else {
        description += detail;
        alert.setAlertingManagedElement(elementPath);
        alert.setAlertingElementFormat(2);
    }
    applyAlertRecord(alert, record, description, summary, ctx);
}

// Empty text gives no "()", so it can be appended unconditionally.
std::string parenthesized(const std::string& text) { return text.empty() ? std::string() : "(" + text + ")"; }

void deliverAlert(Logger& logger, const CmpiCpp::CmpiContext& ctx, const std::string& nameSpace,
                  const CmpiCpp::CmpiInstance& instance) {
    // The service is created inside the try, so a CmpiStatus thrown there is logged too.
    try {
        CmpiCpp::CmpiMBService mb(CmpiCpp::CmpiBroker(ORNUtil::getBroker()), logger);
        mb.deliverIndication(ctx, nameSpace, instance);
    } catch (const CmpiCpp::CmpiStatus& status) {
        logger.error("indication send failure: %s", status.str().c_str());
    }
}

}  // namespace ORN
