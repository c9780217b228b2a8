/*
 * Gives the provider base classes their default behaviour. An operation that a derived provider
 * leaves alone ends in notSupported, which throws a CmpiStatus with CMPI_RC_ERR_NOT_SUPPORTED
 * before anything reaches the result object. The lifecycle hooks and the switches for indications
 * do nothing instead, so a provider without state need not define them. The reference count is the
 * one piece of shared state here, and it is lowered atomically.
 */
#include "Internal.h"

namespace CmpiCpp {

namespace {
// Throws in place of returning a status, so the caller must be ready for a CmpiStatus. The text
// names the operation: "getInstance is not supported".
[[noreturn]] void notSupported(const char* operation) {
    throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED, std::string(operation) + " is not supported");
}
}  // namespace

CmpiProvider::~CmpiProvider() = default;

int CmpiProvider::unloadOK(const CmpiContext&) { return 0; }
void CmpiProvider::cleanup(const CmpiContext&, bool) {}

// Lowers the count by one but not below zero, and returns the new count. A result of 0 means
// either that the last reference went (1 to 0) or that there was none to drop.
int CmpiProvider::decRefcount() {
    int n = refcount_.load();
    // A failed exchange, spurious ones included, reloads n with the current count, so the test for
    // n > 0 runs again on a fresh value. A plain atomic decrement would take a count of 0 to -1.
    while (n > 0 && !refcount_.compare_exchange_weak(n, n - 1)) {
    }
    // After a successful exchange n still holds the old count: 3 was stored as 2, and 2 is
    // returned.
    return n > 0 ? n - 1 : 0;
}

void CmpiInstanceProvider::enumInstanceNames(const CmpiContext&, const CmpiObjectPath&, CmpiObjectPathResult&) {
    notSupported("enumInstanceNames");
}
void CmpiInstanceProvider::enumInstances(const CmpiContext&, const CmpiObjectPath&, const char**,
                                         CmpiInstanceResult&) {
    notSupported("enumInstances");
}
void CmpiInstanceProvider::getInstance(const CmpiContext&, const CmpiObjectPath&, const char**, CmpiInstanceResult&) {
    notSupported("getInstance");
}
void CmpiInstanceProvider::createInstance(const CmpiContext&, const CmpiObjectPath&, const CmpiInstance&,
                                          CmpiObjectPathResult&) {
    notSupported("createInstance");
}
void CmpiInstanceProvider::modifyInstance(const CmpiContext&, const CmpiObjectPath&, const CmpiInstance&,
                                          const char**) {
    notSupported("modifyInstance");
}
void CmpiInstanceProvider::deleteInstance(const CmpiContext&, const CmpiObjectPath&) { notSupported("deleteInstance"); }
void CmpiInstanceProvider::execQuery(const CmpiContext&, const CmpiObjectPath&, const std::string&, const std::string&,
                                     CmpiObjectPathResult&) {
    notSupported("execQuery");
}

// The method name is not looked at, so without an override an unknown method also ends in
// NOT_SUPPORTED, not in METHOD_NOT_FOUND.
void CmpiMethodProvider::invokeMethod(const CmpiContext&, const CmpiObjectPath&, const CmpiName&, const CmpiArgs&,
                                      CmpiMethodResult&) {
    notSupported("invokeMethod");
}

// Throwing keeps "not implemented" apart from an empty result, which would say that the object has
// no associations.
void CmpiAssociationProvider::associators(const CmpiContext&, const CmpiObjectPath&, const CmpiName&,
                                          const CmpiName&, const CmpiName&, const CmpiName&, const char**,
                                          CmpiInstanceResult&) {
    notSupported("associators");
}
void CmpiAssociationProvider::associatorNames(const CmpiContext&, const CmpiObjectPath&, const CmpiName&,
                                              const CmpiName&, const CmpiName&, const CmpiName&,
                                              CmpiObjectPathResult&) {
    notSupported("associatorNames");
}
void CmpiAssociationProvider::references(const CmpiContext&, const CmpiObjectPath&, const CmpiName&, const CmpiName&,
                                         const char**, CmpiInstanceResult&) {
    notSupported("references");
}
void CmpiAssociationProvider::referenceNames(const CmpiContext&, const CmpiObjectPath&, const CmpiName&,
                                             const CmpiName&, CmpiObjectPathResult&) {
    notSupported("referenceNames");
}

void CmpiIndicationProvider::authorizeFilter(const CmpiContext&, const _CMPISelectExp*, const std::string&,
                                             const CmpiObjectPath&, const std::string&) {
    notSupported("authorizeFilter");
}
void CmpiIndicationProvider::mustPoll(const CmpiContext&, const _CMPISelectExp*, const std::string&,
                                      const CmpiObjectPath&) {
    notSupported("mustPoll");
}
void CmpiIndicationProvider::activateFilter(const CmpiContext&, const _CMPISelectExp*, const std::string&,
                                            const CmpiObjectPath&, bool) {
    notSupported("activateFilter");
}
// Throws just as activateFilter does, so a provider that overrides that one needs this one too, or
// taking a filter away fails.
void CmpiIndicationProvider::deactivateFilter(const CmpiContext&, const _CMPISelectExp*, const std::string&,
                                              const CmpiObjectPath&, bool) {
    notSupported("deactivateFilter");
}
// Succeeds silently, unlike the filter operations above.
void CmpiIndicationProvider::enableIndications(const CmpiContext&) {}
void CmpiIndicationProvider::disableIndications(const CmpiContext&) {}

}  // namespace CmpiCpp
