// The simulated SAS fabric: the "sas" section read into HBAs, devices and SCSI generic nodes, and
// the replies of the devices to the SCSI, ATA and SMP commands the SAS library sends, in the
// standards' layouts.
#include "SimModel.h"

#include "hwsim/Machine.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>

namespace csmisim {

namespace {

// Pads the whole field first and then copies at most width bytes over it, so longer text is cut
// and no terminating zero is added. "VT" in an 8-byte field becomes "VT" and six spaces, the form
// SCSI identity fields use.
void putText(uint8_t* field, size_t width, const std::string& s, char pad = ' ') {
    std::memset(field, static_cast<unsigned char>(pad), width);
    std::memcpy(field, s.data(), std::min(width, s.size()));
}

// SCSI and SMP data are big-endian, so the high byte goes first: 0x1234 is stored as 12 34. Bits
// above the low 16 are dropped. The integer fields of the CSMI buffers are little-endian and must
// not be written with these helpers.
void put16(uint8_t* p, unsigned v) {
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}
// Takes 64 bits but stores the low 32, so the caller has to limit larger values first, as READ
// CAPACITY(10) below does.
void put32(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}
void put64(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (56 - 8 * i));
}

// Gives a shared null value when the object is not an object or lacks the key. That makes nested
// lookups chain without checks, and a loop over a missing list runs zero times. The result refers
// into the object passed, so that object has to outlive it.
const json& field(const json& object, const char* key) {
    static const json none;
    if (!object.is_object()) return none;
    auto it = object.find(key);
    return it == object.end() ? none : *it;
}

// Strings are parsed with base 0, so "0x10" is 16, "10" is 10 and "010" is octal 8. A string that
// does not parse gives the fallback, and so does a fractional number. Negative integers wrap to 64
// bits, which number() relies on to get them back.
uint64_t num64(const json& object, const char* key, uint64_t fallback) {
    const json& v = field(object, key);
    if (v.is_number_unsigned() || v.is_number_integer()) return v.get<uint64_t>();
    if (v.is_string()) {
        try {
            return std::stoull(v.get<std::string>(), nullptr, 0);
        } catch (...) {
        }
    }
    return fallback;
}

// Takes true and false alone; 1 or "true" in the section counts as absent and gives the fallback.
bool flag(const json& object, const char* key, bool fallback) {
    const json& v = field(object, key);
    return v.is_boolean() ? v.get<bool>() : fallback;
}

// SCSI device types: 1 is a tape, 13 (0x0D) an enclosure services device, 0 a disk. An explicit
// peripheralType in the section wins.
int peripheralType(const Device& d) {
    int fallback = d.type == "tape" ? 1 : d.type == "enclosure" ? 13 : 0;
    return number(*d.j, "peripheralType", fallback);
}

// The same bits as CSMI_SAS_PROTOCOL_SMP, _SATA and _SSP.
uint8_t targetProtocols(const Device& d) {
    if (d.type == "expander") return 0x02;
    return d.sata ? 0x01 : 0x08;
}

// The reachable set of an HBA: its phys' devices, what their expanders attach and what
// enclosures hold in their bays, each once (loops and devices reached twice are fine).
void fillReach(Model& m, Hba& h) {
    // Breadth-first walk with a queue, so the nesting depth of expanders does not matter. A null
    // phy, or one with nothing attached, adds no entry.
    std::deque<uint64_t> todo;
    for (const json& phy : field(*h.j, "phys"))
        if (phy.is_object() && phy.contains("attached")) todo.push_back(parseAddress(phy["attached"]));
    while (!todo.empty()) {
        uint64_t a = todo.front();
        todo.pop_front();
        // Marking the address before following it is what ends the walk: with expander A attached
        // to B and B to A, the second visit to A fails to insert and is skipped.
        if (!h.reach.insert(a).second) continue;
        const Device* d = m.device(a);
        // An address that no device describes stays in the reachable set but leads nowhere
        // further.
        if (!d) continue;
        for (const json& phy : field(*d->j, "phys"))
            if (phy.is_object() && phy.contains("attached")) todo.push_back(parseAddress(phy["attached"]));
        for (const auto& [bay, address] : field(field(*d->j, "enclosure"), "bays").items()) {
            (void)bay;
            todo.push_back(parseAddress(address));
        }
    }
}

std::shared_ptr<const Model> build(std::shared_ptr<const json> machine) {
    auto m = std::make_shared<Model>();
    // The devices and HBAs keep raw pointers into this JSON, so the model holds the shared pointer
    // to keep them valid for its own lifetime. model() also compares it to see whether the machine
    // was replaced.
    m->machine = machine;
    const json& sas = field(*machine, "sas");
    if (field(sas, "procMpt").is_array()) {
        m->procMptExists = true;
        for (const json& e : sas["procMpt"])
            if (e.is_string()) m->procMpt.push_back(e.get<std::string>());
    }
    // Devices are read before the HBAs because fillReach looks them up in the model; with the
    // order turned round, each walk would stop at the phys' direct addresses.
    for (const json& d : field(sas, "devices")) {
        if (!d.is_object() || !d.contains("address")) continue;
        Device dev;
        dev.address = parseAddress(d["address"]);
        dev.type = text(d, "type", "disk");
        dev.sata = text(d, "protocol", "sas") == "sata";
        dev.j = &d;
        m->devices.emplace(dev.address, dev);
    }
    for (const json& h : field(sas, "hbas")) {
        if (!h.is_object()) continue;
        Hba hba;
        hba.j = &h;
        hba.node = number(h, "node", 1);
        hba.ioc = static_cast<uint32_t>(number(h, "ioc", 0));
        hba.address = parseAddress(field(h, "sasAddress"));
        fillReach(*m, hba);
        m->hbas.push_back(std::move(hba));
    }
    // Maps the CSMI terms to those of a SCSI generic node: path becomes the channel, target
    // becomes the id.
    auto sgOf = [](const json& scsi, int type) {
        return SgNode{number(scsi, "host", 0), number(scsi, "path", 0), number(scsi, "target", 0),
                      number(scsi, "lun", 0), type};
    };
    // A list decides the nodes even when it is empty, which gives a machine without any; the
    // default nodes are built when the key is missing. Position matters in both cases, since entry
    // N answers as "/dev/sg<N>".
    if (field(sas, "sg").is_array()) {
        for (const json& s : sas["sg"])
            m->sg.push_back(SgNode{number(s, "host", 0), number(s, "channel", 0), number(s, "id", 0),
                                   number(s, "lun", 0), number(s, "type", 0)});
    } else {
        // RAID sets come first, HBA by HBA, then the devices. The devices are taken from the
        // section's list instead of the model's map, so the node numbers follow the order written
        // there.
        for (const Hba& h : m->hbas)
            for (const json& set : field(field(*h.j, "raid"), "sets"))
                if (field(set, "scsi").is_object()) m->sg.push_back(sgOf(set["scsi"], 0));
        for (const json& d : field(sas, "devices"))
            if (field(d, "scsi").is_object())
                m->sg.push_back(sgOf(d["scsi"], text(d, "type", "disk") == "tape" ? 1 : 0));
    }
    return m;
}

// Standard INQUIRY data (116 bytes) from identity texts.
std::vector<uint8_t> inquiryData(int type, const std::string& vendor, const std::string& product,
                                 const std::string& revision, uint8_t byte41, uint8_t byte54) {
    std::vector<uint8_t> d(116, 0);
    d[0] = static_cast<uint8_t>(type & 0x1F);
    d[2] = 6;
    d[3] = 2;
    // The additional length counts what follows byte 4: 116 - 5 = 111. It has to change together
    // with the size of the buffer.
    d[4] = 111;
    putText(&d[8], 8, vendor);
    putText(&d[16], 16, product);
    putText(&d[32], 4, revision);
    d[41] = byte41;
    d[54] = byte54;
    return d;
}

}  // namespace

