// CmpiMBService: up-calls into the object manager through the broker (other providers'
// instances, methods and associations, indication delivery, class checks, thread attachment).
// Every failure the broker reports is thrown as CmpiStatus. An answer is kept as a clone of our
// own (see CmpiRef.h), so it may be kept; an instance answered is never to be added to (it holds
// the arrays it was cloned with).
#pragma once

#include "CmpiBroker.h"
#include "CmpiContext.h"
#include "CmpiEnumeration.h"
#include "CmpiInstance.h"
#include "CmpiObjectPath.h"
#include "logcore/Logger.h"

namespace CmpiCpp {

class CmpiMBService {
public:
    CmpiMBService(const CmpiBroker& broker, const Logger& logger);

    // The instance; CMPI_RC_ERR_NOT_FOUND when the broker answers none.
    CmpiInstance getInstance(const CmpiContext& ctx, const CmpiObjectPath& path,
                             const char** properties = nullptr) const;
    CmpiEnumeration enumInstances(const CmpiContext& ctx, const CmpiObjectPath& classPath,
                                  const char** properties = nullptr) const;
    CmpiEnumeration enumInstanceNames(const CmpiContext& ctx, const CmpiObjectPath& classPath) const;

    // The method's return value; output arguments are added to `out` (made here when null).
    CmpiData invokeMethod(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& method,
                          const CmpiArgs& in, CmpiArgs& out) const;
    CmpiData invokeMethod(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& method,
                          const CmpiArgs& in) const;

    // Empty names are filters not given.
    CmpiEnumeration associators(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& assocClass,
                                const CmpiName& resultClass, const CmpiName& role, const CmpiName& resultRole,
                                const char** properties = nullptr) const;
    CmpiEnumeration associatorNames(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& assocClass,
                                    const CmpiName& resultClass, const CmpiName& role,
                                    const CmpiName& resultRole) const;
    CmpiEnumeration references(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& resultClass,
                               const CmpiName& role, const char** properties = nullptr) const;
    CmpiEnumeration referenceNames(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& resultClass,
                                   const CmpiName& role) const;

    void deliverIndication(const CmpiContext& ctx, const CmpiName& nameSpace, const CmpiInstance& indication) const;
    bool classPathIsA(const CmpiObjectPath& path, const CmpiName& className) const;

    // A context for a thread of the provider's own; the broker keeps it.
    CmpiContext prepareAttachThread(const CmpiContext& ctx) const;
    void attachThread(const CmpiContext& ctx) const;
    void detachThread(const CmpiContext& ctx) const;

    const CmpiBroker& getBroker() const { return broker_; }

private:
    const CMPIBroker* checkedBroker() const;
    CmpiBroker broker_;
    Logger logger_;
};

}  // namespace CmpiCpp
