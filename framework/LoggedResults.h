// Result sinks of the logging decorator: each logs every value it is given, hands it on to the
// caller's sink and counts it once the caller's sink has taken it. One lives for one call.
#pragma once

#include "logcore/Logger.h"

#include <CmpiCpp/CmpiResult.h>
#include <CmpiCpp/CmpiStatus.h>

#include <exception>
#include <string>

namespace ORN {

// What a log line shows where a text could not be made, with the reason logged as a warning.
std::string unprintable(Logger& logger, const std::string& reason);

// The text `make` gives, for a log line. A read the object manager refuses while it is made (a
// key it counts but cannot give, say) is logged and shown as "<unprintable: ...>": describing a
// call never fails it.
template <class Make>
std::string printable(Logger& logger, Make&& make) {
    try {
        return make();
    } catch (const CmpiCpp::CmpiStatus& status) {
        return unprintable(logger, status.str());
    } catch (const std::exception& e) {
        return unprintable(logger, e.what());
    }
}

}  // namespace ORN

class LoggedObjectPathResult : public CmpiCpp::CmpiObjectPathResult {
public:
    LoggedObjectPathResult(Logger& logger, CmpiCpp::CmpiObjectPathResult& result);
    ~LoggedObjectPathResult() override;

    void deliver(const CmpiCpp::CmpiObjectPath& path) override;
    int size() const { return _count; }

private:
    Logger _logger;
    CmpiCpp::CmpiObjectPathResult& _result;
    int _count = 0;
};

class LoggedInstanceResult : public CmpiCpp::CmpiInstanceResult {
public:
    LoggedInstanceResult(Logger& logger, CmpiCpp::CmpiInstanceResult& result);
    ~LoggedInstanceResult() override;

    void deliver(const CmpiCpp::CmpiInstance& instance) override;
    int size() const { return _count; }

private:
    Logger _logger;
    CmpiCpp::CmpiInstanceResult& _result;
    int _count = 0;
};

// Values of output arguments whose names suggest a secret, and the user part of URIs, are
// masked in the log lines; the caller's sink gets every value unchanged.
class LoggedMethodResult : public CmpiCpp::CmpiMethodResult {
public:
    LoggedMethodResult(Logger& logger, CmpiCpp::CmpiMethodResult& result);
    ~LoggedMethodResult() override;

    using CmpiCpp::CmpiMethodResult::deliver;
    void deliver(const CmpiCpp::CmpiData& value) override;
    void deliver(unsigned char value) override;
    void deliver(signed char value) override;
    void deliver(unsigned short value) override;
    void deliver(short value) override;
    void deliver(unsigned int value) override;
    void deliver(int value) override;
    void deliver(unsigned long long value) override;
    void deliver(long long value) override;
    void deliver(float value) override;
    void deliver(double value) override;
    void deliver(bool value) override;
    void deliver(const char* value) override;
    void deliver(const std::string& value) override;
    void deliver(const CmpiCpp::CmpiObjectPath& value) override;

    void deliver(const CmpiCpp::CmpiName& name, const CmpiCpp::CmpiData& value) override;
    void deliver(const CmpiCpp::CmpiName& name, unsigned char value) override;
    void deliver(const CmpiCpp::CmpiName& name, signed char value) override;
    void deliver(const CmpiCpp::CmpiName& name, unsigned short value) override;
    void deliver(const CmpiCpp::CmpiName& name, short value) override;
    void deliver(const CmpiCpp::CmpiName& name, unsigned int value) override;
    void deliver(const CmpiCpp::CmpiName& name, int value) override;
    void deliver(const CmpiCpp::CmpiName& name, unsigned long long value) override;
    void deliver(const CmpiCpp::CmpiName& name, long long value) override;
    void deliver(const CmpiCpp::CmpiName& name, float value) override;
    void deliver(const CmpiCpp::CmpiName& name, double value) override;
    void deliver(const CmpiCpp::CmpiName& name, bool value) override;
    void deliver(const CmpiCpp::CmpiName& name, const char* value) override;
    void deliver(const CmpiCpp::CmpiName& name, const std::string& value) override;
    void deliver(const CmpiCpp::CmpiName& name, const CmpiCpp::CmpiObjectPath& value) override;

    int size() const { return _count; }

private:
    // Logs "deliver([type]value)", or "deliver(name=[type]value)" for a named value, then passes
    // the value on and counts it.
    template <class V>
    void _pass(const CmpiCpp::CmpiName* name, const std::string& type, const std::string& text, const V& value);

    Logger _logger;
    CmpiCpp::CmpiMethodResult& _result;
    int _count = 0;
};
