#include "MemoryMRA.h"

#include "simrecords/Records.h"

using json = nlohmann::json;
using simrecords::Frozen;
using simrecords::Place;

std::atomic<bool> gIs_TR40v_TR80v{false};
std::atomic<bool> gSystemIsAMP{false};

namespace {

constexpr const char* kSection = "memory";
constexpr const char* kOsMemories = "osMemory";
constexpr const char* kBoardSlots = "boardSlots";
constexpr const char* kRedundancySets = "redundancySets";
constexpr const char* kModuleSlots = "moduleSlots";

// ---- the lower layer ------------------------------------------------------------------------

// The open lower layer: how many loads hold it, and the memory data gIsMemoryUpdated last saw.
struct LowerLayer {
    std::mutex mutex;
    int loads = 0;
    std::atomic<bool> open{false};
    std::shared_ptr<const json> seenMachine;  // the machine snapshot the data was seen in
};

LowerLayer& layer() {
    static LowerLayer* l = new LowerLayer;  // never destroyed: usable from static destructors
    return *l;
}

const json& memoryOf(const json& machine) {
    static const json* none = new json();
    auto it = machine.find(kSection);
    return it == machine.end() ? *none : *it;
}

void takeFlags(const json& machine) {
    const json& memory = memoryOf(machine);
    auto flag = [&memory](const char* key) {
        if (!memory.is_object()) return false;
        auto it = memory.find(key);
        return it != memory.end() && it->is_boolean() && it->get<bool>();
    };
    gIs_TR40v_TR80v = flag("isTR40vTR80v");
    gSystemIsAMP = flag("systemIsAMP");
}

bool layerOpen() { return layer().open.load(std::memory_order_acquire); }

// ---- frozen reads ---------------------------------------------------------------------------

template <class Convert>
int read(const std::shared_ptr<const json>& record, const char* getter, const char* field, Convert&& convert) {
    return simrecords::readField(record.get(), getter, field, std::forward<Convert>(convert));
}

// A status list: a non-empty list of uint16 values.
auto statusInto(std::vector<uint16_t>& out) {
    return [&out](const json& v) { return v.is_array() && !v.empty() && simrecords::integerList(v, out); };
}
auto integersInto(std::vector<uint16_t>& out) {
    return [&out](const json& v) { return simrecords::integerList(v, out); };
}
auto bytesInto(std::vector<uint8_t>& out) {
    return [&out](const json& v) { return simrecords::integerList(v, out); };
}
auto textsInto(std::vector<std::string>& out) {
    return [&out](const json& v) { return simrecords::textList(v, out); };
}
// An enumeration given by its number.
template <class Enum>
auto numberedInto(Enum& out) {
    return simrecords::enumInto(out, nullptr, 0);
}

using simrecords::booleanInto;
using simrecords::integerInto;
using simrecords::locationInto;
using simrecords::textInto;

// A number as the SMBIOS table writer takes it: an integer, or a text in C notation ("0xFF").
bool tableNumber(const json& v, uint64_t& out) {
    if (v.is_number_integer()) {
        out = v.is_number_unsigned() ? v.get<uint64_t>() : static_cast<uint64_t>(v.get<int64_t>());
        return true;
    }
    if (!v.is_string()) return false;
    const std::string s = v.get<std::string>();
    size_t used = 0;
    try {
        out = std::stoull(s, &used, 0);
    } catch (const std::exception&) {
        return false;
    }
    return used == s.size();
}

// A field of a table record, with the writer's fallback when it is absent or null.
bool tableField(const json& record, const char* key, uint64_t fallback, uint64_t& out) {
    auto it = record.find(key);
    if (it != record.end() && !it->is_null()) return tableNumber(*it, out);
    out = fallback;
    return true;
}

// A section entry the table writer reads as a list: a list, or one object standing alone.
json tableList(const json& section, const char* key) {
    if (!section.is_object()) return json::array();
    auto it = section.find(key);
    if (it == section.end() || it->is_null()) return json::array();
    return it->is_array() ? *it : json::array({*it});
}

}  // namespace

