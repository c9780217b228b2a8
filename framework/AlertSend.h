// The steps every alert sender shares once it has its catalogue record: the record's texts and
// codes on the alert, the trap handed to the management processor, and the delivery through the
// object manager. Failures of the trap or the delivery are logged and never thrown.
#pragma once

#include "VTAlertIndication.h"
#include "catalogue/IndicationDB.h"
#include "logcore/Logger.h"
#include "mpadapter/MPMRATLIF.h"
#include "mpadapter/varbind.h"

#include <CmpiCpp/CmpiContext.h>
#include <CmpiCpp/CmpiInstance.h>

#include <string>
#include <vector>

namespace ORN {

// Description, EventID, AlertType, ProviderName, RecommendedActions, SystemCreationClassName
// ("ORN_ComputerSystem"), Summary, EventCategory, ProbableCause and its description, then the
// network addresses.
void applyAlertRecord(VTAlertIndication& alert, const IndDBRec& record, const std::string& description,
                      const std::string& summary, const CmpiCpp::CmpiContext& ctx);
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
