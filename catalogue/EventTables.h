// The catalogue's record tables. Each indication class has one table of its standard records
// in catalogue order; its "ia64" set lists event ids in that set's order, each taken from the
// class's ia64 rows when they hold it, else from the standard table.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace ORN::catalogue {

// One record without its indication class (the requested name) and the two reserved texts,
// which are empty in every record.
struct EventRow {
    int eventId;
    const char* providerName;
    const char* eventIdText;
    int perceivedSeverity;
    const char* description;
    const char* summary;
    unsigned eventCategory;
    unsigned subCategory;
    const char* otherEventCategory;
    uint16_t alertType;
    uint16_t probableCause;
    const char* probableCauseDescription;
    const char* recommendedActions;
};

struct EventClass {
    const char* name;
    std::span<const EventRow> standard;  // empty: the standard set lacks the class
    std::span<const int> ia64Ids;        // empty: the ia64 set lacks the class
    std::span<const EventRow> ia64Rows;
};

enum class EventSet { Standard, Ia64 };

constexpr const EventRow* findRow(std::span<const EventRow> rows, int eventId) {
    for (const EventRow& r : rows)
        if (r.eventId == eventId) return &r;
    return nullptr;
}

// The row an ia64 event id stands for.
constexpr const EventRow* ia64Row(const EventClass& c, int eventId) {
    const EventRow* own = findRow(c.ia64Rows, eventId);
    return own ? own : findRow(c.standard, eventId);
}

// Build-time check of a table: event ids unique in each set, every ia64 id resolvable.
constexpr bool wellFormed(const EventClass& c) {
    auto unique = [](auto ids, auto idAt) {
        for (size_t i = 0; i < ids; ++i)
            for (size_t j = i + 1; j < ids; ++j)
                if (idAt(i) == idAt(j)) return false;
        return true;
    };
    if (!unique(c.standard.size(), [&](size_t i) { return c.standard[i].eventId; })) return false;
    if (!unique(c.ia64Rows.size(), [&](size_t i) { return c.ia64Rows[i].eventId; })) return false;
    if (!unique(c.ia64Ids.size(), [&](size_t i) { return c.ia64Ids[i]; })) return false;
    for (int id : c.ia64Ids)
        if (!ia64Row(c, id)) return false;
    for (const EventRow& r : c.ia64Rows) {
        bool listed = false;
        for (int id : c.ia64Ids) listed = listed || id == r.eventId;
        if (!listed) return false;
    }
    return !c.standard.empty() || !c.ia64Ids.empty();
}

extern const EventClass kFanEvents;
extern const EventClass kPowerSupplyEvents;
extern const EventClass kBaseServerEvents;
extern const EventClass kCPUEvents;
extern const EventClass kMemoryEvents;
extern const EventClass kSensorEvents;
extern const EventClass kMPEvents;
extern const EventClass kConfigRecordLogEvents;
extern const EventClass kMCARecordLogEvents;
extern const EventClass kSELRecordLogEvents;
extern const EventClass kQuorraEvents;
extern const EventClass kQuorraCntlrEvents;
extern const EventClass kQuorraStorageVolumeEvents;
extern const EventClass kQuorraDiskDriveEvents;
extern const EventClass kQuorraStorageEnclosureEvents;
extern const EventClass kQuorraStorageEnclosureTempEvents;
extern const EventClass kEthernetEvents;
extern const EventClass kFCHBAFCPortEvents;
extern const EventClass kSASEvents;
extern const EventClass kKBInstallerEvents;

// Every class of both sets, in the order the constructor compares the requested name.
std::span<const EventClass* const> eventClasses();

// The class named exactly (case-sensitive) so in the given set, or null.
const EventClass* findEventClass(std::string_view name, EventSet set);

}  // namespace ORN::catalogue
