// The picture of what hangs off an HBA: its phys, the expanders explored with SMP, the RAID sets
// as logical drives with their members and spares, the sweep of what a pass did not see, the
// SCSI generic nodes of the drives and the drives' location texts.
//
// A drive of status 0 or 1 that goes missing keeps its status and stays in the list: its
// missing state has no status of its own in the record to tell the next pass.
#include "SasInternal.h"

#include "csmi/SasNodes.h"
#include "hostpath/HostPath.h"

#include <fcntl.h>
#include <scsi/sg.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

namespace {

constexpr uint32_t kMaxDrivesPerSet = 255;  // the drive count of a set is a byte
constexpr size_t kMinRaidBuffer = CSMI_RAID_CONFIG_HEAD_SIZE + CSMI_RAID_DRIVE_ENTRY_SIZE;  // 192

uint8_t raidLevel(uint8_t type) {
    switch (type) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 4;
    case 4: return 5;
    case 5: return 6;
    case 8: return 7;
    default: return 1;
    }
}

void setStatus(SasLogicalDrive* l, uint8_t csmiStatus) {
    static const uint8_t status[5] = {2, 3, 4, 5, 6}, condition[5] = {2, 3, 3, 4, 4};
    l->status = csmiStatus < 5 ? status[csmiStatus] : 1;
    l->condition = csmiStatus < 5 ? condition[csmiStatus] : 1;
}

template <class T>
void unlinkFree(T** head, T* record) {
    for (T** link = head; *link; link = &(*link)->next)
        if (*link == record) {
            *link = record->next;
            SasFreeMemory(record);
            return;
        }
}

void sweepUnassigned(SasHba* hba) {
    for (SasPhysicalDrive* d = hba->phyDrvList; d;) {
        SasPhysicalDrive* next = d->next;
        if (!d->seen && d->role == 4) TestAndRemoveDrive(hba, d);
        d = next;
    }
}

void prefixFor(SasHba* hba, uint32_t phy, char* out, size_t size) {
    char port[5] = {};
    if (sas::tableNamedType(hba->hbaType)) {
        GetPortId(hba->hbaType, static_cast<uint8_t>(phy), port);
        snprintf(out, size, "Port %s", port);
    } else if (sas::driverNamedType(hba->hbaType)) {
        if (CsmiGetPortId(hba, static_cast<uint8_t>(phy), port) != 0) std::memcpy(port, "??", 3);
        snprintf(out, size, "Port %s", port);
    } else {
        out[0] = '\0';
    }
}

const CSMI_SAS_LOCATION_IDENTIFIER* identifier(const CSMI_SAS_GET_LOCATION_BUFFER* buffer, size_t k) {
    return reinterpret_cast<const CSMI_SAS_LOCATION_IDENTIFIER*>(reinterpret_cast<const uint8_t*>(buffer) +
                                                                 sizeof(CSMI_SAS_GET_LOCATION_BUFFER) +
                                                                 k * sizeof(CSMI_SAS_LOCATION_IDENTIFIER));
}

// The identifiers a location reply holds, never more than its buffer has room for.
size_t identifierCount(const CSMI_SAS_GET_LOCATION_BUFFER* buffer, uint32_t length) {
    size_t room = (length - sizeof(CSMI_SAS_GET_LOCATION_BUFFER)) / sizeof(CSMI_SAS_LOCATION_IDENTIFIER);
    return std::min<size_t>(buffer->bNumberOfLocationIdentifiers, room);
}

}  // namespace

