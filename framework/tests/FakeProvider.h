// A provider for the decorator tests: records each call (name and request path), delivers a set
// number of values into the sink it is given, and throws a set status (or another exception)
// when asked. fakeFactory hands out the provider prepared in `nextProvider` and counts its calls.
#pragma once

#include "logcore/Logger.h"
#include "plugins/FwTestModel.h"

#include <CmpiCpp/CmpiProvider.h>
#include <CmpiCpp/CmpiResult.h>
#include <CmpiCpp/CmpiStatus.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Stands in for a real provider beneath a decorator. Apart from getBroker, each provider call
// first goes through record(), which notes the call and then throws if a failure is set, so a
// failing call delivers nothing. Calls with a path or instance sink go on to push `deliveries`
// values built by value(); invokeMethod leaves its output to the methodResults callback. A test
// puts an instance in nextProvider, and fakeFactory passes it, with its ownership, to whoever
// calls the factory. The mutex covers the recorded lists alone, so a test sets the other members
// before it makes calls.
class FakeProvider : public CmpiCpp::CmpiInstanceProvider,
                     public CmpiCpp::CmpiMethodProvider,
                     public CmpiCpp::CmpiAssociationProvider,
                     public CmpiCpp::CmpiIndicationProvider {
public:
    int deliveries = 0;                       // values each call with a sink delivers
    // Tested before failWithRuntimeError, so it wins when both are set. getBroker does not go
    // through record() and does not throw it.
    std::optional<CmpiCpp::CmpiStatus> fail;  // thrown by every call
    // Makes each recorded call throw an exception that is no CmpiStatus, which a handler for
    // statuses does not catch.
    bool failWithRuntimeError = false;
    // Returned unchanged by unloadOK, so a test can also set a number that has no name, such as 3.
    int unloadAnswer = 2;
    const CMPIBroker* broker = nullptr;
    // Receives the caller's sink from invokeMethod and delivers what the test wants. While it is
    // empty, the call succeeds without delivering anything.
    std::function<void(CmpiCpp::CmpiMethodResult&)> methodResults;
    // Shared by all instances and not reset here, so a test compares it with a value read
    // beforehand.
    static inline std::atomic<int> destroyed{0};

    ~FakeProvider() override { ++destroyed; }

    // Returns a copy made under the lock, so the caller can walk the list while other threads
    // still record calls.
    std::vector<std::string> calls() {
        std::lock_guard<std::mutex> lock(_m);
        return _calls;
    }
    // Holds entries for calls that have a path only. After unloadOK, cleanup, enableIndications or
    // disableIndications, its indexes no longer match those of calls(). The private overload with
    // a sink argument delivers values instead.
    std::vector<std::string> paths() {
        std::lock_guard<std::mutex> lock(_m);
        return _paths;
    }

    const CMPIBroker* getBroker() override { return broker; }
    // A set failure is thrown from record(), and then no answer is returned.
    int unloadOK(const CmpiCpp::CmpiContext&) override {
        record("unloadOK");
        return unloadAnswer;
    }
    void cleanup(const CmpiCpp::CmpiContext&, bool) override { record("cleanup"); }

    void enumInstanceNames(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& p,
                           CmpiCpp::CmpiObjectPathResult& r) override {
        record("enumInstanceNames", &p);
        paths(r);
    }
    void enumInstances(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& p, const char**,
                       CmpiCpp::CmpiInstanceResult& r) override {
        record("enumInstances", &p);
        instances(r);
    }
    void getInstance(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& p, const char**,
                     CmpiCpp::CmpiInstanceResult& r) override {
        record("getInstance", &p);
        instances(r);
    }
    void createInstance(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& p, const CmpiCpp::CmpiInstance&,
                        CmpiCpp::CmpiObjectPathResult& r) override {
        record("createInstance", &p);
        paths(r);
    }
    void modifyInstance(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& p, const CmpiCpp::CmpiInstance&,
                        const char**) override {
        record("modifyInstance", &p);
    }
    void deleteInstance(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& p) override {
        record("deleteInstance", &p);
    }
    void execQuery(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& p, const std::string&,
                   const std::string&, CmpiCpp::CmpiObjectPathResult& r) override {
        record("execQuery", &p);
        paths(r);
    }
    void invokeMethod(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& p, const CmpiCpp::CmpiName& m,
                      const CmpiCpp::CmpiArgs&, CmpiCpp::CmpiMethodResult& r) override {
        // The method name becomes part of the recorded call: invoking PostStatus is kept as
        // "invokeMethod PostStatus".
        record("invokeMethod " + m.str(), &p);
        // An empty std::function throws std::bad_function_call when called, hence the test first.
        if (methodResults) methodResults(r);
    }
    void associators(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& p, const CmpiCpp::CmpiName&,
                     const CmpiCpp::CmpiName&, const CmpiCpp::CmpiName&, const CmpiCpp::CmpiName&, const char**,
                     CmpiCpp::CmpiInstanceResult& r) override {
        record("associators", &p);
        instances(r);
    }
    void associatorNames(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& p, const CmpiCpp::CmpiName&,
                         const CmpiCpp::CmpiName&, const CmpiCpp::CmpiName&, const CmpiCpp::CmpiName&,
                         CmpiCpp::CmpiObjectPathResult& r) override {
        record("associatorNames", &p);
        paths(r);
    }
    void references(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& p, const CmpiCpp::CmpiName&,
                    const CmpiCpp::CmpiName&, const char**, CmpiCpp::CmpiInstanceResult& r) override {
        record("references", &p);
        instances(r);
    }
    void referenceNames(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& p, const CmpiCpp::CmpiName&,
                        const CmpiCpp::CmpiName&, CmpiCpp::CmpiObjectPathResult& r) override {
        record("referenceNames", &p);
        paths(r);
    }
    void authorizeFilter(const CmpiCpp::CmpiContext&, const _CMPISelectExp*, const std::string&,
                         const CmpiCpp::CmpiObjectPath& p, const std::string&) override {
        record("authorizeFilter", &p);
    }
    void mustPoll(const CmpiCpp::CmpiContext&, const _CMPISelectExp*, const std::string&,
                  const CmpiCpp::CmpiObjectPath& p) override {
        record("mustPoll", &p);
    }
    void activateFilter(const CmpiCpp::CmpiContext&, const _CMPISelectExp*, const std::string&,
                        const CmpiCpp::CmpiObjectPath& p, bool) override {
        record("activateFilter", &p);
    }
    void deactivateFilter(const CmpiCpp::CmpiContext&, const _CMPISelectExp*, const std::string&,
                          const CmpiCpp::CmpiObjectPath& p, bool) override {
        record("deactivateFilter", &p);
    }
    void enableIndications(const CmpiCpp::CmpiContext&) override { record("enableIndications"); }
    void disableIndications(const CmpiCpp::CmpiContext&) override { record("disableIndications"); }

    // The values delivered: elements 1..n.
    static CmpiCpp::CmpiObjectPath value(int i) { return fwtest::FwObject("ORN_FwElement", "DeviceID", std::to_string(i)).getPath(); }

private:
    // Notes the call first and fails afterwards, so a call that throws still shows up in calls().
    // Calls without a path leave `p` null and add nothing to the path list.
    void record(const std::string& call, const CmpiCpp::CmpiObjectPath* p = nullptr) {
        {
            // The inner block releases the lock before the throws below; both lists change under
            // one lock.
            std::lock_guard<std::mutex> lock(_m);
            _calls.push_back(call);
            if (p) _paths.push_back(text(*p));
        }
        // Throws a copy and leaves `fail` set, so later calls fail too until the test resets it.
        if (fail) throw *fail;
        if (failWithRuntimeError) throw std::runtime_error("not a status");
    }
    // Turns a path into text without letting a status escape. A path whose str() throws is
    // recorded as the status text in angle brackets, so the failure is not mistaken for one the
    // test asked for.
    static std::string text(const CmpiCpp::CmpiObjectPath& p) {
        try {
            return p.str();
        } catch (const CmpiCpp::CmpiStatus& s) {
            return "<" + s.str() + ">";
        }
    }
    // With deliveries = 3 the sink gets elements 1, 2 and 3; with 0 it gets none. An exception
    // from the sink ends the loop and reaches the caller.
    void paths(CmpiCpp::CmpiObjectPathResult& r) {
        for (int i = 1; i <= deliveries; ++i) r.deliver(value(i));
    }
    // Delivers instances made from the same numbered paths as the path overload, so a test can
    // predict both kinds with value(i).
    void instances(CmpiCpp::CmpiInstanceResult& r) {
        for (int i = 1; i <= deliveries; ++i)
            r.deliver(CmpiCpp::makeCmpiInstance(fwtest::broker(), value(i)));
    }

    std::mutex _m;
    std::vector<std::string> _calls, _paths;
};

// A provider with the instance interface only.
class InstanceOnlyProvider : public CmpiCpp::CmpiInstanceProvider {
public:
    const CMPIBroker* getBroker() override { return nullptr; }
};

// What the test factories hand out next, and how often they were called.
inline CmpiCpp::CmpiProvider* nextProvider = nullptr;
// Counts for the whole process and is raised before the hook runs, so a call whose hook throws is
// counted as well.
inline std::atomic<int> factoryCalls{0};
// If it throws, nextProvider has not been taken yet and still holds its provider.
inline std::function<void()> factoryHook;  // runs inside the factory (to throw or wait)

inline CmpiCpp::CmpiProvider* fakeFactory(const CmpiCpp::CmpiBroker&, Logger&) {
    ++factoryCalls;
    if (factoryHook) factoryHook();
    // Empties nextProvider while handing it out, so that two callers cannot own the same object. A
    // second call without a new provider returns null.
    return std::exchange(nextProvider, nullptr);
}
