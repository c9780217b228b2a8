#include "AutoStart.h"

#include "CimValues.h"
#include "ORNUtil.h"

#include <CmpiCpp/CmpiBroker.h>

namespace ORN {

AutoStartInstance::AutoStartInstance(Logger& logger, const std::string& nameSpace, const char* className,
                                     const char* providerName, uint16_t pollInterval, uint16_t pollStagger)
    : _nameSpace(nameSpace),
      _logger(classLogger(logger, className)),
      _className(className),
      _providerName(providerName),
      _pollInterval(pollInterval),
      _pollStagger(pollStagger) {
    _logger.info("cxtor()");
    _startedHostName = ORNUtil::getHostName();
}

AutoStartInstance::~AutoStartInstance() { _logger.info("dxtor()"); }

CmpiCpp::CmpiObjectPath AutoStartInstance::getPath() {
    CmpiCpp::CmpiObjectPath path =
        CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(ORNUtil::getBroker()), _nameSpace, _className);
    path.setHost(ORNUtil::getHostName());
    path.addKey("ProviderName", std::string(_providerName));
    return path;
}

CmpiCpp::CmpiInstance AutoStartInstance::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(ORNUtil::getBroker()), getPath());
    instance.addProperty("ProviderName", std::string(_providerName));
    instance.addProperty("WorkerMethodNameSpace", _nameSpace);
    instance.addProperty("WorkerPollInterval", static_cast<CMPIUint16>(_pollInterval));
    instance.addProperty("WorkerPollIntervalStagger", static_cast<CMPIUint16>(_pollStagger));
    instance.addProperty("ProviderStartedHostname", _startedHostName);
    return instance;
}

CmpiCpp::CmpiName AutoStartInstance::getClassName() { return CmpiCpp::CmpiName(_className); }

}  // namespace ORN
