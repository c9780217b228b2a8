#include "MemoryIndication.h"

#include "framework/ORNUtil.h"
#include "framework/TrapVarbind.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {

constexpr const char* kIndicationClass = "ORN_MemoryIndication";
constexpr int kHeartbeat = 100;
constexpr size_t kIndicationOIDs = 8;

// Board and module index of a module's trap: the board byte (0 for the mainboard) and the socket
// byte of its location; both 0 without a module or a location.
void moduleIndexes(const MemoryMRAMemModuleSlotObject* module, uint32_t& board, uint32_t& socket) {
    board = socket = 0;
    physloc_t loc;
    if (!module || module->getPhysLoc(loc) != 0) return;
    board = loc.byte[3] == 0xFF ? 0 : loc.byte[3];
    socket = loc.byte[2];
}

}  // namespace

MemoryIndication::MemoryIndication(Logger& logger, const std::string& nameSpace)
    : AlertSender(logger, nameSpace, kIndicationClass, "Memory") {}

unsigned int MemoryIndication::trapFor(int eventId) {
    switch (eventId) {
    case 1: return 6056;
    case 3: return 2005;
    case 4: return 2006;
    default: return 0;
    }
}

int MemoryIndication::trapFlags(unsigned int trap) { return trap == 2006 ? 8 : 12; }

void MemoryIndication::sendIndication(int eventId, const std::string& pathText, const std::string& elementText,
                                      const CmpiCpp::CmpiContext& context,
                                      const MemoryMRAMemModuleSlotObject* module) {
    IndDBRec record;
    if (!findRecord(eventId, record)) return;
    _log.info("Send memory indication: %d", eventId);
    VTAlertIndication alert = newAlert(record);
    // The parentheses stay even around an empty element text.
    applyEventRecord(alert, record, eventId == kHeartbeat, "(" + elementText + ")", pathText, context);

    CmpiCpp::CmpiInstance instance = alert.getInstance();
    const unsigned int trap = trapFor(eventId);
    if (trap == 0) {
        instance.addProperty("IndicationOIDs", makeNoTrapIndicationOIDs(kIndicationOIDs));
    } else {
        if (trap == 6056)
            _log.info("MemoryFailed, MemoryError trap...");
        else if (trap == 2005)
            _log.info("MemoryRedundancyDegraded trap...");
        else
            _log.info("MemoryRedundancyRestored trap...");
        TrapBindings bindings(instance);
        bindings.addHeader(trap, trapFlags(trap));
        std::vector<std::string> oids = {oidToString(trapIdOid(trap)), "", ""};
        if (trap == 6056) {
            uint32_t b, m;
            moduleIndexes(module, b, m);
            std::string part;
            uint64_t megabytes = 0;
            if (module && module->getPartNumber(part) != 0) part.clear();
            if (!module || module->getCapacity(megabytes) != 0) megabytes = 0;
            const TrapOid boardOid = enterpriseOid({6, 2, 14, 11, 1, 1, b, m});
            const TrapOid moduleOid = enterpriseOid({6, 2, 14, 11, 1, 2, b, m});
            const TrapOid partOid = enterpriseOid({6, 2, 14, 11, 1, 3, b, m});
            const TrapOid sizeOid = enterpriseOid({2, 2, 4, 5, 1, 3, b, m});
            const TrapOid systemIdOid = enterpriseOid({2, 2, 4, 17});
            bindings.addInteger("nrvHeResMemBoardIndex", boardOid, static_cast<int32_t>(b));
            bindings.addInteger("nrvHeResMemModuleIndex", moduleOid, static_cast<int32_t>(m));
            bindings.addOctetString("nrvHeResMemModuleSparePartNo", partOid, part);
            // Kilobytes, its low 32 bits, as the trap's integer carries it.
            bindings.addInteger("nrvSiMemModuleSize", sizeOid,
                                static_cast<int32_t>(static_cast<uint32_t>(megabytes * 1024)));
            bindings.addOctetString("nrvSiServerSystemId", systemIdOid, ORNUtil::getServerSystemId(_log));
            for (const TrapOid* oid : {&boardOid, &moduleOid, &partOid, &sizeOid, &systemIdOid})
                oids.push_back(oidToString(*oid));
        } else {
            const TrapOid errorIndexOid = enterpriseOid({2, 2, 4, 14});
            bindings.addInteger("nrvSiMemErrorIndex", errorIndexOid, 65535);
            oids.push_back(oidToString(errorIndexOid));
            oids.insert(oids.end(), 4, "-1");
        }
        instance.addProperty("IndicationOIDs", makeIndicationOIDs(kIndicationOIDs, oids));
        passTrap(_log, trap, bindings.bindings());
    }

    deliverAlert(_log, context, _nameSpace, instance);
}

}  // namespace ORN
