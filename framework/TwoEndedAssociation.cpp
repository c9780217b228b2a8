#include "TwoEndedAssociation.h"

#include "ORNUtil.h"

#include <CmpiCpp/CmpiBroker.h>

namespace ORN {

namespace {
CmpiCpp::CmpiBroker broker() { return CmpiCpp::CmpiBroker(ORNUtil::getBroker()); }
}  // namespace

TwoEndedAssociation::TwoEndedAssociation(Logger& logger, std::string nameSpace, std::string className, End first,
                                         End second)
    : _logger(logger),
      _nameSpace(std::move(nameSpace)),
      _className(std::move(className)),
      _first(std::move(first)),
      _second(std::move(second)) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(_className);
    _logger.info("cxtor()");
}

TwoEndedAssociation::~TwoEndedAssociation() { _logger.info("dxtor()"); }

CmpiCpp::CmpiObjectPath TwoEndedAssociation::endPath(const End& end) {
    return end.object ? end.object->getPath() : end.path;
}

CmpiCpp::CmpiObjectPath TwoEndedAssociation::getPath() {
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(broker(), _nameSpace, _className);
    path.setHost(ORNUtil::getHostName());
    path.addKey(_first.role, endPath(_first));
    path.addKey(_second.role, endPath(_second));
    return path;
}

CmpiCpp::CmpiInstance TwoEndedAssociation::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker(), getPath());
    instance.addProperty(_first.role, endPath(_first));
    instance.addProperty(_second.role, endPath(_second));
    addProperties(instance);
    return instance;
}

void TwoEndedAssociation::addProperties(CmpiCpp::CmpiInstance&) {}

CmpiCpp::CmpiName TwoEndedAssociation::getClassName() { return CmpiCpp::CmpiName(_className); }

CmpiCpp::CmpiObjectPath TwoEndedAssociation::getAssociatedPath(const CmpiCpp::CmpiObjectPath& path) {
    CmpiCpp::CmpiObjectPath first = endPath(_first);
    if (path == first) return endPath(_second);
    CmpiCpp::CmpiObjectPath second = endPath(_second);
    if (path == second) return first;
    return CmpiCpp::makeCmpiObjectPath(broker());
}

}  // namespace ORN
