// The page readers: value records, drive arrays and blink requests from a filled page.
#include "adapter/QuorraControllerPrivateData.h"

#include <climits>
#include <cstdlib>
#include <map>
#include <set>
#include <cstring>

namespace {

// `highest`: the highest block the page's volumes use on each drive, worked out once per read.
void fillPhysicalDiskValue(QuorraPhysicalDisk& v, const QR_physical_disk& r, const std::map<int, uint64_t>& highest) {
    // The drive's id is not set here: it is the key of the page's drive map, so both callers call
    // _setId themselves before they come here.
    v.setEnclosureBoxNumber(r.getEnclosureBoxNumber());
    v.setBox(r.getBox());
    v.setBay(r.getBay());
    v.setPort(r.getPort());
    v.setSerialNumber(r.getSerialNumber());
    v.setStatus(r.getStatus());
    v.setConfiguration(r.getConfiguration());
    v.setInterface(r.getInterface());
    v.setPlacement(r.getPlacement());
    v.setDriveRotationalSpeed(r.getDriveRotationalSpeed());
    v.setNegotiatedWidth(r.getNegotiatedWidth());
    v.setNegotiatedSpeed(r.getNegotiatedSpeed());
    v.setBlockSize(r.getBlockSize());
    v.setTotalBlocks(r.getTotalBlocks());
    v.setModel(r.getModel());
    v.setManufacturer(r.getManufacturer());
    v.setFirmWareRevision(r.getFirmWareRevision());
    // A drive that no volume uses has no entry in the map, so 0 goes in as its highest used block.
    // find is needed because operator[] would insert and cannot be called on a const map.
    auto h = highest.find(r.GetTAVKDriveNumber());
    v.setRemainingBlocks(r.remainingBlocksGiven(h == highest.end() ? 0 : h->second));
    v.setDiskStatistics(r.getDiskStatistics());
    v.setIsActiveSpare(r.getIsActiveSpare());
    v.setPaths(r.getPaths());
    v.setLastFailureReason(r.getLastFailureReason());
    v.setIsHotSwappable(r.getIsHotSwappable());
    v.setHasMNPData(r.hasMNPData());
    v.setTotalPowerOnHours(r.getTotalPowerOnHours());
    v.setPercentEnduranceUsed(r.getPercentEnduranceUsed());
    v.setTavelCarrierAppFWRev(r.getTavelCarrierAppFWRev());
    v.setTavelCarrierBootLoaderFWRev(r.getTavelCarrierBootLoaderFWRev());
    v.setSupportsGasGauge(r.getSupportsGasGauge());
    v.setTavelCarrierAuthStatus(r.getTavelCarrierAuthStatus());
    const EncryptionPDStatusEnum encryption = r.getEncryptionStatus();
    v.setEncryptionStatus(encryption);
    v.setSanitizeEraseSupported(r.getSanitizeEraseSupported());
    v.setCryptoScrambleEraseSupported(r.getCryptoScrambleEraseSupported());
    v.setBlockEraseSupported(r.getBlockEraseSupported());
    v.setOverWriteEraseSupported(r.getOverWriteEraseSupported());
}

// Compares the whole bit array, so two sets are equal just when they hold the same drive numbers;
// an empty set equals another empty one.
bool sameBitmap(const tavk_drive_bitmap_t& a, const tavk_drive_bitmap_t& b) {
    return std::memcmp(a.bits, b.bits, sizeof(a.bits)) == 0;
}

// The library hands over a heap string that this function must free, hence the copy into a
// std::string first. A null answer becomes an empty text instead of reaching the std::string
// constructor, which must not be given null.
std::string bitmapText(const tavk_drive_bitmap_t& map) {
    char* text = tavk_drive_bitmap_to_str(&map);
    if (!text) return std::string();
    std::string out(text);
    std::free(text);
    return out;
}

// Builds the drive-to-block map in one pass over the volumes, so that a page read need not walk
// them again for each drive. With two volumes on drive 3, one reaching block 999 and the other
// block 4999, the entry for 3 ends as 4999.
std::map<int, uint64_t> highestBlocks(const std::map<uint32_t, QR_logical_disk>& volumes) {
    std::map<int, uint64_t> out;
    for (const auto& [volume, r] : volumes) {
        tavk_drive_bitmap_t members, spares;
        r.dataBitmap(&members);
        r.spareBitmap(&spares);
        // Spares are joined to the data drives before the walk, so a spare gets an entry of its
        // own as well.
        tavk_or_disk_bitmaps(&members, &spares);
        // The walk starts from -1, so that drive 0 is found too, and ends at the first negative
        // answer.
        for (int n = tavk_next_disk(&members, -1); n >= 0; n = tavk_next_disk(&members, n)) {
            const uint64_t h = r.find_highest_block_used(n);
            // operator[] creates a missing entry as 0, so a member drive has an entry even if its
            // highest block is 0.
            uint64_t& best = out[n];
            if (h > best) best = h;
        }
    }
    return out;
}

}  // namespace

