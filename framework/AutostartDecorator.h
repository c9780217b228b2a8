// The second level of every provider's decorator chain. It holds the provider's AutoStart
// instance and answers enumerations and gets of that class itself; the level below (the
// provider, or the timing decorator around it) is built under the start mutex on the first
// request that needs it.
#pragma once

#include "CmpiManagedInstance.h"
#include "ProviderFactory.h"

#include <CmpiCpp/CmpiProvider.h>

#include <atomic>
#include <memory>
#include <pthread.h>
#include <string>

namespace ORN {

class AutostartDecorator : public CmpiCpp::CmpiInstanceProvider,
                           public CmpiCpp::CmpiMethodProvider,
                           public CmpiCpp::CmpiAssociationProvider,
                           public CmpiCpp::CmpiIndicationProvider {
public:
    // Takes ownership of `autoStart`; does not call the factory.
    AutostartDecorator(const CmpiCpp::CmpiBroker& broker, Logger& logger, CmpiManagedInstance* autoStart,
                       ProviderFactory factory);
    ~AutostartDecorator() override;

    // getBroker gives the process-wide broker (ORNUtil::getBroker()); unloadOK answers 1
    // (doNotUnloadNow) and cleanup does nothing until the provider is started, and neither
    // starts it.
    ORN_PROVIDER_OPERATIONS

    // Makes sure the provider exists: CmpiStatus 100 "Unable to start provider" when the factory
    // gives none; a factory exception passes and leaves the decorator not started.
    void _startProvider();
    CmpiCpp::CmpiInstanceProvider* _asInstanceProvider();
    CmpiCpp::CmpiAssociationProvider* _asAssociationProvider();
    CmpiCpp::CmpiMethodProvider* _asMethodProvider();
    CmpiCpp::CmpiIndicationProvider* _asIndicationProvider();

private:
    bool _isAutoStartClass(const CmpiCpp::CmpiObjectPath& path);

    CmpiCpp::CmpiBroker _broker;
    Logger _logger;
    std::unique_ptr<CmpiManagedInstance> _autoStart;
    ProviderFactory _factory;
    pthread_mutex_t _startMutex;
    // Set once, under the start mutex; cleanup and unloadOK read it without the mutex.
    std::atomic<CmpiCpp::CmpiProvider*> _inner{nullptr};
};

}  // namespace ORN
