#include "CPUMRA.h"

#include "hwsim/Machine.h"
#include "hwsim/Records.h"
#include "mgmtport/PhyslocJson.h"

#include <atomic>

using json = nlohmann::json;

namespace {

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
static_assert(kStatusCount == ORN::OPSTATUS_POWER_MODE + 1, "one name per status value");

std::atomic<long> gWalks{0};
std::atomic<long> gFilled{0};
std::atomic<long> gOverlaps{0};

const json* processorList(const json& machine) { return hwsim::recordList(machine, "cpu", "processors"); }

// The platform-services firmware's version in `machine` (sharing its lifetime), or null.
std::shared_ptr<const json> spsOf(const std::shared_ptr<const json>& machine) {
    auto cpu = machine->find("cpu");
    if (cpu == machine->end() || !cpu->is_object()) return nullptr;
    auto sps = cpu->find("spsFirmware");
    if (sps == cpu->end() || sps->is_null()) return nullptr;
    return std::shared_ptr<const json>(machine, &*sps);
}

}  // namespace

// ---- caches ---------------------------------------------------------------------------------

CPUMRACacheObject::CPUMRACacheObject() = default;
CPUMRACacheObject::~CPUMRACacheObject() = default;

int CPUMRACacheObject::getCacheLevel(unsigned int& out) const {
    return hwsim::readField(_record.get(), "getCacheLevel", "level", hwsim::unsignedInto(out));
}

int CPUMRACacheObject::getCurrentCacheType(unsigned int& out) const {
    return hwsim::readField(_record.get(), "getCurrentCacheType", "type", hwsim::unsignedInto(out));
}

int CPUMRACacheObject::getBlockSize(unsigned int& out) const {
    return hwsim::readField(_record.get(), "getBlockSize", "blockSize", hwsim::unsignedInto(out));
}

int CPUMRACacheObject::getBlockNum(unsigned int& out) const {
    return hwsim::readField(_record.get(), "getBlockNum", "blocks", hwsim::unsignedInto(out));
}

int CPUMRACacheObject::getAssociativity(unsigned int& out) const {
    return hwsim::readField(_record.get(), "getAssociativity", "associativity", hwsim::unsignedInto(out));
}

int CPUMRACacheObject::getReadPolicy(unsigned int& out) const {
    return hwsim::readField(_record.get(), "getReadPolicy", "readPolicy", hwsim::unsignedInto(out));
}

int CPUMRACacheObject::getWritePolicy(unsigned int& out) const {
    return hwsim::readField(_record.get(), "getWritePolicy", "writePolicy", hwsim::unsignedInto(out));
}

int CPUMRACacheObject::getCacheDescription(std::string& out) const {
    return hwsim::readField(_record.get(), "getCacheDescription", "description", hwsim::textInto(out));
}

// ---- processor records ----------------------------------------------------------------------

CPUMRADataObject::CPUMRADataObject(Logger& logger) : _log(logger), _sps(spsOf(hwsim::machine())) {}
CPUMRADataObject::~CPUMRADataObject() = default;

int CPUMRADataObject::count(const char* getter, const char* field, unsigned int& out) const {
    constexpr int kNotReported = 1, kFailed = 2;
    if (!_record || hwsim::failing(*_record, getter)) return kFailed;
    auto it = _record->find(field);
    if (it == _record->end() || it->is_null()) return kNotReported;
    return hwsim::unsignedValue(*it, out) ? 0 : kFailed;
}

int CPUMRADataObject::getProcNumber(unsigned int& out) const {
    return hwsim::readField(_record.get(), "getProcNumber", "number", hwsim::unsignedInto(out));
}

int CPUMRADataObject::getCoreCount(unsigned int& out) const { return count("getCoreCount", "cores", out); }

int CPUMRADataObject::getThreadCount(unsigned int& out) const { return count("getThreadCount", "threads", out); }

int CPUMRADataObject::getCoreEnabled(unsigned int& out) const {
    return hwsim::readField(_record.get(), "getCoreEnabled", "coreEnabled", hwsim::unsignedInto(out));
}

int CPUMRADataObject::getCpuStatus(unsigned int& out) const {
    return hwsim::readField(_record.get(), "getCpuStatus", "cpuStatus", hwsim::unsignedInto(out));
}

int CPUMRADataObject::getFamily(unsigned int& out) const {
    return hwsim::readField(_record.get(), "getFamily", "family", hwsim::unsignedInto(out));
}

int CPUMRADataObject::getModel(unsigned int& out) const {
    return hwsim::readField(_record.get(), "getModel", "model", hwsim::unsignedInto(out));
}

int CPUMRADataObject::getStepping(unsigned int& out) const {
    return hwsim::readField(_record.get(), "getStepping", "stepping", hwsim::unsignedInto(out));
}

int CPUMRADataObject::getMaxClockSpeed(unsigned int& out) const {
    return hwsim::readField(_record.get(), "getMaxClockSpeed", "maxClockSpeed", hwsim::unsignedInto(out));
}

int CPUMRADataObject::getCurrentClockSpeed(unsigned int& out) const {
    return hwsim::readField(_record.get(), "getCurrentClockSpeed", "currentClockSpeed", hwsim::unsignedInto(out));
}

int CPUMRADataObject::getExternalClock(unsigned int& out) const {
    return hwsim::readField(_record.get(), "getExternalClock", "externalClock", hwsim::unsignedInto(out));
}

