// The steps every alert sender shares: its catalogue and logger, the event's record and alert, the
// record's texts and codes on the alert, the trap handed to the management processor, and the
// delivery through the object manager. Failures of the trap or the delivery are logged and never
// thrown.
#pragma once

#include "VTAlertIndication.h"
#include "catalogue/IndicationDB.h"
#include "logcore/Logger.h"
#include "mpadapter/MPMRATLIF.h"
#include "mpadapter/varbind.h"

#include <CmpiCpp/CmpiContext.h>
#include <CmpiCpp/CmpiInstance.h>

#include <memory>
#include <string>
#include <vector>

namespace ORN {

// What every sender keeps: its namespace, a logger named after its alert class, and the class's
// event catalogue, read when the sender is made. A sender derives from it and adds its trap table
// and event rules.
class AlertSender {
public:
    AlertSender(const AlertSender&) = delete;
    AlertSender& operator=(const AlertSender&) = delete;

protected:
    // catalogueName names the catalogue in the log line "Creating <catalogueName> Indication DB".
    AlertSender(Logger& logger, const std::string& nameSpace, const char* alertClass, const char* catalogueName);
    // A catalogue line of another form, logged as it is.
    struct CreatingLine {
        std::string text;
    };
    AlertSender(Logger& logger, const std::string& nameSpace, const char* alertClass, CreatingLine line);
    ~AlertSender();

    // The event's record; false, logged, when the catalogue has none.
    bool findRecord(int eventId, IndDBRec& record);
    // A new alert of the sender's class with the record's severity.
    VTAlertIndication newAlert(const IndDBRec& record);

    const std::string _nameSpace;
    Logger _log;

private:
    const char* _alertClass;
    std::unique_ptr<IndicationDB> _db;
};

// Description, EventID, AlertType, ProviderName, RecommendedActions, SystemCreationClassName
// ("ORN_ComputerSystem"), Summary, EventCategory, ProbableCause and its description, then the
// network addresses.
void applyAlertRecord(VTAlertIndication& alert, const IndDBRec& record, const std::string& description,
                      const std::string& summary, const CmpiCpp::CmpiContext& ctx);
// The record filled the way most events have it: the heartbeat's Summary ends in the alert's
// number; any other event's Description ends in `detail` and the alert names its element by its
// path (AlertingElementFormat 2).
void applyEventRecord(VTAlertIndication& alert, const IndDBRec& record, bool heartbeat, const std::string& detail,
                      const std::string& elementPath, const CmpiCpp::CmpiContext& ctx);
// `text` in parentheses, or nothing when it is empty.
std::string parenthesized(const std::string& text);
// Hands the trap to the management processor, logging the attempt and its outcome. Inline: the
// channel belongs to the senders' plug-ins, which link the adapter.
inline void passTrap(Logger& logger, unsigned int trapId, const std::vector<varbind>& bindings) {
    MPMRATLIF mp(logger);
    logger.info("calling sentSnmpTrapPassThrough pass the trap %d to Ovo", static_cast<int>(trapId));
    if (mp.sentSnmpTrapPassThrough(trapId, bindings) == 0)
        logger.info("Sent snmp trap to Ovo %d", static_cast<int>(trapId));
    else
        logger.info("Failed sending snmp trap to Ovo %d", static_cast<int>(trapId));
}
// Delivers the alert into the namespace; a refused delivery is logged.
void deliverAlert(Logger& logger, const CmpiCpp::CmpiContext& ctx, const std::string& nameSpace,
                  const CmpiCpp::CmpiInstance& instance);

}  // namespace ORN
