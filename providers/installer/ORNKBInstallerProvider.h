// ORN::ORNKBInstallerProvider: the firmware package installer. Its fixed model (the service, its
// capabilities, their two associations and the management processor's blob) is built once; each
// accepted "InstallFromURI" adds a job and its two associations, which the worker removes on its
// first run more than 300 seconds after the job ended. Every request holds the provider mutex;
// the caller check's up-call and the heartbeat run outside it. The object manager's cleanup at
// its end stops a running job (the job's files go, its end is logged); at start, what an
// installer that ended without it left is cleared (WorkingFiles.h).
#pragma once

#include "WorkingFiles.h"
#include "framework/CollectionProvider.h"

#include <vector>

namespace ORN {

class ORN_KBInstallationService;
class ORN_KBInstallerConcreteJob;

class ORNKBInstallerProvider : public CollectionProvider {
public:
    ORNKBInstallerProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~ORNKBInstallerProvider() override;

protected:
    // Heartbeat, then the jobs' pass: refresh each, note whether one is active, remove the expired
    // ones with their associations.
    int work(const CmpiCpp::CmpiContext& ctx) override;
    // Every job's thread joined; terminating, a running job is stopped (stop()), else it keeps
    // the provider loaded.
    bool stopThreads(bool terminating, std::chrono::steady_clock::time_point deadline) override;
    // "InstallFromURI" and the job methods after the caller check; any other method 17.
    void otherMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                     const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                     CmpiCpp::CmpiMethodResult& result) override;

private:
    void buildModel();
    // CmpiStatus 1 without a readable "CMPIPrincipal"; 2 unless "CheckPermissions" answers 5.
    void _checkCaller(const CmpiCpp::CmpiContext& ctx);
    void _installFromURI(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                         const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                         CmpiCpp::CmpiMethodResult& result);
    void _jobMethod(const CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiName& method,
                    const CmpiCpp::CmpiArgs& in, CmpiCpp::CmpiMethodResult& result);

    WorkingFiles _workingFiles;
    const bool _heartbeatEnabled;
    bool _activeJob = false;  // under the provider mutex
    std::vector<ORN_KBInstallerConcreteJob*> _jobs;
};

}  // namespace ORN
