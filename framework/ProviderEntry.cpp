#include "ProviderEntry.h"

#include "locks/AutoMutex.h"

#include <CmpiCpp/CmpiName.h>
#include <CmpiCpp/CmpiStatus.h>

#include <exception>
#include <unistd.h>

using CmpiCpp::CmpiStatus;

namespace ORN::entry {

bool acceptsName(const char* requested, const char* own) {
    return requested && CmpiCpp::CmpiName(requested) == CmpiCpp::CmpiName(own);
}

ProviderRegistry::ProviderRegistry() { pthread_mutex_init(&_mutex, nullptr); }
ProviderRegistry::~ProviderRegistry() { pthread_mutex_destroy(&_mutex); }

CmpiCpp::CmpiProvider* ProviderRegistry::get(const CMPIBroker* broker, const CMPIContext* ctx, const char* name,
                                             const char* acceptedName, CreateFn create) {
    // Keyed by the accepted name itself, so names that differ only in letter case still reach
    // the one provider of the plug-in.
    if (!acceptsName(name, acceptedName)) return nullptr;
    // The reference is taken under the mutex, so that a release never deletes a provider that
    // was just handed out.
    AutoMutex lock(&_mutex);
    CmpiCpp::CmpiProvider* provider = nullptr;
    auto found = _providers.find(acceptedName);
    if (found != _providers.end()) {
        provider = found->second;
    } else {
        provider = create(broker, ctx, name);
        if (provider) _providers.emplace(acceptedName, provider);
    }
    if (provider) provider->incRefcount();
    return provider;
}

void ProviderRegistry::release(CmpiCpp::CmpiProvider* provider) {
    // Deleted under the mutex: a new chain is built only once the old one is gone.
    AutoMutex lock(&_mutex);
    for (auto it = _providers.begin(); it != _providers.end(); ++it) {
        if (it->second != provider) continue;
        if (provider->getRefcount() != 0) return;
        _providers.erase(it);
        delete provider;
        return;
    }
}

CmpiCpp::CmpiProvider* ProviderRegistry::find(const char* acceptedName) {
    AutoMutex lock(&_mutex);
    auto found = _providers.find(acceptedName);
    return found == _providers.end() ? nullptr : found->second;
}

Logger makeProviderLogger(const char* requestedName, ProviderLogSource source) {
    Logger logger(requestedName);
    if (source == ProviderLogSource::NameAndPid) {
        logger.appendLogSource(":");
        logger.appendLogSource(std::to_string(getpid()));
    }
    return logger;
}

namespace {

void setStatus(CMPIStatus* rc, const CMPIBroker* broker, const CmpiStatus& status) {
    if (!rc) return;
    try {
        *rc = status.toCMPI(broker);
    } catch (...) {
        *rc = CMPIStatus{status.rc(), nullptr};
    }
}

}  // namespace

void* runEntryPoint(const char* entryName, const CMPIBroker* broker, const char* providerName, CMPIStatus* rc,
                    const std::function<void*()>& body) {
    if (!providerName) {
        setStatus(rc, broker, CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "no provider name"));
        return nullptr;
    }
    CmpiStatus failure(CMPI_RC_ERR_FAILED, std::string("no provider ") + providerName + " here");
    try {
        Logger logger(providerName);
        try {
            if (void* mi = body()) {
                setStatus(rc, broker, CmpiStatus());
                return mi;
            }
        } catch (const CmpiStatus& status) {
            logger.error("%s: %s constructor threw CmpiStatus exception: %s", entryName, providerName,
                         status.str().c_str());
            if (!status.ok()) failure = status;
        } catch (const std::exception& e) {
            logger.error("%s: %s constructor threw std::exception: %s", entryName, providerName, e.what());
            failure = CmpiStatus(CMPI_RC_ERR_FAILED, e.what());
        } catch (...) {
            logger.error("%s: %s constructor threw unknown exception", entryName, providerName);
        }
    } catch (...) {
        // Logging itself failed (out of memory); the object manager still gets its answer.
    }
    setStatus(rc, broker, failure);
    return nullptr;
}

}  // namespace ORN::entry
