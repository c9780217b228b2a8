#include "ORNQuorraProvider.h"

#include "QuorraView.h"
#include "associations/RaidAssociations.h"
#include "elements/ORN_QRArrayController.h"
#include "elements/ORN_QRArrayControllerLocation.h"
#include "elements/ORN_QRArrayControllerPhysicalPackage.h"
#include "elements/ORN_QRArraySystem.h"
#include "elements/ORN_QRArraySystemLocation.h"
#include "elements/ORN_QRDAPort.h"
#include "elements/ORN_QRDiskDrive.h"
#include "elements/ORN_QRDiskDriveFirmware.h"
#include "elements/ORN_QRDiskDriveLocation.h"
#include "elements/ORN_QRDiskPhysicalPackage.h"
#include "elements/ORN_QRDriveCage.h"
#include "elements/ORN_QRDriveCageLocation.h"
#include "elements/ORN_QREnclosureFirmware.h"
#include "elements/ORN_QRFirmware.h"
#include "elements/ORN_QRISASPort.h"
#include "elements/ORN_QRISASSCSIProtocolEndpoint.h"
#include "elements/ORN_QRLicense.h"
#include "elements/ORN_QRMediaAccessStatData.h"
#include "elements/ORN_QRPhysicalPackage.h"
#include "elements/ORN_QRPortController.h"
#include "elements/ORN_QRPrimordialPool.h"
#include "elements/ORN_QRProduct.h"
#include "elements/ORN_QRSCSIProtocolController.h"
#include "elements/ORN_QRSCSIProtocolEndpoint.h"
#include "elements/ORN_QRSoftwareIdentityDriver.h"
#include "elements/ORN_QRStorageCapabilities.h"
#include "elements/ORN_QRStorageEnclosure.h"
#include "elements/ORN_QRStorageEnclosureLocation.h"
#include "elements/ORN_QRStorageEnclosureProcessor.h"
#include "elements/ORN_QRStorageExtent.h"
#include "elements/ORN_QRStoragePool.h"
#include "elements/ORN_QRStorageRedundancySet.h"
#include "elements/ORN_QRStorageSetting.h"
#include "elements/ORN_QRStorageSpecificCollection.h"
#include "elements/ORN_QRStorageVolume.h"
#include "elements/ORN_QRTSASPort.h"
#include "elements/ORN_QRTSASSCSIProtocolEndpoint.h"
#include "elements/ORN_QRTavelDriveCarrierAppFirmware.h"
#include "elements/ORN_QRTavelDriveCarrierBootldrFirmware.h"
#include "framework/ORNUtil.h"
#include "locks/AutoMutex.h"

#include <CmpiCpp/CmpiStatus.h>

#include <algorithm>