extern "C" {

int ProcessPhyInfo(SasHba* hba) {
    if (!hba) return -1;
    CSMI_SAS_PHY_INFO_BUFFER info;
    std::memset(&info, 0, sizeof info);
    int rc = CsmiSasGetPhyInfo(hba->handle, &info);
    if (rc != 0) return rc;
    int remaining = info.Information.bNumberOfPhys;
    for (int i = 0; i < 32 && remaining > 0; ++i) {
        CSMI_SAS_PHY_ENTITY& e = info.Information.Phy[i];
        if (e.Identify.bDeviceType == 0) continue;
        SasPosition position{0, e.Identify.bPhyIdentifier};
        e.bPortIdentifier = 0xFF;
        ProcessPhyDevice(hba, &e, &position, 0);
        --remaining;
    }
    return ProcessExpanders(hba);
}

int ProcessPhyDevice(SasHba* hba, CSMI_SAS_PHY_ENTITY* entity, const SasPosition* position, int throughExpander) {
    if (!hba || !entity || !position) return -1;
    SasPhysicalDrive* known = FindPhyDrvByPosition(hba->phyDrvList, position);
    const uint8_t type = entity->Attached.bDeviceType;
    int rc = 0;
    if (type == CSMI_SAS_END_DEVICE) {
        uint8_t inquiry[116];
        rc = CsmiGetIdentifyInfo(hba, entity, inquiry);
        if (rc == 0) {
            switch (inquiry[0] & 0x1F) {
            case 0: rc = ProcessDiskDriveInfo(known, hba, entity, position, inquiry, throughExpander); break;
            case 1:
                if (!(hba->options & 4)) rc = ProcessTapeDriveInfo(hba, entity, position, inquiry);
                break;
            case 13:
                if (toupper(inquiry[8]) == 'V' && toupper(inquiry[9]) == 'T') rc = ProcessBox(hba, entity, position);
                break;
            default: break;
            }
        } else if (known) {
            TestAndRemoveDrive(hba, known);
        }
    } else if (type == CSMI_SAS_EDGE_EXPANDER_DEVICE || type == CSMI_SAS_FANOUT_EXPANDER_DEVICE) {
        if (!FindExpanderBySasAddress(hba->expanderList, entity->Attached.bSASAddress)) {
            void* memory = nullptr;
            if (SasGetMemory(sizeof(SasExpander), &memory)) return -1;
            auto* e = static_cast<SasExpander*>(memory);
            e->deviceNumber = ++hba->deviceCounter;
            e->position = *position;
            e->phyId = entity->Identify.bPhyIdentifier;
            e->portId = sas::driverNamedType(hba->hbaType) ? entity->bPortIdentifier : 0;
            e->connectionRate = entity->bNegotiatedLinkRate;
            e->targetProtocols = entity->Attached.bTargetPortProtocol;
            std::memcpy(e->sasAddress, entity->Attached.bSASAddress, 8);
            InsertExpander(&hba->expanderList, e);
        }
    } else if (known) {
        TestAndRemoveDrive(hba, known);
    }
    return rc;
}

int CsmiSmpReportGeneral(SasHba* hba, SasExpander* expander) {
    if (!hba || !expander) return -1;
    const uint8_t request[4] = {0x40, 0x00, 0, 0};
    uint8_t response[1020];
    uint32_t bytes = 0;
    int rc = sas::smpRequest(hba, expander->phyId, expander->portId, expander->sasAddress, request, 4, response,
                             sizeof response, &bytes);
    if (rc != 0) return rc;
    if (bytes == 0) return -1;
    expander->phyCount = response[9];
    return 0;
}

int CsmiSmpDiscover(SasHba* hba, SasExpander* expander, uint8_t phyIndex) {
    if (!hba || !expander) return -1;
    uint8_t request[12] = {0x40, 0x10};
    request[9] = phyIndex;
    uint8_t r[1020];
    int rc = sas::smpRequest(hba, expander->phyId, expander->portId, expander->sasAddress, request, 12, r, sizeof r);
    if (rc != 0) return rc;
    const SasPosition position{expander->deviceNumber, phyIndex};
    const uint8_t* attached = r + 24;
    if (std::memcmp(attached, expander->sasAddress, 8) == 0) return 0;
    const int type = r[12] >> 4 & 0x07;
    const uint8_t protocols = r[15] & 0x0F;
    if (type == 2 || type == 3) {
        if (FindExpanderBySasAddress(hba->expanderList, attached)) return 0;
        void* memory = nullptr;
        if (SasGetMemory(sizeof(SasExpander), &memory)) return 0;
        auto* e = static_cast<SasExpander*>(memory);
        e->phyId = expander->phyId;
        e->portId = expander->portId;
        e->inherited = expander->inherited;
        e->connectionRate = 0;
        e->targetProtocols = protocols;
        std::memcpy(e->sasAddress, attached, 8);
        e->position = position;
        e->deviceNumber = ++hba->deviceCounter;
        InsertExpander(&hba->expanderList, e);
    } else if (type == 1) {
        CSMI_SAS_PHY_ENTITY entity;
        std::memset(&entity, 0, sizeof entity);
        std::memcpy(entity.Identify.bSASAddress, r + 16, 8);
        std::memcpy(entity.Attached.bSASAddress, attached, 8);
        entity.Identify.bPhyIdentifier = expander->phyId;
        entity.bPortIdentifier = expander->portId;
        entity.bNegotiatedLinkRate = 0;
        entity.Attached.bDeviceType = r[12] & 0x70;
        entity.Attached.bTargetPortProtocol = protocols;
        if (r[43] & 0x80) {
            ProcessBox(hba, &entity, &position);
        } else {
            SasPhysicalDrive* drive = FindPhyDrvBySasAddress(hba->phyDrvList, attached);
            if ((!drive || !drive->seen) && (protocols & (CSMI_SAS_PROTOCOL_SSP | CSMI_SAS_PROTOCOL_SATA))) {
                if (drive) drive->position = position;
                ProcessPhyDevice(hba, &entity, &position, 1);
            }
        }
    }
    return 0;
}

int ProcessExpanders(SasHba* hba) {
    if (!hba) return -1;
    int rc = 0;
    for (;;) {
        SasExpander* e = hba->expanderList;
        while (e && e->explored) e = e->next;
        if (!e) break;
        e->explored = 1;
        if (!(e->targetProtocols & CSMI_SAS_PROTOCOL_SMP) || CsmiSmpReportGeneral(hba, e) != 0) continue;
        for (unsigned phy = 0; phy < e->phyCount; ++phy) {
            rc = CsmiSmpDiscover(hba, e, static_cast<uint8_t>(phy));
            if (rc != 0) break;
        }
    }
    return rc;
}

int UpdateLogDrvData(SasHba* hba, SasLogicalDrive* drive, CSMI_SAS_RAID_CONFIG_BUFFER* config) {
    if (!hba || !drive || !config) return -1;
    drive->raidLevel = raidLevel(config->bRaidType);
    drive->rebuildingDevice = -1;
    drive->rebuildProgress = 255;
    drive->status = 1;
    drive->condition = 1;
    drive->capacity = config->uCapacity;
    drive->stripeSize = config->uStripeSize;
    sas::copyText(drive->hbaLocation, hba->location);
    std::memset(&drive->dataDrives, 0, sizeof drive->dataDrives);
    std::memset(&drive->spareDrives, 0, sizeof drive->spareDrives);
    auto* entries = reinterpret_cast<const CSMI_SAS_RAID_DRIVES*>(reinterpret_cast<const uint8_t*>(config) +
                                                                 CSMI_RAID_CONFIG_HEAD_SIZE);
    int32_t rebuilding = -1;
    for (unsigned k = 0; k < config->bDriveCount; ++k) {
        const CSMI_SAS_RAID_DRIVES& e = entries[k];
        SasPhysicalDrive* d = FindPhyDrvByConfig(hba->phyDrvList, &e);
        if (!d) {
            void* memory = nullptr;
            if (SasGetMemory(sizeof(SasPhysicalDrive), &memory)) return -1;
            d = static_cast<SasPhysicalDrive*>(memory);
            d->hbaIndex = hba->hbaIndex;
            d->deviceNumber = ++hba->deviceCounter;
            d->configOnly = 1;
            sas::copyBytes(d->model, e.bModel, sizeof e.bModel);
            sas::copyBytes(d->firmware, e.bFirmware, sizeof e.bFirmware);
            RemoveLeadingBlanks(d->serialNumber, sizeof d->serialNumber, reinterpret_cast<const char*>(e.bSerialNumber),
                                sizeof e.bSerialNumber);
            RemoveTrailingBlanks(d->serialNumber);
            std::memcpy(d->sasAddress, e.bSASAddress, 8);
            HexArrayToString(d->sasAddressText, d->sasAddress, 8);
            d->placement = sas::driverNamedType(hba->hbaType) ? 2 : 1;
            d->connector = 1;
            d->interfaceType = 1;
            d->ssdState = 1;
            d->ssdWear = 1;
            d->powerOnHours = d->enduranceUsed = d->remainingHours = UINT32_MAX;
            d->carrierAuth = 1;
            hba->phyDrvList = InsertPhyDrv(hba->phyDrvList, d);
        }
        switch (e.bDriveStatus) {
        case 0: d->status = 2; break;
        case 1:
            d->status = 2;
            if (rebuilding < 0) rebuilding = static_cast<int32_t>(d->deviceNumber);
            break;
        case 2: d->status = 5; break;
        case 3: d->status = 3; break;
        default: d->status = 1; break;
        }
        FinishPhyDrvStatus(d);
        SetPhyDrvCondition(d);
        if (e.bDriveUsage == 2) {
            d->role = 3;
            InsertItemInList(&drive->spareDrives, 16, d->deviceNumber);
        } else {
            d->role = e.bDriveUsage == 1 ? 2 : 4;
            InsertItemInList(&drive->dataDrives, 16, d->deviceNumber);
        }
        d->seen = 1;
    }
    setStatus(drive, config->bStatus);
    if (config->bStatus == 2) {
        drive->rebuildProgress = config->bInformation;
        drive->rebuildingDevice = rebuilding;
    }
    return 0;
}

void TestAndRemoveDrive(SasHba* hba, SasPhysicalDrive* drive) {
    if (!hba || !drive) return;
    const uint8_t s = drive->status;
    if (s < 6 || s == 10 || s == 12) {
        static const uint8_t missing[6] = {0, 1, 6, 7, 8, 9};
        drive->status = s < 6 ? missing[s] : s == 10 ? 11 : 13;
        SetPhyDrvCondition(drive);
        drive->seen = 1;
    } else if (drive->role == 4) {
        unlinkFree(&hba->phyDrvList, drive);
    }
}

int CreateSasLogDrvList(SasHba* hba) {
    if (!hba) return -1;
    ClearPhyDriveMapping(hba);
    CSMI_SAS_RAID_INFO_BUFFER info;
    std::memset(&info, 0, sizeof info);
    int rc = CsmiSasGetRaidInfo(hba->handle, &info);
    void* buffer = nullptr;
    size_t size = 0;
    uint32_t maxDrives = 0;
    if (rc == 0) {
        // The driver's per-set drive count sizes the buffer: capped, counted in size_t, and never
        // smaller than the head and one entry that every request clears.
        maxDrives = std::min(uint32_t{info.Information.uMaxDrivesPerSet}, kMaxDrivesPerSet);
        size = std::max(CSMI_RAID_CONFIG_HEAD_SIZE + static_cast<size_t>(CSMI_RAID_DRIVE_ENTRY_SIZE) * maxDrives,
                        kMinRaidBuffer);
        if (SasGetMemory(size, &buffer)) rc = -1;
    }
    if (buffer) {
        auto* config = static_cast<CSMI_SAS_RAID_CONFIG_BUFFER*>(buffer);
        const size_t room = (size - CSMI_RAID_CONFIG_HEAD_SIZE) / CSMI_RAID_DRIVE_ENTRY_SIZE;
        uint32_t remaining = info.Information.uNumRaidSets;
        for (uint32_t i = 0; i < 254 && remaining > 0; ++i) {
            std::memset(buffer, 0, std::min(size, kMinRaidBuffer));
            config->uRaidSetIndex = i;
            SasLogicalDrive* drive = FindLogDrv(hba->logDrvList, i + 1);
            if (CsmiSasGetRaidConfig(hba->handle, static_cast<uint32_t>(size), config) == 0) {
                --remaining;
                if (!drive) {
                    void* memory = nullptr;
                    if (SasGetMemory(sizeof(SasLogicalDrive), &memory)) {
                        rc = -1;
                        break;
                    }
                    drive = static_cast<SasLogicalDrive*>(memory);
                    drive->hbaIndex = hba->hbaIndex;
                    drive->number = i + 1;
                    hba->logDrvList = InsertLogDrv(hba->logDrvList, drive);
                }
                // Only the entries the set may have and the buffer holds are read.
                config->bDriveCount = static_cast<uint8_t>(std::min<size_t>({config->bDriveCount, maxDrives, room}));
                if (UpdateLogDrvData(hba, drive, config) != 0) {
                    rc = -1;
                    break;
                }
            } else if (drive) {
                RemoveLogDrv(&hba->logDrvList, drive);
                SasFreeMemory(drive);
            }
        }
        for (SasPhysicalDrive* d = hba->phyDrvList; d;) {
            SasPhysicalDrive* next = d->next;
            if (!d->seen) {
                if (d->role == 4) TestAndRemoveDrive(hba, d);
                else unlinkFree(&hba->phyDrvList, d);
            }
            d = next;
        }
        SasGetLogicalDriveMapping(hba);
    }
    for (SasBox* b = hba->boxList; b;) {
        SasBox* next = b->next;
        if (!b->explored) {
            const bool keepLost = b->kind == 3 || sas::driverNamedType(hba->hbaType);
            if (keepLost && b->attachment == 3) {
                b->attachment = 4;
                b->condition = 4;
                b->changed = 1;
            } else {
                RemoveBox(&hba->boxList, b);
                BoxRemoveInstance(b);
                SasFreeMemory(b);
            }
            if (keepLost && sas::driverNamedType(hba->hbaType)) sweepUnassigned(hba);
        }
        b = next;
    }
    SasFreeMemory(buffer);
    UpdatePhyDrvLocationInfo(hba);
    return rc;
}

int SasGetLogicalDriveMapping(SasHba* hba) {
    if (!hba || !hba->handle) return -1;
    uint32_t ioc;
    if (!sas::iocOf(hba->handle->fd, ioc)) return -1;
    uint8_t argument[CSMI_HOST_NUMBER_ARG_SIZE] = {};
    std::memcpy(argument, &ioc, 4);
    int rc = sasnode_ioctl(hba->handle->fd, CSMI_HOST_NUMBER_IOCTL, argument);
    if (rc != 0) return rc;
    uint16_t host;
    std::memcpy(&host, argument + CSMI_HOST_NUMBER_OFFSET, 2);
    ClearLogicalDriveMapping(hba);
    uint32_t length = 0;
    CSMI_SAS_GET_LOCATION_BUFFER* location = CsmiGetLocationBuffer(&length);
    if (!location) return -1;
    for (int n = 0; n < 256; ++n) {
        char node[24];  // room for any int, so the compiler sees no truncation
        snprintf(node, sizeof node, "/dev/sg%d", n);
        int fd = sasnode_open(ORN::hostPath(node).c_str(), O_RDONLY);
        if (fd < 0) continue;
        sg_scsi_id id;
        std::memset(&id, 0, sizeof id);
        if (sasnode_ioctl(fd, SG_GET_SCSI_ID, &id) == 0 && id.host_no == host && (id.scsi_type == 0 || id.scsi_type == 1)) {
            const auto h = static_cast<uint8_t>(id.host_no), c = static_cast<uint8_t>(id.channel),
                       t = static_cast<uint8_t>(id.scsi_id), l = static_cast<uint8_t>(id.lun);
            if (SasLogicalDrive* drive = FindMatchingLocation(hba, h, c, t, l, location, length)) {
                sas::copyText(drive->osDevice, node);
            } else {
                std::memset(location, 0, length);
                if (CsmiGetLocation(hba, h, c, t, l, location, length) == 0 && identifierCount(location, length) == 1) {
                    const CSMI_SAS_LOCATION_IDENTIFIER* one = identifier(location, 0);
                    SasPhysicalDrive* d = one->bLocationFlags & CSMI_SAS_LOCATE_SAS_ADDRESS_VALID
                                              ? FindPhyDrvBySasAddress(hba->phyDrvList, one->bSASAddress)
                                              : nullptr;
                    if (d) {
                        sas::copyText(d->osDevice, node);
                        if (one->bLocationFlags & CSMI_SAS_LOCATE_BAY_IDENTIFIER_VALID) d->bayNumber = one->bBayIdentifier;
                    }
                }
            }
        }
        sasnode_close(fd);
    }
    SasFreeMemory(location);
    return 0;
}

SasLogicalDrive* FindMatchingLocation(SasHba* hba, uint8_t hostIndex, uint8_t pathId, uint8_t targetId, uint8_t lun,
                                      CSMI_SAS_GET_LOCATION_BUFFER* buffer, uint32_t length) {
    if (!hba || !buffer || length < sizeof(CSMI_SAS_GET_LOCATION_BUFFER)) return nullptr;
    std::memset(buffer, 0, length);
    if (CsmiGetLocation(hba, hostIndex, pathId, targetId, lun, buffer, length) != 0) return nullptr;
    const size_t count = identifierCount(buffer, length);
    if (count == 0) return nullptr;
    SasLogicalDrive* answer = nullptr;
    auto bayUpdate = [](SasPhysicalDrive* d, const CSMI_SAS_LOCATION_IDENTIFIER* id) {
        if (!(d->position.first & SAS_POSITION_IN_BOX) && (id->bLocationFlags & CSMI_SAS_LOCATE_BAY_IDENTIFIER_VALID))
            d->bayNumber = id->bBayIdentifier;
    };
    for (SasLogicalDrive* l = hba->logDrvList; l && !answer; l = l->next)
        for (size_t k = 0; k < count; ++k) {
            const CSMI_SAS_LOCATION_IDENTIFIER* id = identifier(buffer, k);
            if (!(id->bLocationFlags & CSMI_SAS_LOCATE_SAS_ADDRESS_VALID)) continue;
            for (uint32_t i = 0; i < std::min(uint32_t{l->dataDrives.count}, 16u); ++i) {
                SasPhysicalDrive* d = FindPhyDrv(hba->phyDrvList, l->dataDrives.numbers[i]);
                if (!d || std::memcmp(d->sasAddress, id->bSASAddress, 8) != 0) continue;
                if (!answer) answer = l;
                bayUpdate(d, id);
            }
            for (uint32_t i = 0; i < std::min(uint32_t{l->spareDrives.count}, 16u); ++i) {
                SasPhysicalDrive* d = FindPhyDrv(hba->phyDrvList, l->spareDrives.numbers[i]);
                if (d && std::memcmp(d->sasAddress, id->bSASAddress, 8) == 0) bayUpdate(d, id);
            }
        }
    return answer;
}

void UpdatePhyDrvLocationInfo(SasHba* hba) {
    if (!hba) return;
    for (SasPhysicalDrive* d = hba->phyDrvList; d; d = d->next) {
        if (d->configOnly) {
            snprintf(d->location, sizeof d->location, "Unknown (%lu)", static_cast<unsigned long>(d->deviceNumber));
            continue;
        }
        if (d->position.first & SAS_POSITION_IN_BOX) {
            if (SasBox* box = FindBoxByIndex(hba->boxList, d->position.first & 0xFF)) {
                d->bayNumber = static_cast<uint8_t>(d->position.second);
                if (d->bayNumber != 0) snprintf(d->location, sizeof d->location, "%s Bay %d", box->name, d->bayNumber);
                continue;
            }
        }
        char prefix[16];
        prefixFor(hba, d->position.second, prefix, sizeof prefix);
        if (d->bayNumber) snprintf(d->location, sizeof d->location, "%s Bay %d", prefix, d->bayNumber);
        else if (!d->location[0])
            snprintf(d->location, sizeof d->location, "%s Device %lu", prefix, static_cast<unsigned long>(d->position.second));
    }
}

}  // extern "C"
