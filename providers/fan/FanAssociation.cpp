#include "FanAssociation.h"

#include "FanElement.h"
#include "ORNUtil.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

FanAssociation::End FanAssociation::element(const char* key, CmpiManagedInstance* element) {
    return End{key, element, CmpiCpp::CmpiObjectPath()};
}

FanAssociation::End FanAssociation::foreign(const char* key, const CmpiCpp::CmpiObjectPath& path) {
    return End{key, nullptr, path};
}

FanAssociation::FanAssociation(Logger& logger, const std::string& nameSpace, const char* className, End first,
                               End second)
    : _nameSpace(nameSpace), _log(logger), _className(className), _first(std::move(first)), _second(std::move(second)) {
    _log.appendLogSource(":");
    _log.appendLogSource(className);
    _log.info("cxtor()");
}

// The element ends may be gone already (the collection deletes in insertion order): never touch them here.
FanAssociation::~FanAssociation() { _log.info("dxtor()"); }

CmpiCpp::CmpiName FanAssociation::getClassName() { return CmpiCpp::CmpiName(_className); }

CmpiCpp::CmpiObjectPath FanAssociation::endPath(const End& end) {
    return end.element ? end.element->getPath() : end.path;
}

CmpiCpp::CmpiObjectPath FanAssociation::getPath() {
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(fanBroker(), _nameSpace, _className);
    path.setHost(ORNUtil::getHostName());
    path.addKey(_first.key, endPath(_first));
    path.addKey(_second.key, endPath(_second));
    return path;
}

CmpiCpp::CmpiInstance FanAssociation::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(fanBroker(), getPath());
    instance.addProperty(_first.key, endPath(_first));
    instance.addProperty(_second.key, endPath(_second));
    return instance;
}

CmpiCpp::CmpiObjectPath FanAssociation::getAssociatedPath(const CmpiCpp::CmpiObjectPath& path) {
    if (path == endPath(_first)) return endPath(_second);
    if (path == endPath(_second)) return endPath(_first);
    return CmpiCpp::makeCmpiObjectPath(fanBroker());
}

bool FanAssociation::endsVisible() const {
    return (!_first.element || _first.element->visible()) && (!_second.element || _second.element->visible());
}

}  // namespace ORN
