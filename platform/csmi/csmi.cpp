// The simulated SAS drivers behind the node seam: the two CSMI control nodes, the SCSI generic
// nodes and "/proc/mpt", answered from the machine's "sas" section (CsmiControl.h).
#include "SasNodes.h"

#include "CsmiControl.h"
#include "CsmiLayouts.h"
#include "SimModel.h"
#include "hostpath/HostPath.h"

#include <scsi/sg.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

// Stands in for the operating system's open, ioctl, close and directory calls on a small set of
// device paths. Open turns a path into an entry in a shared descriptor table, and each ioctl looks
// its descriptor up there and goes either to the control node handler or to the SCSI generic one.
// The control handler finds the HBA named in the request, applies injected failures or raw
// replies, and otherwise fills the caller's buffer in place from the current model. Calls that
// reach the recording step are appended to a journal while it is on, and counters run alongside.
// One mutex guards the table and the journal, and it must be free whenever a call is recorded.
struct sasnode_dir {
    std::vector<std::string> names;
    size_t next = 0;
    struct dirent entry;
};

namespace {

using namespace csmisim;

constexpr int kFirstDescriptor = 7000;
// The index here is the node number kept in Descriptor::node and compared with Hba::node, so
// reordering the two paths would send requests to the other driver's HBAs.
const char* const kNodes[2] = {"/dev/mptctl_sas", "/dev/mpt2ctl"};

// Once stored in the table, exactly one of the two numbers is 0 or more, and sasnode_ioctl picks
// the handler by testing node alone.
struct Descriptor {
    int node = -1;  // control node index, or -1 for a SCSI generic node
    int sg = -1;    // SCSI generic node number
};

// The mutex, the table and the journal are allocated once and never destroyed, so calls made while
// static objects are being torn down still find them. The mutex is not recursive: code holding it
// must not call record().
std::mutex& stateMutex() {
    static auto* m = new std::mutex;
    return *m;
}
std::map<int, Descriptor>& descriptors() {
    static auto* d = new std::map<int, Descriptor>;
    return *d;
}
// Only ever increases, under stateMutex(), so a closed descriptor number is not handed out again
// and a late use of it ends in EBADF.
int g_next = kFirstDescriptor;
// g_dirs goes down again when a directory is closed and so tells how many are open now; the others
// only count up until resetCounters().
std::atomic<long> g_opens{0}, g_failedOpens{0}, g_ioctls{0}, g_closes{0}, g_dirs{0};

bool g_journalOn = false, g_keepBuffers = false;
std::vector<Request>& journalRef() {
    static auto* j = new std::vector<Request>;
    return *j;
}
// Takes stateMutex() itself, so callers first leave the block in which they held it. The request
// is dropped when the journal is off.
void record(Request r) {
    std::lock_guard<std::mutex> lock(stateMutex());
    if (g_journalOn) journalRef().push_back(std::move(r));
}

// Lets a caller set errno and return in one statement. Anything run afterwards may overwrite
// errno, which is why callers either call this last or save errno around record().
int fail(int error) {
    errno = error;
    return -1;
}

// Builds the key under which a control code is looked up in an HBA's "fail" and "raw" objects:
// upper-case hex padded to eight digits. Code 0xcc77000a becomes "0xCC77000A", and a key in any
// other spelling is not found.
std::string codeKey(unsigned long code) {
    char buf[24];
    snprintf(buf, sizeof buf, "0x%08lX", code);
    return buf;
}

// The result points into the model's JSON, so it is valid only while the caller holds the model. A
// key that is present with a JSON null value still gives a non-null pointer, hence the type checks
// at the callers.
const nlohmann::json* member(const nlohmann::json& o, const char* key) {
    if (!o.is_object()) return nullptr;
    auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

// Copies at most width - 1 bytes into the cleared field, so the text always ends in a zero byte.
// The width must be at least 1, or the subtraction would wrap.
void putName(uint8_t* field, size_t width, const std::string& s) {
    std::memset(field, 0, width);
    std::memcpy(field, s.data(), std::min(width - 1, s.size()));
}

// Parts that are missing or do not parse stay 0: "1.30.2" gives 1, 30, 2, 0. Each part keeps only
// its low 16 bits.
void versionWords(const std::string& text, uint16_t out[4]) {
    unsigned v[4] = {0, 0, 0, 0};
    sscanf(text.c_str(), "%u.%u.%u.%u", &v[0], &v[1], &v[2], &v[3]);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint16_t>(v[i]);
}

// Writes the reply data into a pass-through buffer's data area, cut to what both the caller's
// data length and the buffer (the header's Length) leave room for.
uint32_t putData(uint8_t* buffer, size_t size, size_t dataOffset, uint32_t dataLength, const std::vector<uint8_t>& data) {
    // Must come before the subtraction below, which is unsigned and would wrap for a buffer ending
    // before the data area. With size 200, offset 160, dataLength 64 and 36 bytes of data, room is
    // 40 and 36 bytes are copied.
    if (size <= dataOffset) return 0;
    size_t room = std::min<size_t>(dataLength, size - dataOffset);
    size_t n = std::min(room, data.size());
    if (n) std::memcpy(buffer + dataOffset, data.data(), n);
    return static_cast<uint32_t>(n);
}

// One CSMI request to an HBA. Returns the CSMI return code; the buffer is `size` bytes.
uint32_t answer(const Model& m, const Hba& h, unsigned long code, uint8_t* buf, size_t size, Request& r) {
    const nlohmann::json& j = *h.j;
    auto* header = reinterpret_cast<IOCTL_HEADER*>(buf);
    // Each case checks the size before it touches its structure and answers 3 when the buffer is
    // too short. Output fields a case does not set keep what the caller sent, as nothing clears
    // the buffer as a whole.
    auto fits = [&](size_t need) { return size >= need; };
    switch (code) {
    case CSMI_CC_GET_DRIVER_INFO: {
        if (!fits(sizeof(CSMI_SAS_DRIVER_INFO_BUFFER))) return 3;
        auto* b = reinterpret_cast<CSMI_SAS_DRIVER_INFO_BUFFER*>(buf);
        putName(b->Information.szName, sizeof b->Information.szName, text(j, "driverName"));
        putName(b->Information.szDescription, sizeof b->Information.szDescription, text(j, "driverDescription"));
        uint16_t v[4];
        versionWords(text(j, "driverVersion"), v);
        b->Information.usMajorRevision = v[0];
        b->Information.usMinorRevision = v[1];
        b->Information.usBuildRevision = v[2];
        b->Information.usReleaseRevision = v[3];
        b->Information.usCSMIMajorRevision = 0;
        b->Information.usCSMIMinorRevision = 89;
        return 0;
    }
    case CSMI_CC_GET_CNTLR_CONFIG: {
        if (!fits(sizeof(CSMI_SAS_CNTLR_CONFIG_BUFFER))) return 3;
        if (j.value("probeFails", false)) return 1;
        auto* c = &reinterpret_cast<CSMI_SAS_CNTLR_CONFIG_BUFFER*>(buf)->Configuration;
        c->uBoardID = static_cast<uint32_t>(number(j, "boardId", 0));
        c->bIoBusType = static_cast<uint8_t>(number(j, "ioBusType", CSMI_SAS_BUS_TYPE_PCI));
        unsigned seg = 0, bus = 0, dev = 0, fn = 0;
        // The address is read as hexadecimal segment, bus, device and function: "0000:1a:00.1"
        // gives bus 26, device 0, function 1. The segment is parsed only to get past it.
        sscanf(text(j, "pci").c_str(), "%x:%x:%x.%x", &seg, &bus, &dev, &fn);
        c->BusAddress.PciAddress.bBusNumber = static_cast<uint8_t>(bus);
        c->BusAddress.PciAddress.bDeviceNumber = static_cast<uint8_t>(dev);
        c->BusAddress.PciAddress.bFunctionNumber = static_cast<uint8_t>(fn);
        putName(c->szSerialNumber, sizeof c->szSerialNumber, text(j, "serial"));
        uint16_t v[4];
        versionWords(text(j, "firmware"), v);
        c->usMajorRevision = v[0];
        c->usMinorRevision = v[1];
        c->usBuildRevision = v[2];
        c->usReleaseRevision = v[3];
        versionWords(text(j, "bios"), v);
        c->usBIOSMajorRevision = v[0];
        c->usBIOSMinorRevision = v[1];
        c->usBIOSBuildRevision = v[2];
        c->usBIOSReleaseRevision = v[3];
        return 0;
    }
    case CSMI_CC_GET_CNTLR_STATUS: {
        if (!fits(sizeof(CSMI_SAS_CNTLR_STATUS_BUFFER))) return 3;
        reinterpret_cast<CSMI_SAS_CNTLR_STATUS_BUFFER*>(buf)->Status.uStatus = static_cast<uint32_t>(number(j, "status", 1));
        return 0;
    }
    case CSMI_CC_GET_RAID_INFO: {
        if (!fits(sizeof(CSMI_SAS_RAID_INFO_BUFFER))) return 3;
        const nlohmann::json* raid = member(j, "raid");
        if (!raid) return 1;
        auto* i = &reinterpret_cast<CSMI_SAS_RAID_INFO_BUFFER*>(buf)->Information;
        const nlohmann::json* sets = member(*raid, "sets");
        // An explicit "numRaidSets" wins over the length of the "sets" array, so a machine can
        // report a count that differs from the sets it lists.
        i->uNumRaidSets = static_cast<uint32_t>(number(*raid, "numRaidSets", sets && sets->is_array() ? static_cast<int>(sets->size()) : 0));
        i->uMaxDrivesPerSet = static_cast<uint32_t>(number(*raid, "maxDrivesPerSet", 16));
        return 0;
    }
    case CSMI_CC_GET_RAID_CONFIG: {
        // Only the fixed head is required here; as many drive entries are filled as the rest of
        // the buffer holds.
        if (!fits(CSMI_RAID_CONFIG_HEAD_SIZE)) return 3;
        auto* c = reinterpret_cast<CSMI_SAS_RAID_CONFIG_BUFFER*>(buf);
        const nlohmann::json* raid = member(j, "raid");
        const nlohmann::json* sets = raid ? member(*raid, "sets") : nullptr;
        if (!sets || !sets->is_array()) return 1;
        for (const nlohmann::json& s : *sets) {
            // The caller chooses the set through uRaidSetIndex, which is matched against the set's
            // own "index" and not its place in the array. The first match is answered; with no
            // match the request ends in 1.
            if (number(s, "index", -1) != static_cast<int>(c->uRaidSetIndex)) continue;
            c->uCapacity = static_cast<uint32_t>(number(s, "capacity", 0));
            c->uStripeSize = static_cast<uint32_t>(number(s, "stripeSize", 128));
            c->bRaidType = static_cast<uint8_t>(number(s, "raidType", 2));
            c->bStatus = static_cast<uint8_t>(number(s, "status", 0));
            c->bInformation = static_cast<uint8_t>(number(s, "information", 0));
            const nlohmann::json* drives = member(s, "drives");
            size_t n = drives && drives->is_array() ? drives->size() : 0;
            // The count is not cut to the buffer, so a caller can see that it needs more room.
            // With four drives and space for two entries, bDriveCount says 4 while two entries are
            // written.
            c->bDriveCount = static_cast<uint8_t>(number(s, "driveCount", static_cast<int>(n)));
            size_t room = (size - CSMI_RAID_CONFIG_HEAD_SIZE) / CSMI_RAID_DRIVE_ENTRY_SIZE;
            for (size_t k = 0; k < n && k < room; ++k) {
                const nlohmann::json& d = (*drives)[k];
                auto* e = reinterpret_cast<CSMI_SAS_RAID_DRIVES*>(buf + CSMI_RAID_CONFIG_HEAD_SIZE + k * CSMI_RAID_DRIVE_ENTRY_SIZE);
                std::memset(e, 0, sizeof *e);
                uint64_t a = parseAddress(d.value("address", nlohmann::json()));
                const Device* dev = m.device(a);
                // A drive the model knows takes its texts from the device; an unknown address
                // falls back to the set's own drive entry, so a drive that is gone can still be
                // described.
                const nlohmann::json& dj = dev ? *dev->j : d;
                // A value in the set's drive entry overrides the device's. The model and firmware
                // texts can be overridden once more by the "model" and "firmware" keys below.
                auto pick = [&](const char* key) { return d.contains(key) ? text(d, key) : text(dj, key); };
                std::string model = text(dj, "vendor") + text(dj, "product");
                if (d.contains("model")) model = text(d, "model");
                // The entry was zeroed above, so shorter texts are padded with zero bytes. A text
                // of full length fills its field with no terminator, and readers must go by the
                // field width.
                std::memcpy(e->bModel, model.data(), std::min<size_t>(40, model.size()));
                std::string fw = pick("revision");
                if (d.contains("firmware")) fw = text(d, "firmware");
                std::memcpy(e->bFirmware, fw.data(), std::min<size_t>(8, fw.size()));
                std::string serial = pick("serial");
                std::memcpy(e->bSerialNumber, serial.data(), std::min<size_t>(40, serial.size()));
                putAddress(e->bSASAddress, a);
                e->bDriveStatus = static_cast<uint8_t>(number(d, "status", 0));
                e->bDriveUsage = static_cast<uint8_t>(number(d, "usage", 1));
            }
            return 0;
        }
        return 1;
    }
    case CSMI_CC_GET_PHY_INFO: {
        if (!fits(sizeof(CSMI_SAS_PHY_INFO_BUFFER))) return 3;
        auto* p = &reinterpret_cast<CSMI_SAS_PHY_INFO_BUFFER*>(buf)->Information;
        const nlohmann::json* phys = member(j, "phys");
        int count = 0;
        // Slot k in the reply follows position k in the "phys" array, and at most 32 are read. An
        // entry that is not an object leaves its slot alone and is not counted.
        for (size_t k = 0; phys && phys->is_array() && k < phys->size() && k < 32; ++k) {
            const nlohmann::json& phy = (*phys)[k];
            if (!phy.is_object()) continue;
            CSMI_SAS_PHY_ENTITY& e = p->Phy[k];
            ++count;
            e.Identify.bDeviceType = CSMI_SAS_END_DEVICE;
            e.Identify.bInitiatorPortProtocol = 0x0E;
            putAddress(e.Identify.bSASAddress, h.address);
            e.Identify.bPhyIdentifier = static_cast<uint8_t>(k);
            e.bPortIdentifier = static_cast<uint8_t>(number(phy, "port", static_cast<int>(k)));
            e.bNegotiatedLinkRate = static_cast<uint8_t>(number(phy, "linkRate", 10));
            // Without an "attached" address, or with one the model does not know, the phy is still
            // counted and its Attached part stays as the caller sent it.
            if (!phy.contains("attached")) continue;
            uint64_t a = parseAddress(phy["attached"]);
            const Device* d = m.device(a);
            if (!d) continue;
            bool expander = d->type == "expander";
            e.Attached.bDeviceType = expander ? (d->j->value("fanout", false) ? CSMI_SAS_FANOUT_EXPANDER_DEVICE
                                                                               : CSMI_SAS_EDGE_EXPANDER_DEVICE)
                                              : CSMI_SAS_END_DEVICE;
            e.Attached.bTargetPortProtocol = expander ? CSMI_SAS_PROTOCOL_SMP : d->sata ? CSMI_SAS_PROTOCOL_SATA : CSMI_SAS_PROTOCOL_SSP;
            putAddress(e.Attached.bSASAddress, a);
        }
        p->bNumberOfPhys = static_cast<uint8_t>(count);
        return 0;
    }
    case CSMI_CC_SMP_PASSTHRU: {
        if (!fits(sizeof(CSMI_SAS_SMP_PASSTHRU_BUFFER))) return 3;
        auto* s = reinterpret_cast<CSMI_SAS_SMP_PASSTHRU_BUFFER*>(buf);
        uint64_t a = getAddress(s->bDestinationSASAddress);
        // Target and command are noted before the device is looked up, so the journal also shows
        // requests to addresses that do not answer.
        r.target = addressText(a);
        r.command = s->bRequest[1];
        // A device answers only through an HBA that reaches it; being in the model is not enough.
        // A miss is reported in bConnectionStatus while the CSMI return code stays 0.
        const Device* d = h.reach.count(a) ? m.device(a) : nullptr;
        if (!d) {
            s->bConnectionStatus = 1;
            return 0;
        }
        std::vector<uint8_t> response;
        // The result can be ignored because a failed function still sets the result byte in the
        // response, which is copied back like any other. The request length is capped at the size
        // of bRequest.
        smpFunction(m, *d, s->bRequest, std::min<size_t>(s->uRequestLength, sizeof s->bRequest), response);
        size_t n = std::min(response.size(), sizeof s->bResponse);
        std::memcpy(s->bResponse, response.data(), n);
        s->uResponseBytes = static_cast<uint32_t>(n);
        return 0;
    }
    case CSMI_CC_SSP_PASSTHRU: {
        // Accepts a buffer up to four bytes shorter than the structure. putData() copes with one
        // that has no room after the data offset by copying nothing.
        if (!fits(sizeof(CSMI_SAS_SSP_PASSTHRU_BUFFER) - 4)) return 3;
        auto* s = reinterpret_cast<CSMI_SAS_SSP_PASSTHRU_BUFFER*>(buf);
        uint64_t a = getAddress(s->bDestinationSASAddress);
        r.target = addressText(a);
        r.command = s->bCDB[0];
        const Device* d = h.reach.count(a) ? m.device(a) : nullptr;
        if (!d) {
            s->bConnectionStatus = 1;
            return 0;
        }
        std::vector<uint8_t> data;
        if (!scsiCommand(m, *d, s->bCDB, s->bCDBLength, data)) {
            // The SCSI failure is carried in bStatus, and the return code is still 0. uDataBytes
            // and bDataPresent are not written on this path.
            s->bStatus = 2;  // CHECK CONDITION
            return 0;
        }
        s->uDataBytes = putData(buf, size, offsetof(CSMI_SAS_SSP_PASSTHRU_BUFFER, bDataBuffer), s->uDataLength, data);
        s->bDataPresent = 1;
        return 0;
    }
    case CSMI_CC_STP_PASSTHRU: {
        if (!fits(sizeof(CSMI_SAS_STP_PASSTHRU_BUFFER) - 4)) return 3;
        auto* s = reinterpret_cast<CSMI_SAS_STP_PASSTHRU_BUFFER*>(buf);
        uint64_t a = getAddress(s->bDestinationSASAddress);
        r.target = addressText(a);
        // Byte 2 of a host-to-device register FIS holds the ATA command.
        r.command = s->bCommandFIS[2];
        const Device* d = h.reach.count(a) ? m.device(a) : nullptr;
        std::vector<uint8_t> data;
        // Unlike the SSP case, an unreachable device and a failed command look the same to the
        // caller: both give return code 1, with no status fields set.
        if (!d || !ataCommand(*d, s->bCommandFIS, data)) return 1;
        s->uDataBytes = putData(buf, size, offsetof(CSMI_SAS_STP_PASSTHRU_BUFFER, bDataBuffer), s->uDataLength, data);
        return 0;
    }
    case CSMI_CC_GET_SATA_SIGNATURE: {
        if (!fits(sizeof(CSMI_SAS_SATA_SIGNATURE_BUFFER))) return 3;
        auto* s = reinterpret_cast<CSMI_SAS_SATA_SIGNATURE_BUFFER*>(buf);
        s->bSignatureFIS[0] = 0x34;
        return 0;
    }
    case CSMI_CC_GET_SCSI_ADDRESS: {
        if (!fits(sizeof(CSMI_SAS_GET_SCSI_ADDRESS_BUFFER))) return 3;
        auto* s = reinterpret_cast<CSMI_SAS_GET_SCSI_ADDRESS_BUFFER*>(buf);
        uint64_t a = getAddress(s->bSASAddress);
        r.target = addressText(a);
        const Device* d = h.reach.count(a) ? m.device(a) : nullptr;
        const nlohmann::json* scsi = d ? member(*d->j, "scsi") : nullptr;
        if (!scsi || !scsi->is_object()) return 2000;  // no SCSI address
        s->bHostIndex = static_cast<uint8_t>(number(*scsi, "host", 0));
        s->bPathId = static_cast<uint8_t>(number(*scsi, "path", 0));
        s->bTargetId = static_cast<uint8_t>(number(*scsi, "target", 0));
        s->bLun = static_cast<uint8_t>(number(*scsi, "lun", 0));
        return 0;
    }
    case CSMI_CC_GET_DEVICE_ADDRESS: {
        if (!fits(sizeof(CSMI_SAS_GET_DEVICE_ADDRESS_BUFFER))) return 3;
        auto* s = reinterpret_cast<CSMI_SAS_GET_DEVICE_ADDRESS_BUFFER*>(buf);
        // Searches the whole model by SCSI address, without the reach test used for lookups by SAS
        // address.
        const Device* d = m.deviceAt(s->bHostIndex, s->bPathId, s->bTargetId, s->bLun);
        if (!d) return 2000;
        putAddress(s->bSASAddress, d->address);
        return 0;
    }
    case CSMI_CC_GET_CONNECTOR_INFO: {
        if (!fits(sizeof(CSMI_SAS_CONNECTOR_INFO_BUFFER))) return 3;
        auto* c = reinterpret_cast<CSMI_SAS_CONNECTOR_INFO_BUFFER*>(buf);
        const nlohmann::json* names = member(j, "connectors");
        if (!names || !names->is_array()) return 1;
        for (size_t k = 0; k < names->size() && k < 32; ++k)
            if ((*names)[k].is_string()) {
                std::string s = (*names)[k].get<std::string>();
                // Names are padded with spaces and carry no terminator when they are 16 bytes or
                // longer. Entries that are not strings leave their slot untouched.
                std::memset(c->Reference[k].bConnector, ' ', sizeof c->Reference[k].bConnector);
                std::memcpy(c->Reference[k].bConnector, s.data(), std::min<size_t>(16, s.size()));
            }
        return 0;
    }
    case CSMI_CC_GET_LOCATION: {
        if (!fits(sizeof(CSMI_SAS_GET_LOCATION_BUFFER))) return 3;
        auto* l = reinterpret_cast<CSMI_SAS_GET_LOCATION_BUFFER*>(buf);
        if (l->bLengthOfLocationIdentifier != CSMI_SAS_LOCATION_IDENTIFIER_LENGTH) return 1;
        std::vector<uint64_t> members;
        // A SCSI address may belong to one device or to a RAID volume. When no device has it, the
        // sets of all HBAs are searched for a matching "scsi" object and the addresses of the
        // set's drives are collected, so a volume of two drives yields two identifiers.
        if (const Device* d = m.deviceAt(l->bHostIndex, l->bPathId, l->bTargetId, l->bLun)) {
            members.push_back(d->address);
        } else {
            // The member() tests come first because operator[] on a const JSON object must not be
            // used with an absent key. An HBA without sets loops over an empty array.
            for (const Hba& other : m.hbas)
                for (const nlohmann::json& set : member(*other.j, "raid") && member((*other.j)["raid"], "sets")
                                                     ? (*other.j)["raid"]["sets"]
                                                     : nlohmann::json::array()) {
                    const nlohmann::json* sc = member(set, "scsi");
                    if (!sc || number(*sc, "host", 0) != l->bHostIndex || number(*sc, "path", 0) != l->bPathId ||
                        number(*sc, "target", 0) != l->bTargetId || number(*sc, "lun", 0) != l->bLun)
                        continue;
                    for (const nlohmann::json& dr : set.value("drives", nlohmann::json::array()))
                        members.push_back(parseAddress(dr.value("address", nlohmann::json())));
                }
        }
        if (members.empty()) return 2000;
        // Identifiers follow directly after the fixed structure. Those that do not fit are
        // dropped, and the count reported below is the number written: two drives with room for
        // one report 1.
        size_t room = (size - sizeof(CSMI_SAS_GET_LOCATION_BUFFER)) / sizeof(CSMI_SAS_LOCATION_IDENTIFIER);
        size_t n = std::min(members.size(), room);
        for (size_t k = 0; k < n; ++k) {
            auto* id = reinterpret_cast<CSMI_SAS_LOCATION_IDENTIFIER*>(buf + sizeof(CSMI_SAS_GET_LOCATION_BUFFER) +
                                                                       k * sizeof(CSMI_SAS_LOCATION_IDENTIFIER));
            std::memset(id, 0, sizeof *id);
            id->bLocationFlags = CSMI_SAS_LOCATE_SAS_ADDRESS_VALID;
            putAddress(id->bSASAddress, members[k]);
            // A member address the model does not know still gets an identifier, holding only its
            // SAS address.
            const Device* d = m.device(members[k]);
            const nlohmann::json* loc = d ? member(*d->j, "location") : nullptr;
            if (loc && loc->is_object()) {
                if (loc->contains("bay")) {
                    id->bLocationFlags |= CSMI_SAS_LOCATE_BAY_IDENTIFIER_VALID;
                    id->bBayIdentifier = static_cast<uint8_t>(number(*loc, "bay", 0));
                }
                // The carrier slot travels in a reserved byte and has no valid flag, so an absent
                // slot reads the same as slot 0.
                id->bReserved[1] = static_cast<uint8_t>(number(*loc, "carrierSlot", 0));
            }
        }
        l->bNumberOfLocationIdentifiers = static_cast<uint8_t>(n);
        return 0;
    }
    case CSMI_CC_GET_CARRIER_INFO: {
        if (!fits(sizeof(CSMI_CARRIER_INFO_BUFFER))) return 3;
        auto* c = reinterpret_cast<CSMI_CARRIER_INFO_BUFFER*>(buf);
        const nlohmann::json* carriers = member(j, "carriers");
        // Carriers are keyed by the slot in decimal, so slot 3 is looked up as "3". An unlisted
        // slot returns 0 with the output fields untouched, whereas the I2C read below returns 1
        // for it.
        const nlohmann::json* one = carriers ? member(*carriers, std::to_string(c->bCarrierSlot).c_str()) : nullptr;
        if (!one) return 0;
        c->bAnswered = one->value("answers", true) ? 1 : 0;
        c->bAuthResult = static_cast<uint8_t>(number(*one, "auth", 1));
        return 0;
    }
    case CSMI_CC_READ_I2C: {
        if (!fits(sizeof(CSMI_READ_I2C_BUFFER))) return 3;
        auto* c = reinterpret_cast<CSMI_READ_I2C_BUFFER*>(buf);
        const nlohmann::json* carriers = member(j, "carriers");
        const nlohmann::json* one = carriers ? member(*carriers, std::to_string(c->bCarrierSlot).c_str()) : nullptr;
        const nlohmann::json* data = one ? member(*one, "data") : nullptr;
        if (!data || !data->is_array()) return 1;
        // Stops at the first of three limits: the requested count, the end of the data, or the end
        // of bData. With 256 data entries, offset 250 and count 16, at most 6 bytes are copied;
        // usCount is not changed to show it.
        for (size_t k = 0; k < c->usCount && c->usOffset + k < data->size() && k < sizeof c->bData; ++k) {
            const nlohmann::json& b = (*data)[c->usOffset + k];
            c->bData[k] = static_cast<uint8_t>(b.is_number() ? b.get<int>() : 0);
        }
        return 0;
    }
    default: break;
    }
    (void)header;
    return 1;
}

int controlIoctl(int node, int fd, unsigned long code, void* arg) {
    // Holding the model for the whole call keeps the HBA and JSON pointers valid even if the
    // machine changes meanwhile.
    std::shared_ptr<const Model> m = model();
    Request r;
    r.kind = Request::Ioctl;
    r.fd = fd;
    r.code = code;
    r.node = node;
    // Handled before anything else because its argument has no IOCTL_HEADER: the controller number
    // is in the first four bytes, and the host number goes back as two bytes at its own offset.
    if (code == CSMI_HOST_NUMBER_IOCTL) {
        auto* bytes = static_cast<uint8_t*>(arg);
        uint32_t ioc;
        std::memcpy(&ioc, bytes, 4);
        r.ioc = ioc;
        r.size = CSMI_HOST_NUMBER_ARG_SIZE;
        if (g_keepBuffers) r.buffer.assign(bytes, bytes + CSMI_HOST_NUMBER_ARG_SIZE);
        const Hba* h = m->hba(node, ioc);
        int result = 0;
        if (!h) result = fail(ENODEV);
        else if (const nlohmann::json* f = member(*h->j, "fail"); f && member(*f, "hostNumber"))
            result = fail(number(*f, "hostNumber", EIO));
        else {
            uint16_t host = static_cast<uint16_t>(number(*h->j, "scsiHost", 0));
            std::memcpy(bytes + CSMI_HOST_NUMBER_OFFSET, &host, 2);
        }
        r.result = result;
        // record() may allocate and lock, which can change errno, so the value set by fail() is
        // put back before returning.
        int saved = errno;
        record(std::move(r));
        errno = saved;
        return result;
    }
    // The low byte selects the function, so 0xCC770000 to 0xCC7700FF pass. Other codes are refused
    // before the header is read and do not reach the journal.
    if ((code & 0xFFFFFF00u) != 0xCC770000u) return fail(ENOTTY);
    auto* header = static_cast<IOCTL_HEADER*>(arg);
    // Length counts only the bytes after the header. The caller's memory must really span the sum,
    // since the code below copies and writes up to it.
    const size_t size = static_cast<size_t>(header->Length) + sizeof(IOCTL_HEADER);
    r.ioc = header->IOControllerNumber;
    r.size = size;
    // Copied before the answer is written, so the journal keeps the request as it was sent.
    if (g_keepBuffers) r.buffer.assign(static_cast<uint8_t*>(arg), static_cast<uint8_t*>(arg) + size);
    const Hba* h = m->hba(node, header->IOControllerNumber);
    int result = 0;
    if (!h) {
        result = fail(ENODEV);
    } else {
        const nlohmann::json* f = member(*h->j, "fail");
        const nlohmann::json* inject = f ? member(*f, codeKey(code).c_str()) : nullptr;
        const nlohmann::json* raw = member(*h->j, "raw") ? member((*h->j)["raw"], codeKey(code).c_str()) : nullptr;
        std::vector<uint8_t> bytes;
        // A number makes the ioctl itself fail with that errno: 5 gives -1 and errno 5. An object
        // leaves the ioctl successful and puts its "returnCode" in the header instead. Either one
        // wins over a raw reply.
        if (inject && inject->is_number()) {
            result = fail(inject->get<int>());
        } else if (inject && inject->is_object()) {
            header->ReturnCode = static_cast<uint32_t>(number(*inject, "returnCode", 1));
        } else if (raw && hexBytes(*raw, bytes)) {
            // The raw bytes replace what follows the header, cut to the buffer. A shorter reply
            // leaves the rest as the caller sent it.
            size_t n = std::min(bytes.size(), size - sizeof(IOCTL_HEADER));
            std::memcpy(static_cast<uint8_t*>(arg) + sizeof(IOCTL_HEADER), bytes.data(), n);
            header->ReturnCode = 0;
        } else {
            // A CSMI error goes only into the header; the ioctl still returns 0, so callers must
            // check both.
            header->ReturnCode = answer(*m, *h, code, static_cast<uint8_t*>(arg), size, r);
        }
    }
    r.result = result;
    int saved = errno;
    record(std::move(r));
    errno = saved;
    return result;
}

int sgIoctl(int sg, int fd, unsigned long request, void* arg) {
    // The only request supported here; others are refused without being journaled.
    if (request != SG_GET_SCSI_ID) return fail(ENOTTY);
    std::shared_ptr<const Model> m = model();
    Request r;
    r.kind = Request::Ioctl;
    r.fd = fd;
    r.code = request;
    int result = 0;
    // The number was checked at open, but the machine may have been replaced since by one with
    // fewer SCSI generic nodes.
    if (sg < 0 || sg >= static_cast<int>(m->sg.size())) {
        result = fail(ENODEV);
    } else {
        auto* id = static_cast<sg_scsi_id*>(arg);
        std::memset(id, 0, sizeof *id);
        const SgNode& n = m->sg[sg];
        id->host_no = n.host;
        id->channel = n.channel;
        id->scsi_id = n.id;
        id->lun = n.lun;
        id->scsi_type = n.type;
    }
    r.result = result;
    int saved = errno;
    record(std::move(r));
    errno = saved;
    return result;
}

}  // namespace

extern "C" int sasnode_open(const char* path, int flags) {
    (void)flags;
    Request r;
    r.kind = Request::Open;
    r.path = path ? path : "";
    Descriptor d;
    int error = ENOENT;
    if (path) {
        // The mapped form of each path is compared, so callers must open the path that
        // ORN::hostPath() gives.
        for (int i = 0; i < 2; ++i)
            if (ORN::hostPath(kNodes[i]) == path) d.node = i;
        const std::string sgPrefix = ORN::hostPath("/dev/sg");
        if (d.node < 0 && r.path.compare(0, sgPrefix.size(), sgPrefix) == 0) {
            const std::string rest = r.path.substr(sgPrefix.size());
            // Accepts one to three digits, which also keeps std::stoi from throwing. "/dev/sg12"
            // means node 12, while "/dev/sga" and "/dev/sg1234" end in ENOENT.
            if (!rest.empty() && rest.size() < 4 && std::all_of(rest.begin(), rest.end(), ::isdigit)) {
                int n = std::stoi(rest);
                if (n < static_cast<int>(model()->sg.size())) d.sg = n;
            }
        }
        if (d.node >= 0) {
            // A control node exists while some HBA of the machine is served by it.
            bool any = false;
            for (const Hba& h : model()->hbas) any = any || h.node == d.node;
            if (!any) d.node = -1;
        }
    } else {
        error = EFAULT;
    }
    int fd = -1;
    if (d.node >= 0 || d.sg >= 0) {
        // The lock covers only number and table entry and is released before record() takes it
        // again.
        std::lock_guard<std::mutex> lock(stateMutex());
        fd = g_next++;
        descriptors()[fd] = d;
        g_opens++;
    } else {
        g_failedOpens++;
    }
    r.fd = fd;
    r.result = fd;
    r.node = d.node;
    record(std::move(r));
    return fd >= 0 ? fd : fail(error);
}

extern "C" int sasnode_ioctl(int fd, unsigned long request, void* arg) {
    // The entry is copied under the lock and used after it is released, since the handlers call
    // record(). Unknown descriptors are not counted; a null argument is counted but not journaled.
    Descriptor d;
    {
        std::lock_guard<std::mutex> lock(stateMutex());
        auto it = descriptors().find(fd);
        if (it == descriptors().end()) return fail(EBADF);
        d = it->second;
    }
    g_ioctls++;
    if (!arg) return fail(EFAULT);
    return d.node >= 0 ? controlIoctl(d.node, fd, request, arg) : sgIoctl(d.sg, fd, request, arg);
}

extern "C" int sasnode_close(int fd) {
    int result;
    {
        std::lock_guard<std::mutex> lock(stateMutex());
        // erase() returns how many entries it removed, so closing the same descriptor twice gives
        // EBADF the second time. Both calls are journaled, but only the first is counted.
        result = descriptors().erase(fd) ? 0 : -1;
        if (result == 0) g_closes++;
    }
    Request r;
    r.kind = Request::Close;
    r.fd = fd;
    r.result = result;
    record(std::move(r));
    return result == 0 ? 0 : fail(EBADF);
}

extern "C" sasnode_dir* sasnode_opendir(const char* path) {
    Request r;
    r.kind = Request::OpenDir;
    r.path = path ? path : "";
    std::shared_ptr<const Model> m = model();
    sasnode_dir* dir = nullptr;
    if (path && ORN::hostPath("/proc/mpt") == path && m->procMptExists) {
        // The names are copied, so a listing already open does not change with the machine. The
        // caller owns the object until sasnode_closedir().
        dir = new sasnode_dir;
        dir->names = {".", ".."};
        dir->names.insert(dir->names.end(), m->procMpt.begin(), m->procMpt.end());
        g_dirs++;
    }
    r.result = dir ? 0 : -1;
    record(std::move(r));
    if (!dir) errno = ENOENT;
    return dir;
}

// The returned entry lives inside the directory object: the next read overwrites it and closing
// frees it. The end of the list gives null and leaves errno alone.
extern "C" struct dirent* sasnode_readdir(sasnode_dir* dir) {
    if (!dir || dir->next >= dir->names.size()) return nullptr;
    std::memset(&dir->entry, 0, sizeof dir->entry);
    const std::string& name = dir->names[dir->next++];
    // Copying at most one byte less than d_name holds, into the zeroed entry, keeps the name
    // terminated.
    std::memcpy(dir->entry.d_name, name.data(), std::min(name.size(), sizeof dir->entry.d_name - 1));
    dir->entry.d_type = DT_DIR;
    return &dir->entry;
}

extern "C" int sasnode_closedir(sasnode_dir* dir) {
    if (!dir) return fail(EBADF);
    delete dir;
    g_dirs--;
    Request r;
    r.kind = Request::CloseDir;
    record(std::move(r));
    return 0;
}

namespace csmisim {

// The counters are read one by one and only the table size is taken under the lock, so the values
// may not belong to a single moment while other threads are making calls.
Counters counters() {
    Counters c;
    c.opens = g_opens;
    c.failedOpens = g_failedOpens;
    c.ioctls = g_ioctls;
    c.closes = g_closes;
    c.openDirectories = g_dirs;
    std::lock_guard<std::mutex> lock(stateMutex());
    c.openDescriptors = static_cast<long>(descriptors().size());
    return c;
}

// Leaves g_dirs alone because it tracks directories still open; zeroing it would turn it negative
// at their next close.
void resetCounters() { g_opens = g_failedOpens = g_ioctls = g_closes = 0; }

// Starts from an empty journal each time. With keepBuffers set, control requests also store a copy
// of their argument bytes.
void startJournal(bool keepBuffers) {
    std::lock_guard<std::mutex> lock(stateMutex());
    journalRef().clear();
    g_journalOn = true;
    g_keepBuffers = keepBuffers;
}

// Recorded requests stay available to journal() until the next start clears them.
void stopJournal() {
    std::lock_guard<std::mutex> lock(stateMutex());
    g_journalOn = false;
    g_keepBuffers = false;
}

// Returns a copy made under the lock, so the caller can go through it while further requests are
// recorded.
std::vector<Request> journal() {
    std::lock_guard<std::mutex> lock(stateMutex());
    return journalRef();
}

}  // namespace csmisim
