// Every property the drive, enclosure, target and driver classes deliver for the small machine's
// controllers, read through the adapter, carries the CIM type its class declares, and the
// instance's path is the object's own.
#include "RaidElementsTestSupport.h"

#include "elements/ORN_QRDiskDrive.h"
#include "elements/ORN_QRDiskDriveFirmware.h"
#include "elements/ORN_QRDiskDriveLocation.h"
#include "elements/ORN_QRDiskPhysicalPackage.h"
#include "elements/ORN_QRDriveCage.h"
#include "elements/ORN_QRDriveCageLocation.h"
#include "elements/ORN_QREnclosureFirmware.h"
#include "elements/ORN_QRMediaAccessStatData.h"
#include "elements/ORN_QRSoftwareIdentityDriver.h"
#include "elements/ORN_QRStorageEnclosure.h"
#include "elements/ORN_QRStorageEnclosureLocation.h"
#include "elements/ORN_QRStorageEnclosureProcessor.h"
#include "elements/ORN_QRTSASPort.h"
#include "elements/ORN_QRTSASSCSIProtocolEndpoint.h"

#include <map>

namespace raidelementstest {
namespace {

constexpr CMPIType S = CMPI_string, U16 = CMPI_uint16, U32 = CMPI_uint32, U64 = CMPI_uint64, B = CMPI_boolean,
                   U16A = CMPI_uint16A, SA = CMPI_stringA, DT = CMPI_dateTime;

// The declared type of every property a class may deliver.
const std::map<std::string, std::map<std::string, CMPIType>>& declared() {
    static const std::map<std::string, CMPIType> statsCounters = [] {
        std::map<std::string, CMPIType> m{{"InstanceID", S}, {"SampleInterval", DT}, {"ElementName", S}};
        for (const char* c : {"AbortedCommands",
                              "BadTargetErrors",
                              "ECCRecoveredReadErrors",
                              "FormatErrors",
                              "HardReadErrors",
                              "HardWriteErrors",
                              "HardwareErrors",
                              "HotPlugCount",
                              "MediaFailures",
                              "NotReadyErrors",
                              "OtherTimeOuts",
                              "SCSIBusFaults",
                              "SectorsRead",
                              "SectorsWritten",
                              "SeekCount",
                              "SeekErrors",
                              "SpinUpErrors",
                              "DRQTimeOuts",
                              "RetryRecoveredReadErrors",
                              "RetryRecoveredWriteErrors",
                              "FailedReadRecovers",
                              "FailedWriteRecovers",
                              "ServiceHours"})
            m[c] = U64;
        return m;
    }();
    static const std::map<std::string, std::map<std::string, CMPIType>> table{
        {"ORN_QRDiskDrive",
         {{"SystemCreationClassName", S},
          {"CreationClassName", S},
          {"SystemName", S},
          {"DeviceID", S},
          {"Name", S},
          {"ElementName", S},
          {"EncryptionStatus", U16},
          {"IsSanitizeEraseSupported", B},
          {"IsCryptoScrambleEraseSupported", B},
          {"IsBlockEraseSupported", B},
          {"IsOverWriteEraseSupported", B},
          {"HealthState", U16},
          {"OperationalStatus", U16A},
          {"StatusDescriptions", SA},
          {"EnabledDefault", U16},
          {"EnabledState", U16},
          {"RequestedState", U16},
          {"SSDTotalPowerOnHours", U64},
          {"SSDPercentageEnduranceUsed", U64},
          {"SSDLifeRemaining", U64},
          {"SSDWearStatus", U16},
          {"TotalPowerOnHours", U64},
          {"DriveConfiguration", U16},
          {"DriveHasMNPData", B},
          {"DriveInterface", U16},
          {"DrivePlacement", U16},
          {"DriveRotationalSpeed", U32},
          {"NegotiatedDataWidth", U32},
          {"NegotiatedSpeed", U64},
          {"TavelDriveCarrierAuthStatus", U16},
          {"OtherTavelDriveCarrierAuthStatus", S}}},
        {"ORN_QRDiskDriveFirmware",
         {{"InstanceID", S},
          {"Caption", S},
          {"ElementName", S},
          {"Name", S},
          {"Description", S},
          {"IsEntity", B},
          {"Manufacturer", S},
          {"Classifications", U16A},
          {"ClassificationDescriptions", SA},
          {"OperationalStatus", U16A},
          {"StatusDescriptions", SA},
          {"HealthState", U16},
          {"VersionString", S},
          {"MajorVersion", U16},
          {"MinorVersion", U16},
          {"TargetTypes", SA},
          {"IdentityInfoType", SA},
          {"IdentityInfoValue", SA}}},
        {"ORN_QRDiskPhysicalPackage",
         {{"CreationClassName", S},
          {"Tag", S},
          {"SerialNumber", S},
          {"ElementName", S},
          {"Name", S},
          {"Manufacturer", S},
          {"Model", S},
          {"HotSwappable", B},
          {"RemovalConditions", U16},
          {"PartNumber", S},
          {"Version", S},
          {"Description", S}}},
        {"ORN_QRDiskDriveLocation",
         {{"Name", S},
          {"PhysicalPosition", S},
          {"Caption", S},
          {"Description", S},
          {"ElementName", S},
          {"ElementLocationTag", S},
          {"ElementLocationTagDesc", U16}}},
        {"ORN_QRMediaAccessStatData", statsCounters},
        {"ORN_QRTSASPort",
         {{"CreationClassName", S},
          {"SystemCreationClassName", S},
          {"SystemName", S},
          {"DeviceID", S},
          {"PortType", U16},
          {"ElementName", S},
          {"Caption", S},
          {"HealthState", U16},
          {"OperationalStatus", U16A},
          {"StatusDescriptions", SA},
          {"EnabledDefault", U16},
          {"EnabledState", U16},
          {"RequestedState", U16},
          {"UsageRestriction", U16}}},
        {"ORN_QRTSASSCSIProtocolEndpoint",
         {{"CreationClassName", S},
          {"SystemCreationClassName", S},
          {"SystemName", S},
          {"Name", S},
          {"ElementName", S},
          {"Caption", S},
          {"ProtocolIFType", U16},
          {"OtherTypeDescription", S},
          {"Role", U16},
          {"HealthState", U16},
          {"OperationalStatus", U16A},
          {"StatusDescriptions", SA},
          {"EnabledDefault", U16},
          {"EnabledState", U16},
          {"RequestedState", U16},
          {"Path", U16}}},
        {"ORN_QRStorageEnclosure",
         {{"CreationClassName", S},
          {"Tag", S},
          {"SerialNumber", S},
          {"ElementName", S},
          {"Name", S},
          {"Manufacturer", S},
          {"Model", S},
          {"PartNumber", S},
          {"Version", S},
          {"Description", S},
          {"RemovalConditions", U16},
          {"Location", U16}}},
        {"ORN_QRStorageEnclosureProcessor",
         {{"CreationClassName", S},
          {"Name", S},
          {"NameFormat", S},
          {"ElementName", S},
          {"IdentifyingDescriptions", SA},
          {"OtherIdentifyingInfo", SA},
          {"HealthState", U16},
          {"OperationalStatus", U16A},
          {"EnabledDefault", U16},
          {"EnabledState", U16},
          {"RequestedState", U16},
          {"Dedicated", U16A},
          {"OtherDedicatedDescriptions", SA}}},
        {"ORN_QRDriveCage",
         {{"CreationClassName", S},
          {"Tag", S},
          {"SerialNumber", S},
          {"Name", S},
          {"ElementName", S},
          {"Manufacturer", S},
          {"Model", S},
          {"PartNumber", S},
          {"Version", S},
          {"Description", S},
          {"RemovalConditions", U16},
          {"BackplaneSpeed", U16},
          {"DriveBays", U32},
          {"DuplexLocation", U16}}},
        {"ORN_QRDriveCageLocation",
         {{"Name", S},
          {"PhysicalPosition", S},
          {"Caption", S},
          {"Description", S},
          {"ElementName", S},
          {"ElementLocationTag", S},
          {"ElementLocationTagDesc", U16},
          {"LocationInformation", SA},
          {"LocationInfoDesc", U16A}}},
        {"ORN_QRStorageEnclosureLocation",
         {{"Name", S},
          {"PhysicalPosition", S},
          {"Caption", S},
          {"Description", S},
          {"ElementName", S},
          {"ElementLocationTag", S},
          {"ElementLocationTagDesc", U16}}},
        {"ORN_QREnclosureFirmware",
         {{"InstanceID", S},
          {"Caption", S},
          {"Name", S},
          {"Description", S},
          {"Manufacturer", S},
          {"Classifications", U16A},
          {"ClassificationDescriptions", SA},
          {"VersionString", S},
          {"MajorVersion", U16},
          {"MinorVersion", U16},
          {"IsEntity", B},
          {"ElementName", S},
          {"TargetTypes", SA},
          {"IdentityInfoType", SA},
          {"IdentityInfoValue", SA}}},
        {"ORN_QRSoftwareIdentityDriver",
         {{"Caption", S},
          {"ElementName", S},
          {"Manufacturer", S},
          {"Status", S},
          {"Description", S},
          {"HealthState", U16},
          {"OperationalStatus", U16A},
          {"StatusDescriptions", SA},
          {"ClassificationDescriptions", SA},
          {"Classifications", U16A},
          {"Name", S},
          {"VersionString", S},
          {"MajorVersion", U16},
          {"MinorVersion", U16},
          {"RevisionNumber", U16},
          {"InstanceID", S},
          {"IdentityInfoType", SA},
          {"IdentityInfoValue", SA}}},
    };
    return table;
}

class DriveAndEnclosureTypesTest : public RaidElementsTest {};

TEST_F(DriveAndEnclosureTypesTest, EveryDeliveredPropertyHasItsDeclaredType) {
    const std::vector<QuorraController*> read = readSmallMachine();
    std::vector<std::unique_ptr<ORN::CmpiManagedInstance>> elements;
    for (size_t n = 0; n < read.size(); ++n) {
        QuorraController* c = read[n];
        const int number = static_cast<int>(n) + 1;
        std::vector<QuorraPhysicalDisk> disks = c->getAllPhysicalDisks();
        for (QuorraPhysicalDisk& d : disks) d.setLastAllPhysicalPaths(d.getPaths());
        c->setLastAllPhysicalDisks(disks);
        std::vector<QuorraEnclosure> enclosures = c->getAllEnclosures();
        for (QuorraEnclosure& e : enclosures) e.setLastAllPhysicalPaths(e.getPaths());
        c->setLastAllEnclosures(enclosures);
        for (const QuorraPhysicalDisk& d : disks) {
            elements.push_back(std::make_unique<ORN::ORN_QRDiskDrive>(logger, "root/vtq", number, d, c));
            elements.push_back(std::make_unique<ORN::ORN_QRDiskDriveFirmware>(logger, "root/vtq", number, d, c));
            elements.push_back(std::make_unique<ORN::ORN_QRDiskPhysicalPackage>(logger, "root/vtq", number, d, c));
            elements.push_back(std::make_unique<ORN::ORN_QRDiskDriveLocation>(logger, "root/vtq", number, d, c));
            elements.push_back(std::make_unique<ORN::ORN_QRMediaAccessStatData>(logger, "root/vtq", number, d, c));
            const std::vector<QuorraPhysicalPath> paths = d.getLastAllPhysicalPaths();
            for (size_t p = 0; p < paths.size(); ++p) {
                const int index = static_cast<int>(p);
                elements.push_back(
                    std::make_unique<ORN::ORN_QRTSASPort>(logger, "root/vtq", number, d, paths[p], index, c));
                elements.push_back(std::make_unique<ORN::ORN_QRTSASSCSIProtocolEndpoint>(logger, "root/vtq", number, d,
                                                                                         paths[p], index, c));
            }
        }
        for (const QuorraEnclosure& e : enclosures) {
            elements.push_back(std::make_unique<ORN::ORN_QRStorageEnclosure>(logger, "root/vtq", number, e, c));
            elements.push_back(
                std::make_unique<ORN::ORN_QRStorageEnclosureProcessor>(logger, "root/vtq", number, e, c));
            elements.push_back(std::make_unique<ORN::ORN_QRDriveCage>(logger, "root/vtq", number, e, c));
            elements.push_back(std::make_unique<ORN::ORN_QRDriveCageLocation>(logger, "root/vtq", number, e, c));
            elements.push_back(std::make_unique<ORN::ORN_QRStorageEnclosureLocation>(logger, "root/vtq", number, e, c));
            elements.push_back(std::make_unique<ORN::ORN_QREnclosureFirmware>(logger, "root/vtq", number, e, c));
        }
        elements.push_back(
            std::make_unique<ORN::ORN_QRSoftwareIdentityDriver>(logger, "root/vtq", number, c->getQRData()));
    }
    std::map<std::string, int> seen;
    for (const auto& e : elements) {
        const std::string cls = e->getClassName().str();
        SCOPED_TRACE(e->getPath().str());
        const auto found = declared().find(cls);
        ASSERT_NE(found, declared().end());
        const CmpiCpp::CmpiInstance i = e->getInstance();
        EXPECT_EQ(i.getObjectPath().str(), e->getPath().str());
        for (unsigned n = 0; n < i.getPropertyCount(); ++n) {
            const auto [name, value] = i.getPropertyAt(n);
            const auto type = found->second.find(name.str());
            ASSERT_NE(type, found->second.end()) << name.str();
            EXPECT_EQ(value.getType(), type->second) << name.str();
        }
        ++seen[cls];
    }
    EXPECT_EQ(seen.size(), declared().size());
}

}  // namespace
}  // namespace raidelementstest
