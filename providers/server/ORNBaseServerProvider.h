// ORN::ORNBaseServerProvider: the base server provider. Its model needs an up-call (the
// hypervisor's identity), so the first request or worker run that finds the collection empty
// builds it. It keeps the status every provider posts ("PostStatus") and adds the consolidated
// status to ORN_ComputerSystem instances of enumInstances and getInstance; it queues test events
// ("SendTestIndication"), and its worker ("PerformWork") sends the system events.
//
// Locks, never two of these three at once: the model mutex around the model check and build,
// the status mutex around the status map (and the whole of a wrapped ORN_ComputerSystem
// request), the test-event mutex around the queued test event. The base's worker mutex keeps two
// worker runs apart, so one-shot events go out once.
#pragma once

#include "AddOpStatusInstanceResult.h"
#include "framework/CollectionProvider.h"
#include "framework/ResourceUse.h"
#include "logcore/Logger.h"
#include "systemadapter/ComputerSystemMRA.h"

#include <CmpiCpp/CmpiProvider.h>

#include <pthread.h>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ORN {

class BaseServerIndication;

class ORNBaseServerProvider : public CollectionProvider {
public:
    ORNBaseServerProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~ORNBaseServerProvider() override;

    // ORN_ComputerSystem through the roll-up wrapper; any other class as the base answers it.
    void enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                       CmpiCpp::CmpiInstanceResult& result) override;
    void getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                     CmpiCpp::CmpiInstanceResult& result) override;

    // When terminating with indications enabled: event 2, which the catalogue does not hold.
    void cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) override;

    // Class names a post may carry: a CIM class name of at most this many bytes, and at most this
    // many distinct names kept.
    static constexpr size_t kMaxClassNameLength = 256;
    static constexpr size_t kMaxPostedClasses = 64;

protected:
    // The model check: builds the model when the collection is empty (every request and filter
    // operation, and the worker, run it first).
    void prepare(const CmpiCpp::CmpiContext& ctx) override;
    // The system events of one run; always 0.
    int work(const CmpiCpp::CmpiContext& ctx) override;
    // "PostStatus" and "SendTestIndication"; any other name: CmpiStatus 17.
    void otherMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                     const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                     CmpiCpp::CmpiMethodResult& result) override;

private:
    void buildModel(const CmpiCpp::CmpiContext& ctx);
    void _buildComputerSystemModel(ComputerSystemMRADataObject& system);
    void _buildSystemFirmware();
    void _readHypervisorIdentity(const CmpiCpp::CmpiContext& ctx);
    void _setHostNameInMP();
    // The seconds of the hypervisor's boot time; nothing when its text is empty or no date-time.
    std::optional<std::time_t> _bootTimeSeconds(const char* use);
    void _sendBootEvent(std::unique_ptr<BaseServerIndication>& sender, const CmpiCpp::CmpiContext& ctx);
    void _writeMarkerFile();
    void _sendEvent(std::unique_ptr<BaseServerIndication>& sender, int eventId, const CmpiCpp::CmpiContext& ctx);

    void _postStatus(const CmpiCpp::CmpiArgs& in, CmpiCpp::CmpiMethodResult& result);
    void _sendTestIndication(const CmpiCpp::CmpiArgs& in, CmpiCpp::CmpiMethodResult& result);
    // enumInstances and getInstance of ORN_ComputerSystem: the collection's answer through the
    // roll-up wrapper, under the status mutex.
    template <class Request>
    void _withRollUp(CmpiCpp::CmpiInstanceResult& result, Request&& request);

    pthread_mutex_t _testEventMutex;
    pthread_mutex_t _modelMutex;
    pthread_mutex_t _statusMutex;
    // Taken in the constructor's body, given back after the adapter.
    std::optional<PhyslocUse> _physloc;
    // Worker state, under the worker mutex (the build writes the system fields under the model
    // mutex, which the worker takes first).
    bool _firstRun = false;
    const bool _heartbeat;
    int _pendingTestEvent = 0;  // under the test-event mutex
    int _shutdownCause = 0;
    bool _postErrorFlag = false;
    std::vector<uint8_t> _postErrorCodes;
    std::vector<std::string> _postErrorMessages;
    SubsystemStatusMap _statusMap;  // under the status mutex
    std::string _hypervisorCaption;
    std::string _hypervisorBootTime;
    std::unique_ptr<ComputerSystemMRA> _computerSystemMRA;
    std::string _systemProductName;
    std::vector<std::string> _cpldVersions;
    bool _backplane = false;
};

}  // namespace ORN
