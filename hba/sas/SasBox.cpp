// Storage enclosures and storage arrays: finding or creating a box for an SES device, its name
// from the HBA connector, the fan, temperature and power supply statuses from the enclosure
// status pages, and the drives in its bays from the additional element status.
#include "SasInternal.h"

#include "hostpath/Settings.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Serves as both buffer size and requested length, so a page can't return more than its buffer
// holds.
constexpr uint32_t kSesPageSize = 2048;

// Collects the best and worst rank of one element kind, 5 being the worst. The starting values,
// low 5 and high 1, stand for "nothing added": the status functions rely on that pair to report
// that no such element exists.
struct Ranks {
    int low = 5;
    int high = 1;
    void add(int rank) {
        low = std::min(low, rank);
        high = std::max(high, rank);
    }
};

// Ranks of the element status codes 1 to 7, per element kind.
const int kPowerRank[8] = {0, 2, 5, 4, 5, 3, 1, 1};
// Indexed by element status code. Entry 0 is a filler, since ProcessSes skips code 0 and codes
// from 8 up.
const int kCoolingRank[8] = {0, 3, 5, 4, 5, 5, 2, 2};
const int kTemperatureRank[8] = {0, 3, 5, 4, 5, 2, 2, 2};

// A worst rank of 5 means failed only if the best is 5 too. Ranks 5 and 2 together give 3,
// degraded, because one supply still works. A rank of 1 leaves high at its start value, so low has
// to tell it from an empty collection.
uint8_t powerStatus(const Ranks& r) {
    if (r.high == 5) return r.low == 5 ? 4 : 3;
    if (r.high == 4) return 3;
    if (r.high == 2) return 2;
    if (r.high == 1 && r.low != 5) return 1;
    return 5;
}
// Codes 1 and 2 rank 3 and 5, which gives 3, degraded; code 2 alone gives 4, failed. With nothing
// added, high stays 1 and the result is 5, no sensors.
uint8_t temperatureStatus(const Ranks& r) {
    if (r.high == 5) return r.low == 5 ? 4 : 3;
    if (r.high == 4) return 3;
    if (r.high == 3) return 2;
    if (r.high == 2) return 1;
    return 5;
}
// Same ladder, but the fan field numbers its statuses differently: 3 is failed, 5 degraded and 4
// no fans.
uint8_t fanStatus(const Ranks& r) {
    if (r.high == 5) return r.low == 5 ? 3 : 5;
    if (r.high == 4) return 5;
    if (r.high == 3) return 2;
    if (r.high == 2) return 1;
    return 4;
}
// Absent sensors or supplies (5) count as ok, so a box without them isn't rolled up as degraded.
uint8_t statusCondition(uint8_t status) { return status == 4 ? 4 : status == 3 ? 3 : status == 1 ? 1 : 2; }
// Kept apart from statusCondition because 3 and 5 mean failed and degraded for fans. Status 4, no
// fans, counts as ok.
uint8_t fanCondition(uint8_t status) { return status == 3 ? 4 : status == 5 ? 3 : status == 1 ? 1 : 2; }

// The usable length of a page read into a buffer of `size` bytes: its length field plus the
// 4-byte head, never more than was read.
uint32_t pageLimit(const uint8_t* page, uint32_t size) {
    // A length field of 100 gives 104; one of 3000 is cut to 2048. The sum is taken in 32 bits, so
    // a large field can't wrap.
    return std::min<uint32_t>(static_cast<uint32_t>(sas::be16(page + 2)) + 4, size);
}

}  // namespace

