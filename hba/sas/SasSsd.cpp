// SSD wear (detection of solid-state drives, the vendor workload log, the remaining-life
// estimate and its grade) and the drive carriers (authentication and the two carrier bytes,
// through the HBA's extensions or through the enclosure).
#include "SasInternal.h"

#include <algorithm>
#include <cmath>

namespace {

// Detects solid-state drives, turns their vendor workload log into remaining hours and a wear
// grade, and reads the drive carriers' authentication and two data bytes. CsmiUpdateSSDData drives
// the wear part: it picks the SAS or SATA route by interface type, detects, reads the log,
// estimates and then grades. Results go into the drive record, where UINT32_MAX stands for an
// unknown figure. The carrier functions work apart from this, and there the data bytes count only
// once authentication has given 4.
constexpr uint32_t kUnknown = UINT32_MAX;

// Grade 1 goes with the unknown figures. It is set directly because the callers leave without
// running UpdateSSDWearStatus.
void unknownWear(SasPhysicalDrive* d) {
    d->ssdWear = 1;
    d->powerOnHours = d->enduranceUsed = d->remainingHours = kUnknown;
}

// ATA data words have the low byte first, so bytes 01 00 make 1; the workload log's numbers are
// read high byte first with be16.
uint16_t word(const uint8_t* data, int w) { return static_cast<uint16_t>(data[2 * w] | data[2 * w + 1] << 8); }

// The workload log's fields; 1 for a log of an older format.
int takeWorkload(SasPhysicalDrive* d, const uint8_t* log) {
    // The format mark is compared byte by byte: "VT02" is refused, "VT03" and "VT10" are taken. A
    // refusal leaves the drive's figures untouched.
    if (std::memcmp(log + 64, "VT03", 4) < 0) return 1;
    d->powerOnHours = sas::be16(log + 18);
    // Counted in hundredths of a percent: 2500 is a quarter of the endurance, 10000 all of it.
    d->enduranceUsed = sas::be16(log + 26);
    d->wearOutLimit = log[14] & 0x08 ? 1 : 0;
    return 0;
}

}  // namespace

