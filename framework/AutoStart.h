// The AutoStart instance every provider publishes, from which the object manager's autostart
// service learns how to drive the provider's periodic work: key "ProviderName", and the worker
// namespace, poll interval and stagger. Each provider names its class once:
//
//   namespace ORN { using ORN_AutoStartFan = AutoStart<"ORN_AutoStartFan", "ORNFan", 30, 4>; }
#pragma once

#include "CmpiManagedInstance.h"
#include "FixedString.h"
#include "logcore/Logger.h"

#include <cstdint>
#include <string>

namespace ORN {

class AutoStartInstance : public CmpiManagedInstance {
public:
    // Logs "cxtor()" through a copy of `logger` with ":" and the class name appended, and keeps
    // the host name of this moment as "ProviderStartedHostname".
    AutoStartInstance(Logger& logger, const std::string& nameSpace, const char* className, const char* providerName,
                      uint16_t pollInterval, uint16_t pollStagger);
    ~AutoStartInstance() override;

    // nameSpace:className with the current host name and the key ProviderName.
    CmpiCpp::CmpiObjectPath getPath() override;
    // ProviderName, WorkerMethodNameSpace, WorkerPollInterval (uint16),
    // WorkerPollIntervalStagger (uint16), ProviderStartedHostname, in that order.
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    Logger _logger;
    std::string _startedHostName;
    const char* _className;
    const char* _providerName;
    uint16_t _pollInterval;
    uint16_t _pollStagger;
};

template <FixedString ClassName, FixedString ProviderName, uint16_t PollInterval, uint16_t PollStagger>
class AutoStart : public AutoStartInstance {
public:
    static constexpr const char* className = ClassName.text;
    static constexpr const char* providerName = ProviderName.text;
    static constexpr uint16_t pollInterval = PollInterval;
    static constexpr uint16_t pollStagger = PollStagger;

    AutoStart(Logger& logger, const std::string& nameSpace)
        : AutoStartInstance(logger, nameSpace, className, providerName, PollInterval, PollStagger) {}
};

}  // namespace ORN
