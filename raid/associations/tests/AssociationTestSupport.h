// Fixture of the association tests: the elements of each controller of the elements' small
// machine, built from the records the adapter read, and every association of the RAID model over
// them with what it should show: its key roles in order, its ends' paths in the same order and
// its extra properties.
#pragma once

#include "associations/RaidAssociations.h"
#include "elements/tests/RaidElementsTestSupport.h"
#include "framework/CmpiManagedInstanceCollection.h"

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

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace raidassociationstest {

// The tests and the model share this value: element paths are equal only if both were built with
// the same namespace.
inline const std::string kNamespace = "root/vtq";

// A property expected after the keys. The type is kept beside the text because the text alone
// cannot tell a uint16 2 from a uint32 2.
struct Extra {
    std::string name;
    CMPIType type;
    std::string value;  // as render() writes it
};

// What one association should show. roles and ends run in parallel, in key order: ends[i] is the
// path expected under roles[i].
struct Row {
    std::string className;
    // Not owned: the Model that made the row holds the object, so a copied row must not be used
    // after its Model is gone.
    ORN::CmpiManagedInstance* link;
    std::vector<std::string> roles;
    std::vector<CmpiCpp::CmpiObjectPath> ends;
    std::vector<Extra> extras;
};

// Numbers in decimal, arrays as their elements joined by ",".
inline std::string render(const CmpiCpp::CmpiData& d) {
    switch (d.getType()) {
        case CMPI_uint16: return std::to_string(d.getUint16());
        case CMPI_uint32: return std::to_string(d.getUint32());
        case CMPI_uint64: return std::to_string(d.getUint64());
        case CMPI_string: return d.getString();
        // The comma goes before every element but the first, so the values 2 and 6 give "2,6" and
        // an empty array gives an empty string.
        case CMPI_uint16A: {
            std::string out;
            CmpiCpp::CmpiArray a = d.getArray();
            for (unsigned i = 0; i < a.getSize(); ++i) out += (i ? "," : "") + std::to_string(a.getElementAt(i).getUint16());
            return out;
        }
        // A type the table does not use becomes a marker text, so a comparison fails with a
        // readable message instead of reading the value through the wrong getter.
        default: return "<type " + std::to_string(d.getType()) + ">";
    }
}

// Turns paths into strings, which gtest can compare as lists and print when they differ.
inline std::vector<std::string> texts(const std::vector<CmpiCpp::CmpiObjectPath>& paths) {
    std::vector<std::string> out;
    for (const auto& p : paths) out.push_back(p.str());
    return out;
}

// Keeps the order of the rest: of three paths, skipping index 1 leaves those at 0 and 2. An index
// past the end skips nothing.
inline std::vector<CmpiCpp::CmpiObjectPath> allBut(const std::vector<CmpiCpp::CmpiObjectPath>& paths, size_t skip) {
    std::vector<CmpiCpp::CmpiObjectPath> out;
    for (size_t i = 0; i < paths.size(); ++i)
        if (i != skip) out.push_back(paths[i]);
    return out;
}

// The other ends an association gives for `path`, as a list for both shapes; empty when `path`
// is no end.
inline std::vector<CmpiCpp::CmpiObjectPath> otherEnds(ORN::CmpiManagedInstance* link, const CmpiCpp::CmpiObjectPath& path) {
    // The shape is found at run time, because a row holds its link only as a CmpiManagedInstance.
    if (auto* two = dynamic_cast<ORN::TwoEndedAssociation*>(link)) {
        CmpiCpp::CmpiObjectPath other = two->getAssociatedPath(path);
        // An association with two ends reports no match as an empty path. It becomes an empty list
        // here, so callers test both shapes in the same way.
        if (other.empty()) return {};
        return {other};
    }
    if (auto* multi = dynamic_cast<ORN::MultiEndedAssociation*>(link)) return multi->getAssociatedPaths(path);
    // An object of neither shape also gives an empty list, which the checks of a link's real ends
    // report as a mismatch.
    return {};
}

// These two overloads let link() take an element or a ready path for either end. A foreign end has
// no element object, only its path.
inline CmpiCpp::CmpiObjectPath pathOf(ORN::CmpiManagedInstance* element) { return element->getPath(); }
inline CmpiCpp::CmpiObjectPath pathOf(const CmpiCpp::CmpiObjectPath& path) { return path; }

// What addSoftwareStatus() adds, in the order it must appear. Rows compare extras by position, so
// swapping the two entries would fail every row that uses them.
const std::vector<Extra> kSoftwareStatus = {{"ElementSoftwareStatus", CMPI_uint16A, "2,6"},
                                            {"UpgradeCondition", CMPI_uint16, "3"}};

// One controller's elements and associations.
struct Model {
    // A reference that is passed on to each element and link, so the logger has to outlive the
    // model.
    Logger& logger;
    int number;
    // Not owned. Tests change its snapshots through this pointer to see the links follow.
    QuorraController* controller;
    CmpiCpp::CmpiObjectPath computerSystemPath = ORN::ORNUtil::getComputerSystemPath();
    // Filled in the constructor body from the controller's data, before the PCI device link is
    // built with it.
    CmpiCpp::CmpiObjectPath pciDevicePath;
    // Kept with the disk and path records below so that a test can copy one, change a field and
    // build a variant next to the model's own element.
    QuorraLogicalDisk volumeRecord;
    QuorraPhysicalDisk disk;
    QuorraPhysicalPath path;

    // The element pointers from here on do not own anything; objects does. They start as null and
    // the constructor sets each of them before it builds the first link.
    ORN::ORN_QRArraySystem* arraySystem = nullptr;
    ORN::ORN_QRPhysicalPackage* physicalPackage = nullptr;
    ORN::ORN_QRProduct* product = nullptr;
    ORN::ORN_QRPortController* portController = nullptr;
    ORN::ORN_QRArrayController* arrayController = nullptr;
    ORN::ORN_QRArrayControllerPhysicalPackage* arrayControllerPackage = nullptr;
    ORN::ORN_QRArraySystemLocation* arraySystemLocation = nullptr;
    ORN::ORN_QRArrayControllerLocation* arrayControllerLocation = nullptr;
    ORN::ORN_QRDAPort* daPort = nullptr;
    ORN::ORN_QRSCSIProtocolEndpoint* scsiEndpoint = nullptr;
    ORN::ORN_QRSCSIProtocolController* scsiController = nullptr;
    ORN::ORN_QRFirmware* firmware = nullptr;
    ORN::ORN_QRSoftwareIdentityDriver* driver = nullptr;
    ORN::ORN_QRLicense* licence = nullptr;
    ORN::ORN_QRStorageVolume* volume = nullptr;
    // The served counterpart of the cache volume inside the pair. Its path is what the pair's
    // Dependent key must equal.
    ORN::ORN_QRStorageVolume* cacheVolume = nullptr;
    ORN::ORN_QRStorageSetting* setting = nullptr;
    ORN::ORN_QRStoragePool* pool = nullptr;
    ORN::ORN_QRPrimordialPool* primordial = nullptr;
    ORN::ORN_QRStorageCapabilities* poolCapabilities = nullptr;
    ORN::ORN_QRStorageCapabilities* primordialCapabilities = nullptr;
    ORN::ORN_QRStorageSpecificCollection* collection = nullptr;
    ORN::ORN_QRStorageExtent* extent = nullptr;
    // Built from the second disk, so that the spare and the extent it stands in for have different
    // records.
    ORN::ORN_QRStorageExtent* spareExtent = nullptr;
    ORN::ORN_QRDiskDrive* diskDrive = nullptr;
    ORN::ORN_QRDiskDriveFirmware* diskFirmware = nullptr;
    ORN::ORN_QRDiskPhysicalPackage* diskPackage = nullptr;
    ORN::ORN_QRDiskDriveLocation* diskLocation = nullptr;
    ORN::ORN_QRMediaAccessStatData* stats = nullptr;
    ORN::ORN_QRStorageRedundancySet* redundancySet = nullptr;
    ORN::ORN_QRStorageEnclosure* enclosure = nullptr;
    ORN::ORN_QRStorageEnclosureLocation* enclosureLocation = nullptr;
    ORN::ORN_QRStorageEnclosureProcessor* processor = nullptr;
    ORN::ORN_QREnclosureFirmware* enclosureFirmware = nullptr;
    ORN::ORN_QRDriveCage* cage = nullptr;
    ORN::ORN_QRDriveCageLocation* cageLocation = nullptr;
    ORN::ORN_QRISASPort* initiatorPort = nullptr;
    ORN::ORN_QRISASSCSIProtocolEndpoint* initiatorEndpoint = nullptr;
    ORN::ORN_QRTSASPort* targetPort = nullptr;
    ORN::ORN_QRTSASSCSIProtocolEndpoint* targetEndpoint = nullptr;
    ORN::ORN_QRTavelDriveCarrierAppFirmware* appFirmware = nullptr;
    ORN::ORN_QRTavelDriveCarrierBootldrFirmware* bootFirmware = nullptr;

    // Owns the elements and the links alike. Elements are added first, because the links are built
    // on pointers to them.
    std::vector<std::unique_ptr<ORN::CmpiManagedInstance>> objects;
    // The table of expectations in the order built. Its link pointers lead into objects.
    std::vector<Row> links;

    // Works in a fixed order: refresh the snapshots, pick the records, build the elements, then
    // build the links. The elements read from the controller given here, and the links take their
    // ends from the elements, so no step can move ahead of the one before it.
    Model(Logger& log, int controllerNumber, QuorraController* c) : logger(log), number(controllerNumber), controller(c) {
        // The consumer's snapshots as a model build leaves them.
        c->setLastAllPhysicalDisks(c->getAllPhysicalDisks());
        std::vector<QuorraEnclosure> enclosures = c->getAllEnclosures();
        // The enclosure, cage and processor elements all need a record, so one is made up when the
        // machine reports none.
        if (enclosures.empty()) enclosures.push_back(raidelementstest::enclosure(static_cast<uint32_t>(number)));
        c->setLastAllEnclosures(enclosures);
        // Read once here and used again below for the expected SpaceConsumed of the volumes.
        std::vector<QuorraLogicalDisk> volumes;
        c->getLastLogicalDisks(volumes);
        const std::vector<QuorraPhysicalDisk> disks = c->getLastAllPhysicalDisks();
        // Protects front() on volumes and disks and the access to disks[1]. It throws because a
        // gtest ASSERT returns from its function and cannot be used in a constructor.
        if (volumes.empty() || disks.size() < 2) throw std::runtime_error("the small machine has changed");
        QuorraControllerData data;
        c->getLastQRData(data);
        pciDevicePath = ORN::makeControllerPCIDevicePath(data);
        volumeRecord = volumes.front();
        // The cache volume is the data volume with another serial number and volume number. A
        // volume numbered 1 gets a cache numbered 11, which keeps the two paths apart.
        QuorraLogicalDisk cacheRecord = volumeRecord;
        cacheRecord.setSerialNumber(volumeRecord.getSerialNumber() + "-CACHE");
        cacheRecord.setLogicalVolumeNumber(volumeRecord.getLogicalVolumeNumber() + 10);
        // The extent, drive, package, location, statistics, firmware and target elements below are
        // all built from this one disk, so the links between them describe one drive.
        disk = disks.front();
        QuorraPhysicalDisk spareDisk = disks[1];
        path = disk.getPaths().front();
        const QuorraEnclosure& box = enclosures.front();
        // One array record serves both the storage pool and its capabilities.
        QuorraZCUArray array;
        array.setArrayID("1");

        // From here each element() call names the class and gives the arguments that follow the
        // logger and the namespace.
        arraySystem = element<ORN::ORN_QRArraySystem>(number, c);
        physicalPackage = element<ORN::ORN_QRPhysicalPackage>(number, c);
        product = element<ORN::ORN_QRProduct>(number, c);
        portController = element<ORN::ORN_QRPortController>(number, c);
        arrayController = element<ORN::ORN_QRArrayController>(number, c);
        arrayControllerPackage = element<ORN::ORN_QRArrayControllerPhysicalPackage>(number, c);
        arraySystemLocation = element<ORN::ORN_QRArraySystemLocation>(number, c);
        arrayControllerLocation = element<ORN::ORN_QRArrayControllerLocation>(number, c);
        daPort = element<ORN::ORN_QRDAPort>(number, c);
        scsiEndpoint = element<ORN::ORN_QRSCSIProtocolEndpoint>(number, c);
        scsiController = element<ORN::ORN_QRSCSIProtocolController>(number, c);
        firmware = element<ORN::ORN_QRFirmware>(number, c);
        // Takes the controller's data record instead of the controller, so it shows what was read
        // above.
        driver = element<ORN::ORN_QRSoftwareIdentityDriver>(number, data);
        // The controller number is the second argument here, where the other numbered elements
        // take it first.
        licence = element<ORN::ORN_QRLicense>(1, number, QuorraLicense());
        volume = element<ORN::ORN_QRStorageVolume>(number, volumeRecord, c);
        cacheVolume = element<ORN::ORN_QRStorageVolume>(number, cacheRecord, c);
        setting = element<ORN::ORN_QRStorageSetting>(number, volumeRecord, c);
        redundancySet = element<ORN::ORN_QRStorageRedundancySet>(number, volumeRecord, c);
        pool = element<ORN::ORN_QRStoragePool>(number, array, c);
        poolCapabilities = element<ORN::ORN_QRStorageCapabilities>(number, array, c);
        primordial = element<ORN::ORN_QRPrimordialPool>(number, c);
        // The same class as poolCapabilities, told apart by a default array record in place of the
        // one with ID 1.
        primordialCapabilities = element<ORN::ORN_QRStorageCapabilities>(number, QuorraZCUArray(), c);
        // Takes no controller and no number, as the collection covers the array systems of all
        // controllers.
        collection = element<ORN::ORN_QRStorageSpecificCollection>();
        extent = element<ORN::ORN_QRStorageExtent>(number, disk, c);
        spareExtent = element<ORN::ORN_QRStorageExtent>(number, spareDisk, c);
        diskDrive = element<ORN::ORN_QRDiskDrive>(number, disk, c);
        diskFirmware = element<ORN::ORN_QRDiskDriveFirmware>(number, disk, c);
        diskPackage = element<ORN::ORN_QRDiskPhysicalPackage>(number, disk, c);
        diskLocation = element<ORN::ORN_QRDiskDriveLocation>(number, disk, c);
        stats = element<ORN::ORN_QRMediaAccessStatData>(number, disk, c);
        appFirmware = element<ORN::ORN_QRTavelDriveCarrierAppFirmware>(number, disk, c);
        bootFirmware = element<ORN::ORN_QRTavelDriveCarrierBootldrFirmware>(number, disk, c);
        enclosure = element<ORN::ORN_QRStorageEnclosure>(number, box, c);
        enclosureLocation = element<ORN::ORN_QRStorageEnclosureLocation>(number, box, c);
        processor = element<ORN::ORN_QRStorageEnclosureProcessor>(number, box, c);
        enclosureFirmware = element<ORN::ORN_QREnclosureFirmware>(number, box, c);
        cage = element<ORN::ORN_QRDriveCage>(number, box, c);
        cageLocation = element<ORN::ORN_QRDriveCageLocation>(number, box, c);
        // Port and endpoint of the initiator side get the same port of the path, so the link
        // between them joins two views of one port.
        initiatorPort = element<ORN::ORN_QRISASPort>(number, c, path.getPort());
        initiatorEndpoint = element<ORN::ORN_QRISASSCSIProtocolEndpoint>(number, c, path.getPort());
        // The target side is built from the same disk and path as the initiator side, which gives
        // the three-ended link below one consistent route to the drive.
        targetPort = element<ORN::ORN_QRTSASPort>(number, disk, path, 1, c);
        targetEndpoint = element<ORN::ORN_QRTSASSCSIProtocolEndpoint>(number, disk, path, 1, c);

        using namespace ORN;
        // A path and not an element: the computer system is a foreign end, and the links that use
        // it receive this path as it is.
        const CmpiCpp::CmpiObjectPath& cs = computerSystemPath;
        // Controller side.
        link<ORN_QRComputerSystemArraySystem>({"GroupComponent", "PartComponent"}, {}, cs, arraySystem);
        // Roles and ends follow the key order of the association, not the order of the words in
        // its class name: the array system comes first here although the package is named first.
        link<ORN_QRPhysicalPackageArraySystem>({"Dependent", "Antecedent"}, {}, arraySystem, physicalPackage);
        // Firmware and array system are linked twice. This link carries the status properties; the
        // next one, with the roles System and InstalledSoftware, has only its keys.
        link<ORN_QRFirmwareArraySystem>({"Dependent", "Antecedent"}, kSoftwareStatus, arraySystem, firmware);
        link<ORN_QRArraySystemFirmware>({"System", "InstalledSoftware"}, {}, arraySystem, firmware);
        // The foreign end may come first as well; link() treats both positions alike.
        link<ORN_QRPortControllerPCIDevice>({"SystemElement", "SameElement"}, {}, pciDevicePath, portController);
        link<ORN_QRArraySystemPortController>({"SameElement", "SystemElement"}, {}, arraySystem, portController);
        link<ORN_QRPhysicalPackagePortController>({"Dependent", "Antecedent"}, {}, portController, physicalPackage);
        link<ORN_QRComputerSystemPortController>({"GroupComponent", "PartComponent"}, {}, cs, portController);
        link<ORN_QRProductPhysicalPackage>({"GroupComponent", "PartComponent"}, {}, product, physicalPackage);
        link<ORN_QRPhysicalPackageArraySystemLocation>({"PhysicalLocation", "Element"}, {}, arraySystemLocation,
                                                       physicalPackage);
        link<ORN_QRArraySystemArrayController>({"GroupComponent", "PartComponent"}, {}, arraySystem, arrayController);
        link<ORN_QRArrayControllerPhysicalPackageArrayController>({"Dependent", "Antecedent"}, {}, arrayController,
                                                                  arrayControllerPackage);
        link<ORN_QRPhysicalPackageArrayControllerPhysicalPackage>({"PartComponent", "GroupComponent"}, {},
                                                                  arrayControllerPackage, physicalPackage);
        link<ORN_QRArrayControllerPhysicalPackageArrayControllerLocation>({"PhysicalLocation", "Element"}, {},
                                                                          arrayControllerLocation, arrayControllerPackage);
        link<ORN_QRArraySystemDAPort>({"GroupComponent", "PartComponent"}, {}, arraySystem, daPort);
        link<ORN_QRArraySystemSCSIProtocolEndpoint>({"Antecedent", "Dependent"}, {}, arraySystem, scsiEndpoint);
        link<ORN_QRDAPortSCSIProtocolEndpoint>({"Dependent", "Antecedent"}, {}, scsiEndpoint, daPort);
        link<ORN_QRArraySystemSCSIProtocolController>({"GroupComponent", "PartComponent"}, {}, arraySystem,
                                                      scsiController);
        link<ORN_QRSCSIProtocolEndpointSCSIProtocolController>({"AvailableSAP", "ManagedElement"}, {}, scsiEndpoint,
                                                               scsiController);
        // The driver gets the same two links as the controller firmware, one with keys only and
        // one with the status.
        link<ORN_QRInstalledSoftwareIdentityDriver>({"System", "InstalledSoftware"}, {}, arraySystem, driver);
        link<ORN_QRElementSoftwareIdentityDriver>({"Dependent", "Antecedent"}, kSoftwareStatus, arraySystem, driver);
        link<ORN_QRArrayControllerLicense>({"Dependent", "Antecedent"}, {}, arrayController, licence);
        // Volumes, pools and the collection.
        link<ORN_QRArraySystemStorageVolume>({"GroupComponent", "PartComponent"}, {}, arraySystem, volume);
        // The volume number is passed after the two ends, as the constructor expects. It must come
        // back as a string, so a record numbered 1 shows DeviceNumber "1", while DeviceAccess
        // stays a uint16.
        link<ORN_QRSCSIProtocolControllerStorageVolume>(
            {"Dependent", "Antecedent"},
            {{"DeviceAccess", CMPI_uint16, "2"},
             {"DeviceNumber", CMPI_string, std::to_string(volumeRecord.getLogicalVolumeNumber())}},
            volume, scsiController, static_cast<int>(volumeRecord.getLogicalVolumeNumber()));
        link<ORN_QRStorageVolumeStorageSetting>({"ManagedElement", "SettingData"},
                                                {{"IsCurrent", CMPI_uint16, "1"}, {"IsDefault", CMPI_uint16, "1"}},
                                                volume, setting);
        link<ORN_QRArraySystemStoragePool>({"GroupComponent", "PartComponent"}, {}, arraySystem, pool);
        link<ORN_QRArraySystemPrimordialPool>({"GroupComponent", "PartComponent"}, {}, arraySystem, primordial);
        // The expected value comes from the same spaceConsumed() the link uses, so this row checks
        // the name, the type and the choice of drives. The arithmetic is checked against worked
        // numbers in the snapshot test.
        link<ORN_QRPrimordialPoolStoragePool>(
            {"Dependent", "Antecedent"},
            {{"SpaceConsumed", CMPI_uint64, std::to_string(spaceConsumed(disks))}},
            pool, primordial, c);
        // The total is over all volumes of the controller, not the one volume at the Dependent
        // end. It is fixed as text here, so the row holds only while the snapshots stay as they
        // are.
        link<ORN_QRStoragePoolStorageVolume>(
            {"Antecedent", "Dependent"},
            {{"SpaceConsumed", CMPI_uint64, std::to_string(spaceConsumed(volumes))}},
            pool, volume, c);
        link<ORN_QRStoragePoolStorageExtent>({"GroupComponent", "PartComponent"}, {}, pool, extent);
        link<ORN_QRPrimordialPoolStorageCapabilities>({"ManagedElement", "Capabilities"}, {}, primordial,
                                                      primordialCapabilities);
        link<ORN_QRStoragePoolStorageCapabilities>({"ManagedElement", "Capabilities"}, {}, pool, poolCapabilities);
        link<ORN_QRStorageSpecificCollectionArraySystem>({"Member", "Collection"}, {}, arraySystem, collection);
        link<ORN_QRStorageGroupHostedCollection>({"Antecedent", "Dependent"}, {}, cs, collection);
        {
            // Built by hand, since the pair takes ownership of two volumes of its own, while
            // link() passes pointers to existing elements and reads their paths afterwards.
            auto pair = std::make_unique<ORN_QRCacheVolumeStorageVolume>(
                logger, kNamespace, std::make_unique<ORN_QRStorageVolume>(logger, kNamespace, number, cacheRecord, c),
                std::make_unique<ORN_QRStorageVolume>(logger, kNamespace, number, volumeRecord, c));
            // The expected ends are the served volumes' paths, not those of the pair's own copies.
            // pair.get() is read here because the move below empties the pointer.
            links.push_back({ORN_QRCacheVolumeStorageVolume::className, pair.get(), {"Dependent", "Antecedent"},
                             {cacheVolume->getPath(), volume->getPath()}, {}});
            objects.push_back(std::move(pair));
        }
        // Drives, extents, spares, paths and carrier firmware.
        link<ORN_QRArraySystemDiskDrive>({"GroupComponent", "PartComponent"}, {}, arraySystem, diskDrive);
        link<ORN_QRArraySystemStorageExtent>({"GroupComponent", "PartComponent"}, {}, arraySystem, extent);
        // The key order is Antecedent first here, the reverse of most drive links; with the roles
        // swapped the row would fail at its first key.
        link<ORN_QRDiskDriveStorageExtent>({"Antecedent", "Dependent"}, {}, diskDrive, extent);
        link<ORN_QRDiskDriveDiskDriveFirmware>({"Dependent", "Antecedent"}, kSoftwareStatus, diskDrive, diskFirmware);
        link<ORN_QRDiskPhysicalPackageDiskDrive>({"Dependent", "Antecedent"}, {}, diskDrive, diskPackage);
        link<ORN_QRDiskPhysicalPackageDiskDriveLocation>({"PhysicalLocation", "Element"}, {}, diskLocation, diskPackage);
        link<ORN_QRDiskDriveMediaAccessStatData>({"ManagedElement", "Stats"}, {}, diskDrive, stats);
        link<ORN_QRDiskDriveTSASSCSIProtocolEndpoint>({"AvailableSAP", "ManagedElement"}, {}, targetEndpoint, diskDrive);
        link<ORN_QRStorageExtentStorageVolume>({"Dependent", "Antecedent"}, {}, volume, extent);
        link<ORN_QRStorageRedundancySetStorageExtent>({"Collection", "Member"}, {}, redundancySet, extent);
        // The spare is the Antecedent of the redundancy set here and, in the next link, of the
        // extent it covers. Both use the same spareExtent, so the two links meet at one element.
        link<ORN_QRSpareExtentStorageRedundancySet>({"Dependent", "Antecedent"}, {}, redundancySet, spareExtent);
        link<ORN_QRSpareExtentStorageExtent>({"Antecedent", "Dependent"}, {}, spareExtent, extent);
        {
            // Also built by hand: it has three ends, and link() writes rows with two.
            auto itl = std::make_unique<ORN_QRSCSIInitiatorTargetLogicalUnitPath>(logger, kNamespace, initiatorEndpoint,
                                                                                  targetEndpoint, extent);
            // State is expected as the target endpoint reports it, so the row needs no number of
            // its own. Initiator, Target and LogicalUnit are in the order of the constructor's
            // arguments.
            links.push_back({ORN_QRSCSIInitiatorTargetLogicalUnitPath::className, itl.get(),
                             {"Initiator", "Target", "LogicalUnit"},
                             {initiatorEndpoint->getPath(), targetEndpoint->getPath(), extent->getPath()},
                             {{"State", CMPI_uint32, std::to_string(targetEndpoint->getPathState())}}});
            objects.push_back(std::move(itl));
        }
        // Each carrier firmware has two links: from the drive with the status properties, and
        // further down from the array system with keys only.
        link<ORN_QRTavelDrvCarrierAppElementFirmwareIdentity>({"Dependent", "Antecedent"}, kSoftwareStatus, diskDrive,
                                                              appFirmware);
        link<ORN_QRTavelDrvCarrierBootldrElementFirmwareIdentity>({"Dependent", "Antecedent"}, kSoftwareStatus,
                                                                  diskDrive, bootFirmware);
        link<ORN_QRTavelDrvCarrierAppInstalledFirmwareIdentity>({"System", "InstalledSoftware"}, {}, arraySystem,
                                                                appFirmware);
        link<ORN_QRTavelDrvCarrierBootldrInstalledFirmwareIdentity>({"System", "InstalledSoftware"}, {}, arraySystem,
                                                                    bootFirmware);
        // Enclosures and cages.
        link<ORN_QRPhysicalPackageStorageEnclosure>({"PartComponent", "GroupComponent"}, {}, enclosure, physicalPackage);
        // The location is the first end of this link and of the cage's location link, with the
        // located element second.
        link<ORN_QRStorageEnclosureEnclosureLocation>({"PhysicalLocation", "Element"}, {}, enclosureLocation, enclosure);
        link<ORN_QRStorageEnclosureStorageEnclosureProcessor>({"Dependent", "Antecedent"}, {}, processor, enclosure);
        link<ORN_QRArraySystemStorageEnclosureProcessor>({"GroupComponent", "PartComponent"}, {}, arraySystem,
                                                         processor);
        link<ORN_QRStorageEnclosureProcessorEnclosureFirmware>({"Dependent", "Antecedent"}, kSoftwareStatus, processor,
                                                               enclosureFirmware);
        link<ORN_QRDriveCageDriveCageLocation>({"PhysicalLocation", "Element"}, {}, cageLocation, cage);
        // The cage is the part here and the whole in the next link, so enclosure, cage and disk
        // package form a chain.
        link<ORN_QRStorageEnclosureDriveCage>({"PartComponent", "GroupComponent"}, {}, cage, enclosure);
        link<ORN_QRDriveCageDiskPhysicalPackage>({"PartComponent", "GroupComponent"}, {}, diskPackage, cage);
        // SAS ports and endpoints.
        link<ORN_QRArraySystemISASPort>({"GroupComponent", "PartComponent"}, {}, arraySystem, initiatorPort);
        // The endpoint links of the array system use Antecedent and Dependent, while its port
        // links use GroupComponent and PartComponent.
        link<ORN_QRArraySystemISASSCSIProtocolEndpoint>({"Antecedent", "Dependent"}, {}, arraySystem, initiatorEndpoint);
        link<ORN_QRISASPortISASSCSIProtocolEndpoint>({"Dependent", "Antecedent"}, {}, initiatorEndpoint, initiatorPort);
        // The initiator port hangs from the port controller as well as from the array system; the
        // target port below is linked to the array system and its endpoint only.
        link<ORN_QRPortControllerISASPort>({"Dependent", "Antecedent"}, {}, initiatorPort, portController);
        link<ORN_QRArraySystemTSASPort>({"GroupComponent", "PartComponent"}, {}, arraySystem, targetPort);
        link<ORN_QRArraySystemTSASSCSIProtocolEndpoint>({"Antecedent", "Dependent"}, {}, arraySystem, targetEndpoint);
        // The endpoint is the Dependent and so comes first, as in the matching initiator link
        // above.
        link<ORN_QRTSASPortTSASSCSIProtocolEndpoint>({"Dependent", "Antecedent"}, {}, targetEndpoint, targetPort);
    }

    // A copy of the table; the link pointers in it still belong to this model.
    std::vector<Row> rows() const { return links; }

    // The one association of class A.
    template <class A>
    A* find() const {
        // Takes the first link in table order that casts to A. As the table has one link per
        // class, the order does not matter for a concrete association class.
        for (const Row& r : links)
            if (auto* a = dynamic_cast<A*>(r.link)) return a;
        // No link of this class: a caller that uses the result directly relies on the class being
        // in the table.
        return nullptr;
    }

private:
    // Puts the logger and the namespace in front of the arguments given, so a class can be built
    // this way only if its constructor starts with those two.
    template <class T, class... Args>
    T* element(Args&&... args) {
        auto object = std::make_unique<T>(logger, kNamespace, std::forward<Args>(args)...);
        // Read before the move, after which object is null. The element itself does not move, so
        // the pointer stays good even when the vector grows.
        T* raw = object.get();
        objects.push_back(std::move(object));
        return raw;
    }
    // An association built from its ends in key order (and its own arguments after them).
    template <class A, class First, class Second, class... Rest>
    void link(std::vector<std::string> roles, std::vector<Extra> extras, const First& first, const Second& second,
              Rest&&... rest) {
        // The ends are passed on as given, pointer or path. The order of first and second must
        // therefore match both the constructor and roles.
        auto a = std::make_unique<A>(logger, kNamespace, first, second, std::forward<Rest>(rest)...);
        // The expected paths are taken from the ends and not from the new link, so the row is an
        // independent check of the link's keys. The row is written before the move below, while
        // a.get() is still valid.
        links.push_back({A::className, a.get(), std::move(roles), {pathOf(first), pathOf(second)}, std::move(extras)});
        objects.push_back(std::move(a));
    }
};

// Reads the small machine for each test, since gtest creates a new fixture object per test. A test
// that changes snapshots or records works on models of its own.
class AssociationTest : public raidelementstest::RaidElementsTest {
protected:
    void SetUp() override {
        // The base is set up first, because reading the machine relies on it.
        raidelementstest::RaidElementsTest::SetUp();
        controllers_ = readSmallMachine();
        // A failure here keeps gtest from running the test body, which would otherwise index
        // controllers_ through model().
        ASSERT_EQ(controllers_.size(), 2u);
    }
    void TearDown() override {
        // The models go first: they hold plain pointers to the controllers and a reference to the
        // logger, so they must not outlive what the base takes down.
        models_.clear();
        raidelementstest::RaidElementsTest::TearDown();
    }
    // The model of the controller at `index` (numbered index + 1), built on first use.
    Model& model(size_t index) {
        // Builds every model up to index in order, so asking for model(1) first also builds
        // model(0). The size before the push gives both values: at size 1 the new model is number
        // 2 and gets controllers_[1]. index must be below the number of controllers.
        while (models_.size() <= index)
            models_.push_back(std::make_unique<Model>(logger, static_cast<int>(models_.size()) + 1,
                                                      controllers_[models_.size()]));
        return *models_[index];
    }

    // In the order of the machine's controllers; a position here is the model's index. Plain
    // pointers that the fixture does not free.
    std::vector<QuorraController*> controllers_;
    // Held through unique_ptr so that a reference returned by model() survives the growth of the
    // vector.
    std::vector<std::unique_ptr<Model>> models_;
};

}  // namespace raidassociationstest
