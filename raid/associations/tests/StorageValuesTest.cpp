// The values the storage associations compute from a controller's snapshots, and the extra
// properties every software link carries.
#include "associations/SoftwareStatus.h"
#include "associations/RaidAssociations.h"

#include "adapter/QuorraController.h"
#include "adapter/QuorraLogicalDisk.h"
#include "adapter/QuorraPhysicalDisk.h"
#include "cimwrap/tests/FakeBroker.h"
#include "framework/ORNUtil.h"
#include "logcore/Logger.h"

#include <CmpiCpp/CmpiArray.h>
#include <CmpiCpp/CmpiBroker.h>
#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace ORN {
namespace {

// Total and remaining count blocks, not bytes, so an expected value is their difference times the
// block size: drive(4096, 1024) uses 3072 * 512 bytes.
QuorraPhysicalDisk drive(uint64_t total, uint64_t remaining, uint32_t blockSize = 512) {
    QuorraPhysicalDisk d;
    d.setTotalBlocks(total);
    d.setRemainingBlocks(remaining);
    d.setBlockSize(blockSize);
    return d;
}

// An empty serial becomes "LD" and the number, so logical(1, ...) is "LD1" and the pair cases can
// name drives by serial. A related LUN of 0xFFFF matches no drive in these cases.
QuorraLogicalDisk logical(uint32_t number, int32_t type, uint16_t related, uint64_t consumed = 0,
                          const std::string& serial = "") {
    QuorraLogicalDisk v;
    v.setLogicalVolumeNumber(number);
    v.setLogicalVolumeType(static_cast<QuorraLogicalDiskVolumeTypeEnum>(type));
    v.setRelatedLUN(related);
    v.setConsumedPhysicalBytes(consumed);
    v.setSerialNumber(serial.empty() ? "LD" + std::to_string(number) : serial);
    return v;
}

// The fifth case fixes the lower bound: with 200 blocks remaining out of 100, a plain unsigned
// subtraction would wrap to a huge number, so such a drive has to count as 0 and leave its
// neighbour's 10 blocks as the whole sum. The last case needs 2^52 bytes, which a 32-bit step in
// the product would lose.
TEST(StorageValuesTest, PrimordialSpaceConsumedAddsWhatEachDriveUses) {
    struct Case {
        const char* what;
        std::vector<QuorraPhysicalDisk> drives;
        uint64_t consumed;
    } cases[] = {
        {"no drive", {}, 0},
        {"one drive, a quarter free", {drive(4096, 1024)}, 3072ull * 512},
        {"an unconfigured drive uses nothing", {drive(4096, 4096), drive(100, 0)}, 100ull * 512},
        {"each drive's own block size", {drive(10, 0, 4096), drive(10, 5, 512)}, 10ull * 4096 + 5ull * 512},
        {"more remaining than total uses nothing", {drive(100, 200), drive(10, 0)}, 10ull * 512},
        {"a large drive", {drive(1ull << 40, 0, 4096)}, (1ull << 40) * 4096},
    };
    for (const Case& c : cases) EXPECT_EQ(spaceConsumed(c.drives), c.consumed) << c.what;
}

// Consumed bytes are summed as they stand, with no block size applied: 1000 + 24 = 1024.
TEST(StorageValuesTest, VolumeSpaceConsumedIsTheSumOverEveryLogicalDrive) {
    EXPECT_EQ(spaceConsumed(std::vector<QuorraLogicalDisk>{}), 0u);
    EXPECT_EQ(spaceConsumed(std::vector<QuorraLogicalDisk>{logical(0, 2, 0xFFFF, 1000), logical(1, 2, 0xFFFF, 24)}),
              1024u);
}

// With the first snapshots the drives use 60 + 0 blocks, hence 60 * 512 bytes, and the volumes 300
// + 200 bytes.
TEST(StorageValuesTest, AControllersSpaceConsumedFollowsItsLatestSnapshots) {
    logcore::setQuiet(true);
    QuorraController controller;
    EXPECT_EQ(drivesSpaceConsumed(controller), 0u);
    EXPECT_EQ(volumesSpaceConsumed(controller), 0u);
    controller.setLastAllPhysicalDisks({drive(100, 40), drive(100, 100)});
    controller.setLastLogicalDisks({logical(0, 2, 0xFFFF, 300), logical(1, 2, 0xFFFF, 200)});
    EXPECT_EQ(drivesSpaceConsumed(controller), 60u * 512);
    EXPECT_EQ(volumesSpaceConsumed(controller), 500u);
    // Empty snapshots must bring both sums back to 0, which shows that no earlier result is kept.
    controller.setLastAllPhysicalDisks({});
    controller.setLastLogicalDisks({});
    EXPECT_EQ(drivesSpaceConsumed(controller), 0u);
    EXPECT_EQ(volumesSpaceConsumed(controller), 0u);
}

// The int is read as a 32-bit unsigned number, so a negative one is raised by 2^32: -1 becomes
// 4294967295.
TEST(StorageValuesTest, DeviceNumberIsTheUnsignedDecimalNumber) {
    struct Case {
        int number;
        const char* text;
    } cases[] = {{0, "0"}, {7, "7"}, {1024, "1024"}, {-1, "4294967295"}, {INT_MIN, "2147483648"}};
    for (const Case& c : cases) EXPECT_EQ(ORN_QRSCSIProtocolControllerStorageVolume::deviceNumber(c.number), c.text);
}

// A pair needs a type 2 drive (data) whose related LUN is the number of a type 3 drive (cache).
// Comparing vectors fixes the order too: two data LUNs on one cache LUN have to come out in the
// order they are listed.
TEST(StorageValuesTest, CachePairsJoinEachDataLunToTheCacheLunsItNames) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;  // (cache, data) serials
    struct Case {
        const char* what;
        std::vector<QuorraLogicalDisk> disks;
        Pairs pairs;
    } cases[] = {
        {"one pair", {logical(0, 2, 1), logical(1, 3, 0xFFFF)}, {{"LD1", "LD0"}}},
        {"cache listed first", {logical(1, 3, 0xFFFF), logical(0, 2, 1)}, {{"LD1", "LD0"}}},
        {"two data LUNs name one cache LUN", {logical(0, 2, 2), logical(1, 2, 2), logical(2, 3, 0)},
         {{"LD2", "LD0"}, {"LD2", "LD1"}}},
        {"a data LUN naming no cache LUN", {logical(0, 2, 5), logical(1, 3, 0)}, {}},
        {"a data LUN naming a drive of another type", {logical(0, 2, 1), logical(1, 2, 0), logical(2, 0, 0)}, {}},
        {"a cache LUN's own related LUN is not read", {logical(0, 3, 1), logical(1, 2, 0xFFFF)}, {}},
        {"no logical drive", {}, {}},
    };
    for (const Case& c : cases) {
        Pairs got;
        // Only the serials are compared, so the drives themselves need no equality operator and a
        // failing case prints readable text.
        for (const auto& [cache, data] : cacheVolumePairs(c.disks))
            got.emplace_back(cache.getSerialNumber(), data.getSerialNumber());
        EXPECT_EQ(got, c.pairs) << c.what;
    }
}