// Appends to `out` without clearing it, so a caller can gather several controllers in one vector;
// the enclosure, licence and array readers clear theirs. The map key becomes the id by which a
// volume's drive numbers are later matched to these records.
void QuorraControllerPrivateData::get_physical_disks(std::vector<QuorraPhysicalDisk>& out) const {
    out.reserve(out.size() + _physical.size());
    const std::map<int, uint64_t> highest = highestBlocks(_logical);
    for (const auto& [drive, record] : _physical) {
        QuorraPhysicalDisk v;
        v._setId(drive);
        fillPhysicalDiskValue(v, record, highest);
        out.push_back(std::move(v));
    }
}

// Also appends without clearing. The method is const and the stored records stay as they are: each
// volume is read through a local copy, which is first given its controller and the block sizes of
// its drives. Those steps come before the getters, so that the getters see the completed copy.
void QuorraControllerPrivateData::get_logical_disks(std::vector<QuorraLogicalDisk>& out) const {
    out.reserve(out.size() + _logical.size());
    std::vector<tavk_drive_bitmap_t> arrayData, arraySpares;
    std::vector<int> lastVolumes;  // the deleteable volume of each array
    // Worked out once, before the loop, since it compares all volumes with each other; asking
    // getDeleteable for each volume would repeat that work every time.
    get_tavk_arrays(arrayData, arraySpares, lastVolumes);
    const std::set<int> deleteable(lastVolumes.begin(), lastVolumes.end());
    for (const auto& [volume, stored] : _logical) {
        QR_logical_disk r(stored);
        r.set_host_ctlrptr(this);
        QuorraLogicalDisk v;
        // Lists the data drives and, in the same walk, gives the record the block size of each one
        // the page has a record for. A drive without a record still goes into the list, so the
        // volume's drive numbers stay complete.
        for (int n = r.next_data_disk_index(-1); n >= 0; n = r.next_data_disk_index(n)) {
            v._appendDataDrive(static_cast<uint32_t>(n));
            if (const QR_physical_disk* d = physical_disk(static_cast<uint16_t>(n)))
                r.setPhysicalDiskBlockSize(static_cast<int32_t>(d->getBlockSize()));
        }
        // Spare and replaced drive go in by one call, which keeps the two lists equally long and
        // index i of one belonging to index i of the other.
        for (int n = r.next_spare_disk_index(-1); n >= 0; n = r.next_spare_disk_index(n))
            v._appendSpareDrive(static_cast<uint32_t>(n), static_cast<uint32_t>(r.getReplacedDriveID(n)));
        v.setBlockSize(r.getBlockSize());
        v.setTotalBlocks(r.getTotalBlocks());
        v.setDriveLabel(r.getDriveLabel());
        v.setTolerance(r.getTolerance());
        v.setStatus(r.getStatus());
        v.setSerialNumber(r.getSerialNumber());
        v.setOSName(r.getOSName());
        v.setLogicalVolumeNumber(static_cast<uint32_t>(r.getLogicalVolumeNumber()));
        v.setStripeSize(r.getStripeSize());
        v.setPercentComplete(r.getPercentComplete());
        v.setAcceleratorStatus(r.getAcceleratorStatus());
        v.setConsumedPhysicalBytes(r.getConsumedPhysicalBytes());
        // True just for the volume with the highest first block of its array. Of volumes starting
        // at blocks 0 and 5000 on the same drives, the second is deleteable and the first is not.
        v.setDeleteable(deleteable.count(static_cast<int>(volume)) != 0);
        v.setAtLeastOneSpareAvailable(r.getAtLeastOneSpareAvailable());
        v.setMultiPathAccess(r.getMultiPathAccess());
        v.setTAVKDriveToParityGroupTuples(r.getTAVKDriveToParityGroupTuples());
        v.setRelatedLUN(r.getRelatedLUN());
        v.setLogicalVolumeType(r.getLogicalVolumeType());
        v.setCacheVolumeCacheState(r.getCacheVolumeCacheState());
        const EncryptionLDStatusEnum encryption = r.getEncryptionStatus();
        v.setEncryptionStatus(encryption);
        v.setRapidParityPercentComplete(r.getRapidParityPercentComplete());
        v.setSSDBriskPathStatus(r.getSSDBriskPathStatus());
        // QuorraLogicalDisk declares a copy constructor and no move constructor, so this copies
        // the record in spite of std::move. The reserve above keeps the vector from copying all
        // earlier records again as it grows.
        out.push_back(std::move(v));
    }
}

