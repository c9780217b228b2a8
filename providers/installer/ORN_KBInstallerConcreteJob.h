// One installation job: its files, its thread and its CIM job state. The job starts its thread,
// follows it through the state they share (JobThread.h), joins it on the worker run after the
// thread reported its end, and answers "GetDetailedStatus", "GetDiscoveryData" and
// "RequestStateChange". Every call arrives under the provider mutex. Times for expiry and
// progress come from the monotonic clock; StartTime is the wall clock's.
#pragma once

#include "JobThread.h"
#include "PackageUri.h"
#include "framework/CmpiManagedInstance.h"
#include "logcore/Logger.h"

#include <CmpiCpp/CmpiContext.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace ORN {

class ORN_KBInstallerConcreteJob : public CmpiManagedInstance {
public:
    static constexpr const char* className = "ORN_KBInstallerConcreteJob";
    static constexpr int64_t kTimeBeforeRemoval = 300;
    static constexpr int kAttachWaitSeconds = 30;

    // Clears what an earlier job of the same number left (never the use file, never the shared
    // component log).
    ORN_KBInstallerConcreteJob(Logger& logger, const std::string& nameSpace, std::vector<std::string> options,
                               PackageUri uri, std::string localFile, std::string useFile, uint32_t jobNumber,
                               int32_t execTime);
    // Deletes this job's own files; a thread still running is stopped first (as stop() does when
    // terminating).
    ~ORN_KBInstallerConcreteJob() override;

    // Prepares the thread's attach context from `request` (with "ornexecutive" added), starts
    // the thread and waits until it attached, at most kAttachWaitSeconds.
    void startJob(const CmpiCpp::CmpiContext& request);
    // The RequestStateChange answer of a Terminate (clean) or Kill request.
    uint32_t _stopJob(bool clean);
    void manageDynamic(const CmpiCpp::CmpiContext& ctx, bool& expired);
    // The object manager's cleanup: true once the job's thread has ended and is joined, waiting
    // until `deadline` at most. Terminating, a running job is stopped in whatever step it is (a
    // flasher that runs is waited for), its end recorded and logged and its files removed; not
    // terminating, a job that still runs is left alone (false).
    bool stop(bool terminating, std::chrono::steady_clock::time_point deadline);
    // The wall-clock end; 0 while the job runs.
    time_t getEndTime() const { return _endTime; }
    uint16_t jobState() const { return _jobState; }

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    void invokeMethod(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                      CmpiCpp::CmpiMethodResult& result) override;
    CmpiCpp::CmpiName getClassName() override { return CmpiCpp::CmpiName(className); }

    // Deletes a directory tree without following links, logging each step.
    static void _clearDirectory(Logger& logger, const std::string& path);

private:
    void _end(uint16_t state, uint16_t code, const std::string& text);
    // Asks the thread to stop (the object manager's stop), waits for its end until `deadline` and
    // joins it: false while it runs on.
    bool _endThread(std::chrono::steady_clock::time_point deadline);
    // After the join: the end the thread reported, the status file moved, the unpack directory cleared.
    void _recordEnd();
    void _removeFiles();
    void _updatePercent();
    // The lines of a status or discovery file, `width` characters a piece at most.
    void _fileLines(const char* method, const char* outName, const std::string& file, int width,
                    const char* missing, const char* unreadable, CmpiCpp::CmpiMethodResult& result);

    std::string _nameSpace;
    Logger _log;
    PackageUri _uri;
    std::string _localFile;
    std::vector<std::string> _options;
    uint32_t _jobNumber;
    uint16_t _jobState = 3;
    uint16_t _errorCode = 0;
    std::string _errorDescription;
    int64_t _downloadDoneMono = 0;
    time_t _endTime = 0;
    int64_t _endMono = 0;
    time_t _startTime;
    int64_t _startMono;
    int32_t _execTime;
    uint16_t _percentComplete = 0;
    bool _killRequested = false;
    std::thread _thread;
    std::shared_ptr<JobThreadState> _state;
    std::string _statusFile;
    std::string _discoveryFile;
    std::string _useFile;
    std::string _unpackDir;
};

}  // namespace ORN
