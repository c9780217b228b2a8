// The CSMI access layer: counting and enumerating the HBAs, their handles and the table that ties
// each descriptor to its IOC number, the one dispatch every request passes through, the wrappers
// with their buffer sizes, the pass-through request forms and the memory helpers.
#include "SasInternal.h"
#include "SasLog.h"

#include "csmi/SasNodes.h"
#include "hostpath/HostPath.h"
#include "pci/PCIMRI.h"

#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

Logger gSasMRALog("ORNSASHBA");

extern "C" {
SasMapperEntry mapper[10];
int mapper_array_cnt = 0;
SasHandle iocNum;
}

namespace {

constexpr int kMapperSize = 10;
const char* const kNodes[2] = {"/dev/mptctl_sas", "/dev/mpt2ctl"};

// Enumeration state, kept between the calls of one enumeration.
int g_totalCount = -1;
int g_position = -1;
bool g_listingHeld = false;
std::vector<std::string> g_listing;

bool addMapping(int fd, uint32_t ioc) {
    if (mapper_array_cnt < 0 || mapper_array_cnt >= kMapperSize) return false;
    mapper[mapper_array_cnt].fd = fd;
    mapper[mapper_array_cnt].ioc = ioc;
    ++mapper_array_cnt;
    return true;
}

void removeMapping(int fd) {
    for (int i = mapper_array_cnt - 1; i >= 0; --i) {
        if (mapper[i].fd != fd) continue;
        for (int k = i; k + 1 < mapper_array_cnt; ++k) mapper[k] = mapper[k + 1];
        --mapper_array_cnt;
        mapper[mapper_array_cnt] = SasMapperEntry{0, 0};
        return;
    }
}

void listProcMpt() {
    g_listing.clear();
    sasnode_dir* dir = sasnode_opendir(ORN::hostPath("/proc/mpt").c_str());
    if (dir) {
        while (struct dirent* e = sasnode_readdir(dir)) {
            std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            if (name.compare(0, 3, "ioc") == 0) g_listing.push_back(name);
        }
        sasnode_closedir(dir);
    }
    std::sort(g_listing.begin(), g_listing.end());
    g_listingHeld = true;
}

void releaseListing() {
    g_listing.clear();
    g_listingHeld = false;
}

// Fills the header's Length, Timeout and ReturnCode and sends the request.
int send(SasHandle* handle, uint32_t code, void* buffer, size_t length) {
    if (!buffer || length < sizeof(IOCTL_HEADER) || length > UINT32_MAX) return -1;
    auto* header = static_cast<IOCTL_HEADER*>(buffer);
    header->Length = static_cast<uint32_t>(length - sizeof(IOCTL_HEADER));
    header->Timeout = CSMI_SAS_TIMEOUT;
    header->ReturnCode = 0;
    return SasDeviceIoControl(handle, code, buffer, static_cast<uint32_t>(length), nullptr);
}

}  // namespace

