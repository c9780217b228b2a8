#include "ORN_KBInstallerConcreteJob.h"

#include "SafeFiles.h"
#include "framework/CimArrays.h"
#include "framework/CimValues.h"
#include "framework/ORNUtil.h"
#include "hostpath/HostPath.h"
#include "hostpath/ThreadStops.h"

#include <CmpiCpp/CmpiDateTime.h>
#include <CmpiCpp/CmpiStatus.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ORN {

namespace {

constexpr const char* kComponentLog = "/var/nrv/Component.log";

std::string numbered(const char* fixed, uint32_t n) { return hostPath(fixed + std::to_string(n)); }

void treeLog(void* context, const char* format, const std::string& path) {
    static_cast<Logger*>(context)->info(format, path.c_str());
}

}  // namespace

ORN_KBInstallerConcreteJob::ORN_KBInstallerConcreteJob(Logger& logger, const std::string& nameSpace,
                                                       std::vector<std::string> options, PackageUri uri,
                                                       std::string localFile, std::string useFile,
                                                       uint32_t jobNumber, int32_t execTime)
    : _nameSpace(nameSpace),
      _log(classLogger(logger, className)),
      _uri(std::move(uri)),
      _localFile(std::move(localFile)),
      _options(std::move(options)),
      _jobNumber(jobNumber),
      _startTime(hostTime()),
      _startMono(hostMonotonic()),
      _execTime(execTime),
      _state(std::make_shared<JobThreadState>()),
      _statusFile(hostPath(kComponentLog)),
      _discoveryFile(numbered("/var/nrv/ORNKBInstaller/VTQDiscovery_", jobNumber)),
      _useFile(std::move(useFile)),
      _unpackDir(numbered("/tmp/nrv/ORNKBInstaller/UnpackDir_", jobNumber)) {
    _log.info("cxtor()");
    // What an earlier job of this number left. The component log belongs to whichever job runs.
    safefiles::removeEntry(_discoveryFile);
    safefiles::removeEntry(_localFile);
    safefiles::removeEntry(numbered("/var/nrv/ORNKBInstaller/VTQStatus_", jobNumber));
    _log.info("Clearing all files in unpack dir %s", _unpackDir.c_str());
    _clearDirectory(_log, _unpackDir);
}

ORN_KBInstallerConcreteJob::~ORN_KBInstallerConcreteJob() {
    _log.info("dxtor()");
    // Only when the provider goes without the object manager's cleanup: the thread must not
    // outlive the job, so it is stopped as at the end of the object manager.
    if (_thread.joinable() && !_endThread(std::chrono::steady_clock::now() + threadStopBound())) {
        // It keeps its own share of the state and touches nothing of the job.
        _log.error("%s", "the job's thread did not end in time; it is left to end on its own");
        _thread.detach();
    }
    _removeFiles();
}

// The package file is the thread's to remove (a later job of the same URI reuses its name).
void ORN_KBInstallerConcreteJob::_removeFiles() {
    if (_statusFile != hostPath(kComponentLog)) safefiles::removeEntry(_statusFile);
    safefiles::removeEntry(_discoveryFile);
    if (!_useFile.empty()) safefiles::removeEntry(_useFile);
    _log.info("Clearing all files in unpack dir %s", _unpackDir.c_str());
    _clearDirectory(_log, _unpackDir);
}

bool ORN_KBInstallerConcreteJob::_endThread(std::chrono::steady_clock::time_point deadline) {
    {
        std::unique_lock<std::mutex> lock(_state->mutex);
        if (!_state->executionDone) {
            _log.info("%s", "stopping the job's thread");
            _state->stopRequested = true;
            _state->cancelRequested = true;
            lock.unlock();
            passStage("installer.stop");
            lock.lock();
            if (!_state->changed.wait_until(lock, deadline, [&] { return _state->executionDone; })) {
                _log.warn("%s", "the job's thread still runs after the wait for its stop");
                return false;
            }
        }
    }
    try {
        _thread.join();
    } catch (const std::system_error& e) {
        _log.error("ERROR: join failed on job execution thread: %s(%d)", e.what(), e.code().value());
        return false;
    }
    if (_jobState == 4) _recordEnd();
    return true;
}

