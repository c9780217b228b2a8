// The CMPI entry points and provider registry that every provider plug-in shares. A plug-in
// instantiates them once, in one source file, with its row: the provider class, its AutoStart
// class (which carries the provider name, class name, poll interval and stagger) and, for the
// Fibre Channel HBA plug-in, the process id in the provider's log source:
//
//   ORN_PROVIDER_ENTRY_POINTS(ORN::ORNFanProvider, ORN::ORN_AutoStartFan)
//   ORN_PROVIDER_ENTRY_POINTS(ORN::ORNFCHBAProvider, ORN::ORN_AutoStartFCHBA, ORN::ProviderLogSource::NameAndPid)
//
// The registry accepts only the AutoStart class's provider name (compared as a CIM name) and
// keeps one provider per process: LoggedProvider -> AutostartDecorator (with the AutoStart
// instance) -> PerfmonDecorator (only when "/tmp/ORNPerfmon" is a root-owned flag file when the
// chain is built) -> the provider, built on the first request the AutoStart level does not
// answer itself. Every call that hands out the provider adds one reference. When the object
// manager's cleanup has dropped the last reference and the provider stopped (its cleanup
// returned), the registry deletes the chain, each level the one below, and forgets it: the next
// entry call builds a new one.
#pragma once

#include "AutostartDecorator.h"
#include "LoggedProvider.h"
#include "ORNUtil.h"
#include "PerfmonDecorator.h"

#include <CmpiCpp/CmpiProvider.h>

#include <cmpi/cmpimi.h>

#include <functional>
#include <map>
#include <memory>
#include <pthread.h>
#include <string>

namespace ORN {

enum class ProviderLogSource {
    Name,        // the provider name as requested
    NameAndPid,  // the provider name, ":" and the process id
};

// How the provider factory makes the plug-in's provider; a plug-in may specialise it.
template <class Provider>
struct ProviderMaker {
    static CmpiCpp::CmpiProvider* make(const CmpiCpp::CmpiBroker& broker, Logger& logger) {
        return new Provider(broker, logger);
    }
};

namespace entry {

using CreateFn = CmpiCpp::CmpiProvider* (*)(const CMPIBroker*, const CMPIContext*, const char*);

// True when `requested` is not null and names `own` as a CIM name.
bool acceptsName(const char* requested, const char* own);

// The map from provider name to provider of one plug-in, under one mutex.
class ProviderRegistry {
public:
    ProviderRegistry();
    ~ProviderRegistry();
    ProviderRegistry(const ProviderRegistry&) = delete;
    ProviderRegistry& operator=(const ProviderRegistry&) = delete;

    // The provider for `name` when it is the accepted one, created with `create` on first demand;
    // one reference is added for every call that returns it. A name not accepted gives null and
    // leaves the registry unchanged; an exception from `create` passes, nothing stored.
    CmpiCpp::CmpiProvider* get(const CMPIBroker* broker, const CMPIContext* ctx, const char* name,
                               const char* acceptedName, CreateFn create);
    // The provider held under the accepted name, without taking a reference.
    CmpiCpp::CmpiProvider* find(const char* acceptedName);
    // Deletes `provider` and forgets it, unless it is not held here or a reference was taken
    // again meanwhile.
    void release(CmpiCpp::CmpiProvider* provider);

private:
    pthread_mutex_t _mutex;
    std::map<std::string, CmpiCpp::CmpiProvider*> _providers;
};

// The provider logger: the requested name as source, with ":" and the process id when asked.
Logger makeProviderLogger(const char* requestedName, ProviderLogSource source);

// Runs an entry point's body: never lets an exception out; logs those of the provider's
// construction ("%s: %s constructor threw ..."), sets *rc when it is given, gives null on failure.
void* runEntryPoint(const char* entryName, const CMPIBroker* broker, const char* providerName, CMPIStatus* rc,
                    const std::function<void*()>& body);

}  // namespace entry

template <class Provider, class AutoStartClass, ProviderLogSource Source = ProviderLogSource::Name>
class ProviderEntry {
public:
    static constexpr const char* providerName = AutoStartClass::providerName;
    static constexpr const char* nameSpace = kNamespace;

    static CmpiCpp::CmpiProvider* getProvider(const CMPIBroker* broker, const CMPIContext* ctx, const char* name) {
        return registry().get(broker, ctx, name, providerName, &createProvider);
    }
    // The registered provider without taking a reference (null before the first entry call).
    static CmpiCpp::CmpiProvider* findProvider() { return registry().find(providerName); }

    static CmpiCpp::CmpiProvider* createProvider(const CMPIBroker* broker, const CMPIContext*, const char* name) {
        if (!entry::acceptsName(name, providerName)) return nullptr;
        // Kept for the life of the process (never destroyed, so late callers at exit stay safe).
        static Logger* logger = new Logger(entry::makeProviderLogger(name, Source));
        auto* provider = new LoggedProvider(CmpiCpp::CmpiBroker(broker), *logger, &autostartFactory);
        provider->setReleaseHandler(&released);
        return provider;
    }
    static void released(CmpiCpp::CmpiProvider* provider) { registry().release(provider); }

