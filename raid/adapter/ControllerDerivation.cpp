// How the controller's answers become the controller data record.
#include "adapter/ControllerDerivation.h"

#include "adapter/QuorraBoardIDs.h"
#include "adapter/QR_physical_disk.h"
#include "adapter/QuorraControllerPrivateData.h"
#include "mgmtport/mgmtport.h"
#include "physloc/ORNPhysloc.h"
#include "smbios/SmBios.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Offsets here and in u32 count bytes from the start of the raw answer, and the conversion gives
// the host's byte order. The caller must keep the whole field inside the answer.
uint16_t u16(const uint8_t* b, size_t off) { return tavk16_to_cpu(b + off); }
uint32_t u32(const uint8_t* b, size_t off) { return tavk32_to_cpu(b + off); }

// The number of set bits among bits 0 to 14.
int bitCount(uint16_t v) { return __builtin_popcount(v & 0x7FFF); }

// Stops at the first zero byte or at size, whichever comes first, so a field that fills its space
// needs no terminator. Blanks are kept.
std::string upTo(const uint8_t* p, size_t size) {
    size_t n = 0;
    while (n < size && p[n] != 0) ++n;
    return std::string(reinterpret_cast<const char*>(p), n);
}

}  // namespace

cacheStatusEnum deriveCacheStatus(const tavk_posted_write_status_t& pw) {
    const uint8_t* b = pw.bytes;
    // A nonzero byte 8 overrides the flags, which are then not read. Among the low three flags the
    // lowest set bit wins: 0x5 gives 1, 0x6 gives 2, and 3 needs bit 2 alone.
    if (b[8] != 0) return cacheStatusEnum{4};
    const uint32_t flags = u32(b, 32);
    if (!(flags & 0x7)) return cacheStatusEnum{4};
    if (flags & 0x1) return cacheStatusEnum{1};
    if (flags & 0x2) return cacheStatusEnum{2};
    return cacheStatusEnum{3};
}

// Fallback when the management processor gives no answer. The first device of type 0 decides: bit
// 0 of its info gives 0 when set and 4 when clear. A failed scan, or no such device, also gives 0.
batteryStatusEnum batteryFromSmbios() {
    Logger fresh;
    SmBios smbios(fresh);
    if (smbios.scan() != 0) return batteryStatusEnum{0};
    std::vector<DmiVTQI2CDeviceInfo*> devices;
    smbios.getVTQI2CDeviceInfo(devices);
    for (const DmiVTQI2CDeviceInfo* d : devices)
        if (d && d->deviceType == 0) return batteryStatusEnum{(d->info & 0x01) ? 0 : 4};
    return batteryStatusEnum{0};
}

// Looks for the first sensor record matching both type codes and lets that one decide. A failed
// open, a failed read or no matching record falls back to SMBIOS. Once the open has succeeded,
// each way out closes the handle first.
batteryStatusEnum batteryFromManagementProcessor(const Logger& logger) {
    auto handle = std::make_unique<BMC_handle_t>();
    std::memset(handle.get(), 0, sizeof(*handle));
    const int rc = BMC_open(handle.get(), 0, 16386);
    if (rc != 0) {
        logger.error("BMC_open() failed: %s\n", BMC_strerror(rc));
        return batteryFromSmbios();
    }
    // Bounds the index into sensors[], whatever count the handle reports.
    const uint32_t count = handle->sensorCount < BMC_MAX_SENSORS ? handle->sensorCount : BMC_MAX_SENSORS;
    for (uint32_t i = 0; i < count; ++i) {
        const BMC_sensor_record_t& record = handle->sensors[i];
        if (record.sensorType != 0x29 || record.eventReadingType != 0x6F) continue;
        BMC_sensor_reading_t reading{};
        if (BMC_sensor_read(handle.get(), &record, &reading) != 0) {
            BMC_close(handle.get());
            return batteryFromSmbios();
        }
        BMC_close(handle.get());
        const bool low = reading.states & 0x1, failed = reading.states & 0x2, present = reading.states & 0x4;
        // The order sets the priority: absence beats both other bits, and low beats failed. States
        // 0x3 give 4, 0x7 give 3, 0x6 give 2 and 0x4 alone gives 1.
        if (!present) return batteryStatusEnum{4};
        if (low) return batteryStatusEnum{3};
        if (failed) return batteryStatusEnum{2};
        return batteryStatusEnum{1};
    }
    BMC_close(handle.get());
    return batteryFromSmbios();
}

