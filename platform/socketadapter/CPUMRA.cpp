/*
 * Simulates the processor adapter: it walks the machine's cpu/processors list and hands out data
 * objects whose getters read JSON fields. getFirstData takes a snapshot of the current machine,
 * and the following getNextData calls read that same snapshot until a step fails or reaches the
 * end. Each step freezes the processor record, its caches and the platform-services firmware
 * version, so a filled object keeps answering from its walk's machine. The walk state is touched
 * only under the cursor's lock, while file-wide atomic counters gather figures across adapters.
 */
#include "CPUMRA.h"

#include "simrecords/Records.h"

#include <atomic>

using json = nlohmann::json;
using simrecords::Place;

namespace {

constexpr Place kProcessors{"cpu", "processors"};

// The order is the mapping: getOperationalStatus turns index i into OPSTATUS_UNKNOWN + i, so
// "Degraded" at index 3 gives OPSTATUS_UNKNOWN + 3. A new name must go where its enum value
// stands.
const char* const kStatusNames[] = {
    "Unknown",
    "Other",
    "OK",
    "Degraded",
    "Stressed",
    "PredictiveFailure",
    "Error",
    "NonRecoverableError",
    "Starting",
    "Stopping",
    "Stopped",
    "InService",
    "NoContact",
    "LostCommunication",
    "Aborted",
    "Dormant",
    "SupportingEntityInError",
    "Completed",
    "PowerMode",
};
constexpr int kStatusCount = static_cast<int>(sizeof kStatusNames / sizeof kStatusNames[0]);
// Catches a name added or dropped without its enum value, but not two names that are swapped.
static_assert(kStatusCount == ORN::OPSTATUS_POWER_MODE + 1, "one name per status value");

// Atomic because adapters share these counters while each adapter's cursor has a lock of its own.
std::atomic<long> gWalks{0};
std::atomic<long> gFilled{0};
std::atomic<long> gOverlaps{0};

// The platform-services firmware's version in `machine` (sharing its lifetime), or null.
std::shared_ptr<const json> spsOf(const std::shared_ptr<const json>& machine) {
    // `machine` must not be null. A machine that is no object is fine, as find then returns end().
    auto cpu = machine->find("cpu");
    if (cpu == machine->end() || !cpu->is_object()) return nullptr;
    auto sps = cpu->find("spsFirmware");
    if (sps == cpu->end() || sps->is_null()) return nullptr;
    // The aliasing constructor points at the version but owns the whole machine, so the value
    // stays valid after another machine is installed.
    return std::shared_ptr<const json>(machine, &*sps);
}

}  // namespace

// ---- caches ---------------------------------------------------------------------------------

CPUMRACacheObject::CPUMRACacheObject() = default;
CPUMRACacheObject::~CPUMRACacheObject() = default;

// As in the other cache getters, the result is 0 or 1 from readField, and `out` keeps its value on
// failure. An object that was never filled has a null record and fails the same way.
int CPUMRACacheObject::getCacheLevel(unsigned int& out) const {
    return simrecords::readField(_record.get(), "getCacheLevel", "level", simrecords::integerInto(out));
}

int CPUMRACacheObject::getCurrentCacheType(unsigned int& out) const {
    return simrecords::readField(_record.get(), "getCurrentCacheType", "type", simrecords::integerInto(out));
}

int CPUMRACacheObject::getBlockSize(unsigned int& out) const {
    return simrecords::readField(_record.get(), "getBlockSize", "blockSize", simrecords::integerInto(out));
}

int CPUMRACacheObject::getBlockNum(unsigned int& out) const {
    return simrecords::readField(_record.get(), "getBlockNum", "blocks", simrecords::integerInto(out));
}

int CPUMRACacheObject::getAssociativity(unsigned int& out) const {
    return simrecords::readField(_record.get(), "getAssociativity", "associativity", simrecords::integerInto(out));
}

int CPUMRACacheObject::getReadPolicy(unsigned int& out) const {
    return simrecords::readField(_record.get(), "getReadPolicy", "readPolicy", simrecords::integerInto(out));
}

int CPUMRACacheObject::getWritePolicy(unsigned int& out) const {
    return simrecords::readField(_record.get(), "getWritePolicy", "writePolicy", simrecords::integerInto(out));
}

int CPUMRACacheObject::getCacheDescription(std::string& out) const {
    return simrecords::readField(_record.get(), "getCacheDescription", "description", simrecords::textInto(out));
}

// ---- processor records ----------------------------------------------------------------------

CPUMRADataObject::CPUMRADataObject(Logger& logger) : _log(logger), _sps(spsOf(simrecords::currentMachine())) {}
CPUMRADataObject::~CPUMRADataObject() = default;

