// Parsing the machine's "raid" section into the simulated controllers.
#include "Model.h"

#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>
#include <type_traits>
#include <mutex>

namespace ctlrcmd::model {
namespace {

// Typed reads of one object's keys; a key of the wrong type is noted and its default taken.
class Keys {
public:
    // A missing, null or wrongly typed object leaves _object null, and the reads then give their
    // fallbacks; just the wrong type is noted. The object and the error list are borrowed, so both
    // must outlive the reader and those made from it by sub().
    Keys(const json* object, std::string where, std::vector<std::string>& errors)
        : _object(object && object->is_object() ? object : nullptr), _where(std::move(where)), _errors(errors) {
        if (object && !object->is_null() && !object->is_object()) wrong("", "an object");
    }

    // A key set to null counts as absent here, and so in the typed reads built on this. Where null
    // has a meaning of its own, isNull() must be asked first.
    const json* find(const char* key) const {
        if (!_object) return nullptr;
        auto it = _object->find(key);
        if (it == _object->end() || it->is_null()) return nullptr;
        return &*it;
    }
    bool has(const char* key) const { return find(key) != nullptr; }
    bool isNull(const char* key) const {
        if (!_object) return false;
        auto it = _object->find(key);
        return it != _object->end() && it->is_null();
    }

    template <class T>
    T integer(const char* key, T fallback) const {
        const json* v = find(key);
        if (!v) return fallback;
        long long n = 0;
        if (!toInteger(*v, n)) {
            wrong(key, "an integer in range");
            return fallback;
        }
        // The range test is split by sign so that signed and unsigned limits are never compared
        // directly. A negative number needs a signed T: for uint8_t, both -1 and 300 are noted and
        // give the fallback, instead of wrapping to 255 and 44.
        const bool inRange = n < 0 ? std::is_signed_v<T> && n >= static_cast<long long>(std::numeric_limits<T>::min())
                                   : static_cast<unsigned long long>(n) <=
                                         static_cast<unsigned long long>(std::numeric_limits<T>::max());
        if (!inRange) {
            wrong(key, "an integer in range");
            return fallback;
        }
        return static_cast<T>(n);
    }
    bool boolean(const char* key, bool fallback) const {
        const json* v = find(key);
        if (!v) return fallback;
        if (!v->is_boolean()) {
            wrong(key, "true or false");
            return fallback;
        }
        return v->get<bool>();
    }
    std::string text(const char* key, const std::string& fallback) const {
        const json* v = find(key);
        if (!v) return fallback;
        if (!v->is_string()) {
            wrong(key, "a text");
            return fallback;
        }
        return v->get<std::string>();
    }
    // One of the given texts; its index, or the fallback.
    int choice(const char* key, std::initializer_list<const char*> names, int fallback) const {
        const json* v = find(key);
        if (!v) return fallback;
        if (v->is_string()) {
            int i = 0;
            for (const char* n : names) {
                if (v->get_ref<const std::string&>() == n) return i;
                ++i;
            }
        }
        std::string expected = "one of";
        for (const char* n : names) expected += std::string(" \"") + n + "\"";
        wrong(key, expected.c_str());
        return fallback;
    }
    // The key may be missing: the reader returned then has no object and answers with fallbacks,
    // so callers read nested settings without testing for them. The path grows with each level and
    // ends up in the error texts.
    Keys sub(const char* key) const { return Keys(find(key), _where + "/" + key, _errors); }
    // The key's list; null (noted) when it is there and no list.
    const json* list(const char* key) const {
        const json* v = find(key);
        if (!v) return nullptr;
        if (!v->is_array()) {
            wrong(key, "a list");
            return nullptr;
        }
        return v;
    }
    std::vector<int> numbers(const char* key) const {
        std::vector<int> out;
        const json* l = list(key);
        if (!l) return out;
        // A bad entry is noted and left out while the rest of the list is kept. Order and
        // duplicates survive, and volumeState() relies on the order when it pairs spares with
        // failed drives.
        for (const json& e : *l) {
            long long n;
            if (toInteger(e, n) && n >= 0 && n < TAVK_MAX_DRIVES)
                out.push_back(static_cast<int>(n));
            else
                wrong(key, "a list of drive numbers 0..1023");
        }
        return out;
    }
    const std::string& where() const { return _where; }
    std::vector<std::string>& errors() const { return _errors; }
    void wrong(const char* key, const char* expected) const {
        _errors.push_back(_where + (key && *key ? std::string("/") + key : std::string()) + ": expected " + expected);
    }

