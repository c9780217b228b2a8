// dimmadapter: the memory data adapter. Its lower layer is opened with memoryMRA_LoadMRI and
// closed with memoryMRA_UnloadMRI; while it is open, three adapters hand out the operating
// system's memory, the memory board slots (each with the module slots on its board) and the
// memory redundancy sets, and gIsMemoryUpdated tells when the memory data has changed.
//
// Data objects are frozen copies: an adapter fills one with its record as the machine holds it at
// that moment, and every getter answers from that copy, however the machine changes afterwards.
// Copies are independent of the adapters and of each other, and may be read from several threads.
// The adapters themselves hold no copy: their walks, GetCount and operator[] read the machine at
// the call.
//
// Every getter is const, fills its out-parameter and returns 0, or returns non-zero when the value
// is not available. List getters replace the list; a status list returned with 0 is non-empty.
//
// On this machine the adapter answers from the "memory" section of the simulated machine (hwsim);
// README.md in this directory lists every key.
#pragma once

#include "logcore/Logger.h"
#include "mgmtport/mgmtport.h"
#include "simrecords/Walk.h"

#include <nlohmann/json_fwd.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ORN {

// The enumerations have int as their type: an adapter may report a value outside the names,
// which its users pass on as it is. The values are those of the CIM physical package.
enum removalConditions : int {
    REMOVAL_CONDITIONS_UNKNOWN = 0,
    REMOVAL_CONDITIONS_NOT_APPLICABLE = 2,
    REMOVAL_CONDITIONS_REMOVABLE_WHEN_OFF = 3,
    REMOVAL_CONDITIONS_REMOVABLE_WHEN_ON_OR_OFF = 4,
};

enum packageType : int {
    PACKAGE_TYPE_UNKNOWN = 0,
    PACKAGE_TYPE_OTHER = 1,
    PACKAGE_TYPE_RACK = 2,
    PACKAGE_TYPE_CHASSIS_FRAME = 3,
    PACKAGE_TYPE_CROSS_CONNECT_BACKPLANE = 4,
    PACKAGE_TYPE_CONTAINER_FRAME_SLOT = 5,
    PACKAGE_TYPE_POWER_SUPPLY = 6,
    PACKAGE_TYPE_FAN = 7,
    PACKAGE_TYPE_SENSOR = 8,
    PACKAGE_TYPE_MODULE_CARD = 9,
    PACKAGE_TYPE_PORT_CONNECTOR = 10,
    PACKAGE_TYPE_BATTERY = 11,
    PACKAGE_TYPE_PROCESSOR = 12,
    PACKAGE_TYPE_MEMORY = 13,
};

}  // namespace ORN

// ---- the lower layer ------------------------------------------------------------------------

// Opens the lower layer: 0 on success, non-zero when it cannot be opened (then nothing is
// handed out). Loads are counted; the layer stays open until as many unloads have come. The
// first load takes the memory data as the base that gIsMemoryUpdated compares with.
int memoryMRA_LoadMRI();
// Gives back one load: 0, or non-zero when the layer was not open.
int memoryMRA_UnloadMRI();

// True once after the memory data changed since the previous call (or since the load), false
// otherwise and while the layer is closed. A true answer also sets the two flags below afresh.
bool gIsMemoryUpdated();

// True when the memory locations are numbered by processor: boards carry processor numbers.
// It follows the same DIMM location records of the SMBIOS table as the location service's own
// test, so the two agree; read at every call.
bool gMem_UseProcessorNumbers();

// The platform is one on which the board number takes no part from the blade or cell.
extern std::atomic<bool> gIs_TR40v_TR80v;
// The system runs Advanced Memory Protection.
// Both are set from the machine at each load and each reported update; read them as bools.
extern std::atomic<bool> gSystemIsAMP;

// ---- data objects -----------------------------------------------------------------------------

// What the data objects share: their frozen record.
class MemoryMRARecordObject {
public:
    MemoryMRARecordObject() = default;
    explicit MemoryMRARecordObject(Logger&) {}

    // True once an adapter filled the object with a record.
    bool filled() const { return _record != nullptr; }

protected:
    friend struct MemoryMRATaker;
    template <class>
    friend class MemoryMRAIndexed;
    friend class MemoryMRAMemBoardSlotObject;
    // Takes the record (null: none). The walks call the fill of the concrete object.
    void fill(std::shared_ptr<const nlohmann::json> record) { _record = std::move(record); }
    std::shared_ptr<const nlohmann::json> _record;
};

// Status getters of the OS memory and the slots.
class MemoryMRAStatusObject : public MemoryMRARecordObject {
public:
    using MemoryMRARecordObject::MemoryMRARecordObject;

    int getHealthState(uint16_t& out) const;
    int getOperationalStatus(std::vector<uint16_t>& out) const;
    int getStatusDescriptions(std::vector<std::string>& out) const;
};

class MemoryMRAOsMemoryObject : public MemoryMRAStatusObject {
public:
    using MemoryMRAStatusObject::MemoryMRAStatusObject;

    int getAccess(uint16_t& out) const;
    int getBlockSize(uint64_t& out) const;
    int getConsumableBlocks(uint64_t& out) const;
    int getNumberOfBlocks(uint64_t& out) const;
    int getStartingAddress(uint64_t& out) const;
    int getEndingAddress(uint64_t& out) const;
    int getPrimordial(bool& out) const;
    int getSequentialAccess(bool& out) const;
    int getVolatile(bool& out) const;
};

// Getters of board slots and module slots: the location and state of the element (the board or
// the module) and of the slot that holds it.
class MemoryMRASlotObject : public MemoryMRAStatusObject {
public:
    using MemoryMRAStatusObject::MemoryMRAStatusObject;

