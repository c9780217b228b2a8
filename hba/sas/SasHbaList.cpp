// The entry points: building and rescanning the HBA list, one update pass with its roll-up, the
// HBA refresh and the frees.
#include "SasInternal.h"

#include "hostpath/Settings.h"
#include "physloc/ORNPhysloc.h"
#include "physloc/PhyslocReference.h"

#include <cstdio>
#include <mutex>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace {

uint8_t hbaType(uint32_t boardId) {
    for (const auto& row : ORN::Settings::kSasBoardIds)
        if (row.boardId == boardId) return row.hbaType;
    return 2;
}

void freeTapes(SasTapeDrive* t) {
    while (t) {
        SasTapeDrive* next = t->next;
        SasFreeMemory(t);
        t = next;
    }
}

// Four revision numbers as "a.b.c.d", cut to the field.
void version(char* field, size_t width, unsigned a, unsigned b, unsigned c, unsigned d) {
    char text[32];
    snprintf(text, sizeof text, "%u.%u.%u.%u", a, b, c, d);
    sas::copyText(field, width, text);
}

// What each ORNPhyslocInit took, the latest last, under the pair's lock. Both are never
// destroyed: what a consumer leaves open at exit stays open, and a close from a later static
// destructor still finds its lock.
struct PairRecords {
    std::mutex lock;
    std::vector<ORN::PhyslocReference> taken;
};

PairRecords& pairRecords() {
    static auto* records = new PairRecords;
    return *records;
}

// The record a close gives back. The pair's users cannot be told apart, so a close gives back one
// without the controller side before one with it, and then the one with the fewest sides (the
// latest among equals): the references left on a side are never fewer than the users whose init
// opened it and who have not closed, whatever order they close in, so no close takes another
// user's controller reference or closes the handle under it.
std::vector<ORN::PhyslocReference>::iterator recordToGiveBack(std::vector<ORN::PhyslocReference>& taken) {
    // The controller side is the higher bit, so the sides held order the records as said.
    static_assert(ORN::PhyslocReference::kControllerSide > ORN::PhyslocReference::kPciSide);
    const auto rank = [](const ORN::PhyslocReference& r) {
        return r.held() & (ORN::PhyslocReference::kControllerSide | ORN::PhyslocReference::kPciSide);
    };
    auto best = taken.end();
    for (auto it = taken.begin(); it != taken.end(); ++it)
        if (best == taken.end() || rank(*it) <= rank(*best)) best = it;
    return best;
}

}  // namespace

