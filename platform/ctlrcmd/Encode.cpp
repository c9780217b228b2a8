// The controllers' answers, encoded byte for byte from the simulated controllers.
#include "Encode.h"

#include "hwsim/Machine.h"

#include <algorithm>
#include <cstring>

namespace ctlrcmd::encode {
namespace {

using namespace ctlrcmd::model;

// Low byte first, written through byte pointers, so a field may start at an odd offset such as 421
// and the result doesn't depend on the host's byte order. 0x1234 is stored as 34 12.
void put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void put64(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// A text in a field of `size` bytes: NUL-padded, or, unterminated, blank-padded to the end.
void putText(uint8_t* p, size_t size, const std::string& text, bool unterminated, char pad = '\0') {
    // A text as long as the field or longer is cut and fills it completely, with no NUL at its
    // end: the firmware "1.00" exactly fills a 4-byte field. A reader has to go by the field's
    // size.
    const size_t n = std::min(text.size(), size);
    std::memcpy(p, text.data(), n);
    // With unterminated set, the blank wins over whatever pad the caller passed.
    std::memset(p + n, unterminated ? ' ' : pad, size - n);
}

// Drive n is bit n % 8 of byte n / 8, so drive 10 sets 0x04 in byte 1. A number outside the bitmap
// is dropped without notice, which keeps the write inside the record.
void setBit(uint8_t* bitmap, int n) {
    if (n >= 0 && n < TAVK_MAX_DRIVES) bitmap[n / 8] |= static_cast<uint8_t>(1u << (n % 8));
}

// The bits are ORed in, so present and failed must point at bytes already cleared. Path i takes
// bit i, two bytes of names and one of boxes; names therefore needs 16 bytes and boxes 8. Two
// paths with the second failed give present 0x03 and failed 0x02.
void putPaths(uint8_t* present, uint8_t* failed, uint8_t* active, uint8_t* names, uint8_t* boxes,
              const std::vector<Path>& paths, uint8_t activePath) {
    for (size_t i = 0; i < paths.size() && i < 8; ++i) {
        *present |= static_cast<uint8_t>(1u << i);
        if (paths[i].failed) *failed |= static_cast<uint8_t>(1u << i);
        putText(names + 2 * i, 2, paths[i].port, false);
        boxes[i] = paths[i].box;
    }
    *active = activePath;
}
}  // namespace

void identifyController(const Controller& c, uint8_t* b) {
    // Clearing comes first because many fields below are ORed in bit by bit, and bytes that no
    // line sets must read as zero. The buffer has to hold the whole record.
    std::memset(b, 0, TAVK_IDENTIFY_CONTROLLER_SIZE);
    const size_t volumes = c.volumes.size();
    // 0xFF in the byte count means that the count is in the word at 154. So 254 volumes give b[0]
    // = 254 and a zero word, while 255 already takes the escape and 300 gives 0xFF and 300.
    if (volumes >= 0xFF) {
        b[0] = 0xFF;
        put16(b + 154, static_cast<uint16_t>(std::min<size_t>(volumes, 0xFFFF)));
    } else {
        b[0] = static_cast<uint8_t>(volumes);
    }
    putText(b + 5, 4, c.firmware, false, ' ');
    put32(b + 26, c.identifyBoardId);
    b[44] = c.scsiBuses;
    if (c.licences) b[115] |= 0x08;
    // Two bits carry three answers: "yes" sets both (0xC0), "notAvailable" sets the lower one
    // (0x40) and "no" leaves both clear.
    if (c.dualParity == "yes") b[117] |= 0xC0;
    if (c.dualParity == "notAvailable") b[117] |= 0x40;
    if (c.eraseProgress) b[118] |= 0x02;
    if (c.volumeTypeOther) b[124] |= 0x80;
    if (c.encryptionSupported) b[126] |= 0x01;
    b[160] = static_cast<uint8_t>(std::min<size_t>(c.enclosures.size(), 255));
    uint32_t w184 = 0;
    if (c.multipath) w184 |= 0x20000;
    if (c.backupPowerRule) w184 |= 0x80000000u;
    if (c.hbaMode) w184 |= 0x2000000;
    put32(b + 184, w184);
    uint32_t w268 = 0;
    if (c.gauge) w268 |= 0x1000;
    if (c.splitCache) w268 |= 0x2000;
    if (c.carrierAuth) w268 |= 0x4000;
    if (c.ssdPathAcceleration) w268 |= 0x20000;
    if (c.readAllocationError) w268 |= 0x4000000;
    if (c.failsafeSpeed) w268 |= 0x8000000;
    if (c.extendedRebuild) w268 |= 0x20000000;
    put32(b + 268, w268);
    put32(b + 282, c.encryptionWord);
    if (c.sanitize) put32(b + 286, 0x800);
    // The bitmap lists the drives that are present, so a drive can be configured in the model and
    // still have its bit clear here.
    for (const Drive& d : c.drives)
        if (d.present()) setBit(b + TAVK_ID_PHYSICAL_BITMAP, d.number);
    b[TAVK_ID_DRIVE_OFFSET] = c.driveOffset;
    b[TAVK_ID_HOTPLUG] = c.hotplug ? 1 : 0;
}

void postedWriteStatus(const Controller& c, uint8_t* b) {
    std::memset(b, 0, TAVK_POSTED_WRITE_STATUS_SIZE);
    put16(b + 4, c.splitRead);
    put16(b + 6, c.splitWrite);
    b[8] = c.notConfiguredByte;
    put32(b + 32, c.cacheFlags);
    put16(b + 36, c.disableReason);
    put16(b + 38, c.splitTotal);
    put16(b + 40, c.batteryCount);
    put16(b + 42, c.chargedMap);
    put16(b + 44, c.parityReadErrors);
    put16(b + 46, c.parityWriteErrors);
    put16(b + 208, c.failedMap);
    b[210] = c.cachePresent ? 1 : 0;
    put16(b + 222, c.cacheMiB);
    b[224] = c.readPercent;
    b[225] = c.writePercent;
    b[256] = c.batteryMode;
    // The per-volume table starts at 0xFF, after the record was cleared and before the volumes are
    // entered. Numbers without a volume keep 0xFF, and so does a volume whose cache is negative,
    // which is how a null "cache" key is stored. Otherwise the byte is 0 or 1 from the parsed key.
    std::memset(b + TAVK_PW_VOLUME_CACHE, 0xFF, TAVK_PW_VOLUME_CACHE_COUNT);
    for (const Volume& v : c.volumes)
        if (v.number < TAVK_PW_VOLUME_CACHE_COUNT)
            b[TAVK_PW_VOLUME_CACHE + v.number] = v.cache < 0 ? 0xFF : static_cast<uint8_t>(v.cache);
}

void inquiry(const Controller& c, uint8_t* b) {
    std::memset(b, 0, TAVK_INQUIRY_SIZE);
    b[0] = 0x0C;  // storage array controller
    // The additional length of a SCSI inquiry counts the bytes after this one, hence the size less
    // the five bytes 0 to 4.
    b[4] = TAVK_INQUIRY_SIZE - 5;
    // Inquiry texts are blank-padded whether or not the controller is set to unterminated texts.
    putText(b + 8, 8, c.vendor, false, ' ');
    putText(b + 16, 16, c.product, false, ' ');
    putText(b + 32, 4, c.firmware, false, ' ');
}

void subsystemInfo(const Controller& c, uint8_t* b) {
    std::memset(b, 0, TAVK_SENSE_SUBSYSTEM_INFO_SIZE);
    putText(b + 44, 32, c.serial, c.unterminated);
    putText(b + 76, 32, c.cacheSerial, c.unterminated);
    b[492] = c.sasInternal;
    b[493] = c.sasExternal;
    b[1184] = c.tempController;
    b[1185] = c.tempCache;
    b[1186] = c.tempSupercap;
}

void controllerParameters(const Controller& c, uint8_t* b) {
    std::memset(b, 0, TAVK_CONTROLLER_PARAMETERS_SIZE);
    b[14] = c.rebuildPriority;
    b[15] = c.expandPriority;
    if (c.hbaModeEnabled) b[123] |= 0x08;
}

void eraseProgress(const Controller& c, uint8_t* b) {
    std::memset(b, 0, TAVK_ERASE_PROGRESS_SIZE);
    // Two tables of 16-bit codes follow each other, volumes first. Volume 3 is at byte 6 and drive
    // 3 at 2 * TAVK_MAX_VOLUMES + 6. The numbers index the record directly, so they must lie below
    // their maxima.
    for (const Volume& v : c.volumes) put16(b + 2 * v.number, v.eraseCode);
    for (const Drive& d : c.drives) put16(b + 2 * TAVK_MAX_VOLUMES + 2 * d.number, d.eraseCode);
}

std::vector<uint8_t> volumeStatus(const Controller& c, const Volume& v) {
    const VolumeState s = volumeState(c, v);
    // The record is as long as its pair table needs: the fixed part up to TAVK_LDS_PAIRS, then
    // four bytes a pair, so two pairs add eight bytes.
    std::vector<uint8_t> r(TAVK_LDS_PAIRS + 4 * s.pairs.size(), 0);
    uint8_t* b = r.data();
    b[0] = static_cast<uint8_t>(s.code);
    // All ones in the 32-bit field sends the reader to the 64-bit count at 988. The value
    // 0xFFFFFFFF itself takes this branch too, so that it can't be mistaken for the marker.
    // 0x100000000 gives all ones at 421, 0 at 988 and 1 at 992.
    if (s.remaining > 0xFFFFFFFEull) {
        put32(b + 421, 0xFFFFFFFFu);
        put32(b + 988, static_cast<uint32_t>(s.remaining));
        put32(b + 992, static_cast<uint32_t>(s.remaining >> 32));
    } else {
        put32(b + 421, static_cast<uint32_t>(s.remaining));
    }
    bool spareAvailable = false;
    for (int n : v.spares)
        if (const Drive* d = c.drive(n); d && d->working()) spareAvailable = true;
    // A value given in the machine overrides what the spares' own state says, in either direction.
    if (v.spareAvailable.value_or(spareAvailable)) b[498] |= 0x20;
    if (v.consultErase) b[538] |= 0x80;
    if (v.encrypted) b[1026] |= 0x01;
    for (int n : s.activeSpares) setBit(b + TAVK_LDS_ACTIVE_SPARES, n);
    for (int n : s.rebuilding) setBit(b + TAVK_LDS_REBUILDING, n);
    put16(b + TAVK_LDS_PAIR_COUNT, static_cast<uint16_t>(s.pairs.size()));
    // A pair is the spare's number followed by the number of the drive it replaces, in the order
    // volumeState built them.
    for (size_t i = 0; i < s.pairs.size(); ++i) {
        put16(b + TAVK_LDS_PAIRS + 4 * i, static_cast<uint16_t>(s.pairs[i].first));
        put16(b + TAVK_LDS_PAIRS + 4 * i + 2, static_cast<uint16_t>(s.pairs[i].second));
    }
    // The cut comes last, because the writes above use offsets of the full record. It can shorten
    // the answer but not lengthen it, and the pair count written above keeps its value even when
    // the pairs are cut off.
    if (v.statusRecordSize && *v.statusRecordSize < r.size()) r.resize(*v.statusRecordSize);
    return r;
}

void volumeConfig(const Controller& c, const Volume& v, uint8_t* b) {
    std::memset(b, 0, TAVK_SENSE_CONFIGURATION_SIZE);
    b[6] = v.subLevel;
    put16(b + 10, v.lmvA);
    put16(b + 12, v.ftCode);
    put16(b + 14, v.lmvB);
    put32(b + TAVK_CFG_STRIPE_BLOCKS, v.stripeBlocks);
    b[TAVK_CFG_MIRROR_INFO] = v.parityGroups.empty() ? 0 : 1;
    if (v.ssdPathAcceleration) b[26] |= 0x08;
    // Both 32-bit fields turn to all ones together, even if just one value is too large, and the
    // 64-bit pair is filled in then. wideFields forces this form for small values, so that readers
    // of it can be exercised without a huge volume.
    if (v.wideFields || v.firstBlock > 0xFFFFFFFFull || v.blocksPerDrive >= 0xFFFFFFFFull) {
        put32(b + 66, 0xFFFFFFFFu);
        put32(b + 78, 0xFFFFFFFFu);
        put64(b + 234, v.firstBlock);
        put64(b + 242, v.blocksPerDrive);
    } else {
        put32(b + 66, static_cast<uint32_t>(v.firstBlock));
        put32(b + 78, static_cast<uint32_t>(v.blocksPerDrive));
    }
    b[268] = v.type;
    b[269] = v.cacheState;
    put16(b + 271, v.relatedLun);
    for (int n : v.drives) setBit(b + TAVK_CFG_DATA_BITMAP, n);
    for (int n : v.spares) setBit(b + TAVK_CFG_SPARE_BITMAP, n);
}

void identifyVolume(const Controller& c, const Volume& v, uint8_t* b) {
    std::memset(b, 0, TAVK_IDENTIFY_LOGICAL_DRIVE_SIZE);
    put16(b + 0, v.blockSize);
    // The 32-bit size saturates, but unlike the drive's record the 64-bit size further down is
    // filled in for small volumes as well.
    if (v.wideFields || v.blocks >= 0xFFFFFFFFull)
        put32(b + 2, 0xFFFFFFFFu);
    else
        put32(b + 2, static_cast<uint32_t>(v.blocks));
    putText(b + 30, 64, v.label, c.unterminated);
    put32(b + 94, static_cast<uint32_t>(v.blocks));
    put32(b + 98, static_cast<uint32_t>(v.blocks >> 32));
    std::memcpy(b + 102, v.uniqueId.data(), 16);
}

// A name from the machine wins. Otherwise it is "naa." and the unique id as 32 lower-case digits,
// two a byte with leading zeros kept: 0x0d becomes "0d".
std::string osName(const Controller&, const Volume& v) {
    if (!v.osName.empty()) return v.osName;
    static const char* hex = "0123456789abcdef";
    std::string name = "naa.";
    for (uint8_t byte : v.uniqueId) {
        name += hex[byte >> 4];
        name += hex[byte & 15];
    }
    return name;
}

void identifyDrive(const Controller& c, const Drive& d, uint8_t* b) {
    std::memset(b, 0, TAVK_IDENTIFY_PHYSICAL_DEVICE_SIZE);
    put16(b + 2, d.blockSize);
    // The 64-bit size is written in the large case alone; for smaller drives the field at 122
    // stays zero.
    if (d.blocks >= 0xFFFFFFFFull) {
        put32(b + 4, 0xFFFFFFFFu);
        put64(b + 122, d.blocks);
    } else {
        put32(b + 4, static_cast<uint32_t>(d.blocks));
    }
    put32(b + 8, d.reserved);
    putText(b + 12, 8, d.vendor, c.unterminated);
    putText(b + 20, 32, d.model, c.unterminated, ' ');
    putText(b + 52, 40, d.serial, c.unterminated);
    putText(b + 92, 8, d.firmware, c.unterminated);
    b[102] = d.failureReason;
    // The bit stands for a drive that isn't failed, so "predictive" and "pulled" drives carry it
    // too.
    if (d.state != "failed") b[103] |= 0x01;
    if (d.wide) b[103] |= 0x04;
    if (d.state == "predictive") b[104] |= 0x07;
    // All volumes are searched and the bits add up: a drive that is data in one volume and spare
    // in another reports 0x60.
    for (const Volume& v : c.volumes) {
        if (std::find(v.drives.begin(), v.drives.end(), d.number) != v.drives.end()) b[104] |= 0x20;
        if (std::find(v.spares.begin(), v.spares.end(), d.number) != v.spares.end()) b[104] |= 0x40;
    }
    putText(b + 112, 2, d.port, false);
    b[114] = d.box;
    b[115] = d.bay;
    put32(b + 116, d.rpm);
    b[120] = d.interface;
    put64(b + TAVK_PD_XFER_SPEED, d.speed);
    b[1220] = d.enclosure;
    uint16_t flags = 0;
    if (d.consultErase) flags |= 0x18;
    if (d.gauge) flags |= 0x400;
    put16(b + 1222, flags);
    // Zeroed, so that the slots of paths not given are copied into the record as zeros.
    uint8_t names[16] = {}, boxes[8] = {};
    // This asks whether the machine has a path list, not whether the list has entries. An empty
    // list goes to the other branch and reports no path at all.
    if (!d.pathsGiven) {
        // One path on its own port, as a drive behind a single port reports it.
        b[1736] = 0x01;
        b[1738] = 0;
        putText(b + 1739, 2, d.port, false);
        b[1755] = d.box;
    } else {
        putPaths(b + 1736, b + 1737, b + 1738, names, boxes, d.paths, d.activePath);
        std::memcpy(b + 1739, names, 16);
        std::memcpy(b + 1755, boxes, 8);
    }
    put16(b + 1858, d.powerOnHours);
    put16(b + 1860, d.endurance);
    b[1862] = d.carrierMarker;
    b[1863] = d.carrierAuth;
    b[1864] = d.carrierApp;
    b[1865] = d.carrierBoot;
    b[1866] = d.eraseSupport;
    if (d.encrypted) put32(b + 1932, 0x2);
}

void statistics(const Controller&, const Drive& d, uint8_t* b) {
    std::memset(b, 0, TAVK_MNP_STATISTICS_SIZE);
    struct Counter {
        const char* name;
        int width;
        int offset;
    };
    static const Counter counters[] = {
        {"AbortedCommands", 16, 202},        {"BadTargetErrors", 16, 206},   {"ECCRecoveredReadErrors", 64, 88},
        {"FormatErrors", 16, 162},           {"HardReadErrors", 32, 80},     {"HardWriteErrors", 32, 104},
        {"HardwareErrors", 16, 200},         {"HotPlugCount", 32, 182},      {"MediaFailures", 16, 198},
        {"NotReadyErrors", 32, 166},         {"OtherTimeOuts", 16, 152},     {"SCSIBusFaults", 32, 178},
        {"SectorsRead", 64, 72},             {"SectorsWritten", 64, 96},     {"SeekCount", 64, 112},
        {"SeekErrors", 64, 120},             {"SpinUpErrors", 16, 156},      {"DRQTimeOuts", 16, 150},
        {"RetryRecoveredReadErrors", 32, 84}, {"RetryRecoveredWriteErrors", 32, 108},
        {"FailedReadRecovers", 16, 158},     {"FailedWriteRecovers", 16, 160}, {"ServiceMinutes", 32, 68},
    };
    for (const Counter& k : counters) {
        auto it = d.stats.find(k.name);
        // A counter missing from the drive's stats reads 0, and a stats key that isn't in the
        // table has no effect. Values too large for their field keep their low bits: 70000 in a
        // 16-bit counter is sent as 4464.
        const uint64_t v = it == d.stats.end() ? 0 : it->second;
        if (k.width == 16) put16(b + k.offset, static_cast<uint16_t>(v));
        if (k.width == 32) put32(b + k.offset, static_cast<uint32_t>(v));
        if (k.width == 64) put64(b + k.offset, v);
    }
}

void busParameters(const Controller& c, const Enclosure* e, uint8_t* b) {
    std::memset(b, 0, TAVK_BUS_PARAMETERS_SIZE);
    if (!e) return;  // no enclosure at this box: 0 drive bays
    putText(b + 8, 8, e->vendor, c.unterminated);
    putText(b + 16, 16, e->model, c.unterminated);
    putText(b + 32, 4, e->firmware, c.unterminated);
    b[105] = e->boxNumber;
    // Condition and presence are separate. Failed fans set bit 0 in both 107 and 109, absent fans
    // set neither, and degraded fans are reported in byte 131 instead of 107.
    if (e->fans == "failed") b[107] |= 0x01;
    if (e->power == "degraded") b[107] |= 0x08;
    if (e->temperature == "warning") b[108] |= 0x01;
    if (e->temperature == "critical") b[108] |= 0x02;
    if (e->fans != "absent") b[109] |= 0x01;
    if (e->temperature != "absent") b[109] |= 0x02;
    // Set for "degraded" as well as "redundant" power: a degraded supply still belongs to a
    // redundant pair, and just "single" clears the bit.
    if (e->power != "single") b[109] |= 0x08;
    if (e->fans == "degraded") b[131] |= 0x01;
    putText(b + 214, 2, e->port, false);
    b[266] = e->bays;
    putText(b + 268, 40, e->serial, c.unterminated, ' ');
    uint8_t names[16] = {}, boxes[8] = {};
    putPaths(b + 423, b + 424, b + 425, names, boxes, e->paths, e->activePath);
    std::memcpy(b + 426, names, 16);
    std::memcpy(b + 442, boxes, 8);
}

void licence(const Controller& c, uint8_t* b) {
    std::memset(b, 0, TAVK_LICENSE_AREA_SIZE);
    // With no licence the record stays all zeros. With several, the first one of the list is the
    // one reported.
    if (c.licenceList.empty()) return;
    const Licence& l = c.licenceList.front();
    putText(b + 4, 8, l.identityType, c.unterminated);
    putText(b + 12, 28, l.name, c.unterminated);
    b[40] = l.version;
    b[44] = l.type;
    put32(b + 108, l.dateWord);
    b[112] = l.status;
}

}  // namespace ctlrcmd::encode
