#include "CIMIndication.h"

#include "CmpiCpp.h"
#include "hostpath/HostPath.h"
#include "ORNUtil.h"

#include <atomic>

using namespace CmpiCpp;

namespace ORN {

namespace {
// Shared by every indication of every provider in the process; only grows.
std::atomic<int> gIndicationCount{0};
}  // namespace

CIMIndication::CIMIndication(Logger& logger, const std::string& className, const std::string& nameSpace,
                             int perceivedSeverity)
    : _className(className), _nameSpace(nameSpace), _perceivedSeverity(perceivedSeverity), _log(logger) {
    _log.info("CIMIndication cxtor()");
    _id = gIndicationCount.fetch_add(1) + 1;
}

CIMIndication::~CIMIndication() = default;

CmpiObjectPath CIMIndication::getPath() {
    return makeCmpiObjectPath(CmpiBroker(ORNUtil::getBroker()), _nameSpace, _className, ORNUtil::getHostName());
}

void CIMIndication::addProperties(CmpiInstance& instance) {
    _log.info("CIMIndication.addProperties()");
    instance.addProperty("IndicationIdentifier",
                         "ORN:" + _className + ":" + std::to_string(static_cast<unsigned int>(_id)));
    instance.addProperty("PerceivedSeverity", static_cast<CMPIUint16>(_perceivedSeverity));
    instance.addProperty("IndicationTime", makeCmpiDateTime(CmpiBroker(ORNUtil::getBroker()), hostTime()));
}

}  // namespace ORN
