// What the simulated management controller answers from, and what tests and the CLI can see of
// its use.
//
// The "bmc" section of the simulated machine (hwsim):
//   present          false: no controller (BMC_open gives BMC_ERR_NODEV); default true.
//                    A machine without a "bmc" section has no controller either.
//   deviceId, deviceRevision, ipmiVersion ("2.0"), firmwareVersion ("2.72"), auxFirmware
//   manufacturerId   IPMI manufacturer id (number, or text such as "0xB85C")
//   productId        product id (number or hex text)
//   productName, serialNumber
//   guid             system GUID text (empty or absent: none)
//   modelCode        enclosure model code
//   blade            blade indicator (0: not a blade)
//   sensors          list of {number, name, sensorType, eventReadingType, entityId,
//                    entityInstance, raw, value, states, readError}; readError (test control)
//                    makes BMC_sensor_read of that sensor return that code.
//   zm               the enclosure manager: {stdout, stderr} texts a command writes.
//   controls         test controls:
//                      openError       BMC_open returns this code (0: opens normally)
//                      zmResult        ZM_CLI_Exec returns this interface code (0: answered)
//                      zmResponseCode  the response code of an answered command
//
// Every ZM_CLI_Exec request is appended as one JSON line to zmJournalPath():
//   {"time":..., "command":"MPEventGen", "args":"...", "result":0, "responseCode":0}
#pragma once

#include <cstdint>
#include <string>

namespace mgmtport {

struct Counters {
    long opens = 0;         // successful BMC_open calls
    long failedOpens = 0;   // BMC_open calls that returned an error
    long closes = 0;        // successful BMC_close calls
    long openHandles = 0;   // handles open now
    long zmCalls = 0;       // ZM_CLI_Exec calls
    long sensorReads = 0;   // BMC_sensor_read calls
};

// Process-wide counts since load (or the last reset).
Counters counters();
// Zeroes the counts (openHandles stays what it is).
void resetCounters();

// ORN::hostPath("/var/log/orn/zmcli.jsonl").
std::string zmJournalPath();

}  // namespace mgmtport