void QuorraControllerPrivateData::get_enclosures(std::vector<QuorraEnclosure>& out) const {
    out.clear();
    for (const auto& [box, r] : _enclosures) {
        // A record whose enclosure box number reads all ones is left out, so `out` can be shorter
        // than the stored map.
        if (r.getEnclosureBoxNumber() == 0xFFFFFFFFu) continue;
        QuorraEnclosure v;
        v.setFWVersion(r.getFWVersion());
        v.setManufacturer(r.getManufacturer());
        v.setModel(r.getModel());
        v.setSerialNumber(r.getSerialNumber());
        v.setBoxNumber(static_cast<uint32_t>(r.getBoxNumber()));
        v.setEnclosureBoxNumber(r.getEnclosureBoxNumber());
        v.setDriveBays(static_cast<uint32_t>(r.getDriveBays()));
        v.setQRPorts(r.getQRPorts());
        v.setFanStatus(r.getFanStatus());
        v.setPowerSupplyStatus(r.getPowerSupplyStatus());
        v.setTempSensorStatus(r.getTempSensorStatus());
        v.setPaths(r.getPaths());
        out.push_back(std::move(v));
    }
}

void QuorraControllerPrivateData::get_license_key(std::vector<QuorraLicense>& out) const {
    out.clear();
    for (const auto& [key, r] : _licences) {
        QuorraLicense v;
        v.setName(r.getName());
        v.setVersionString(r.getVersionString());
        v.setOperationalStatus(r.getOperationalStatus());
        v.setValidDaysSinceInstall(r.getValidDaysSinceInstall());
        v.setIdentityInfoType(r.getIdentityInfoType());
        v.setIdentityInfoValue(r.getIdentityInfoValue());
        // The record keeps 32-bit seconds: a later day is no date it can hold.
        const time_t installed = r.getInstallDate();
        // 2147483647 still fits and is kept; one second more is stored as 0, where a plain cast
        // would not keep the value.
        v.setInstallDate(installed > INT32_MAX ? 0 : static_cast<int32_t>(installed));
        v.setLicenseType(r.getLicenseType());
        // Set for each licence listed here; it does not come from the record.
        v.setLicenseSupport(true);
        out.push_back(v);
    }
}

// Volumes on equal data and spare sets form one array; the array's volume is the one with the
// highest first block (on the drives' 64-bit field where the 32-bit one reads all ones).
void QuorraControllerPrivateData::get_tavk_arrays(std::vector<tavk_drive_bitmap_t>& data,
                                                  std::vector<tavk_drive_bitmap_t>& spares,
                                                  std::vector<int>& volumes) const {
    // The three output vectors and the local `highest` run in parallel: index i is the same array
    // in all four, so an entry must be added to all of them together. Volumes are visited in
    // ascending number, so arrays come out in the order of their lowest volume.
    data.clear();
    spares.clear();
    volumes.clear();
    std::vector<uint64_t> highest;
    for (const auto& [volume, r] : _logical) {
        tavk_drive_bitmap_t d, s;
        r.dataBitmap(&d);
        r.spareBitmap(&s);
        const uint64_t first = r.getFirstBlock();
        bool found = false;
        for (size_t i = 0; i < data.size(); ++i) {
            // Both sets must match. Volumes on the same data drives but with different spares
            // count as two arrays, each with its own last volume.
            if (!sameBitmap(data[i], d) || !sameBitmap(spares[i], s)) continue;
            found = true;
            // Strictly greater, so on equal first blocks the lower volume number stays. Volume 0
            // at block 0 and volume 1 at block 5000 leave `volumes[i]` at 1.
            if (first > highest[i]) {
                highest[i] = first;
                volumes[i] = static_cast<int>(volume);
            }
            break;
        }
        if (!found) {
            data.push_back(d);
            spares.push_back(s);
            volumes.push_back(static_cast<int>(volume));
            highest.push_back(first);
        }
    }
}

// Regroups all volumes on each call. A number that belongs to no volume gives false, as does a
// volume with another one behind it on its array.
bool QuorraControllerPrivateData::getDeleteable(int volume) const {
    std::vector<tavk_drive_bitmap_t> data, spares;
    std::vector<int> volumes;
    get_tavk_arrays(data, spares, volumes);
    for (int v : volumes)
        if (v == volume) return true;
    return false;
}