bool ORN_KBInstallerConcreteJob::stop(bool terminating, std::chrono::steady_clock::time_point deadline) {
    const bool running = _jobState == 4;
    if (_thread.joinable()) {
        if (!terminating) {
            std::lock_guard<std::mutex> lock(_state->mutex);
            if (!_state->executionDone) return false;
        }
        if (!_endThread(deadline)) return false;
    }
    if (!terminating) return true;
    if (running)
        _log.warn("job %s ended at the object manager's end: state %d, code %d, %s", pathText().c_str(),
                  static_cast<int>(_jobState), static_cast<int>(_errorCode), _errorDescription.c_str());
    _removeFiles();
    return true;
}

void ORN_KBInstallerConcreteJob::_clearDirectory(Logger& logger, const std::string& path) {
    safefiles::clearDirectory(path, &treeLog, &logger);
}

void ORN_KBInstallerConcreteJob::_end(uint16_t state, uint16_t code, const std::string& text) {
    _jobState = state;
    _errorCode = code;
    _errorDescription = text;
    _endTime = hostTime();
    _endMono = hostMonotonic();
    if (_endTime == 0) _endTime = 1;
    _percentComplete = 100;
    if (_downloadDoneMono == 0) _downloadDoneMono = _endMono;
}

void ORN_KBInstallerConcreteJob::startJob(const CmpiCpp::CmpiContext& request) {
    _log.info("%s", "::startJob");
    _jobState = 4;
    JobThreadInputs inputs{_log, _uri, _options, _unpackDir, _localFile, ORNUtil::getBroker(), nullptr};
    if (const CMPIBroker* broker = inputs.broker; broker && !request.isNull()) {
        CMPIContext* prepared = broker->bft->prepareAttachThread(broker, request.toCMPI());
        if (prepared) {
            try {
                CmpiCpp::CmpiContext(prepared).addEntry("ornexecutive", true);
            } catch (const CmpiCpp::CmpiStatus& s) {
                _log.error("cannot mark the job's thread context: %s", s.str().c_str());
            }
            inputs.attachContext = prepared;
        } else {
            _log.error("%s", "prepareAttachThread gave no context");
        }
    }
    _log.info("%s", "Thread setup");
    _log.info("%s", "Start Thread");
    try {
        _thread = std::thread(_jobThreadExecutor, _state, std::move(inputs));
    } catch (const std::system_error& e) {
        _log.error("Starting Thread Failed: %s", e.what());
        _end(10, kDownloadFailed, "Failed to create thread");
        return;
    }
    std::unique_lock<std::mutex> lock(_state->mutex);
    for (int waited = 0; !_state->attached && waited < kAttachWaitSeconds; ++waited) {
        if (_state->changed.wait_for(lock, std::chrono::seconds(1), [&] { return _state->attached; })) break;
        _log.info("%s", "thread not attached, wait some more");
    }
    if (!_state->attached) {
        // It never reported: stopped at its cancellation point whenever it gets there.
        _state->cancelRequested = true;
        lock.unlock();
        _log.error("%s", "thread did not attach in time");
        _end(10, kDownloadFailed, "Failed to create thread");
        return;
    }
    _log.info("%s", "thread attached, can return now");
    _log.info("%s", "returning from startJob");
}

uint32_t ORN_KBInstallerConcreteJob::_stopJob(bool clean) {
    _log.info("%s", "::_stopJob");
    if (_jobState != 4) return 4097;
    if (_downloadDoneMono != 0) return 2;
    std::lock_guard<std::mutex> lock(_state->mutex);
    // Past its cancellation point the thread would never act on it.
    if (!_state->cancellable) return 2;
    if (clean) {
        _log.info("%s", "::stopJob clean");
    } else {
        _log.info("%s", "::stopJob kill");
        _killRequested = true;
    }
    _state->cancelRequested = true;
    return 4096;
}

void ORN_KBInstallerConcreteJob::_recordEnd() {
    if (_state->cancelled) {
        _end(_killRequested ? 9 : 8, kCancelled,
             _state->stopRequested ? "Canceled at the object manager's end" : "Canceled by user");
    } else {
        const int code = _state->code;
        _log.info("thread join returned %d %s", code, _state->text.c_str());
        _end(code != 0 ? 10 : 7, static_cast<uint16_t>(code), _state->text);
        if (code != kDownloadFailed) {
            const std::string to = numbered("/var/nrv/ORNKBInstaller/VTQStatus_", _jobNumber);
            _log.info("Moving status file %s to %s", _statusFile.c_str(), to.c_str());
            if (::rename(_statusFile.c_str(), to.c_str()) == 0) {
                _log.info("%s", "Move worked");
                _statusFile = to;
            } else {
                _log.info("Move failed %d", errno);
            }
        }
    }
    _log.info("Execution done, Clearing all files in unpack dir %s", _unpackDir.c_str());
    _clearDirectory(_log, _unpackDir);
}

