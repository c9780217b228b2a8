#include "LoggedResults.h"

#include "ORNUtil.h"

#include <CmpiCpp/CmpiData.h>

using CmpiCpp::CmpiName;
using ORN::printable;

std::string ORN::unprintable(Logger& logger, const std::string& reason) {
    logger.warn("a value of this call cannot be printed for its log line: %s", reason.c_str());
    return "<unprintable: " + reason + ">";
}

namespace {

// The log text of a path, an instance or a value.
template <class V>
std::string textOf(Logger& logger, const V& value) {
    return printable(logger, [&] { return value.str(); });
}

}  // namespace

LoggedObjectPathResult::LoggedObjectPathResult(Logger& logger, CmpiCpp::CmpiObjectPathResult& result)
    : _logger(logger), _result(result) {}
LoggedObjectPathResult::~LoggedObjectPathResult() = default;

void LoggedObjectPathResult::deliver(const CmpiCpp::CmpiObjectPath& path) {
    _logger.info("deliver(%s)", textOf(_logger, path).c_str());
    _result.deliver(path);
    ++_count;
}

LoggedInstanceResult::LoggedInstanceResult(Logger& logger, CmpiCpp::CmpiInstanceResult& result)
    : _logger(logger), _result(result) {}
LoggedInstanceResult::~LoggedInstanceResult() = default;

void LoggedInstanceResult::deliver(const CmpiCpp::CmpiInstance& instance) {
    _logger.info("deliver(%s)", textOf(_logger, instance).c_str());
    _result.deliver(instance);
    ++_count;
}

LoggedMethodResult::LoggedMethodResult(Logger& logger, CmpiCpp::CmpiMethodResult& result)
    : _logger(logger), _result(result) {}
LoggedMethodResult::~LoggedMethodResult() = default;

template <class V>
void LoggedMethodResult::_pass(const CmpiName* name, const std::string& type, const std::string& text,
                               const V& value) {
    if (name) {
        std::string safe = ORN::ORNUtil::logSafeArgValue(name->str(), text);
        _logger.info("deliver(%s=[%s]%s)", name->c_str(), type.c_str(), safe.c_str());
        _result.deliver(*name, value);
    } else {
        std::string safe = ORN::ORNUtil::logSafeArgValue("", text);
        _logger.info("deliver([%s]%s)", type.c_str(), safe.c_str());
        _result.deliver(value);
    }
    ++_count;
}

namespace {

std::string dataType(const CmpiCpp::CmpiData& value) {
    return CmpiCpp::CmpiData::typeToString(value.getType()) + (value.isArray() ? " array" : "");
}
std::string text(const char* value) { return value ? value : ""; }
// printf's "%f", as the double and widened float forms print.
std::string real(double value) { return std::to_string(value); }

}  // namespace

void LoggedMethodResult::deliver(const CmpiCpp::CmpiData& v) { _pass(nullptr, dataType(v), textOf(_logger, v), v); }
void LoggedMethodResult::deliver(unsigned char v) { _pass(nullptr, "uint8", std::to_string(unsigned(v)), v); }
void LoggedMethodResult::deliver(signed char v) { _pass(nullptr, "sint8", std::to_string(int(v)), v); }
void LoggedMethodResult::deliver(unsigned short v) { _pass(nullptr, "uint16", std::to_string(unsigned(v)), v); }
void LoggedMethodResult::deliver(short v) { _pass(nullptr, "sint16", std::to_string(int(v)), v); }
void LoggedMethodResult::deliver(unsigned int v) { _pass(nullptr, "uint32", std::to_string(v), v); }
void LoggedMethodResult::deliver(int v) { _pass(nullptr, "sint32", std::to_string(v), v); }
void LoggedMethodResult::deliver(unsigned long long v) { _pass(nullptr, "uint64", std::to_string(v), v); }
void LoggedMethodResult::deliver(long long v) { _pass(nullptr, "sint64", std::to_string(v), v); }
void LoggedMethodResult::deliver(float v) { _pass(nullptr, "real32", real(v), v); }
void LoggedMethodResult::deliver(double v) { _pass(nullptr, "real64", real(v), v); }
void LoggedMethodResult::deliver(bool v) { _pass(nullptr, "bool", std::to_string(int(v)), v); }
void LoggedMethodResult::deliver(const char* v) { _pass(nullptr, "char*", text(v), v); }
void LoggedMethodResult::deliver(const std::string& v) { _pass(nullptr, "string", v, v); }
void LoggedMethodResult::deliver(const CmpiCpp::CmpiObjectPath& v) { _pass(nullptr, "obj", textOf(_logger, v), v); }

void LoggedMethodResult::deliver(const CmpiName& n, const CmpiCpp::CmpiData& v) {
    _pass(&n, dataType(v), textOf(_logger, v), v);
}
void LoggedMethodResult::deliver(const CmpiName& n, unsigned char v) { _pass(&n, "uint8", std::to_string(unsigned(v)), v); }
void LoggedMethodResult::deliver(const CmpiName& n, signed char v) { _pass(&n, "sint8", std::to_string(int(v)), v); }
void LoggedMethodResult::deliver(const CmpiName& n, unsigned short v) { _pass(&n, "uint16", std::to_string(unsigned(v)), v); }
void LoggedMethodResult::deliver(const CmpiName& n, short v) { _pass(&n, "sint16", std::to_string(int(v)), v); }
void LoggedMethodResult::deliver(const CmpiName& n, unsigned int v) { _pass(&n, "uint32", std::to_string(v), v); }
void LoggedMethodResult::deliver(const CmpiName& n, int v) { _pass(&n, "sint32", std::to_string(v), v); }
void LoggedMethodResult::deliver(const CmpiName& n, unsigned long long v) { _pass(&n, "uint64", std::to_string(v), v); }
void LoggedMethodResult::deliver(const CmpiName& n, long long v) { _pass(&n, "sint64", std::to_string(v), v); }
void LoggedMethodResult::deliver(const CmpiName& n, float v) { _pass(&n, "real32", real(v), v); }
void LoggedMethodResult::deliver(const CmpiName& n, double v) { _pass(&n, "real64", real(v), v); }
void LoggedMethodResult::deliver(const CmpiName& n, bool v) { _pass(&n, "bool", std::to_string(int(v)), v); }
void LoggedMethodResult::deliver(const CmpiName& n, const char* v) { _pass(&n, "char*", text(v), v); }
void LoggedMethodResult::deliver(const CmpiName& n, const std::string& v) { _pass(&n, "string", v, v); }
void LoggedMethodResult::deliver(const CmpiName& n, const CmpiCpp::CmpiObjectPath& v) {
    _pass(&n, "obj", textOf(_logger, v), v);
}
