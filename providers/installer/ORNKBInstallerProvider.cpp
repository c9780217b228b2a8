#include "ORNKBInstallerProvider.h"

#include "InstallerAssociations.h"
#include "KBInstallerIndication.h"
#include "ORN_KBInstallationService.h"
#include "ORN_KBInstallationServiceCapabilities.h"
#include "ORN_KBInstallerConcreteJob.h"
#include "ORN_OvoBlobdata.h"
#include "framework/CimArrays.h"
#include "framework/ORNUtil.h"
#include "locks/AutoMutex.h"

#include <CmpiCpp/CmpiArgs.h>
#include <CmpiCpp/CmpiMBService.h>
#include <CmpiCpp/CmpiStatus.h>

#include <curl/curl.h>

#include <mutex>
#include <new>

namespace ORN {

namespace {

constexpr int kPermitted = 5;

// libcurl's global state is set up once for the process and never torn down while it runs.
void initialiseCurl(Logger& log) {
    static std::once_flag once;
    std::call_once(once, [&] {
        if (curl_global_init(CURL_GLOBAL_ALL) != 0) log.error("%s", "curl_global_init failed");
    });
}

// The number a method answered, when it is an integer of any width.
bool integerValue(const CMPIData& d, long long& out) {
    if (d.state & CMPI_nullValue) return false;
    switch (d.type) {
        case CMPI_uint8: out = d.value.uint8; return true;
        case CMPI_uint16: out = d.value.uint16; return true;
        case CMPI_uint32: out = d.value.uint32; return true;
        case CMPI_uint64: out = static_cast<long long>(d.value.uint64); return true;
        case CMPI_sint8: out = d.value.sint8; return true;
        case CMPI_sint16: out = d.value.sint16; return true;
        case CMPI_sint32: out = d.value.sint32; return true;
        case CMPI_sint64: out = d.value.sint64; return true;
        default: return false;
    }
}

}  // namespace

ORNKBInstallerProvider::ORNKBInstallerProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CollectionProvider(broker, logger, Options{.requestLock = true}),
      _workingFiles(_logger),
      _heartbeatEnabled(ORNUtil::HeartBeatIndicationsEnabled()) {
    initialiseCurl(_logger);
    buildModel();
}

ORNKBInstallerProvider::~ORNKBInstallerProvider() {
    _logger.info("dxtor()");
    // The jobs (their threads and files) go while the working files are still held.
    _jobs.clear();
    clearModel();
}

void ORNKBInstallerProvider::buildModel() {
    _logger.info("%s", "_cmpiManagedInstanceFactory");
    const CmpiCpp::CmpiObjectPath system = ORNUtil::getComputerSystemPath();
    try {
        auto* service = add(std::make_unique<ORN_KBInstallationService>(_logger, kNamespace));
        add(std::make_unique<ORN_KBInstallerHostedService>(_logger, kNamespace, system, service));
        auto* capabilities = add(std::make_unique<ORN_KBInstallationServiceCapabilities>(_logger, kNamespace));
        add(std::make_unique<ORN_KBInstallerElementCapabilities>(_logger, kNamespace, service, capabilities));
    } catch (const std::bad_alloc&) {
        _logger.error("%s", "_cmpiManagedInstanceFactory failed to create objects!");
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERROR_SYSTEM, "_cmpiManagedInstanceFactory failed to create objects!");
    }
    const MPMRATLIF channel(_logger);
    add(std::make_unique<ORN_OvoBlobdata>(_logger, kNamespace, channel));
}

void ORNKBInstallerProvider::_checkCaller(const CmpiCpp::CmpiContext& ctx) {
    _logger.info("%s", "Getting username");
    std::string user;
    try {
        user = ctx.getEntry("CMPIPrincipal").getString();
    } catch (const CmpiCpp::CmpiStatus& s) {
        _logger.error("Error determining caller user name.: %s", s.str().c_str());
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, "Error determining caller user name.");
    }
    _logger.info("%s", "Getting user permissions");
    const CmpiCpp::CmpiBroker broker(ORNUtil::getBroker());
    CmpiCpp::CmpiObjectPath service =
        CmpiCpp::makeCmpiObjectPath(broker, "root/cimv2", "VMware_UserAuthorizationService");
    service.setHost(ORNUtil::getHostName());
    service.addKey("Name", "VMware:UserAuthorizationService");
    CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(broker);
    in.addArg("User", user);
    CmpiCpp::CmpiArgs out = CmpiCpp::makeCmpiArgs(broker);
    _logger.info("%s", "invoking VMware method");
    CMPIData answer{};
    std::string shown;
    try {
        CmpiCpp::CmpiMBService mb(broker, _logger);
        const CmpiCpp::CmpiData r = mb.invokeMethod(ctx, service, "CheckPermissions", in, out);
        answer = r.toCMPI();
        shown = r.isNull() ? "null" : r.str();
    } catch (const CmpiCpp::CmpiStatus& s) {
        _logger.error("CIM exception validating user permissions: %s", s.str().c_str());
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_ACCESS_DENIED);
    } catch (...) {
        _logger.error("%s", "unknown exception validating user permissions");
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_ACCESS_DENIED);
    }
    _logger.info("After invoking VMware method, methodResult type = %d; methodResult value = %s",
                 static_cast<int>(answer.type), shown.c_str());
    long long value = -1;
    // Only a number that is 5 permits; null, a text or any other type does not.
    if (!integerValue(answer, value) || value != kPermitted) {
        _logger.error("%s", "permission denied");
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_ACCESS_DENIED);
    }
    _logger.info("Result value as uint16 = %d", static_cast<int>(value));
    _logger.info("%s", "Permission granted");
}