// "discover" in the list fails each phy's request, "discover5" just that of phy 5. The comparison
// with rfind at position 0 is a prefix test.
bool Device::fails(const std::string& command) const {
    return hwsim::listed(*j, "fail", command) ||
           (command.rfind("discover", 0) == 0 && hwsim::listed(*j, "fail", "discover"));
}

// False means there is no usable entry and the caller builds the reply itself. On true, out holds
// the given bytes as they are, without any header added.
bool Device::raw(const std::string& command, std::vector<uint8_t>& out) const {
    const json& r = field(*j, "raw");
    return r.is_object() && r.contains(command) && hexBytes(r[command], out);
}

// Node and IOC number have to match together, because IOC 0 can exist on both control nodes. The
// first match in list order wins, and null means no such HBA.
const Hba* Model::hba(int node, uint32_t ioc) const {
    for (const Hba& h : hbas)
        if (h.node == node && h.ioc == ioc) return &h;
    return nullptr;
}

const Device* Model::device(uint64_t address) const {
    auto it = devices.find(address);
    return it == devices.end() ? nullptr : &it->second;
}

// Missing parts of a "scsi" object count as 0, but a device without that object is skipped, so it
// cannot be taken for the one at 0:0:0:0.
const Device* Model::deviceAt(int host, int path, int target, int lun) const {
    for (const auto& [a, d] : devices) {
        const json& s = field(*d.j, "scsi");
        if (s.is_object() && number(s, "host", 0) == host && number(s, "path", 0) == path &&
            number(s, "target", 0) == target && number(s, "lun", 0) == lun)
            return &d;
    }
    return nullptr;
}