void ORN_KBInstallerConcreteJob::_updatePercent() {
    const int64_t now = hostMonotonic();
    _log.info("Calculate percentComplete: currentTime = %lld, startTime = %lld, execTime = %d",
              static_cast<long long>(now), static_cast<long long>(_startMono), static_cast<int>(_execTime));
    if (_startMono + _execTime > now) {
        _percentComplete = static_cast<uint16_t>(static_cast<double>(now - _startMono) / _execTime * 100.0);
        _log.info("Calculated %d", static_cast<int>(_percentComplete));
    } else {
        _percentComplete = 99;
        _log.info("%s", "Ran over, setting to 99");
    }
}

void ORN_KBInstallerConcreteJob::manageDynamic(const CmpiCpp::CmpiContext&, bool& expired) {
    _log.info("%s", "::manageDynamic");
    if (_jobState == 4) {
        bool downloadDone, executionDone;
        {
            std::lock_guard<std::mutex> lock(_state->mutex);
            downloadDone = _state->downloadDone;
            executionDone = _state->executionDone;
        }
        if (_downloadDoneMono == 0 && downloadDone) {
            _log.info("%s", "download completed");
            _downloadDoneMono = hostMonotonic();
        }
        if (executionDone) {
            _log.info("%s", "execution completed wait for thread to exit");
            bool joined = false;
            try {
                if (_thread.joinable()) _thread.join();
                joined = true;
            } catch (const std::system_error& e) {
                _log.error("ERROR: join failed on job execution thread: %s(%d)", e.what(), e.code().value());
            }
            if (joined) _recordEnd();
        } else if (_execTime > 0) {
            _updatePercent();
        }
    }
    if (_endMono != 0 && _endMono + kTimeBeforeRemoval < hostMonotonic()) {
        _log.info("Found expired job instance %s", pathText().c_str());
        expired = true;
    }
}

CmpiCpp::CmpiObjectPath ORN_KBInstallerConcreteJob::getPath() {
    CmpiCpp::CmpiObjectPath p = classPath(_nameSpace, className);
    p.addKey("InstanceID", "VTQ:" + std::to_string(_jobNumber));
    return p;
}

CmpiCpp::CmpiInstance ORN_KBInstallerConcreteJob::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path());
    instance.addProperty("InstanceID", "VTQ:" + std::to_string(_jobNumber));
    const std::string name = "Job for execution of Kubix " + _uri.masked;
    for (const char* p : {"Name", "ElementName", "Description", "Caption"}) instance.addProperty(p, name);
    instance.addProperty("DeleteOnCompletion", true);
    instance.addProperty("TimeBeforeRemoval",
                         CmpiCpp::makeCmpiDateTime(providerBroker(), static_cast<CMPIUint64>(kTimeBeforeRemoval) * 1000000, true));
    instance.addProperty("StartTime", CmpiCpp::makeCmpiDateTime(providerBroker(), _startTime));
    instance.addProperty("PercentComplete", static_cast<CMPIUint16>(_percentComplete));
    instance.addProperty("JobState", static_cast<CMPIUint16>(_jobState));
    std::vector<uint16_t> status;
    std::vector<std::string> descriptions;
    bool withError = true;
    std::string overall = "OK";
    switch (_jobState) {
        case 3:
            status = {2};
            descriptions = {"Job is starting"};
            withError = false;
            break;
        case 4:
            status = {2};
            descriptions = {"Job is running"};
            withError = false;
            break;
        case 8:
        case 9:
            status = {6, 17};
            descriptions = {"The job did not complete normally and job was canceled", "Job has completed"};
            overall = "Error";
            break;
        case 10:
            status = {6, 17};
            descriptions = {"The job did not complete normally and an error has occurred", "Job has completed"};
            overall = "Error";
            break;
        default:
            status = {2, 17};
            descriptions = {"Job has completed normally", "Job has completed"};
            break;
    }
    instance.addProperty("Status", overall);
    if (withError) {
        instance.addProperty("ErrorCode", static_cast<CMPIUint16>(_errorCode));
        instance.addProperty("ErrorDescription", _errorDescription);
    }
    instance.addProperty("OperationalStatus", uint16Array(status));
    instance.addProperty("StatusDescriptions", stringArray(descriptions));
    return instance;
}