int memoryMRA_LoadMRI() {
    if (simrecords::switchedOn("/memory/adapter/loadFails")) return 1;
    LowerLayer& l = layer();
    std::shared_ptr<const json> machine = simrecords::currentMachine();
    std::lock_guard<std::mutex> lock(l.mutex);
    if (l.loads++ == 0) l.seenMachine = machine;
    takeFlags(*machine);
    l.open.store(true, std::memory_order_release);
    return 0;
}

int memoryMRA_UnloadMRI() {
    LowerLayer& l = layer();
    std::lock_guard<std::mutex> lock(l.mutex);
    if (l.loads == 0) return 1;
    if (--l.loads == 0) {
        l.open.store(false, std::memory_order_release);
        l.seenMachine.reset();
    }
    return 0;
}

bool gIsMemoryUpdated() {
    LowerLayer& l = layer();
    std::shared_ptr<const json> machine = simrecords::currentMachine();
    std::lock_guard<std::mutex> lock(l.mutex);
    if (l.loads == 0 || machine == l.seenMachine) return false;
    const bool changed = !l.seenMachine || memoryOf(*machine) != memoryOf(*l.seenMachine);
    l.seenMachine = machine;
    if (changed) takeFlags(*machine);
    return changed;
}

bool gMem_UseProcessorNumbers() {
    // The location service's test: numbered by processor when the table has no DIMM location
    // record, or when the first names a processor and no board. No table, no numbering.
    std::shared_ptr<const json> machine = simrecords::currentMachine();
    auto smbios = machine->find("smbios");
    if (smbios == machine->end() || !smbios->is_object()) return false;
    for (const json& array : tableList(*smbios, "memoryArrays")) {
        for (const json& device : tableList(array, "devices")) {
            if (!device.is_object()) continue;
            auto location = device.find("dimmLocation");
            if (location == device.end() || location->is_null()) continue;
            uint64_t board = 0, processor = 0;
            if (!location->is_object() || !tableField(*location, "board", 0xFF, board) ||
                !tableField(*location, "processor", 0, processor))
                return false;  // the writer makes no table of it
            return (processor & 0xFF) != 0 && (board & 0xFF) == 0xFF;
        }
    }
    return true;
}

// ---- status and slots ---------------------------------------------------------------------

int MemoryMRAStatusObject::getHealthState(uint16_t& out) const {
    return read(_record, "getHealthState", "healthState", integerInto(out));
}
int MemoryMRAStatusObject::getOperationalStatus(std::vector<uint16_t>& out) const {
    return read(_record, "getOperationalStatus", "operationalStatus", statusInto(out));
}
int MemoryMRAStatusObject::getStatusDescriptions(std::vector<std::string>& out) const {
    return read(_record, "getStatusDescriptions", "statusDescriptions", textsInto(out));
}

int MemoryMRASlotObject::getPhysLoc(physloc_t& out) const {
    return read(_record, "getPhysLoc", "physloc", locationInto(out));
}
int MemoryMRASlotObject::getSlotPhysLoc(physloc_t& out) const {
    return read(_record, "getSlotPhysLoc", "slotPhysloc", locationInto(out));
}
int MemoryMRASlotObject::getProcNumber(uint8_t& out) const {
    return read(_record, "getProcNumber", "procNumber", integerInto(out));
}
int MemoryMRASlotObject::getSlotHealthState(uint16_t& out) const {
    return read(_record, "getSlotHealthState", "slotHealthState", integerInto(out));
}
int MemoryMRASlotObject::getRemovalConditions(ORN::removalConditions& out) const {
    return read(_record, "getRemovalConditions", "removalConditions", numberedInto(out));
}
int MemoryMRASlotObject::getSlotOperationalStatus(std::vector<uint16_t>& out) const {
    return read(_record, "getSlotOperationalStatus", "slotOperationalStatus", statusInto(out));
}
int MemoryMRASlotObject::getSlotStatusDescriptions(std::vector<std::string>& out) const {
    return read(_record, "getSlotStatusDescriptions", "slotStatusDescriptions", textsInto(out));
}

