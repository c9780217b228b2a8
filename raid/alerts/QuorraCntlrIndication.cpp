/*
 * Sends the status alert of a controller: the event's row picks the trap, flags and board status,
 * the base class builds the instance, and finish() adds the two bindings and delivers it.
 */
#include "QuorraCntlrIndication.h"

namespace ORN {

namespace {

constexpr const char* kIndicationClass = "ORN_QuorraCntlrIndication";
constexpr unsigned int kTrap = 3015;
constexpr size_t kIndicationOIDs = 5;

struct EventRow {
    int event;
    int flags;
    int boardStatus;
};
// Event 2, for example, sends flags 16 and board status 3.
constexpr EventRow kEvents[] = {{1, 8, 2}, {2, 16, 3}};

}  // namespace

QuorraCntlrIndication::QuorraCntlrIndication(Logger& logger, const std::string& nameSpace)
    : QuorraAlertSender(logger, nameSpace, kIndicationClass, "Quorra") {}

void QuorraCntlrIndication::sendControllerIndication(int eventId, int controllerNumber, int pciSlot,
                                                     const ControllerAlert& alert, const CmpiCpp::CmpiContext& ctx) {
    IndDBRec record;
    if (!begin(eventId, "Send Quorra indication: %d", record)) return;
    CmpiCpp::CmpiInstance instance = controllerAlertInstance(record, alert, true, false, ctx);
    const EventRow* row = rowOf(kEvents, eventId);
    const uint32_t c = subId(controllerNumber);
    // An event without a row gets trap 0, so the lambda, which reads `row`, doesn't run. The five
    // OIDs are three leading elements and two bindings.
    finish(instance, row ? kTrap : 0, row ? row->flags : 16, kIndicationOIDs, [&](TrapBindings& b) {
        b.addInteger("nrvDaCtrlrSlot", enterpriseOid({3, 2, 2, 1, 1, 5, c}), pciSlot);
        b.addInteger("nrvDaCtrlrBoardStatus", enterpriseOid({3, 2, 2, 1, 1, 10, c}), row->boardStatus);
    }, ctx);
}

}  // namespace ORN