extern "C" {

int ORNPhyslocInit(void) {
    try {
        PairRecords& pair = pairRecords();
        std::lock_guard<std::mutex> guard(pair.lock);
        return pair.taken.emplace_back(ORN::PhyslocReference::kBothSides).failed();
    } catch (const std::bad_alloc&) {
        return 2;  // with no room to record it nothing is taken: both sides failed
    }
}

int ORNPhyslocClose(void) {
    std::optional<ORN::PhyslocReference> record;
    try {
        PairRecords& pair = pairRecords();
        std::lock_guard<std::mutex> guard(pair.lock);
        const auto it = recordToGiveBack(pair.taken);
        if (it == pair.taken.end()) return 0;
        record.emplace(std::move(*it));
        pair.taken.erase(it);
    } catch (const std::bad_alloc&) {
        return 0;  // no record was ever made, so no init took anything
    }
    return record->release();
}

int GetPciSlotNumber(int segment, int bus, int device, int function) {
    pcidev_t pci;
    pci.segment = segment;
    pci.bus = bus;
    pci.device = device;
    pci.function = function;
    return ORN::ORNPhysloc::getPhyslocFromPCITuple(pci).byte[2];
}

int GetHBASlot(SasHba* hba, const CSMI_SAS_CNTLR_CONFIG_BUFFER* config) {
    if (!hba || !config) return -1;
    if (config->Configuration.bIoBusType == CSMI_SAS_BUS_TYPE_PCI)
        hba->pciSlot = static_cast<uint8_t>(GetPciSlotNumber(0, config->Configuration.BusAddress.PciAddress.bBusNumber,
                                                             config->Configuration.BusAddress.PciAddress.bDeviceNumber,
                                                             config->Configuration.BusAddress.PciAddress.bFunctionNumber));
    return 0;
}

int CreateSasLists(SasHbaList* root) {
    if (!root) return -1;
    if (root->settings[0] == 0 && root->settings[1] == 0) {
        root->settings[0] = 9;
        root->settings[1] = 0;
        root->settings[2] = 0;
    }
    return CreateSasHbaList(root);
}

int CreateSasHbaList(SasHbaList* root) {
    if (!root) return -1;
    const int total = GetSasHostCount();
    SasHba* fresh = nullptr;
    SasHandle* handle = nullptr;
    uint32_t index = 0;
    int rc = SasGetNextHba(nullptr, &handle, &index, total);
    while (handle) {
        SasHba* hba = RemoveHbaByIndex(root, index);
        if (hba) {
            CloseSasHandle(handle);  // the record found again keeps its first handle
        } else {
            void* memory = nullptr;
            if (SasGetMemory(sizeof(SasHba), &memory)) {
                CloseSasHandle(handle);
                // The rest of the enumeration is abandoned; the next one starts over.
                rc = -1;
                break;
            }
            hba = static_cast<SasHba*>(memory);
            hba->handle = handle;
            hba->hbaIndex = index;
            hba->pciSlot = 0xFF;
        }
        hba->options = root->options;
        fresh = InsertHba(fresh, hba);
        SasHandle* previous = handle;
        rc = SasGetNextHba(previous, &handle, &index, total);
    }
    FreeSasList(root);
    root->hbaList = fresh;
    return rc == 0 ? 0 : -1;
}

int UpdateSasData(SasHbaList* root) {
    if (!root) return 0;
    // A reference of the pass's own rather than one of the pair's: no close of the consumer's can
    // give it back while the pass runs. It goes when the pass ends.
    std::optional<ORN::PhyslocReference> service;
    if (root->useLocationService != 0) service.emplace(ORN::PhyslocReference::kBothSides);
    uint8_t running = 1;
    for (SasHba* hba = root->hbaList; hba; hba = hba->next) {
        int condition = UpdateSasHbaData(hba);
        if (condition > running) running = static_cast<uint8_t>(condition);
        hba->discoveredAfterFirstPass = root->firstPassDone;
        hba->pollInterval = root->pollInterval;
    }
    root->firstPassDone = 1;
    root->condition = running;
    return 0;
}

int UpdateSasHbaData(SasHba* hba) {
    if (!hba) return 1;
    hba->condition = 1;
    UpdateHba(hba);
    ProcessPhyInfo(hba);
    CreateSasLogDrvList(hba);
    uint8_t worst = 1;
    auto raise = [&](uint8_t c) {
        if (c > worst) worst = c;
    };
    for (SasLogicalDrive* l = hba->logDrvList; l; l = l->next) raise(l->condition);
    for (SasPhysicalDrive* d = hba->phyDrvList; d; d = d->next) {
        if (d->role == 3) raise(d->condition == 4 ? 3 : d->condition);
        else if (d->role == 4 || d->condition == 3) raise(d->condition);
    }
    for (SasTapeDrive* t = hba->tapeDrvList; t; t = t->next) raise(t->condition);
    for (SasBox* b = hba->boxList; b; b = b->next) raise(b->condition);
    raise(hba->controllerCondition);
    hba->condition = worst;
    return worst;
}

int UpdateHba(SasHba* hba) {
    if (!hba) return -1;
    hba->controllerCondition = 1;
    hba->controllerStatusCondition = 1;
    CSMI_SAS_CNTLR_CONFIG_BUFFER config;
    std::memset(&config, 0, sizeof config);
    int rc = CsmiSasGetControllerConfig(hba->handle, &config);
    if (rc == 0) {
        const CSMI_SAS_CNTLR_CONFIG& c = config.Configuration;
        hba->pciSegment = 0;
        hba->pciBus = c.BusAddress.PciAddress.bBusNumber;
        hba->pciDevice = c.BusAddress.PciAddress.bDeviceNumber;
        hba->pciFunction = c.BusAddress.PciAddress.bFunctionNumber;
        hba->hbaType = hbaType(c.uBoardID);
        version(hba->firmwareVersion, sizeof hba->firmwareVersion, c.usMajorRevision, c.usMinorRevision,
                c.usBuildRevision, c.usReleaseRevision);
        version(hba->biosVersion, sizeof hba->biosVersion, c.usBIOSMajorRevision, c.usBIOSMinorRevision,
                c.usBIOSBuildRevision, c.usBIOSReleaseRevision);
        sas::copyBytes(hba->serialNumber, c.szSerialNumber, sizeof c.szSerialNumber);
        GetHBASlot(hba, &config);

        CSMI_SAS_CNTLR_STATUS_BUFFER status;
        std::memset(&status, 0, sizeof status);
        rc = CsmiSasGetControllerStatus(hba->handle, &status);
        if (rc == 0)
            hba->controllerStatusCondition = status.Status.uStatus == CSMI_SAS_CNTLR_STATUS_GOOD     ? 2
                                             : status.Status.uStatus == CSMI_SAS_CNTLR_STATUS_FAILED ? 3
                                                                                                     : 1;

        CSMI_SAS_DRIVER_INFO_BUFFER driver;
        std::memset(&driver, 0, sizeof driver);
        rc = CsmiSasGetDriverInfo(hba->handle, &driver);
        if (rc == 0) {
            const CSMI_SAS_DRIVER_INFO& i = driver.Information;
            sas::copyBytes(hba->driverName, i.szName, sizeof i.szName);
            hba->driverMajor = i.usMajorRevision;
            hba->driverMinor = i.usMinorRevision;
            hba->driverBuild = i.usBuildRevision;
            hba->driverRelease = i.usReleaseRevision;
            version(hba->driverVersion, sizeof hba->driverVersion, i.usMajorRevision, i.usMinorRevision,
                    i.usBuildRevision, i.usReleaseRevision);
        }
    }
    if (hba->pciSlot == 0xFF) hba->location[0] = '\0';
    else snprintf(hba->location, sizeof hba->location, "Slot %d", hba->pciSlot);
    if (hba->controllerStatusCondition > hba->controllerCondition)
        hba->controllerCondition = hba->controllerStatusCondition;
    ClearExpanderStatus(hba);
    ClearBoxExplored(hba);
    ClearPhyDrvStatus(hba);
    SetTapeDrivesOffline(hba);
    return rc;
}

int FreeHbaData(SasHba* hba) {
    if (!hba) return -1;
    CloseSasHandle(hba->handle);
    FreeLogDrvList(hba->logDrvList);
    FreePhysDrvList(hba->phyDrvList);
    FreeBoxList(hba->boxList);
    FreeExpanderList(hba->expanderList);
    freeTapes(hba->tapeDrvList);
    SasFreeMemory(hba);
    return 0;
}

int FreeSasList(SasHbaList* root) {
    if (!root) return 0;
    SasHba* hba = root->hbaList;
    root->hbaList = nullptr;
    while (hba) {
        SasHba* next = hba->next;
        FreeHbaData(hba);
        hba = next;
    }
    return 0;
}

int FreeHbaByIndex(SasHbaList* root, uint32_t hbaIndex) {
    SasHba* hba = RemoveHbaByIndex(root, hbaIndex);
    if (!hba) return -1;
    return FreeHbaData(hba);
}

}  // extern "C"