// Builds the model once and keeps it until hwsim::machine() hands out another object. Pointers are
// compared, not contents. As the cached model holds on to its machine, a new one cannot appear at
// the same address and be mistaken for it. A caller still using the previous model keeps it alive
// through its own shared pointer.
std::shared_ptr<const Model> model() {
    static std::mutex mutex;
    static std::shared_ptr<const Model> current;
    std::shared_ptr<const json> machine = hwsim::machine();
    std::lock_guard<std::mutex> lock(mutex);
    if (!current || current->machine != machine) current = build(machine);
    return current;
}

// Text is read as hexadecimal with or without "0x", so "10" is 16 here but 10 in num64. Anything
// unreadable or missing gives 0, which callers cannot tell from a real address 0.
uint64_t parseAddress(const json& t) {
    if (t.is_number_unsigned() || t.is_number_integer()) return t.get<uint64_t>();
    if (!t.is_string()) return 0;
    try {
        return std::stoull(t.get<std::string>(), nullptr, 16);
    } catch (...) {
        return 0;
    }
}

void putAddress(uint8_t* out, uint64_t address) { put64(out, address); }

// Reads most significant byte first, the inverse of putAddress; the shift binds tighter than the
// |.
uint64_t getAddress(const uint8_t* in) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = v << 8 | in[i];
    return v;
}

// 16 digits and the terminating zero fill the 17 bytes exactly. Leading zeros are kept, so equal
// addresses give equal text.
std::string addressText(uint64_t address) {
    char buf[17];
    snprintf(buf, sizeof buf, "%016llX", static_cast<unsigned long long>(address));
    return buf;
}

// The fallback is widened through a signed type so that a negative one survives the unsigned trip:
// -1 becomes sixteen F digits, and the low 32 bits are -1 again.
int number(const json& object, const char* key, int fallback) {
    return static_cast<int>(num64(object, key, static_cast<uint64_t>(static_cast<int64_t>(fallback))));
}

std::string text(const json& object, const char* key, const std::string& fallback) {
    const json& v = field(object, key);
    return v.is_string() ? v.get<std::string>() : fallback;
}

