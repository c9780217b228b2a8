// Every RAID association through cimom on the built-in server: the keys of its path are its two
// (three) roles, its instance holds the references and its extra properties with their CIM
// types, each end leads to the other ends through the class, and an end of another controller
// leads nowhere through it.
#include "RaidE2ESupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace raide2e {
namespace {

// One row of the expectation table. The roles are read twice, as the names of the path's keys and
// as the reference properties of the instance, and extras names what else the instance holds.
// Since table() compares the property total with the sum of the two lists, a property missing from
// a row is as much a failure as one missing from the provider.
struct Expected {
    const char* className;
    std::vector<std::string> roles;
    // The code is compared whole, so an array of uint16 (the type combined with the array flag)
    // does not match a plain uint16.
    std::vector<std::pair<std::string, cimom::TypeCode>> extras;
};

// Shared by the rows that carry a software status. It has to stay above kAssociations: that table
// copies it while being initialised, and objects at namespace scope in one file are initialised in
// the order of their definitions.
const std::vector<std::pair<std::string, cimom::TypeCode>> kSoftwareStatus = {
    {"ElementSoftwareStatus", cimom::type::uint16 | cimom::type::array}, {"UpgradeCondition", cimom::type::uint16}};

// clang-format off
const std::vector<Expected> kAssociations = {
    {"ORN_QRComputerSystemArraySystem", {"GroupComponent", "PartComponent"}, {}},
    {"ORN_QRPhysicalPackageArraySystem", {"Dependent", "Antecedent"}, {}},
    {"ORN_QRFirmwareArraySystem", {"Dependent", "Antecedent"}, kSoftwareStatus},
    {"ORN_QRArraySystemFirmware", {"System", "InstalledSoftware"}, {}},
    {"ORN_QRPortControllerPCIDevice", {"SystemElement", "SameElement"}, {}},
    {"ORN_QRArraySystemPortController", {"SameElement", "SystemElement"}, {}},
    {"ORN_QRPhysicalPackagePortController", {"Dependent", "Antecedent"}, {}},
    {"ORN_QRComputerSystemPortController", {"GroupComponent", "PartComponent"}, {}},
    {"ORN_QRProductPhysicalPackage", {"GroupComponent", "PartComponent"}, {}},
    {"ORN_QRPhysicalPackageArraySystemLocation", {"PhysicalLocation", "Element"}, {}},
    {"ORN_QRArraySystemArrayController", {"GroupComponent", "PartComponent"}, {}},
    {"ORN_QRArrayControllerPhysicalPackageArrayController", {"Dependent", "Antecedent"}, {}},
    {"ORN_QRPhysicalPackageArrayControllerPhysicalPackage", {"PartComponent", "GroupComponent"}, {}},
    {"ORN_QRArrayControllerPhysicalPackageArrayControllerLocation", {"PhysicalLocation", "Element"}, {}},
    {"ORN_QRArraySystemDAPort", {"GroupComponent", "PartComponent"}, {}},
    {"ORN_QRArraySystemSCSIProtocolEndpoint", {"Antecedent", "Dependent"}, {}},
    {"ORN_QRDAPortSCSIProtocolEndpoint", {"Dependent", "Antecedent"}, {}},
    {"ORN_QRArraySystemSCSIProtocolController", {"GroupComponent", "PartComponent"}, {}},
    {"ORN_QRSCSIProtocolEndpointSCSIProtocolController", {"AvailableSAP", "ManagedElement"}, {}},
    {"ORN_QRInstalledSoftwareIdentityDriver", {"System", "InstalledSoftware"}, {}},
    {"ORN_QRElementSoftwareIdentityDriver", {"Dependent", "Antecedent"}, kSoftwareStatus},
    {"ORN_QRArrayControllerLicense", {"Dependent", "Antecedent"}, {}},
    {"ORN_QRArraySystemStorageVolume", {"GroupComponent", "PartComponent"}, {}},
    {"ORN_QRSCSIProtocolControllerStorageVolume", {"Dependent", "Antecedent"}, {{"DeviceAccess", cimom::type::uint16}, {"DeviceNumber", cimom::type::string}}},
    {"ORN_QRStorageVolumeStorageSetting", {"ManagedElement", "SettingData"}, {{"IsCurrent", cimom::type::uint16}, {"IsDefault", cimom::type::uint16}}},
    {"ORN_QRArraySystemStoragePool", {"GroupComponent", "PartComponent"}, {}},
    {"ORN_QRArraySystemPrimordialPool", {"GroupComponent", "PartComponent"}, {}},
    {"ORN_QRPrimordialPoolStoragePool", {"Dependent", "Antecedent"}, {{"SpaceConsumed", cimom::type::uint64}}},
    {"ORN_QRStoragePoolStorageVolume", {"Antecedent", "Dependent"}, {{"SpaceConsumed", cimom::type::uint64}}},
    {"ORN_QRStoragePoolStorageExtent", {"GroupComponent", "PartComponent"}, {}},
    {"ORN_QRPrimordialPoolStorageCapabilities", {"ManagedElement", "Capabilities"}, {}},
    {"ORN_QRStoragePoolStorageCapabilities", {"ManagedElement", "Capabilities"}, {}},
    {"ORN_QRStorageSpecificCollectionArraySystem", {"Member", "Collection"}, {}},
    {"ORN_QRStorageGroupHostedCollection", {"Antecedent", "Dependent"}, {}},
    {"ORN_QRCacheVolumeStorageVolume", {"Dependent", "Antecedent"}, {}},
    {"ORN_QRArraySystemDiskDrive", {"GroupComponent", "PartComponent"}, {}},
    {"ORN_QRArraySystemStorageExtent", {"GroupComponent", "PartComponent"}, {}},
    {"ORN_QRDiskDriveStorageExtent", {"Antecedent", "Dependent"}, {}},
    {"ORN_QRDiskDriveDiskDriveFirmware", {"Dependent", "Antecedent"}, kSoftwareStatus},
    {"ORN_QRDiskPhysicalPackageDiskDrive", {"Dependent", "Antecedent"}, {}},
    {"ORN_QRDiskPhysicalPackageDiskDriveLocation", {"PhysicalLocation", "Element"}, {}},
    {"ORN_QRDiskDriveMediaAccessStatData", {"ManagedElement", "Stats"}, {}},
    {"ORN_QRDiskDriveTSASSCSIProtocolEndpoint", {"AvailableSAP", "ManagedElement"}, {}},
    {"ORN_QRStorageExtentStorageVolume", {"Dependent", "Antecedent"}, {}},
    {"ORN_QRStorageRedundancySetStorageExtent", {"Collection", "Member"}, {}},
    {"ORN_QRSpareExtentStorageRedundancySet", {"Dependent", "Antecedent"}, {}},
    {"ORN_QRSpareExtentStorageExtent", {"Antecedent", "Dependent"}, {}},
    {"ORN_QRSCSIInitiatorTargetLogicalUnitPath", {"Initiator", "Target", "LogicalUnit"}, {{"State", cimom::type::uint32}}},
    {"ORN_QRTavelDrvCarrierAppElementFirmwareIdentity", {"Dependent", "Antecedent"}, kSoftwareStatus},
    {"ORN_QRTavelDrvCarrierBootldrElementFirmwareIdentity", {"Dependent", "Antecedent"}, kSoftwareStatus},
    {"ORN_QRTavelDrvCarrierAppInstalledFirmwareIdentity", {"System", "InstalledSoftware"}, {}},
    {"ORN_QRTavelDrvCarrierBootldrInstalledFirmwareIdentity", {"System", "InstalledSoftware"}, {}},
    {"ORN_QRPhysicalPackageStorageEnclosure", {"PartComponent", "GroupComponent"}, {}},
    {"ORN_QRStorageEnclosureEnclosureLocation", {"PhysicalLocation", "Element"}, {}},
    {"ORN_QRStorageEnclosureStorageEnclosureProcessor", {"Dependent", "Antecedent"}, {}},
    {"ORN_QRArraySystemStorageEnclosureProcessor", {"GroupComponent", "PartComponent"}, {}},
    {"ORN_QRStorageEnclosureProcessorEnclosureFirmware", {"Dependent", "Antecedent"}, kSoftwareStatus},
    {"ORN_QRDriveCageDriveCageLocation", {"PhysicalLocation", "Element"}, {}},
    {"ORN_QRStorageEnclosureDriveCage", {"PartComponent", "GroupComponent"}, {}},
    {"ORN_QRDriveCageDiskPhysicalPackage", {"PartComponent", "GroupComponent"}, {}},
    {"ORN_QRArraySystemISASPort", {"GroupComponent", "PartComponent"}, {}},
    {"ORN_QRArraySystemISASSCSIProtocolEndpoint", {"Antecedent", "Dependent"}, {}},
    {"ORN_QRISASPortISASSCSIProtocolEndpoint", {"Dependent", "Antecedent"}, {}},
    {"ORN_QRPortControllerISASPort", {"Dependent", "Antecedent"}, {}},
    {"ORN_QRArraySystemTSASPort", {"GroupComponent", "PartComponent"}, {}},
    {"ORN_QRArraySystemTSASSCSIProtocolEndpoint", {"Antecedent", "Dependent"}, {}},
    {"ORN_QRTSASPortTSASSCSIProtocolEndpoint", {"Dependent", "Antecedent"}, {}},
};
// clang-format on

std::set<std::string> sorted(std::vector<std::string> v) { return {v.begin(), v.end()}; }

// As local instance paths: the ends of an instance are references, which the object manager keeps
// without host, while an end's associators carry the host the provider gives them.
std::set<std::string> texts(const std::vector<cimom::ObjectPath>& paths) {
    // A set makes the order of the answer irrelevant and counts a path returned twice once, which
    // suits a caller that only asks whether an end is among the paths.
    std::set<std::string> out;
    for (const auto& p : paths) out.insert(p.local().str());
    return out;
}

// The built-in server, and the same with a failed drive that its volume's spare replaces and a
// cache pair on the second controller: between them every association class shows.
json spareAndCacheMachine() {
    // Starts from the standard first controller and changes one drive, so whatever differs from
    // the built-in server's associations here comes from that failure.
    json first = controller(0);
    first["drives"][2]["state"] = "failed";
    json second = controller(1);
    // Replaces the second controller's whole volume list. Drives 0 and 1 form the data volume
    // number 0, whose relatedLun 1 equals the number of the cache volume on drive 2.
    second["volumes"] = json::array({{{"number", 0}, {"raid", "1"}, {"drives", {0, 1}}, {"type", "data"}, {"relatedLun", 1}},
                                     {{"number", 1}, {"raid", "0"}, {"drives", {2}}, {"type", "cache"}}});
    return machineWith(json::array({first, second}));
}

// The checks run inside isolated(), so table() asserts nothing itself: it collects its findings as
// JSON, and the test asserts on them afterwards with the class name in the trace.
class RaidAssociationsE2ETest : public RaidE2ETest {
protected:
    // Per class: the problems found and the count of instances.
    json table(const json& machine);
};

TEST_F(RaidAssociationsE2ETest, EveryAssociationClassShowsItsRolesPropertiesAndEnds) {
    // Pins the number of rows, so that a row dropped by accident stops the test instead of quietly
    // shrinking what it covers.
    ASSERT_EQ(kAssociations.size(), 67u);
    struct Case {
        const char* machine;
        json data;
        std::set<std::string> without;  // the classes the machine shows no instance of
    } cases[] = {
        {"built-in", e2e::defaultMachine(), {"ORN_QRCacheVolumeStorageVolume", "ORN_QRSpareExtentStorageExtent"}},
        {"spare and cache", spareAndCacheMachine(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        json r = table(c.data);
        // Has to come before the rows are read: on an error result there are none, and each class
        // would fail with a misleading message.
        ASSERT_FALSE(r.contains("error")) << r.dump(2);
        std::set<std::string> without;
        for (const Expected& e : kAssociations) {
            SCOPED_TRACE(e.className);
            // Indexing a missing row yields null, which differs from an empty array, so a class
            // that table() never reached fails here and does not pass as one without problems.
            EXPECT_EQ(r[e.className]["problems"], json::array()) << r[e.className]["problems"].dump(2);
            if (r[e.className]["count"] == 0) without.insert(e.className);
        }
        // Compared as an exact set, in both directions: a class that unexpectedly has no instance
        // fails, and so does a listed one that has some. This is what catches an empty class,
        // because table() reports no problems for it.
        EXPECT_EQ(without, c.without);
    }
}

json RaidAssociationsE2ETest::table(const json& machine) {
    return isolated(machine, [&] {
        e2e::Cli cli(regDir_);
        cimom::ObjectManager& om = cli.om();
        json out = json::object();
        // The array systems of the two controllers.
        const std::vector<cimom::ObjectPath> systems = om.enumerateInstanceNames({"root/vtq", "ORN_QRArraySystem"});
        for (const Expected& e : kAssociations) {
            json& row = out[e.className];
            row["problems"] = json::array();
            auto problem = [&](const std::string& text) { row["problems"].push_back(text); };
            const std::vector<cimom::Instance> instances = om.enumerateInstances({"root/vtq", e.className});
            // Recorded before the early exit, so that a class without instances still has a row
            // with count 0 and an empty problem list.
            row["count"] = instances.size();
            if (instances.empty()) continue;
            // Keys, properties and ends are checked on the first instance alone; the others only
            // add to the count.
            const cimom::Instance& first = instances.front();
            std::vector<std::string> keys;
            for (const auto& k : first.path().keys()) keys.push_back(k.name);
            // The comparison goes through sets because the order of the keys in the path is not
            // part of the expectation.
            if (sorted(keys) != sorted(e.roles)) problem("keys " + json(keys).dump());
            std::vector<cimom::ObjectPath> ends;
            for (const std::string& role : e.roles) {
                const cimom::Value* v = first.get(role);
                // A role that is absent gives a null pointer and is reported like one of the wrong
                // type. Either way nothing is added to ends, which then is shorter than the roles.
                if (!v || v->type() != cimom::type::ref) {
                    problem(role + " is no reference");
                    continue;
                }
                ends.push_back(v->asRef());
            }
            for (const auto& [name, type] : e.extras) {
                const cimom::Value* v = first.get(name);
                if (!v) problem(name + " missing");
                else if (v->type() != type) problem(name + " is " + cimom::typeName(v->type()));
            }
            // The checks above show that the expected properties are there, so an equal total also
            // shows that there are no others. For ORN_QRSCSIInitiatorTargetLogicalUnitPath the
            // total is 4: three roles and State.
            if (first.properties().size() != e.roles.size() + e.extras.size())
                problem("properties: " + std::to_string(first.properties().size()));
            // From here on ends[i] is taken to belong to e.roles[i], which holds only if no role
            // was skipped above. With one missing, the later ends would be reported under the
            // wrong role.
            if (ends.size() != e.roles.size()) continue;
            // Each end of this provider leads through the class to the other ends of this
            // instance, among others.
            for (size_t i = 0; i < ends.size(); ++i) {
                // Searching backwards from position 0 can only match at the start, so this tests
                // for the prefix. An end of another class is not asked to lead anywhere, but it
                // remains a target in the inner loop: the provider's own ends must still lead to
                // it.
                if (ends[i].className().rfind("ORN_QR", 0) != 0) continue;
                // The answer may also hold ends of other instances of the class, for instance all
                // volumes of one array system. That is why the loop looks for each other end in it
                // and does not compare for equality.
                const std::set<std::string> found = texts(om.associatorNames(ends[i], e.className));
                for (size_t j = 0; j < ends.size(); ++j)
                    if (j != i && !found.count(ends[j].local().str()))
                        problem(e.roles[i] + " does not lead to " + e.roles[j]);
            }
            // Through the class, the two controllers' array systems reach none of the same
            // objects of this provider but the one storage collection.
            if (systems.size() == 2) {
                // One set per controller, in the order of systems. If the array system is no end
                // of the class, both sets stay empty and the check passes without effect. Full
                // texts will do here, because both sides come from associatorNames.
                std::set<std::string> reached[2];
                for (int c = 0; c < 2; ++c)
                    for (const cimom::ObjectPath& other : om.associatorNames(systems[c], e.className))
                        if (other.className().rfind("ORN_QR", 0) == 0 &&
                            other.className() != "ORN_QRStorageSpecificCollection")
                            reached[c].insert(other.str());
                for (const std::string& p : reached[0])
                    if (reached[1].count(p)) problem("both controllers reach " + p);
            }
        }
        return out;
    });
}

}  // namespace
}  // namespace raide2e