namespace sas {

bool iocOf(int fd, uint32_t& ioc) {
    for (int i = std::min(mapper_array_cnt, kMapperSize) - 1; i >= 0; --i)
        if (mapper[i].fd == fd) {
            ioc = mapper[i].ioc;
            return true;
        }
    return false;
}

SspTarget entityTarget(const CSMI_SAS_PHY_ENTITY& entity) {
    SspTarget t{entity.Identify.bPhyIdentifier, entity.bPortIdentifier, {}};
    std::memcpy(t.address, entity.Attached.bSASAddress, 8);
    return t;
}

SspTarget driveTarget(const SasPhysicalDrive& drive) {
    SspTarget t{drive.phyId, 0xFF, {}};
    std::memcpy(t.address, drive.sasAddress, 8);
    return t;
}

int sspRead(SasHba* hba, const SspTarget& target, const uint8_t* cdb, uint8_t cdbLength, uint32_t dataLength,
            void* out, size_t outSize, uint32_t* got) {
    void* memory = nullptr;
    if (SasGetMemory(CSMI_SSP_BUFFER_SIZE(dataLength), &memory)) return -1;
    auto* b = static_cast<CSMI_SAS_SSP_PASSTHRU_BUFFER*>(memory);
    b->bPhyIdentifier = target.phy;
    b->bPortIdentifier = target.port;
    b->bConnectionRate = 0;
    std::memcpy(b->bDestinationSASAddress, target.address, 8);
    b->bCDBLength = std::min<uint8_t>(cdbLength, 16);
    std::memcpy(b->bCDB, cdb, b->bCDBLength);
    b->uFlags = CSMI_SAS_SSP_READ;
    b->uDataLength = dataLength;
    int rc = CsmiSasSspPassThru(hba ? hba->handle : nullptr, b, nullptr);
    if (rc == 0) {
        size_t n = std::min<size_t>(outSize, dataLength);
        std::memcpy(out, b->bDataBuffer, n);
        std::memset(static_cast<uint8_t*>(out) + n, 0, outSize - n);
        if (got) *got = std::min(uint32_t{b->uDataBytes}, dataLength);
    }
    SasFreeMemory(memory);
    return rc;
}

int stpRead(SasHba* hba, const SasPhysicalDrive& drive, uint8_t command, uint8_t lbaLow, uint8_t sectors,
            uint32_t dataLength, void* out, size_t outSize) {
    void* memory = nullptr;
    if (SasGetMemory(CSMI_STP_BUFFER_SIZE(dataLength), &memory)) return -1;
    auto* b = static_cast<CSMI_SAS_STP_PASSTHRU_BUFFER*>(memory);
    b->bPhyIdentifier = drive.phyId;
    b->bPortIdentifier = 0xFF;
    b->bConnectionRate = 0;
    std::memcpy(b->bDestinationSASAddress, drive.sasAddress, 8);
    b->bCommandFIS[0] = 0x27;
    b->bCommandFIS[1] = 0x80;
    b->bCommandFIS[2] = command;
    b->bCommandFIS[4] = lbaLow;
    b->bCommandFIS[12] = sectors;
    b->uFlags = CSMI_SAS_STP_READ | CSMI_SAS_STP_PIO;
    b->uDataLength = dataLength;
    int rc = CsmiSasStpPassThru(hba ? hba->handle : nullptr, b, nullptr);
    if (rc == 0) {
        size_t n = std::min<size_t>(outSize, dataLength);
        std::memcpy(out, b->bDataBuffer, n);
        std::memset(static_cast<uint8_t*>(out) + n, 0, outSize - n);
    }
    SasFreeMemory(memory);
    return rc;
}

int smpRequest(SasHba* hba, uint8_t phy, uint8_t port, const uint8_t* address, const uint8_t* request,
               uint32_t requestLength, uint8_t* response, size_t responseSize, uint32_t* responseBytes) {
    void* memory = nullptr;
    if (SasGetMemory(sizeof(CSMI_SAS_SMP_PASSTHRU_BUFFER), &memory)) return -1;
    auto* b = static_cast<CSMI_SAS_SMP_PASSTHRU_BUFFER*>(memory);
    b->bPhyIdentifier = phy;
    b->bPortIdentifier = port;
    b->bConnectionRate = 0;
    std::memcpy(b->bDestinationSASAddress, address, 8);
    b->uRequestLength = std::min<uint32_t>(requestLength, sizeof b->bRequest);
    std::memcpy(b->bRequest, request, b->uRequestLength);
    int rc = CsmiSasSmpPassThru(hba ? hba->handle : nullptr, b);
    if (rc == 0) {
        size_t n = std::min(responseSize, sizeof b->bResponse);
        std::memcpy(response, b->bResponse, n);
        if (responseBytes) *responseBytes = b->uResponseBytes;
    }
    SasFreeMemory(memory);
    return rc;
}

}  // namespace sas

