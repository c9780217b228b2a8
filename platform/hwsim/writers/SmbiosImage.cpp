/*
 * Turns the machine's "smbios" section into a binary SMBIOS table with its entry point, and
 * publishes it as a host file or a dump. Builder walks the section and assembles each record in a
 * Structure, whose finished bytes collect in a standard and an OEM group that are joined at the
 * end. The entry point is made after the table because it records the table's length, structure
 * count and largest structure. Bad input raises exceptions from any depth; writeNode and writeDump
 * catch and log them, so a damaged section gives no partial table.
 */
#include "SmbiosImage.h"

#include "hostpath/HostPath.h"
#include "logcore/Logger.h"
#include "hwsim/Machine.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <unistd.h>

namespace hwsim::smbios {
namespace {

// ------------------------------------------------------------------ reading the section
uint64_t jsonNumberOf(const json& v) {
    // Accepts numbers, booleans and numeric texts, and throws for the rest, so a typing error in
    // the section is reported instead of being encoded as 0.
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_number_unsigned()) return v.get<uint64_t>();
    // A negative number wraps to 64 bits: -1 becomes all ones, which a one-byte field later trims
    // to 0xFF.
    if (v.is_number_integer()) return static_cast<uint64_t>(v.get<int64_t>());
    if (v.is_number_float()) return static_cast<uint64_t>(v.get<double>());
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        size_t used = 0;
        // Base 0 also reads a leading zero as octal: "010" gives 8. stoull itself throws on a text
        // without digits or one too large for 64 bits.
        uint64_t r = std::stoull(s, &used, 0);  // "0x..." or decimal
        // The whole text has to be a number, so "12kB" is refused rather than read as 12.
        if (used != s.size()) throw std::runtime_error("not a number: " + s);
        return r;
    }
    throw std::runtime_error("not a number: " + v.dump());
}

// A missing key or null gives the fallback; a present value of the wrong kind throws.
uint64_t num(const json& o, const char* key, uint64_t fallback) {
    if (!o.is_object()) return fallback;
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return fallback;
    return jsonNumberOf(*it);
}

