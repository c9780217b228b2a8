// The four provider interfaces on the virtual base CmpiProvider, and their CMPI MI structures.
//
// A plug-in's entry point returns getInstanceMI(), getAssociationMI(), getMethodMI() or
// getIndicationMI() of its provider object; each is a CMPI MI whose function table calls the
// provider. C++ exceptions never cross into the object manager: a CmpiStatus becomes the call's
// status with its code and message, a std::exception CMPI_RC_ERR_FAILED with its what() text,
// anything else CMPI_RC_ERR_FAILED. A successful call ends with returnDone on the result.
//
// cleanup through an MI asks unloadOK first unless the object manager is terminating (1 gives
// CMPI_RC_DO_NOT_UNLOAD, 2 CMPI_RC_NEVER_UNLOAD), then drops one reference; the provider's own
// cleanup runs when the last reference goes. A cleanup that throws (CMPI_RC_DO_NOT_UNLOAD when a
// thread of the provider still runs) keeps that reference, so the object manager may ask again.
// The glue never deletes a provider: its owner does, from the release handler the glue calls once
// the last reference went with a cleanup that returned (the glue touches the provider no more).
//
// Every operation a provider does not override throws CmpiStatus CMPI_RC_ERR_NOT_SUPPORTED,
// except enableIndications and disableIndications, which do nothing.
#pragma once

#include "CmpiContext.h"
#include "CmpiObjectPath.h"

#include <atomic>
#include <string>

namespace CmpiCpp {

class CmpiProvider {
public:
    CmpiProvider() = default;
    virtual ~CmpiProvider();
    CmpiProvider(const CmpiProvider&) = delete;
    CmpiProvider& operator=(const CmpiProvider&) = delete;

    virtual const CMPIBroker* getBroker() = 0;
    // 0 okToUnload, 1 doNotUnloadNow, 2 neverUnload.
    virtual int unloadOK(const CmpiContext& ctx);
    virtual void cleanup(const CmpiContext& ctx, bool terminating);

    void incRefcount() { refcount_.fetch_add(1); }
    // Drops one reference (never below 0) and gives the count left.
    int decRefcount();
    int getRefcount() const { return refcount_.load(); }

    using ReleaseHandler = void (*)(CmpiProvider* provider);
    // Called by the glue after the cleanup of the last reference returned (none by default).
    void setReleaseHandler(ReleaseHandler handler) { release_.store(handler); }
    ReleaseHandler releaseHandler() const { return release_.load(); }

private:
    std::atomic<int> refcount_{0};
    std::atomic<ReleaseHandler> release_{nullptr};
};

class CmpiInstanceProvider : public virtual CmpiProvider {
public:
    CmpiInstanceProvider();
    ~CmpiInstanceProvider() override;

    virtual void enumInstanceNames(const CmpiContext& ctx, const CmpiObjectPath& path, CmpiObjectPathResult& result);
    virtual void enumInstances(const CmpiContext& ctx, const CmpiObjectPath& path, const char** properties,
                               CmpiInstanceResult& result);
    virtual void getInstance(const CmpiContext& ctx, const CmpiObjectPath& path, const char** properties,
                             CmpiInstanceResult& result);
    virtual void createInstance(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiInstance& instance,
                                CmpiObjectPathResult& result);
    virtual void modifyInstance(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiInstance& instance,
                                const char** properties);
    virtual void deleteInstance(const CmpiContext& ctx, const CmpiObjectPath& path);
    virtual void execQuery(const CmpiContext& ctx, const CmpiObjectPath& path, const std::string& query,
                           const std::string& language, CmpiObjectPathResult& result);

    CMPIInstanceMI* getInstanceMI() { return &mi_; }

private:
    CMPIInstanceMI mi_;
};

class CmpiMethodProvider : public virtual CmpiProvider {
public:
    CmpiMethodProvider();
    ~CmpiMethodProvider() override;

    virtual void invokeMethod(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& method,
                              const CmpiArgs& in, CmpiMethodResult& result);

    CMPIMethodMI* getMethodMI() { return &mi_; }

private:
    CMPIMethodMI mi_;
};

class CmpiAssociationProvider : public virtual CmpiProvider {
public:
    CmpiAssociationProvider();
    ~CmpiAssociationProvider() override;

    // An empty name stands for a filter the request does not give.
    virtual void associators(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& assocClass,
                             const CmpiName& resultClass, const CmpiName& role, const CmpiName& resultRole,
                             const char** properties, CmpiInstanceResult& result);
    virtual void associatorNames(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& assocClass,
                                 const CmpiName& resultClass, const CmpiName& role, const CmpiName& resultRole,
                                 CmpiObjectPathResult& result);
    virtual void references(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& resultClass,
                            const CmpiName& role, const char** properties, CmpiInstanceResult& result);
    virtual void referenceNames(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& resultClass,
                                const CmpiName& role, CmpiObjectPathResult& result);

    CMPIAssociationMI* getAssociationMI() { return &mi_; }

private:
    CMPIAssociationMI mi_;
};

class CmpiIndicationProvider : public virtual CmpiProvider {
public:
    CmpiIndicationProvider();
    ~CmpiIndicationProvider() override;

    virtual void authorizeFilter(const CmpiContext& ctx, const _CMPISelectExp* filter, const std::string& className,
                                 const CmpiObjectPath& path, const std::string& user);
    virtual void mustPoll(const CmpiContext& ctx, const _CMPISelectExp* filter, const std::string& className,
                          const CmpiObjectPath& path);
    virtual void activateFilter(const CmpiContext& ctx, const _CMPISelectExp* filter, const std::string& className,
                                const CmpiObjectPath& path, bool last);
    virtual void deactivateFilter(const CmpiContext& ctx, const _CMPISelectExp* filter, const std::string& className,
                                  const CmpiObjectPath& path, bool last);
    virtual void enableIndications(const CmpiContext& ctx);
    virtual void disableIndications(const CmpiContext& ctx);

    CMPIIndicationMI* getIndicationMI() { return &mi_; }

private:
    CMPIIndicationMI mi_;
};

// The status the glue returns for the exception in flight (call inside a catch block only):
// the message becomes a string of `broker` when it is not null.
CMPIStatus currentExceptionToStatus(const CMPIBroker* broker);

}  // namespace CmpiCpp
