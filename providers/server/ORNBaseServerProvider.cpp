/*
 * Keeps the base server's CIM instances, answers requests from them and sends the system events.
 * The first caller of prepare on an empty collection builds the model from the hypervisor's
 * identity, the system adapter and the firmware adapter. The build also leaves the shutdown cause,
 * the POST errors and the boot time in member fields, which work later turns into one-time events.
 * Method calls do not send anything themselves: a posted status goes into a map that is merged
 * into computer system answers, and a test event waits in a single slot for the next worker run.
 */
#include "ORNBaseServerProvider.h"

#include "BaseServerAssociations.h"
#include "BaseServerIndication.h"
#include "ORN_AggregateProduct.h"
#include "ORN_CPLDFirmware.h"
#include "ORN_ComputerSystem.h"
#include "ORN_ComputerSystemChassis.h"
#include "ORN_ORNSoftwareIdentity.h"
#include "ORN_OperatingSystem.h"
#include "ORN_ServerProduct.h"
#include "ORN_SystemFirmware.h"
#include "ServerElement.h"
#include "framework/ORNUtil.h"
#include "fwadapter/SFWMRA.h"
#include "hostpath/HostPath.h"
#include "locks/AutoMutex.h"
#include "mpadapter/MPMRA.h"
#include "physloc/ORNPhysloc.h"

#include <CmpiCpp/CmpiDateTime.h>
#include <CmpiCpp/CmpiEnumeration.h>
#include <CmpiCpp/CmpiMBService.h>
#include <CmpiCpp/CmpiStatus.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <new>