int CPUMRADataObject::getDataWidth(unsigned int& out) const {
    return hwsim::readField(_record.get(), "getDataWidth", "dataWidth", hwsim::unsignedInto(out));
}

int CPUMRADataObject::getAddressWidth(unsigned int& out) const {
    return hwsim::readField(_record.get(), "getAddressWidth", "addressWidth", hwsim::unsignedInto(out));
}

int CPUMRADataObject::getStepping(std::string& out) const {
    unsigned int stepping;
    if (getStepping(stepping) != 0) return 1;
    out = std::to_string(stepping);
    return 0;
}

int CPUMRADataObject::getCpuDescription(std::string& out) const {
    return hwsim::readField(_record.get(), "getCpuDescription", "description", hwsim::textInto(out));
}

int CPUMRADataObject::getFamilyDescription(std::string& out) const {
    return hwsim::readField(_record.get(), "getFamilyDescription", "familyDescription", hwsim::textInto(out));
}

int CPUMRADataObject::getManufacturer(std::string& out) const {
    return hwsim::readField(_record.get(), "getManufacturer", "manufacturer", hwsim::textInto(out));
}

int CPUMRADataObject::getRole(std::string& out) const {
    return hwsim::readField(_record.get(), "getRole", "role", hwsim::textInto(out));
}

int CPUMRADataObject::getFirmwareVersion(std::string& out) const {
    return hwsim::readField(_record.get(), "getFirmwareVersion", "firmwareVersion", hwsim::textInto(out));
}

int CPUMRADataObject::getSPSFirmwareVersion(std::string& out) const {
    if (!_sps || (_record && hwsim::failing(*_record, "getSPSFirmwareVersion"))) return 1;
    return hwsim::textValue(*_sps, out) ? 0 : 1;
}

int CPUMRADataObject::get64BitCapable(bool& out) const {
    return hwsim::readField(_record.get(), "get64BitCapable", "is64BitCapable", hwsim::boolInto(out));
}

int CPUMRADataObject::getVTStatus(bool& out) const {
    return hwsim::readField(_record.get(), "getVTStatus", "vtEnabled", hwsim::boolInto(out));
}

int CPUMRADataObject::getBootstrap(bool& out) const {
    return hwsim::readField(_record.get(), "getBootstrap", "bootstrap", hwsim::boolInto(out));
}

int CPUMRADataObject::getOperationalStatus(ORN::operationalStatus& out) const {
    return hwsim::readField(_record.get(), "getOperationalStatus", "status",
                            hwsim::enumInto(out, kStatusNames, kStatusCount, ORN::OPSTATUS_UNKNOWN));
}

int CPUMRADataObject::getPhysLoc(physloc_t& out) const {
    return hwsim::readField(_record.get(), "getPhysLoc", "physloc",
                            [&out](const json& v) { return mgmtport::physlocFromJson(v, out); });
}

int CPUMRADataObject::getCoreStatus(unsigned int core) const {
    constexpr int kDisabled = 1;
    if (!_record || hwsim::failing(*_record, "getCoreStatus") || core == 0) return kDisabled;
    unsigned int cores;
    if (getCoreCount(cores) == 0 && core > cores) return kDisabled;
    auto off = _record->find("disabledCores");
    if (off != _record->end() && off->is_array()) {
        for (const json& c : *off) {
            unsigned int n;
            if (hwsim::unsignedValue(c, n) && n == core) return kDisabled;
        }
    }
    return 0;
}

// ---- adapter --------------------------------------------------------------------------------

CPUMRA::CPUMRA(Logger& logger) : _log(logger) { _log.appendLogSource(":CPUMRA"); }
CPUMRA::~CPUMRA() = default;

int CPUMRA::fill(CPUMRADataObject& out) {
    hwsim::WalkStep step = hwsim::walkStep(processorList(*_machine), static_cast<size_t>(_next));
    if (step.malformed) _log.error("record %d of cpu/processors is not an object", _next);
    if (step.code != 0) {
        _machine.reset();
        _walking = false;
        return step.code;
    }
    out._record = std::shared_ptr<const json>(_machine, step.record);
    out._sps = spsOf(_machine);
    out._caches.clear();
    auto caches = step.record->find("caches");
    if (caches != step.record->end() && caches->is_array()) {
        for (const json& c : *caches) {
            if (!c.is_object()) {
                _log.error("a cache of cpu/processors/%d is not an object", _next);
                continue;
            }
            CPUMRACacheObject cache;
            cache._record = std::shared_ptr<const json>(_machine, &c);
            out._caches.push_back(cache);
        }
    }
    ++_next;
    ++gFilled;
    return 0;
}

int CPUMRA::getFirstData(bool, CPUMRADataObject& out) {
    std::lock_guard<std::mutex> lock(_mutex);
    ++gWalks;
    if (_walking) ++gOverlaps;
    _machine = hwsim::machine();
    _next = 0;
    _walking = true;
    return fill(out);
}

int CPUMRA::getNextData(bool, CPUMRADataObject& out) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_machine) return 2;
    return fill(out);
}

CPUMRA* cpuMRAFactory(Logger& logger) {
    if (hwsim::get("/cpu/adapter/missing", false) == true) return nullptr;
    return new CPUMRA(logger);
}

namespace socketadapter {

Counters counters() {
    Counters c;
    c.walks = gWalks.load();
    c.recordsFilled = gFilled.load();
    c.overlappingWalks = gOverlaps.load();
    return c;
}

void resetCounters() {
    gWalks = 0;
    gFilled = 0;
    gOverlaps = 0;
}

}  // namespace socketadapter
