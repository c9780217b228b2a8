/*
 * Presents the power controller's firmware as a single software identity with a fixed key. The
 * firmware name is settled at construction and kept, while getInstance asks _data for the version
 * on each call. firmwareNameFor is static and needs no instance, so a name can be worked out
 * before the object exists.
 */
#include "ORN_PowerControllerFirmware.h"

#include "PowerElement.h"
#include "framework/FirmwareIdentity.h"
#include "framework/ORNUtil.h"
#include "hostpath/Settings.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_PowerControllerFirmware";
constexpr const char* kName = "Power controller firmware";
constexpr const char* kStatus = "Power controller firmware is installed properly";
}  // namespace

ORN_PowerControllerFirmware::ORN_PowerControllerFirmware(Logger& logger, const std::string& nameSpace,
                                                         const PowerSupplyMRASubsystemDataObject& data,
                                                         const std::string& firmwareName)
    : _nameSpace(nameSpace), _log(logger), _data(data), _firmwareName(firmwareName) {
    _log.appendLogSource(":");
    _log.appendLogSource(kClassName);
    _log.info("cxtor()");
}

ORN_PowerControllerFirmware::~ORN_PowerControllerFirmware() { _log.info("dxtor()"); }

CmpiCpp::CmpiName ORN_PowerControllerFirmware::getClassName() { return CmpiCpp::CmpiName(kClassName); }

// Rows are tried in table order and the first match wins, so a specific row has to stand before a
// more general one. The search is case-sensitive.
std::string ORN_PowerControllerFirmware::firmwareNameFor(const std::string& productName) {
    for (const Settings::PowerPicRow& row : Settings::kPowerPicRows) {
        // These starting values decide a row whose substrings are all null: with needsAll it
        // matches any product name, without it the row matches none.
        bool any = false, all = true;
        for (const char* s : row.substrings) {
            if (!s) continue;
            const bool found = productName.find(s) != std::string::npos;
            any = any || found;
            all = all && found;
        }
        if (row.needsAll ? all : any) return row.name;
    }
    // Only a capital G counts, and the first one is taken: "Model G7" gives "PowerPIC-G7", "Gen
    // G7" gives "PowerPIC-Gen G7", and "Server 5" gives "PowerPIC-GServer 5".
    const size_t g = productName.find('G');
    return "PowerPIC-G" + (g == std::string::npos ? productName : productName.substr(g + 1));
}

CmpiCpp::CmpiObjectPath ORN_PowerControllerFirmware::getPath() {
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(powerBroker(), _nameSpace, kClassName);
    path.setHost(ORNUtil::getHostName());
    path.addKey("InstanceID", std::string("VTQ:") + kClassName + ":0");
    return path;
}

CmpiCpp::CmpiInstance ORN_PowerControllerFirmware::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(powerBroker(), path());
    FirmwareIdentity identity{std::string("VTQ:") + kClassName + ":0",
                              kName,
                              kStatus,
                              std::string(kName) + ". " + kStatus,
                              _firmwareName,
                              "Power Controller",
                              std::nullopt,
                              true,
                              "Power Controller Firmware"};
    std::string version;
    // When the read fails, identity.version stays as it was built above and the instance is still
    // returned.
    if (_data.getPowerControllerPICFirmwareVersion(version) == 0) identity.version = version;
    addFirmwareIdentity(instance, identity);
    return instance;
}

}  // namespace ORN
