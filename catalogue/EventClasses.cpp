#include <cstring>

#include "EventTables.h"

namespace ORN::catalogue {

namespace {
constinit const EventClass* const kClasses[] = {
    &kFanEvents,
    &kPowerSupplyEvents,
    &kBaseServerEvents,
    &kCPUEvents,
    &kMemoryEvents,
    &kQuorraEvents,
    &kQuorraCntlrEvents,
    &kQuorraStorageVolumeEvents,
    &kQuorraDiskDriveEvents,
    &kQuorraStorageEnclosureEvents,
    &kQuorraStorageEnclosureTempEvents,
    &kMCARecordLogEvents,
    &kSELRecordLogEvents,
    &kSensorEvents,
    &kConfigRecordLogEvents,
    &kEthernetEvents,
    &kFCHBAFCPortEvents,
    &kSASEvents,
    &kMPEvents,
    &kKBInstallerEvents,
};
}  // namespace

std::span<const EventClass* const> eventClasses() { return kClasses; }

const EventClass* findEventClass(std::string_view name, EventSet set) {
    for (const EventClass* c : kClasses) {
        const bool inSet = set == EventSet::Standard ? !c->standard.empty() : !c->ia64Ids.empty();
        if (inSet && name == c->name) return c;
    }
    return nullptr;
}

}  // namespace ORN::catalogue
