/*
 * Computes the values the storage associations show: the device number, the space consumed and the
 * pairing of cache and data drives. The snapshot functions fetch a shared list from the controller
 * and pass it to the summing overloads, which need no controller and can be called on any list.
 * Nothing is kept between calls.
 */
#include "StorageAssociations.h"

#include "adapter/QuorraController.h"
#include "adapter/QuorraLogicalDisk.h"
#include "adapter/QuorraPhysicalDisk.h"

namespace ORN {
namespace {

constexpr int32_t kDataLun = 2;
constexpr int32_t kCacheLun = 3;

}  // namespace

std::string ORN_QRSCSIProtocolControllerStorageVolume::deviceNumber(int logicalVolumeNumber) {
    // Without the cast a negative number would print a minus sign: -1 gives "4294967295".
    return std::to_string(static_cast<uint32_t>(logicalVolumeNumber));
}

uint64_t spaceConsumed(const std::vector<QuorraPhysicalDisk>& drives) {
    uint64_t consumed = 0;
    for (const QuorraPhysicalDisk& drive : drives) {
        const uint64_t total = drive.getTotalBlocks();
        const uint64_t remaining = drive.getRemainingBlocks();
        // Unsigned subtraction would wrap if remaining exceeded total, so such a drive is skipped.
        // With 1000 total, 400 remaining and 512-byte blocks a drive adds 600 * 512 = 307200.
        if (remaining < total) consumed += (total - remaining) * static_cast<uint64_t>(drive.getBlockSize());
    }
    return consumed;
}

uint64_t spaceConsumed(const std::vector<QuorraLogicalDisk>& volumes) {
    uint64_t consumed = 0;
    for (const QuorraLogicalDisk& volume : volumes) consumed += volume.getConsumedPhysicalBytes();
    return consumed;
}

uint64_t drivesSpaceConsumed(const QuorraController& controller) {
    const auto drives = controller.sharedLastAllPhysicalDisks();
    // A null snapshot counts as no drives, giving 0.
    return drives ? spaceConsumed(*drives) : 0;
}

uint64_t volumesSpaceConsumed(const QuorraController& controller) {
    const auto volumes = controller.sharedLastLogicalDisks();
    return volumes ? spaceConsumed(*volumes) : 0;
}

std::vector<std::pair<QuorraLogicalDisk, QuorraLogicalDisk>> cacheVolumePairs(
    const std::vector<QuorraLogicalDisk>& logicalDisks) {
    // Pointers into the caller's list, which is not changed here; drives are copied only when a
    // pair is made.
    std::vector<const QuorraLogicalDisk*> data, cache;
    for (const QuorraLogicalDisk& disk : logicalDisks) {
        // A drive of another type enters neither list.
        if (static_cast<int32_t>(disk.getLogicalVolumeType()) == kDataLun) data.push_back(&disk);
        if (static_cast<int32_t>(disk.getLogicalVolumeType()) == kCacheLun) cache.push_back(&disk);
    }
    std::vector<std::pair<QuorraLogicalDisk, QuorraLogicalDisk>> pairs;
    // The data loop is the outer one, which sets the order of the pairs. A data LUN with related
    // LUN 9 pairs with each cache LUN numbered 9, so two such cache LUNs give two pairs.
    for (const QuorraLogicalDisk* d : data)
        for (const QuorraLogicalDisk* c : cache)
            if (static_cast<uint32_t>(d->getRelatedLUN()) == c->getLogicalVolumeNumber()) pairs.emplace_back(*c, *d);
    return pairs;
}

}  // namespace ORN