// ---- OS memory ------------------------------------------------------------------------------

int MemoryMRAOsMemoryObject::getAccess(uint16_t& out) const {
    return read(_record, "getAccess", "access", integerInto(out));
}
int MemoryMRAOsMemoryObject::getBlockSize(uint64_t& out) const {
    return read(_record, "getBlockSize", "blockSize", integerInto(out));
}
int MemoryMRAOsMemoryObject::getConsumableBlocks(uint64_t& out) const {
    return read(_record, "getConsumableBlocks", "consumableBlocks", integerInto(out));
}
int MemoryMRAOsMemoryObject::getNumberOfBlocks(uint64_t& out) const {
    return read(_record, "getNumberOfBlocks", "numberOfBlocks", integerInto(out));
}
int MemoryMRAOsMemoryObject::getStartingAddress(uint64_t& out) const {
    return read(_record, "getStartingAddress", "startingAddress", integerInto(out));
}
int MemoryMRAOsMemoryObject::getEndingAddress(uint64_t& out) const {
    return read(_record, "getEndingAddress", "endingAddress", integerInto(out));
}
int MemoryMRAOsMemoryObject::getPrimordial(bool& out) const {
    return read(_record, "getPrimordial", "primordial", booleanInto(out));
}
int MemoryMRAOsMemoryObject::getSequentialAccess(bool& out) const {
    return read(_record, "getSequentialAccess", "sequentialAccess", booleanInto(out));
}
int MemoryMRAOsMemoryObject::getVolatile(bool& out) const {
    return read(_record, "getVolatile", "volatile", booleanInto(out));
}

// ---- module slots ---------------------------------------------------------------------------

int MemoryMRAMemModuleSlotObject::getSocketNumber(uint16_t& out) const {
    return read(_record, "getSocketNumber", "socketNumber", integerInto(out));
}
int MemoryMRAMemModuleSlotObject::getType(uint16_t& out) const {
    return read(_record, "getType", "type", integerInto(out));
}
int MemoryMRAMemModuleSlotObject::getRank(uint16_t& out) const {
    return read(_record, "getRank", "rank", integerInto(out));
}
int MemoryMRAMemModuleSlotObject::getTechnology(uint16_t& out) const {
    return read(_record, "getTechnology", "technology", integerInto(out));
}
int MemoryMRAMemModuleSlotObject::getDataWidth(uint16_t& out) const {
    return read(_record, "getDataWidth", "dataWidth", integerInto(out));
}
int MemoryMRAMemModuleSlotObject::getTotalWidth(uint16_t& out) const {
    return read(_record, "getTotalWidth", "totalWidth", integerInto(out));
}
int MemoryMRAMemModuleSlotObject::getMemoryType(uint16_t& out) const {
    return read(_record, "getMemoryType", "memoryType", integerInto(out));
}
int MemoryMRAMemModuleSlotObject::getMaxMemSpeed(uint32_t& out) const {
    return read(_record, "getMaxMemSpeed", "maxMemSpeed", integerInto(out));
}
int MemoryMRAMemModuleSlotObject::getSpeed(uint32_t& out) const {
    return read(_record, "getSpeed", "speed", integerInto(out));
}
int MemoryMRAMemModuleSlotObject::getMinVoltage(uint32_t& out) const {
    return read(_record, "getMinVoltage", "minVoltage", integerInto(out));
}
int MemoryMRAMemModuleSlotObject::getInterleavePosition(uint32_t& out) const {
    return read(_record, "getInterleavePosition", "interleavePosition", integerInto(out));
}
int MemoryMRAMemModuleSlotObject::getPositionInRow(uint32_t& out) const {
    return read(_record, "getPositionInRow", "positionInRow", integerInto(out));
}
int MemoryMRAMemModuleSlotObject::getCapacity(uint64_t& out) const {
    return read(_record, "getCapacity", "capacityMB", integerInto(out));
}
int MemoryMRAMemModuleSlotObject::getBankLabel(std::string& out) const {
    return read(_record, "getBankLabel", "bankLabel", textInto(out));
}
int MemoryMRAMemModuleSlotObject::getSerialNumber(std::string& out) const {
    return read(_record, "getSerialNumber", "serialNumber", textInto(out));
}
int MemoryMRAMemModuleSlotObject::getPartNumber(std::string& out) const {
    return read(_record, "getPartNumber", "partNumber", textInto(out));
}
int MemoryMRAMemModuleSlotObject::getManufacturer(std::string& out) const {
    return read(_record, "getManufacturer", "manufacturer", textInto(out));
}
int MemoryMRAMemModuleSlotObject::getSpd(std::vector<uint8_t>& out) const {
    return read(_record, "getSpd", "spd", bytesInto(out));
}
int MemoryMRAMemModuleSlotObject::isPopulated(bool& out) const {
    return read(_record, "isPopulated", "populated", booleanInto(out));
}