namespace ORN {

namespace {

// The presence of this file is what work tests; its content is not read back here.
constexpr const char* kMarkerFile = "/opt/vte/vte-orn/os-start-up.txt";
constexpr const char* kMarkerText =
    "OS boot completed Indication is sent.\n This file is used for sending boot up indication. Do not delete this "
    "file manually. \n";

bool isComputerSystemClass(const CmpiCpp::CmpiObjectPath& path) {
    return path.getClassName() == CmpiCpp::CmpiName(kComputerSystemClass);
}

// A CIM class name: letters, digits and "_", not empty.
bool isClassName(const std::string& name) {
    if (name.empty()) return false;
    // Plain ASCII ranges keep the locale out of the decision: "ORN_Fan2" passes, "ORN-Fan" fails
    // at the hyphen.
    for (unsigned char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// Writes the whole block; false on any failure.
bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // write may take less than it is offered. If 100 of 150 bytes go out, done becomes 100 and
        // the next call offers the remaining 50.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A signal came before anything was written, so the same block is offered again.
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as a failure too, as a write that makes no progress would keep the loop
        // running forever.
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// The heartbeat setting is read once and kept in a const field, so a change takes effect only with
// a new provider object.
ORNBaseServerProvider::ORNBaseServerProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CollectionProvider(broker, logger), _heartbeat(ORNUtil::HeartBeatIndicationsEnabled()) {
    pthread_mutex_init(&_statusMutex, nullptr);
    pthread_mutex_init(&_testEventMutex, nullptr);
    pthread_mutex_init(&_modelMutex, nullptr);
    _logger.info("computer system MRA value = 0x%x)", 0u);
    _physloc.emplace(PhyslocUse::kControllerSide);
    // A failure here is only logged; the provider starts without the host name being set.
    _setHostNameInMP();
    _logger.info("ORN Providers Version:%s\n", kSuiteVersion);
}

ORNBaseServerProvider::~ORNBaseServerProvider() {
    // The instances go first: the computer system refers to the adapter.
    clearModel();
    _computerSystemMRA.reset();
    pthread_mutex_destroy(&_statusMutex);
    pthread_mutex_destroy(&_testEventMutex);
    pthread_mutex_destroy(&_modelMutex);
}

// ---- model ---------------------------------------------------------------------------------------

void ORNBaseServerProvider::prepare(const CmpiCpp::CmpiContext& ctx) {
    // The lock covers the check and the build together. Of two simultaneous first requests one
    // builds, and the other waits and then finds the collection filled.
    AutoMutex lock(&_modelMutex);
    // A build that added no instance leaves the size at 0, so the next request tries again.
    if (collection().size() == 0) buildModel(ctx);
}

// Turns the kept boot time text into seconds at each call. The parameter only completes the
// warning, so the log tells which use went without a time.
std::optional<std::time_t> ORNBaseServerProvider::_bootTimeSeconds(const char* when) {
    if (_hypervisorBootTime.empty()) {
        _logger.warn("no hypervisor boot time %s", when);
        return std::nullopt;
    }
    try {
        return CmpiCpp::makeCmpiDateTime(CmpiCpp::CmpiBroker(getBroker()), _hypervisorBootTime).getTimeT();
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.warn("hypervisor boot time \"%s\" is no date-time %s: %s", _hypervisorBootTime.c_str(), when,
                     status.str().c_str());
        return std::nullopt;
    }
}

// The hypervisor's caption and boot time must be in the record before the instances are made from
// it, so the identity is read first. When the system adapter is missing or its first read fails,
// only the computer system part is left out; the firmware part is still built.
void ORNBaseServerProvider::buildModel(const CmpiCpp::CmpiContext& ctx) {
    _logger.info("_cmpiManagedInstanceFactory");
    ComputerSystemMRADataObject system(_logger);
    _readHypervisorIdentity(ctx);
    // A boot time that cannot be read leaves LastBootUpTime out; the build goes on.
    if (auto seconds = _bootTimeSeconds("for LastBootUpTime")) system.setLastBootUpTime(static_cast<long>(*seconds));
    system.setHostOSCaption(_hypervisorCaption);

    // Any earlier adapter is replaced here. That is possible because a build starts only on an
    // empty collection, when no computer system instance refers to the old one.
    _computerSystemMRA.reset(computerSystemMRAFactory(_logger));
    if (!_computerSystemMRA) {
        _logger.error("failed to create _computerSystemMRA from factory!");
    } else if (_computerSystemMRA->getFirstData(false, system) != 0) {
        _logger.error("failed to _computerSystemMRA::getFirstData()");
    } else {
        // Lack of memory becomes a CmpiStatus, the error type that the callers in this provider
        // work with.
        try {
            _buildComputerSystemModel(system);
        } catch (const std::bad_alloc&) {
            _logger.error("_cmpiManagedInstanceFactory failed to create objects!");
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERROR_SYSTEM, "_cmpiManagedInstanceFactory failed to create objects!");
        }
    }
    // A separate block, so that the log and the status tell which half of the build ran out of
    // memory.
    try {
        _buildSystemFirmware();
    } catch (const std::bad_alloc&) {
        _logger.error("_cmpiManagedInstanceFactory failed to create firmware objects!");
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERROR_SYSTEM,
                                  "_cmpiManagedInstanceFactory failed to create firmware objects!");
    }
}

void ORNBaseServerProvider::_buildComputerSystemModel(ComputerSystemMRADataObject& system) {
    const std::string ns = kNamespace;

    // Preset because the getter's result is not checked: if it leaves the variable alone, the
    // cause stays at the one for which work sends no event.
    shutdownCauseEnum cause = SHUTDOWN_CAUSE_NONE;
    system.getShutdownCause(cause);
    _shutdownCause = cause;
    system.getPostErrOccurred(_postErrorFlag);
    system.getCPLDFirmwareVersion(_cpldVersions, _backplane);
    system.getSystemProductName(_systemProductName);
    // The lists are fetched only when a POST error is flagged; otherwise they stay as they are and
    // event 202 is not sent.
    if (_postErrorFlag) {
        _logger.info("Getting post error information");
        system.getPostErrorCodes(_postErrorCodes);
        system.getPostErrorMessages(_postErrorMessages);
    }

    // add takes over ownership and returns a plain pointer. The computer system and the operating
    // system come first because the associations below need both pointers.
    auto* cs = add(std::make_unique<ORN_ComputerSystem>(_logger, ns, system, _computerSystemMRA.get()));
    auto* os = add(std::make_unique<ORN_OperatingSystem>(_logger, ns, system));
    add(std::make_unique<ORN_RunningOS>(_logger, ns, os, cs));
    add(std::make_unique<ORN_InstalledOS>(_logger, ns, os, cs));

    bool partitioned = false;
    system.get_isTorvaZindle(partitioned);
    // Only the partitioned branch fills this record; in the other branch the single chassis is
    // made from it as constructed, along with the system record.
    ComputerSystemChassisMRADataObject blade(_logger);
    if (partitioned) {
        auto* aggregate = add(std::make_unique<ORN_AggregateProduct>(_logger, ns, system));
        int status = _computerSystemMRA->getFirstBladeData(false, blade);
        _logger.info("_computerSystemMRA->getFirstBladeData status %d (success %d)", status, 0);
        // Status 0 means that a blade was read, and any other value ends the loop. With statuses
        // 0, 0, 1 there are two chassis and two server products, each product linked to its
        // chassis and to the one aggregate product. If the first read fails, the aggregate stands
        // alone.
        while (status == 0) {
            auto* chassis = add(std::make_unique<ORN_ComputerSystemChassis>(_logger, ns, blade, system));
            add(std::make_unique<ORN_ComputerSystemPackage>(_logger, ns, chassis, cs, system));
            auto* product = add(std::make_unique<ORN_ServerProduct>(_logger, ns, system, blade));
            add(std::make_unique<ORN_ServerProductPhysicalComponent>(_logger, ns, product->getPath(),
                                                                     chassis->getPath()));
            add(std::make_unique<ORN_ProductParentChild>(_logger, ns, product->getPath(), aggregate->getPath()));
            status = _computerSystemMRA->getNextBladeData(false, blade);
        }
    } else {
        auto* chassis = add(std::make_unique<ORN_ComputerSystemChassis>(_logger, ns, blade, system));
        add(std::make_unique<ORN_ComputerSystemPackage>(_logger, ns, chassis, cs, system));
    }

    auto* suite = add(std::make_unique<ORN_ORNSoftwareIdentity>(_logger, ns, system));
    add(std::make_unique<ORN_ORNInstalledSoftwareIdentity>(_logger, ns, suite, cs));

    // A second attempt, made only when the read at the top of this method left the list empty. If
    // it fails, whatever it may have put in the list is dropped, so the loop below adds nothing.
    if (_cpldVersions.empty() && system.getCPLDFirmwareVersion(_cpldVersions, _backplane) != 0) _cpldVersions.clear();
    // The position in the list becomes the index in the instance's key, so two versions yield the
    // keys ending in 0 and 1. Reordering the list would change which device a key names.
    for (unsigned int i = 0; i < _cpldVersions.size(); ++i) {
        auto* cpld =
            add(std::make_unique<ORN_CPLDFirmware>(_logger, ns, _cpldVersions[i], i, _backplane, _systemProductName));
        add(std::make_unique<ORN_CPLDElementFirmwareIdentity>(_logger, ns, cpld, cs));
        add(std::make_unique<ORN_CPLDInstalledFirmwareIdentity>(_logger, ns, cs, cpld));
    }
}

void ORNBaseServerProvider::_buildSystemFirmware() {
    const std::string ns = kNamespace;
    SFWMRADataObject image(_logger);
    // Unlike the system adapter, this one lives only as long as the build.
    std::unique_ptr<SFWMRA> firmware(sfwMRAFactory(_logger));
    if (!firmware) {
        _logger.error("failed to create System Firmware MRA from factory!");
        return;
    }
    int number = 1;
    // The number goes up together with each further read: three images get 1, 2 and 3. A first
    // read that does not return 0 yields no firmware instances.
    for (int r = firmware->getFirstData(&image); r == 0; r = firmware->getNextData(&image), ++number) {
        auto* fw = add(std::make_unique<ORN_SystemFirmware>(_logger, ns, image, number));
        const CmpiCpp::CmpiObjectPath fwPath = fw->getPath();
        // The path comes from the utility and not from an instance, so the associations can be
        // made even when the computer system part of the build was left out.
        const CmpiCpp::CmpiObjectPath csPath = ORNUtil::getComputerSystemPath();
        add(std::make_unique<ORN_SystemElementFirmwareIdentity>(_logger, ns, image, fwPath, csPath));
        add(std::make_unique<ORN_SystemInstalledFirmwareIdentity>(_logger, ns, csPath, fwPath));
    }
}

void ORNBaseServerProvider::_readHypervisorIdentity(const CmpiCpp::CmpiContext& ctx) {
    // The caption doubles as the mark of a successful read. Once it is set, later builds use the
    // kept texts and make no further up-call.
    if (!_hypervisorCaption.empty()) return;
    try {
        CmpiCpp::CmpiBroker broker(getBroker());
        CmpiCpp::CmpiMBService mb(broker, _logger);
        CmpiCpp::CmpiEnumeration identities = mb.enumInstances(
            ctx, CmpiCpp::makeCmpiObjectPath(broker, "root/cimv2", "VMware_HypervisorSoftwareIdentity"));
        while (identities.hasNext()) {
            const CmpiCpp::CmpiInstance identity = identities.getNext().getInstance();
            const std::string caption = identity.getProperty("ElementName").str();
            // The alternate boot bank holds an image that is not the running one, so its entry is
            // passed over. The first entry without that text supplies both values.
            if (caption.find("Alt Boot Bank") != std::string::npos) continue;
            _hypervisorCaption = caption;
            _hypervisorBootTime = identity.getProperty("LastStartTime").str();
            _logger.info("VMware Caption: %s, Last Boot Up Time: %s", _hypervisorCaption.c_str(),
                         _hypervisorBootTime.c_str());
            return;
        }
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.warn("hypervisor identity not read: %s", status.str().c_str());
        // The caption may already be set when reading LastStartTime fails. Both texts are cleared
        // so that they stay a pair and the next build reads them again.
        _hypervisorCaption.clear();
        _hypervisorBootTime.clear();
    }
}

// Hands this host's name to the management processor through an adapter that is released on
// return.
void ORNBaseServerProvider::_setHostNameInMP() {
    std::unique_ptr<MPMRA> mp(mpMRAFactory(_logger));
    if (!mp) {
        _logger.error("failed to create MPMRA from factory!");
        return;
    }
    if (mp->setMPHostName(ORNUtil::getHostName()) != 0) _logger.error("failed to set Host Name in MP!");
}

// ---- worker --------------------------------------------------------------------------------------

void ORNBaseServerProvider::_sendEvent(std::unique_ptr<BaseServerIndication>& sender, int eventId,
                                       const CmpiCpp::CmpiContext& ctx) {
    // The sender (and its catalogue) is made for the run's first event only: most runs send none.
    if (!sender) {
        _logger.info("Creating BaseServerIndication object");
        sender = std::make_unique<BaseServerIndication>(_logger, kNamespace);
        _logger.info("Done creating BaseServerIndication object");
    }
    sender->sendIndication(eventId, "", _postErrorCodes, _postErrorMessages, ctx);
}

void ORNBaseServerProvider::_writeMarkerFile() {
    const std::string path = hostPath(kMarkerFile);
    // O_TRUNC drops the text of an earlier marker. O_NOFOLLOW makes the call fail when the last
    // path component is a symbolic link, and O_CLOEXEC keeps the descriptor out of programs
    // started by this process.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    // Without the marker the boot event is sent again at every start: worth a warning.
    if (fd < 0) {
        _logger.warn("Error opening File %s", kMarkerFile);
        return;
    }
    bool written = writeAll(fd, kMarkerText + _hypervisorBootTime);
    // close can report a write error that was held back until then, so its result counts as part
    // of the write.
    if (::close(fd) != 0) written = false;
    if (written)
        _logger.info("write operation sucessfull,BootUpTime: %s File name: %s", _hypervisorBootTime.c_str(),
                     kMarkerFile);
    else
        _logger.warn("write operation failed,BootUpTime: %s File name: %s", _hypervisorBootTime.c_str(), kMarkerFile);
}

void ORNBaseServerProvider::_sendBootEvent(std::unique_ptr<BaseServerIndication>& sender,
                                           const CmpiCpp::CmpiContext& ctx) {
    // Without a usable boot time the event keeps its own time; the run goes on.
    if (auto seconds = _bootTimeSeconds("for the boot event"))
        OsBootTime::set(*seconds);
    else
        OsBootTime::clear();
    // The boot time has to be recorded or cleared before this call, because the event takes its
    // EventTime from there.
    _sendEvent(sender, 4, ctx);
    ComputerSystemMRAx86::_update_os_status();
    // Written after the event has gone out: a run that ends before this point leaves no marker,
    // and the next start sends the event again.
    _writeMarkerFile();
}

int ORNBaseServerProvider::work(const CmpiCpp::CmpiContext& ctx) {
    _logger.info("::_backgroundWorker");
    // Leaving here touches no state, so the one-time events and a queued test event wait until
    // indications are enabled.
    if (!indicationsEnabled()) return 0;

    std::unique_ptr<BaseServerIndication> sender;

    // The flag is false until the first run with indications enabled has passed this block, and
    // true from then on.
    if (!_firstRun) {
        if (ORNPhysloc::isTorvaZindle()) {
            _logger.info("IN ZINDLE Section");
            struct stat st;
            if (::stat(hostPath(kMarkerFile).c_str(), &st) != 0) _sendBootEvent(sender, ctx);
        }
        _sendEvent(sender, 1, ctx);
        // Set after the sends, so an exception from one of them makes the next run repeat this
        // block.
        _firstRun = true;
    }
    // Sent on each run while the setting is on, unlike the one-time events around it.
    if (_heartbeat) _sendEvent(sender, 100, ctx);
    if (_shutdownCause != 0) {
        switch (_shutdownCause) {
        case SHUTDOWN_CAUSE_ASR: _sendEvent(sender, 200, ctx); break;
        case SHUTDOWN_CAUSE_THERMAL: _sendEvent(sender, 201, ctx); break;
        case SHUTDOWN_CAUSE_FAN_FAILURE: _sendEvent(sender, 203, ctx); break;
        case SHUTDOWN_CAUSE_VRM_FAILURE: _sendEvent(sender, 204, ctx); break;
        default: break;
        }
        // Cleared for causes without an event as well. A thermal shutdown thus gives event 201 in
        // one run and nothing in the next.
        _shutdownCause = 0;
    }
    if (_postErrorFlag) {
        // Cleared before the send, so an exception from it does not bring event 202 back in the
        // next run.
        _postErrorFlag = false;
        _sendEvent(sender, 202, ctx);
    }
    if (ORNUtil::TestIndicationsEnabled()) _sendEvent(sender, 101, ctx);
    {
        // Held during the send too: a test request arriving meanwhile waits, and then finds the
        // slot free.
        AutoMutex test(&_testEventMutex);
        if (_pendingTestEvent != 0) {
            const int event = _pendingTestEvent;
            _pendingTestEvent = 0;
            _sendEvent(sender, event, ctx);
        }
    }
    return 0;
}

// ---- methods -------------------------------------------------------------------------------------

void ORNBaseServerProvider::_postStatus(const CmpiCpp::CmpiArgs& in, CmpiCpp::CmpiMethodResult& result) {
    std::string className;
    uint16_t status;
    try {
        className = in.getArg("ClassName").getString();
    } catch (const CmpiCpp::CmpiStatus& e) {
        _logger.error("Error fetching ClassName arg: %s", e.str().c_str());
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "ClassName");
    }
    try {
        status = in.getArg("Status").getUint16();
    } catch (const CmpiCpp::CmpiStatus& e) {
        _logger.error("Error fetching Status arg: %s", e.str().c_str());
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "Status");
    }
    if (className.size() > kMaxClassNameLength || !isClassName(className)) {
        _logger.error("Refused status update: ClassName %s is no class name", className.c_str());
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "ClassName");
    }
    _logger.info("Received status update from %s -> %d", className.c_str(), static_cast<int>(status));
    {
        AutoMutex lock(&_statusMutex);
        // The limit stops new names only. With 64 classes kept, a class already in the map can
        // still change its status, while a 65th name is refused.
        if (_statusMap.size() >= kMaxPostedClasses && !_statusMap.count(className)) {
            _logger.error("Refused status update from %s: %zu classes are kept already", className.c_str(),
                          _statusMap.size());
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "ClassName");
        }
        // The latest post replaces the earlier one; no history is kept.
        _statusMap[className] = status;
        std::string group;
        for (const auto& [name, value] : _statusMap) group += "(" + name + ", " + std::to_string(value) + ") ";
        _logger.info("Group status now %s", group.c_str());
    }
    // Answered after the block above has released the status mutex, so a slow receiver does not
    // hold up other posts or computer system requests.
    result.deliver(static_cast<CMPIUint32>(0));
}