extern "C" {

// Reads the list of supported log pages with LOG SENSE. Page 0x11, the solid state media log,
// marks an SSD, and page 0x36 is the workload log. If the read fails, ssdState is left for the
// caller to settle.
int CsmiCheckSasPhyDrvSSDSupport(SasHba* hba, SasPhysicalDrive* drive) {
    if (!drive) return -1;
    const uint8_t cdb[10] = {0x4D, 0, 0x40 | 0x00, 0, 0, 0, 0, 0, 252, 0};
    uint8_t pages[252];
    int rc = sas::sspRead(hba, sas::driveTarget(*drive), cdb, 10, sizeof pages, pages, sizeof pages);
    bool solidState = false, workload = false;
    if (rc == 0) {
        // The list is walked within the 252 bytes read, whatever length it claims.
        const unsigned count = std::min<unsigned>(sas::be16(pages + 2), sizeof pages - 4);
        for (unsigned i = 0; i < count; ++i) {
            solidState = solidState || pages[4 + i] == 0x11;
            workload = workload || pages[4 + i] == 0x36;
        }
        if (solidState) {
            drive->ssdState = 3;
            drive->speed = 5;
        } else {
            drive->ssdState = 2;
        }
    }
    drive->workloadLogSupported = rc == 0 && workload ? 1 : 0;
    if (!drive->workloadLogSupported) unknownWear(drive);
    return rc;
}

// Word 217 of the IDENTIFY data is 1 for a drive that does not rotate. Only then is the log
// directory read, in which word N gives the size of log N, so a non-zero word 0xB6 means the
// workload log exists.
int CsmiCheckSataPhyDrvSSDSupport(SasHba* hba, SasPhysicalDrive* drive) {
    if (!drive) return -1;
    uint8_t identify[512];
    int rc = sas::stpRead(hba, *drive, 0xEC, 0, 1, sizeof identify, identify, sizeof identify);
    bool supported = false;
    if (rc == 0 && word(identify, 217) == 1) {
        drive->ssdState = 3;
        drive->speed = 5;
        uint8_t directory[512];
        rc = sas::stpRead(hba, *drive, 0x2F, 0x00, 1, sizeof directory, directory, sizeof directory);
        supported = rc == 0 && word(directory, 0) != 0 && word(directory, 0xB6) != 0;
    } else {
        // A failed IDENTIFY also lands here, but its result is returned and CsmiUpdateSSDData then
        // replaces the 2 with 1.
        drive->ssdState = 2;
        drive->speed = 1;
    }
    drive->workloadLogSupported = supported ? 1 : 0;
    if (!supported) unknownWear(drive);
    return rc;
}

// Both log readers can return 1 for an old format besides a failed read's result, so callers must
// test for non-zero, not for negative.
int CsmiGetSasPhyDrvWorkloadLoggingInfo(SasHba* hba, SasPhysicalDrive* drive) {
    if (!drive) return -1;
    const uint8_t cdb[10] = {0x4D, 0, 0x40 | 0x36, 0, 0, 0, 0, 0, 128, 0};
    uint8_t log[128];
    int rc = sas::sspRead(hba, sas::driveTarget(*drive), cdb, 10, sizeof log, log, sizeof log);
    return rc != 0 ? rc : takeWorkload(drive, log);
}

int CsmiGetSataPhyDrvWorkloadLoggingInfo(SasHba* hba, SasPhysicalDrive* drive) {
    if (!drive) return -1;
    uint8_t log[128];
    int rc = sas::stpRead(hba, *drive, 0x2F, 0xB6, 1, sizeof log, log, sizeof log);
    return rc != 0 ? rc : takeWorkload(drive, log);
}

// Later tests override earlier ones, so their order matters. With plenty of hours left, 9499 used
// gives 2, 9500 gives 4 and 9800 gives 5; above 9999 it stays 5 unless the drive has set its
// wear-out flag, which gives 6.
void UpdateSSDWearStatus(SasPhysicalDrive* drive) {
    if (!drive) return;
    uint8_t grade = drive->remainingHours <= 1367 ? 3 : 2;
    if (drive->powerOnHours == 0 || drive->enduranceUsed == 0) grade = 2;
    if (drive->enduranceUsed > 9499) grade = 4;
    if (drive->enduranceUsed > 9799) grade = 5;
    if (drive->enduranceUsed > 9999 && drive->wearOutLimit) {
        grade = 6;
        drive->status = 10;
    }
    // Must come last: invalid figures are stored as UINT32_MAX, which passes the endurance tests
    // above.
    if (drive->ssdInvalid) grade = 1;
    drive->ssdWear = grade;
}

int CsmiUpdateSSDData(SasHba* hba, SasPhysicalDrive* drive) {
    if (!hba || !drive) return -1;
    int rc = 0;
    const uint8_t interface = drive->interfaceType;
    // States 2 and 3 are final and skip detection. A failure stores 1, so the next call tries
    // again.
    if (drive->ssdState != 2 && drive->ssdState != 3 && (interface == 2 || interface == 3)) {
        rc = interface == 2 ? CsmiCheckSasPhyDrvSSDSupport(hba, drive) : CsmiCheckSataPhyDrvSSDSupport(hba, drive);
        if (rc != 0) {
            drive->ssdState = 1;
            unknownWear(drive);
        }
    }
    if (!sas::driverNamedType(hba->hbaType)) {
        unknownWear(drive);
        return rc;
    }
    // Between polls, while pollCountdown is not 0, the figures of the last reading stay as they
    // are.
    if (drive->ssdState != 3 || !drive->workloadLogSupported || drive->pollCountdown != 0) return rc;
    rc = interface == 2   ? CsmiGetSasPhyDrvWorkloadLoggingInfo(hba, drive)
         : interface == 3 ? CsmiGetSataPhyDrvWorkloadLoggingInfo(hba, drive)
                          : -1;
    if (rc != 0) {
        unknownWear(drive);
        return rc;
    }
    // Readings out of range become unknown before the estimate, and the invalid mark makes the
    // grade 1.
    if (drive->powerOnHours == 0xFFFF || drive->enduranceUsed > 0x7FFF) {
        drive->powerOnHours = drive->enduranceUsed = kUnknown;
        drive->ssdInvalid = 1;
    }
    const uint32_t hours = drive->powerOnHours, used = drive->enduranceUsed;
    // The wear so far is projected to the full endurance: 1000 hours with 2500 used is a quarter,
    // so 4000 hours in all and 3000 left. A zero would divide by zero or project nothing. The
    // largest case, 65534 hours with 1 used, is about 655 million and fits the field.
    if (hours != 0 && hours != kUnknown && used != 0 && used != kUnknown) {
        const double e = used / 10000.0;
        const float remaining = static_cast<float>(hours / e - hours);
        // More than all the endurance used leaves no remaining life, never a negative one.
        drive->remainingHours = remaining > 0 ? static_cast<uint32_t>(static_cast<int64_t>(std::trunc(remaining))) : 0;
    } else {
        drive->remainingHours = kUnknown;
    }
    UpdateSSDWearStatus(drive);
    return rc;
}

int CsmiGetDirectAttachedTavelCarrierData(SasHba* hba, SasPhysicalDrive* drive) {
    if (!hba || !drive) return -1;
    CSMI_READ_I2C_BUFFER read;
    std::memset(&read, 0, sizeof read);
    read.bCarrierSlot = drive->carrierSlot;
    read.usOffset = 0;
    // Thirteen bytes reach just to offset 12, the last one used below.
    read.usCount = 13;
    int rc = CsmiSasReadI2C(hba->handle, &read);
    drive->carrierValueA = rc == 0 ? read.bData[2] : 0;
    drive->carrierValueB = rc == 0 ? read.bData[12] : 0;
    return rc;
}

// Only result 1 leads on to reading the data bytes; 255 and 0 clear them. Any other result leaves
// the drive's carrier fields as they were.
int CsmiGetDirectAttachedTavelCarrierAuthStatus(SasHba* hba, SasPhysicalDrive* drive) {
    if (!hba || !drive) return -1;
    CSMI_CARRIER_INFO_BUFFER info;
    std::memset(&info, 0, sizeof info);
    info.bCarrierSlot = drive->carrierSlot;
    int rc = CsmiSasGetTavelCarrierInfo(hba->handle, &info);
    if (rc != 0 || !info.bAnswered) {
        drive->carrierAuth = 1;
        drive->carrierValueA = drive->carrierValueB = 0;
        return rc;
    }
    switch (info.bAuthResult) {
    case 1:
        drive->carrierAuth = 4;
        return CsmiGetDirectAttachedTavelCarrierData(hba, drive);
    case 255:
        drive->carrierAuth = 3;
        drive->carrierValueA = drive->carrierValueB = 0;
        break;
    case 0:
        drive->carrierAuth = 2;
        drive->carrierValueA = drive->carrierValueB = 0;
        break;
    default: break;
    }
    return rc;
}

// Asks the enclosure by bay number, so bayNumber must have been set again since ClearPhyDrvStatus
// zeroed it for the pass. The authentication must also be settled first: unless carrierAuth is
// already 4, both values become 0 even after a good read.
int CsmiGetExpndrAttchdTavelCarrierData(SasHba* hba, SasPhysicalDrive* drive, CSMI_SAS_PHY_ENTITY* sesEntity) {
    if (!hba || !drive || !sesEntity) return -1;
    const uint8_t cdb[10] = {0x26, 0, drive->bayNumber, 0, 0, 0, 0x23, 0, 16, 0};
    uint8_t data[16];
    int rc = sas::sspRead(hba, sas::entityTarget(*sesEntity), cdb, 10, sizeof data, data, sizeof data);
    const bool genuine = rc == 0 && drive->carrierAuth == 4;
    drive->carrierValueA = genuine ? data[2] : 0;
    drive->carrierValueB = genuine ? data[12] : 0;
    return rc;
}

}  // extern "C"
