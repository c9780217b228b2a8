#include "LoggedProvider.h"

#include "LoggedResults.h"
#include "ORNUtil.h"

#include <CmpiCpp/CmpiArgs.h>
#include <CmpiCpp/CmpiStatus.h>

#include <string>

using CmpiCpp::CmpiContext;
using CmpiCpp::CmpiName;
using CmpiCpp::CmpiObjectPath;
using CmpiCpp::CmpiStatus;

namespace ORN {

namespace {

// One request from the object manager: the host name is read once for all of it, and its log
// lines are written out when it ends, however it ends.
class RequestScope {
public:
    RequestScope() = default;
    ~RequestScope() { Logger::flush(); }
    RequestScope(const RequestScope&) = delete;
    RequestScope& operator=(const RequestScope&) = delete;

private:
    HostNameScope _host;
};

// The path's text for a log line; never throws (see printable).
std::string text(Logger& logger, const CmpiObjectPath& path) {
    return printable(logger, [&] { return path.str(); });
}

}  // namespace

LoggedProvider::LoggedProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger, ProviderFactory factory)
    : _logger(logger) {
    RequestScope request;
    _logger.info("provider cxtor()");
    try {
        _inner.reset(factory(broker, logger));
    } catch (const CmpiStatus& status) {
        _logger.info("provider cxtor exception: %s", status.str().c_str());
        throw;
    }
    _logger.info("returned from provider cxtor()");
}

LoggedProvider::~LoggedProvider() {
    RequestScope request;
    _logger.info("provider dxtor()");
    _inner.reset();
    _logger.info("returned from provider dxtor()");
}

template <class Call>
void LoggedProvider::_guarded(const char* label, Call&& call) {
    try {
        call();
    } catch (const CmpiStatus& status) {
        _logger.info("%s exception: %s", label, status.str().c_str());
        throw;
    }
}

template <class Sink, class Call>
void LoggedProvider::_counted(const char* op, const char* label, Sink& sink, Call&& call) {
    RequestScope request;
    _guarded(label, [&] { call(sink); });
    _logger.info("returned %d object%s from %s", sink.size(), sink.size() == 1 ? "" : "s", op);
}

template <class Call>
void LoggedProvider::_plain(const char* op, Call&& call) {
    RequestScope request;
    _guarded(op, call);
    _logger.info("returned from %s", op);
}

void LoggedProvider::enumInstanceNames(const CmpiContext& ctx, const CmpiObjectPath& path,
                                       CmpiCpp::CmpiObjectPathResult& result) {
    _logger.info("enumInstanceNames(%s)", text(_logger, path).c_str());
    LoggedObjectPathResult sink(_logger, result);
    _counted("enumInstanceNames()", "enumInstanceNames()", sink, [&](auto& s) {
        asInstanceProvider(_inner.get())->enumInstanceNames(ctx, path, s);
    });
}

void LoggedProvider::enumInstances(const CmpiContext& ctx, const CmpiObjectPath& path, const char** properties,
                                   CmpiCpp::CmpiInstanceResult& result) {
    _logger.info("enumInstances(%s)", text(_logger, path).c_str());
    LoggedInstanceResult sink(_logger, result);
    _counted("enumInstances()", "enumInstance()", sink, [&](auto& s) {
        asInstanceProvider(_inner.get())->enumInstances(ctx, path, properties, s);
    });
}

void LoggedProvider::getInstance(const CmpiContext& ctx, const CmpiObjectPath& path, const char** properties,
                                 CmpiCpp::CmpiInstanceResult& result) {
    _logger.info("getInstance(%s)", text(_logger, path).c_str());
    LoggedInstanceResult sink(_logger, result);
    _counted("getInstance()", "getInstance()", sink, [&](auto& s) {
        asInstanceProvider(_inner.get())->getInstance(ctx, path, properties, s);
    });
}

void LoggedProvider::createInstance(const CmpiContext& ctx, const CmpiObjectPath& path,
                                    const CmpiCpp::CmpiInstance& instance, CmpiCpp::CmpiObjectPathResult& result) {
    _logger.info("createInstance(%s)", text(_logger, path).c_str());
    LoggedObjectPathResult sink(_logger, result);
    _counted("createInstance()", "createInstance()", sink, [&](auto& s) {
        asInstanceProvider(_inner.get())->createInstance(ctx, path, instance, s);
    });
}