extern "C" {

int SasGetMemory(size_t size, void** out) {
    if (!out) return -1;
    *out = size ? calloc(1, size) : nullptr;
    return *out ? 0 : -1;
}

void* SasFreeMemory(void* pointer) {
    free(pointer);
    return nullptr;
}

int GetSasHostCount(void) {
    PCIMRI inventory(gSasMRALog);
    int count = 0;
    for (const PCIDevice& d : inventory.devices)
        if (d.classCode == 1 && (d.subClassCode == 7 || d.subClassCode == 0)) ++count;
    return count;
}

int OpenSasHandle(int nodeIndex, uint32_t iocNumber, SasHandle** handle) {
    if (!handle) return -1;
    *handle = nullptr;
    if (nodeIndex != 0 && nodeIndex != 1) return -1;
    void* memory = nullptr;
    if (SasGetMemory(sizeof(SasHandle), &memory)) return -1;
    auto* h = static_cast<SasHandle*>(memory);
    h->fd = sasnode_open(ORN::hostPath(kNodes[nodeIndex]).c_str(), O_RDONLY);
    if (h->fd < 0) {
        SasFreeMemory(h);
        return -1;
    }
    // The descriptor is entered before the probe, so the probe goes to the IOC being opened; a
    // full table refuses the open rather than send requests with another HBA's number.
    if (!addMapping(h->fd, iocNumber)) {
        sasnode_close(h->fd);
        SasFreeMemory(h);
        return -1;
    }
    CSMI_SAS_CNTLR_CONFIG_BUFFER config;
    std::memset(&config, 0, sizeof config);
    if (CsmiSasGetControllerConfig(h, &config) != 0) {
        removeMapping(h->fd);
        sasnode_close(h->fd);
        SasFreeMemory(h);
        return -1;
    }
    *handle = h;
    return 0;
}

int CloseSasHandle(SasHandle* handle) {
    if (!handle) return 0;
    removeMapping(handle->fd);
    sasnode_close(handle->fd);
    SasFreeMemory(handle);
    return 0;
}

int SasGetNextHba(SasHandle* previous, SasHandle** handle, uint32_t* hbaIndex, int totalCount) {
    // The count given at the start of an enumeration holds for that enumeration, so HBAs that
    // appear later (or a first call made before the driver counted them) are found next time.
    if (!previous) g_totalCount = totalCount;
    if (handle) *handle = nullptr;
    if (hbaIndex) *hbaIndex = 0;
    if (!handle || totalCount <= 0) return 0;
    if (!previous) {
        g_position = -1;
        releaseListing();
    }
    if (!g_listingHeld) listProcMpt();
    int result = 0;
    const int listed = static_cast<int>(g_listing.size());
    while (++g_position < g_totalCount) {
        int node = 1;
        uint32_t ioc = static_cast<uint32_t>(g_position - listed);
        if (g_position < listed) {
            node = 0;
            int n = 0;
            ioc = sscanf(g_listing[g_position].c_str(), "ioc%d", &n) == 1 ? static_cast<uint32_t>(n) : 0;
        }
        result = OpenSasHandle(node, ioc, handle);
        if (result == 0) {
            if (hbaIndex) *hbaIndex = static_cast<uint32_t>(g_position);
            return 0;
        }
    }
    g_position = g_totalCount;
    releaseListing();
    return result;
}

int SasDeviceIoControl(SasHandle* handle, uint32_t controlCode, void* buffer, uint32_t length, void* unused) {
    (void)length;
    (void)unused;
    if (!handle || !buffer) return -1;
    // The IOC number goes from the table straight into this request; iocNum mirrors it. A
    // descriptor the table does not know is refused: its number would be another HBA's.
    uint32_t ioc;
    if (!sas::iocOf(handle->fd, ioc)) return -1;
    iocNum.ioc = ioc;
    auto* header = static_cast<IOCTL_HEADER*>(buffer);
    header->IOControllerNumber = ioc;
    header->Direction = 0;
    int rc = sasnode_ioctl(handle->fd, controlCode, buffer);
    if (rc != 0) return rc;
    return header->ReturnCode != 0 ? -1 : 0;
}

int CsmiSasGetDriverInfo(SasHandle* handle, CSMI_SAS_DRIVER_INFO_BUFFER* buffer) {
    return send(handle, CSMI_CC_GET_DRIVER_INFO, buffer, sizeof *buffer);
}
int CsmiSasGetControllerConfig(SasHandle* handle, CSMI_SAS_CNTLR_CONFIG_BUFFER* buffer) {
    return send(handle, CSMI_CC_GET_CNTLR_CONFIG, buffer, sizeof *buffer);
}
int CsmiSasGetControllerStatus(SasHandle* handle, CSMI_SAS_CNTLR_STATUS_BUFFER* buffer) {
    return send(handle, CSMI_CC_GET_CNTLR_STATUS, buffer, sizeof *buffer);
}
int CsmiSasGetRaidInfo(SasHandle* handle, CSMI_SAS_RAID_INFO_BUFFER* buffer) {
    return send(handle, CSMI_CC_GET_RAID_INFO, buffer, sizeof *buffer);
}
int CsmiSasGetRaidConfig(SasHandle* handle, uint32_t length, CSMI_SAS_RAID_CONFIG_BUFFER* buffer) {
    if (length < CSMI_RAID_CONFIG_HEAD_SIZE) return -1;
    return send(handle, CSMI_CC_GET_RAID_CONFIG, buffer, length);
}
int CsmiSasGetPhyInfo(SasHandle* handle, CSMI_SAS_PHY_INFO_BUFFER* buffer) {
    return send(handle, CSMI_CC_GET_PHY_INFO, buffer, sizeof *buffer);
}
int CsmiSasSmpPassThru(SasHandle* handle, CSMI_SAS_SMP_PASSTHRU_BUFFER* buffer) {
    int rc = send(handle, CSMI_CC_SMP_PASSTHRU, buffer, sizeof *buffer);
    if (rc != 0) return rc;
    return buffer->bConnectionStatus != 0 || buffer->bResponse[2] != 0 ? -2 : 0;
}
int CsmiSasSspPassThru(SasHandle* handle, CSMI_SAS_SSP_PASSTHRU_BUFFER* buffer, uint32_t* returned) {
    if (!buffer) return -1;
    int rc = send(handle, CSMI_CC_SSP_PASSTHRU, buffer, CSMI_SSP_BUFFER_SIZE(buffer->uDataLength));
    if (rc != 0) return rc;
    if (buffer->bConnectionStatus != 0 || buffer->bStatus != 0) return -2;
    if (returned) *returned = std::min(uint32_t{buffer->uDataBytes}, uint32_t{buffer->uDataLength});
    return 0;
}
int CsmiSasStpPassThru(SasHandle* handle, CSMI_SAS_STP_PASSTHRU_BUFFER* buffer, uint32_t* returned) {
    if (!buffer) return -1;
    int rc = send(handle, CSMI_CC_STP_PASSTHRU, buffer, CSMI_STP_BUFFER_SIZE(buffer->uDataLength));
    if (rc == 0 && returned) *returned = std::min(uint32_t{buffer->uDataBytes}, uint32_t{buffer->uDataLength});
    return rc;
}
int CsmiSasGetSataSignature(SasHandle* handle, CSMI_SAS_SATA_SIGNATURE_BUFFER* buffer) {
    return send(handle, CSMI_CC_GET_SATA_SIGNATURE, buffer, sizeof *buffer);
}
int CsmiSasGetScsiAddress(SasHandle* handle, CSMI_SAS_GET_SCSI_ADDRESS_BUFFER* buffer) {
    return send(handle, CSMI_CC_GET_SCSI_ADDRESS, buffer, sizeof *buffer);
}
int CsmiSasGetDeviceAddress(SasHandle* handle, CSMI_SAS_GET_DEVICE_ADDRESS_BUFFER* buffer) {
    return send(handle, CSMI_CC_GET_DEVICE_ADDRESS, buffer, sizeof *buffer);
}
int CsmiSasGetConnectorInfo(SasHandle* handle, CSMI_SAS_CONNECTOR_INFO_BUFFER* buffer) {
    return send(handle, CSMI_CC_GET_CONNECTOR_INFO, buffer, sizeof *buffer);
}
int CsmiSasGetLocation(SasHandle* handle, uint32_t length, CSMI_SAS_GET_LOCATION_BUFFER* buffer) {
    if (length < sizeof(CSMI_SAS_GET_LOCATION_BUFFER)) return -1;
    return send(handle, CSMI_CC_GET_LOCATION, buffer, length);
}
int CsmiSasGetTavelCarrierInfo(SasHandle* handle, CSMI_CARRIER_INFO_BUFFER* buffer) {
    return send(handle, CSMI_CC_GET_CARRIER_INFO, buffer, sizeof *buffer);
}
int CsmiSasReadI2C(SasHandle* handle, CSMI_READ_I2C_BUFFER* buffer) {
    return send(handle, CSMI_CC_READ_I2C, buffer, sizeof *buffer);
}

CSMI_SAS_GET_LOCATION_BUFFER* CsmiGetLocationBuffer(uint32_t* length) {
    void* memory = nullptr;
    if (SasGetMemory(CSMI_LOCATION_BUFFER_SIZE, &memory)) {
        if (length) *length = 0;
        return nullptr;
    }
    if (length) *length = static_cast<uint32_t>(CSMI_LOCATION_BUFFER_SIZE);
    return static_cast<CSMI_SAS_GET_LOCATION_BUFFER*>(memory);
}

int CsmiGetLocation(SasHba* hba, uint8_t hostIndex, uint8_t pathId, uint8_t targetId, uint8_t lun,
                    CSMI_SAS_GET_LOCATION_BUFFER* buffer, uint32_t length) {
    if (!buffer) return 1;
    buffer->bHostIndex = hostIndex;
    buffer->bPathId = pathId;
    buffer->bTargetId = targetId;
    buffer->bLun = lun;
    buffer->bLengthOfLocationIdentifier = CSMI_SAS_LOCATION_IDENTIFIER_LENGTH;
    return CsmiSasGetLocation(hba ? hba->handle : nullptr, length, buffer);
}

}  // extern "C"
