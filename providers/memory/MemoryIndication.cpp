#include "MemoryIndication.h"

#include "framework/ORNUtil.h"
#include "framework/TrapVarbind.h"
#include "framework/VTAlertIndication.h"
#include "mpadapter/MPMRATLIF.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiMBService.h>
#include <CmpiCpp/CmpiStatus.h>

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

MemoryIndication::MemoryIndication(Logger& logger, const std::string& nameSpace) : _nameSpace(nameSpace), _log(logger) {
    _log.appendLogSource(":");
    _log.appendLogSource(kIndicationClass);
    _log.info("cxtor");
    _log.info("Creating Memory Indication DB");
    _db = std::make_unique<IndicationDB>(_log, kIndicationClass);
}

MemoryIndication::~MemoryIndication() { _log.info("dxtor"); }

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
    if (_db->getRecord(eventId, record) != 0) {
        _log.info("No DB record for EventID: %d", eventId);
        return;
    }
    _log.info("Send memory indication: %d", eventId);
    VTAlertIndication alert(_log, kIndicationClass, _nameSpace, record.getPerceivedSeverity());

    std::string description = record.getDescription();
    std::string summary = record.getSummary();
    if (eventId == kHeartbeat) {
        summary += std::to_string(alert.getId());
    } else {
        description += "(" + elementText + ")";
        alert.setAlertingManagedElement(pathText);
        alert.setAlertingElementFormat(2);
    }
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
    alert.setNetworkIPAddress(context);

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
        MPMRATLIF mp(_log);
        _log.info("calling sentSnmpTrapPassThrough pass the trap %d to Ovo", static_cast<int>(trap));
        if (mp.sentSnmpTrapPassThrough(trap, bindings.bindings()) == 0)
            _log.info("Sent snmp trap to Ovo %d", static_cast<int>(trap));
        else
            _log.info("Failed sending snmp trap to Ovo %d", static_cast<int>(trap));
    }

    try {
        CmpiCpp::CmpiMBService mb(CmpiCpp::CmpiBroker(ORNUtil::getBroker()), _log);
        mb.deliverIndication(context, _nameSpace, instance);
    } catch (const CmpiCpp::CmpiStatus& status) {
        _log.error("indication send failure: %s", status.str().c_str());
    }
}

}  // namespace ORN