void ORNBaseServerProvider::_sendTestIndication(const CmpiCpp::CmpiArgs& in, CmpiCpp::CmpiMethodResult& result) {
    // Exactly one argument is accepted, under either of the two names tried below.
    if (in.getArgCount() != 1) {
        _logger.error("Incorrect number of arguments in SendTestEvent()");
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER);
    }
    // Logs the text and returns the status for the caller to throw. The throw stays visible at
    // each place of use, which shows that event is set on every path that goes on.
    auto refuse = [this](const std::string& message) {
        _logger.error("%s", message.c_str());
        return CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, message);
    };
    auto absent = [](const CmpiCpp::CmpiStatus& e) {
        return e.rc() == CMPI_RC_ERR_NOT_FOUND || e.rc() == CMPI_RC_ERR_NO_SUCH_PROPERTY;
    };
    auto wrongType = [](const CmpiCpp::CmpiStatus& e) {
        return e.rc() == CMPI_RC_ERR_TYPE_MISMATCH || e.rc() == CMPI_RC_ERR_INVALID_DATA_TYPE;
    };
    CMPIUint32 event;
    try {
        event = in.getArg("EventID").getUint32();
    } catch (const CmpiCpp::CmpiStatus& e) {
        // Only an absent EventID leads on to the second name. One that is present with the wrong
        // type is refused at once.
        if (!absent(e)) {
            if (wrongType(e)) throw refuse("Invalid type for EventID parameter in SendTestEvent()");
            throw refuse("Error getting EventID parameter in SendTestEvent(): " + e.msg());
        }
        try {
            event = in.getArg("TestIndicationID").getUint32();
        } catch (const CmpiCpp::CmpiStatus& e2) {
            if (absent(e2)) throw refuse("TestIndicationID parameter not found in SendTestEvent()");
            if (wrongType(e2)) throw refuse("Invalid type for TestIndicationID parameter in SendTestEvent()");
            throw refuse("Error getting TestIndicationID parameter in SendTestEvent(): " + e2.msg());
        }
    }
    // Both ends belong to the range: 101 and 103 pass, 100 and 104 are refused.
    if (event < 101 || event > 103) throw refuse("Invalid value for EventID parameter in SendTestEvent()");

    AutoMutex lock(&_testEventMutex);
    // The answer when the slot is taken. If 102 and then 103 are requested before the next worker
    // run, the first caller gets 0, the second gets 3, and only 102 is sent.
    CMPIUint32 answer = 3;
    if (_pendingTestEvent == 0) {
        _pendingTestEvent = static_cast<int>(event);
        answer = 0;
    }
    result.deliver(answer);
}

