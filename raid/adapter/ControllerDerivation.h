// Filling a controller data record from the controller's answers (the adapter's own; used by
// QuorraController::updateAll and by tests).
#pragma once

#include "adapter/QuorraControllerData.h"
#include "ctlrcmd/ctlrcmd.h"
#include "logcore/Logger.h"

#include <cstdint>

class QuorraControllerPrivateData;

// The answers of one pass; inquiry is its first 64 bytes.
struct ControllerAnswers {
    tavk_identify_controller_t identify;
    tavk_posted_write_status_t postedWrite;
    uint8_t inquiry[TAVK_INQUIRY_SIZE];
    tavk_sense_subsystem_info_t subsystem;
    tavk_controller_parameters_t parameters;
};

// Sets the record's fields from the answers, the page's PCI record and driver identity. A field
// no rule sets keeps its value.
void deriveControllerData(QuorraControllerData& data, const ControllerAnswers& a, const QuorraControllerPrivateData& page,
                          const Logger& logger);

// The rules on their own.
cacheStatusEnum deriveCacheStatus(const tavk_posted_write_status_t& pw);
batteryStatusEnum deriveBatteryStatus(const tavk_posted_write_status_t& pw, const Logger& logger);
batteryStatusEnum batteryFromManagementProcessor(const Logger& logger);
batteryStatusEnum batteryFromSmbios();
cacheStateEnum deriveCacheState(const tavk_identify_controller_t& id, const tavk_posted_write_status_t& pw);
cacheOperationalStatusEnum deriveCacheOperationalStatus(cacheStateEnum state);