TEST(StorageValuesTest, SoftwareLinksAreCurrentInstalledAndOwnerUpgradeable) {
    logcore::setQuiet(true);
    // The fake comes first because both broker wrappers below are made from its handle.
    fake::Broker fake;
    fake::Broker::CallScope call;
    ORNUtil::setBroker(CmpiCpp::CmpiBroker(fake.cmpi()));
    CmpiCpp::CmpiBroker broker(fake.cmpi());
    CmpiCpp::CmpiInstance instance =
        CmpiCpp::makeCmpiInstance(broker, CmpiCpp::makeCmpiObjectPath(broker, "root/vtq", "ORN_QRFirmwareArraySystem"));
    addSoftwareStatus(instance);
    // A wrong count ends the test here, since the next lines index properties 0 and 1.
    ASSERT_EQ(instance.getPropertyCount(), 2u);
    EXPECT_EQ(instance.getPropertyAt(0).first.str(), "ElementSoftwareStatus");
    EXPECT_EQ(instance.getPropertyAt(1).first.str(), "UpgradeCondition");
    const CmpiCpp::CmpiData status = instance.getProperty("ElementSoftwareStatus");
    EXPECT_EQ(status.getType(), CMPI_uint16A);
    CmpiCpp::CmpiArray values = status.getArray();
    // The size is asserted before elements 0 and 1 are read, for the same reason.
    ASSERT_EQ(values.getSize(), 2u);
    EXPECT_EQ(values.getElementAt(0).getUint16(), 2);
    EXPECT_EQ(values.getElementAt(1).getUint16(), 6);
    EXPECT_EQ(instance.getProperty("UpgradeCondition").getType(), CMPI_uint16);
    EXPECT_EQ(instance.getProperty("UpgradeCondition").getUint16(), 3);
}

}  // namespace
}  // namespace ORN
