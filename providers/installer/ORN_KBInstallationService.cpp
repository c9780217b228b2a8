#include "ORN_KBInstallationService.h"

#include "InstallerAssociations.h"
#include "ORN_KBInstallerConcreteJob.h"
#include "PackageUri.h"
#include "SafeFiles.h"
#include "framework/CimArrays.h"
#include "framework/CimValues.h"
#include "framework/ORNUtil.h"
#include "hostpath/HostPath.h"

#include <CmpiCpp/CmpiArray.h>
#include <CmpiCpp/CmpiStatus.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <optional>
#include <unistd.h>

namespace ORN {

namespace {

constexpr const char* kName = "VT Kubix Installer";
constexpr const char* kWorkingDirectories[] = {"/var/nrv/", "/tmp/nrv/", "/var/nrv/lib", "/var/nrv/ORNKBInstaller/",
                                               "/tmp/nrv/ORNKBInstaller/"};

enum Option : uint16_t {
    kDeferReset = 2,
    kForce = 3,
    kInstall = 4,
    kRepair = 6,
    kReboot = 7,
    kSilent = 11,
    kUseFile = 32769,
    kDiscovery = 32770,
    kVendorG = 32771,
    kVendorM = 32772,
    kExecTime = 32773,
};

[[noreturn]] void refuse(Logger& log, CMPIrc rc, const std::string& text) {
    log.error("%s", text.c_str());
    throw CmpiCpp::CmpiStatus(rc, text);
}

[[noreturn]] void refuseSilently(Logger& log, CMPIrc rc, const char* logged) {
    log.error("%s", logged);
    throw CmpiCpp::CmpiStatus(rc);
}

// An argument by name; a failed read becomes 4 with the argument's text for its code.
CmpiCpp::CmpiData argument(Logger& log, const CmpiCpp::CmpiArgs& in, const char* name) {
    try {
        return in.getArg(name);
    } catch (const CmpiCpp::CmpiStatus& s) {
        std::string text;
        if (s.rc() == CMPI_RC_ERR_NOT_FOUND || s.rc() == CMPI_RC_ERR_NO_SUCH_PROPERTY)
            text = std::string(name) + " parameter not found in InstallFromURI()";
        else if (s.rc() == CMPI_RC_ERR_TYPE_MISMATCH || s.rc() == CMPI_RC_ERR_INVALID_DATA_TYPE)
            text = std::string("Invalid type for ") + name + " parameter in InstallFromURI(): ";
        else
            text = std::string("Error getting ") + name + " parameter in InstallFromURI(): " + s.msg();
        refuse(log, CMPI_RC_ERR_INVALID_PARAMETER, text);
    }
}

// The text's leading decimal integer: blanks skipped, an optional sign, digits to the first other
// character; 0 without digits. Bounded to 32 bits.
int32_t leadingInteger(const std::string& text) {
    errno = 0;
    long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN) v = INT32_MIN;
    return static_cast<int32_t>(v);
}

}  // namespace

ORN_KBInstallationService::ORN_KBInstallationService(Logger& logger, const std::string& nameSpace)
    : ClassElement(logger, nameSpace, className) {}

CmpiCpp::CmpiObjectPath ORN_KBInstallationService::getPath() {
    CmpiCpp::CmpiObjectPath p = newPath();
    p.addKey("SystemCreationClassName", kComputerSystemClass);
    p.addKey("CreationClassName", className);
    p.addKey("SystemName", ORNUtil::getHostName());
    p.addKey("Name", kName);
    return p;
}

CmpiCpp::CmpiInstance ORN_KBInstallationService::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    instance.addProperty("SystemCreationClassName", kComputerSystemClass);
    instance.addProperty("CreationClassName", className);
    instance.addProperty("SystemName", ORNUtil::getHostName());
    for (const char* p : {"Name", "ElementName", "Description", "Caption"}) instance.addProperty(p, kName);
    instance.addProperty("EnabledState", static_cast<CMPIUint16>(5));
    instance.addProperty("RequestedState", static_cast<CMPIUint16>(12));
    instance.addProperty("EnabledDefault", static_cast<CMPIUint16>(2));
    instance.addProperty("Status", "OK");
    instance.addProperty("HealthState", static_cast<CMPIUint16>(5));
    instance.addProperty("OperationalStatus", uint16Array({2}));
    instance.addProperty("StatusDescriptions", stringArray({"Service is operating properly"}));
    return instance;
}