// Skips characters that are not hex digits, so bytes may be spaced: "12 00 ff" gives three bytes.
// A single digit left over at the end is dropped. False means the value was not a string, and out
// is then untouched.
bool hexBytes(const json& t, std::vector<uint8_t>& out) {
    if (!t.is_string()) return false;
    out.clear();
    std::string digits;
    for (char c : t.get<std::string>())
        if (isxdigit(static_cast<unsigned char>(c))) digits += c;
    for (size_t i = 0; i + 1 < digits.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return true;
}

// First turns the opcode and page into a command name, then lets the section's "fail" and "raw"
// entries decide, and builds a reply last. False stands for a command that fails, including pages
// not known here. The CDB must have at least 3 readable bytes. The reply has its full length; the
// CDB's allocation length is not applied here.
bool scsiCommand(const Model& m, const Device& d, const uint8_t* cdb, int cdbLength, std::vector<uint8_t>& out) {
    const json& j = *d.j;
    const uint8_t op = cdb[0];
    std::string name;
    switch (op) {
    case 0x12:
        // Bit 0 of byte 1 (EVPD) asks for a vital product data page; the page code in byte 2
        // counts only with it set.
        if (!(cdb[1] & 1)) name = "inquiry";
        else if (cdb[2] == 0x80) name = "vpd80";
        else if (cdb[2] == 0x85) name = "vpd85";
        else if (cdb[2] == 0xCC) name = "vpdCC";
        else return false;
        break;
    case 0x25: name = "capacity10"; break;
    case 0x9E: name = "capacity16"; break;
    // The top two bits of byte 2 select current, changeable, default or saved values and are
    // masked away: 0x5C asks for page 0x1C just as 0x1C does.
    case 0x1A:
        if ((cdb[2] & 0x3F) == 0x1C) name = "mode1C";
        else if ((cdb[2] & 0x3F) == 0x04) name = "mode04";
        else return false;
        break;
    // LOG SENSE has its page control in the same two bits, so 0x6F, cumulative values, is page
    // 0x2F.
    case 0x4D:
        if ((cdb[2] & 0x3F) == 0x2F) name = "log2F";
        else if ((cdb[2] & 0x3F) == 0x00) name = "log00";
        else if ((cdb[2] & 0x3F) == 0x36) name = "log36";
        else return false;
        break;
    case 0x37: name = "defects"; break;
    case 0x1C:
        if (cdb[2] == 0x01) name = "ses01";
        else if (cdb[2] == 0x02) name = "ses02";
        else if (cdb[2] == 0x0A) name = "ses0A";
        else return false;
        break;
    case 0x26: name = "carrier"; break;
    default: return false;
    }
    (void)cdbLength;
    // Checked before the raw bytes, so a command named in both entries fails.
    if (d.fails(name)) return false;
    if (d.raw(name, out)) return true;

    const json& enc = field(j, "enclosure");
    const json& ssd = field(j, "ssd");
    const std::string vendor = text(j, "vendor", d.type == "enclosure" ? "VT" : "VT"), product = text(j, "product"),
                      revision = text(j, "revision");
    out.clear();
    if (name == "inquiry") {
        // Byte 41 shows that the device has a vendor page, matching the check for page 0xCC below;
        // byte 54 bit 2 (0x04) announces carrier status.
        uint8_t b41 = field(j, "vendorPage").is_object() ? 0x0C : 0;
        uint8_t b54 = flag(enc, "carrierStatus", false) ? 0x04 : 0;
        out = inquiryData(peripheralType(d), vendor, product, revision, b41, b54);
    } else if (name == "vpdCC") {
        const json& vp = field(j, "vendorPage");
        if (!vp.is_object()) return false;
        // The vendor page reuses the standard INQUIRY layout with the maker's own texts; byte 1
        // then has to carry the page code.
        out = inquiryData(peripheralType(d), text(vp, "vendor"), text(vp, "product"), text(vp, "revision"), 0x0C, 0);
        out[1] = 0xCC;
    } else if (name == "vpd80") {
        std::string serial = text(j, "serial");
        out.assign(4 + serial.size(), 0);
        out[1] = 0x80;
        out[3] = static_cast<uint8_t>(std::min<size_t>(serial.size(), 251));
        std::memcpy(&out[4], serial.data(), serial.size());
    } else if (name == "vpd85") {
        const json& mg = field(j, "management");
        if (!mg.is_array()) return false;
        out.assign(60, 0);
        out[1] = 0x85;
        out[3] = 56;
        for (size_t k = 0; k < 2 && k < mg.size(); ++k)
            if (mg[k].is_string()) {
                std::string a = mg[k].get<std::string>().substr(0, 27);
                std::memcpy(&out[8 + 28 * k], a.data(), a.size());
            }
    } else if (name == "capacity10" || name == "capacity16") {
        uint64_t blocks = num64(j, "blocks", 0);
        uint32_t length = static_cast<uint32_t>(num64(j, "blockLength", 512));
        // Also protects the subtraction below, where 0 - 1 would wrap to the largest 64-bit
        // number.
        if (blocks == 0) return false;  // not ready
        uint64_t last = blocks - 1;
        if (name == "capacity10") {
            out.assign(8, 0);
            // All ones tells the initiator that the disk is too large for this command and READ
            // CAPACITY(16) is needed. With 4294967297 blocks the last address is 0x100000000, so
            // FFFFFFFF is stored.
            put32(&out[0], last > 0xFFFFFFFFull ? 0xFFFFFFFFull : last);
            put32(&out[4], length);
        } else {
            out.assign(32, 0);
            put64(&out[0], last);
            put32(&out[8], length);
        }
    } else if (name == "mode1C") {
        out.assign(4 + 12, 0);
        // The mode data length leaves out its own byte, 16 - 1 = 15, and the page length leaves
        // out the page's two header bytes, 12 - 2 = 10.
        out[0] = 15;
        out[4] = 0x1C;
        out[5] = 10;
        const json& sm = field(j, "smart");
        // Bit 3 (DEXCPT) disables exception reporting, so the sense is reversed: enabled gives 0.
        out[6] = flag(sm, "enabled", true) ? 0 : 0x08;
    } else if (name == "mode04") {
        if (d.sata || !field(j, "rpm").is_number()) return false;
        out.assign(4 + 24, 0);
        out[0] = 27;
        out[4] = 0x04;
        out[5] = 22;
        // The rotation rate is at byte 20 of the page, behind the 4-byte mode header.
        put16(&out[24], static_cast<unsigned>(num64(j, "rpm", 0)));
    } else if (name == "log2F") {
        const json& sm = field(j, "smart");
        out.assign(12, 0);
        out[0] = 0x2F;
        out[3] = 8;
        // The 4-byte page header and the 4-byte parameter header come before the sense codes. Both
        // codes 0 means no failure is predicted.
        out[8] = static_cast<uint8_t>(number(sm, "asc", 0));
        out[9] = static_cast<uint8_t>(number(sm, "ascq", 0));
    } else if (name == "log00") {
        std::vector<uint8_t> pages = {0x00, 0x02, 0x03, 0x0D, 0x2F};
        if (ssd.is_object()) pages.push_back(0x11);
        // Same condition as the log36 branch, so the list does not offer a page that would then be
        // refused.
        if (ssd.is_object() && flag(ssd, "log", true)) pages.push_back(0x36);
        out.assign(4 + pages.size(), 0);
        put16(&out[2], static_cast<unsigned>(pages.size()));
        std::copy(pages.begin(), pages.end(), out.begin() + 4);
    } else if (name == "log36") {
        if (!ssd.is_object() || !flag(ssd, "log", true)) return false;
        out.assign(128, 0);
        out[0] = 0x36;
        put16(&out[2], 124);
        // The wear-out bit and the fields below have the same offsets as in log 0xB6 of
        // ataCommand; change both together.
        if (flag(ssd, "wearOut", false)) out[14] = 0x08;
        put16(&out[18], static_cast<unsigned>(num64(ssd, "powerOnHours", 0)));
        put16(&out[26], static_cast<unsigned>(num64(ssd, "enduranceUsed", 0)));
        putText(&out[64], 4, text(ssd, "format", "VT03"), '\0');
    } else if (name == "defects") {
        const json& df = field(j, "defects");
        int format = number(df, "format", 5);
        unsigned count = static_cast<unsigned>(number(df, "count", 0));
        // Bytes per defect descriptor, 8 for formats 4 and 5 and 4 otherwise. Just the 4-byte
        // header is returned, and its length tells the count: 3 defects in format 5 give 24.
        unsigned per = format == 4 || format == 5 ? 8 : 4;
        out.assign(4, 0);
        out[1] = static_cast<uint8_t>(0x08 | (format & 7));
        put16(&out[2], count * per);
    } else if (name == "ses01" || name == "ses02" || name == "ses0A") {
        if (d.type != "enclosure") return false;
        const json& elements = field(enc, "elements");
        if (name == "ses01") {
            // 8 bytes of page header, then the enclosure descriptor of 4 + 36 bytes; the type
            // headers are appended from offset 48.
            out.assign(8 + 4 + 36, 0);
            out[0] = 0x01;
            out[10] = static_cast<uint8_t>(elements.size());
            out[11] = 36;
            putText(&out[20], 8, vendor);
            putText(&out[28], 16, product);
            putText(&out[44], 4, revision);
            for (const json& e : elements) {
                const json& codes = field(e, "codes");
                // The first code is the overall status and not an element, so codes [1, 1, 5]
                // declare 2 elements.
                uint8_t header[4] = {static_cast<uint8_t>(number(e, "type", 0)),
                                     static_cast<uint8_t>(codes.is_array() && !codes.empty() ? codes.size() - 1 : 0), 0, 0};
                out.insert(out.end(), header, header + 4);
            }
        } else if (name == "ses02") {
            out.assign(8, 0);
            out[0] = 0x02;
            for (const json& e : elements) {
                const json& codes = field(e, "codes");
                if (!codes.is_array() || codes.empty()) {
                    // A type without codes still gets its overall entry. Readers match this page
                    // to the configuration page by counting, and a missing entry would shift each
                    // later status.
                    out.insert(out.end(), 4, 0);
                    continue;
                }
                for (const json& c : codes) {
                    uint8_t el[4] = {static_cast<uint8_t>(c.is_number() ? c.get<int>() & 0x0F : 0), 0, 0, 0};
                    out.insert(out.end(), el, el + 4);
                }
            }
        } else {
            out.assign(8, 0);
            out[0] = 0x0A;
            for (const auto& [bay, address] : field(enc, "bays").items()) {
                int slot = std::atoi(bay.c_str());
                uint64_t a = parseAddress(address);
                const Device* dev = m.device(a);
                uint8_t desc[36] = {};
                desc[0] = 0x16;  // EIP, SAS
                // The length leaves out the first two bytes: 36 - 2 = 34. The 36 are 4 of
                // descriptor header, 4 of SAS header and 28 for a single phy.
                desc[1] = 34;
                desc[3] = static_cast<uint8_t>(slot);
                uint8_t* psp = desc + 4;
                psp[0] = 1;
                psp[3] = static_cast<uint8_t>(slot);
                uint8_t* phy = psp + 4;
                phy[0] = 0x10;
                phy[3] = dev ? targetProtocols(*dev) : 0x08;
                put64(phy + 4, d.address);  // attached: the enclosure's expander side
                put64(phy + 12, a);
                phy[20] = static_cast<uint8_t>(slot);
                out.insert(out.end(), desc, desc + 36);
            }
        }
        // Filled in last, when the variable part is complete. Two bay descriptors make 8 + 72
        // bytes, so the page length is 76.
        put16(&out[2], static_cast<unsigned>(out.size() - 4));
    } else if (name == "carrier") {
        // The slot from CDB byte 2 is looked up as decimal text, so 0x0A finds key "10". A slot
        // without an entry succeeds with 16 zero bytes; shorter lists are padded with zeros and
        // longer ones cut.
        const json& c = field(field(enc, "carriers"), std::to_string(cdb[2]).c_str());
        out.assign(16, 0);
        if (c.is_array())
            for (size_t k = 0; k < c.size() && k < 16; ++k) out[k] = static_cast<uint8_t>(c[k].is_number() ? c[k].get<int>() : 0);
    }
    return true;
}

// Byte 2 of the FIS is the ATA command: 0xEC is IDENTIFY DEVICE and 0x2F READ LOG EXT, whose log
// address is in byte 4. Devices that are not SATA refuse them all.
bool ataCommand(const Device& d, const uint8_t* fis, std::vector<uint8_t>& out) {
    const json& j = *d.j;
    const json& ssd = field(j, "ssd");
    std::string name;
    if (fis[2] == 0xEC) name = "identify";
    else if (fis[2] == 0x2F && fis[4] == 0x00) name = "logdir";
    else if (fis[2] == 0x2F && fis[4] == 0xB6) name = "logB6";
    else return false;
    if (!d.sata || d.fails(name)) return false;
    if (d.raw(name, out)) return true;
    out.assign(512, 0);
    // ATA data are made of little-endian words, the reverse of put16: 7200 (0x1C20) is stored as
    // 20 1C.
    auto word = [&](int w, unsigned v) {
        out[2 * w] = static_cast<uint8_t>(v);
        out[2 * w + 1] = static_cast<uint8_t>(v >> 8);
    };
    if (name == "identify") {
        // Word 217 is the rotation rate, where 1 means a medium that does not rotate.
        word(217, ssd.is_object() ? 1 : static_cast<unsigned>(num64(j, "rpm", 7200)));
    } else if (name == "logdir") {
        word(0, 1);
        // In the log directory, word n is the number of pages of log n, so the entry for 0xB6 is
        // at byte 364.
        if (ssd.is_object() && flag(ssd, "log", true)) word(0xB6, 1);
    } else {
        if (!ssd.is_object() || !flag(ssd, "log", true)) return false;
        if (flag(ssd, "wearOut", false)) out[14] = 0x08;
        put16(&out[18], static_cast<unsigned>(num64(ssd, "powerOnHours", 0)));
        put16(&out[26], static_cast<unsigned>(num64(ssd, "enduranceUsed", 0)));
        putText(&out[64], 4, text(ssd, "format", "VT03"), '\0');
    }
    return true;
}

bool smpFunction(const Model& m, const Device& e, const uint8_t* request, size_t length,
                 std::vector<uint8_t>& response) {
    // A request too short to have a function byte gets 0xFF, which ends in the unknown function
    // answer below.
    const uint8_t function = length > 1 ? request[1] : 0xFF;
    const json& phys = field(*e.j, "phys");
    std::string name;
    int phyIndex = -1;
    if (function == 0x00) name = "reportGeneral";
    else if (function == 0x01) name = "manufacturer";
    else if (function == 0x10 && length > 9) {
        phyIndex = request[9];
        name = "discover";
    } else {
        response = {0x41, function, 0x01, 0};  // unknown function
        return false;
    }
    std::string rawName = phyIndex >= 0 ? "discover" + std::to_string(phyIndex) : name;
    if (e.fails(rawName)) {
        response = {0x41, function, 0x02, 0};
        return false;
    }
    // Bytes given for one phy come before those for all phys. They return at once, so the frame
    // header below is not written over them and they must contain it.
    if (e.raw(rawName, response) || (phyIndex >= 0 && e.raw("discover", response))) return true;
    if (name == "reportGeneral") {
        if (e.type != "expander") return false;
        response.assign(32, 0);
        response[9] = static_cast<uint8_t>(phys.is_array() ? phys.size() : 0);
    } else if (name == "manufacturer") {
        response.assign(64, 0);
        putText(&response[12], 8, text(*e.j, "vendor", "VT"));
        putText(&response[20], 16, text(*e.j, "product"));
        putText(&response[36], 4, text(*e.j, "revision"));
    } else {
        if (!phys.is_array() || phyIndex >= static_cast<int>(phys.size())) {
            // Function result 0x10 tells a caller that counts upwards where the phys end; with 4
            // phys, request 4 is the first to get it.
            response = {0x41, function, 0x10, 0};  // phy does not exist
            return false;
        }
        const json& phy = phys[phyIndex];
        response.assign(56, 0);
        put64(&response[16], e.address);
        response[9] = static_cast<uint8_t>(phyIndex);
        if (phy.is_object() && phy.contains("attached")) {
            uint64_t a = parseAddress(phy["attached"]);
            const Device* dev = m.device(a);
            // An address no device describes is shown as an end device with SSP. A phy without
            // "attached" leaves all these bytes 0, which reads as nothing connected.
            int type = !dev ? 1 : dev->type == "expander" ? (flag(*dev->j, "fanout", false) ? 3 : 2) : 1;
            response[12] = static_cast<uint8_t>(type << 4);
            response[15] = dev ? targetProtocols(*dev) : 0x08;
            put64(&response[24], a);
            if (flag(phy, "virtual", false)) response[43] = 0x80;
        }
    }
    // Written after the branches, because their assign calls clear the whole frame. Function
    // result 0 means accepted.
    response[0] = 0x41;
    response[1] = function;
    response[2] = 0;
    return true;
}

}  // namespace csmisim