void ORNBaseServerProvider::otherMethod(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&,
                                        const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                                        CmpiCpp::CmpiMethodResult& result) {
    if (method == CmpiCpp::CmpiName("PostStatus")) {
        _postStatus(in, result);
    } else if (method == CmpiCpp::CmpiName("SendTestIndication")) {
        _sendTestIndication(in, result);
    } else {
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
    }
}

// ---- CMPI requests -------------------------------------------------------------------------------

template <class Request>
void ORNBaseServerProvider::_withRollUp(CmpiCpp::CmpiInstanceResult& result, Request&& request) {
    // Held until the request has been answered, so the status cannot change between two instances
    // of one answer. The mutex has default attributes and is not meant to be locked twice by one
    // thread, so the request must not lead back to code that takes it.
    AutoMutex lock(&_statusMutex);
    AddOpStatusInstanceResult wrapped(result, buildOpStatusArray(_statusMap), buildOpStatusClassNames(_statusMap), 0);
    request(wrapped);
}

void ORNBaseServerProvider::enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                          const char** properties, CmpiCpp::CmpiInstanceResult& result) {
    if (!isComputerSystemClass(path)) {
        CollectionProvider::enumInstances(ctx, path, properties, result);
        return;
    }
    // Runs before the roll-up takes the status mutex, which keeps the model mutex and the status
    // mutex from being held together.
    prepare(ctx);
    // The collection itself: the base's answer would run the model check again, under the status mutex.
    _withRollUp(result,
                [&](CmpiCpp::CmpiInstanceResult& sink) { collection().enumInstances(sink, ctx, path, properties); });
}

void ORNBaseServerProvider::getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                        const char** properties, CmpiCpp::CmpiInstanceResult& result) {
    if (!isComputerSystemClass(path)) {
        CollectionProvider::getInstance(ctx, path, properties, result);
        return;
    }
    prepare(ctx);
    _withRollUp(result, [&](CmpiCpp::CmpiInstanceResult& sink) {
        // The collection reports a missing instance by returning false; the client has to get it
        // as an error status.
        if (!collection().getInstance(sink, ctx, path, properties)) throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
    });
}

void ORNBaseServerProvider::cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) {
    if (terminating && indicationsEnabled()) {
        // Each worker run drops its own sender at the end, so a new one is made for this single
        // event.
        BaseServerIndication sender(_logger, kNamespace);
        sender.sendIndication(2, "", {}, {}, ctx);
    }
    // The base's cleanup runs in every case, and after the event, which still needs a working
    // provider.
    CollectionProvider::cleanup(ctx, terminating);
}

}  // namespace ORN