    static CmpiCpp::CmpiProvider* autostartFactory(const CmpiCpp::CmpiBroker& broker, Logger& logger) {
        auto autoStart = std::make_unique<AutoStartClass>(logger, nameSpace);
        ProviderFactory next = ORNUtil::PerfmonEnabled() ? &perfmonFactory : &providerFactory;
        return new AutostartDecorator(broker, logger, autoStart.release(), next);
    }
    // No provider, no timing level: the lazy-start level then reports the failed start.
    static CmpiCpp::CmpiProvider* perfmonFactory(const CmpiCpp::CmpiBroker& broker, Logger& logger) {
        auto timed = std::make_unique<PerfmonDecorator>(broker, logger, &providerFactory);
        return timed->hasProvider() ? timed.release() : nullptr;
    }
    static CmpiCpp::CmpiProvider* providerFactory(const CmpiCpp::CmpiBroker& broker, Logger& logger) {
        return ProviderMaker<Provider>::make(broker, logger);
    }

    static CMPIInstanceMI* createInstanceMI(const CMPIBroker* broker, const CMPIContext* ctx, const char* name,
                                            CMPIStatus* rc) {
        return interfaceMI<CmpiCpp::CmpiInstanceProvider>("_Generic_Create_InstanceMI", broker, ctx, name, rc,
                                                          [](auto* p) { return p->getInstanceMI(); });
    }
    static CMPIAssociationMI* createAssociationMI(const CMPIBroker* broker, const CMPIContext* ctx,
                                                  const char* name, CMPIStatus* rc) {
        return interfaceMI<CmpiCpp::CmpiAssociationProvider>("_Generic_Create_AssociationMI", broker, ctx, name, rc,
                                                             [](auto* p) { return p->getAssociationMI(); });
    }
    static CMPIMethodMI* createMethodMI(const CMPIBroker* broker, const CMPIContext* ctx, const char* name,
                                        CMPIStatus* rc) {
        return interfaceMI<CmpiCpp::CmpiMethodProvider>("_Generic_Create_MethodMI", broker, ctx, name, rc,
                                                        [](auto* p) { return p->getMethodMI(); });
    }
    static CMPIIndicationMI* createIndicationMI(const CMPIBroker* broker, const CMPIContext* ctx, const char* name,
                                                CMPIStatus* rc) {
        return interfaceMI<CmpiCpp::CmpiIndicationProvider>("_Generic_Create_IndicationMI", broker, ctx, name, rc,
                                                            [](auto* p) { return p->getIndicationMI(); });
    }

private:
    static entry::ProviderRegistry& registry() {
        static entry::ProviderRegistry* instance = new entry::ProviderRegistry;
        return *instance;
    }

    template <class Interface, class GetMI>
    static auto interfaceMI(const char* entryName, const CMPIBroker* broker, const CMPIContext* ctx,
                            const char* name, CMPIStatus* rc, GetMI getMI) {
        using MI = std::remove_pointer_t<decltype(getMI(static_cast<Interface*>(nullptr)))>;
        return static_cast<MI*>(entry::runEntryPoint(entryName, broker, name, rc, [&]() -> void* {
            auto* provider = dynamic_cast<Interface*>(getProvider(broker, ctx, name));
            return provider ? getMI(provider) : nullptr;
        }));
    }
};

}  // namespace ORN

// Defines the four exported entry points of a plug-in over ORN::ProviderEntry<...>.
#define ORN_PROVIDER_ENTRY_POINTS(...)                                                                        \
    namespace {                                                                                               \
    using OrnPluginEntry = ::ORN::ProviderEntry<__VA_ARGS__>;                                                 \
    }                                                                                                         \
    CMPIInstanceMI* _Generic_Create_InstanceMI(const CMPIBroker* mb, const CMPIContext* ctx,                  \
                                               const char* providerName, CMPIStatus* rc) {                    \
        return OrnPluginEntry::createInstanceMI(mb, ctx, providerName, rc);                                   \
    }                                                                                                         \
    CMPIAssociationMI* _Generic_Create_AssociationMI(const CMPIBroker* mb, const CMPIContext* ctx,            \
                                                     const char* providerName, CMPIStatus* rc) {              \
        return OrnPluginEntry::createAssociationMI(mb, ctx, providerName, rc);                                \
    }                                                                                                         \
    CMPIMethodMI* _Generic_Create_MethodMI(const CMPIBroker* mb, const CMPIContext* ctx,                      \
                                           const char* providerName, CMPIStatus* rc) {                        \
        return OrnPluginEntry::createMethodMI(mb, ctx, providerName, rc);                                     \
    }                                                                                                         \
    CMPIIndicationMI* _Generic_Create_IndicationMI(const CMPIBroker* mb, const CMPIContext* ctx,              \
                                                   const char* providerName, CMPIStatus* rc) {                \
        return OrnPluginEntry::createIndicationMI(mb, ctx, providerName, rc);                                 \
    }