void LoggedProvider::modifyInstance(const CmpiContext& ctx, const CmpiObjectPath& path,
                                    const CmpiCpp::CmpiInstance& instance, const char** properties) {
    _logger.info("modifyInstance(%s)", text(_logger, path).c_str());
    _plain("modifyInstance()",
           [&] { asInstanceProvider(_inner.get())->modifyInstance(ctx, path, instance, properties); });
}

void LoggedProvider::deleteInstance(const CmpiContext& ctx, const CmpiObjectPath& path) {
    _logger.info("deleteInstance(%s)", text(_logger, path).c_str());
    _plain("deleteInstance()", [&] { asInstanceProvider(_inner.get())->deleteInstance(ctx, path); });
}

void LoggedProvider::execQuery(const CmpiContext& ctx, const CmpiObjectPath& path, const std::string& query,
                               const std::string& language, CmpiCpp::CmpiObjectPathResult& result) {
    _logger.info("execQuery(%s)", text(_logger, path).c_str());
    LoggedObjectPathResult sink(_logger, result);
    _counted("execQuery()", "execQuery()", sink, [&](auto& s) {
        asInstanceProvider(_inner.get())->execQuery(ctx, path, query, language, s);
    });
}

const CMPIBroker* LoggedProvider::getBroker() { return _inner ? _inner->getBroker() : ORNUtil::getBroker(); }

int LoggedProvider::unloadOK(const CmpiContext& ctx) {
    RequestScope request;
    _logger.info("unloadOK()");
    // Nothing is held without an inner provider, so nothing stands in the way of unloading.
    int answer = 0;
    _guarded("unloadOK()", [&] {
        if (_inner) answer = _inner->unloadOK(ctx);
    });
    static const char* const names[] = {"okToUnload", "doNotUnloadNow", "neverUnload"};
    _logger.info("returned from unloadOK, %s", answer >= 0 && answer <= 2 ? names[answer] : "");
    return answer;
}

void LoggedProvider::cleanup(const CmpiContext& ctx, bool terminating) {
    _logger.info("cleanup(terminating=%d)", terminating ? 1 : 0);
    _plain("cleanup()", [&] {
        if (_inner) _inner->cleanup(ctx, terminating);
    });
}

void LoggedProvider::invokeMethod(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& method,
                                  const CmpiCpp::CmpiArgs& in, CmpiCpp::CmpiMethodResult& result) {
    // The line names the first arguments only, so a call with very many costs no more per argument.
    constexpr unsigned int kLoggedArgs = 32;
    std::string line = "invokeMethod(path=" + text(_logger, path) + ", methodName=\"" + method.str() + '"';
    // The arguments as one piece: what cannot be read stands in for all of them.
    const std::string args = printable(_logger, [&] {
        std::string a;
        const unsigned int count = in.getArgCount();
        for (unsigned int i = 0; i < count && i < kLoggedArgs; ++i) {
            auto [name, value] = in.getArgAt(i);
            if (i) a += ", ";
            a += name.str();
            a += '=';
            a += ORNUtil::logSafeArgValue(name.str(), value.str());
        }
        if (count > kLoggedArgs) a += ", ... " + std::to_string(count - kLoggedArgs) + " more";
        return a;
    });
    if (!args.empty()) line += ", " + args;
    line += ')';
    _logger.info("%s", line.c_str());
    LoggedMethodResult sink(_logger, result);
    _plain("invokeMethod()", [&] { asMethodProvider(_inner.get())->invokeMethod(ctx, path, method, in, sink); });
}

void LoggedProvider::associators(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& assocClass,
                                 const CmpiName& resultClass, const CmpiName& role, const CmpiName& resultRole,
                                 const char** properties, CmpiCpp::CmpiInstanceResult& result) {
    _logger.info("associators(path=%s, assocClass=%s, resultClass=%s, role=%s, resultRole=%s)",
                 text(_logger, path).c_str(), assocClass.c_str(), resultClass.c_str(), role.c_str(),
                 resultRole.c_str());
    LoggedInstanceResult sink(_logger, result);
    _counted("associators()", "associators()", sink, [&](auto& s) {
        asAssociationProvider(_inner.get())
            ->associators(ctx, path, assocClass, resultClass, role, resultRole, properties, s);
    });
}

