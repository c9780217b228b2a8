#include "EthernetIndication.h"

#include "framework/AlertSend.h"
#include "framework/CimArrays.h"
#include "framework/ORNUtil.h"
#include "framework/TrapVarbind.h"
#include "mgmtport/mgmtport.h"
#include "physloc/ORNPhysloc.h"

#include <CmpiCpp/CmpiEnumeration.h>
#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiMBService.h>
#include <CmpiCpp/CmpiStatus.h>

namespace ORN {

namespace {

constexpr const char* kIndicationClass = "ORN_EthernetIndication";
constexpr int kHeartbeat = 100;
constexpr int kPolicyChanged = 201;
constexpr size_t kIndicationOIDs = 10;

TrapOid ipAdEntAddrOid() { return {1, 3, 6, 1, 2, 1, 4, 20, 1, 1}; }

}  // namespace

EthernetIndication::EthernetIndication(Logger& logger, const std::string& nameSpace)
    : AlertSender(logger, nameSpace, kIndicationClass, "Ethernet") {}

std::string EthernetIndication::firstHostAddress(const CmpiCpp::CmpiContext& context) {
    try {
        CmpiCpp::CmpiMBService mb(providerBroker(), _log);
        CmpiCpp::CmpiObjectPath cls = CmpiCpp::makeCmpiObjectPath(providerBroker(), _nameSpace, "VT_IPProtocolEndpoint");
        CmpiCpp::CmpiEnumeration e = mb.enumInstances(context, cls, nullptr);
        if (!e.hasNext()) return "";
        CmpiCpp::CmpiInstance first = e.getNext().getInstance();
        const uint16_t type = first.getProperty("ProtocolIFType").getUint16();
        if (type == 4096) return first.getProperty("IPv4Address").getString();
        if (type == 4097) return first.getProperty("IPv6Address").getString();
    } catch (const CmpiCpp::CmpiStatus& status) {
        _log.error("%s: caught CmpiStatus exception: %s", "sendIndication", status.str().c_str());
    } catch (...) {
        _log.error("%s: caught unknown exception", "sendIndication");
    }
    return "";
}

void EthernetIndication::sendIndication(int eventId, const std::string& element, const std::string& description,
                                        int subCategory, const CmpiCpp::CmpiContext& context, int index,
                                        const EthernetPort* port, const EthernetAdapterDataObject* adapter) {
    IndDBRec record;
    if (!findRecord(eventId, record)) return;
    _log.info("Send ethernet indication: %d", eventId);
    VTAlertIndication alert = newAlert(record);
    applyEventRecord(alert, record, eventId == kHeartbeat, parenthesized(description), element, context);
    if (eventId == kPolicyChanged) alert.setOtherEventCategory(record.getOtherEventCategory());

    if (adapter && ORNPhysloc::isTorvaZindle()) {
        physloc_t location;
        if (adapter->getPhysLoc(location) == 0) {
            char buffer[24] = {};
            BMC_physloc_to_str(&location, buffer);
            alert.setHWPhysicalLocation(buffer);
        }
        std::string part;
        if (adapter->getpartNumber(part) == 0 && !part.empty()) alert.setHWPartNumber(part);
    }
    if (subCategory > 0) alert.setEventSubCategory(subCategory);

    CmpiCpp::CmpiInstance instance = alert.getInstance();
    unsigned int trap = 0;
    int adapterStatus = 0;
    if (eventId == 2) {
        _log.info("NIC Connectivity Lost trap...");
        trap = 18006;
        adapterStatus = 4;
    } else if (eventId == 3) {
        _log.info("NIC Connectivity Restored trap...");
        trap = 18005;
        adapterStatus = 2;
    }

    if (trap != 0 && port && adapter) {
        physloc_t location = BMC_physloc_NULL;
        adapter->getPhysLoc(location);
        const int slot = location.byte[2];
        uint16_t portNumber = 0;
        port->getPortNumber(portNumber);
        pcidev_t pci{};
        port->getPortPciInfo(pci);
        std::string model;
        if (adapter->getModel(model) == 0)
            _log.info("Model is = %s ", model.c_str());
        else
            _log.info("MRA function call 'getModel' returned as not success.");

        const uint32_t n = static_cast<uint32_t>(index);
        const TrapOid slotOid = enterpriseOid({18, 2, 3, 1, 1, 5, n});
        const TrapOid portOid = enterpriseOid({18, 2, 3, 1, 1, 10, n});
        const TrapOid systemIdOid = enterpriseOid({2, 2, 4, 17});
        const TrapOid statusOid = enterpriseOid({18, 2, 3, 1, 1, 14, n});
        const TrapOid boardOid =
            enterpriseOid({1, 2, 13, 1, 1, 5, static_cast<uint32_t>(pci.bus), static_cast<uint32_t>(pci.device)});
        const TrapOid partOid = enterpriseOid({18, 2, 3, 1, 1, 32, n});

        TrapBindings bindings(instance);
        bindings.addHeader(trap, 8);
        bindings.addInteger("nrvNicIfPhysAdapterSlot", slotOid, slot);
        bindings.addInteger("nrvNiccIfPhysAdapterPort", portOid, portNumber);
        bindings.addOctetString("nrvSiServerSystemId", systemIdOid, ORNUtil::getServerSystemId(_log));
        bindings.addInteger("nrvNicIfPhysAdapterStatus", statusOid, adapterStatus);
        bindings.addOctetString("nrvSePciSlotBoardName", boardOid, "");
        bindings.addOctetString("nrvNicIfPhysAdapterPartNumber", partOid, "None");
        bindings.addOctetString("ipAdEntAddr", ipAdEntAddrOid(), firstHostAddress(context));
        instance.addProperty("IndicationOIDs",
                             makeIndicationOIDs(kIndicationOIDs,
                                                {oidToString(trapIdOid(trap)), "", "", oidToString(slotOid),
                                                 oidToString(portOid), oidToString(systemIdOid),
                                                 oidToString(statusOid), oidToString(boardOid),
                                                 oidToString(partOid), oidToString(ipAdEntAddrOid())}));
        passTrap(_log, trap, bindings.bindings());
    } else {
        _log.error("sending indication without trap");
        instance.addProperty("IndicationOIDs", makeNoTrapIndicationOIDs(kIndicationOIDs));
    }

    _log.info(" mp_event_gen return value = %d", alert.mp_event_gen());

    deliverAlert(_log, context, _nameSpace, instance);
}

}  // namespace ORN