void ORN_KBInstallationService::installFromURI(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                                               const CmpiCpp::CmpiContext& request, CmpiCpp::CmpiMethodResult& result,
                                               std::vector<std::unique_ptr<CmpiManagedInstance>>& created) {
    constexpr CMPIrc kInvalid = CMPI_RC_ERR_INVALID_PARAMETER;
    _log.info("%s", "In invokeMethod");
    if (!(method == "InstallFromURI")) throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
    _log.info("%s", "In InstallFromURI");
    if (in.getArgCount() != 4) refuseSilently(_log, kInvalid, "Incorrect number of arguments in installFromURI()");

    const std::string uri = argument(_log, in, "URI").str();
    const CmpiCpp::CmpiData options = argument(_log, in, "InstallOptions");
    if (options.isNull() || !options.isArray() || (options.getType() & ~CMPI_ARRAY) != CMPI_uint16)
        refuseSilently(_log, kInvalid, "Invalid InstallOptions parameter in InstallFromURI(): ");
    const CmpiCpp::CmpiData values = argument(_log, in, "InstallOptionValues");
    if (values.isNull() || !values.isArray() || (values.getType() & ~CMPI_ARRAY) != CMPI_string)
        refuseSilently(_log, kInvalid, "Invalid InstallOptionValues parameter in InstallFromURI(): ");
    const CmpiCpp::CmpiArray optionArray = options.getArray();
    const CmpiCpp::CmpiArray valueArray = values.getArray();
    if (optionArray.getSize() != valueArray.getSize())
        refuse(_log, kInvalid, "Mismatched InstallOptions and InstallOptionValues parameters in InstallFromURI(): ");
    if (optionArray.getSize() > kMaxOptions)
        refuseSilently(_log, kInvalid, "Invalid InstallOptions parameter in InstallFromURI(): ");

    _log.info("%s", "validating InstallOption and InstallOptionValues");
    for (const char* dir : kWorkingDirectories) {
        std::string why;
        if (!safefiles::makeTrustedDirectory(hostPath(dir), why)) {
            _log.error("_invokeMethod InstallFromURI() failed to create directory: %d!", errno);
            _log.error("working directory refused: %s", why.c_str());
            refuse(_log, CMPI_RC_ERROR_SYSTEM, "_invokeMethod InstallFromURI() failed to create directory!");
        }
    }

    bool set[65536] = {};
    int32_t execTime = 0;
    std::optional<std::string> useText;  // the last use-file option's value, written once all checks pass
    for (unsigned i = 0; i < optionArray.getSize(); ++i) {
        const uint16_t option = optionArray.getElementAt(i).getUint16();
        auto value = [&](const char* missing) {
            const CmpiCpp::CmpiData v = valueArray.getElementAt(i);
            const std::string text = v.isNull() ? std::string() : v.getString();
            if (text.empty()) refuse(_log, kInvalid, missing);
            if (text.size() > kMaxValueLength)
                refuse(_log, kInvalid, "Invalid InstallOptionValues value in InstallFromURI(): ");
            return text;
        };
        switch (option) {
            case kDeferReset:
            case kForce:
            case kInstall:
            case kRepair:
            case kReboot:
            case kSilent:
            case kDiscovery:
            case kVendorG:
            case kVendorM:
                set[option] = true;
                break;
            case kUseFile:
                set[option] = true;
                useText = value("Missing InstallOptionValues value in InstallFromURI(): ");
                break;
            case kExecTime:
                execTime = leadingInteger(value("Missing InstallOptionValues value for ExecTime in InstallFromURI(): "));
                if (execTime == 0)
                    refuse(_log, kInvalid, "Invalid InstallOptionValues value for ExecTime in InstallFromURI(): ");
                break;
            default:
                refuse(_log, kInvalid, "Invalid or unsupported value for InstallOptions parameter in InstallFromURI(): ");
        }
    }
    if (uri.compare(0, 7, "http://") != 0)
        refuse(_log, kInvalid, "Invalid URI scheme in URI parameter in InstallFromURI(): ");
    PackageUri parsed;
    if (!parsePackageUri(uri, parsed)) refuse(_log, kInvalid, "Invalid URI in URI parameter in InstallFromURI(): ");
    if (!set[kInstall] && !set[kDiscovery])
        refuse(_log, kInvalid, "Missing install discovery option in InstallFromURI(): ");
    if (set[kDiscovery])
        for (uint16_t o : {kInstall, kUseFile, kReboot, kDeferReset, kForce, kRepair, kVendorG, kVendorM})
            if (set[o]) refuse(_log, kInvalid, "install option found in discovery request InstallFromURI(): ");
    if (set[kInstall] && set[kReboot] && set[kDeferReset])
        refuse(_log, kInvalid, "mutually exclusive install option reboot and defer reset found InstallFromURI(): ");

    // Every check has passed: a refused request leaves no use file behind.
    std::string useFile;
    if (useText) {
        useFile = hostPath("/tmp/nrv/ORNKBInstaller/VTQDiscoveryUse_" + std::to_string(_jobCounter));
        const int fd = safefiles::openNoFollow(useFile, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) refuse(_log, kInvalid, "Cannot create file for Use File option value in  InstallFromURI(): ");
        const std::string line = *useText + "\n";
        const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
        ::close(fd);
        if (!written) {
            ::unlink(useFile.c_str());
            refuse(_log, kInvalid, "Cannot write use file data for Use File option value in  InstallFromURI(): ");
        }
    }

    const std::string localFile = hostPath("/tmp/nrv/ORNKBInstaller/" + parsed.fileName);
    _log.info("%s", "Setup Jobs");
    std::vector<std::string> flasherOptions;
    if (set[kDiscovery]) {
        if (set[kSilent]) flasherOptions.push_back("-s");
        flasherOptions.push_back("-d");
        flasherOptions.push_back(hostPath("/var/nrv/ORNKBInstaller/VTQDiscovery_" + std::to_string(_jobCounter)));
    } else {
        if (set[kForce]) flasherOptions.push_back("-f");
        if (set[kSilent]) flasherOptions.push_back("-s");
        if (set[kReboot]) flasherOptions.push_back("-r");
        if (set[kRepair]) flasherOptions.push_back("-e");
        if (set[kUseFile]) {
            flasherOptions.push_back("-u");
            flasherOptions.push_back(useFile);
        }
        if (set[kVendorG]) flasherOptions.push_back("-g");
        if (set[kVendorM]) flasherOptions.push_back("-m");
    }
    _log.info("installFromURI() with localfile = %s and %d options", localFile.c_str(),
              static_cast<int>(flasherOptions.size()));
    for (size_t i = 0; i < flasherOptions.size(); ++i)
        _log.info("installFromURI() option[%d] = %s", static_cast<int>(i), flasherOptions[i].c_str());

    ORN_KBInstallerConcreteJob* job = nullptr;
    try {
        _log.info("%s", "Create Jobs");
        auto made = std::make_unique<ORN_KBInstallerConcreteJob>(_log, _nameSpace, flasherOptions, parsed, localFile,
                                                                 useFile, _jobCounter, execTime);
        job = made.get();
        created.push_back(std::move(made));
        ++_jobCounter;
        created.push_back(std::make_unique<ORN_KBInstallerJobHostedDependency>(_log, _nameSpace, this, job));
        created.push_back(std::make_unique<ORN_KBInstallerOwningJobElement>(_log, _nameSpace, this, job));
        result.deliver(CmpiCpp::CmpiName("Job"), CmpiCpp::CmpiData(job->getPath()));
        result.deliver(CmpiCpp::CmpiData(static_cast<CMPIUint32>(4096)));
    } catch (const std::bad_alloc&) {
        created.clear();
        refuse(_log, CMPI_RC_ERROR_SYSTEM, "_invokeMethod InstallFromURI() failed to create objects!");
    }
    _log.info("InstallFromURI method request PID: %d  PPID: %d", static_cast<int>(::getpid()),
              static_cast<int>(::getppid()));
    job->startJob(request);
}

}  // namespace ORN