extern "C" {

// Names the connector from a fixed table: the row is the HBA type less 3, the column is 0 for phys
// 0 to 3 and 1 for the others. Type 5 with phy 4 gives "1E".
char* GetPortId(uint8_t hbaType, uint8_t phyId, char* destination) {
    static const char* const table[6][2] = {{"2I", "1I"}, {"1I", "??"}, {"2I", "1E"},
                                             {"1I", "??"}, {"1E", "2E"}, {"2E", "1E"}};
    if (!destination) return destination;
    const char* name = "??";
    // The table has six rows, for types 3 to 8, so tableNamedType must accept no other type.
    if (sas::tableNamedType(hbaType)) name = table[hbaType - 3][phyId < 4 ? 0 : 1];
    std::memset(destination, 0, 4);
    std::memcpy(destination, name, 2);
    return destination;
}

// Asks the driver for the connector name instead of using the table. The destination is written
// only on success, so a caller must clear or replace it after a failure, as NewBox does.
int CsmiGetPortId(SasHba* hba, uint8_t phyId, char* destination) {
    if (!hba || !destination) return -1;
    CSMI_SAS_CONNECTOR_INFO_BUFFER info;
    std::memset(&info, 0, sizeof info);
    int rc = CsmiSasGetConnectorInfo(hba->handle, &info);
    if (rc != 0) return rc;
    // The phy number indexes Reference below, so it has to be bounded first.
    if (phyId >= 32) return -1;
    char name[5];
    sas::copyText(name, sizeof name, reinterpret_cast<const char*>(info.Reference[phyId].bConnector), 4);
    RemoveTrailingBlanks(name);
    std::memset(destination, 0, 4);
    // A name of four characters fills the field and leaves no terminator. Readers must limit
    // themselves to 4 bytes, as NewBox does with "%.4s".
    std::memcpy(destination, name, strnlen(name, 4));
    return 0;
}

// Compares only the listed length of each product, so a longer name with a listed prefix matches
// too.
int CheckTBMSupported(const char* product) {
    if (!product) return 0;
    for (const auto& p : ORN::Settings::kStorageArrayProducts)
        if (std::strncmp(product, p.product, p.length) == 0) return 1;
    return 0;
}

int CsmiGetTBMInquiry(SasHba* hba, CSMI_SAS_PHY_ENTITY* entity, uint8_t* destination) {
    if (!entity || !destination) return -1;
    const uint8_t cdb[6] = {0x12, 0x01, 0x85, 0, 60, 0};
    return sas::sspRead(hba, sas::entityTarget(*entity), cdb, 6, 60, destination, 60);
}

// Drops the 4-byte SMP response header, so the offsets 8, 16 and 32 used by ProcessBox are bytes
// 12, 20 and 36 of the response. The destination needs 77 bytes and is untouched on failure.
int CsmiSmpReportManufacturerInformation(SasHba* hba, CSMI_SAS_PHY_ENTITY* entity, uint8_t* destination) {
    if (!entity || !destination) return -1;
    const uint8_t request[4] = {0x40, 0x01, 0, 0};
    uint8_t response[1020];
    int rc = sas::smpRequest(hba, entity->Identify.bPhyIdentifier, entity->bPortIdentifier,
                             entity->Attached.bSASAddress, request, 4, response, sizeof response);
    if (rc == 0) std::memcpy(destination, response + 4, 77);
    return rc;
}

int SspReceiveDiagnosticResults(SasHba* hba, CSMI_SAS_PHY_ENTITY* entity, uint8_t page, void* destination,
                                uint32_t size) {
    if (!entity || !destination) return -1;
    // The length goes into the command as two bytes, high byte first: 2048 becomes 8 and 0. The
    // size must therefore fit 16 bits.
    const uint8_t cdb[6] = {0x1C, 0x01, page, static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size), 0};
    return sas::sspRead(hba, sas::entityTarget(*entity), cdb, 6, size, destination, size);
}

// An empty vendor leaves the box as it was, so a blank answer doesn't erase known texts. A null
// product or revision does clear its field.
void UpdateBoxModelRev(SasBox* box, const char* vendor, const char* product, const char* revision) {
    if (!box || !vendor || !vendor[0]) return;
    sas::copyText(box->vendor, sizeof box->vendor, vendor, 8);
    sas::copyText(box->product, sizeof box->product, product ? product : "", 16);
    sas::copyText(box->revision, sizeof box->revision, revision ? revision : "", 4);
}

// Puts a box into the state that holds until its status pages are read: no fans, sensors or
// supplies, and conditions of 1, other. Without an HBA the location text is left alone.
SasBox* DefaultBox(SasHba* hba, SasBox* box) {
    if (!box) return box;
    box->product[0] = box->revision[0] = box->vendor[0] = box->serialNumber[0] = box->name[0] = '\0';
    if (hba) sas::copyText(box->hbaLocation, hba->location);
    box->fanStatus = 4;
    box->temperatureStatus = 5;
    box->powerSupplyStatus = 5;
    box->fanCondition = box->temperatureCondition = box->powerSupplyCondition = box->condition = 1;
    box->attachment = 2;
    box->kind = 2;
    box->changed = 0;
    box->bayCount = 1;
    box->fixed1a = box->fixed1b = box->fixed1c = box->fixed1d = box->fixed1e = box->fixed1f = 1;
    box->fixed0 = 0;
    box->fixed2a = box->fixed2b = box->fixed2c = 2;
    box->fixed3 = 3;
    return box;
}

