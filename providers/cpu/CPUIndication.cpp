/*
 * Builds one alert per call from the catalogue record of the event id and delivers it to the
 * object manager. The alert object is filled first and then turned into a CMPI instance, to which
 * the trap properties are added directly. Whatever is set on the alert must therefore come before
 * that conversion.
 */
#include "CPUIndication.h"

#include "ORN_Processor.h"
#include "framework/AlertSend.h"
#include "framework/TrapVarbind.h"
#include "physloc/ORNPhysloc.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {

constexpr const char* kIndicationClass = "ORN_CPUIndication";
constexpr int kHeartbeat = 100;
constexpr int kPredictedFailure = 3;
constexpr unsigned int kTrapId = 1001;
constexpr int kTrapFlags = 12;
constexpr size_t kIndicationOIDs = 5;

}  // namespace

CPUIndication::CPUIndication(Logger& logger, const std::string& nameSpace)
    : AlertSender(logger, nameSpace, kIndicationClass, "CPU") {}

void CPUIndication::sendIndication(int eventId, int detail, const std::string& alertingElement,
                                   const CmpiCpp::CmpiContext& context, const ORN_Processor* processor) {
    IndDBRec record;
    // An event id without a record ends the call here, with nothing logged or delivered.
    if (!findRecord(eventId, record)) return;
    _log.info("Send cpu indication: %d", eventId);
    VTAlertIndication alert = newAlert(record);
    applyEventRecord(alert, record, eventId == kHeartbeat, std::to_string(detail), alertingElement, context);

    // Both stay 0 without a processor, and an event 3 sent that way would carry slot 0 and
    // variables ending in 0.
    unsigned int n = 0;
    int slot = 0;
    if (processor) {
        n = processor->procNumber();
        const physloc_t where = processor->location();
        slot = where.byte[2];
        if (ORNPhysloc::isTorvaZindle()) {
            const std::string text = ORNPhysloc::physlocToHWLocation(where);
            if (!text.empty()) alert.setHWPhysicalLocation(text);
        }
    }

    // From here on only the instance counts, as later changes to the alert would not reach it.
    CmpiCpp::CmpiInstance instance = alert.getInstance();
    if (eventId == kPredictedFailure) {
        // The trap's bindings become properties of the alert; the bindings themselves go nowhere.
        TrapBindings bindings(instance);
        bindings.addHeader(kTrapId, kTrapFlags);
        instance.addProperty("nrvSeCpuSlot", static_cast<CMPISint32>(slot));
        instance.addProperty("nrvSeCpuSocketNumber", static_cast<CMPISint32>(0));
        // The processor number is the last part of both variable identifiers: number 1 ends them
        // in 2, 1 and 9, 1.
        instance.addProperty("IndicationOIDs",
                             makeIndicationOIDs(kIndicationOIDs, {oidToString(trapIdOid(kTrapId)), "", "",
                                                                  oidToString(enterpriseOid({1, 2, 2, 1, 1, 2, n})),
                                                                  oidToString(enterpriseOid({1, 2, 2, 1, 1, 9, n}))}));
    } else {
        instance.addProperty("IndicationOIDs", makeNoTrapIndicationOIDs(kIndicationOIDs));
    }

    deliverAlert(_log, context, _nameSpace, instance);
}

}  // namespace ORN