void LoggedProvider::associatorNames(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& assocClass,
                                     const CmpiName& resultClass, const CmpiName& role, const CmpiName& resultRole,
                                     CmpiCpp::CmpiObjectPathResult& result) {
    _logger.info("associatorNames(path=%s, assocClass=%s, resultClass=%s, role=%s, resultRole=%s)",
                 text(_logger, path).c_str(), assocClass.c_str(), resultClass.c_str(), role.c_str(),
                 resultRole.c_str());
    LoggedObjectPathResult sink(_logger, result);
    _counted("associatorNames()", "associatorNames()", sink, [&](auto& s) {
        asAssociationProvider(_inner.get())->associatorNames(ctx, path, assocClass, resultClass, role, resultRole, s);
    });
}

void LoggedProvider::references(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& resultClass,
                                const CmpiName& role, const char** properties, CmpiCpp::CmpiInstanceResult& result) {
    _logger.info("references(path=%s, resultClass=%s, role=%s)", text(_logger, path).c_str(), resultClass.c_str(),
                 role.c_str());
    LoggedInstanceResult sink(_logger, result);
    _counted("references()", "references()", sink, [&](auto& s) {
        asAssociationProvider(_inner.get())->references(ctx, path, resultClass, role, properties, s);
    });
}

void LoggedProvider::referenceNames(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& resultClass,
                                    const CmpiName& role, CmpiCpp::CmpiObjectPathResult& result) {
    _logger.info("referenceNames(path=%s, resultClass=%s, role=%s)", text(_logger, path).c_str(), resultClass.c_str(),
                 role.c_str());
    LoggedObjectPathResult sink(_logger, result);
    _counted("referenceNames()", "referenceNames()", sink, [&](auto& s) {
        asAssociationProvider(_inner.get())->referenceNames(ctx, path, resultClass, role, s);
    });
}

void LoggedProvider::authorizeFilter(const CmpiContext& ctx, const _CMPISelectExp* filter,
                                     const std::string& className, const CmpiObjectPath& path,
                                     const std::string& user) {
    _logger.info("authorizeFilter(classname=\"%s\", path=%s, user=%s)", className.c_str(), text(_logger, path).c_str(),
                 user.c_str());
    _plain("authorizeFilter()",
           [&] { asIndicationProvider(_inner.get())->authorizeFilter(ctx, filter, className, path, user); });
}

void LoggedProvider::mustPoll(const CmpiContext& ctx, const _CMPISelectExp* filter, const std::string& className,
                              const CmpiObjectPath& path) {
    _logger.info("mustPoll(classname=\"%s\", path=%s)", className.c_str(), text(_logger, path).c_str());
    _plain("mustPoll()", [&] { asIndicationProvider(_inner.get())->mustPoll(ctx, filter, className, path); });
}

void LoggedProvider::activateFilter(const CmpiContext& ctx, const _CMPISelectExp* filter, const std::string& className,
                                    const CmpiObjectPath& path, bool last) {
    _logger.info("activateFilter(classname=\"%s\", path=%s, last=%d)", className.c_str(), text(_logger, path).c_str(),
                 last ? 1 : 0);
    _plain("activateFilter()",
           [&] { asIndicationProvider(_inner.get())->activateFilter(ctx, filter, className, path, last); });
}

void LoggedProvider::deactivateFilter(const CmpiContext& ctx, const _CMPISelectExp* filter,
                                      const std::string& className, const CmpiObjectPath& path, bool last) {
    _logger.info("deactivateFilter(classname=\"%s\", path=%s, last=%d)", className.c_str(), text(_logger, path).c_str(),
                 last ? 1 : 0);
    _plain("deactivateFilter()",
           [&] { asIndicationProvider(_inner.get())->deactivateFilter(ctx, filter, className, path, last); });
}

void LoggedProvider::enableIndications(const CmpiContext& ctx) {
    _logger.info("enableIndications()");
    _plain("enableIndications()", [&] { asIndicationProvider(_inner.get())->enableIndications(ctx); });
}

void LoggedProvider::disableIndications(const CmpiContext& ctx) {
    _logger.info("disableIndications()");
    _plain("disableIndications()", [&] { asIndicationProvider(_inner.get())->disableIndications(ctx); });
}

}  // namespace ORN
