// Every RAID association over elements of one controller read through the adapter: its keys in
// order, its instance with the extra properties and their CIM types, the other end from either
// end, and nothing for an end of the other controller or for its own path.
#include "associations/RaidAssociations.h"
#include "associations/tests/AssociationTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace raidassociationstest {
namespace {

using ORN::CmpiManagedInstance;

// Runs one set of checks over the whole table of links a Model builds. The second controller's
// table supplies ends of the same classes that must not match.
TEST_F(AssociationTest, EveryAssociationGivesItsKeysInOrderAndItsOtherEnd) {
    // Both references stay valid together: building the second model may move the pointers to the
    // models but not the models.
    Model& first = model(0);
    Model& second = model(1);
    const std::vector<Row> rows = first.rows();
    const std::vector<Row> others = second.rows();
    // One row per association class, so adding a class to the table means raising this number. It
    // is an ASSERT because the loop indexes both tables with r.
    ASSERT_EQ(rows.size(), 67u);
    ASSERT_EQ(others.size(), rows.size());
    std::set<std::string> classes;
    for (size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        SCOPED_TRACE(row.className);
        classes.insert(row.className);
        CmpiManagedInstance* link = row.link;
        // Both tables come from the same constructor, so row r is the same class in each; the
        // check on foreign ends below depends on it.
        ASSERT_EQ(others[r].className, row.className);

        const CmpiCpp::CmpiObjectPath path = link->getPath();
        EXPECT_EQ(link->getClassName().str(), row.className);
        EXPECT_EQ(path.getClassName().str(), row.className);
        EXPECT_EQ(path.getNameSpace().str(), "root/vtq");
        EXPECT_EQ(path.getHost().str(), ORN::ORNUtil::getHostName());
        // Stops the test on a wrong count, since k indexes roles and ends in the loop.
        ASSERT_EQ(path.getKeyCount(), row.roles.size());
        for (unsigned k = 0; k < path.getKeyCount(); ++k) {
            const auto key = path.getKeyAt(k);
            EXPECT_EQ(key.first.str(), row.roles[k]);
            // The value is read as an object path next, so a key of another type must end the test
            // here.
            ASSERT_EQ(key.second.getType(), CMPI_ref);
            EXPECT_TRUE(key.second.getObjectPath() == row.ends[k]) << row.roles[k];
        }

        const CmpiCpp::CmpiInstance instance = link->getInstance();
        EXPECT_TRUE(instance.getPath() == path);
        // An exact count, so a property the row does not list fails too. The volume link of the
        // protocol controller has 2 keys and 2 extras, 4 in all.
        ASSERT_EQ(instance.getPropertyCount(), row.roles.size() + row.extras.size());
        for (unsigned p = 0; p < row.roles.size(); ++p) {
            const auto property = instance.getPropertyAt(p);
            EXPECT_EQ(property.first.str(), row.roles[p]);
            ASSERT_EQ(property.second.getType(), CMPI_ref);
            EXPECT_TRUE(property.second.getObjectPath() == row.ends[p]) << row.roles[p];
        }
        for (unsigned e = 0; e < row.extras.size(); ++e) {
            // Extras follow the keys: with two roles, extra 0 is property 2.
            const auto property = instance.getPropertyAt(static_cast<unsigned>(row.roles.size()) + e);
            EXPECT_EQ(property.first.str(), row.extras[e].name);
            EXPECT_EQ(property.second.getType(), row.extras[e].type) << row.extras[e].name;
            EXPECT_EQ(render(property.second), row.extras[e].value) << row.extras[e].name;
        }

        // Each end in turn is given to the link, which must return the remaining ends in key
        // order. For the path with three ends, giving Target returns Initiator and LogicalUnit; a
        // pair returns its one other end. Comparing texts lets a failure print readable paths.
        for (size_t end = 0; end < row.ends.size(); ++end)
            EXPECT_EQ(texts(otherEnds(link, row.ends[end])), texts(allBut(row.ends, end))) << row.roles[end];
        // Ends of the same class but another controller show that the link compares the whole path
        // and not just the class.
        for (const CmpiCpp::CmpiObjectPath& stranger : others[r].ends) {
            if (std::any_of(row.ends.begin(), row.ends.end(), [&](const auto& p) { return p == stranger; }))
                continue;  // an end both controllers share: the host's computer system
            EXPECT_TRUE(otherEnds(link, stranger).empty()) << stranger.str();
        }
        // A link's own path is a valid path but none of its ends.
        EXPECT_TRUE(otherEnds(link, path).empty());
    }
    // The set drops duplicates, so a class listed twice in the table would make it smaller than
    // the rows.
    EXPECT_EQ(classes.size(), rows.size());
}

// Foreign ends are handed over as ready paths with no element behind them, so they are checked as
// text, from both directions where both ends are at hand.
TEST_F(AssociationTest, ForeignEndsAreThePathsGivenUnchanged) {
    Model& m = model(0);
    const CmpiCpp::CmpiObjectPath system = ORN::ORNUtil::getComputerSystemPath();
    auto hosted = m.find<ORN::ORN_QRStorageGroupHostedCollection>();
    EXPECT_EQ(hosted->getAssociatedPath(m.collection->getPath()).str(), system.str());
    EXPECT_EQ(hosted->getAssociatedPath(system).str(), m.collection->getPath().str());
    auto pci = m.find<ORN::ORN_QRPortControllerPCIDevice>();
    const CmpiCpp::CmpiObjectPath device = pci->getAssociatedPath(m.portController->getPath());
    EXPECT_EQ(device.str(), m.pciDevicePath.str());
    // The path keeps the class it was given, which is not one of the ORN_QR classes.
    EXPECT_EQ(device.getClassName().str(), "ORN_PCIDevice");
}

// Changes the controller's snapshots after the links are built and reads the same links again, so
// a value stored at construction would fail.
TEST_F(AssociationTest, SpaceConsumedFollowsTheLatestSnapshots) {
    Model& m = model(0);
    QuorraController* c = m.controller;
    // A copy to edit; the controller sees the changes only at setLastAllPhysicalDisks below.
    std::vector<QuorraPhysicalDisk> drives = c->getLastAllPhysicalDisks();
    ASSERT_FALSE(drives.empty());
    uint64_t used = 0;
    for (QuorraPhysicalDisk& d : drives) {
        d.setBlockSize(512);
        d.setTotalBlocks(1000);
        // The first drive is recognised by its address, which works because the loop takes
        // references. With 2000 free of 1000 it must add nothing, where a plain unsigned
        // subtraction would wrap to a huge sum.
        d.setRemainingBlocks(&d == &drives.front() ? 2000 : 400);  // the first reports more free than it has
        // Each other drive has 1000 - 400 = 600 used blocks of 512 bytes, or 307200.
        used += &d == &drives.front() ? 0 : 600 * 512;
    }
    c->setLastAllPhysicalDisks(drives);
    auto primordial = m.find<ORN::ORN_QRPrimordialPoolStoragePool>();
    CmpiCpp::CmpiData space = primordial->getInstance().getProperty("SpaceConsumed");
    EXPECT_EQ(space.getType(), CMPI_uint64);
    EXPECT_EQ(space.getUint64(), used);

    std::vector<QuorraLogicalDisk> volumes;
    c->getLastLogicalDisks(volumes);
    // A second drive makes the total differ from the consumption of the one volume the link names:
    // two volumes give 3000, not 1500.
    volumes.push_back(volumes.front());
    volumes.back().setSerialNumber("ANOTHER");
    for (QuorraLogicalDisk& v : volumes) v.setConsumedPhysicalBytes(1500);
    c->setLastLogicalDisks(volumes);
    auto pool = m.find<ORN::ORN_QRStoragePoolStorageVolume>();
    EXPECT_EQ(pool->getInstance().getProperty("SpaceConsumed").getUint64(), 1500u * volumes.size());

    // Empty lists must bring both values back to 0 on the same link objects.
    c->setLastAllPhysicalDisks({});
    c->setLastLogicalDisks({});
    EXPECT_EQ(primordial->getInstance().getProperty("SpaceConsumed").getUint64(), 0u);
    EXPECT_EQ(pool->getInstance().getProperty("SpaceConsumed").getUint64(), 0u);
}

// The state is taken from the endpoint given as Target, so each turn builds its own endpoint
// around a changed path record.
TEST_F(AssociationTest, ThePathStateIsTheTargetEndpointsAsAUint32) {
    Model& m = model(0);
    for (int state : {0, 2, 3, 5, 6}) {
        // A copy, so the model's path keeps its status for the next turn.
        QuorraPhysicalPath p = m.path;
        p.setStatus(static_cast<QuorraPhysicalPathStatusEnum>(state));
        auto target = std::make_unique<ORN::ORN_QRTSASSCSIProtocolEndpoint>(logger, kNamespace, m.number, m.disk, p, 1,
                                                                              m.controller);
        // The link is given plain pointers. Being declared after target, it is destroyed before
        // it.
        ORN::ORN_QRSCSIInitiatorTargetLogicalUnitPath itl(logger, kNamespace, m.initiatorEndpoint, target.get(), m.extent);
        const CmpiCpp::CmpiData value = itl.getInstance().getProperty("State");
        EXPECT_EQ(value.getType(), CMPI_uint32) << state;
        // The number goes through unmapped: status 5 is shown as 5.
        EXPECT_EQ(value.getUint32(), static_cast<uint32_t>(state));
    }
}

// Compares the pair with separately built volumes of the same records: they are different objects,
// so only equal paths can make the checks pass.
TEST_F(AssociationTest, ACachePairNamesTheServedVolumesAndOwnsItsOwn) {
    Model& m = model(0);
    QuorraLogicalDisk data = m.volumeRecord, cache = m.volumeRecord;
    // Serial number and volume number are changed so that the cache record describes another
    // volume than the data record it was copied from.
    cache.setSerialNumber("CACHE-LUN");
    cache.setLogicalVolumeNumber(9);
    // Stands for the cache volume a provider would serve; for the data side the model's own volume
    // does this.
    ORN::ORN_QRStorageVolume served(logger, kNamespace, m.number, cache, m.controller);
    ORN::ORN_QRCacheVolumeStorageVolume pair(
        logger, kNamespace, std::make_unique<ORN::ORN_QRStorageVolume>(logger, kNamespace, m.number, cache, m.controller),
        std::make_unique<ORN::ORN_QRStorageVolume>(logger, kNamespace, m.number, data, m.controller));
    const CmpiCpp::CmpiObjectPath path = pair.getPath();
    EXPECT_TRUE(path.getKey("Dependent").getObjectPath() == served.getPath());
    EXPECT_TRUE(path.getKey("Antecedent").getObjectPath() == m.volume->getPath());
    // The pair is asked with the path of a volume it does not hold, and has to answer for it.
    EXPECT_TRUE(pair.getAssociatedPath(served.getPath()) == m.volume->getPath());
    EXPECT_TRUE(pair.getAssociatedPath(m.volume->getPath()) == served.getPath());
}

// The collection removes an association with any end it removes, by path: the cache pair goes
// with either served volume (taking its own two volumes), the path with any of its three ends.
TEST_F(AssociationTest, RemovingAnEndRemovesThePairAndThePath) {
    Model& m = model(0);
    QuorraLogicalDisk cache = m.volumeRecord;
    cache.setSerialNumber("CACHE-LUN");
    cache.setLogicalVolumeNumber(9);
    struct Case {
        const char* removed;
        bool pairGoes;  // else the path goes
    } cases[] = {{"data", true}, {"cache", true}, {"initiator", false}, {"target", false}, {"extent", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        // A fresh collection for each case, since the deletion changes it.
        ORN::CmpiManagedInstanceCollection collection(logger);
        // Gives the object to the collection and returns the pointer with its concrete type, which
        // the constructors of the links need.
        auto put = [&](auto object) {
            auto* raw = object.release();
            collection.createInstance(raw);
            return raw;
        };
        auto* data = put(std::make_unique<ORN::ORN_QRStorageVolume>(logger, kNamespace, m.number, m.volumeRecord, m.controller));
        auto* served = put(std::make_unique<ORN::ORN_QRStorageVolume>(logger, kNamespace, m.number, cache, m.controller));
        QuorraPhysicalDisk disk = m.disk;
        auto* extent = put(std::make_unique<ORN::ORN_QRStorageExtent>(logger, kNamespace, m.number, disk, m.controller));
        auto* initiator = put(std::make_unique<ORN::ORN_QRISASSCSIProtocolEndpoint>(logger, kNamespace, m.number,
                                                                                     m.controller, m.path.getPort()));
        auto* target = put(std::make_unique<ORN::ORN_QRTSASSCSIProtocolEndpoint>(logger, kNamespace, m.number, m.disk,
                                                                                  m.path, 1, m.controller));
        // The two volumes inside the pair are never put in the collection, so they do not count
        // towards its size.
        auto* pair = put(std::make_unique<ORN::ORN_QRCacheVolumeStorageVolume>(
            logger, kNamespace, std::make_unique<ORN::ORN_QRStorageVolume>(logger, kNamespace, m.number, cache, m.controller),
            std::make_unique<ORN::ORN_QRStorageVolume>(logger, kNamespace, m.number, m.volumeRecord, m.controller)));
        // This link points at the very endpoints and extent put in the collection above, unlike
        // the pair, which matches its ends by path.
        auto* itl = put(std::make_unique<ORN::ORN_QRSCSIInitiatorTargetLogicalUnitPath>(logger, kNamespace, initiator,
                                                                                         target, extent));
        // Taken before the deletion, because one of the two links is gone afterwards and its
        // pointer must not be used.
        const CmpiCpp::CmpiObjectPath pairPath = pair->getPath(), itlPath = itl->getPath();
        const std::map<std::string, ORN::CmpiManagedInstance*> ends = {
            {"data", data}, {"cache", served}, {"initiator", initiator}, {"target", target}, {"extent", extent}};
        // Reports 1, the end asked for; the link that goes with it is not in the count.
        EXPECT_EQ(collection.deleteInstances({ends.at(c.removed)}), 1u);
        // Exactly one link goes in each case. Removing "cache" must drop the pair and leave the
        // path, removing "target" the reverse.
        EXPECT_EQ(collection.getManagedInstance(pairPath) == nullptr, c.pairGoes);
        EXPECT_EQ(collection.getManagedInstance(itlPath) == nullptr, !c.pairGoes);
        // Five elements and two links were put in; one end and one link are gone, which leaves 5.
        EXPECT_EQ(collection.size(), 5u);
    }
}

}  // namespace
}  // namespace raidassociationstest