// Allocates, numbers and names a box and links it into the HBA's list, which holds it from then
// on. The name comes from the connector table, from the driver, or from the box number if neither
// applies or the driver query fails, for example "Port 1I Box 2".
SasBox* NewBox(SasHba* hba, CSMI_SAS_PHY_ENTITY* entity, const SasPosition* position) {
    if (!hba || !entity) return nullptr;
    void* memory = nullptr;
    if (SasGetMemory(sizeof(SasBox), &memory)) return nullptr;
    auto* box = DefaultBox(hba, static_cast<SasBox*>(memory));
    box->hbaIndex = hba->hbaIndex;
    box->boxNumber = static_cast<uint8_t>(++hba->boxCounter);
    if (position) box->position = *position;
    std::memcpy(box->sesSasAddress, entity->Attached.bSASAddress, 8);
    HexArrayToString(box->sesSasAddressText, box->sesSasAddress, 8);
    char prefix[32];
    const uint8_t phy = entity->Identify.bPhyIdentifier;
    if (sas::tableNamedType(hba->hbaType)) {
        GetPortId(hba->hbaType, phy, box->portId);
        snprintf(prefix, sizeof prefix, "Port %.4s", box->portId);
    } else if (sas::driverNamedType(hba->hbaType) && CsmiGetPortId(hba, phy, box->portId) == 0) {
        snprintf(prefix, sizeof prefix, "Port %.4s", box->portId);
    } else {
        std::memset(box->portId, 0, sizeof box->portId);
        snprintf(prefix, sizeof prefix, "Index %d", box->boxNumber);
    }
    // The portId field may lack a terminator, so a terminated copy is handed to the search.
    char port[5] = {};
    std::memcpy(port, box->portId, 4);
    // Runs before InsertBox, so the search covers only the boxes already listed and not this one.
    box->boxOnPort = static_cast<uint8_t>(FindNextBoxNumber(hba->boxList, port));
    snprintf(box->name, sizeof box->name, "%s Box %u", prefix, static_cast<unsigned>(box->boxOnPort));
    // The result is ignored: a box whose serial number can't be read is still listed.
    CsmiGetSerialNumber(hba, entity, box->serialNumber, sizeof box->serialNumber);
    hba->boxList = InsertBox(hba->boxList, box);
    return box;
}

// Finds the box by the SAS address of its SES device, creates it on first sight and refreshes its
// data on each call. Storage arrays take their addresses from an inquiry page, other enclosures go
// through ProcessSes, and devices that don't answer as enclosures get their texts from the SMP
// manufacturer data.
int ProcessBox(SasHba* hba, CSMI_SAS_PHY_ENTITY* entity, const SasPosition* position) {
    if (!hba || !entity) return -1;
    uint8_t inquiry[116];
    int rc = 0;
    SasBox* box = FindBoxBySasAddress(hba->boxList, entity->Attached.bSASAddress);
    if (!box) {
        rc = CsmiGetIdentifyInfo(hba, entity, inquiry);
        // The low five bits of the first inquiry byte are the SCSI device type, 13 being enclosure
        // services.
        const bool array =
            rc == 0 && (inquiry[0] & 0x1F) == 13 && CheckTBMSupported(sas::trimmed(inquiry + 16, 16).c_str());
        box = NewBox(hba, entity, position);
        if (box && (array || sas::driverNamedType(hba->hbaType))) {
            if (hba->discoveredAfterFirstPass) box->changed = 1;
            box->attachment = 3;
        }
        if (box && array) {
            box->kind = 3;
            box->bayCount = 255;
            // ProcessSes isn't run for arrays and the roll-up below skips them, so these values
            // stay in place.
            box->fanStatus = box->temperatureStatus = box->powerSupplyStatus = 1;
            box->condition = 2;
            std::memset(box->serialNumber, 0, sizeof box->serialNumber);
        }
    }
    if (!box) return rc;
    // Asked again for new boxes too, because a box that was already known has not filled the
    // inquiry buffer yet.
    rc = CsmiGetIdentifyInfo(hba, entity, inquiry);
    if (rc != 0 || (inquiry[0] & 0x1F) != 13) {
        uint8_t info[77];
        if (CsmiSmpReportManufacturerInformation(hba, entity, info) == 0)
            UpdateBoxModelRev(box, sas::trimmed(info + 8, 8).c_str(), sas::trimmed(info + 16, 16).c_str(),
                              sas::trimmed(info + 32, 4).c_str());
        // The bay count is derived from the phy position: 10 gives 8 bays, while 0, 1 or no
        // position gives 0. The early test keeps the unsigned subtraction from wrapping.
        const uint32_t second = position ? position->second : 0;
        box->bayCount = static_cast<uint8_t>(second < 2 ? 0 : std::min<uint32_t>(second - 2, 255));
    } else {
        UpdateBoxModelRev(box, sas::trimmed(inquiry + 8, 8).c_str(), sas::trimmed(inquiry + 16, 16).c_str(),
                          sas::trimmed(inquiry + 32, 4).c_str());
        if (box->kind == 3) {
            uint8_t page[60];
            if (CsmiGetTBMInquiry(hba, entity, page) == 0) {
                // Each address within its part of the 60-byte page: bytes 8-35 and 36-59.
                sas::copyText(box->managementAddress1, sizeof box->managementAddress1,
                              reinterpret_cast<const char*>(page + 8), 28);
                sas::copyText(box->managementAddress2, sizeof box->managementAddress2,
                              reinterpret_cast<const char*>(page + 36), 24);
            }
            HexArrayToString(box->hostSasAddressText, entity->Identify.bSASAddress, 8);
            HexArrayToString(box->arraySasAddressText, entity->Attached.bSASAddress, 8);
        } else {
            // Must be set before ProcessSes, which uses it to decide whether the bay status says
            // anything about the drive carriers.
            box->bayCarrierStatus = inquiry[54] & 0x04 ? 1 : 0;
            rc = ProcessSes(hba, entity, box);
        }
    }
    // Conditions grow with severity, so the largest wins: fan 3, temperature 2 and power 2 give 3.
    // A fan condition of 0 counts as 1.
    if (box->kind != 3)
        box->condition = std::max({box->fanCondition ? box->fanCondition : uint8_t{1}, box->temperatureCondition,
                                   box->powerSupplyCondition});
    // Set even if a read above failed, since the box itself was found.
    box->explored = 1;
    return rc;
}