// Separates a count the machine does not report (1) from a failed read (2), where readField would
// return 1 for both. A missing or null "cores" gives 1; a "cores" of -1 or "8" gives 2, as does an
// object without a record.
int CPUMRADataObject::count(const char* getter, const char* field, unsigned int& out) const {
    constexpr int kNotReported = 1, kFailed = 2;
    if (!_record || simrecords::failing(*_record, getter)) return kFailed;
    auto it = _record->find(field);
    if (it == _record->end() || it->is_null()) return kNotReported;
    return simrecords::integer(*it, out) ? 0 : kFailed;
}

int CPUMRADataObject::getProcNumber(unsigned int& out) const {
    return simrecords::readField(_record.get(), "getProcNumber", "number", simrecords::integerInto(out));
}

int CPUMRADataObject::getCoreCount(unsigned int& out) const { return count("getCoreCount", "cores", out); }

int CPUMRADataObject::getThreadCount(unsigned int& out) const { return count("getThreadCount", "threads", out); }

int CPUMRADataObject::getCoreEnabled(unsigned int& out) const {
    return simrecords::readField(_record.get(), "getCoreEnabled", "coreEnabled", simrecords::integerInto(out));
}

int CPUMRADataObject::getCpuStatus(unsigned int& out) const {
    return simrecords::readField(_record.get(), "getCpuStatus", "cpuStatus", simrecords::integerInto(out));
}

int CPUMRADataObject::getFamily(unsigned int& out) const {
    return simrecords::readField(_record.get(), "getFamily", "family", simrecords::integerInto(out));
}

int CPUMRADataObject::getModel(unsigned int& out) const {
    return simrecords::readField(_record.get(), "getModel", "model", simrecords::integerInto(out));
}

int CPUMRADataObject::getStepping(unsigned int& out) const {
    return simrecords::readField(_record.get(), "getStepping", "stepping", simrecords::integerInto(out));
}

int CPUMRADataObject::getMaxClockSpeed(unsigned int& out) const {
    return simrecords::readField(_record.get(), "getMaxClockSpeed", "maxClockSpeed", simrecords::integerInto(out));
}

int CPUMRADataObject::getCurrentClockSpeed(unsigned int& out) const {
    return simrecords::readField(_record.get(), "getCurrentClockSpeed", "currentClockSpeed",
                                 simrecords::integerInto(out));
}

int CPUMRADataObject::getExternalClock(unsigned int& out) const {
    return simrecords::readField(_record.get(), "getExternalClock", "externalClock", simrecords::integerInto(out));
}

int CPUMRADataObject::getDataWidth(unsigned int& out) const {
    return simrecords::readField(_record.get(), "getDataWidth", "dataWidth", simrecords::integerInto(out));
}

int CPUMRADataObject::getAddressWidth(unsigned int& out) const {
    return simrecords::readField(_record.get(), "getAddressWidth", "addressWidth", simrecords::integerInto(out));
}

// Goes through the numeric getter, so both forms share one field and one failGetters name,
// "getStepping". `out` is written only after the number was read.
int CPUMRADataObject::getStepping(std::string& out) const {
    unsigned int stepping;
    if (getStepping(stepping) != 0) return 1;
    out = std::to_string(stepping);
    return 0;
}

int CPUMRADataObject::getCpuDescription(std::string& out) const {
    return simrecords::readField(_record.get(), "getCpuDescription", "description", simrecords::textInto(out));
}

int CPUMRADataObject::getFamilyDescription(std::string& out) const {
    return simrecords::readField(_record.get(), "getFamilyDescription", "familyDescription", simrecords::textInto(out));
}

int CPUMRADataObject::getManufacturer(std::string& out) const {
    return simrecords::readField(_record.get(), "getManufacturer", "manufacturer", simrecords::textInto(out));
}

int CPUMRADataObject::getRole(std::string& out) const {
    return simrecords::readField(_record.get(), "getRole", "role", simrecords::textInto(out));
}

int CPUMRADataObject::getFirmwareVersion(std::string& out) const {
    return simrecords::readField(_record.get(), "getFirmwareVersion", "firmwareVersion", simrecords::textInto(out));
}

// Works without a processor record, because the constructor already takes the version from the
// machine current at that time. Once the object is filled, the version comes from the walk's
// snapshot and the record's failGetters applies too.
int CPUMRADataObject::getSPSFirmwareVersion(std::string& out) const {
    if (!_sps || (_record && simrecords::failing(*_record, "getSPSFirmwareVersion"))) return 1;
    return simrecords::text(*_sps, out) ? 0 : 1;
}

int CPUMRADataObject::get64BitCapable(bool& out) const {
    return simrecords::readField(_record.get(), "get64BitCapable", "is64BitCapable", simrecords::booleanInto(out));
}

int CPUMRADataObject::getVTStatus(bool& out) const {
    return simrecords::readField(_record.get(), "getVTStatus", "vtEnabled", simrecords::booleanInto(out));
}

int CPUMRADataObject::getBootstrap(bool& out) const {
    return simrecords::readField(_record.get(), "getBootstrap", "bootstrap", simrecords::booleanInto(out));
}