// Unlike num(), a value of the wrong kind is not an error here: it reads as empty and ends up as
// string reference 0.
std::string text(const json& o, const char* key) {
    if (!o.is_object()) return {};
    auto it = o.find(key);
    if (it == o.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

// The contains() test has to come before o[key], as a const json must not be indexed with a
// missing key.
bool has(const json& o, const char* key) { return o.is_object() && o.contains(key) && !o[key].is_null(); }

// An object or a list of objects, always as a list.
json list(const json& section, const char* key) {
    if (!has(section, key)) return json::array();
    const json& v = section[key];
    // Returns a copy, so callers may loop over the result while the section stays unchanged.
    return v.is_array() ? v : json::array({v});
}

// "aa bb:cc-dd" -> bytes.
std::vector<uint8_t> hexBytes(const std::string& s) {
    std::string digits;
    for (char c : s) {
        if (isxdigit(static_cast<unsigned char>(c)))
            digits += c;
        else if (c != ' ' && c != ':' && c != '-')
            throw std::runtime_error("bad hex text: " + s);
    }
    // Separators are dropped before pairing and may stand anywhere, so only the total digit count
    // matters.
    if (digits.size() % 2) throw std::runtime_error("odd hex text: " + s);
    std::vector<uint8_t> out;
    for (size_t i = 0; i < digits.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
    return out;
}

// A UUID text in the SMBIOS 2.6+ byte order: the first three fields little-endian.
std::vector<uint8_t> uuidBytes(const std::string& s) {
    // No UUID is encoded as sixteen zero bytes.
    if (s.empty()) return std::vector<uint8_t>(16, 0);
    std::vector<uint8_t> b = hexBytes(s);
    if (b.size() != 16) throw std::runtime_error("bad UUID: " + s);
    // "00112233-4455-6677-8899-aabbccddeeff" becomes 33 22 11 00 55 44 77 66 and then 88 99 aa ...
    // unchanged.
    std::reverse(b.begin(), b.begin() + 4);
    std::reverse(b.begin() + 4, b.begin() + 6);
    std::reverse(b.begin() + 6, b.begin() + 8);
    return b;
}

// ------------------------------------------------------------------ one structure
class Structure {
public:
    // Starts with the four-byte header: type, length, handle low byte, handle high byte. The
    // length stays 0 until finish() knows it.
    Structure(uint8_t type, uint16_t handle) : b_{type, 0, static_cast<uint8_t>(handle), static_cast<uint8_t>(handle >> 8)} {}

    uint16_t handle() const { return static_cast<uint16_t>(b_[2] | (b_[3] << 8)); }
    // Keeps the low 8 bits and silently drops the rest. The wider writers build on it low part
    // first, which gives little-endian order: u16(0xF000) appends 00 F0.
    Structure& u8(uint64_t v) { b_.push_back(static_cast<uint8_t>(v)); return *this; }
    Structure& u16(uint64_t v) { return u8(v).u8(v >> 8); }
    Structure& u32(uint64_t v) { return u16(v).u16(v >> 16); }
    Structure& u64(uint64_t v) { return u32(v).u32(v >> 32); }
    Structure& bytes(const std::vector<uint8_t>& v) { b_.insert(b_.end(), v.begin(), v.end()); return *this; }
    // Fills with zeros up to an offset counted from the start of the header, so padTo(10).u8(x)
    // puts x at offset 10. An area that is already longer is left alone.
    Structure& padTo(size_t formattedLength) {
        while (b_.size() < formattedLength) b_.push_back(0);
        return *this;
    }
    // A string reference: 0 for an empty text, else the text's number in the string set.
    Structure& str(const std::string& s) { return u8(addString(s)); }
    // Numbers start at 1 in order of arrival, and equal texts are stored twice. The order of str()
    // calls therefore fixes the order of the string set.
    uint8_t addString(std::string s) {
        // A NUL ends a text in the string set, so anything behind one would be read as a further
        // string and shift the numbers.
        s = s.substr(0, s.find('\0'));
        if (s.empty()) return 0;
        // References are single bytes with 0 reserved for no text, which leaves 1 to 255.
        if (strings_.size() >= 255) throw std::runtime_error("more than 255 strings in one structure");
        strings_.push_back(s);
        return static_cast<uint8_t>(strings_.size());
    }

    // Returns the formatted area followed by the string set. The object itself is not changed, so
    // handle() still works afterwards for records that refer to this one.
    std::vector<uint8_t> finish() const {
        // The length is a single byte in the header and covers the formatted area without the
        // strings.
        if (b_.size() > 255) throw std::runtime_error("formatted area over 255 bytes");
        std::vector<uint8_t> out = b_;
        out[1] = static_cast<uint8_t>(out.size());
        for (const std::string& s : strings_) {
            out.insert(out.end(), s.begin(), s.end());
            out.push_back(0);
        }
        // A structure ends in two zero bytes. With strings, the last text's own terminator is the
        // first of them; without, both have to be added here.
        if (strings_.empty()) out.push_back(0);
        out.push_back(0);
        return out;
    }

private:
    std::vector<uint8_t> b_;
    std::vector<std::string> strings_;
};

// ------------------------------------------------------------------ the table
class Builder {
public:
    // Keeps a reference, so the section has to outlive the builder.
    explicit Builder(const json& section) : s_(section) {}

    // Meant for one call per object, since neither the groups nor the handle counters are reset.
    // The order of the steps sets the order within each group and the automatic handles.
    Table build() {
        bios();
        system();
        baseboard();
        chassis();
        processors();
        slots();
        oemStrings();
        memory();
        powerSupplies();
        oemRecords();
        raw();

        Table t;
        Group all = standard_;
        all.insert(all.end(), oem_.begin(), oem_.end());
        // The type 127 record marks the end of the table and has to come last. Its handle is
        // 0x7F00 unless a raw record of that type took the first index.
        all.push_back(Structure(127, handleFor(127, json())).finish());
        for (const auto& st : all) {
            // The size counted here includes the string set.
            t.maxStructureSize = static_cast<uint16_t>(std::max<size_t>(t.maxStructureSize, st.size()));
            t.bytes.insert(t.bytes.end(), st.begin(), st.end());
            ++t.structureCount;
        }
        // The entry point stores the table length in 16 bits.
        if (t.bytes.size() > 0xFFFF) throw std::runtime_error("structure table over 65535 bytes");
        return t;
    }

private:
    using Group = std::vector<std::vector<uint8_t>>;

    // Gives the item's own handle or else type << 8 | index: the third record of type 17 gets
    // 0x1102. An item with its own handle still uses up an index, and handles are not checked for
    // duplicates.
    uint16_t handleFor(int type, const json& item) {
        int index = counters_[type]++;
        if (has(item, "handle")) return static_cast<uint16_t>(num(item, "handle", 0));
        // The index has one byte; a larger one would run into the handles of the next type.
        if (index > 0xFF) throw std::runtime_error("more than 256 structures of type " + std::to_string(type));
        return static_cast<uint16_t>((type << 8) | index);
    }
    static void add(Group& g, const Structure& st) { g.push_back(st.finish()); }
    void bios() {
        if (!has(s_, "bios")) return;
        const json& b = s_["bios"];
        uint64_t romKB = num(b, "romSizeKB", 8192);
        Structure st(0, handleFor(0, b));
        st.str(text(b, "vendor")).str(text(b, "version")).u16(num(b, "startingSegment", 0xF000)).str(text(b, "releaseDate"));
        // The ROM size is stored as the number of 64 KB blocks minus one: 8192 KB gives 128 - 1 =
        // 127. The clamp keeps sizes below 64 KB at 0 instead of wrapping, and sizes above 16384
        // KB at 255.
        st.u8(std::clamp<uint64_t>(romKB / 64, 1, 256) - 1).u64(num(b, "characteristics", 0x08));
        st.u8(num(b, "extension1", 0)).u8(num(b, "extension2", 0));
        st.u8(num(b, "biosMajorRelease", 0xFF)).u8(num(b, "biosMinorRelease", 0xFF));
        st.u8(num(b, "ecMajorRelease", 0xFF)).u8(num(b, "ecMinorRelease", 0xFF));
        add(standard_, st);
    }

    void system() {
        if (!has(s_, "system")) return;
        const json& y = s_["system"];
        Structure st(1, handleFor(1, y));
        st.str(text(y, "manufacturer")).str(text(y, "productName")).str(text(y, "version")).str(text(y, "serialNumber"));
        st.bytes(uuidBytes(text(y, "uuid"))).u8(num(y, "wakeupType", 6)).str(text(y, "sku")).str(text(y, "family"));
        add(standard_, st);
    }

    // The baseboard is written before the chassis, so the chassis handle is worked out ahead of
    // time. 0x0300 has to match what handleFor() gives the first record of type 3; 0xFFFF means
    // there is no chassis.
    uint16_t firstChassisHandle() const {
        json c = list(s_, "chassis");
        if (c.empty()) return 0xFFFF;
        return has(c[0], "handle") ? static_cast<uint16_t>(num(c[0], "handle", 0)) : 0x0300;
    }

    void baseboard() {
        if (!has(s_, "baseboard")) return;
        const json& b = s_["baseboard"];
        Structure st(2, handleFor(2, b));
        st.str(text(b, "manufacturer")).str(text(b, "productName")).str(text(b, "version")).str(text(b, "serialNumber"));
        st.str(text(b, "assetTag")).u8(num(b, "featureFlags", 0x09)).str(text(b, "locationInChassis"));
        // The last byte is the count of contained objects; with 0, no handles follow.
        st.u16(firstChassisHandle()).u8(num(b, "boardType", 10)).u8(0);
        add(standard_, st);
    }

    void chassis() {
        for (const json& c : list(s_, "chassis")) {
            Structure st(3, handleFor(3, c));
            // The lock is bit 7 above the seven-bit type: type 23 (0x17) with a lock gives 0x97.
            st.str(text(c, "manufacturer")).u8((num(c, "type", 23) & 0x7F) | (num(c, "lock", 0) ? 0x80 : 0));
            st.str(text(c, "version")).str(text(c, "serialNumber")).str(text(c, "assetTag"));
            st.u8(num(c, "bootUpState", 3)).u8(num(c, "powerSupplyState", 3)).u8(num(c, "thermalState", 3));
            st.u8(num(c, "securityState", 3)).u32(num(c, "oemInformation", 0)).u8(num(c, "height", 0));
            // The two zero bytes are the count and size of contained elements, so the SKU
            // reference follows directly.
            st.u8(num(c, "powerCords", 0)).u8(0).u8(0).str(text(c, "sku"));
            add(standard_, st);
        }
    }

    // Sizes up to 32767 KB are stored as they are. Larger ones set bit 15 and count 64 KB units:
    // 49152 KB gives 768 units, stored as 0x8300. A remainder below 64 KB is lost.
    static uint16_t cacheSizeWord(uint64_t kb) {
        if (kb <= 0x7FFF) return static_cast<uint16_t>(kb);
        return static_cast<uint16_t>(0x8000 | std::min<uint64_t>(kb / 64, 0x7FFF));
    }

    // Writes one cache record and returns its handle for the processor that owns it.
    uint16_t cache(const json& c) {
        uint64_t level = num(c, "level", 1);
        // The level is stored minus one, and level 0 is kept from wrapping. With the defaults,
        // level 2 gives 1 | 0x80 (enabled) | 0x100 (mode) = 0x181.
        uint64_t config = ((level ? level - 1 : 0) & 0x07) | (num(c, "socketed", 0) ? 0x08 : 0) |
                          ((num(c, "location", 0) & 0x03) << 5) | (num(c, "enabled", 1) ? 0x80 : 0) |
                          ((num(c, "operationalMode", 1) & 0x03) << 8);
        Structure st(7, handleFor(7, c));
        st.str(text(c, "socket")).u16(config).u16(cacheSizeWord(num(c, "maxSizeKB", 0)));
        st.u16(cacheSizeWord(num(c, "installedSizeKB", num(c, "maxSizeKB", 0))));
        st.u16(num(c, "supportedSramType", 0x02)).u16(num(c, "currentSramType", 0x02)).u8(num(c, "speed", 0));
        st.u8(num(c, "errorCorrection", 5)).u8(num(c, "systemCacheType", 5)).u8(num(c, "associativity", 2));
        add(standard_, st);
        return st.handle();
    }

    void processors() {
        for (const json& p : list(s_, "processors")) {
            // 0xFFFF says that the processor has no cache of that level.
            uint16_t cacheHandle[3] = {0xFFFF, 0xFFFF, 0xFFFF};
            for (const json& c : list(p, "caches")) {
                // Caches are written before their processor because its record holds their
                // handles.
                uint16_t h = cache(c);
                uint64_t level = num(c, "level", 1);
                // A cache of another level still gets its record, but the processor does not refer
                // to it. If a level is given twice, the later one is referenced.
                if (level >= 1 && level <= 3) cacheHandle[level - 1] = h;
            }
            Structure st(4, handleFor(4, p));
            std::vector<uint8_t> id = hexBytes(text(p, "id"));
            // The ID field is exactly 8 bytes: shorter input is padded with zeros, longer input
            // cut.
            id.resize(8, 0);
            st.str(text(p, "socket")).u8(num(p, "type", 3)).u8(num(p, "family", 0xB3)).str(text(p, "manufacturer"));
            st.bytes(id).str(text(p, "version")).u8(num(p, "voltage", 0)).u16(num(p, "externalClock", 0));
            st.u16(num(p, "maxSpeed", 0)).u16(num(p, "currentSpeed", 0));
            // Bit 6 says the socket is populated and the low three bits hold the status, so the
            // defaults give 0x41.
            st.u8((num(p, "populated", 1) ? 0x40 : 0) | (num(p, "status", 1) & 0x07)).u8(num(p, "upgrade", 2));
            st.u16(cacheHandle[0]).u16(cacheHandle[1]).u16(cacheHandle[2]);
            st.str(text(p, "serialNumber")).str(text(p, "assetTag")).str(text(p, "partNumber"));
            st.u8(num(p, "coreCount", 0)).u8(num(p, "coreEnabled", num(p, "coreCount", 0)));
            st.u8(num(p, "threadCount", 0)).u16(num(p, "characteristics", 0x04)).u16(num(p, "family2", num(p, "family", 0xB3)));
            add(standard_, st);
            if (has(p, "cpuInfo")) {
                const json& i = p["cpuInfo"];
                // The extra record names its processor by handle, which is why it is made after
                // that one. It goes to the OEM group and so lands behind the standard records.
                Structure o(197, handleFor(197, i));
                o.u16(st.handle()).u8(num(i, "apicId", 0)).u8(num(i, "oemStatus", 0)).u8(num(i, "slot", 0));
                o.u8(num(i, "socket", 0)).u16(num(i, "maxWattage", 0));
                add(oem_, o);
            }
        }
    }

    void slots() {
        for (const json& sl : list(s_, "systemSlots")) {
            // A given devfn wins over device and function. Device 0x1C, function 2 packs to 0xE0 |
            // 2 = 0xE2; with neither given, the defaults pack to 0xFF, like the default bus.
            uint64_t devfn = has(sl, "devfn") ? num(sl, "devfn", 0xFF)
                                              : ((num(sl, "device", 0x1F) & 0x1F) << 3) | (num(sl, "function", 7) & 0x07);
            Structure st(9, handleFor(9, sl));
            st.str(text(sl, "designation")).u8(num(sl, "type", 0xB6)).u8(num(sl, "dataBusWidth", 0x0D));
            st.u8(num(sl, "currentUsage", 3)).u8(num(sl, "length", 4)).u16(num(sl, "id", 0));
            st.u8(num(sl, "characteristics1", 0x04)).u8(num(sl, "characteristics2", 0x01));
            st.u16(num(sl, "segment", 0)).u8(num(sl, "bus", 0xFF)).u8(devfn);
            add(standard_, st);
        }
    }

    void oemStrings() {
        if (!has(s_, "oemStrings")) return;
        const json& strings = s_["oemStrings"];
        Structure st(11, handleFor(11, json()));
        st.u8(strings.size());
        // The strings have no reference bytes of their own in this record. An entry that is not a
        // text throws and fails the whole table.
        for (const json& v : strings) st.addString(v.get<std::string>());
        add(standard_, st);
    }

    // Works in two passes: first the arrays with their devices, then the address ranges. The
    // second pass needs the handles and sizes that the first one collects.
    void memory() {
        struct Mapped {
            uint16_t deviceHandle;
            // Position in arrayHandles, not a handle; it also indexes arrayMapped, arrayStart and
            // next.
            uint16_t arrayIndex;
            uint64_t sizeKB;
        };
        std::vector<uint16_t> arrayHandles;
        std::vector<Mapped> populated;
        Group oemDimms;
        for (const json& a : list(s_, "memoryArrays")) {
            json devices = list(a, "devices");
            Structure st(16, handleFor(16, a));
            uint64_t maxKB = num(a, "maxCapacityKB", 0);
            st.u8(num(a, "location", 3)).u8(num(a, "use", 3)).u8(num(a, "errorCorrection", 6));
            // The 32-bit capacity field serves below 0x80000000 KB (2 TB). From there on it holds
            // just that marker, and the 64-bit field gives the size in bytes: 4 TB is stored as
            // 0x40000000000.
            st.u32(maxKB >= 0x80000000ull ? 0x80000000ull : maxKB).u16(0xFFFE).u16(num(a, "slots", devices.size()));
            st.u64(maxKB >= 0x80000000ull ? maxKB * 1024 : 0);
            add(standard_, st);
            arrayHandles.push_back(st.handle());

            for (const json& d : devices) {
                uint64_t mb = num(d, "sizeMB", 0);
                // Size 0 describes an empty socket: the device record is still written, with other
                // defaults, but it takes no part in the address ranges.
                bool present = mb != 0;
                Structure md(17, handleFor(17, d));
                md.u16(st.handle()).u16(0xFFFE).u16(num(d, "totalWidth", present ? 72 : 0xFFFF));
                // The size word stops at 0x7FFF; from there on the 32-bit field written below
                // carries the size. A module of 65536 MB gives 0x7FFF here and 65536 there, one of
                // 16384 MB gives 16384 here and 0 there.
                md.u16(num(d, "dataWidth", present ? 64 : 0xFFFF)).u16(mb >= 0x7FFF ? 0x7FFF : mb);
                md.u8(num(d, "formFactor", 9)).u8(num(d, "deviceSet", 0)).str(text(d, "locator")).str(text(d, "bank"));
                md.u8(num(d, "type", present ? 26 : 2)).u16(num(d, "typeDetail", present ? 0x2080 : 0x0004));
                md.u16(num(d, "speed", 0)).str(text(d, "manufacturer")).str(text(d, "serialNumber"));
                md.str(text(d, "assetTag")).str(text(d, "partNumber")).u8(num(d, "rank", 0) & 0x0F);
                md.u32(mb >= 0x7FFF ? mb : 0).u16(num(d, "configuredSpeed", 0)).u16(num(d, "minimumVoltage", 0));
                md.u16(num(d, "maximumVoltage", 0)).u16(num(d, "configuredVoltage", 0));
                add(standard_, md);
                // The current array was pushed just before this loop, so its index is the size
                // minus one.
                if (present) populated.push_back({md.handle(), static_cast<uint16_t>(arrayHandles.size() - 1), mb * 1024});

                if (has(d, "dimmLocation")) {
                    const json& l = d["dimmLocation"];
                    Structure o(202, handleFor(202, l));
                    o.u16(md.handle()).u8(num(l, "board", 0xFF)).u8(num(l, "dimm", 0)).u8(num(l, "processor", 0));
                    add(oemDimms, o);
                }
                if (has(d, "dimmAttributes")) {
                    const json& t = d["dimmAttributes"];
                    Structure o(232, handleFor(232, t));
                    o.u16(md.handle()).u8(num(t, "flags", 0)).u8(0).u8(0).u8(0);
                    o.u16(num(t, "minimumVoltage", 0)).u16(num(t, "configuredVoltage", 0));
                    add(oemDimms, o);
                }
            }
        }
        // Address ranges follow the arrays in order; each array maps the sum of its modules.
        uint64_t startKB = 0;
        // Stays 0xFFFF for an array without modules.
        std::vector<uint16_t> arrayMapped(arrayHandles.size(), 0xFFFF);
        std::vector<uint64_t> arrayStart(arrayHandles.size(), 0);
        for (size_t i = 0; i < arrayHandles.size(); ++i) {
            uint64_t kb = 0, count = 0;
            for (const Mapped& m : populated)
                if (m.arrayIndex == i) kb += m.sizeKB, ++count;
            // An array without modules gets no range; its end address would otherwise lie before
            // its start.
            if (kb == 0) continue;
            Structure st(19, handleFor(19, json()));
            // Range ends are inclusive, hence the minus one. An array with two modules of 16384 MB
            // covers KB 0 to 33554431, and the next populated array starts at 33554432.
            addRange(st, startKB, startKB + kb - 1);
            st.u16(arrayHandles[i]).u8(count);
            addExtRange(st, startKB, startKB + kb - 1);
            add(standard_, st);
            arrayMapped[i] = st.handle();
            arrayStart[i] = startKB;
            startKB += kb;
        }
        // A cursor for each array, starting at the array's first address. The modules lie end to
        // end behind it in the order they were listed.
        std::vector<uint64_t> next = arrayStart;
        for (const Mapped& m : populated) {
            // Two modules of 16384 MB in the first array get KB 0 to 16777215 and 16777216 to
            // 33554431, which together fill the array's range.
            uint64_t from = next[m.arrayIndex], to = from + m.sizeKB - 1;
            next[m.arrayIndex] += m.sizeKB;
            Structure st(20, handleFor(20, json()));
            addRange(st, from, to);
            st.u16(m.deviceHandle).u16(arrayMapped[m.arrayIndex]).u8(0xFF).u8(1).u8(1);
            addExtRange(st, from, to);
            add(standard_, st);
        }
        // Joins the OEM records of the modules to the group that follows all standard records.
        oem_.insert(oem_.end(), oemDimms.begin(), oemDimms.end());
    }

    // 32-bit KB range, or all ones when the range needs the 64-bit byte fields.
    static bool needsExt(uint64_t toKB) { return toKB >= 0xFFFFFFFFull; }
    static void addRange(Structure& st, uint64_t fromKB, uint64_t toKB) {
        bool ext = needsExt(toKB);
        // Start and end switch together: if the end does not fit, the start is written as all ones
        // too, even if it would fit.
        st.u32(ext ? 0xFFFFFFFF : fromKB).u32(ext ? 0xFFFFFFFF : toKB);
    }
    static void addExtRange(Structure& st, uint64_t fromKB, uint64_t toKB) {
        bool ext = needsExt(toKB);
        // Converts KB to bytes. The end is the last byte of its last KB, hence the added 1023: KB
        // 0xFFFFFFFF ends at byte 0x3FFFFFFFFFF. Both fields stay 0 while the narrow ones serve.
        st.u64(ext ? fromKB * 1024 : 0).u64(ext ? toKB * 1024 + 1023 : 0);
    }

    void powerSupplies() {
        for (const json& p : list(s_, "powerSupplies")) {
            Structure st(39, handleFor(39, p));
            st.u8(num(p, "group", 1)).str(text(p, "location")).str(text(p, "deviceName")).str(text(p, "manufacturer"));
            st.str(text(p, "serialNumber")).str(text(p, "assetTag")).str(text(p, "modelPartNumber"));
            st.str(text(p, "revision")).u16(num(p, "maxPowerW", 0x8000)).u16(num(p, "characteristics", 0));
            // Three handles of related probe and cooling records, all set to none.
            st.u16(0xFFFF).u16(0xFFFF).u16(0xFFFF);
            add(standard_, st);
            if (has(p, "fru")) {
                const json& f = p["fru"];
                Structure o(230, handleFor(230, f));
                o.u16(st.handle()).str(text(f, "manufacturer")).str(text(f, "revision"));
                o.u8(num(f, "accessMethod", 1)).u8(num(f, "bus", 0)).u8(num(f, "address", 0));
                add(oem_, o);
            }
        }
    }

    // Each key of "oem" yields its own record type, independent of the others. The order of these
    // blocks, not that of the JSON keys, decides the order in the table.
    void oemRecords() {
        if (!has(s_, "oem")) return;
        const json& o = s_["oem"];
        if (has(o, "redundantRom")) {
            const json& r = o["redundantRom"];
            Structure st(193, handleFor(193, r));
            st.u8(num(r, "available", 1)).str(text(r, "releaseDate")).str(text(r, "bootBlockDate")).u8(0).u8(0);
            st.str(text(r, "firmwareVersion"));
            add(oem_, st);
        }
        if (has(o, "serverSystemId")) {
            Structure st(195, handleFor(195, json()));
            st.str(o["serverSystemId"].get<std::string>());
            add(oem_, st);
        }
        if (has(o, "corvaneSystemInfo")) {
            const json& c = o["corvaneSystemInfo"];
            Structure st(196, handleFor(196, c));
            // The header takes offsets 0 to 3, so this leaves six zero bytes and puts the
            // indicator at offset 10.
            st.padTo(10).u8(num(c, "bootModeIndicator", 0));
            add(oem_, st);
        }
        if (has(o, "rackLocation")) {
            const json& r = o["rackLocation"];
            Structure st(204, handleFor(204, r));
            st.str(text(r, "rackName")).str(text(r, "enclosureName")).str(text(r, "enclosureModel"));
            st.str(text(r, "enclosureSystemBay")).u8(num(r, "bayQuantity", 0)).u8(num(r, "baysConsumed", 0));
            st.str(text(r, "enclosureSerialNumber")).str(text(r, "bmcIpAddress"));
            add(oem_, st);
        }
        if (has(o, "macInfo")) {
            Structure st(209, handleFor(209, json()));
            // Each entry takes eight bytes: port, function and the six-byte address. At most 31
            // fit, as 4 + 31 * 8 = 252; one more makes finish() throw.
            for (const json& m : o["macInfo"]) {
                std::vector<uint8_t> mac = hexBytes(text(m, "mac"));
                if (mac.size() != 6) throw std::runtime_error("bad MAC address: " + text(m, "mac"));
                st.u8(num(m, "port", 0)).u8(num(m, "function", 0)).bytes(mac);
            }
            add(oem_, st);
        }
        if (has(o, "cru64")) {
            const json& c = o["cru64"];
            std::string sig = text(c, "signature");
            if (sig.empty()) sig = "$CRU";
            // The signature field is four bytes wide, so a shorter text is filled with zeros and a
            // longer one cut.
            sig.resize(4, '\0');
            Structure st(212, handleFor(212, c));
            st.bytes(std::vector<uint8_t>(sig.begin(), sig.end())).u64(num(c, "physAddress", 0));
            st.u32(num(c, "physLength", 0)).u32(num(c, "physOffset", 0));
            add(oem_, st);
        }
        for (const json& v : list(o, "versionIndicators")) {
            Structure st(216, handleFor(216, v));
            st.u16(num(v, "firmwareType", 0)).u8(num(v, "firmwareId", 0)).str(text(v, "versionString"));
            st.u8(num(v, "format", 0));
            if (has(v, "words")) {
                for (const json& w : v["words"]) st.u16(jsonNumberOf(w));
                // The data starts at offset 9, so four words end at 17, where the build byte
                // belongs. Fewer words are filled up with zeros; a fifth would push the build byte
                // back.
                st.padTo(17).u8(num(v, "build", 0));
            } else {
                // Without "words", the data is taken byte by byte from a hex text.
                st.bytes(hexBytes(text(v, "data")));
            }
            st.padTo(23);
            add(oem_, st);
        }
        if (has(o, "featureSupport")) {
            const json& f = o["featureSupport"];
            Structure st(219, handleFor(219, f));
            // Puts one byte at offset 16 and fills the record up to 20 bytes.
            st.padTo(16).u8(num(f, "iCRU", 0)).padTo(20);
            add(oem_, st);
        }
        if (has(o, "bladePortMap")) {
            const json& b = o["bladePortMap"];
            Structure st(222, handleFor(222, b));
            st.u16(num(b, "tableVersion", 0));
            for (const json& c : list(b, "connectors")) {
                std::vector<uint8_t> entry = hexBytes(c.get<std::string>());
                // Each connector entry has a fixed 16 bytes. Behind the 6 bytes before them, 15
                // entries fit into the length limit of 255.
                entry.resize(16, 0);
                st.bytes(entry);
            }
            add(oem_, st);
        }
        if (has(o, "tpmStatus")) {
            const json& t = o["tpmStatus"];
            Structure st(224, handleFor(224, t));
            st.u8(num(t, "status", 0));
            add(oem_, st);
        }
        if (has(o, "virtualId")) {
            const json& v = o["virtualId"];
            Structure st(226, handleFor(226, v));
            st.bytes(uuidBytes(text(v, "uuid"))).str(text(v, "serialNumber"));
            add(oem_, st);
        }
        for (const json& d : list(o, "i2cDevices")) {
            Structure st(234, handleFor(234, d));
            st.u8(num(d, "bus", 0)).u8(num(d, "address", 0)).u8(num(d, "megacellVersion", 0)).u8(num(d, "deviceType", 0));
            // The four bytes above end at offset 8; the gap up to 14 is zero, and the record is 16
            // bytes long.
            st.padTo(14).u8(num(d, "info", 0)).padTo(16);
            add(oem_, st);
        }
    }

    // Structures given byte by byte (kinds this writer does not model, and damaged records).
    void raw() {
        for (const json& r : list(s_, "raw")) {
            int type = static_cast<int>(num(r, "type", 0) & 0xFF);
            // Shares the counters of the modelled types: a raw record of type 17 after three
            // modules gets 0x1103, unless it brings its own handle.
            Structure st(static_cast<uint8_t>(type), handleFor(type, r));
            // The bytes follow the generated header, so they must not include type, length or
            // handle. String references among them are plain numbers that have to match the order
            // of "strings", counting from 1.
            st.bytes(hexBytes(text(r, "bytes")));
            for (const json& v : list(r, "strings")) st.addString(v.get<std::string>());
            add(oem_, st);
        }
    }

    const json& s_;
    // Next index for each type; operator[] starts a new type at 0.
    std::map<int, int> counters_;
    Group standard_;
    Group oem_;
};

const HostFileWriter smbiosWriter("smbios", writeNode);

}  // namespace

uint64_t jsonNumber(const json& value) { return jsonNumberOf(value); }

Table encodeTable(const json& section) { return Builder(section).build(); }

// Builds the entry point in front of a finished table. tableAddress is recorded as given; where
// the table bytes really go is up to the caller.
std::vector<uint8_t> entryPoint(const json& section, const Table& table, uint32_t tableAddress) {
    unsigned major = 2, minor = 8;
    std::string v = text(section, "version");
    // Both numbers are required when a version is given: "3" alone throws, and an empty text keeps
    // 2.8.
    if (!v.empty() && sscanf(v.c_str(), "%u.%u", &major, &minor) != 2) throw std::runtime_error("bad version: " + v);
    std::vector<uint8_t> ep(kEntryPointSize, 0);
    auto put16 = [&](size_t at, uint32_t x) { ep[at] = static_cast<uint8_t>(x); ep[at + 1] = static_cast<uint8_t>(x >> 8); };
    std::copy_n("_SM_", 4, ep.begin());
    ep[5] = static_cast<uint8_t>(kEntryPointSize);
    ep[6] = static_cast<uint8_t>(major);
    ep[7] = static_cast<uint8_t>(minor);
    put16(8, table.maxStructureSize);
    std::copy_n("_DMI_", 5, ep.begin() + 16);
    put16(22, static_cast<uint32_t>(table.bytes.size()));
    // The 32-bit address is written as two halves, low one first: 0x000EA000 becomes 00 A0 0E 00.
    put16(24, tableAddress);
    put16(26, tableAddress >> 16);
    put16(28, table.structureCount);
    // The version again in one byte, a digit in each half: 2.8 gives 0x28.
    ep[30] = static_cast<uint8_t>(((major & 0x0F) << 4) | (minor & 0x0F));
    auto sum = [&](size_t from, size_t n) {
        uint8_t s = 0;
        for (size_t i = from; i < from + n; ++i) s = static_cast<uint8_t>(s + ep[i]);
        return s;
    };
    // The checksum makes its range add up to 0 modulo 256. The inner one, over the 15 bytes from
    // "_DMI_" on, has to be set first, since the outer one covers it too. Both bytes are still 0
    // while their own range is summed.
    ep[21] = static_cast<uint8_t>(-sum(16, 15));
    ep[4] = static_cast<uint8_t>(-sum(0, kEntryPointSize));
    return ep;
}

std::vector<uint8_t> encodeNode(const json& section) {
    Table t = encodeTable(section);
    std::vector<uint8_t> out = entryPoint(section, t, static_cast<uint32_t>(num(section, "tableAddress", 0x000EA000)));
    // The table follows the entry point directly, whatever address the entry point names.
    out.insert(out.end(), t.bytes.begin(), t.bytes.end());
    return out;
}

std::vector<uint8_t> encodeDump(const json& section) {
    Table t = encodeTable(section);
    // In a dump the recorded address is the table's offset in the file, so it has to agree with
    // the padding below.
    std::vector<uint8_t> out = entryPoint(section, t, kDumpTableOffset);
    out.resize(kDumpTableOffset, 0);
    out.insert(out.end(), t.bytes.begin(), t.bytes.end());
    return out;
}

void writeNode(const json& machine) {
    const std::string path = ORN::hostPath(kNodePath);
    std::vector<uint8_t> node;
    try {
        const json* section = machine.is_object() && machine.contains("smbios") ? &machine["smbios"] : nullptr;
        // A missing or empty section, or "present" given as 0 or false, means a machine without a
        // table, and an older node is removed.
        if (!section || !section->is_object() || section->empty() || !num(*section, "present", 1)) {
            removeFile(path);
            return;
        }
        // The image is complete in memory before anything is written, so an encoding error cannot
        // leave half a node behind.
        node = encodeNode(*section);
    } catch (const WriteError&) {
        throw;
    } catch (const std::exception& e) {
        // The machine has no table that could be published: none is.
        Logger("hwsim:smbios").error("cannot write the SMBIOS node: %s", e.what());
        removeFile(path);
        return;
    }
    // Outside the try block, so a failed write goes to the caller and is not taken for a bad
    // section.
    writeFileAtomically(path, std::string(node.begin(), node.end()));
}

bool writeDump(const json& section, const std::string& file) {
    try {
        // Encoding comes before opening: a bad section leaves an existing file untouched, because
        // opening is what empties it.
        std::vector<uint8_t> bytes = encodeDump(section);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out);
    } catch (const std::exception& e) {
        Logger("hwsim:smbios").error("cannot write the SMBIOS dump %s: %s", file.c_str(), e.what());
        return false;
    }
}

}  // namespace hwsim::smbios
