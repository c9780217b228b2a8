/*
 * Hands traps to the simulated management processor by writing them to a JSON-lines journal, and
 * looks up data blobs in the simulated machine. A trap's result starts from the refusal controls;
 * its bindings are then decoded for the journal and checked for form, and the line is written
 * before the result is returned. The blob lookup passes the same kind of refusal check but writes
 * no journal line.
 */
#include "MPMRATLIF.h"

#include "MPControls.h"

#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/stat.h>

namespace {

std::string oidText(const varbind& b, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i) out += '.';
        out += std::to_string(b.oid[i]);
    }
    return out;
}

nlohmann::json decode(const varbind& b) {
    nlohmann::json j;
    // An oidLength outside 0 to kMaxOid is kept as a malformed note, and kMaxOid sub-identifiers
    // are printed in its place, so a bad length never drives the loop in oidText.
    const bool oidOk = b.oidLength >= 0 && b.oidLength <= varbind::kMaxOid;
    j["oid"] = oidText(b, oidOk ? b.oidLength : varbind::kMaxOid);
    j["valueLength"] = b.valueLength;
    if (!oidOk) j["malformed"] = "oidLength " + std::to_string(b.oidLength);
    if (b.type == VARBIND_INTEGER) {
        j["type"] = "INTEGER";
        // A two-byte value is read as unsigned, so 0xBEEF gives 48879; other lengths are read as
        // signed 32 bits, so -7 stays -7.
        if (b.valueLength == 2) {
            uint16_t v;
            std::memcpy(&v, b.value, sizeof v);
            j["value"] = v;
        } else {
            int32_t v;
            std::memcpy(&v, b.value, sizeof v);
            j["value"] = v;
        }
    } else if (b.type == VARBIND_OCTET_STRING) {
        j["type"] = "OCTET STRING";
        size_t n = strnlen(reinterpret_cast<const char*>(b.value), sizeof b.value);
        if (n == sizeof b.value) j["malformed"] = "value without NUL";
        // Replace bytes that are not valid in JSON text so the journal stays readable.
        std::string text(reinterpret_cast<const char*>(b.value), n);
        for (char& c : text) {
            if (static_cast<unsigned char>(c) >= 0x80) c = '?';
        }
        j["value"] = text;
    } else {
        j["type"] = b.type;
        j["malformed"] = "unknown type";
    }
    return j;
}

// Must refuse the same conditions that decode marks as malformed, or the journal and the result
// would disagree.
bool malformed(const varbind& b) {
    if (b.oidLength < 0 || b.oidLength > varbind::kMaxOid) return true;
    if (b.type == VARBIND_OCTET_STRING)
        return strnlen(reinterpret_cast<const char*>(b.value), sizeof b.value) == sizeof b.value;
    return b.type != VARBIND_INTEGER;
}

}  // namespace

std::string mpTrapJournalPath() { return ORN::hostPath("/var/log/orn/traps.jsonl"); }

MPMRATLIF::MPMRATLIF(Logger& logger) : _log(logger) {}

MPMRATLIF::~MPMRATLIF() = default;

int MPMRATLIF::sentSnmpTrapPassThrough(const unsigned int& trapId, const std::vector<varbind>& bindings) {
    int result = mpadapter::refusal("/mp/trapPassThrough");
    nlohmann::json entry;
    entry["trap"] = trapId;
    entry["bindings"] = nlohmann::json::array();
    for (const varbind& b : bindings) {
        entry["bindings"].push_back(decode(b));
        // The first non-zero result stands, so a refusal code is not replaced by 2; the loop goes
        // on so that the journal holds the remaining bindings.
        if (result == 0 && malformed(b)) result = 2;
    }
    entry["accepted"] = result == 0;
    entry["result"] = result;
    // The journal is the channel's record of what it took: a trap it cannot record is not taken.
    if (!hwsim::appendJournalLine(mpTrapJournalPath(), entry.dump()) && result == 0) {
        _log.error("cannot journal trap %u: the channel does not take it", trapId);
        result = 1;
    }
    return result;
}

int MPMRATLIF::getOvoBlobData(std::string& blobNamespace, std::string& blobName, std::string& data) {
    if (int refused = mpadapter::refusal("/mp/blobRead")) return refused;
    // Names are looked up as keys, never as parts of a pointer, so any text is safe here.
    const nlohmann::json blobs = hwsim::get("/mp/blobs", nlohmann::json::object());
    if (!blobs.is_object()) return 1;
    auto ns = blobs.find(blobNamespace);
    if (ns == blobs.end() || !ns->is_object()) return 1;
    auto blob = ns->find(blobName);
    if (blob == ns->end() || !blob->is_string()) return 1;
    data = blob->get<std::string>();
    return 0;
}