// ---- board slots ----------------------------------------------------------------------------

int MemoryMRAMemBoardSlotObject::getHostingBoard(bool& out) const {
    return read(_record, "getHostingBoard", "hostingBoard", booleanInto(out));
}
int MemoryMRAMemBoardSlotObject::getLocked(uint16_t& out) const {
    return read(_record, "getLocked", "locked", integerInto(out));
}
int MemoryMRAMemBoardSlotObject::getNumber(uint16_t& out) const {
    return read(_record, "getNumber", "number", integerInto(out));
}
int MemoryMRAMemBoardSlotObject::getConnectorLayout(uint16_t& out) const {
    return read(_record, "getConnectorLayout", "connectorLayout", integerInto(out));
}
int MemoryMRAMemBoardSlotObject::getNumberOfSockets(int32_t& out) const {
    return read(_record, "getNumberOfSockets", "numberOfSockets", integerInto(out));
}
int MemoryMRAMemBoardSlotObject::getTotalMemory(int32_t& out) const {
    return read(_record, "getTotalMemory", "totalMemory", integerInto(out));
}
int MemoryMRAMemBoardSlotObject::getAvailableMemory(int32_t& out) const {
    return read(_record, "getAvailableMemory", "availableMemory", integerInto(out));
}
int MemoryMRAMemBoardSlotObject::getPackageType(ORN::packageType& out) const {
    return read(_record, "getPackageType", "packageType", numberedInto(out));
}

void MemoryMRAMemBoardSlotObject::fill(std::shared_ptr<const json> record) {
    _moduleSlots.clear();
    if (record && record->is_object()) {
        auto slots = record->find(kModuleSlots);
        if (slots != record->end() && slots->is_array()) {
            _moduleSlots.resize(slots->size());
            for (size_t j = 0; j < slots->size(); ++j)
                _moduleSlots[j].fill(simrecords::freezeInside(record, kModuleSlots, j));
        }
    }
    _record = std::move(record);
}

// ---- redundancy sets ------------------------------------------------------------------------

