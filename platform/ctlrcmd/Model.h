// The simulated controllers of one machine description, parsed once per description (the
// library's own; not part of its interface).
#pragma once

#include "ctlrcmd.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ctlrcmd::model {

using json = nlohmann::json;

struct Path {
    std::string port;
    uint8_t box = 0;
    bool failed = false;
};

struct Drive {
    int number = 0;
    std::string serial, model, vendor, firmware, port;
    uint8_t box = 0, bay = 0, enclosure = 0;
    uint64_t blocks = 0;
    uint16_t blockSize = 512;
    uint32_t reserved = 0;
    uint8_t interface = 2;
    uint32_t rpm = 0;
    uint64_t speed = 0;
    bool wide = false;
    std::string state = "ok";  // ok, failed, predictive, pulled
    uint8_t failureReason = 0;
    std::vector<Path> paths;
    bool pathsGiven = false;  // an explicit list, empty for a drive that reports no path
    uint8_t activePath = 0;
    bool gauge = false;
    uint16_t endurance = 0, powerOnHours = 0;
    uint8_t carrierMarker = 0, carrierAuth = 0, carrierApp = 0, carrierBoot = 0;
    uint8_t eraseSupport = 0x80;  // bit 7 set: no sanitize erase
    uint16_t eraseCode = 0;
    bool consultErase = false;
    bool encrypted = false;
    bool hasStats = true;
    std::map<std::string, uint64_t> stats;

    bool present() const { return state != "pulled"; }
    bool working() const { return state == "ok" || state == "predictive"; }
};

struct Volume {
    int number = 0;
    std::array<uint8_t, 16> uniqueId{};
    std::string label;
    uint16_t ftCode = 0;
    uint8_t subLevel = 0;
    uint16_t lmvA = 0, lmvB = 0;
    int survives = 0;  // failed data drives the level survives
    std::vector<int> drives, spares;
    uint16_t blockSize = 512;
    uint64_t blocks = 0, blocksPerDrive = 0, firstBlock = 0;
    bool wideFields = false;
    uint32_t stripeBlocks = 128;
    std::optional<int> status;
    std::optional<uint64_t> remaining;
    std::optional<bool> spareAvailable;
    int cache = 1;  // 1 on, 0 off, -1 no answer
    uint8_t type = 2;
    uint8_t cacheState = 0;
    uint16_t relatedLun = 0xFFFF;
    bool ssdPathAcceleration = false, encrypted = false, consultErase = false;
    std::string osName;
    uint16_t eraseCode = 0;
    std::vector<TAVK_drive_to_parity_group_tuple> parityGroups;
    std::optional<uint32_t> statusRecordSize;
};

struct Enclosure {
    int box = 0;
    std::string vendor, model, firmware, serial, port;
    uint8_t boxNumber = 0, bays = 0;
    std::string fans = "ok", power = "redundant", temperature = "ok";
    std::vector<Path> paths;
    uint8_t activePath = 0;
};

struct Licence {
    std::string name, identityType;
    uint8_t version = 0, type = 0, status = 0;
    uint32_t dateWord = 0;
};

struct CommandFault {
    int result = 0;
    uint32_t status = 0;
    std::optional<int> item;
};

struct Controller {
    int position = 0;
    std::string node;      // the fixed path
    std::string hostNode;  // below the host root
    uint8_t lun[8] = {};
    uint32_t segment = 0;
    uint8_t bus = 0, device = 0, function = 0;
    uint32_t boardId = 0, identifyBoardId = 0;
    std::string firmware = "1.00", serial, vendor = "VTQ", product;
    uint32_t driverKey = 0;
    std::string driverName, driverVersion;
    uint8_t tempController = 0, tempCache = 0, tempSupercap = 0;
    uint8_t sasInternal = 0, sasExternal = 0, scsiBuses = 0;
    uint8_t rebuildPriority = 0, expandPriority = 0;
    // identify flags
    bool licences = false, eraseProgress = false, multipath = false, gauge = false, carrierAuth = false,
         ssdPathAcceleration = false, splitCache = false, readAllocationError = false, failsafeSpeed = false,
         extendedRebuild = false, hbaMode = false, hbaModeEnabled = false, sanitize = false, hotplug = true,
         volumeTypeOther = false, backupPowerRule = false;
    std::string dualParity = "no";
    uint8_t driveOffset = 0;
    bool encryptionSupported = false;
    uint32_t encryptionWord = 0;
    // cache
    bool cachePresent = false, cacheConfigured = true, capacitor = false;
    uint16_t cacheMiB = 0;
    uint8_t readPercent = 255, writePercent = 255;
    uint32_t cacheFlags = 0;
    uint16_t disableReason = 0;
    uint8_t notConfiguredByte = 0;
    std::string cacheSerial;
    uint16_t parityReadErrors = 0, parityWriteErrors = 0;
    uint16_t splitRead = 0, splitWrite = 0, splitTotal = 0;
    uint16_t batteryCount = 0, chargedMap = 0, failedMap = 0;
    uint8_t batteryMode = 0;
    std::vector<Licence> licenceList;
    std::vector<Volume> volumes;
    std::vector<Drive> drives;
    std::vector<Enclosure> enclosures;
    // controls
    bool nodeMissing = false, unterminated = false;
    int blinkResult = 0;
    std::map<std::string, CommandFault> faults;

    const Drive* drive(int number) const;
    const Volume* volume(int number) const;
    const Enclosure* enclosure(int box) const;
    // Fault for a call on `item` (-1 controller-wide), or null.
    const CommandFault* fault(const std::string& call, int item) const;
};

// What a volume reports, its status following its drives unless the machine sets it.
struct VolumeState {
    int code = 0;
    std::vector<std::pair<int, int>> pairs;  // (spare, replaced drive)
    std::set<int> rebuilding, activeSpares;
    uint64_t remaining = 0;
};
VolumeState volumeState(const Controller& c, const Volume& v);

struct Model {
    std::vector<Controller> controllers;
    int discoverResult = 0;
    bool noBitmapText = false;
};

// The model of the current machine (parsed anew when the description changed; wrongly typed
// keys are logged then).
std::shared_ptr<const Model> current();
// The model of a description hwsim gave, through the same cache.
std::shared_ptr<const Model> of(const std::shared_ptr<const json>& machine);
// The model of a given description, without the cache.
std::shared_ptr<const Model> parse(const json& machine, bool logErrors = true);

}  // namespace ctlrcmd::model
