/*
 * Presents a controller with its volumes, enclosures and drives as one storage system and keeps a
 * single rolled-up status for it. manageDynamic folds the latest snapshots into a level and a text
 * and stores both under _statusMutex; getInstance and the two getters read them under the same
 * mutex. Until manageDynamic has run, readers see the initial OK state. Identify is independent of
 * the status and passes a blink request to the controller.
 */
#include "ORN_QRArraySystem.h"

#include "framework/CimArrays.h"
#include "framework/CimValues.h"

#include <CmpiCpp/CmpiStatus.h>

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_QRArraySystem";

// A volume that no host can reach counts as failed: all paths failed, or encrypted without a key
// the controller holds.
bool volumeFailed(int32_t status) { return status == 3 || status == 4 || status == 0x800E || status == 0x8010; }

}  // namespace

ORN_QRArraySystem::ORN_QRArraySystem(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                     QuorraController* controller)
    : RaidControllerElement(logger, nameSpace, kClassName, controllerNumber, controller) {}

CmpiCpp::CmpiObjectPath ORN_QRArraySystem::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", kClassName);
    path.addKey("Name", arraySystemName());
    return path;
}

CmpiCpp::CmpiInstance ORN_QRArraySystem::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    // Keeps the snapshot alive for as long as `data` refers to it.
    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    const QuorraControllerData& data = *snapshot;
    const std::string name = getArraySystemName(data, _controllerNumber);
    int status;
    std::string description;
    {
        // Level and text are copied under one lock so that they belong to the same evaluation; the
        // lock is released before the properties are built.
        std::lock_guard<std::mutex> lock(_statusMutex);
        status = _status;
        description = _statusDescription;
    }
    uint16_t op = 0, health = 0;
    // Maps the stored level to OperationalStatus and HealthState: a degraded array, level 3, gives
    // 3 and 10. Level 0, unknown, takes the default and leaves both at 0.
    switch (status) {
    case 2: op = 2, health = 5; break;
    case 3: op = 3, health = 10; break;
    case 6: op = 6, health = 20; break;
    default: break;
    }
    instance.addProperty("CreationClassName", kClassName);
    instance.addProperty("ElementName", getControllerLocationCaption(data));
    instance.addProperty("Name", name);
    instance.addProperty("NameFormat", "Other");
    instance.addProperty("OtherIdentifyingInfo", stringArray({name}));
    instance.addProperty("IdentifyingDescriptions", stringArray({"Other Vendor Specific Name"}));
    instance.addProperty("StatusDescriptions", stringArray({description}));
    instance.addProperty("OperationalStatus", uint16Array({op}));
    instance.addProperty("HealthState", static_cast<CMPIUint16>(health));
    addEnabledStates(instance);
    instance.addProperty("Dedicated", uint16Array({3, 15}));
    return instance;
}

void ORN_QRArraySystem::manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext&) {
    logManageDynamic(_log, indicationsEnabled);
    // Evaluation starts from OK and works on locals, so readers never see a half-finished result.
    // Example: a controller value of 2 gives level 3, a volume with status 4 then raises it to 6
    // with the logical drive text, and a later enclosure or drive problem changes nothing.
    int s = 2;
    const char* t = kArrayOkText;
    // A problem replaces only OK or unknown; a failure replaces anything.
    auto problem = [&](const char* text) {
        // The first problem found keeps its text, since a second one meets level 3 and is ignored.
        if (s == 2 || s == 0) s = 3, t = text;
    };
    // The last failure found supplies the text: an enclosure failure replaces the text of an
    // earlier volume failure.
    auto failure = [&](const char* text) { s = 6, t = text; };

    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    const QuorraControllerData& data = *snapshot;
    controllerOperationalStatusEnum controller;
    if (data.getControllerOperationalStatus(controller) != 0) {
        s = 0, t = kArrayUnknownText;
    } else if (controller == 2) {
        // Direct assignment is enough here because nothing has been folded in yet. Values 1 and 4
        // leave the array at OK, and any value besides 1, 2 and 4 is a failure.
        s = 3, t = kControllerProblemText;
    } else if (controller != 1 && controller != 4) {
        failure(kControllerFailureText);
    }

    const auto volumes = _controller->sharedLastLogicalDisks();
    for (const QuorraLogicalDisk& v : *volumes) {
        const int32_t status = v.getStatus();
        if (status == 2) continue;
        // Must be tested before the other branches, because the failed values are all above 2 and
        // would otherwise count as mere problems.
        if (volumeFailed(status))
            failure(kLogicalDriveFailureText);
        else if (status < 2) {
            // A volume status below 2 is unknown and replaces only OK, so it cannot hide a problem
            // or failure already found.
            if (s == 2) s = 0, t = kArrayUnknownText;
        } else
            problem(kLogicalDriveProblemText);
    }
    const auto enclosures = _controller->sharedLastAllEnclosures();
    for (const QuorraEnclosure& e : *enclosures) {
        const int32_t status = e.getOverallStatus();
        if (status == 2) continue;
        // Status 6 fails the array; every value other than 2 and 6 only degrades it.
        if (status == 6)
            failure(kEnclosureFailureText);
        else
            problem(kEnclosureProblemText);
    }
    const auto drives = _controller->sharedLastAllPhysicalDisks();
    for (const QuorraPhysicalDisk& d : *drives) {
        const int32_t status = d.getStatus();
        // Drives can degrade the array but not fail it, and a rebuilding drive counts as healthy.
        // A failed drive matters beyond that only through the state of its volume.
        if (status != QR_PD_STATUS_OK && status != QR_PD_STATUS_REBUILDING) problem(kPhysicalDriveProblemText);
    }

    // Taken only after all snapshots are evaluated, so readers wait just for the update.
    std::lock_guard<std::mutex> lock(_statusMutex);
    if (s != _status) {
        _log.info("Array System status changed. Old: %d New %d", _status, s);
        if (indicationsEnabled) _log.info("Send Array System Status changed indication");
        _status = s;
    }
    // The text follows the cause even when the level stays.
    _statusDescription = t;
}

uint32_t ORN_QRArraySystem::Identify(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in) {
    if (!(method == CmpiCpp::CmpiName("Identify"))) return 17;
    try {
        uint32_t blink = 0;
        switch (readIdentifyDuration(in, blink)) {
        // A missing Duration is logged and a wrong type is not, but both return 17.
        case DurationArg::Missing: _log.warn(":invokeMethod Identify, failed to extract Duration arg"); return 17;
        case DurationArg::WrongType: return 17;
        case DurationArg::Read: break;
        }
        // Only a negative result counts as a failed blink; zero and above are success.
        return _controller->identifyAllPhysicalDisks(blink) < 0 ? 2 : 0;
    } catch (...) {
    }
    _log.warn(":invokeMethod Identify, failed to extract Duration arg");
    return 17;
}

int ORN_QRArraySystem::getStatus() const {
    std::lock_guard<std::mutex> lock(_statusMutex);
    return _status;
}

std::string ORN_QRArraySystem::getStatusDescription() const {
    std::lock_guard<std::mutex> lock(_statusMutex);
    return _statusDescription;
}

}  // namespace ORN
