// The provider's model build: the two hypervisor up-calls that feed the NIC library, and the walk
// over the data adapter's records that fills the instance collection.
#include "EthernetAssociations.h"
#include "ORNEthernetPortProvider.h"
#include "ORN_EthernetCollection.h"
#include "ORN_EthernetControllerLocation.h"
#include "ORN_EthernetLANEndpoint.h"
#include "ORN_EthernetPortController.h"
#include "ORN_EthernetPortControllerFirmwareIdentity.h"
#include "ORN_EthernetPortControllerPhysicalPackage.h"
#include "ORN_EthernetPortControllerSoftwareIdentity.h"
#include "ORN_EthernetStatistics.h"
#include "ORN_IPProtocolEndpoint.h"
#include "framework/ORNUtil.h"
#include "nicadapter/NicGlobals.h"

#include <CmpiCpp/CmpiEnumeration.h>
#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiMBService.h>
#include <CmpiCpp/CmpiStatus.h>

#include <cinttypes>
#include <functional>
#include <mutex>

namespace ORN {

namespace {

constexpr const char* kHypervisorNamespace = "root/cimv2";
constexpr uint16_t kIPv4 = 4096;
constexpr uint16_t kIPv6 = 4097;

// Walks the instances of a hypervisor class. A failing enumeration ends the walk (logged as
// `failure`); a failing read of one instance skips that instance only.
void forEachHypervisorInstance(const CmpiCpp::CmpiContext& ctx, Logger& logger, const char* className,
                               const char* failure, const std::function<void(const CmpiCpp::CmpiInstance&)>& use) {
    try {
        CmpiCpp::CmpiBroker broker(ORNUtil::getBroker());
        CmpiCpp::CmpiMBService mb(broker, logger);
        CmpiCpp::CmpiEnumeration e =
            mb.enumInstances(ctx, CmpiCpp::makeCmpiObjectPath(broker, kHypervisorNamespace, className), nullptr);
        while (e.hasNext()) {
            CmpiCpp::CmpiInstance instance = e.getNext().getInstance();
            try {
                use(instance);
            } catch (const CmpiCpp::CmpiStatus& status) {
                logger.error("%s: skipping an instance: %s", failure, status.str().c_str());
            }
        }
    } catch (...) {
        logger.error("%s", failure);
    }
}

}  // namespace

void ORNEthernetPortProvider::_doUpcalls_for_ipData(const CmpiCpp::CmpiContext& ctx, Logger& logger) {
    logger.info("_doUpcalls_for_ipData");
    std::vector<ipv4alias_t> v4;
    std::vector<ipv6alias_t> v6;
    logger.info("Upcall to VMware_KernelIPProtocolEndpoint class");
    forEachHypervisorInstance(
        ctx, logger, "VMware_KernelIPProtocolEndpoint", "catch: VMware_KernelIPProtocolEndpoint Upcall failed",
        [&](const CmpiCpp::CmpiInstance& i) {
            const std::string name = i.getProperty("Name").getString();
            logger.info("try: upcall done, Name is %s", name.c_str());
            const uint16_t type = i.getProperty("ProtocolIFType").getUint16();
            logger.info("upcall done, ProtocolIFType is %d", static_cast<int>(type));
            if (type == kIPv4) {
                ipv4alias_t a;
                a.ifName = name;
                a.addr.subnetMask = i.getProperty("SubnetMask").getString();
                logger.info("try: upcall done, SubnetMask is %s", a.addr.subnetMask.c_str());
                a.addr.ipAddress = i.getProperty("IPv4Address").getString();
                logger.info("try: upcall done, IPv4Address is %s", a.addr.ipAddress.c_str());
                logger.info("Adding new ipv4Alias to global _ipv4Addr.....");
                v4.push_back(a);
            } else if (type == kIPv6) {
                ipv6alias_t a;
                a.ifName = name;
                a.addr.ipAddress = i.getProperty("IPv6Address").getString();
                logger.info("try: upcall done, IPv6Address is %s", a.addr.ipAddress.c_str());
                a.addr.prefixLength = i.getProperty("PrefixLength").getUint16();
                logger.info("upcall done, PrefixLength is %d", static_cast<int>(a.addr.prefixLength));
                logger.info("Adding new ipv6Alias to global _ipv6Addr.....");
                v6.push_back(a);
            }
        });
    std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
    _ipv4Addr = std::move(v4);
    _ipv6Addr = std::move(v6);
}

void ORNEthernetPortProvider::_doUpcalls_for_pciData(const CmpiCpp::CmpiContext& ctx, Logger& logger) {
    logger.info("_doUpcalls_for_pciData");
    std::vector<ethport_t> ports;
    logger.info("Upcall to CIM_EthernetPort class");
    forEachHypervisorInstance(ctx, logger, "CIM_EthernetPort", "catch: CIM_EthernetPort Upcall failed",
                              [&](const CmpiCpp::CmpiInstance& i) {
                                  ethport_t p;
                                  p.osDeviceName = i.getProperty("ElementName").getString();
                                  logger.info("try: upcall done, Element Name is %s", p.osDeviceName.c_str());
                                  p.mtu = i.getProperty("ActiveMaximumTransmissionUnit").getUint64();
                                  logger.info("upcall done, ActiveMTU is %" PRIu64, p.mtu);
                                  ports.push_back(p);
                              });
    std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
    _ethdata = std::move(ports);
}

void ORNEthernetPortProvider::buildModel() {
    _logger.info("_cmpiManagedInstanceFactory");
    const std::string ns = kNamespace;
    const CmpiCpp::CmpiObjectPath system = ORNUtil::getComputerSystemPath();

    std::vector<ORN_EthernetPort*> ports;
    EthernetAdapterDataObject record(_logger);
    int r = _ethMRA ? _ethMRA->getFirstData(false, record) : 2;
    if (r != 0) _logger.error("failed to _ethMRA::getFirstData()");
    int adapterNumber = 1, deviceNumber = 1, lanNumber = 1, ipNumber = 1;
    while (r == 0) {
        const int n = adapterNumber;
        auto* controller = add(std::make_unique<ORN_EthernetPortController>(_logger, ns, n, record));
        auto* firmware = add(std::make_unique<ORN_EthernetPortControllerFirmwareIdentity>(_logger, ns, n, record));
        add(std::make_unique<ORN_EthernetElementFirmwareIdentity>(_logger, ns, controller, firmware));
        auto* driver = add(std::make_unique<ORN_EthernetPortControllerSoftwareIdentity>(_logger, ns, n, record));
        add(std::make_unique<ORN_EthernetElementSoftwareIdentity>(_logger, ns, controller, driver));
        auto* location = add(std::make_unique<ORN_EthernetControllerLocation>(_logger, ns, n, record));
        auto* package = add(std::make_unique<ORN_EthernetPortControllerPhysicalPackage>(_logger, ns, n, record));
        add(std::make_unique<ORN_EthernetControllerPhysicalPackageEthernetControllerLocation>(_logger, ns, package,
                                                                                              location));
        add(std::make_unique<ORN_EthernetControllerPhysicalPackageEthernetController>(_logger, ns, package, controller));

        const std::vector<EthernetPort>& records = record.getPorts();
        for (size_t i = 0; i < records.size(); ++i) {
            const EthernetPort& data = records[i];
            pcidev_t pci;
            if (data.getPortPciInfo(pci) == 0)
                add(std::make_unique<ORN_EthernetPortControllerPCIDevice>(
                    _logger, ns, controller, ORNUtil::getPCIDevicePath(pci.segment, pci.bus, pci.device, pci.function)));
            auto* port = add(std::make_unique<ORN_EthernetPort>(_logger, ns, deviceNumber, n, static_cast<int>(i), record));
            add(std::make_unique<ORN_EthernetPortControllerEthernetPort>(_logger, ns, controller, port));
            ports.push_back(port);
            for (size_t m = 0; m < data.getNetworkAddresses().size(); ++m) {
                auto* lan = add(std::make_unique<ORN_EthernetLANEndpoint>(_logger, ns, lanNumber++, data));
                add(std::make_unique<ORN_EthernetLANHostedAccessPoint>(_logger, ns, system, lan));
                add(std::make_unique<ORN_EthernetPortToLANEndpoint>(_logger, ns, port, lan));
                route_t route;
                const bool gateway = data.getDefaultGateway(route) == 0;
                auto endpoints = [&](bool ipv4, size_t count, const char* family) {
                    for (size_t k = 0; k < count; ++k) {
                        auto* ip = add(std::make_unique<ORN_IPProtocolEndpoint>(_logger, ns, ipv4, ipNumber++,
                                                                                static_cast<int>(k), data));
                        add(std::make_unique<ORN_EthIPHostedAccessPoint>(_logger, ns, system, ip));
                        if (gateway && route.family == family) {
                            auto* gw = add(std::make_unique<ORN_EthernetRemoteServiceAccessPoint>(_logger, ns, data));
                            add(std::make_unique<ORN_EthernetRemoteAccessAvailableToIPEndpoint>(_logger, ns, gw, ip));
                            add(std::make_unique<ORN_EthernetRemoteServiceHostedAccessPoint>(_logger, ns, system, gw));
                        }
                    }
                };
                endpoints(true, data.getIPv4Addresses().size(), "ipv4");
                endpoints(false, data.getIPv6Addresses().size(), "ipv6");
            }
            add(std::make_unique<ORN_EthernetDevice>(_logger, ns, system, port));
            ethStats_st sample;
            if (data.getEthStats(sample) == 0) {
                auto* stats = add(std::make_unique<ORN_EthernetStatistics>(_logger, ns, deviceNumber, n, data));
                add(std::make_unique<ORN_EthernetPortStatisticalData>(_logger, ns, port, stats));
            }
            ++deviceNumber;
        }
        r = _ethMRA->getNextData(false, record);
        if (r != 0 && r != 2) _logger.error("failed to _ethMRA::getNextData()");
        ++adapterNumber;
    }

    if (ports.empty()) return;
    auto* collection = add(std::make_unique<ORN_EthernetCollection>(_logger, ns));
    _ethCollection = collection;
    add(std::make_unique<ORN_EthernetGroupHostedCollection>(_logger, ns, system, collection));
    for (size_t j = 0; j < ports.size(); ++j) {
        add(std::make_unique<ORN_EthernetMemberOfCollection>(_logger, ns, ports[j], collection));
        // The member's position is its port's filter index.
        _included.reconcile(_logger, storeKey(*ports[j]), static_cast<int>(j));
    }
    collection->updateStatusFilter(this->collection(), _included);
    _recomputeCollection(collection, false);
}

}  // namespace ORN