// Only texts are checked against the names; a number is cast to the enum as it is, even beyond the
// last name.
int CPUMRADataObject::getOperationalStatus(ORN::operationalStatus& out) const {
    return simrecords::readField(_record.get(), "getOperationalStatus", "status",
                                 simrecords::enumInto(out, kStatusNames, kStatusCount, ORN::OPSTATUS_UNKNOWN));
}

int CPUMRADataObject::getPhysLoc(physloc_t& out) const {
    return simrecords::readField(_record.get(), "getPhysLoc", "physloc", simrecords::locationInto(out));
}

// Returns the status itself, 0 for enabled and 1 for disabled, with no separate error code: a
// missing record or a switched-off getter reads as disabled. Cores count from 1. With "cores" 4
// and "disabledCores" [2], cores 1, 3 and 4 give 0, while 0, 2 and 5 give 1.
int CPUMRADataObject::getCoreStatus(unsigned int core) const {
    constexpr int kDisabled = 1;
    if (!_record || simrecords::failing(*_record, "getCoreStatus") || core == 0) return kDisabled;
    unsigned int cores;
    // The upper bound applies only when the count can be read; without it, a core is disabled only
    // by being listed.
    if (getCoreCount(cores) == 0 && core > cores) return kDisabled;
    auto off = _record->find("disabledCores");
    if (off != _record->end() && off->is_array()) {
        for (const json& c : *off) {
            unsigned int n;
            // Entries that do not convert are skipped, so one bad element does not hide the
            // others.
            if (simrecords::integer(c, n) && n == core) return kDisabled;
        }
    }
    return 0;
}

// ---- adapter --------------------------------------------------------------------------------

CPUMRA::CPUMRA(Logger& logger) : _walk(logger, kProcessors, ":CPUMRA") {}
CPUMRA::~CPUMRA() = default;

// Runs inside a cursor step, whose lock guards _machine and _walking. On success the cursor moves
// on; on any other code the walk is over.
int CPUMRA::fill(const Logger& log, Place place, int position, CPUMRADataObject& out) {
    simrecords::Frozen record;
    // Dropping the snapshot means a later getNextData gets 2 until getFirstData starts again, even
    // if this step ended with an enumError. A getNextData before any getFirstData gets 2 for the
    // same reason.
    if (int rc = simrecords::handOut(log, _machine, place, position, record); rc != 0) {
        _machine.reset();
        _walking = false;
        return rc;
    }
    out._record = record;
    // Replaces the version read at construction, so it belongs to the same machine as the record.
    out._sps = spsOf(_machine);
    // Callers may pass the same object to each step, and the caches of the previous processor must
    // not stay in it.
    out._caches.clear();
    auto caches = record->find("caches");
    if (caches != record->end() && caches->is_array()) {
        for (size_t k = 0; k < caches->size(); ++k) {
            CPUMRACacheObject cache;
            cache._record = simrecords::freezeInside(record, "caches", k);
            // Skipped entries leave no gap: from [{}, 4, {}] two caches result, and the third
            // entry ends up at index 1.
            if (!cache._record->is_object()) {
                log.error("a cache of cpu/processors/%d is not an object", position);
                continue;
            }
            out._caches.push_back(cache);
        }
    }
    // Counted last, so steps that ended the walk are not included.
    ++gFilled;
    return 0;
}

int CPUMRA::getFirstData(bool, CPUMRADataObject& out) {
    return _walk.step(true, [this, &out](const Logger& log, Place place, int position) {
        ++gWalks;
        // The flag is still set when the previous walk was neither read to its end nor stopped by
        // an error, so restarting such a walk counts as an overlap.
        if (_walking) ++gOverlaps;
        _machine = simrecords::currentMachine();
        // Must precede fill, which clears the flag again when the first step already fails, as
        // with an empty list.
        _walking = true;
        return fill(log, place, position, out);
    });
}

// Takes no new snapshot, so machines installed during the walk do not change which records it
// sees.
int CPUMRA::getNextData(bool, CPUMRADataObject& out) {
    return _walk.step(
        false, [this, &out](const Logger& log, Place place, int position) { return fill(log, place, position, out); });
}

// Returns null when the machine's test switch is on, so callers must check. Otherwise the new
// adapter belongs to the caller, as no pointer to it is kept here.
CPUMRA* cpuMRAFactory(Logger& logger) {
    if (simrecords::switchedOn("/cpu/adapter/missing")) return nullptr;
    return new CPUMRA(logger);
}

namespace socketadapter {

// The values are loaded one after another, so they form a consistent set only while no walk is
// running.
Counters counters() {
    Counters c;
    c.walks = gWalks.load();
    c.recordsFilled = gFilled.load();
    c.overlappingWalks = gOverlaps.load();
    return c;
}

// Clears the counters but not the adapters' own flags: a walk left open before the reset still
// counts as an overlap when its adapter starts over.
void resetCounters() {
    gWalks = 0;
    gFilled = 0;
    gOverlaps = 0;
}

}  // namespace socketadapter
