/*
 * Reads a supply's data through its own copy of the adapter object and turns it into the keys,
 * names and texts the per-supply classes publish. where() chooses the form of the position, and
 * uniqueId() and locationPhrase() must then be given that same result. The free functions below
 * map status values to CIM values and texts and keep no state. The only shared state is the
 * process-wide Vessa9 flag, which affects the keys.
 */
#include "PowerElement.h"

#include "framework/ORNUtil.h"
#include "physloc/ORNPhysloc.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

#include <atomic>
#include <limits>

namespace ORN {

namespace {
// where() reads this on every call, so changing it while objects exist can change their keys from
// the location form to the "VTQ:" form, and paths handed out earlier would no longer match.
std::atomic<bool> g_vessa9{false};
}  // namespace

bool powerVessa9() { return g_vessa9.load(); }
void setPowerVessa9(bool vessa9) { g_vessa9.store(vessa9); }

PowerElement::PowerElement(Logger& logger, const std::string& nameSpace, const char* className, int index,
                           const PowerSupplyMRADataObject& data)
    : ClassElement(logger, nameSpace, className), _index(index), _data(data) {}

PowerSupplyWhere PowerElement::where() const {
    PowerSupplyWhere w;
    // The flag is tested first, so other servers are never asked for a text. A failed text read
    // falls through to the 8-byte location.
    if (powerVessa9() && _data.getPhysLoc(w.text) == 0) {
        w.isText = true;
        return w;
    }
    // Drops whatever a failed read may have left, so text is filled only when isText is set.
    w.text.clear();
    if (_data.getPhysLoc(w.location) != 0) w.location = BMC_physloc_NULL;
    return w;
}

std::string PowerElement::uniqueId(const PowerSupplyWhere& w) const {
    // The class name keeps the ids of objects at the same position apart: text "2" gives
    // "VTQ:ORN_PowerSupplySlot:2" for the slot and "VTQ:ORN_PowerSupplyModule:2" for the module.
    if (w.isText) return std::string("VTQ:") + _className + ":" + w.text;
    return ORNPhysloc::physlocToUniqueID(_className, w.location, _index);
}

std::string PowerElement::locationPhrase(const PowerSupplyWhere& w) {
    if (w.isText) return "PowerSupplySlot=" + w.text;
    return ORNPhysloc::physlocToHWLocation(w.location);
}

// These four keys must keep the same values as the properties set by setLogicalDeviceIdentity(),
// or an instance would contradict its own path.
CmpiCpp::CmpiObjectPath PowerElement::logicalDevicePath() const {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", _className);
    path.addKey("SystemCreationClassName", kComputerSystemClass);
    path.addKey("SystemName", ORNUtil::getHostName());
    path.addKey("DeviceID", uniqueId(where()));
    return path;
}

void PowerElement::setLogicalDeviceIdentity(CmpiCpp::CmpiInstance& instance, const std::string& name) const {
    instance.addProperty("CreationClassName", _className);
    instance.addProperty("SystemCreationClassName", kComputerSystemClass);
    instance.addProperty("SystemName", ORNUtil::getHostName());
    instance.addProperty("DeviceID", uniqueId(where()));
    instance.addProperty("Name", name);
    instance.addProperty("Caption", name);
    instance.addProperty("ElementName", name);
}

void PowerElement::setEnabledStates(CmpiCpp::CmpiInstance& instance) {
    instance.addProperty("EnabledState", static_cast<CMPIUint16>(5));
    instance.addProperty("RequestedState", static_cast<CMPIUint16>(12));
    instance.addProperty("EnabledDefault", static_cast<CMPIUint16>(2));
}

std::string PowerElement::supplyName() const {
    std::string name;
    if (_data.getPowerSupplyName(name) != 0) name.clear();
    return name;
}

std::string PowerElement::supplyTypeText() const {
    powerSupplyTypeEnum type;
    // type has no value until the read succeeds, so the return code decides first. A type outside
    // the two cases leaves the switch and also ends as unknown.
    if (_data.getPowerSupplyType(type) != 0) return "Unknown. ";
    switch (type) {
    case POWER_SUPPLY_TYPE_CHASSIS: return "Chassis. ";
    case POWER_SUPPLY_TYPE_SOFTWARE_DEFINED: return "Software Defined.";
    }
    return "Unknown. ";
}

std::optional<int> PowerElement::statusNow() const {
    powerSupplyStatusEnum read;
    if (_data.getPowerSupplyStatus(read) != 0) return std::nullopt;
    return static_cast<int>(read);
}

// Returns a reference to a static entry, which stays valid for the life of the process. A lost
// input shares the entry of a failed supply; a status without a case, such as not present, gives
// the unknown entry.
const PowerStatusTexts& powerStatusTexts(int storedStatus) {
    static const PowerStatusTexts ok{2, 5, "OK", "Power Supply is operating properly"};
    static const PowerStatusTexts degraded{3, 10, "Degraded", "Power Supply is degraded"};
    static const PowerStatusTexts failed{6, 20, "Error", "Power Supply has failed"};
    static const PowerStatusTexts predicted{3, 10, "Degraded", "Power Supply is degraded, it is predicted to fail"};
    static const PowerStatusTexts unknown{0, 0, "Unknown", "Power Supply status is unknown"};
    switch (storedStatus) {
    case POWER_SUPPLY_STATUS_OK: return ok;
    case POWER_SUPPLY_STATUS_DEGRADED: return degraded;
    case POWER_SUPPLY_STATUS_FAILED:
    case POWER_SUPPLY_STATUS_INPUT_LOST: return failed;
    case POWER_SUPPLY_STATUS_PREDICTED_FAILURE: return predicted;
    default: return unknown;
    }
}

PowerExtendedTexts powerExtendedTexts(int extendedStatus, int storedStatus) {
    static const char* const kTexts[] = {"Extended Status Error",
                                         "Extended Status OverVoltage",
                                         "Extended Status OverCurrent",
                                         "Extended Status OverTemp",
                                         "Extended Status InputLoss",
                                         "Extended Status FanFailure",
                                         "Extended Status VoltageInHigh",
                                         "Extended Status VoltageInLow",
                                         "Extended Status VoltageOutHigh",
                                         "Extended Status VoltageOutLow",
                                         "Extended Status InletTempHigh",
                                         "Extended Status InternalTempHigh",
                                         "Extended Status VauxHigh",
                                         "Extended Status VauxLow"};
    // The adapter's extended status takes precedence over the stored one. Values 1 to 14 index the
    // 14 texts, shifted by one: 5 gives 0x8004 and "Extended Status InputLoss", the same pair the
    // stored input-lost status gives below. The bound must move with the table.
    if (extendedStatus >= 1 && extendedStatus <= 14)
        return {static_cast<uint16_t>(0x8000 + extendedStatus - 1), kTexts[extendedStatus - 1]};
    if (storedStatus == POWER_SUPPLY_STATUS_PREDICTED_FAILURE) return {5, "Extended Status predictive failure detected"};
    if (storedStatus == POWER_SUPPLY_STATUS_INPUT_LOST) return {0x8004, "Extended Status InputLoss"};
    return {2, "No Extended Status"};
}

// On failure watts is left untouched, so a caller must check the result before using it.
bool supplyWatts(const PowerSupplyMRADataObject& data, uint64_t& watts) {
    unsigned int w;
    if (data.getPowerSupplyTotalOutputPower(w) != 0) return false;
    watts = w;
    return true;
}

uint16_t leadingNumber16(const std::string& text) {
    uint64_t n = 0;
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    for (char c : text) {
        if (c < '0' || c > '9') break;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // The limit is tested before multiplying, so the sum cannot wrap; once at the maximum, n
        // stays there for further digits. The final cut keeps the low 16 bits: "65537" gives 1,
        // and a saturated number gives 65535.
        n = n > (kMax - digit) / 10 ? kMax : n * 10 + digit;
    }
    return static_cast<uint16_t>(n & 0xFFFF);
}

}  // namespace ORN
