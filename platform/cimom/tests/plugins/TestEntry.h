// The four entry points of a test plug-in: one provider object per process for the one provider
// name it accepts, counted on every call.
#pragma once

#include <CmpiCpp.h>

#include <cstring>
#include <mutex>

namespace cimomtest {

// The statics exist once per provider class, so the four entry points of a plug-in share one
// object. Asking for its instance and its method interface creates the provider once and raises
// its count twice. The caller may pass a null rc.
template <class P>
P* providerFor(const CMPIBroker* mb, const char* name, const char* accepted, CMPIStatus* rc) {
    static std::mutex m;
    static P* provider = nullptr;
    // The name is checked before anything is created, so a refused request neither constructs a
    // provider nor changes the count.
    if (!name || std::strcmp(name, accepted) != 0) {
        if (rc) *rc = CMPIStatus{CMPI_RC_ERR_NOT_FOUND, nullptr};
        return nullptr;
    }
    // Held over both creation and counting, so that two first calls at the same time cannot
    // construct two providers.
    std::lock_guard<std::mutex> lock(m);
    // Only the broker of the first successful call reaches the constructor; mb is not used in
    // later calls.
    if (!provider) provider = new P(mb);
    provider->incRefcount();
    if (rc) *rc = CMPIStatus{CMPI_RC_OK, nullptr};
    return provider;
}

// The AutoStart instance of a test provider: the schedule the object manager's autostart reads.
inline CmpiCpp::CmpiInstance autoStartInstance(const CmpiCpp::CmpiBroker& broker, const char* ns, const char* cls,
                                               const char* providerName, CMPIUint16 interval, CMPIUint16 stagger) {
    CmpiCpp::CmpiObjectPath p = CmpiCpp::makeCmpiObjectPath(broker, ns, cls);
    // ProviderName is set as a key of the path and again as a property below, so the path and the
    // instance body carry the same value.
    p.addKey("ProviderName", providerName);
    CmpiCpp::CmpiInstance i = CmpiCpp::makeCmpiInstance(broker, p);
    i.addProperty("ProviderName", providerName);
    i.addProperty("WorkerMethodNameSpace", ns);
    i.addProperty("WorkerPollInterval", interval);
    i.addProperty("WorkerPollIntervalStagger", stagger);
    i.addProperty("ProviderStartedHostname", "testhost");
    return i;
}

}  // namespace cimomtest

// Defines four functions that differ only in the interface they return. ProviderClass therefore
// has to offer all four get...MI() methods, even for interfaces it does not implement further. For
// a name that is not accepted they return null, and providerFor has already put the reason in rc.
#define CIMOM_TEST_ENTRY_POINTS(ProviderClass, providerName)                                              \
    CMPI_EXTERN_C CMPIInstanceMI* _Generic_Create_InstanceMI(const CMPIBroker* mb, const CMPIContext*,      \
                                                             const char* name, CMPIStatus* rc) {            \
        auto* p = cimomtest::providerFor<ProviderClass>(mb, name, providerName, rc);                       \
        return p ? p->getInstanceMI() : nullptr;                                                           \
    }                                                                                                      \
    CMPI_EXTERN_C CMPIAssociationMI* _Generic_Create_AssociationMI(const CMPIBroker* mb, const CMPIContext*, \
                                                                   const char* name, CMPIStatus* rc) {      \
        auto* p = cimomtest::providerFor<ProviderClass>(mb, name, providerName, rc);                       \
        return p ? p->getAssociationMI() : nullptr;                                                        \
    }                                                                                                      \
    CMPI_EXTERN_C CMPIMethodMI* _Generic_Create_MethodMI(const CMPIBroker* mb, const CMPIContext*,          \
                                                         const char* name, CMPIStatus* rc) {                \
        auto* p = cimomtest::providerFor<ProviderClass>(mb, name, providerName, rc);                       \
        return p ? p->getMethodMI() : nullptr;                                                             \
    }                                                                                                      \
    CMPI_EXTERN_C CMPIIndicationMI* _Generic_Create_IndicationMI(const CMPIBroker* mb, const CMPIContext*,  \
                                                                 const char* name, CMPIStatus* rc) {        \
        auto* p = cimomtest::providerFor<ProviderClass>(mb, name, providerName, rc);                       \
        return p ? p->getIndicationMI() : nullptr;                                                         \
    }