// Reads three pages that depend on each other. The configuration page (0x01) tells which kinds of
// element follow and how many, the status page (0x02) holds their codes in the same order, and the
// additional page (0x0A) lists the devices in the bays. Bay codes saved from the second page are
// used again while walking the third.
int ProcessSes(SasHba* hba, CSMI_SAS_PHY_ENTITY* entity, SasBox* box) {
    if (!hba || !entity || !box) return -1;
    std::vector<uint8_t> config(kSesPageSize), status(kSesPageSize), additional(kSesPageSize);
    int rc = SspReceiveDiagnosticResults(hba, entity, 0x01, config.data(), kSesPageSize);
    if (rc != 0) return rc;
    int statusRc = SspReceiveDiagnosticResults(hba, entity, 0x02, status.data(), kSesPageSize);
    rc = statusRc;
    Ranks power, cooling, temperature;
    if (statusRc == 0) {
        // Every offset is checked against what each page holds; the walk stops at the first
        // header or element that would lie outside it.
        const uint32_t configEnd = pageLimit(config.data(), kSesPageSize);
        const uint32_t statusEnd = pageLimit(status.data(), kSesPageSize);
        const unsigned headers = config[10];
        // The type headers follow the enclosure descriptor, whose length is in byte 11: a length
        // of 36 puts the first header at 48.
        uint32_t header = 12 + config[11];
        uint32_t element = 8;
        bool overrun = false;
        // Two cursors move together: one header of 4 bytes per kind, and one status element of 4
        // bytes per entry. Kinds of no interest must still be walked, or later codes would be
        // credited to the wrong kind.
        for (unsigned h = 0; h < headers && !overrun; ++h, header += 4) {
            if (header + 4 > configEnd) break;
            const uint8_t type = config[header];
            const unsigned possible = config[header + 1];
            if (type == 0x17) box->bayCount = static_cast<uint8_t>(possible);
            // Each kind starts with an overall element that its count leaves out, hence the
            // inclusive bound: a count of 8 covers 9 elements, or 36 bytes.
            for (unsigned j = 0; j <= possible; ++j, element += 4) {
                if (element + 4 > statusEnd) {
                    overrun = true;
                    break;
                }
                const uint8_t code = status[element] & 0x0F;
                if (type == 0x17) {
                    if (j >= sizeof box->bayStatus) {
                        overrun = true;
                        break;
                    }
                    box->bayStatus[j] = code;
                    continue;
                }
                // Keeps the index within the eight-entry rank tables and leaves out elements that
                // report no status.
                if (code == 0 || code >= 8) continue;
                if (type == 0x02) power.add(kPowerRank[code]);
                else if (type == 0x03) cooling.add(kCoolingRank[code]);
                else if (type == 0x04) temperature.add(kTemperatureRank[code]);
            }
        }
    }
    box->powerSupplyStatus = powerStatus(power);
    box->temperatureStatus = temperatureStatus(temperature);
    box->fanStatus = fanStatus(cooling);
    box->powerSupplyCondition = statusCondition(box->powerSupplyStatus);
    box->temperatureCondition = statusCondition(box->temperatureStatus);
    box->fanCondition = fanCondition(box->fanStatus);

    // On failure the statuses set above are kept, but no drive is placed in a bay.
    rc = SspReceiveDiagnosticResults(hba, entity, 0x0A, additional.data(), kSesPageSize);
    if (rc != 0) return rc;
    const uint32_t end = pageLimit(additional.data(), kSesPageSize);
    const uint8_t* p = additional.data();
    unsigned k = 0;
    for (uint32_t at = 8; at + 2 <= end;) {
        // The length byte leaves out the first two bytes. With 34 at offset 8, the descriptor ends
        // at 44: 4 bytes of head, 4 of protocol data and one phy of 28 bytes, which starts at 16.
        const uint32_t length = static_cast<uint32_t>(p[at + 1]) + 2;
        if (at + length > end) break;
        const bool eip = p[at] & 0x10;
        const uint32_t psp = at + (eip ? 4 : 2);
        const uint32_t descriptorEnd = at + length;
        if (psp + 4 > descriptorEnd) break;
        // The top two bits select the descriptor's form. Others than form 0 are stepped over
        // without being counted in k.
        if ((p[psp + 1] & 0xC0) != 0) {
            at = descriptorEnd;
            continue;
        }
        // Counts from 1 to line up with bayStatus, where index 0 is the overall element. It also
        // serves as the bay number if the descriptor gives 0.
        ++k;
        const uint8_t bay = p[psp + 3] ? p[psp + 3] : static_cast<uint8_t>(k);
        const unsigned phys = p[psp];
        const uint32_t first = psp + (eip ? 4 : 2);
        bool overrun = false;
        for (unsigned i = 0; i < phys; ++i) {
            const uint32_t d = first + 28 * i;
            if (d + 28 > descriptorEnd) {
                overrun = true;
                break;
            }
            const uint8_t* phy = p + d;
            SasPosition position{SAS_POSITION_IN_BOX + box->boxNumber, bay};
            // A phy with no attached address has no link, so there is nothing to query.
            if (!sas::nonZero(phy + 4)) continue;
            CSMI_SAS_PHY_ENTITY device;
            std::memset(&device, 0, sizeof device);
            // The drive is reached through the same HBA phy and port as the SES device; only the
            // attached address differs.
            device.Identify.bPhyIdentifier = entity->Identify.bPhyIdentifier;
            device.bPortIdentifier = entity->bPortIdentifier;
            device.bNegotiatedLinkRate = 0;
            device.Attached.bDeviceType = phy[0] & 0x70;
            device.Attached.bTargetPortProtocol = phy[3];
            std::memcpy(device.Attached.bSASAddress, phy + 12, 8);
            SasPhysicalDrive* drive = FindPhyDrvBySasAddress(hba->phyDrvList, phy + 12);
            if (drive) {
                drive->position = position;
                if (box->bayCarrierStatus) {
                    // Codes 2 and 3 become 3, failed, and code 1 becomes 4, genuine. Any other
                    // code, or a count beyond the array, becomes 1, unknown.
                    const uint8_t s = k < sizeof box->bayStatus ? box->bayStatus[k] : 0;
                    drive->carrierAuth = s == 2 || s == 3 ? 3 : s == 1 ? 4 : 1;
                } else {
                    drive->carrierAuth = 2;
                }
                // Carrier data is read only where the bay gave a verdict, 3 or 4.
                if (drive->carrierAuth != 1 && drive->carrierAuth != 2) {
                    drive->bayNumber = bay;
                    CsmiGetExpndrAttchdTavelCarrierData(hba, drive, entity);
                }
            }
            // Handles drives that are new or not yet seen in this pass. A drive listed under two
            // phys and marked seen after the first isn't processed again for the second.
            if (!drive || !drive->seen) ProcessPhyDevice(hba, &device, &position, 1);
        }
        // A phy that runs past its descriptor means the lengths can't be relied on, so the whole
        // walk ends.
        if (overrun) break;
        at = descriptorEnd;
    }
    return rc;
}

}  // extern "C"
