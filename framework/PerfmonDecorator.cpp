#include "PerfmonDecorator.h"

#include "ORNUtil.h"

using CmpiCpp::CmpiContext;
using CmpiCpp::CmpiName;
using CmpiCpp::CmpiObjectPath;

namespace ORN {

PerfmonDecorator::PerfmonDecorator(const CmpiCpp::CmpiBroker& broker, Logger& logger, ProviderFactory factory)
    : _broker(broker), _logger(logger) {
    _logger.appendLogSource(":perfmon");
    _timed("constructor", [&] { _inner.reset(factory(broker, logger)); });
}

PerfmonDecorator::~PerfmonDecorator() {
    timeval start, end;
    gettimeofday(&start, nullptr);
    _inner.reset();
    gettimeofday(&end, nullptr);
    _logTimeTaken("destructor", &start, &end);
}

void PerfmonDecorator::_logTimeTaken(const std::string& name, timeval* start, timeval* end) {
    long long elapsed = (static_cast<long long>(end->tv_sec) - start->tv_sec) * 1000000LL +
                        (static_cast<long long>(end->tv_usec) - start->tv_usec);
    if (elapsed < 0) elapsed = 0;
    _logger.info("%s completed in %d.%02ds", name.c_str(), static_cast<int>(elapsed / 1000000),
                 static_cast<int>((elapsed % 1000000) / 10000));
}

template <class Step>
void PerfmonDecorator::_timed(const char* name, Step&& step) {
    timeval start, end;
    gettimeofday(&start, nullptr);
    try {
        step();
    } catch (...) {
        gettimeofday(&end, nullptr);
        _logTimeTaken(name, &start, &end);
        throw;
    }
    gettimeofday(&end, nullptr);
    _logTimeTaken(name, &start, &end);
}

void PerfmonDecorator::enumInstanceNames(const CmpiContext& ctx, const CmpiObjectPath& path,
                                         CmpiCpp::CmpiObjectPathResult& result) {
    _timed("enumInstanceNames", [&] { asInstanceProvider(_inner.get())->enumInstanceNames(ctx, path, result); });
}

void PerfmonDecorator::enumInstances(const CmpiContext& ctx, const CmpiObjectPath& path, const char** properties,
                                     CmpiCpp::CmpiInstanceResult& result) {
    _timed("enumInstances",
           [&] { asInstanceProvider(_inner.get())->enumInstances(ctx, path, properties, result); });
}

void PerfmonDecorator::getInstance(const CmpiContext& ctx, const CmpiObjectPath& path, const char** properties,
                                   CmpiCpp::CmpiInstanceResult& result) {
    _timed("getInstance", [&] { asInstanceProvider(_inner.get())->getInstance(ctx, path, properties, result); });
}

void PerfmonDecorator::createInstance(const CmpiContext& ctx, const CmpiObjectPath& path,
                                      const CmpiCpp::CmpiInstance& instance, CmpiCpp::CmpiObjectPathResult& result) {
    _timed("createInstance",
           [&] { asInstanceProvider(_inner.get())->createInstance(ctx, path, instance, result); });
}

void PerfmonDecorator::modifyInstance(const CmpiContext& ctx, const CmpiObjectPath& path,
                                      const CmpiCpp::CmpiInstance& instance, const char** properties) {
    _timed("modifyInstance",
           [&] { asInstanceProvider(_inner.get())->modifyInstance(ctx, path, instance, properties); });
}

void PerfmonDecorator::deleteInstance(const CmpiContext& ctx, const CmpiObjectPath& path) {
    _timed("deleteInstance", [&] { asInstanceProvider(_inner.get())->deleteInstance(ctx, path); });
}

void PerfmonDecorator::execQuery(const CmpiContext& ctx, const CmpiObjectPath& path, const std::string& query,
                                 const std::string& language, CmpiCpp::CmpiObjectPathResult& result) {
    _timed("execQuery",
           [&] { asInstanceProvider(_inner.get())->execQuery(ctx, path, query, language, result); });
}

const CMPIBroker* PerfmonDecorator::getBroker() { return _broker.toCMPI(); }

int PerfmonDecorator::unloadOK(const CmpiContext& ctx) {
    int answer = 0;
    _timed("unloadOK", [&] {
        if (_inner) answer = _inner->unloadOK(ctx);
    });
    return answer;
}

void PerfmonDecorator::cleanup(const CmpiContext& ctx, bool terminating) {
    _timed("cleanup", [&] {
        if (_inner) _inner->cleanup(ctx, terminating);
    });
}

void PerfmonDecorator::invokeMethod(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& method,
                                    const CmpiCpp::CmpiArgs& in, CmpiCpp::CmpiMethodResult& result) {
    _timed("invokeMethod", [&] { asMethodProvider(_inner.get())->invokeMethod(ctx, path, method, in, result); });
}

void PerfmonDecorator::associators(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& assocClass,
                                   const CmpiName& resultClass, const CmpiName& role, const CmpiName& resultRole,
                                   const char** properties, CmpiCpp::CmpiInstanceResult& result) {
    _timed("associators", [&] {
        asAssociationProvider(_inner.get())
            ->associators(ctx, path, assocClass, resultClass, role, resultRole, properties, result);
    });
}

void PerfmonDecorator::associatorNames(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& assocClass,
                                       const CmpiName& resultClass, const CmpiName& role, const CmpiName& resultRole,
                                       CmpiCpp::CmpiObjectPathResult& result) {
    _timed("associatorNames", [&] {
        asAssociationProvider(_inner.get())
            ->associatorNames(ctx, path, assocClass, resultClass, role, resultRole, result);
    });
}

void PerfmonDecorator::references(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& resultClass,
                                  const CmpiName& role, const char** properties,
                                  CmpiCpp::CmpiInstanceResult& result) {
    _timed("references", [&] {
        asAssociationProvider(_inner.get())->references(ctx, path, resultClass, role, properties, result);
    });
}

void PerfmonDecorator::referenceNames(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& resultClass,
                                      const CmpiName& role, CmpiCpp::CmpiObjectPathResult& result) {
    _timed("referenceNames",
           [&] { asAssociationProvider(_inner.get())->referenceNames(ctx, path, resultClass, role, result); });
}

void PerfmonDecorator::authorizeFilter(const CmpiContext& ctx, const _CMPISelectExp* filter,
                                       const std::string& className, const CmpiObjectPath& path,
                                       const std::string& user) {
    _timed("authorizeFilter",
           [&] { asIndicationProvider(_inner.get())->authorizeFilter(ctx, filter, className, path, user); });
}

void PerfmonDecorator::mustPoll(const CmpiContext& ctx, const _CMPISelectExp* filter, const std::string& className,
                                const CmpiObjectPath& path) {
    _timed("mustPoll", [&] { asIndicationProvider(_inner.get())->mustPoll(ctx, filter, className, path); });
}

void PerfmonDecorator::activateFilter(const CmpiContext& ctx, const _CMPISelectExp* filter,
                                      const std::string& className, const CmpiObjectPath& path, bool last) {
    _timed("activateFilter",
           [&] { asIndicationProvider(_inner.get())->activateFilter(ctx, filter, className, path, last); });
}

void PerfmonDecorator::deactivateFilter(const CmpiContext& ctx, const _CMPISelectExp* filter,
                                        const std::string& className, const CmpiObjectPath& path, bool last) {
    _timed("deactivateFilter",
           [&] { asIndicationProvider(_inner.get())->deactivateFilter(ctx, filter, className, path, last); });
}

void PerfmonDecorator::enableIndications(const CmpiContext& ctx) {
    _timed("enableIndications", [&] { asIndicationProvider(_inner.get())->enableIndications(ctx); });
}

void PerfmonDecorator::disableIndications(const CmpiContext& ctx) {
    _timed("disableIndications", [&] { asIndicationProvider(_inner.get())->disableIndications(ctx); });
}

}  // namespace ORN