void ORN_KBInstallerConcreteJob::_fileLines(const char* method, const char* outName, const std::string& file,
                                            int width, const char* missing, const char* unreadable,
                                            CmpiCpp::CmpiMethodResult& result) {
    std::vector<std::string> lines;
    uint32_t rc = 0;
    struct stat st;
    if (_jobState != 7 && _jobState != 10) {
        _log.info("%s", "job not done");
        lines = {""};
    } else if (::lstat(file.c_str(), &st) != 0) {
        _log.info(missing, file.c_str());
        lines = {""};
    } else {
        const int fd = safefiles::openNoFollow(file, O_RDONLY);
        FILE* f = fd >= 0 ? ::fdopen(fd, "r") : nullptr;
        if (!f) {
            if (fd >= 0) ::close(fd);
            _log.info(unreadable, file.c_str());
            lines = {""};
            rc = 4;
        } else {
            std::vector<char> buffer(static_cast<size_t>(width) + 1);
            while (std::fgets(buffer.data(), width + 1, f)) lines.emplace_back(buffer.data());
            std::fclose(f);
        }
    }
    (void)method;
    result.deliver(CmpiCpp::CmpiName(outName), CmpiCpp::CmpiData(stringArray(lines)));
    result.deliver(CmpiCpp::CmpiData(static_cast<CMPIUint32>(rc)));
}

void ORN_KBInstallerConcreteJob::invokeMethod(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                                              CmpiCpp::CmpiMethodResult& result) {
    _log.info("%s", "::invokeMethod");
    if (method == "GetDetailedStatus") {
        _log.info("GetDetailedStatus from file %s", _statusFile.c_str());
        if (in.getArgCount() != 0) {
            _log.error("%s", "Incorrect number of arguments in GetDetailedStatus()");
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER);
        }
        _fileLines("GetDetailedStatus", "DetailedStatus", _statusFile, 255, "detailed status file %s doesn't exist",
                   "detailed status file %s read failed", result);
        return;
    }
    if (method == "GetDiscoveryData") {
        _log.info("GetDiscoveryData from file %s", _discoveryFile.c_str());
        if (in.getArgCount() != 0) {
            _log.error("%s", "Incorrect number of arguments in GetDiscoveryData()");
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER);
        }
        _fileLines("GetDiscoveryData", "DiscoveryData", _discoveryFile, 127, "discovery file %s doesn't exist",
                   "discovery data file %s read failed", result);
        return;
    }
    if (method == "RequestStateChange") {
        _log.info("%s", "RequestStateChange");
        if (in.getArgCount() != 1) {
            _log.error("%s", "Incorrect number of arguments in RequestStateChange()");
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER);
        }
        uint16_t requested = 0;
        try {
            requested = in.getArg("RequestedState").getUint16();
        } catch (const CmpiCpp::CmpiStatus& s) {
            std::string text;
            if (s.rc() == CMPI_RC_ERR_NOT_FOUND || s.rc() == CMPI_RC_ERR_NO_SUCH_PROPERTY)
                text = "RequestedState parameter not found in RequestStateChange()";
            else if (s.rc() == CMPI_RC_ERR_TYPE_MISMATCH || s.rc() == CMPI_RC_ERR_INVALID_DATA_TYPE)
                text = "Invalid type for RequestedState parameter in RequestStateChange()";
            else
                text = "Error getting RequestedState parameter in RequestStateChange(): " + s.msg();
            _log.error("%s", text.c_str());
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, text);
        }
        if (requested != 4 && requested != 5) {
            const char* text = "Invalid value for RequestedState parameter in RequestStaetChange()";
            _log.error("%s", text);
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, text);
        }
        result.deliver(CmpiCpp::CmpiData(static_cast<CMPIUint32>(_stopJob(requested == 4))));
        return;
    }
    throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
}

}  // namespace ORN
