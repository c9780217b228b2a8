#include "AutostartDecorator.h"

#include "ORNUtil.h"
#include "locks/AutoMutex.h"

#include <CmpiCpp/CmpiStatus.h>

using CmpiCpp::CmpiContext;
using CmpiCpp::CmpiName;
using CmpiCpp::CmpiObjectPath;

namespace ORN {

AutostartDecorator::AutostartDecorator(const CmpiCpp::CmpiBroker& broker, Logger& logger,
                                       CmpiManagedInstance* autoStart, ProviderFactory factory)
    : _broker(broker), _logger(logger), _autoStart(autoStart), _factory(factory) {
    // The AutoStart instance builds its paths through the process-wide broker before any
    // provider exists.
    ORNUtil::setBroker(_broker);
    pthread_mutex_init(&_startMutex, nullptr);
}

AutostartDecorator::~AutostartDecorator() {
    pthread_mutex_destroy(&_startMutex);
    _autoStart.reset();
    delete _inner.load();
}

void AutostartDecorator::_startProvider() {
    if (_inner.load(std::memory_order_acquire)) return;
    AutoMutex lock(&_startMutex);
    if (_inner.load(std::memory_order_acquire)) return;
    CmpiCpp::CmpiProvider* provider = _factory(_broker, _logger);
    if (!provider) {
        _logger.error("Unable to start provider");
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERROR_SYSTEM, "Unable to start provider");
    }
    _inner.store(provider, std::memory_order_release);
}

CmpiCpp::CmpiInstanceProvider* AutostartDecorator::_asInstanceProvider() {
    _startProvider();
    return asInstanceProvider(_inner.load());
}
CmpiCpp::CmpiAssociationProvider* AutostartDecorator::_asAssociationProvider() {
    _startProvider();
    return asAssociationProvider(_inner.load());
}
CmpiCpp::CmpiMethodProvider* AutostartDecorator::_asMethodProvider() {
    _startProvider();
    return asMethodProvider(_inner.load());
}
CmpiCpp::CmpiIndicationProvider* AutostartDecorator::_asIndicationProvider() {
    _startProvider();
    return asIndicationProvider(_inner.load());
}

bool AutostartDecorator::_isAutoStartClass(const CmpiObjectPath& path) {
    return path.getClassName() == _autoStart->getClassName();
}

void AutostartDecorator::enumInstanceNames(const CmpiContext& ctx, const CmpiObjectPath& path,
                                           CmpiCpp::CmpiObjectPathResult& result) {
    if (_isAutoStartClass(path))
        result.deliver(_autoStart->getPath());
    else
        _asInstanceProvider()->enumInstanceNames(ctx, path, result);
}

void AutostartDecorator::enumInstances(const CmpiContext& ctx, const CmpiObjectPath& path, const char** properties,
                                       CmpiCpp::CmpiInstanceResult& result) {
    if (_isAutoStartClass(path))
        result.deliver(_autoStart->getInstance());
    else
        _asInstanceProvider()->enumInstances(ctx, path, properties, result);
}

void AutostartDecorator::getInstance(const CmpiContext& ctx, const CmpiObjectPath& path, const char** properties,
                                     CmpiCpp::CmpiInstanceResult& result) {
    if (path.sameInstance(_autoStart->getPath()))
        result.deliver(_autoStart->getInstance());
    else
        _asInstanceProvider()->getInstance(ctx, path, properties, result);
}

void AutostartDecorator::createInstance(const CmpiContext& ctx, const CmpiObjectPath& path,
                                        const CmpiCpp::CmpiInstance& instance,
                                        CmpiCpp::CmpiObjectPathResult& result) {
    _asInstanceProvider()->createInstance(ctx, path, instance, result);
}

void AutostartDecorator::modifyInstance(const CmpiContext& ctx, const CmpiObjectPath& path,
                                        const CmpiCpp::CmpiInstance& instance, const char** properties) {
    _asInstanceProvider()->modifyInstance(ctx, path, instance, properties);
}

