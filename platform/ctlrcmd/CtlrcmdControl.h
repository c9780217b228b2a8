// What the simulated Quorra controllers answer from, and what tests can see of the library's use.
//
// The "raid" section of the simulated machine (hwsim). Every answer is encoded at the call from
// the machine of that moment. A key of the wrong type is logged as an error line ("ctlrcmd"
// source) and its default taken.
//
//   raid.controls         {discoverResult: tavk_discover_controllers returns it (0),
//                          noBitmapText: tavk_drive_bitmap_to_str gives null (false)}
//   raid.controllers      list of controllers, in discovery order:
//     node                the device node, a fixed path ("/vmfs/devices/char/vmkdriver/quorra<i>");
//                         discovery reports it below the host root (ORN::hostPath) and creates
//                         its file there; commands find their controller by the open node
//     lun                 8 bytes: text "c0:00:00:00:00:00:00:00" or a list of numbers
//                         (default byte 0 = 0xC0 + position)
//     pci                 "SSSS:BB:DD.F", the controller's function in pci.functions; its
//                         subsystem device and vendor ids make the board id
//     boardId             the board id when no function gives one
//     identifyBoardId     the board id the identify answer reports (default: the board id)
//     firmware            four characters ("1.00"); serial (SSI serial, "" none); vendor and
//                         product (inquiry texts); scsiBuses; rebuildPriority, expandPriority
//                         (the raw priority bytes)
//     driver              {key (the PCI record's first field, default 1 + position), name, version}
//     temperatures        {controller, cache, supercap}
//     sasPorts            {internal, external}: the port counts the subsystem answer reports
//     features            booleans: licences, eraseProgress, multipath, ssdWearGauge,
//                         carrierAuthentication, ssdPathAcceleration, splitCache,
//                         readAllocationError, failsafeSpeed, extendedRebuildPriorities, hbaMode,
//                         hbaModeEnabled, sanitizeErase, hotplug (true), volumeTypeOther,
//                         backupPowerRule; dualParity "yes" | "no" | "notAvailable";
//                         driveNumberOffset (0); encryption: false or {enabled, localKey,
//                         selfTestFailed, nvramFailed, cryptoOfficerPassword, firmwareLock,
//                         controllerPasswordMissing, unencryptedAllowed, encryptedDenied,
//                         controllerPassword}
//     cache               {present, configured (true), sizeMiB, readPercent, writePercent (null:
//                         255), status "ok" | "temporarilyDisabled" | "permanentlyDisabled" |
//                         "none", disableReason, validData, lowBatteryDataLoss, errorDetected,
//                         unsaved, capacitor, serial, parityReadErrors, parityWriteErrors,
//                         split {readMiB, writeMiB, totalMiB},
//                         battery {count, charged, failed, source "counts" | "shortcut" |
//                         "managementProcessor" (the battery sensor of the bmc section)}}
//     licences            [{name, version, type, installed "YYYY-MM-DD" (or a raw date word),
//                         status (flag byte), identityType}]
//     volumes             [{number (position), uniqueId (32 hex digits), label, raid "0" | "1" |
//                         "10" | "4" | "5" | "50" | "51" | "6" | "60" | "1LMV" | "10LMV" | "RAM"
//                         (or faultTolerance {code, subLevel, a, b}), drives, spares, blockSize
//                         (512), blocks, blocksPerDrive, firstBlock, wideFields (the 32-bit size
//                         fields read all ones), stripeBlocks, status (code 0..26; default: follows
//                         the drives, see below), remaining (blocks still to process),
//                         spareAvailable, cache (true | false | null), type "data" | "cache",
//                         cacheState (raw byte), relatedLun, ssdPathAcceleration, encrypted,
//                         osName, eraseCode, consultErase, parityGroups [[drive, group], ...],
//                         statusRecordSize (test control: the status record is cut to it)}]
//     drives              [{number, serial, model, vendor, firmware, port ("1I"), box, bay,
//                         enclosure (box index, 0xFF none), blocks, blockSize (512), reserved,
//                         interface "SAS" | "SATA" | "parallel" | number, rpm, speed (bits/s), wide,
//                         state "ok" | "failed" | "predictive" | "pulled", failureReason,
//                         paths [{port, box, failed}] (default: one path on its port and box; []
//                         none), activePath, ssd {endurance, powerOnHours},
//                         carrier {marker, auth, appFirmware, bootFirmware}, erase {sanitize,
//                         cryptoScramble, block, overwrite}, eraseCode, consultErase, encrypted,
//                         stats {<counter name>: raw value, ServiceMinutes} or false (none)}]
//     enclosures          [{box (index 0..15), vendor, model, firmware, serial, boxNumber, port,
//                         bays, fans "ok" | "degraded" | "failed" | "absent", power "redundant" |
//                         "degraded" | "single", temperature "ok" | "warning" | "critical" |
//                         "absent", paths, activePath}]
//     controls            test controls of the controller:
//                           nodeMissing       its device node is not there (discovery removes it)
//                           unterminatedTexts texts fill their fields without a NUL
//                           blinkResult       tavk_blink_physical_drive_set returns it
//                           commands          {"<call>": {result, status, item}}: the call returns
//                                             `result` (0) and reports `status` (0); with `item`
//                                             only for that volume, drive or box
//
// A volume's status follows its drives unless `status` sets it: every member present and working
// gives 0 (OK); more failed or pulled data drives than its RAID level survives gives 1 (failed);
// otherwise a working spare rebuilds (5, the spare flagged rebuilding and active, paired with the
// drive it replaces, half of blocksPerDrive still to process unless `remaining` says), and without
// one the volume runs degraded (3, interim recovery).
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ctlrcmd {

// One call the library received.
struct Call {
    std::string command;     // "tavk_identify_controller", ...
    std::string controller;  // the node path the call's descriptor names ("" when none)
    int item = -1;           // volume, drive or box; -1 for controller-wide calls
    uint64_t sent = 0;       // order of the call since load
};
// The calls since the last clear (the last 65536 are kept).
std::vector<Call> calls();
void clearCalls();

struct WhitelistEntry {
    uint32_t boardId;
    std::string productId;
    int length;
};
// The boards added since the last tavk_free_whitelist, and how often it was freed.
std::vector<WhitelistEntry> whitelist();
long whitelistFrees();

// ORN::hostPath("/var/log/orn/ctlrcmd-blink.jsonl"): one JSON line per stop and blink request:
//   {"time":..., "controller":"<node>", "command":"stop"|"blink", "drives":[...], "duration":n, "result":r}
std::string blinkJournalPath();

// A controller of a machine (one hwsim gave) as discovery reports it, with each configured
// volume's status code as the controller would report it now; the machine is parsed once for
// these and the controller commands alike.
struct ControllerView {
    std::string node;  // below the host root
    uint8_t lun[8];
    std::map<int, int> volumeStates;  // volume number -> status code
};
std::vector<ControllerView> controllerViews(const std::shared_ptr<const nlohmann::json>& machine);

}  // namespace ctlrcmd