    static bool toInteger(const json& v, long long& out) {
        // Tested before the general integer case because the JSON library reports unsigned numbers
        // as integers too, and reading one above the signed maximum as long long would change its
        // value. Fractional numbers match no case and are refused, even 5.0.
        if (v.is_number_unsigned()) {
            const uint64_t u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<long long>::max())) return false;
            out = static_cast<long long>(u);
            return true;
        }
        if (v.is_number_integer()) {
            out = v.get<long long>();
            return true;
        }
        if (v.is_string()) {  // hexadecimal text "0x..."
            const std::string& s = v.get_ref<const std::string&>();
            // At least one digit and at most 16 after the "0x". 16 digits are exactly 64 bits, so
            // the sum below can't overflow. "0x1F" gives 1 * 16 + 15 = 31.
            if (s.size() < 3 || s.size() > 18 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X')) return false;
            unsigned long long n = 0;
            for (size_t i = 2; i < s.size(); ++i) {
                const char c = s[i];
                int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
                if (d < 0) return false;
                n = n * 16 + static_cast<unsigned>(d);
            }
            if (n > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return false;
            out = static_cast<long long>(n);
            return true;
        }
        return false;
    }

private:
    const json* _object;
    std::string _where;
    std::vector<std::string>& _errors;
};

bool parseAddress(const std::string& text, uint32_t& segment, uint8_t& bus, uint8_t& device, uint8_t& function) {
    unsigned s, b, d, f;
    char tail;
    // The extra %c catches text after the function number: with a tail sscanf returns 5 and the
    // address is refused. The parts are hexadecimal, so "0000:3b:00.1" gives bus 59 and function
    // 1. On failure the outputs are left untouched.
    if (std::sscanf(text.c_str(), "%x:%x:%x.%x%c", &s, &b, &d, &f, &tail) != 4 || b > 255 || d > 31 || f > 7)
        return false;
    segment = s;
    bus = static_cast<uint8_t>(b);
    device = static_cast<uint8_t>(d);
    function = static_cast<uint8_t>(f);
    return true;
}

std::vector<Path> parsePaths(const Keys& k) {
    std::vector<Path> out;
    const json* l = k.list("paths");
    if (!l) return out;
    // Stops at eight because the records have eight path slots, with one bit each in a byte. An
    // entry that is no object still takes its slot, with default values, so the later paths keep
    // their positions.
    for (size_t i = 0; i < l->size() && out.size() < 8; ++i) {
        Keys p(&(*l)[i], k.where() + "/paths/" + std::to_string(i), k.errors());
        Path path;
        path.port = p.text("port", "");
        path.box = p.integer<uint8_t>("box", 0);
        path.failed = p.boolean("failed", false);
        out.push_back(path);
    }
    return out;
}

void parseLun(const Keys& k, uint8_t lun[8], int position) {
    // The default address is in place before the key is looked at, so a missing or bad "lun"
    // leaves it valid. The controller at position 2 gets c2:00:00:00:00:00:00:00.
    lun[0] = static_cast<uint8_t>(0xC0 + position);
    for (int i = 1; i < 8; ++i) lun[i] = 0;
    const json* v = k.find("lun");
    if (!v) return;
    // Parsed into a copy first, so that a list with one bad byte can't leave the address half
    // changed.
    uint8_t bytes[8] = {};
    bool ok = false;
    if (v->is_array() && v->size() == 8) {
        ok = true;
        for (int i = 0; i < 8; ++i) {
            long long n;
            ok = ok && Keys::toInteger((*v)[i], n) && n >= 0 && n <= 255;
            if (ok) bytes[i] = static_cast<uint8_t>(n);
        }
    } else if (v->is_string()) {
        unsigned b[8];
        char tail;
        ok = std::sscanf(v->get_ref<const std::string&>().c_str(), "%x:%x:%x:%x:%x:%x:%x:%x%c", &b[0], &b[1], &b[2],
                         &b[3], &b[4], &b[5], &b[6], &b[7], &tail) == 8;
        for (int i = 0; ok && i < 8; ++i) {
            ok = b[i] <= 255;
            bytes[i] = static_cast<uint8_t>(b[i]);
        }
    }
    if (!ok) {
        k.wrong("lun", "8 bytes (\"hh:hh:hh:hh:hh:hh:hh:hh\" or a list)");
        return;
    }
    std::copy(bytes, bytes + 8, lun);
}

// The controller's address must already be parsed, since it selects the PCI function. The first
// function at that address decides: if its subsystem ids are missing or unreadable, the search
// ends with nothing found.
uint32_t pciBoardId(const json& machine, const Controller& c, bool& found) {
    found = false;
    const json* functions = nullptr;
    // Each level is checked before it is indexed, because operator[] of a const JSON object must
    // not be used with a key that isn't there.
    if (machine.contains("pci") && machine["pci"].is_object() && machine["pci"].contains("functions"))
        functions = &machine["pci"]["functions"];
    if (!functions || !functions->is_array()) return 0;
    for (const json& f : *functions) {
        if (!f.is_object() || !f.contains("address") || !f["address"].is_string()) continue;
        uint32_t s;
        uint8_t b, d, fn;
        if (!parseAddress(f["address"].get<std::string>(), s, b, d, fn)) continue;
        if (s != c.segment || b != c.bus || d != c.device || fn != c.function) continue;
        long long vendor = 0, device = 0;
        if (!f.contains("subVendorId") || !f.contains("subDeviceId") || !Keys::toInteger(f["subVendorId"], vendor) ||
            !Keys::toInteger(f["subDeviceId"], device))
            return 0;
        found = true;
        // The device id goes in the upper half and the vendor id in the lower: vendor 0x1234 and
        // device 0x5678 give 0x56781234.
        return (static_cast<uint32_t>(device & 0xFFFF) << 16) | static_cast<uint32_t>(vendor & 0xFFFF);
    }
    return 0;
}

// (code, sub-level, a, b, data drives the level survives losing)
struct Level {
    const char* name;
    uint16_t code;
    uint8_t subLevel;
    uint16_t a, b;
    int survives;
};
// parseVolume() indexes this table with the position of a name in its own choice list, so both
// must keep the same order. A level inserted in one place alone would shift the codes of the
// levels after it.
const Level kLevels[] = {
    {"0", 0, 0, 0, 0, 0},    {"1", 2, 0, 0, 0, 1},    {"10", 2, 0, 0, 0, 1},   {"4", 1, 2, 0, 0, 1},
    {"5", 3, 2, 0, 0, 1},    {"50", 3, 4, 0, 0, 1},   {"51", 4, 0, 0, 0, 1},   {"6", 5, 2, 0, 0, 2},
    {"60", 5, 7, 0, 0, 2},   {"1LMV", 6, 0, 1, 0, 1}, {"10LMV", 6, 0, 3, 0, 1}, {"RAM", 0x80, 0, 0, 0, 0},
};

// Drives' worth of data among n drives, by code and sub-level. Code 5 with sub-level 2 sets two
// drives aside, so six drives give 4; code 2 mirrors, so six drives give 3. Too few drives for
// code 1, 3 or 5 to leave any data give 0 when the count is 0.
uint64_t usableDrives(uint16_t code, uint8_t subLevel, size_t n) {
    switch (code) {
    case 0: return n;
    case 1: case 3: return n > 0 ? n - (subLevel == 4 ? 2 : 1) : 0;
    case 2: case 4: case 6: return n / 2;
    case 5: return n > 2 ? n - (subLevel == 7 ? 4 : 2) : 0;
    default: return n;
    }
}

// Needs the controller's LUN and its drives parsed before: the LUN goes into the made-up unique
// id, and the drives give the default size.
Volume parseVolume(const Keys& k, const Controller& c, size_t position) {
    Volume v;
    v.number = k.integer<int>("number", static_cast<int>(position));
    if (v.number < 0 || v.number >= TAVK_MAX_VOLUMES) {
        k.wrong("number", "a volume number 0..1023");
        v.number = static_cast<int>(position);
    }
    // A unique id the machine does not give: made from the controller and the volume.
    const std::string id = k.text("uniqueId", "");
    bool idOk = id.size() == 32;
    for (size_t i = 0; idOk && i < 16; ++i) {
        unsigned byte;
        // The digit tests are needed besides sscanf, which would accept a blank or a sign before a
        // digit, or a single digit, as a two-character number.
        idOk = std::sscanf(id.substr(i * 2, 2).c_str(), "%2x", &byte) == 1 && std::isxdigit(id[i * 2]) &&
               std::isxdigit(id[i * 2 + 1]);
        v.uniqueId[i] = static_cast<uint8_t>(byte);
    }
    if (!idOk) {
        if (!id.empty()) k.wrong("uniqueId", "32 hexadecimal digits");
        // The id is built from the positions and numbers alone, so it stays the same from one
        // parse to the next. Volume 258 puts 0x01 and 0x02 in bytes 8 and 9. An id of the wrong
        // form is replaced as a whole, including bytes that had been read.
        const uint8_t made[16] = {0x60, 0x0e, 0x4d, 0x51, 0x00, 0x2a, static_cast<uint8_t>(c.position), 0x51,
                                  static_cast<uint8_t>(v.number >> 8), static_cast<uint8_t>(v.number), 0x8c,
                                  0x3f, 0x27, 0x61, c.lun[0], 0x0d};
        std::copy(made, made + 16, v.uniqueId.begin());
    }
    v.label = k.text("label", "Logical Drive " + std::to_string(v.number + 1));
    const Level* level = &kLevels[0];
    const int li = k.choice("raid", {"0", "1", "10", "4", "5", "50", "51", "6", "60", "1LMV", "10LMV", "RAM"}, 0);
    level = &kLevels[li];
    v.ftCode = level->code;
    v.subLevel = level->subLevel;
    v.lmvA = level->a;
    v.lmvB = level->b;
    v.survives = level->survives;
    // Overrides the codes that are reported and, through ftCode and subLevel, the default size
    // below. The number of failures the volume survives still comes from "raid".
    if (k.has("faultTolerance")) {
        Keys ft = k.sub("faultTolerance");
        v.ftCode = ft.integer<uint16_t>("code", v.ftCode);
        v.subLevel = ft.integer<uint8_t>("subLevel", v.subLevel);
        v.lmvA = ft.integer<uint16_t>("a", v.lmvA);
        v.lmvB = ft.integer<uint16_t>("b", v.lmvB);
    }
    v.drives = k.numbers("drives");
    v.spares = k.numbers("spares");
    v.blockSize = k.integer<uint16_t>("blockSize", 512);
    v.firstBlock = k.integer<uint64_t>("firstBlock", 0);
    uint64_t smallest = 0;
    // The smallest member limits what each drive can contribute. Numbers without a drive in the
    // model are passed over here, though volumeState() counts them as failed.
    for (int n : v.drives)
        if (const Drive* d = c.drive(n)) smallest = smallest == 0 ? d->blocks : std::min(smallest, d->blocks);
    const uint64_t headroom = 0x8000;
    // The comparison comes before the subtraction because the values are unsigned and would wrap
    // on a drive that is too small. With a smallest drive of 1000000 blocks and firstBlock 0 this
    // gives 967232; four drives in level 5 then default to 3 * 967232 = 2901696 blocks.
    const uint64_t fitting = smallest > v.firstBlock + headroom ? smallest - v.firstBlock - headroom : 0;
    v.blocksPerDrive = k.integer<uint64_t>("blocksPerDrive", fitting);
    v.blocks = k.integer<uint64_t>("blocks", v.blocksPerDrive * usableDrives(v.ftCode, v.subLevel, v.drives.size()));
    v.wideFields = k.boolean("wideFields", false);
    v.stripeBlocks = k.integer<uint32_t>("stripeBlocks", 512);
    // These optionals are set just when the key is there, since volumeState() and the encoder
    // treat an empty one as "work it out" and a 0 as a real answer.
    if (k.has("status")) v.status = k.integer<int>("status", 0);
    if (k.has("remaining")) v.remaining = k.integer<uint64_t>("remaining", 0);
    if (k.has("spareAvailable")) v.spareAvailable = k.boolean("spareAvailable", false);
    // Null must be asked for first, as find() can't tell it from a missing key. Null gives -1,
    // which is encoded as 0xFF, true and false give 1 and 0, and a missing key keeps the default
    // of the field.
    if (k.isNull("cache"))
        v.cache = -1;
    else if (const json* cache = k.find("cache"); cache && !cache->is_boolean())
        k.wrong("cache", "true, false or null");
    else if (cache)
        v.cache = cache->get<bool>() ? 1 : 0;
    // The index is the byte sent to the reader: other 0, cache 1, data 2.
    v.type = static_cast<uint8_t>(k.choice("type", {"other", "cache", "data"}, 2));
    v.cacheState = k.integer<uint8_t>("cacheState", 0);
    v.relatedLun = k.integer<uint16_t>("relatedLun", 0xFFFF);
    v.ssdPathAcceleration = k.boolean("ssdPathAcceleration", false);
    v.encrypted = k.boolean("encrypted", false);
    v.consultErase = k.boolean("consultErase", false);
    v.osName = k.text("osName", "");
    v.eraseCode = k.integer<uint16_t>("eraseCode", 0);
    if (const json* groups = k.list("parityGroups")) {
        for (const json& g : *groups) {
            long long drive, group;
            // A malformed pair is noted and skipped. Whether any pair remains decides the mirror
            // byte in volumeConfig().
            if (g.is_array() && g.size() == 2 && Keys::toInteger(g[0], drive) && Keys::toInteger(g[1], group) &&
                drive >= 0 && drive < TAVK_MAX_DRIVES && group >= 0 && group <= 0xFFFF)
                v.parityGroups.push_back({static_cast<uint16_t>(drive), static_cast<uint16_t>(group)});
            else
                k.wrong("parityGroups", "a list of [drive, group] pairs");
        }
    }
    if (k.has("statusRecordSize")) v.statusRecordSize = k.integer<uint32_t>("statusRecordSize", 0);
    return v;
}

Drive parseDrive(const Keys& k, size_t position) {
    Drive d;
    d.number = k.integer<int>("number", static_cast<int>(position));
    if (d.number < 0 || d.number >= TAVK_MAX_DRIVES) {
        k.wrong("number", "a drive number 0..1023");
        d.number = static_cast<int>(position);
    }
    d.serial = k.text("serial", "");
    d.model = k.text("model", "");
    d.vendor = k.text("vendor", "");
    d.firmware = k.text("firmware", "");
    d.port = k.text("port", "1I");
    d.box = k.integer<uint8_t>("box", 1);
    d.bay = k.integer<uint8_t>("bay", static_cast<uint8_t>(position + 1));
    d.enclosure = k.integer<uint8_t>("enclosure", 0);
    d.blocks = k.integer<uint64_t>("blocks", 0);
    d.blockSize = k.integer<uint16_t>("blockSize", 512);
    d.reserved = k.integer<uint32_t>("reserved", 0);
    // A number is taken as the raw interface byte, which allows values that have no name here. A
    // text, or no key at all, goes through the names, whose index is the byte: parallel 0, SATA 1,
    // SAS 2.
    if (const json* i = k.find("interface"); i && !i->is_string()) {
        d.interface = k.integer<uint8_t>("interface", 2);
    } else {
        const int c = k.choice("interface", {"parallel", "SATA", "SAS"}, 2);
        d.interface = static_cast<uint8_t>(c);
    }
    d.rpm = k.integer<uint32_t>("rpm", 0);
    d.speed = k.integer<uint64_t>("speed", 12000000000ull);
    d.wide = k.boolean("wide", false);
    // The name list appears twice and must agree in both places, as the index from one selects
    // from the other. An unknown state is noted and becomes "ok".
    d.state = std::vector<std::string>{"ok", "failed", "predictive", "pulled"}[k.choice("state", {"ok", "failed", "predictive", "pulled"}, 0)];
    // Read after the state because the default depends on it: a failed drive without a given
    // reason reports 0x0d, other drives 0.
    d.failureReason = k.integer<uint8_t>("failureReason", d.state == "failed" ? 0x0d : 0);
    d.paths = parsePaths(k);
    // Kept apart from the paths themselves, so that an empty list, meaning no paths, differs from
    // no list, for which the encoder reports one path on the drive's own port.
    d.pathsGiven = k.list("paths") != nullptr;
    d.activePath = k.integer<uint8_t>("activePath", 0);
    // The key's presence alone turns the gauge on, even if the object is empty; its values then
    // default to 0.
    if (k.has("ssd")) {
        Keys s = k.sub("ssd");
        d.gauge = true;
        d.endurance = s.integer<uint16_t>("endurance", 0);
        d.powerOnHours = s.integer<uint16_t>("powerOnHours", 0);
    }
    if (k.has("carrier")) {
        Keys c = k.sub("carrier");
        d.carrierMarker = c.integer<uint8_t>("marker", 0x80);
        d.carrierAuth = c.integer<uint8_t>("auth", 1);
        d.carrierApp = c.integer<uint8_t>("appFirmware", 0);
        d.carrierBoot = c.integer<uint8_t>("bootFirmware", 0);
    }
    if (k.has("erase")) {
        Keys e = k.sub("erase");
        // Bit 0x80 is inverted: it is set when sanitize is not offered, while the other three bits
        // are set when their method is. {"block": true} gives 0x82, and with sanitize added 0x02.
        // Without an "erase" key the field keeps its default.
        d.eraseSupport = static_cast<uint8_t>((e.boolean("sanitize", false) ? 0 : 0x80) |
                                              (e.boolean("cryptoScramble", false) ? 0x04 : 0) |
                                              (e.boolean("block", false) ? 0x02 : 0) |
                                              (e.boolean("overwrite", false) ? 0x01 : 0));
    }
    d.eraseCode = k.integer<uint16_t>("eraseCode", 0);
    d.consultErase = k.boolean("consultErase", false);
    d.encrypted = k.boolean("encrypted", false);
    if (const json* s = k.find("stats")) {
        // A boolean switches the statistics on or off as a whole; an object supplies single
        // counters and leaves hasStats as it was.
        if (s->is_boolean()) {
            d.hasStats = s->get<bool>();
        } else if (s->is_object()) {
            for (auto it = s->begin(); it != s->end(); ++it) {
                long long n;
                if (Keys::toInteger(it.value(), n) && n >= 0)
                    d.stats[it.key()] = static_cast<uint64_t>(n);
                else if (it.value().is_number_unsigned())
                    d.stats[it.key()] = it.value().get<uint64_t>();
                else
                    k.wrong("stats", "counters of whole numbers");
            }
        } else {
            k.wrong("stats", "an object or false");
        }
    }
    return d;
}

Enclosure parseEnclosure(const Keys& k, size_t position) {
    Enclosure e;
    // The index by which Controller::enclosure() finds the entry. It isn't the number shown to
    // readers: boxNumber is, and defaults to one more, so box 0 reports 1.
    e.box = k.integer<int>("box", static_cast<int>(position));
    if (e.box < 0 || e.box > 255) {
        k.wrong("box", "a box index 0..255");
        e.box = static_cast<int>(position);
    }
    e.vendor = k.text("vendor", "");
    e.model = k.text("model", "");
    e.firmware = k.text("firmware", "");
    e.serial = k.text("serial", "");
    e.boxNumber = k.integer<uint8_t>("boxNumber", static_cast<uint8_t>(e.box + 1));
    e.port = k.text("port", "1I");
    e.bays = k.integer<uint8_t>("bays", 8);
    static const char* fans[] = {"ok", "degraded", "failed", "absent"};
    static const char* power[] = {"redundant", "degraded", "single"};
    static const char* temp[] = {"ok", "warning", "critical", "absent"};
    // The arrays repeat the choice lists in the same order. The encoder compares these exact
    // words, so a renamed state has to change there as well.
    e.fans = fans[k.choice("fans", {"ok", "degraded", "failed", "absent"}, 0)];
    e.power = power[k.choice("power", {"redundant", "degraded", "single"}, 0)];
    e.temperature = temp[k.choice("temperature", {"ok", "warning", "critical", "absent"}, 0)];
    e.paths = parsePaths(k);
    e.activePath = k.integer<uint8_t>("activePath", 0);
    return e;
}

uint32_t dateWord(const Keys& k) {
    const json* v = k.find("installed");
    if (!v) return 0;
    if (v->is_string()) {
        unsigned y, m, d;
        char tail;
        if (std::sscanf(v->get_ref<const std::string&>().c_str(), "%4u-%2u-%2u%c", &y, &m, &d, &tail) == 3 &&
            y <= 0xFFFF && m <= 255 && d <= 255)
            return d | (m << 8) | (y << 16);
        k.wrong("installed", "a date YYYY-MM-DD or a date word");
        return 0;
    }
    return k.integer<uint32_t>("installed", 0);
}

uint16_t lowBits(int count) {
    uint32_t bits = 0;
    // The lowest count bits, at most 15 of them: 3 gives 0x0007, while 0 or a negative count gives
    // 0.
    for (int i = 0; i < count && i < 15; ++i) bits |= 1u << i;
    return static_cast<uint16_t>(bits);
}

// The order of the steps matters: later defaults are taken from fields set earlier, and the
// volumes need the drives. Bad keys are noted through k and replaced by defaults, so a controller
// comes back for whatever the section holds.
Controller parseController(const json& machine, const Keys& k, int position) {
    Controller c;
    c.position = position;
    c.node = k.text("node", "/vmfs/devices/char/vmkdriver/quorra" + std::to_string(position));
    c.hostNode = ORN::hostPath(c.node);
    parseLun(k, c.lun, position);
    const std::string pci = k.text("pci", "");
    // An address that can't be read is noted and the default one stays, because parseAddress()
    // writes nothing on failure.
    if (!pci.empty() && !parseAddress(pci, c.segment, c.bus, c.device, c.function)) k.wrong("pci", "a PCI address SSSS:BB:DD.F");
    bool fromPci = false;
    const uint32_t pciBoard = pciBoardId(machine, c, fromPci);
    // An explicit board id wins over the one from the PCI function, and 0 is the last resort. The
    // id in the identify answer follows this one unless it is given separately, which lets the two
    // disagree on purpose.
    c.boardId = k.integer<uint32_t>("boardId", fromPci ? pciBoard : 0);
    c.identifyBoardId = k.integer<uint32_t>("identifyBoardId", c.boardId);
    c.firmware = k.text("firmware", "1.00");
    c.serial = k.text("serial", "");
    c.vendor = k.text("vendor", "VTQ");
    c.product = k.text("product", "Quorra");
    Keys driver = k.sub("driver");
    c.driverKey = driver.integer<uint32_t>("key", static_cast<uint32_t>(position + 1));
    c.driverName = driver.text("name", "");
    c.driverVersion = driver.text("version", "");
    Keys t = k.sub("temperatures");
    c.tempController = t.integer<uint8_t>("controller", 0);
    c.tempCache = t.integer<uint8_t>("cache", 0);
    c.tempSupercap = t.integer<uint8_t>("supercap", 0);
    Keys ports = k.sub("sasPorts");
    c.sasInternal = ports.integer<uint8_t>("internal", 0);
    c.sasExternal = ports.integer<uint8_t>("external", 0);
    c.scsiBuses = k.integer<uint8_t>("scsiBuses", 0);
    c.rebuildPriority = k.integer<uint8_t>("rebuildPriority", 0);
    c.expandPriority = k.integer<uint8_t>("expandPriority", 0);

    Keys f = k.sub("features");
    c.licences = f.boolean("licences", false);
    c.eraseProgress = f.boolean("eraseProgress", false);
    c.multipath = f.boolean("multipath", false);
    c.gauge = f.boolean("ssdWearGauge", false);
    c.carrierAuth = f.boolean("carrierAuthentication", false);
    c.ssdPathAcceleration = f.boolean("ssdPathAcceleration", false);
    c.splitCache = f.boolean("splitCache", false);
    c.readAllocationError = f.boolean("readAllocationError", false);
    c.failsafeSpeed = f.boolean("failsafeSpeed", false);
    c.extendedRebuild = f.boolean("extendedRebuildPriorities", false);
    c.hbaMode = f.boolean("hbaMode", false);
    c.hbaModeEnabled = f.boolean("hbaModeEnabled", false);
    c.sanitize = f.boolean("sanitizeErase", false);
    c.hotplug = f.boolean("hotplug", true);
    c.volumeTypeOther = f.boolean("volumeTypeOther", false);
    c.backupPowerRule = f.boolean("backupPowerRule", false);
    static const char* krv[] = {"yes", "no", "notAvailable"};
    c.dualParity = krv[f.choice("dualParity", {"yes", "no", "notAvailable"}, 1)];
    c.driveOffset = f.integer<uint8_t>("driveNumberOffset", 0);
    if (const json* e = f.find("encryption")) {
        if (e->is_boolean()) {
            c.encryptionSupported = e->get<bool>();
        } else if (e->is_object()) {
            Keys enc = f.sub("encryption");
            // An object means encryption is supported, whatever its keys say; they just add bits
            // to the word. enabled and localKey together give 0x5. A plain true declares support
            // and leaves the word alone.
            c.encryptionSupported = true;
            const struct {
                const char* key;
                uint32_t bit;
            } bits[] = {{"enabled", 0x1},
                        {"localKey", 0x4},
                        {"selfTestFailed", 0x8},
                        {"nvramFailed", 0x10},
                        {"cryptoOfficerPassword", 0x800},
                        {"firmwareLock", 0x4000},
                        {"controllerPasswordMissing", 0x40000},
                        {"unencryptedAllowed", 0x80000},
                        {"encryptedDenied", 0x1000000},
                        {"controllerPassword", 0x2000000}};
            for (const auto& b : bits)
                if (enc.boolean(b.key, false)) c.encryptionWord |= b.bit;
        } else {
            f.wrong("encryption", "false or an object");
        }
    }

    // Without this key the cache fields keep the defaults of Controller. With it, even an empty
    // object describes a cache that is present and configured.
    if (k.has("cache")) {
        Keys cache = k.sub("cache");
        c.cachePresent = cache.boolean("present", true);
        c.cacheConfigured = cache.boolean("configured", true);
        c.cacheMiB = cache.integer<uint16_t>("sizeMiB", 0);
        c.readPercent = cache.integer<uint8_t>("readPercent", 255);
        c.writePercent = cache.integer<uint8_t>("writePercent", 255);
        const int status = cache.choice("status", {"ok", "temporarilyDisabled", "permanentlyDisabled", "none"}, 0);
        // The first three states are the bits 0x1, 0x2 and 0x4 in list order, and "none" sets no
        // state bit. The flags below are added to this, so the assignment has to come before them.
        c.cacheFlags = status < 3 ? (1u << status) : 0;
        if (cache.boolean("validData", false)) c.cacheFlags |= 0x8;
        if (cache.boolean("lowBatteryDataLoss", false)) c.cacheFlags |= 0x10;
        if (cache.boolean("errorDetected", false)) c.cacheFlags |= 0x800;
        c.capacitor = cache.boolean("capacitor", false);
        if (c.capacitor) c.cacheFlags |= 0x10000;
        c.disableReason = cache.integer<uint16_t>("disableReason", 0);
        // Bit 0 is set when the cache is not configured and bit 1 when settings are unsaved, so
        // both together give 0x03.
        c.notConfiguredByte = static_cast<uint8_t>((c.cacheConfigured ? 0 : 0x01) | (cache.boolean("unsaved", false) ? 0x02 : 0));
        c.cacheSerial = cache.text("serial", "");
        c.parityReadErrors = cache.integer<uint16_t>("parityReadErrors", 0);
        c.parityWriteErrors = cache.integer<uint16_t>("parityWriteErrors", 0);
        Keys split = cache.sub("split");
        c.splitRead = split.integer<uint16_t>("readMiB", 0);
        c.splitWrite = split.integer<uint16_t>("writeMiB", 0);
        c.splitTotal = split.integer<uint16_t>("totalMiB", 0);
        Keys battery = cache.sub("battery");
        c.batteryCount = battery.integer<uint16_t>("count", 0);
        c.chargedMap = lowBits(battery.integer<int>("charged", 0));
        // Failed batteries take the bits just above the charged ones, so the two maps don't
        // overlap: two charged and one failed give 0x0003 and 0x0004. chargedMap must be set
        // first, since its bit count is the shift.
        c.failedMap = static_cast<uint16_t>(lowBits(battery.integer<int>("failed", 0)) << std::min<int>(15, __builtin_popcount(c.chargedMap)));
        static const uint8_t modes[] = {0, 1, 3};
        // The source index isn't the reported byte; the table maps the third source to 3.
        c.batteryMode = modes[battery.choice("source", {"counts", "shortcut", "managementProcessor"}, 0)];
    }

    if (const json* l = k.list("licences")) {
        for (size_t i = 0; i < l->size(); ++i) {
            Keys lk(&(*l)[i], k.where() + "/licences/" + std::to_string(i), k.errors());
            Licence lic;
            lic.name = lk.text("name", "");
            lic.identityType = lk.text("identityType", "");
            lic.version = lk.integer<uint8_t>("version", 0);
            lic.type = lk.integer<uint8_t>("type", 0);
            lic.status = lk.integer<uint8_t>("status", 0);
            lic.dateWord = dateWord(lk);
            c.licenceList.push_back(lic);
        }
    }
    // Drives come before volumes because parseVolume() looks its members up in c.drives to work
    // out default sizes. With the order reversed it would find none and the sizes would fall to 0.
    if (const json* l = k.list("drives"))
        for (size_t i = 0; i < l->size(); ++i)
            c.drives.push_back(parseDrive(Keys(&(*l)[i], k.where() + "/drives/" + std::to_string(i), k.errors()), i));
    if (const json* l = k.list("volumes"))
        for (size_t i = 0; i < l->size(); ++i)
            c.volumes.push_back(parseVolume(Keys(&(*l)[i], k.where() + "/volumes/" + std::to_string(i), k.errors()), c, i));
    if (const json* l = k.list("enclosures"))
        for (size_t i = 0; i < l->size(); ++i)
            c.enclosures.push_back(
                parseEnclosure(Keys(&(*l)[i], k.where() + "/enclosures/" + std::to_string(i), k.errors()), i));

    Keys controls = k.sub("controls");
    c.nodeMissing = controls.boolean("nodeMissing", false);
    c.unterminated = controls.boolean("unterminatedTexts", false);
    c.blinkResult = controls.integer<int>("blinkResult", 0);
    if (controls.has("commands")) {
        Keys commands = controls.sub("commands");
        if (const json* cmds = controls.find("commands"); cmds && cmds->is_object()) {
            for (auto it = cmds->begin(); it != cmds->end(); ++it) {
                // Each key is the name of a call, kept as it is; fault() later compares it
                // exactly, so a misspelt name is stored but matches nothing.
                Keys one(&it.value(), commands.where() + "/" + it.key(), k.errors());
                CommandFault fault;
                fault.result = one.integer<int>("result", 0);
                fault.status = one.integer<uint32_t>("status", 0);
                // Left empty when the key is missing, which makes the fault apply to the call for
                // any item.
                if (one.has("item")) fault.item = one.integer<int>("item", -1);
                c.faults[it.key()] = fault;
            }
        }
    }
    return c;
}

}  // namespace

// A linear search over the list in machine order, so of two drives with the same number the first
// one is found. The pointer refers into the controller's own vector and is valid as long as that
// is neither changed nor destroyed.
const Drive* Controller::drive(int number) const {
    for (const Drive& d : drives)
        if (d.number == number) return &d;
    return nullptr;
}
const Volume* Controller::volume(int number) const {
    for (const Volume& v : volumes)
        if (v.number == number) return &v;
    return nullptr;
}
const Enclosure* Controller::enclosure(int box) const {
    for (const Enclosure& e : enclosures)
        if (e.box == box) return &e;
    return nullptr;
}
const CommandFault* Controller::fault(const std::string& call, int item) const {
    auto it = faults.find(call);
    if (it == faults.end()) return nullptr;
    // A fault bound to an item answers for that item alone. One fault is kept for each call name,
    // so there is no second entry to fall back on.
    if (it->second.item && *it->second.item != item) return nullptr;
    return &it->second;
}

VolumeState volumeState(const Controller& c, const Volume& v) {
    VolumeState s;
    std::vector<int> failed;
    for (int n : v.drives) {
        const Drive* d = c.drive(n);
        // A member number with no drive behind it counts as failed, just like a drive that doesn't
        // work.
        if (!d || !d->working()) failed.push_back(n);
    }
    std::vector<int> spares;
    for (int n : v.spares)
        if (const Drive* d = c.drive(n); d && d->working()) spares.push_back(n);
    if (failed.empty()) {
        s.code = 0;
    } else if (static_cast<int>(failed.size()) > v.survives) {
        s.code = 1;
    } else if (!spares.empty()) {
        s.code = 5;
        // Working spares are paired with failed drives in list order until either runs out. A
        // level 6 volume with drives 1 and 3 failed and spare 8 gets the single pair {8, 1}, and
        // drive 3 stays without one. The code is still 5.
        for (size_t i = 0; i < failed.size() && i < spares.size(); ++i) {
            s.pairs.push_back({spares[i], failed[i]});
            s.rebuilding.insert(spares[i]);
            s.activeSpares.insert(spares[i]);
        }
        // Without a given figure the rebuild stands halfway, at half the blocks of one drive.
        s.remaining = v.remaining.value_or(v.blocksPerDrive / 2);
    } else {
        s.code = 3;
    }
    // A status from the machine replaces the code but not the spare pairs or sets found above, so
    // any status can be shown together with them.
    if (v.status) {
        s.code = *v.status;
        if (v.remaining) s.remaining = *v.remaining;
    } else if (v.remaining && s.code != 5) {
        s.remaining = *v.remaining;
    }
    return s;
}

std::shared_ptr<const Model> parse(const json& machine, bool logErrors) {
    // Parsing collects errors and goes on. Without a usable "raid" section the result is a model
    // with no controllers, not a null pointer.
    auto m = std::make_shared<Model>();
    std::vector<std::string> errors;
    const json* raid = machine.is_object() && machine.contains("raid") ? &machine["raid"] : nullptr;
    Keys r(raid, "/raid", errors);
    Keys controls = r.sub("controls");
    m->discoverResult = controls.integer<int>("discoverResult", 0);
    m->noBitmapText = controls.boolean("noBitmapText", false);
    if (const json* list = r.list("controllers"))
        for (size_t i = 0; i < list->size(); ++i)
            m->controllers.push_back(parseController(
                machine, Keys(&(*list)[i], "/raid/controllers/" + std::to_string(i), errors), static_cast<int>(i)));
    // The messages are logged together at the end, one for each bad key, and logErrors lets a
    // caller parse quietly.
    if (logErrors && !errors.empty()) {
        Logger log("ctlrcmd");
        for (const std::string& e : errors) log.error("machine key %s; its default is taken", e.c_str());
    }
    return m;
}

std::shared_ptr<const Model> current() { return of(hwsim::machine()); }

std::shared_ptr<const Model> of(const std::shared_ptr<const json>& machine) {
    // Never destroyed: the event broker's threads may look at the machine while the process exits.
    struct Cache {
        std::mutex mutex;
        std::shared_ptr<const json> seen;
        std::string seenRoot;
        std::shared_ptr<const Model> model;
    };
    static Cache* cache = new Cache;
    const std::string root = ORN::hostRoot();
    std::lock_guard<std::mutex> lock(cache->mutex);
    // The machine is compared by pointer, not by content. Holding it in the cache keeps it alive,
    // so a new machine can't appear at the old address and be taken for the same one. The root is
    // compared as well, because parsing stores host paths in the controllers.
    if (machine != cache->seen || root != cache->seenRoot || !cache->model) {
        // Parsed under the lock, so threads arriving together share one model and its errors are
        // logged once. The markers are updated afterwards: if parsing throws, the next call tries
        // again. Callers holding the previous model keep it through their own shared pointer.
        cache->model = parse(*machine);
        cache->seen = machine;
        cache->seenRoot = root;
    }
    return cache->model;
}

}  // namespace ctlrcmd::model