void AutostartDecorator::deleteInstance(const CmpiContext& ctx, const CmpiObjectPath& path) {
    _asInstanceProvider()->deleteInstance(ctx, path);
}

void AutostartDecorator::execQuery(const CmpiContext& ctx, const CmpiObjectPath& path, const std::string& query,
                                   const std::string& language, CmpiCpp::CmpiObjectPathResult& result) {
    _asInstanceProvider()->execQuery(ctx, path, query, language, result);
}

const CMPIBroker* AutostartDecorator::getBroker() { return ORNUtil::getBroker(); }

int AutostartDecorator::unloadOK(const CmpiContext& ctx) {
    CmpiCpp::CmpiProvider* inner = _inner.load(std::memory_order_acquire);
    return inner ? inner->unloadOK(ctx) : 1;
}

void AutostartDecorator::cleanup(const CmpiContext& ctx, bool terminating) {
    if (CmpiCpp::CmpiProvider* inner = _inner.load(std::memory_order_acquire)) inner->cleanup(ctx, terminating);
}

void AutostartDecorator::invokeMethod(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& method,
                                      const CmpiCpp::CmpiArgs& in, CmpiCpp::CmpiMethodResult& result) {
    _asMethodProvider()->invokeMethod(ctx, path, method, in, result);
}

void AutostartDecorator::associators(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& assocClass,
                                     const CmpiName& resultClass, const CmpiName& role, const CmpiName& resultRole,
                                     const char** properties, CmpiCpp::CmpiInstanceResult& result) {
    _asAssociationProvider()->associators(ctx, path, assocClass, resultClass, role, resultRole, properties, result);
}

void AutostartDecorator::associatorNames(const CmpiContext& ctx, const CmpiObjectPath& path,
                                         const CmpiName& assocClass, const CmpiName& resultClass,
                                         const CmpiName& role, const CmpiName& resultRole,
                                         CmpiCpp::CmpiObjectPathResult& result) {
    _asAssociationProvider()->associatorNames(ctx, path, assocClass, resultClass, role, resultRole, result);
}

void AutostartDecorator::references(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& resultClass,
                                    const CmpiName& role, const char** properties,
                                    CmpiCpp::CmpiInstanceResult& result) {
    _asAssociationProvider()->references(ctx, path, resultClass, role, properties, result);
}

void AutostartDecorator::referenceNames(const CmpiContext& ctx, const CmpiObjectPath& path,
                                        const CmpiName& resultClass, const CmpiName& role,
                                        CmpiCpp::CmpiObjectPathResult& result) {
    _asAssociationProvider()->referenceNames(ctx, path, resultClass, role, result);
}

void AutostartDecorator::authorizeFilter(const CmpiContext& ctx, const _CMPISelectExp* filter,
                                         const std::string& className, const CmpiObjectPath& path,
                                         const std::string& user) {
    _asIndicationProvider()->authorizeFilter(ctx, filter, className, path, user);
}

void AutostartDecorator::mustPoll(const CmpiContext& ctx, const _CMPISelectExp* filter, const std::string& className,
                                  const CmpiObjectPath& path) {
    _asIndicationProvider()->mustPoll(ctx, filter, className, path);
}

void AutostartDecorator::activateFilter(const CmpiContext& ctx, const _CMPISelectExp* filter,
                                        const std::string& className, const CmpiObjectPath& path, bool last) {
    _asIndicationProvider()->activateFilter(ctx, filter, className, path, last);
}

void AutostartDecorator::deactivateFilter(const CmpiContext& ctx, const _CMPISelectExp* filter,
                                          const std::string& className, const CmpiObjectPath& path, bool last) {
    _asIndicationProvider()->deactivateFilter(ctx, filter, className, path, last);
}

void AutostartDecorator::enableIndications(const CmpiContext& ctx) { _asIndicationProvider()->enableIndications(ctx); }

void AutostartDecorator::disableIndications(const CmpiContext& ctx) {
    _asIndicationProvider()->disableIndications(ctx);
}

}  // namespace ORN
