// The outermost level of every provider's decorator chain: logs every CMPI call with its
// arguments, counts the values delivered through logging sinks, logs a CmpiStatus from below
// and rethrows it unchanged.
#pragma once

#include "ProviderFactory.h"

#include <CmpiCpp/CmpiProvider.h>

#include <memory>
#include <string>

namespace ORN {

class LoggedProvider : public CmpiCpp::CmpiInstanceProvider,
                       public CmpiCpp::CmpiMethodProvider,
                       public CmpiCpp::CmpiAssociationProvider,
                       public CmpiCpp::CmpiIndicationProvider {
public:
    // Builds the next level with `factory` at once; a CmpiStatus from it is logged and rethrown.
    LoggedProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger, ProviderFactory factory);
    ~LoggedProvider() override;

    // getBroker gives the inner provider's broker, unlogged.
    ORN_PROVIDER_OPERATIONS

private:
    // Runs the forwarded call; a CmpiStatus is logged as "<label> exception: <status>" and rethrown.
    template <class Call>
    void _guarded(const char* label, Call&& call);
    // A call with a logging sink: logs "returned N object(s) from <op>()" after it.
    template <class Sink, class Call>
    void _counted(const char* op, const char* label, Sink& sink, Call&& call);
    // A call without a sink: logs "returned from <op>()" after it.
    template <class Call>
    void _plain(const char* op, Call&& call);

    Logger _logger;
    std::unique_ptr<CmpiCpp::CmpiProvider> _inner;
};

}  // namespace ORN