    int getPhysLoc(physloc_t& out) const;
    int getSlotPhysLoc(physloc_t& out) const;
    int getProcNumber(uint8_t& out) const;
    int getSlotHealthState(uint16_t& out) const;
    int getRemovalConditions(ORN::removalConditions& out) const;
    int getSlotOperationalStatus(std::vector<uint16_t>& out) const;
    int getSlotStatusDescriptions(std::vector<std::string>& out) const;
};

class MemoryMRAMemModuleSlotObject : public MemoryMRASlotObject {
public:
    using MemoryMRASlotObject::MemoryMRASlotObject;

    int getSocketNumber(uint16_t& out) const;
    int getType(uint16_t& out) const;
    int getRank(uint16_t& out) const;
    int getTechnology(uint16_t& out) const;
    int getDataWidth(uint16_t& out) const;
    int getTotalWidth(uint16_t& out) const;
    int getMemoryType(uint16_t& out) const;
    int getMaxMemSpeed(uint32_t& out) const;
    int getSpeed(uint32_t& out) const;
    int getMinVoltage(uint32_t& out) const;
    int getInterleavePosition(uint32_t& out) const;
    int getPositionInRow(uint32_t& out) const;
    // Megabytes.
    int getCapacity(uint64_t& out) const;
    int getBankLabel(std::string& out) const;
    int getSerialNumber(std::string& out) const;
    int getPartNumber(std::string& out) const;
    int getManufacturer(std::string& out) const;
    int getSpd(std::vector<uint8_t>& out) const;
    int isPopulated(bool& out) const;
};

class MemoryMRAMemBoardSlotObject : public MemoryMRASlotObject {
public:
    using MemoryMRASlotObject::MemoryMRASlotObject;

    int getHostingBoard(bool& out) const;
    int getLocked(uint16_t& out) const;
    int getNumber(uint16_t& out) const;
    int getConnectorLayout(uint16_t& out) const;
    int getNumberOfSockets(int32_t& out) const;
    int getTotalMemory(int32_t& out) const;
    int getAvailableMemory(int32_t& out) const;
    int getPackageType(ORN::packageType& out) const;

    // The module slots of the board, populated or not, in the board's order (frozen with it).
    const std::vector<MemoryMRAMemModuleSlotObject>& getModuleSlots() const { return _moduleSlots; }

private:
    friend struct MemoryMRATaker;
    template <class>
    friend class MemoryMRAIndexed;
    // Takes the board's record and freezes its module slots with it.
    void fill(std::shared_ptr<const nlohmann::json> record);
    std::vector<MemoryMRAMemModuleSlotObject> _moduleSlots;
};

class MemoryMRARedundancySetObject : public MemoryMRARecordObject {
public:
    using MemoryMRARecordObject::MemoryMRARecordObject;

    int getRedundancyStatus(uint16_t& out) const;
    int getOperatingSpeed(uint32_t& out) const;
    int getOperatingVoltage(uint32_t& out) const;
    int getTotalMemory(uint32_t& out) const;
    int getAvailableMemory(uint32_t& out) const;
    int getTargetConfiguration(std::string& out) const;
    int getCurrentConfiguration(std::string& out) const;
    int getTypeOfSet(std::vector<uint16_t>& out) const;
    int getConfigurationsAvailable(std::vector<std::string>& out) const;
    int getTargetConfigurations(std::vector<std::string>& out) const;
    int getCurrentConfigurations(std::vector<std::string>& out) const;
    int getOtherTypeOfSet(std::vector<std::string>& out) const;
};

// ---- adapters -----------------------------------------------------------------------------

// Fills the data objects the walks hand out with a frozen copy of their record; 1 while the lower
// layer is closed.
struct MemoryMRATaker {
    static int take(const Logger& log, simrecords::Place place, int position, MemoryMRARecordObject& out);
    static int take(const Logger& log, simrecords::Place place, int position, MemoryMRAMemBoardSlotObject& out);

private:
    template <class DataObject>
    static int frozen(const Logger& log, simrecords::Place place, int position, DataObject& out);
};

// The adapters: virtual destructor, getFirstData and getNextData (bool, data object&): 0 when the
// object now holds the first or next record, 2 when there is none, any other value on an error
// (1 while the lower layer is closed). The bool argument is accepted and not used. Each walk step
// is atomic.
template <class DataObject>
class MemoryMRAIndexed : public simrecords::Walk<DataObject, MemoryMRATaker> {
public:
    // The number of records the machine holds now (0 while the lower layer is closed).
    unsigned int GetCount() const;
    // Record i as a frozen copy; an unfilled object, whose getters fail, when there is none.
    DataObject operator[](unsigned int i) const;

protected:
    using simrecords::Walk<DataObject, MemoryMRATaker>::Walk;
};

class MemoryOsMemoryMRA : public simrecords::Walk<MemoryMRAOsMemoryObject, MemoryMRATaker> {
public:
    explicit MemoryOsMemoryMRA(Logger& logger);
};

class MemoryBoardSlotMRA : public MemoryMRAIndexed<MemoryMRAMemBoardSlotObject> {
public:
    explicit MemoryBoardSlotMRA(Logger& logger);
};

class MemoryRedundancySetMRA : public MemoryMRAIndexed<MemoryMRARedundancySetObject> {
public:
    explicit MemoryRedundancySetMRA(Logger& logger);
};

extern template class MemoryMRAIndexed<MemoryMRAMemBoardSlotObject>;
extern template class MemoryMRAIndexed<MemoryMRARedundancySetObject>;
