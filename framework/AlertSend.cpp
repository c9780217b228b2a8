#include "AlertSend.h"

#include "ORNUtil.h"

#include <CmpiCpp/CmpiMBService.h>
#include <CmpiCpp/CmpiStatus.h>

namespace ORN {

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

void deliverAlert(Logger& logger, const CmpiCpp::CmpiContext& ctx, const std::string& nameSpace,
                  const CmpiCpp::CmpiInstance& instance) {
    try {
        CmpiCpp::CmpiMBService mb(CmpiCpp::CmpiBroker(ORNUtil::getBroker()), logger);
        mb.deliverIndication(ctx, nameSpace, instance);
    } catch (const CmpiCpp::CmpiStatus& status) {
        logger.error("indication send failure: %s", status.str().c_str());
    }
}

}  // namespace ORN
