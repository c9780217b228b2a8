#include "ComputerSystemMRA.h"

#include "hostpath/Settings.h"
#include "hwsim/Machine.h"
#include "hwsim/writers/SmbiosImage.h"

#include <atomic>

namespace {

using json = nlohmann::json;

enum class Kind { Text, Number, Flag };

struct Field {
    const char* getter;
    const char* pointer;  // below the machine's "system" section
    Kind kind;
};

// Where each getter's value lives in the machine description.
const Field kSystemFields[] = {
    {"getHostOSName", "/os/name", Kind::Text},
    {"getHostOSCaption", "/os/caption", Kind::Text},
    {"getHostOSVersion", "/os/version", Kind::Text},
    {"getHostOSDescription", "/os/description", Kind::Text},
    {"getOtherTypeDescription", "/os/otherTypeDescription", Kind::Text},
    {"getLastBootUpTime", "/os/lastBootUpTime", Kind::Number},
    {"getOSType", "/os/type", Kind::Number},
    {"getSystemProductName", "/productName", Kind::Text},
    {"getSystemProductID", "/productId", Kind::Text},
    {"getSystemSerialNumber", "/serialNumber", Kind::Text},
    {"getSystemVirtualSerialNumber", "/virtualSerialNumber", Kind::Text},
    {"getSystemUUID", "/uuid", Kind::Text},
    {"getSystemVirtualUUID", "/virtualUuid", Kind::Text},
    {"getSystemMACAddress", "/macAddress", Kind::Text},
    {"getSystemCorrelatableId", "/correlatableId", Kind::Text},
    {"getSystemSKUNumber", "/skuNumber", Kind::Text},
    {"getSystemHWVersion", "/hwVersion", Kind::Text},
    {"getSystemAssetTag", "/assetTag", Kind::Text},
    {"getManufacturer", "/manufacturer", Kind::Text},
    {"getChassisTypeText", "/chassis/typeText", Kind::Text},
    {"getChassisType", "/chassis/type", Kind::Number},
    {"getPartitionNumber", "/partitionNumber", Kind::Text},
    {"getSolutionName", "/solution/name", Kind::Text},
    {"getIncludedInSolution", "/solution/included", Kind::Flag},
    {"getBiosVersion", "/biosVersion", Kind::Text},
    {"getPrimaryOwnerName", "/owners/primaryName", Kind::Text},
    {"getPrimaryOwnerContact", "/owners/primaryContact", Kind::Text},
    {"getPrimaryOwnerPager", "/owners/primaryPager", Kind::Text},
    {"getSecondaryOwnerName", "/owners/secondaryName", Kind::Text},
    {"getSecondaryOwnerContact", "/owners/secondaryContact", Kind::Text},
    {"getSecondaryOwnerPager", "/owners/secondaryPager", Kind::Text},
    {"canSystemBeReset", "/canBeReset", Kind::Flag},
    {"get_isTorvaZindle", "/partitioned", Kind::Flag},
    {"getTPMStatus", "/tpmStatus", Kind::Number},
    {"getShutdownCause", "/shutdownCause", Kind::Number},
};

const Field kBladeFields[] = {
    {"getManufacturer", "/manufacturer", Kind::Text},
    {"getChassisProductName", "/productName", Kind::Text},
    {"getChassisSerialNumber", "/serialNumber", Kind::Text},
    {"getChassisSKUNumber", "/skuNumber", Kind::Text},
    {"getChassisVersion", "/version", Kind::Text},
    {"getChassisType", "/type", Kind::Number},
    {"getChassisOEMInformation", "/oemInformation", Kind::Number},
};

const Field kLedFields[] = {
    {"getComputerSystemLedType", "/type", Kind::Number},
    {"getComputerSystemLedState", "/state", Kind::Number},
};

const json* at(const json& j, const char* pointer) {
    json::json_pointer p(pointer);
    return j.contains(p) ? &j.at(p) : nullptr;
}

template <size_t N>
void load(const json& section, const Field (&fields)[N], SystemAdapterSnapshot& out) {
    out.clear();
    for (const Field& f : fields) {
        const json* v = at(section, f.pointer);
        if (!v) continue;
        if (f.kind == Kind::Text && v->is_string()) out.setText(f.getter, v->get<std::string>());
        if (f.kind == Kind::Number && v->is_number_integer()) out.setNumber(f.getter, v->get<long long>());
        if (f.kind == Kind::Flag && v->is_boolean()) out.setNumber(f.getter, v->get<bool>() ? 1 : 0);
    }
    // "failGetters" of the section's adapter controls: those getters fail even with a value.
    const json* failing = at(section, "/adapter/failGetters");
    if (failing && failing->is_array()) {
        for (const json& name : *failing) {
            if (name.is_string()) out.forget(name.get<std::string>());
        }
    }
}

json systemSection() {
    json s = hwsim::get("/system", json::object());
    return s.is_object() ? s : json::object();
}

bool flag(const json& section, const char* pointer) {
    const json* v = at(section, pointer);
    return v && v->is_boolean() && v->get<bool>();
}

std::vector<std::string> textList(const json* v) {
    std::vector<std::string> out;
    if (v && v->is_array()) {
        for (const json& e : *v) {
            if (e.is_string()) out.push_back(e.get<std::string>());
        }
    }
    return out;
}

// Fills `out` from record `next` of a list in the "system" section and moves on; 1 past the end.
template <size_t N>
int walk(const char* listPointer, size_t& next, const Field (&fields)[N], SystemAdapterSnapshot& out) {
    const json s = systemSection();
    const json* list = at(s, listPointer);
    if (!list || !list->is_array() || next >= list->size()) return 1;
    load((*list)[next++], fields, out);
    return 0;
}

// The partitioned platform as the SMBIOS table tells it: the system record's product family is
// one of the platform's family texts. The family is taken as the table carries it (cut at a NUL;
// no table at all when the section is absent, empty, marked not present or cannot be encoded), so
// this answer and the platform test of the location service always agree.
bool partitionedBySmbios() {
    const json smbios = hwsim::get("/smbios", nullptr);
    if (!smbios.is_object() || smbios.empty()) return false;
    try {
        if (auto p = smbios.find("present"); p != smbios.end() && !p->is_null() &&
                                             hwsim::smbios::jsonNumber(*p) == 0)
            return false;
        auto system = smbios.find("system");
        if (system == smbios.end() || !system->is_object()) return false;
        auto family = system->find("family");
        if (family == system->end() || !family->is_string()) return false;
        std::string text = family->get<std::string>();
        text = text.substr(0, text.find('\0'));
        if (!ORN::Settings::isPartitionedFamily(text)) return false;
        hwsim::smbios::encodeNode(smbios);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::atomic<unsigned long> gOsStatusUpdates{0};

}  // namespace

// --- SystemAdapterSnapshot

int SystemAdapterSnapshot::text(const char* getter, std::string& out) const {
    auto it = _text.find(getter);
    if (it == _text.end()) return 1;
    out = it->second;
    return 0;
}

int SystemAdapterSnapshot::number(const char* getter, long long& out) const {
    auto it = _number.find(getter);
    if (it == _number.end()) return 1;
    out = it->second;
    return 0;
}

void SystemAdapterSnapshot::forget(const std::string& getter) {
    _text.erase(getter);
    _number.erase(getter);
    if (getter == "getChassisType") _text.erase("getChassisTypeText");
}

void SystemAdapterSnapshot::clear() {
    _text.clear();
    _number.clear();
}

// --- ComputerSystemMRADataObject

ComputerSystemMRADataObject::ComputerSystemMRADataObject(Logger& logger) : _log(logger) {}

#define CS_TEXT_GETTER(name) \
    int ComputerSystemMRADataObject::name(std::string& out) const { return _values.text(#name, out); }
CS_TEXT_GETTER(getHostOSName)
CS_TEXT_GETTER(getHostOSVersion)
CS_TEXT_GETTER(getHostOSDescription)
CS_TEXT_GETTER(getOtherTypeDescription)
CS_TEXT_GETTER(getSystemProductName)
CS_TEXT_GETTER(getSystemProductID)
CS_TEXT_GETTER(getSystemSerialNumber)
CS_TEXT_GETTER(getSystemVirtualSerialNumber)
CS_TEXT_GETTER(getSystemUUID)
CS_TEXT_GETTER(getSystemVirtualUUID)
CS_TEXT_GETTER(getSystemMACAddress)
CS_TEXT_GETTER(getSystemCorrelatableId)
CS_TEXT_GETTER(getSystemSKUNumber)
CS_TEXT_GETTER(getSystemHWVersion)
CS_TEXT_GETTER(getSystemAssetTag)
CS_TEXT_GETTER(getManufacturer)
CS_TEXT_GETTER(getPartitionNumber)
CS_TEXT_GETTER(getSolutionName)
CS_TEXT_GETTER(getBiosVersion)
CS_TEXT_GETTER(getPrimaryOwnerName)
CS_TEXT_GETTER(getPrimaryOwnerContact)
CS_TEXT_GETTER(getPrimaryOwnerPager)
CS_TEXT_GETTER(getSecondaryOwnerName)
CS_TEXT_GETTER(getSecondaryOwnerContact)
CS_TEXT_GETTER(getSecondaryOwnerPager)
#undef CS_TEXT_GETTER

#define CS_FLAG_GETTER(name)                                         \
    int ComputerSystemMRADataObject::name(bool& out) const {         \
        long long v;                                                 \
        if (_values.number(#name, v) != 0) return 1;                 \
        out = v != 0;                                                \
        return 0;                                                    \
    }
CS_FLAG_GETTER(canSystemBeReset)
CS_FLAG_GETTER(getIncludedInSolution)
CS_FLAG_GETTER(get_isTorvaZindle)
#undef CS_FLAG_GETTER

#define CS_ENUM_GETTER(name, type)                                   \
    int ComputerSystemMRADataObject::name(type& out) const {         \
        long long v;                                                 \
        if (_values.number(#name, v) != 0) return 1;                 \
        out = static_cast<type>(v);                                  \
        return 0;                                                    \
    }
CS_ENUM_GETTER(getOSType, operatingSystemEnum)
CS_ENUM_GETTER(getTPMStatus, TPMStatusEnum)
CS_ENUM_GETTER(getShutdownCause, shutdownCauseEnum)
CS_ENUM_GETTER(getChassisType, int)
#undef CS_ENUM_GETTER

int ComputerSystemMRADataObject::getChassisType(std::string& out) const { return _values.text("getChassisTypeText", out); }

int ComputerSystemMRADataObject::getHostOSCaption(std::string& out) const {
    if (_captionSet) {
        if (_caption.empty()) return 1;  // the caller's read of the caption found none
        out = _caption;
        return 0;
    }
    return _values.text("getHostOSCaption", out);
}

int ComputerSystemMRADataObject::getLastBootUpTime(long& out) const {
    if (_bootTimeSet) {
        out = _bootTime;
        return 0;
    }
    long long v;
    if (_values.number("getLastBootUpTime", v) != 0) return 1;
    out = static_cast<long>(v);
    return 0;
}

int ComputerSystemMRADataObject::getPostErrOccurred(bool& out) const {
    if (!_postRead) return 1;
    out = !_postCodes.empty();
    return 0;
}

int ComputerSystemMRADataObject::getPostErrorCodes(std::vector<uint8_t>& out) const {
    if (!_postRead) return 1;
    out = _postCodes;
    return 0;
}

int ComputerSystemMRADataObject::getPostErrorMessages(std::vector<std::string>& out) const {
    if (!_postRead) return 1;
    out = _postMessages;
    return 0;
}

int ComputerSystemMRADataObject::getCPLDFirmwareVersion(std::vector<std::string>& versions, bool& backplane) {
    if (!_cpldRead || _cpldFails) return 1;
    versions = _cpldVersions;
    if (_cpldBackplane) backplane = true;
    // A later call answers what the machine gives for it ("/system/cpld/later").
    _cpldVersions = _cpldVersionsLater;
    return 0;
}

void ComputerSystemMRADataObject::setHostOSCaption(const std::string& caption) {
    _captionSet = true;
    _caption = caption;
}

void ComputerSystemMRADataObject::setLastBootUpTime(long seconds) {
    _bootTimeSet = true;
    _bootTime = seconds;
}

// --- chassis and LED data objects

ComputerSystemChassisMRADataObject::ComputerSystemChassisMRADataObject(Logger& logger) : _log(logger) {}

#define CH_TEXT_GETTER(name) \
    int ComputerSystemChassisMRADataObject::name(std::string& out) const { return _values.text(#name, out); }
CH_TEXT_GETTER(getManufacturer)
CH_TEXT_GETTER(getChassisProductName)
CH_TEXT_GETTER(getChassisSerialNumber)
CH_TEXT_GETTER(getChassisSKUNumber)
CH_TEXT_GETTER(getChassisVersion)
#undef CH_TEXT_GETTER

int ComputerSystemChassisMRADataObject::getChassisType(int& out) const {
    long long v;
    if (_values.number("getChassisType", v) != 0) return 1;
    out = static_cast<int>(v);
    return 0;
}

int ComputerSystemChassisMRADataObject::getChassisOEMInformation(uint32_t& out) const {
    long long v;
    if (_values.number("getChassisOEMInformation", v) != 0) return 1;
    out = static_cast<uint32_t>(v);
    return 0;
}

ComputerSystemMRALedDataObject::ComputerSystemMRALedDataObject(Logger& logger) : _log(logger) {}

int ComputerSystemMRALedDataObject::getComputerSystemLedType(computerSystemLedTypeEnum& out) const {
    long long v;
    if (_values.number("getComputerSystemLedType", v) != 0) return 1;
    out = static_cast<computerSystemLedTypeEnum>(v);
    return 0;
}

int ComputerSystemMRALedDataObject::getComputerSystemLedState(computerSystemLedStateEnum& out) const {
    long long v;
    if (_values.number("getComputerSystemLedState", v) != 0) return 1;
    out = static_cast<computerSystemLedStateEnum>(v);
    return 0;
}

// --- ComputerSystemMRA

ComputerSystemMRA::ComputerSystemMRA(Logger& logger) : _log(logger) {}
ComputerSystemMRA::~ComputerSystemMRA() = default;

int ComputerSystemMRA::getFirstData(bool, ComputerSystemMRADataObject& data) {
    const json s = systemSection();
    if (flag(s, "/adapter/readFails")) return 1;
    load(s, kSystemFields, data._values);
    // "partitioned" overrides the platform test; without it the SMBIOS family decides.
    long long overridden;
    const json* controls = at(s, "/adapter");
    if (data._values.number("get_isTorvaZindle", overridden) != 0 &&
        !(controls && hwsim::listed(*controls, "failGetters", "get_isTorvaZindle")))
        data._values.setNumber("get_isTorvaZindle", partitionedBySmbios() ? 1 : 0);

    data._postCodes.clear();
    data._postMessages.clear();
    const json* post = at(s, "/postErrors");
    data._postRead = post == nullptr || post->is_array();
    if (post && post->is_array()) {
        for (const json& e : *post) {
            if (!e.is_object()) continue;
            data._postCodes.push_back(static_cast<uint8_t>(e.value("code", 0)));
            data._postMessages.push_back(e.value("message", std::string()));
        }
    }

    const json* cpld = at(s, "/cpld");
    data._cpldRead = cpld && cpld->is_object();
    data._cpldFails = data._cpldRead && flag(*cpld, "/fails");
    data._cpldBackplane = data._cpldRead && flag(*cpld, "/backplane");
    data._cpldVersions = data._cpldRead ? textList(at(*cpld, "/versions")) : std::vector<std::string>();
    const json* later = data._cpldRead ? at(*cpld, "/later") : nullptr;
    data._cpldVersionsLater = later ? textList(later) : data._cpldVersions;
    return 0;
}

int ComputerSystemMRA::refreshSolutionInfo(ComputerSystemMRADataObject& data) {
    const json s = systemSection();
    if (flag(s, "/adapter/readFails")) return 1;
    SystemAdapterSnapshot fresh;
    load(s, kSystemFields, fresh);
    for (const char* getter : {"getSolutionName", "getIncludedInSolution"}) {
        std::string text;
        long long number;
        data._values.forget(getter);
        if (fresh.text(getter, text) == 0) data._values.setText(getter, text);
        if (fresh.number(getter, number) == 0) data._values.setNumber(getter, number);
    }
    return 0;
}

int ComputerSystemMRA::getFirstBladeData(bool, ComputerSystemChassisMRADataObject& data) {
    _nextBlade = 0;
    return walk("/blades", _nextBlade, kBladeFields, data._values);
}

int ComputerSystemMRA::getNextBladeData(bool, ComputerSystemChassisMRADataObject& data) {
    return walk("/blades", _nextBlade, kBladeFields, data._values);
}

// --- ComputerSystemLedMRA

ComputerSystemLedMRA::ComputerSystemLedMRA(Logger& logger) : _log(logger) {}
ComputerSystemLedMRA::~ComputerSystemLedMRA() = default;

int ComputerSystemLedMRA::getFirstData(bool, ComputerSystemMRALedDataObject& data) {
    _next = 0;
    return walk("/leds/items", _next, kLedFields, data._values);
}

int ComputerSystemLedMRA::getNextData(bool, ComputerSystemMRALedDataObject& data) {
    return walk("/leds/items", _next, kLedFields, data._values);
}

void ComputerSystemMRAx86::_update_os_status() { ++gOsStatusUpdates; }
unsigned long ComputerSystemMRAx86::updateOsStatusCount() { return gOsStatusUpdates.load(); }

ComputerSystemMRA* computerSystemMRAFactory(Logger& logger) {
    if (flag(systemSection(), "/adapter/missing")) return nullptr;
    return new ComputerSystemMRA(logger);
}

ComputerSystemLedMRA* computerSystemLedMRAFactory(Logger& logger) {
    if (flag(systemSection(), "/leds/missing")) return nullptr;
    return new ComputerSystemLedMRA(logger);
}
