// The optional third level of a provider's decorator chain: times the provider's construction,
// destruction and every CMPI call and logs each duration as "%s completed in %d.%02ds". It is
// in the chain only when the root-owned flag file "/tmp/ORNPerfmon" existed when the chain was
// built.
#pragma once

#include "ProviderFactory.h"

#include <CmpiCpp/CmpiProvider.h>

#include <memory>
#include <string>
#include <sys/time.h>

namespace ORN {

class PerfmonDecorator : public CmpiCpp::CmpiInstanceProvider,
                         public CmpiCpp::CmpiMethodProvider,
                         public CmpiCpp::CmpiAssociationProvider,
                         public CmpiCpp::CmpiIndicationProvider {
public:
    // Builds the provider at once, timed as "constructor"; an exception is timed and rethrown.
    PerfmonDecorator(const CmpiCpp::CmpiBroker& broker, Logger& logger, ProviderFactory factory);
    ~PerfmonDecorator() override;

    // getBroker gives this decorator's own broker, untimed.
    ORN_PROVIDER_OPERATIONS

    // False when the factory gave no provider.
    bool hasProvider() const { return _inner != nullptr; }
    // Logs the time from start to end; a negative span (the clock set back) reads as 0.00s.
    void _logTimeTaken(const std::string& name, timeval* start, timeval* end);

private:
    // Times the step and logs it, also when it throws.
    template <class Step>
    void _timed(const char* name, Step&& step);

    CmpiCpp::CmpiBroker _broker;
    Logger _logger;
    std::unique_ptr<CmpiCpp::CmpiProvider> _inner;
};

}  // namespace ORN