// Turns each array's bitmaps into full drive records. The block map is built once for all arrays,
// because a drive's remaining space depends on all volumes and not just those of one array.
void QuorraControllerPrivateData::get_zcu_arrays(std::vector<QuorraZCUArray>& out) const {
    out.clear();
    std::vector<tavk_drive_bitmap_t> data, spares;
    std::vector<int> volumes;
    get_tavk_arrays(data, spares, volumes);
    const std::map<int, uint64_t> highest = highestBlocks(_logical);
    for (size_t i = 0; i < data.size(); ++i) {
        QuorraZCUArray a;
        for (int n = tavk_next_disk(&data[i], -1); n >= 0; n = tavk_next_disk(&data[i], n)) {
            // A drive number without a record on the page is left out of the list, though it still
            // counts in the array's id below.
            if (const QR_physical_disk* r = physical_disk(static_cast<uint16_t>(n))) {
                QuorraPhysicalDisk v;
                v._setId(n);
                fillPhysicalDiskValue(v, *r, highest);
                a.dataDisks.push_back(std::move(v));
            }
        }
        for (int n = tavk_next_disk(&spares[i], -1); n >= 0; n = tavk_next_disk(&spares[i], n)) {
            if (const QR_physical_disk* r = physical_disk(static_cast<uint16_t>(n))) {
                QuorraPhysicalDisk v;
                v._setId(n);
                fillPhysicalDiskValue(v, *r, highest);
                a.spareDisks.push_back(std::move(v));
            }
        }
        // The id is made from the drive sets alone, so it stays the same while the drives do,
        // whatever volumes are added or deleted. Both sets are in it because both tell arrays
        // apart.
        a.setArrayID("d" + bitmapText(data[i]) + " s" + bitmapText(spares[i]));
        out.push_back(std::move(a));
    }
}

// The single-drive form of highestBlocks: it asks every volume, member or not, and keeps the
// maximum. Without volumes the answer is 0.
uint64_t QuorraControllerPrivateData::find_highest_block_used(int drive) const {
    uint64_t highest = 0;
    for (const auto& [volume, r] : _logical) {
        const uint64_t h = r.find_highest_block_used(drive);
        if (h > highest) highest = h;
    }
    return highest;
}

// `flags` must have TAVK_BLINK_FLAGS bytes, one for each drive number, as that length is passed
// on. `any` tells whether the caller set at least one of them.
int QuorraControllerPrivateData::blink(int fd, const uint8_t* flags, bool any, uint32_t duration) const {
    // Stops the earlier blinking first, so that the new set replaces the old one instead of adding
    // to it. Its result does not affect the answer.
    tavk_stop_blinking_drives(fd, _lun);
    const int rc = tavk_blink_physical_drive_set(fd, _lun, flags, TAVK_BLINK_FLAGS, duration);
    // Lighting nothing is no success, whatever the library answers for an empty set.
    return any ? rc : -1;
}

int QuorraControllerPrivateData::blink_all_physical_disks(int fd, uint32_t duration) const {
    uint8_t flags[TAVK_BLINK_FLAGS] = {};
    bool any = false;
    for (const auto& [drive, r] : _physical) {
        // Drive numbers beyond the array are skipped, as writing them would run past its end. If
        // that leaves no drive, `any` stays false and the call returns -1.
        if (drive < TAVK_BLINK_FLAGS) {
            flags[drive] = 1;
            any = true;
        }
    }
    return blink(fd, flags, any, duration);
}

int QuorraControllerPrivateData::blink_physical_disks(int fd, const std::vector<QuorraPhysicalDisk>& disks,
                                                      uint32_t duration) const {
    uint8_t flags[TAVK_BLINK_FLAGS] = {};
    bool any = false;
    for (const QuorraPhysicalDisk& d : disks) {
        // The id is signed here, so the lower bound is checked as well before it is used as an
        // index.
        if (d.getId() >= 0 && d.getId() < TAVK_BLINK_FLAGS) {
            flags[d.getId()] = 1;
            any = true;
        }
    }
    return blink(fd, flags, any, duration);
}

int QuorraControllerPrivateData::blink_physical_disks(int fd, const std::vector<QuorraLogicalDisk>& volumes,
                                                      uint32_t duration) const {
    uint8_t flags[TAVK_BLINK_FLAGS] = {};
    bool any = false;
    for (const QuorraLogicalDisk& v : volumes) {
        for (const auto& [volume, r] : _logical) {
            // Volumes are matched by serial number, and the drives come from this page's record,
            // not from the lists in the caller's value. A value read earlier therefore lights the
            // drives the volume has on this page, and one whose serial is not on the page lights
            // none.
            if (r.getSerialNumber() != v.getSerialNumber()) continue;
            // A drive shared by several requested volumes just has its flag set again. Data drives
            // and spares are both lit.
            for (int n = r.next_data_disk_index(-1); n >= 0; n = r.next_data_disk_index(n))
                if (n < TAVK_BLINK_FLAGS) flags[n] = 1, any = true;
            for (int n = r.next_spare_disk_index(-1); n >= 0; n = r.next_spare_disk_index(n))
                if (n < TAVK_BLINK_FLAGS) flags[n] = 1, any = true;
            break;
        }
    }
    return blink(fd, flags, any, duration);
}