namespace ORN {

namespace {

// Stores each drive's or enclosure's current paths as its last ones, so the first run compares
// against what the build saw.
template <class Record>
void primeLastPaths(const Logger& logger, std::vector<Record>& records, const char* kind) {
    for (size_t i = 0; i < records.size(); ++i) {
        const std::vector<QuorraPhysicalPath> paths = records[i].getPaths();
        logger.info("previous paths for %s right after getFirst %d: %d", kind, static_cast<int>(i),
                    static_cast<int>(paths.size()));
        records[i].setLastAllPhysicalPaths(paths);
    }
}

}  // namespace

ORNQuorraProvider::ORNQuorraProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CollectionProvider(broker, logger, Options{.requestLock = true}),
      _adapter(internalQuorraControllerMRAFactory(_logger)),
      _heartbeat(ORNUtil::HeartBeatIndicationsEnabled()) {
    try {
        buildModel();
    } catch (...) {
        // The model points into the adapter's controllers: it goes before the members do.
        _views.clear();
        clearModel();
        throw;
    }
}

bool ORNQuorraProvider::stopThreads(bool, std::chrono::steady_clock::time_point deadline) {
    QuorraEventMonitor* monitor = _adapter ? _adapter->getEventMonitor() : nullptr;
    return !monitor || monitor->stop(deadline);
}

ORNQuorraProvider::~ORNQuorraProvider() {
    _views.clear();
    clearModel();
    // Then the adapter (its threads stop, its controllers go), then the location service.
    _adapter.reset();
}


std::vector<std::pair<int, QuorraLicense>> numberedLicences(const Logger& logger,
                                                            const std::vector<QuorraLicense>& licences) {
    std::vector<std::pair<int, QuorraLicense>> out;
    int number = 1;
    for (const QuorraLicense& l : licences) {
        if (!l.IsLicenseSupport()) {
            logger.info("license not supported");
            continue;
        }
        out.emplace_back(number++, l);
    }
    return out;
}

void ORNQuorraProvider::buildModel() {
    _logger.info("_cmpiManagedInstanceFactory");
    const std::string ns = kNamespace;
    const CmpiCpp::CmpiObjectPath system = ORNUtil::getComputerSystemPath();
    int n = 1;
    QuorraController* ctrl = _adapter ? _adapter->getFirstData() : nullptr;
    if (!ctrl) _logger.error("failed to _internalQRControllerMRA::getFirstData()");
    for (; ctrl; ctrl = _adapter->getNextData(ctrl), ++n) {
        _controllers.push_back(ctrl);
        // Step 1: the snapshots. Each count is read before the data it guards, so a read that
        // lands in between is compared by the first run, not taken as seen.
        const uint32_t diskVectorCount = ctrl->getDiskVectorCount();
        const uint32_t controllerDataCount = ctrl->getControllerDataCount();
        std::vector<QuorraPhysicalDisk> physicals = ctrl->getAllPhysicalDisks();
        std::vector<QuorraLogicalDisk> logicals = ctrl->getAllLogicalDisks();
        _logger.info("all logicals right after getFirst: %d", static_cast<int>(logicals.size()));
        _logger.info("all physicals right after getFirst: %d", static_cast<int>(physicals.size()));
        primeLastPaths(_logger, physicals, "physical");
        ctrl->setLastAllPhysicalDisks(physicals);
        for (size_t k = 0; k < logicals.size(); ++k) {
            _logger.info("previous physicals for logical right after getFirst %d: %d", static_cast<int>(k),
                         static_cast<int>(logicals[k].getLastAllPhysicalDisks().size()));
            logicals[k].setLastAllPhysicalDisks(logicals[k].logicalToAllPhysicals(physicals));
        }
        ctrl->setLastLogicalDisks(logicals);
        std::vector<QuorraEnclosure> enclosures = ctrl->getAllEnclosures();
        primeLastPaths(_logger, enclosures, "enclosure");
        ctrl->setLastAllEnclosures(enclosures);
        ctrl->setConsumedDiskVectorCount(diskVectorCount);
        const QuorraControllerData data = ctrl->getQRData();
        ctrl->setLastQRData(data);
        ctrl->setConsumedControllerDataCount(controllerDataCount);

        // Step 2: the controller's own objects.
        auto* arraySystem = _put(std::make_unique<ORN_QRArraySystem>(_logger, ns, n, ctrl));
        _arraySystems.push_back(arraySystem);
        _put(std::make_unique<ORN_QRComputerSystemArraySystem>(_logger, ns, system, arraySystem));
        auto* driver = _put(std::make_unique<ORN_QRSoftwareIdentityDriver>(_logger, ns, n, data));
        _put(std::make_unique<ORN_QRInstalledSoftwareIdentityDriver>(_logger, ns, arraySystem, driver));
        _put(std::make_unique<ORN_QRElementSoftwareIdentityDriver>(_logger, ns, arraySystem, driver));
        auto* package = _put(std::make_unique<ORN_QRPhysicalPackage>(_logger, ns, n, ctrl));
        _put(std::make_unique<ORN_QRPhysicalPackageArraySystem>(_logger, ns, arraySystem, package));
        auto* firmware = _put(std::make_unique<ORN_QRFirmware>(_logger, ns, n, ctrl));
        _put(std::make_unique<ORN_QRFirmwareArraySystem>(_logger, ns, arraySystem, firmware));
        _put(std::make_unique<ORN_QRArraySystemFirmware>(_logger, ns, arraySystem, firmware));
        auto* portController = _put(std::make_unique<ORN_QRPortController>(_logger, ns, n, ctrl));
        _put(std::make_unique<ORN_QRPortControllerPCIDevice>(_logger, ns, makeControllerPCIDevicePath(data),
                                                            portController));
        _put(std::make_unique<ORN_QRArraySystemPortController>(_logger, ns, arraySystem, portController));
        _put(std::make_unique<ORN_QRPhysicalPackagePortController>(_logger, ns, portController, package));
        _put(std::make_unique<ORN_QRComputerSystemPortController>(_logger, ns, system, portController));
        auto* product = _put(std::make_unique<ORN_QRProduct>(_logger, ns, n, ctrl));
        _put(std::make_unique<ORN_QRProductPhysicalPackage>(_logger, ns, product, package));
        auto* systemLocation = _put(std::make_unique<ORN_QRArraySystemLocation>(_logger, ns, n, ctrl));
        _put(std::make_unique<ORN_QRPhysicalPackageArraySystemLocation>(_logger, ns, systemLocation, package));
        auto* arrayController = _put(std::make_unique<ORN_QRArrayController>(_logger, ns, n, ctrl));
        _arrayControllers.push_back(arrayController);
        _put(std::make_unique<ORN_QRArraySystemArrayController>(_logger, ns, arraySystem, arrayController));
        auto* controllerPackage = _put(std::make_unique<ORN_QRArrayControllerPhysicalPackage>(_logger, ns, n, ctrl));
        _put(std::make_unique<ORN_QRArrayControllerPhysicalPackageArrayController>(_logger, ns, arrayController,
                                                                                  controllerPackage));
        _put(std::make_unique<ORN_QRPhysicalPackageArrayControllerPhysicalPackage>(_logger, ns, controllerPackage,
                                                                                  package));
        auto* controllerLocation = _put(std::make_unique<ORN_QRArrayControllerLocation>(_logger, ns, n, ctrl));
        _put(std::make_unique<ORN_QRArrayControllerPhysicalPackageArrayControllerLocation>(
            _logger, ns, controllerLocation, controllerPackage));

        // Step 3: licences, numbered without a gap.
        _logger.info("internalQRControllerNumber = %d", n);
        const std::vector<QuorraLicense> licences = ctrl->getAllLicenseKey();
        if (!licences.empty()) {
            _logger.info("qrLicensekey size = %d", static_cast<int>(licences.size()));
            for (const auto& [number, licence] : numberedLicences(_logger, licences)) {
                auto* l = _put(std::make_unique<ORN_QRLicense>(_logger, ns, number, n, licence));
                _put(std::make_unique<ORN_QRArrayControllerLicense>(_logger, ns, arrayController, l));
            }
        }

        // Step 4: port and protocol objects.
        auto* daPort = _put(std::make_unique<ORN_QRDAPort>(_logger, ns, n, ctrl));
        _put(std::make_unique<ORN_QRArraySystemDAPort>(_logger, ns, arraySystem, daPort));
        auto* endpoint = _put(std::make_unique<ORN_QRSCSIProtocolEndpoint>(_logger, ns, n, ctrl));
        _put(std::make_unique<ORN_QRArraySystemSCSIProtocolEndpoint>(_logger, ns, arraySystem, endpoint));
        _put(std::make_unique<ORN_QRDAPortSCSIProtocolEndpoint>(_logger, ns, endpoint, daPort));
        auto* protocolController = _put(std::make_unique<ORN_QRSCSIProtocolController>(_logger, ns, n, ctrl));
        _put(std::make_unique<ORN_QRArraySystemSCSIProtocolController>(_logger, ns, arraySystem, protocolController));
        _put(std::make_unique<ORN_QRSCSIProtocolEndpointSCSIProtocolController>(_logger, ns, endpoint,
                                                                               protocolController));

        // Step 5: the primordial pool and the one concrete pool of every data drive.
        auto* primordial = _put(std::make_unique<ORN_QRPrimordialPool>(_logger, ns, n, ctrl));
        QuorraZCUArray workingArray;
        workingArray.setArrayID("");
        auto* primordialCapabilities = _put(std::make_unique<ORN_QRStorageCapabilities>(_logger, ns, n, workingArray, ctrl));
        _put(std::make_unique<ORN_QRPrimordialPoolStorageCapabilities>(_logger, ns, primordial, primordialCapabilities));
        _put(std::make_unique<ORN_QRArraySystemPrimordialPool>(_logger, ns, arraySystem, primordial));
        workingArray.setArrayID("1");
        std::vector<QuorraZCUArray> arrays{workingArray};
        std::vector<StoragePoolEntry> pools;
        for (QuorraZCUArray& array : arrays) {
            std::vector<QuorraPhysicalDisk> dataDisks, spareDisks;
            for (const QuorraPhysicalDisk& d : physicals) {
                if (d.getConfiguration() == QR_PD_CONFIG_DATA) dataDisks.push_back(d);
                if (d.getConfiguration() == QR_PD_CONFIG_SPARE) spareDisks.push_back(d);
            }
            array.setLastDataDisks(dataDisks);
            array.setLastSpareDisks(spareDisks);
            auto* pool = _put(std::make_unique<ORN_QRStoragePool>(_logger, ns, n, array, ctrl));
            auto* capabilities = _put(std::make_unique<ORN_QRStorageCapabilities>(_logger, ns, n, array, ctrl));
            _put(std::make_unique<ORN_QRStoragePoolStorageCapabilities>(_logger, ns, pool, capabilities));
            _put(std::make_unique<ORN_QRArraySystemStoragePool>(_logger, ns, arraySystem, pool));
            _put(std::make_unique<ORN_QRPrimordialPoolStoragePool>(_logger, ns, pool, primordial, ctrl));
            pools.push_back({array.getArrayID(), pool});
        }

        // Step 6: SAS ports.
        std::vector<ORN_QRISASSCSIProtocolEndpoint*> initiators;
        std::vector<std::string> portNames;
        if (data.getQRPorts(portNames) == 0) {
            for (const std::string& name : portNames) {
                auto* port = _put(std::make_unique<ORN_QRISASPort>(_logger, ns, n, ctrl, name));
                _put(std::make_unique<ORN_QRArraySystemISASPort>(_logger, ns, arraySystem, port));
                auto* initiator = _put(std::make_unique<ORN_QRISASSCSIProtocolEndpoint>(_logger, ns, n, ctrl, name));
                initiators.push_back(initiator);
                _put(std::make_unique<ORN_QRArraySystemISASSCSIProtocolEndpoint>(_logger, ns, arraySystem, initiator));
                _put(std::make_unique<ORN_QRISASPortISASSCSIProtocolEndpoint>(_logger, ns, initiator, port));
                _put(std::make_unique<ORN_QRPortControllerISASPort>(_logger, ns, port, portController));
            }
        }

        // Step 7: the element trees, enclosures before drives before volumes.
        std::vector<DriveCageEntry> cages;
        std::vector<DiskPathEntry> spares, datas;
        _logger.info("before _createAllEnclosureInstances");
        _createAllEnclosureInstances(n, ctrl, arraySystem, package, enclosures, cages);

        _logger.info("before _createAllPhysicalDiskInstances");
        _createAllPhysicalDiskInstances(n, ctrl, physicals, arraySystem, pools, arrays, cages, initiators, spares,
                                        datas);

        _logger.info("after _createAllPhysicalDiskInstances");
        _logger.info("spare disk path size: %d", static_cast<int>(spares.size()));
        _logger.info("non spare disk path size: %d", static_cast<int>(datas.size()));
        _logger.info("before _createAllLogicalDiskInstances");
        _createAllLogicalDiskInstances(n, ctrl, logicals, arraySystem, protocolController, pools, spares, datas);
        _logger.info("after _createAllLogicalDiskInstances");

        // Step 8: data LUNs with their cache LUN, within this controller.
        for (const auto& [cache, data] : cacheVolumePairs(logicals)) _createCacheVolumePair(n, ctrl, cache, data);

        // Step 9: the view.
        _createViewClassInstances(n, ctrl);
    }
    if (_arraySystems.empty()) return;
    _storageCollection = _put(std::make_unique<ORN_QRStorageSpecificCollection>(_logger, ns));
    _put(std::make_unique<ORN_QRStorageGroupHostedCollection>(_logger, ns, system, _storageCollection));
    for (ORN_QRArraySystem* a : _arraySystems)
        _put(std::make_unique<ORN_QRStorageSpecificCollectionArraySystem>(_logger, ns, a, _storageCollection));
}

void ORNQuorraProvider::_createAllEnclosureInstances(int n, QuorraController* ctrl, ORN_QRArraySystem* arraySystem,
                                                     ORN_QRPhysicalPackage* package,
                                                     const std::vector<QuorraEnclosure>& enclosures,
                                                     std::vector<DriveCageEntry>& cages) {
    _logger.info("_createAllEnclosureInstances");
    const std::string ns = kNamespace;
    for (const QuorraEnclosure& e : enclosures) {
        auto* enclosure = _put(std::make_unique<ORN_QRStorageEnclosure>(_logger, ns, n, e, ctrl));
        _put(std::make_unique<ORN_QRPhysicalPackageStorageEnclosure>(_logger, ns, enclosure, package));
        auto* location = _put(std::make_unique<ORN_QRStorageEnclosureLocation>(_logger, ns, n, e, ctrl));
        _put(std::make_unique<ORN_QRStorageEnclosureEnclosureLocation>(_logger, ns, location, enclosure));
        auto* processor = _put(std::make_unique<ORN_QRStorageEnclosureProcessor>(_logger, ns, n, e, ctrl));
        _put(std::make_unique<ORN_QRStorageEnclosureStorageEnclosureProcessor>(_logger, ns, processor, enclosure));
        _put(std::make_unique<ORN_QRArraySystemStorageEnclosureProcessor>(_logger, ns, arraySystem, processor));
        if (!e.getFWVersion().empty()) {
            auto* firmware = _put(std::make_unique<ORN_QREnclosureFirmware>(_logger, ns, n, e, ctrl));
            _put(std::make_unique<ORN_QRStorageEnclosureProcessorEnclosureFirmware>(_logger, ns, processor, firmware));
        }
        auto* cage = _put(std::make_unique<ORN_QRDriveCage>(_logger, ns, n, e, ctrl));
        cages.push_back({cage->getSerialNumber(), cage->getPhysicalPaths(),
                         static_cast<int>(cage->getEnclosureBoxNumber()), cage});
        auto* cageLocation = _put(std::make_unique<ORN_QRDriveCageLocation>(_logger, ns, n, e, ctrl));
        _put(std::make_unique<ORN_QRDriveCageDriveCageLocation>(_logger, ns, cageLocation, cage));
        _put(std::make_unique<ORN_QRStorageEnclosureDriveCage>(_logger, ns, cage, enclosure));
    }
    _logger.info("driveCagePaths size %d:", static_cast<int>(cages.size()));
}

void ORNQuorraProvider::_createAllPhysicalDiskInstances(
    int n, QuorraController* ctrl, const std::vector<QuorraPhysicalDisk>& disks, ORN_QRArraySystem* arraySystem,
    const std::vector<StoragePoolEntry>& pools, const std::vector<QuorraZCUArray>& arrays,
    const std::vector<DriveCageEntry>& cages, const std::vector<ORN_QRISASSCSIProtocolEndpoint*>& initiators,
    std::vector<DiskPathEntry>& spares, std::vector<DiskPathEntry>& datas) {
    _logger.info("_createAllPhysicalDiskInstances");
    _logger.info("non spare disk path size %d:", static_cast<int>(datas.size()));
    _logger.info("spare disk path size %d:", static_cast<int>(spares.size()));
    const std::string ns = kNamespace;
    for (QuorraPhysicalDisk d : disks) {
        auto* disk = _put(std::make_unique<ORN_QRDiskDrive>(_logger, ns, n, d, ctrl));
        _put(std::make_unique<ORN_QRArraySystemDiskDrive>(_logger, ns, arraySystem, disk));
        auto* extent = _put(std::make_unique<ORN_QRStorageExtent>(_logger, ns, n, d, ctrl));
        _put(std::make_unique<ORN_QRArraySystemStorageExtent>(_logger, ns, arraySystem, extent));
        _put(std::make_unique<ORN_QRDiskDriveStorageExtent>(_logger, ns, disk, extent));
        const std::vector<QuorraPhysicalPath> paths = d.getLastAllPhysicalPaths();
        for (size_t i = 0; i < paths.size(); ++i)
            _createDrivePathInstances(n, ctrl, d, paths[i], static_cast<int>(i), arraySystem, disk, extent, initiators);
        if (d.getConfiguration() == QR_PD_CONFIG_DATA)
            for (size_t i = 0; i < arrays.size() && i < pools.size(); ++i)
                if (pools[i].arrayId == "1")
                    _put(std::make_unique<ORN_QRStoragePoolStorageExtent>(_logger, ns, pools[i].pool, extent));
        const DiskPathEntry entry{d.getSerialNumber(), paths, d.getEnclosureBoxNumber(), d.getBay(), 0, extent};
        if (d.getConfiguration() == QR_PD_CONFIG_SPARE) spares.push_back(entry);
        if (d.getConfiguration() == QR_PD_CONFIG_DATA) datas.push_back(entry);
        if (!d.getSerialNumber().empty()) {
            auto* driveFirmware = _put(std::make_unique<ORN_QRDiskDriveFirmware>(_logger, ns, n, d, ctrl));
            _put(std::make_unique<ORN_QRDiskDriveDiskDriveFirmware>(_logger, ns, disk, driveFirmware));
            if (d.getTavelCarrierAuthStatus() == 2) {
                auto* app = _put(std::make_unique<ORN_QRTavelDriveCarrierAppFirmware>(_logger, ns, n, d, ctrl));
                _put(std::make_unique<ORN_QRTavelDrvCarrierAppElementFirmwareIdentity>(_logger, ns, disk, app));
                _put(std::make_unique<ORN_QRTavelDrvCarrierAppInstalledFirmwareIdentity>(_logger, ns, arraySystem, app));
                auto* boot = _put(std::make_unique<ORN_QRTavelDriveCarrierBootldrFirmware>(_logger, ns, n, d, ctrl));
                _put(std::make_unique<ORN_QRTavelDrvCarrierBootldrElementFirmwareIdentity>(_logger, ns, disk, boot));
                _put(std::make_unique<ORN_QRTavelDrvCarrierBootldrInstalledFirmwareIdentity>(_logger, ns, arraySystem,
                                                                                           boot));
            }
        }
        auto* diskPackage = _put(std::make_unique<ORN_QRDiskPhysicalPackage>(_logger, ns, n, d, ctrl));
        for (const DriveCageEntry& cage : cages)
            if (cageHoldsDiskPackage(*cage.cage, *diskPackage))
                _put(std::make_unique<ORN_QRDriveCageDiskPhysicalPackage>(_logger, ns, diskPackage, cage.cage));
        _put(std::make_unique<ORN_QRDiskPhysicalPackageDiskDrive>(_logger, ns, disk, diskPackage));
        auto* location = _put(std::make_unique<ORN_QRDiskDriveLocation>(_logger, ns, n, d, ctrl));
        _put(std::make_unique<ORN_QRDiskPhysicalPackageDiskDriveLocation>(_logger, ns, location, diskPackage));
        if (d.hasMNPData()) {
            auto* stats = _put(std::make_unique<ORN_QRMediaAccessStatData>(_logger, ns, n, d, ctrl));
            _put(std::make_unique<ORN_QRDiskDriveMediaAccessStatData>(_logger, ns, disk, stats));
        }
    }
    _logger.info("exiting _createAllPhysicalDiskInstances");
}

void ORNQuorraProvider::_createDrivePathInstances(int n, QuorraController* ctrl, const QuorraPhysicalDisk& disk,
                                                  const QuorraPhysicalPath& path, int pathIndex,
                                                  ORN_QRArraySystem* arraySystem, ORN_QRDiskDrive* drive,
                                                  ORN_QRStorageExtent* extent,
                                                  const std::vector<ORN_QRISASSCSIProtocolEndpoint*>& initiators) {
    const std::string ns = kNamespace;
    auto* port = _put(std::make_unique<ORN_QRTSASPort>(_logger, ns, n, disk, path, pathIndex, ctrl));
    _put(std::make_unique<ORN_QRArraySystemTSASPort>(_logger, ns, arraySystem, port));
    auto* target = _put(std::make_unique<ORN_QRTSASSCSIProtocolEndpoint>(_logger, ns, n, disk, path, pathIndex, ctrl));
    _put(std::make_unique<ORN_QRArraySystemTSASSCSIProtocolEndpoint>(_logger, ns, arraySystem, target));
    _put(std::make_unique<ORN_QRTSASPortTSASSCSIProtocolEndpoint>(_logger, ns, target, port));
    if (drive) _put(std::make_unique<ORN_QRDiskDriveTSASSCSIProtocolEndpoint>(_logger, ns, target, drive));
    if (!extent) return;
    for (ORN_QRISASSCSIProtocolEndpoint* initiator : initiators)
        if (tsasEndpointOnInitiatorPort(*target, *initiator))
            _put(std::make_unique<ORN_QRSCSIInitiatorTargetLogicalUnitPath>(_logger, ns, initiator, target, extent));
}

void ORNQuorraProvider::_createAllLogicalDiskInstances(int n, QuorraController* ctrl,
                                                       const std::vector<QuorraLogicalDisk>& volumes,
                                                       ORN_QRArraySystem* arraySystem,
                                                       ORN_QRSCSIProtocolController* protocolController,
                                                       const std::vector<StoragePoolEntry>& pools,
                                                       const std::vector<DiskPathEntry>& spares,
                                                       const std::vector<DiskPathEntry>& datas) {
    _logger.info("_createAllLogicalDiskInstances");
    const std::string ns = kNamespace;
    for (size_t i = 0; i < volumes.size(); ++i) {
        const QuorraLogicalDisk& L = volumes[i];
        const std::vector<QuorraPhysicalDisk> members = L.getLastAllPhysicalDisks();
        _logger.info("previous physical disks for logical in create %d size %d:", static_cast<int>(i),
                     static_cast<int>(members.size()));
        auto* volume = _put(std::make_unique<ORN_QRStorageVolume>(_logger, ns, n, L, ctrl));
        _put(std::make_unique<ORN_QRArraySystemStorageVolume>(_logger, ns, arraySystem, volume));
        _put(std::make_unique<ORN_QRSCSIProtocolControllerStorageVolume>(_logger, ns, volume, protocolController,
                                                                        L.getLogicalVolumeNumber()));
        auto* setting = _put(std::make_unique<ORN_QRStorageSetting>(_logger, ns, n, L, ctrl));
        _put(std::make_unique<ORN_QRStorageVolumeStorageSetting>(_logger, ns, volume, setting));
        for (const StoragePoolEntry& p : pools)
            if (p.arrayId == "1") _put(std::make_unique<ORN_QRStoragePoolStorageVolume>(_logger, ns, p.pool, volume, ctrl));
        _logger.info("num physical disks %d for logical %d:", static_cast<int>(members.size()), static_cast<int>(i));
        for (size_t k = 0; k < datas.size(); ++k)
            for (size_t j = 0; j < members.size(); ++j)
                if (diskMatchesDriveKey(members[j], datas[k].key())) {
                    _logger.info("non spare %d match phys %d:", static_cast<int>(k), static_cast<int>(j));
                    _put(std::make_unique<ORN_QRStorageExtentStorageVolume>(_logger, ns, volume, datas[k].extent));
                }
        ORN_QRStorageRedundancySet* redundancy = nullptr;
        for (const DiskPathEntry& s : spares)
            for (const QuorraPhysicalDisk& m : members) {
                if (!diskMatchesDriveKey(m, s.key())) continue;
                if (!redundancy) redundancy = _put(std::make_unique<ORN_QRStorageRedundancySet>(_logger, ns, n, L, ctrl));
                _put(std::make_unique<ORN_QRSpareExtentStorageRedundancySet>(_logger, ns, redundancy, s.extent));
                const int32_t replaced = L.getReplacedDiskID(m.getId());
                if (replaced == -1) continue;
                _logger.info("spared disk id %d for disk %d for logical %d:", replaced, m.getId(), static_cast<int>(i));
                for (const QuorraPhysicalDisk& m2 : members) {
                    if (m2.getId() != replaced) continue;
                    for (const DiskPathEntry& e : datas)
                        if (diskMatchesDriveKey(m2, e.key())) {
                            _put(std::make_unique<ORN_QRSpareExtentStorageExtent>(_logger, ns, s.extent, e.extent));
                            break;
                        }
                }
            }
        if (redundancy)
            for (const DiskPathEntry& e : datas)
                for (const QuorraPhysicalDisk& m : members)
                    if (diskMatchesDriveKey(m, e.key()))
                        _put(std::make_unique<ORN_QRStorageRedundancySetStorageExtent>(_logger, ns, redundancy, e.extent));
    }
    _logger.info("return _createAllLogicalDiskInstances");
}

void ORNQuorraProvider::_createCacheVolumePair(int n, QuorraController* ctrl, const QuorraLogicalDisk& cache,
                                               const QuorraLogicalDisk& data) {
    const std::string ns = kNamespace;
    _put(std::make_unique<ORN_QRCacheVolumeStorageVolume>(
        _logger, ns, std::make_unique<ORN_QRStorageVolume>(_logger, ns, n, cache, ctrl),
        std::make_unique<ORN_QRStorageVolume>(_logger, ns, n, data, ctrl)));
}

void ORNQuorraProvider::_createViewClassInstances(int controllerNumber, QuorraController* controller) {
    _logger.info("_createViewClassInstances");
    if (!controller) return;
    const QuorraControllerData data = controller->getQRData();
    _viewControllers.push_back(
        add(std::make_unique<VTVC_QRController>(_logger, kViewNamespace, controllerNumber, controller)));
    add(std::make_unique<VTVC_QRControllerFirmware>(_logger, kViewNamespace, controllerNumber, controller));
    cacheHasBatteryEnum hasBattery{};
    if (data.getCacheHasBattery(hasBattery) == 0 && hasBattery == 1)
        add(std::make_unique<VTVC_QRBattery>(_logger, kViewNamespace, controllerNumber, controller));
    _addViewDrives(controllerNumber, controller);
}

void ORNQuorraProvider::_addViewDrives(int controllerNumber, QuorraController* controller) {
    std::vector<QuorraLogicalDisk> volumes;
    controller->getLastLogicalDisks(volumes);
    const std::vector<QuorraLogicalDisk> currentVolumes = controller->getAllLogicalDisks();
    const std::vector<QuorraPhysicalDisk> drives = controller->getAllPhysicalDisks();
    for (unsigned i = 0; i < volumes.size(); ++i)
        _viewVolumes.push_back(add(std::make_unique<VTVC_QRStorageVolume>(_logger, kViewNamespace, controllerNumber, i,
                                                                          controller, currentVolumes, drives)));
    for (size_t j = 0; j < drives.size(); ++j)
        _viewExtents.push_back(add(std::make_unique<VTVC_QRStorageExtent>(_logger, kViewNamespace, controllerNumber,
                                                                           static_cast<int>(j), controller, drives)));
}

void ORNQuorraProvider::_updateViewClassInstances() {
    _logger.info("::_updateViewClassInstances");
    AutoMutex lock(providerMutex());
    // Every controller is asked, so each takes up its new count in this run.
    std::vector<VTVC_QRController*> rescanned;
    for (VTVC_QRController* c : _viewControllers)
        if (c->needsRescan()) rescanned.push_back(c);
    if (rescanned.empty()) return;
    // A volume names its drives by their positions, which a drive that came or went moves: the
    // volumes are made again with the extents.
    auto onRescanned = [&](const VTVCViewObject* object) {
        return std::any_of(rescanned.begin(), rescanned.end(), [&](const VTVC_QRController* c) {
            return object->isOnController(c->getControllerNumber());
        });
    };
    std::vector<CmpiManagedInstance*> stale;
    for (VTVC_QRStorageVolume* volume : _viewVolumes)
        if (onRescanned(volume)) stale.push_back(volume);
    for (VTVC_QRStorageExtent* extent : _viewExtents)
        if (onRescanned(extent)) stale.push_back(extent);
    remove(stale, _viewVolumes, _viewExtents);
    for (VTVC_QRController* c : rescanned) _addViewDrives(c->getControllerNumber(), c->getController());
}

void ORNQuorraProvider::otherMethod(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& path,
                                    const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                                    CmpiCpp::CmpiMethodResult& result) {
    uint32_t rc;
    {
        AutoMutex lock(providerMutex());
        rc = _invokeClassMethod(path, method, in);
    }
    result.deliver(static_cast<CMPIUint32>(rc));
}

uint32_t ORNQuorraProvider::_invokeClassMethod(const CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiName& method,
                                               const CmpiCpp::CmpiArgs& in) {
    const CmpiCpp::CmpiName cls = path.getClassName();
    const bool disk = cls == CmpiCpp::CmpiName(kQRDiskDriveClass);
    const bool volume = !disk && cls == CmpiCpp::CmpiName(kQRStorageVolumeClass);
    const bool system = !disk && !volume && cls == CmpiCpp::CmpiName(kQRArraySystemClass);
    if (!disk && !volume && !system) return 17;
    // Requests read the path's host as the local one; so does a method call.
    CmpiCpp::CmpiObjectPath local = path;
    local.setHost(ORNUtil::getHostName());
    CmpiManagedInstance* object = collection().getManagedInstance(local);
    if (!object) return 17;
    if (disk) {
        if (auto* d = dynamic_cast<ORN_QRDiskDrive*>(object)) return d->Identify(method, in);
    } else if (volume) {
        if (auto* v = dynamic_cast<ORN_QRStorageVolume*>(object)) return v->Identify(method, in);
    } else if (auto* a = dynamic_cast<ORN_QRArraySystem*>(object)) {
        return a->Identify(method, in);
    }
    throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
}

}  // namespace ORN