int MemoryMRARedundancySetObject::getRedundancyStatus(uint16_t& out) const {
    return read(_record, "getRedundancyStatus", "redundancyStatus", integerInto(out));
}
int MemoryMRARedundancySetObject::getOperatingSpeed(uint32_t& out) const {
    return read(_record, "getOperatingSpeed", "operatingSpeed", integerInto(out));
}
int MemoryMRARedundancySetObject::getOperatingVoltage(uint32_t& out) const {
    return read(_record, "getOperatingVoltage", "operatingVoltage", integerInto(out));
}
int MemoryMRARedundancySetObject::getTotalMemory(uint32_t& out) const {
    return read(_record, "getTotalMemory", "totalMemory", integerInto(out));
}
int MemoryMRARedundancySetObject::getAvailableMemory(uint32_t& out) const {
    return read(_record, "getAvailableMemory", "availableMemory", integerInto(out));
}
int MemoryMRARedundancySetObject::getTargetConfiguration(std::string& out) const {
    return read(_record, "getTargetConfiguration", "targetConfiguration", textInto(out));
}
int MemoryMRARedundancySetObject::getCurrentConfiguration(std::string& out) const {
    return read(_record, "getCurrentConfiguration", "currentConfiguration", textInto(out));
}
int MemoryMRARedundancySetObject::getTypeOfSet(std::vector<uint16_t>& out) const {
    return read(_record, "getTypeOfSet", "typeOfSet", integersInto(out));
}
int MemoryMRARedundancySetObject::getConfigurationsAvailable(std::vector<std::string>& out) const {
    return read(_record, "getConfigurationsAvailable", "configurationsAvailable", textsInto(out));
}
int MemoryMRARedundancySetObject::getTargetConfigurations(std::vector<std::string>& out) const {
    return read(_record, "getTargetConfigurations", "targetConfigurations", textsInto(out));
}
int MemoryMRARedundancySetObject::getCurrentConfigurations(std::vector<std::string>& out) const {
    return read(_record, "getCurrentConfigurations", "currentConfigurations", textsInto(out));
}
int MemoryMRARedundancySetObject::getOtherTypeOfSet(std::vector<std::string>& out) const {
    return read(_record, "getOtherTypeOfSet", "otherTypeOfSet", textsInto(out));
}

// ---- adapters -------------------------------------------------------------------------------

template <class DataObject>
int MemoryMRATaker::frozen(const Logger& log, Place place, int position, DataObject& out) {
    if (!layerOpen()) {
        log.error("the memory data adapter is not loaded (memoryMRA_LoadMRI)");
        return 1;
    }
    Frozen record;
    const int rc = simrecords::handOut(log, place, position, record);
    if (rc == 0) out.fill(std::move(record));
    return rc;
}

int MemoryMRATaker::take(const Logger& log, Place place, int position, MemoryMRARecordObject& out) {
    return frozen(log, place, position, out);
}

int MemoryMRATaker::take(const Logger& log, Place place, int position, MemoryMRAMemBoardSlotObject& out) {
    return frozen(log, place, position, out);
}

template <class DataObject>
unsigned int MemoryMRAIndexed<DataObject>::GetCount() const {
    if (!layerOpen()) return 0;
    std::shared_ptr<const json> machine = simrecords::currentMachine();
    const json* items = simrecords::listOf(*machine, this->place().section, this->place().list);
    return items ? static_cast<unsigned int>(items->size()) : 0;
}

template <class DataObject>
DataObject MemoryMRAIndexed<DataObject>::operator[](unsigned int i) const {
    DataObject out;
    if (!layerOpen()) return out;
    Frozen record = simrecords::freeze(simrecords::currentMachine(), this->place(), i);
    if (record && record->is_object()) out.fill(std::move(record));
    return out;
}

template class MemoryMRAIndexed<MemoryMRAMemBoardSlotObject>;
template class MemoryMRAIndexed<MemoryMRARedundancySetObject>;

MemoryOsMemoryMRA::MemoryOsMemoryMRA(Logger& logger) : Walk(logger, {kSection, kOsMemories}, ":MemoryOsMemoryMRA") {}

MemoryBoardSlotMRA::MemoryBoardSlotMRA(Logger& logger)
    : MemoryMRAIndexed(logger, {kSection, kBoardSlots}, ":MemoryBoardSlotMRA") {}

MemoryRedundancySetMRA::MemoryRedundancySetMRA(Logger& logger)
    : MemoryMRAIndexed(logger, {kSection, kRedundancySets}, ":MemoryRedundancySetMRA") {}