batteryStatusEnum deriveBatteryStatus(const tavk_posted_write_status_t& pw, const Logger& logger) {
    const uint8_t* b = pw.bytes;
    // Tested before byte 8 and the battery count, so neither matters for this kind.
    if (b[256] == 3) return batteryFromManagementProcessor(logger);
    const uint16_t n = u16(b, 40);
    // Besides answering for a controller without batteries, this keeps the divisions by n below
    // from dividing by zero.
    if (b[8] != 0 || n == 0) return batteryStatusEnum{4};
    const uint16_t charged = u16(b, 42), failedMap = u16(b, 208);
    // Two clear cases are settled without percentages; a mix of charged and failed batteries goes
    // on to the thresholds below.
    if (b[256] == 1) {
        if (charged == 0) return batteryStatusEnum{2};
        if (failedMap == 0) return batteryStatusEnum{1};
    }
    const int c = bitCount(charged), f = bitCount(failedMap);
    // Integer percentages of n. With n = 4, one failed battery is 25, which is not above 25, and
    // three charged are 75, so the result is 0. With n = 3, one failed is 33 and gives 2. With n =
    // 4, two charged and none failed, the result is 3.
    if (f * 100 / n > 25) return batteryStatusEnum{2};
    if (c * 100 / n > 74) return batteryStatusEnum{f == 0 ? 1 : 0};
    return batteryStatusEnum{3};
}

cacheStateEnum deriveCacheState(const tavk_identify_controller_t& id, const tavk_posted_write_status_t& pw) {
    const uint8_t* b = pw.bytes;
    const uint32_t flags = u32(b, 32);
    int state = 1;
    // The reason code counts only while bit 0 is clear and bit 1 or 2 is set. It indexes the table
    // directly, so 0 gives 11 and 17 gives 6; codes from 34 on, past its end, give 8.
    if (!(flags & 0x1) && (flags & 0x6)) {
        static const int reasons[34] = {11, 4, 7, 5, 21, 3, 9, 22, 2, 8, 23, 8, 15, 24, 8, 8, 8,
                                        6,  10, 8, 25, 26, 27, 28, 33, 29, 16, 17, 18, 19, 20, 30, 8, 34};
        const uint16_t reason = u16(b, 36);
        state = reason < 34 ? reasons[reason] : 8;
    }
    // From here on later tests overwrite earlier ones, so their order is the priority: flags 0x18
    // end as 12, not 14, and the identify bit tested last beats everything before it.
    if (flags & 0x8) state = 14;
    if (flags & 0x10) state = 12;
    if (flags & 0x800) state = 13;
    if (b[8] & 0x02) state = 31;
    if (u32(id.bytes, 268) & 0x8000000) state = 32;
    return cacheStateEnum{state};
}

// Of the states 1 to 34 only 13 reaches the default. A new state has to be added to a case here,
// or it will report 1.
cacheOperationalStatusEnum deriveCacheOperationalStatus(cacheStateEnum s) {
    switch (s) {
    case 1: case 3: case 4: case 5: case 7: case 9: case 15: case 21: case 22: case 24:
        return cacheOperationalStatusEnum{2};
    case 2: case 8: case 11: case 14: case 16: case 23: case 27: case 28: case 31: case 32:
        return cacheOperationalStatusEnum{3};
    case 6: case 10: case 12: case 17: case 18: case 19: case 20: case 25: case 26: case 29: case 30: case 33: case 34:
        return cacheOperationalStatusEnum{4};
    default: return cacheOperationalStatusEnum{1};
    }
}

