// Disk and tape drives: identity, address, capacity, speed, failure prediction, grown defects,
// connector, status and condition, each from a SCSI command through the SSP pass-through, and
// the poll countdown that thins out the slow reads.
#include "SasInternal.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <string>

extern "C" {
const char gszVendorNorvan[] = "NORVAN";
const char gszVendorVt[] = "VT";
}

namespace {

uint8_t speedCode(unsigned rpm) {
    if (rpm >= 7101 && rpm <= 7299) return 2;
    if (rpm >= 9901 && rpm <= 10099) return 3;
    if (rpm >= 14901 && rpm <= 15099) return 4;
    return 1;
}

}  // namespace

extern "C" {

int CsmiGetIdentifyInfo(SasHba* hba, CSMI_SAS_PHY_ENTITY* entity, uint8_t* destination) {
    if (!entity || !destination) return -1;
    std::memset(destination, 0, 116);
    const uint8_t cdb[6] = {0x12, 0, 0, 0, 116, 0};
    return sas::sspRead(hba, sas::entityTarget(*entity), cdb, 6, 116, destination, 116);
}

int CsmiGetNorvanInquiry(SasHba* hba, CSMI_SAS_PHY_ENTITY* entity, uint8_t* destination) {
    if (!entity || !destination) return -1;
    const uint8_t cdb[6] = {0x12, 0x01, 0xCC, 0, 116, 0};
    return sas::sspRead(hba, sas::entityTarget(*entity), cdb, 6, 116, destination, 116);
}

int CsmiGetSerialNumber(SasHba* hba, CSMI_SAS_PHY_ENTITY* entity, char* destination, size_t size) {
    if (!entity || !destination || size == 0) return -1;
    const uint8_t cdb[6] = {0x12, 0x01, 0x80, 0, 255, 0};
    uint8_t page[255];
    int rc = sas::sspRead(hba, sas::entityTarget(*entity), cdb, 6, 255, page, sizeof page);
    if (rc != 0) return rc;
    RemoveLeadingBlanks(destination, size, reinterpret_cast<const char*>(page + 4), 251);
    RemoveTrailingBlanks(destination);
    return 0;
}

void ProcessPhyDrvIdentifyInfo(SasPhysicalDrive* drive, const uint8_t* inquiry) {
    if (!drive || !inquiry) return;
    std::memset(drive->model, 0, sizeof drive->model);
    if (inquiry[8] == 0) return;
    for (int i = 0; i < 24; ++i) drive->model[i] = inquiry[8 + i] ? static_cast<char>(inquiry[8 + i]) : ' ';
    sas::copyBytes(drive->firmware, inquiry + 32, 4);
}

int ProcessDiskDriveInfo(SasPhysicalDrive* found, SasHba* hba, CSMI_SAS_PHY_ENTITY* entity,
                         const SasPosition* position, const uint8_t* inquiry, int throughExpander) {
    if (!hba || !entity || !position || !inquiry) return -1;
    SasPhysicalDrive* drive = found;
    if (!drive) {
        char serial[41] = "";
        CsmiGetSerialNumber(hba, entity, serial, sizeof serial);
        drive = FindPhyDrvByName(hba->phyDrvList, entity->Attached.bSASAddress, serial, sizeof serial);
    }
    if (!drive) {
        void* memory = nullptr;
        if (SasGetMemory(sizeof(SasPhysicalDrive), &memory)) return -1;
        drive = static_cast<SasPhysicalDrive*>(memory);
        drive->hbaIndex = hba->hbaIndex;
        drive->position = *position;
        drive->deviceNumber = ++hba->deviceCounter;
        drive->throughExpander = throughExpander ? 1 : 0;
        drive->pollCountdown = 1;
        hba->phyDrvList = InsertPhyDrv(hba->phyDrvList, drive);
    }
    ProcessPhyDrvIdentifyInfo(drive, inquiry);
    UpdatePhyDrvData(hba, drive, entity);
    drive->configOnly = 0;
    drive->seen = 1;
    return 0;
}

int UpdatePhyDrvData(SasHba* hba, SasPhysicalDrive* drive, CSMI_SAS_PHY_ENTITY* entity) {
    if (!hba || !drive || !entity) return -1;
    drive->status = 2;
    if (std::memcmp(drive->sasAddress, entity->Attached.bSASAddress, 8) != 0 || drive->configOnly) {
        std::memset(drive->serialNumber, 0, sizeof drive->serialNumber);
        drive->capacityMiB = 0;
        drive->speed = 0;
    }
    std::memcpy(drive->sasAddress, entity->Attached.bSASAddress, 8);
    HexArrayToString(drive->sasAddressText, drive->sasAddress, 8);
    drive->phyId = entity->Identify.bPhyIdentifier;
    drive->role = 4;
    drive->connector = 1;
    drive->placement = 3;
    sas::copyText(drive->hbaLocation, hba->location);
    const uint8_t protocols = entity->Attached.bTargetPortProtocol;
    drive->interfaceType = protocols == CSMI_SAS_PROTOCOL_SATA ? 3 : protocols == CSMI_SAS_PROTOCOL_SSP ? 2 : 1;
    const bool sata = drive->interfaceType == 3;
    if (!drive->serialNumber[0] || sata)
        CsmiGetSerialNumber(hba, entity, drive->serialNumber, sizeof drive->serialNumber);
    if (drive->capacityMiB == 0 || sata) CsmiGetCapacity(hba, drive);
    if (drive->speed == 0) {
        if (sata) drive->speed = 1;
        else CsmiGetDriveSpeed(hba, drive);
    }
    if (!(hba->options & 2)) GetCsmiSmartStatus(hba, drive);
    UpdateHBAPollCycles(hba, drive);
    if (!sata && !(hba->options & 1) && drive->pollCountdown == 0) CsmiGetUsedReallocs(hba, drive);
    GetDriveName(hba, drive);
    if (hba->hbaType >= 3 && hba->hbaType <= 13) {
        drive->placement = 2;
        drive->connector = IsInternalPort(hba->hbaType, entity->Identify.bPhyIdentifier) ? 2 : 3;
    }
    CsmiUpdateSSDData(hba, drive);
    if (!drive->throughExpander) CsmiGetDirectAttachedTavelCarrierAuthStatus(hba, drive);
    if (!drive->model[0]) drive->status = 4;
    else if (drive->capacityMiB == 0) drive->status = 5;
    FinishPhyDrvStatus(drive);
    SetPhyDrvCondition(drive);
    return 0;
}

int CsmiGetCapacity(SasHba* hba, SasPhysicalDrive* drive) {
    if (!drive) return -1;
    uint64_t last = 0;
    uint32_t blockLength = 0, blockCount = 0;
    const uint8_t cdb10[10] = {0x25};
    uint8_t r10[8];
    int rc = sas::sspRead(hba, sas::driveTarget(*drive), cdb10, 10, 8, r10, sizeof r10);
    if (rc == 0) {
        const uint32_t last32 = sas::be32(r10);
        blockLength = sas::be32(r10 + 4);
        if (last32 == 0xFFFFFFFFu) {
            const uint8_t cdb16[16] = {0x9E, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 32, 0, 0};
            uint8_t r16[32];
            rc = sas::sspRead(hba, sas::driveTarget(*drive), cdb16, 16, 32, r16, sizeof r16);
            if (rc == 0) {
                last = static_cast<uint64_t>(sas::be32(r16)) << 32 | sas::be32(r16 + 4);
                blockLength = sas::be32(r16 + 8);
            }
        } else {
            last = last32;
            blockCount = last32 + 1;
        }
    }
    uint32_t mib = 0;
    if (rc == 0 && blockLength != 0 && blockLength <= 1048576u) {
        // The size in bytes over 1 MiB, in a width that the product cannot overflow, so block
        // lengths that do not divide 1 MiB (520, 4160) give the true size.
        const unsigned __int128 bytes = (static_cast<unsigned __int128>(last) + 1) * blockLength;
        const unsigned __int128 m = bytes / 1048576u;
        mib = m > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(m);
    }
    if (rc != 0) blockLength = blockCount = 0;
    drive->capacityMiB = mib;
    drive->blockLength = blockLength;
    drive->blockCount = blockCount;
    return rc;
}

int CsmiIsSmartSupported(SasHba* hba, SasPhysicalDrive* drive) {
    if (!drive) return -1;
    const uint8_t cdb[6] = {0x1A, 0x08, 0x1C, 0, 255, 0};
    uint8_t page[255];
    int rc = sas::sspRead(hba, sas::driveTarget(*drive), cdb, 6, 255, page, sizeof page);
    drive->smartSupport = rc != 0 ? 1 : (page[6] & 0x08) ? 2 : 3;
    return rc;
}

int GetCsmiSmartStatus(SasHba* hba, SasPhysicalDrive* drive) {
    if (!drive) return -1;
    int rc = 0;
    if (drive->smartSupport == 0) rc = CsmiIsSmartSupported(hba, drive);
    if (drive->smartSupport != 3) {
        drive->smartStatus = 1;
        return rc;
    }
    const uint8_t cdb[10] = {0x4D, 0, 0x40 | 0x2F, 0, 0, 0, 0, 1204 >> 8, 1204 & 0xFF, 0};
    uint8_t page[1204];
    rc = sas::sspRead(hba, sas::driveTarget(*drive), cdb, 10, sizeof page, page, sizeof page);
    if (rc != 0) drive->smartStatus = 1;
    else drive->smartStatus = page[8] == 0x5D ? static_cast<uint8_t>(3 + (page[9] >> 4)) : 2;
    return rc;
}

int CsmiGetDriveSpeed(SasHba* hba, SasPhysicalDrive* drive) {
    if (!drive) return -1;
    const uint8_t cdb[6] = {0x1A, 0x08, 0x04, 0, 255, 0};
    uint8_t page[255];
    int rc = sas::sspRead(hba, sas::driveTarget(*drive), cdb, 6, 255, page, sizeof page);
    drive->speed = rc == 0 && page[5] > 21 ? speedCode(sas::be16(page + 24)) : 1;
    return rc;
}

int CsmiGetUsedReallocs(SasHba* hba, SasPhysicalDrive* drive) {
    if (!drive) return -1;
    const uint8_t cdb[10] = {0x37, 0, 0x08 | 0x05, 0, 0, 0, 0, 0, 4, 0};
    uint8_t data[255];
    int rc = sas::sspRead(hba, sas::driveTarget(*drive), cdb, 10, 255, data, sizeof data);
    if (rc != 0) return rc;
    const unsigned format = data[1] & 0x07;
    const unsigned length = sas::be16(data + 2);
    drive->usedReallocs = format == 0 || format == 6 ? length / 4 : format == 4 || format == 5 ? length / 8 : 0;
    return 0;
}

void FinishPhyDrvStatus(SasPhysicalDrive* drive) {
    if (!drive) return;
    if ((drive->status == 1 || drive->status == 2) && drive->smartStatus > 2) drive->status = 3;
    if (drive->status != 5 && drive->carrierAuth == 3) drive->status = 12;
}

void SetPhyDrvCondition(SasPhysicalDrive* drive) {
    if (!drive) return;
    static const uint8_t condition[14] = {1, 1, 2, 3, 4, 4, 4, 4, 4, 4, 3, 4, 3, 4};
    drive->condition = drive->status < 14 ? condition[drive->status] : 1;
}

int IsInternalPort(uint8_t hbaType, uint8_t phyId) {
    switch (hbaType) {
    case 3: case 4: case 6: case 9: case 11: case 12: return 1;
    case 5: return phyId < 4;
    case 13: return phyId >= 4 && phyId <= 7;
    default: return 0;
    }
}

int ProcessTapeDriveInfo(SasHba* hba, CSMI_SAS_PHY_ENTITY* entity, const SasPosition* position, const uint8_t* inquiry) {
    if (!hba || !entity || !position || !inquiry) return -1;
    const uint32_t number = position->second + 1;
    SasTapeDrive* tape = FindTapeDrvByIndex(hba->tapeDrvList, number);
    const bool fresh = !tape;
    if (fresh) {
        void* memory = nullptr;
        if (SasGetMemory(sizeof(SasTapeDrive), &memory)) return -1;
        tape = static_cast<SasTapeDrive*>(memory);
        tape->hbaIndex = hba->hbaIndex;
        tape->tapeNumber = number;
        sas::copyText(tape->hbaLocation, hba->location);
        snprintf(tape->location, sizeof tape->location, "Device %lu", static_cast<unsigned long>(number));
        HexArrayToString(tape->sasAddressText, entity->Attached.bSASAddress, 8);
    }
    const uint8_t* source = inquiry;
    uint8_t page[116];
    if ((inquiry[41] & 0x0F) == 0x0C && CsmiGetNorvanInquiry(hba, entity, page) == 0) {
        const std::string vendor = sas::trimmed(page + 8, 8);
        if (strcasecmp(vendor.c_str(), gszVendorNorvan) == 0 || strcasecmp(vendor.c_str(), gszVendorVt) == 0)
            source = page;
    }
    const std::string model = sas::trimmed(source + 8, 8) + " " + sas::trimmed(source + 16, 16);
    sas::copyText(tape->model, model.c_str());
    sas::copyBytes(tape->firmware, source + 32, 4);
    if (!tape->serialNumber[0]) CsmiGetSerialNumber(hba, entity, tape->serialNumber, sizeof tape->serialNumber);
    if (fresh) hba->tapeDrvList = InsertTapeDrv(hba->tapeDrvList, tape);
    tape->status = 2;
    tape->condition = 2;
    tape->present = 1;
    return 0;
}

void UpdateHBAPollCycles(SasHba* hba, SasPhysicalDrive* drive) {
    if (!hba || !drive) return;
    if (hba->pollInterval == 0) drive->pollCountdown = 1;
    if (drive->pollCountdown == 0) {
        if (hba->pollInterval > 3600) hba->pollInterval = 3600;
        drive->pollCountdown = 3600 / hba->pollInterval;
    }
    --drive->pollCountdown;
}

int FindMatchingPhyDrvLocation(SasHba* hba, SasPhysicalDrive* drive, uint8_t hostIndex, uint8_t pathId,
                               uint8_t targetId, uint8_t lun) {
    if (!hba || !drive) return -1;
    uint32_t length = 0;
    CSMI_SAS_GET_LOCATION_BUFFER* buffer = CsmiGetLocationBuffer(&length);
    if (!buffer) return -1;
    int rc = CsmiGetLocation(hba, hostIndex, pathId, targetId, lun, buffer, length);
    if (rc == 0 && buffer->bNumberOfLocationIdentifiers == 1) {
        const auto* id = reinterpret_cast<const CSMI_SAS_LOCATION_IDENTIFIER*>(reinterpret_cast<const uint8_t*>(buffer) +
                                                                             sizeof(CSMI_SAS_GET_LOCATION_BUFFER));
        const uint32_t wanted = CSMI_SAS_LOCATE_SAS_ADDRESS_VALID | CSMI_SAS_LOCATE_BAY_IDENTIFIER_VALID;
        if ((id->bLocationFlags & wanted) == wanted && std::memcmp(id->bSASAddress, drive->sasAddress, 8) == 0) {
            drive->bayNumber = id->bBayIdentifier;
            drive->carrierSlot = id->bReserved[1];
        }
    }
    SasFreeMemory(buffer);
    return rc;
}

int GetDriveName(SasHba* hba, SasPhysicalDrive* drive) {
    if (!hba || !drive) return -1;
    CSMI_SAS_GET_SCSI_ADDRESS_BUFFER address;
    std::memset(&address, 0, sizeof address);
    std::memcpy(address.bSASAddress, drive->sasAddress, 8);
    int rc = CsmiSasGetScsiAddress(hba->handle, &address);
    if (rc != 0) return rc;
    return FindMatchingPhyDrvLocation(hba, drive, address.bHostIndex, address.bPathId, address.bTargetId, address.bLun);
}

}  // extern "C"