void ORNKBInstallerProvider::otherMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                         const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                                         CmpiCpp::CmpiMethodResult& result) {
    _logger.info("%s", "Calling invokeMethod");
    _logger.info("Calling invokeMethod with name %s:", method.c_str());
    if (method == "InstallFromURI") {
        _checkCaller(ctx);
        _installFromURI(ctx, path, method, in, result);
        return;
    }
    if (method == "GetDetailedStatus" || method == "GetDiscoveryData" || method == "RequestStateChange") {
        _logger.info("In %s code", method.c_str());
        _checkCaller(ctx);
        _jobMethod(path, method, in, result);
        return;
    }
    throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
}

void ORNKBInstallerProvider::_installFromURI(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                             const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                                             CmpiCpp::CmpiMethodResult& result) {
    AutoMutex lock(providerMutex());
    if (!(path.getClassName() == ORN_KBInstallationService::className)) {
        _logger.error("%s", "Installation Service classname not used for installFromURI()");
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "Installation Service classname not used for installFromURI()");
    }
    if (_activeJob) {
        _logger.error("%s", "Error only one active Job allowed.");
        result.deliver(CmpiCpp::CmpiData(static_cast<CMPIUint32>(6)));
        return;
    }
    const CmpiCpp::CmpiObjectPath local = ORNUtil::localPath(path);
    CmpiManagedInstance* found = collection().getManagedInstance(local);
    if (!found) {
        _logger.error("%s", "Not Installation Service instance for installFromURI()");
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "Not Installation Service instance for installFromURI()");
    }
    auto* service = dynamic_cast<ORN_KBInstallationService*>(found);
    if (!service) {
        _logger.error("%s", "Installation Service instance not found for installFromURI()");
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "Installation Service instance not found for installFromURI()");
    }
    _logger.info("%s", "Calling installation service InstallFromURI");
    _workingFiles.hold();
    std::vector<std::unique_ptr<CmpiManagedInstance>> created;
    service->installFromURI(method, in, ctx, result, created);
    _logger.info("Adding Job instances %d:", static_cast<int>(created.size()));
    _activeJob = true;
    for (std::unique_ptr<CmpiManagedInstance>& made : created) {
        if (auto* job = dynamic_cast<ORN_KBInstallerConcreteJob*>(made.get())) {
            made.release();
            _jobs.push_back(add(std::unique_ptr<ORN_KBInstallerConcreteJob>(job)));
        } else if (auto* hosted = dynamic_cast<ORN_KBInstallerJobHostedDependency*>(made.get())) {
            made.release();
            add(std::unique_ptr<ORN_KBInstallerJobHostedDependency>(hosted));
        } else if (auto* owning = dynamic_cast<ORN_KBInstallerOwningJobElement*>(made.get())) {
            made.release();
            add(std::unique_ptr<ORN_KBInstallerOwningJobElement>(owning));
        }
    }
}

void ORNKBInstallerProvider::_jobMethod(const CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiName& method,
                                        const CmpiCpp::CmpiArgs& in, CmpiCpp::CmpiMethodResult& result) {
    AutoMutex lock(providerMutex());
    const std::string name = method.str();
    if (!(path.getClassName() == ORN_KBInstallerConcreteJob::className)) {
        _logger.error("Installation Job classname not used for %s", name.c_str());
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "Installation Job classname not used for " + name);
    }
    const CmpiCpp::CmpiObjectPath local = ORNUtil::localPath(path);
    CmpiManagedInstance* found = collection().getManagedInstance(local);
    if (!found) {
        _logger.error("Not Installation Job instance for %s", name.c_str());
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "Not Installation Job instance for " + name);
    }
    auto* job = dynamic_cast<ORN_KBInstallerConcreteJob*>(found);
    if (!job) {
        _logger.error("Installation Job instance not found for %s", name.c_str());
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "Installation Job instance not found for " + name);
    }
    job->invokeMethod(method, in, result);
}

int ORNKBInstallerProvider::work(const CmpiCpp::CmpiContext& ctx) {
    _logger.info("%s", "::_backgroundWorker");
    // The sender builds the whole event catalogue: only for a run that sends the heartbeat.
    if (indicationsEnabled() && _heartbeatEnabled) {
        _logger.info("%s", "Creating KBInstallerIndication object");
        KBInstallerIndication sender(_logger, kNamespace);
        _logger.info("%s", "Done creating KBInstallerIndication object");
        sender.sendIndication(KBInstallerIndication::kHeartbeat, "", ctx);
    }
    AutoMutex lock(providerMutex());
    _logger.info("%s", "Looking for expired jobs to be removed");
    std::vector<CmpiManagedInstance*> expiredJobs;
    bool active = false;
    for (ORN_KBInstallerConcreteJob* job : _jobs) {
        bool expired = false;
        job->manageDynamic(ctx, expired);
        if (expired) expiredJobs.push_back(job);
        if (job->getEndTime() == 0) active = true;
    }
    _activeJob = active;
    _logger.info("%s", "Looking for associations to jobs to be removed");
    const Removed removed = remove(expiredJobs, _jobs);
    _logger.info("Removing %d association instances", static_cast<int>(removed.associations));
    _logger.info("Removing %d job instances", static_cast<int>(removed.objects));
    return 0;
}

bool ORNKBInstallerProvider::stopThreads(bool terminating, std::chrono::steady_clock::time_point deadline) {
    AutoMutex lock(providerMutex());
    bool stopped = true, active = false;
    for (ORN_KBInstallerConcreteJob* job : _jobs) {
        if (!job->stop(terminating, deadline)) stopped = false;
        if (job->getEndTime() == 0) active = true;
    }
    _activeJob = active;
    return stopped;
}

}  // namespace ORN
