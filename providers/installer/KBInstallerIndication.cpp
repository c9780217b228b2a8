#include "KBInstallerIndication.h"

namespace ORN {

KBInstallerIndication::KBInstallerIndication(Logger& logger, const std::string& nameSpace)
    : AlertSender(logger, nameSpace, "ORN_KBInstallerIndication", "KBInstaller") {}

void KBInstallerIndication::sendIndication(int eventId, const std::string& element, const CmpiCpp::CmpiContext& ctx) {
    IndDBRec record;
    if (!findRecord(eventId, record)) return;
    _log.info("Send KB Installer indication: %d", eventId);
    VTAlertIndication alert = newAlert(record);
    std::string summary = record.getSummary();
    if (eventId == kHeartbeat) summary += std::to_string(alert.getId());
    alert.setAlertingManagedElement(element);
    alert.setAlertingElementFormat(2);
    applyAlertRecord(alert, record, record.getDescription(), summary, ctx);
    const CmpiCpp::CmpiInstance instance = alert.getInstance();
    _log.info("Sending indication %d", static_cast<int>(alert.getId()));
    deliverAlert(_log, ctx, _nameSpace, instance);
}

}  // namespace ORN