void deriveControllerData(QuorraControllerData& d, const ControllerAnswers& a, const QuorraControllerPrivateData& page,
                          const Logger& logger) {
    const uint8_t* id = a.identify.bytes;
    const uint8_t* pw = a.postedWrite.bytes;
    const uint8_t* ssi = a.subsystem.bytes;
    const uint8_t* cp = a.parameters.bytes;
    const uint32_t id268 = u32(id, 268);
    const uint32_t id184 = u32(id, 184);

    // 1, 3: PCI identity and location.
    QuorraControllerPCIInfo pci;
    // Starts from what the record already holds and lets the page fill in its part, then stores
    // the result. The location, the driver lookup and the made-up serial number below all use this
    // copy.
    d.getPCIInfo(pci);
    page.getPCIInfo(pci);
    d.setPCIInfo(pci);
    pcidev_t tuple;
    tuple.segment = static_cast<int32_t>(pci.segment);
    tuple.bus = pci.bus;
    tuple.device = pci.device;
    tuple.function = pci.function;
    d.setPhysloc(ORN::ORNPhysloc::getPhyslocFromPCITuple(tuple));

    // 2: split cache.
    if (id268 & 0x2000) {
        d.setSplitCacheSupported(true);
        const uint16_t total = u16(pw, 38);
        // Sizes come in MiB. 4095 MiB is 4293918720 bytes and still fits 32 bits, while 4096 would
        // wrap to 0, so larger sizes leave this field unset.
        if (total <= 4095) d.setCacheSizeTotal(static_cast<uint32_t>(total) * 1048576u);
        d.setSplitWriteSize(u16(pw, 6));
        d.setSplitReadSize(u16(pw, 4));
    }

    // 4, 5: model, type and ports from the board table.
    const int row = quorraBoardIDsLookupBoardID(u32(id, 26));
    // The row also indexes QuorraBoardIDs directly below, so it has to be a valid index for every
    // board id.
    d.setModel(quorraBoardIDsGetControllerName(row));
    const controllerTypeEnum type{static_cast<int32_t>(quorraBoardIDsGetControllerType(row))};
    d.setControllerType(type);
    std::vector<std::string> ports;
    const QuorraBoardID& board = QuorraBoardIDs[row];
    // Port names are a number from 1 followed by the board's letter, internal ports first: two
    // internal ports with the letter X would give "1X" and "2X".
    for (uint32_t i = 1; i <= board.internalPorts; ++i) ports.push_back(std::to_string(i) + board.internalPortLetter);
    for (uint32_t i = 1; i <= board.externalPorts; ++i) ports.push_back(std::to_string(i) + board.externalPortLetter);
    d.setQRPorts(ports);

    // 6: firmware, 7: driver.
    d.setFWVersion(fieldText(id + 5, 4));
    std::string driverName, driverVersion;
    page.updatedriverinfo(pci.driverKey, driverName, driverVersion);
    d.setDriverName(driverName);
    d.setDriverVersion(driverVersion);

    // 8: buses and SAS ports; 9: temperatures; 10: manufacturer.
    if (type == 1) {
        // Type 1 reports buses and no SAS ports, the other types the reverse; the unused counts
        // are set to 0 explicitly.
        d.setNumberOfSCSIBuses(id[44]);
        d.setNumberOfSASExternalPorts(0);
        d.setNumberOfSASInternalPorts(0);
    } else {
        d.setNumberOfSCSIBuses(0);
        d.setNumberOfSASExternalPorts(ssi[493]);
        d.setNumberOfSASInternalPorts(ssi[492]);
    }
    d.setControllerTemperature(ssi[1184]);
    d.setCacheModuleTemperature(ssi[1185]);
    d.setSuperCapTemperature(ssi[1186]);
    d.setManufacturer(fieldText(a.inquiry + 8, 8));

    // 11: dual parity.
    const uint8_t krv = id[117];
    // Bit 0x40 decides first: when clear the result is 2, whatever 0x80 says. With 0x40 set, 0x80
    // chooses between 1 and 3.
    d.setKRVSupportedType(KRVSupportedTypeEnum{(krv & 0x40) ? ((krv & 0x80) ? 1 : 3) : 2});

    // 12-15: cache counters, percents, size, board.
    d.setCacheParityReadErrors(u16(pw, 44));
    d.setCacheParityWriteErrors(u16(pw, 46));
    // 255 is not a percentage and is stored as 0, here and for writes.
    d.setCacheReadPercent(pw[224] == 255 ? 0 : pw[224]);
    d.setCacheWritePercent(pw[225] == 255 ? 0 : pw[225]);
    const uint16_t cacheMiB = u16(pw, 222);
    // The 64-bit field takes any size; the 32-bit one below is set only if the size fits. 8192 MiB
    // gives 8589934592 here and leaves the other unset.
    d.setExtendedCacheSizeTotal(static_cast<uint64_t>(cacheMiB) * 1048576ull);
    if (cacheMiB <= 4095) d.setCacheSizeInBytes(static_cast<uint32_t>(cacheMiB) * 1048576u);
    d.setCacheBoardPresent(cacheBoardPresentEnum{pw[210] ? 1 : 2});

    // 16-20: cache status, battery, backup power, cache state.
    const cacheStatusEnum cacheStatus = deriveCacheStatus(a.postedWrite);
    d.setCacheStatus(cacheStatus);
    const uint16_t batteries = u16(pw, 40);
    d.setCacheHasBattery(cacheHasBatteryEnum{pw[8] ? 0 : batteries ? 1 : 2});
    const batteryStatusEnum battery = deriveBatteryStatus(a.postedWrite, logger);
    d.setBatteryStatus(battery);
    int backup = 3;
    // 3 means no batteries. With batteries the result is 2 only if both the identify bit and the
    // posted write flag are set, otherwise 1.
    if (batteries != 0) backup = !(id184 & 0x80000000u) ? 1 : (u32(pw, 32) & 0x10000) ? 2 : 1;
    d.setCacheBackupPowerSource(cacheBackupPowerSourceEnum{backup});
    const cacheStateEnum cacheState = deriveCacheState(a.identify, a.postedWrite);
    d.setCacheState(cacheState);

    // 21: read cache.
    d.setReadCacheStatus(readCacheStatusEnum{!(id268 & 0x2000) ? 0 : (id268 & 0x4000000) ? 2 : 1});

    // 22, 23: serial numbers, at most 32 characters each. A serial of blanks alone is none.
    std::string serial = upTo(ssi + 44, 32);
    // An empty string takes this path too, as nothing but blanks is found in it. The replacement
    // is built from the PCI address, so segment 0, bus 3, device 0, function 0 gives
    // "NoSerialNum0000030000".
    if (serial.find_first_not_of(' ') == std::string::npos) {
        char made[64];
        std::snprintf(made, sizeof(made), "NoSerialNum%04hx%02hhx%02hhx%02hhx", static_cast<unsigned short>(pci.segment),
                      static_cast<unsigned char>(pci.bus), static_cast<unsigned char>(pci.device),
                      static_cast<unsigned char>(pci.function));
        serial = made;
    }
    d.setControllerSerialNumber(serial);
    d.setCacheSerialNumber(upTo(ssi + 76, 32));

    // 24, 25: priorities.
    const uint8_t p = cp[14];
    // The identify bit selects the finer scale. A raw value of 50 gives 1 with it and 2 without,
    // 100 gives 5 with it and 2 without, and 70 gives 2 on both.
    int rebuild;
    if (id268 & 0x20000000)
        rebuild = p <= 64 ? 1 : p <= 75 ? 2 : p <= 117 ? 5 : 3;
    else
        rebuild = p == 0 ? 1 : p <= 117 ? 2 : 3;
    d.setRebuildPriority(rebuildPriorityEnum{rebuild});
    const uint8_t e = cp[15];
    d.setExpandPriority(expandPriorityEnum{e == 0 ? 1 : e <= 117 ? 2 : 3});

    // 26: encryption.
    if (id[126] & 0x01) {
        const uint32_t w = u32(id, 282);
        // At most two of the eight entries are filled and the rest stay zero: w = 0 gives 2, 4 and
        // w = 0x5 gives 3 alone.
        EncryptionStatusEnum states[8] = {};
        int n = 0;
        if (!(w & 0x1)) states[n++] = EncryptionStatusEnum{2};
        states[n++] = EncryptionStatusEnum{(w & 0x4) ? 3 : 4};
        d.setEncryptionStatus(states);
        // The meaning of a set bit differs from field to field: it gives 3 for the self test, the
        // NVRAM and the encrypted drive policy, but 2 for the others. Check each one before
        // changing it.
        d.setEncryptionSelfTestStatus(EncryptSelfTestStatusEnum{(w & 0x8) ? 3 : 2});
        d.setEncryptionCSPNvramStatus(EncryptCSPNvramStatusEnum{(w & 0x10) ? 3 : 1});
        d.setEncryptCryptoOfficerPwdSetStatus(EncryptCryptoOfficerPwdSetStatusEnum{(w & 0x800) ? 2 : 3});
        d.setEncryptFWLockStatus(EncryptFWLockStatusEnum{(w & 0x4000) ? 2 : 3});
        d.setEncryptedCntlrPwdAvailStatus(EncryptedCntlrPwdAvailStatusEnum{(w & 0x40000) ? 2 : 3});
        d.setUnencryptLDCreationPolicy(UnencryptLDCreationPolicyEnum{(w & 0x80000) ? 2 : 3});
        d.setEncryptLDCreationPolicy(EncryptLDCreationPolicyEnum{(w & 0x1000000) ? 3 : 2});
        d.setEncryptCntlrPwdSetStatus(EncryptCntlrPwdSetStatusEnum{(w & 0x2000000) ? 2 : 3});
    }

    // 27, 28: operational statuses.
    d.setCacheOperationalStatus(deriveCacheOperationalStatus(cacheState));
    EncryptSelfTestStatusEnum selfTest;
    EncryptCSPNvramStatusEnum nvram;
    // Read back from the record because the block above is skipped on controllers without
    // encryption; the record's existing values are used then.
    d.getEncryptionSelfTestStatus(selfTest);
    d.getEncryptionCSPNvramStatus(nvram);
    auto in = [](int v, std::initializer_list<int> set) {
        for (int s : set)
            if (s == v) return true;
        return false;
    };
    // The tests for 3 come first, so the worse result wins: cache state 6 with battery 3 gives 3.
    // These state lists are separate from deriveCacheOperationalStatus: state 12 gives 4 there but
    // does not raise op here.
    int op = 1;
    if (cacheStatus == 3 || in(cacheState, {6, 10, 17, 18, 19, 20, 25, 26, 29, 30, 33, 34}) || battery == 2 ||
        selfTest == 3 || nvram == 3)
        op = 3;
    else if (cacheStatus == 2 || in(cacheState, {0, 2, 13, 16, 23, 27, 28, 31}) || battery == 3)
        op = 2;
    d.setControllerOperationalStatus(controllerOperationalStatusEnum{op});

    // 29, 30: HBA mode, sanitize erase.
    if (id184 & 0x2000000) {
        // The flags here and below are only ever set to true; when a bit is clear the record keeps
        // the value it had. Enabled is looked at only where the mode is supported.
        d.setHBAModeSupported(true);
        if (cp[123] & 0x08) d.setHBAModeEnabled(true);
    }
    if (u32(id, 286) & 0x800) d.setSanitizeEraseSupported(true);
}
