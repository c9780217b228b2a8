/*
 * Gives the element classes their common start: a logger marked with the class name, and a path
 * that already carries namespace, class and host. Derived classes call newPath() and add their own
 * keys.
 */
#include "ServerElement.h"

#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiObjectPath.h>

namespace ORN {

ServerElement::ServerElement(Logger& logger, const std::string& nameSpace, const char* className)
    : _nameSpace(nameSpace), _log(logger), _className(className) {
    // Appended before the first message so that "cxtor()" already carries the class name.
    _log.appendLogSource(":");
    _log.appendLogSource(className);
    _log.info("cxtor()");
}

ServerElement::~ServerElement() { _log.info("dxtor()"); }

CmpiCpp::CmpiName ServerElement::getClassName() { return CmpiCpp::CmpiName(_className); }

CmpiCpp::CmpiObjectPath ServerElement::newPath() const {
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(providerBroker(), _nameSpace, _className);
    path.setHost(ORNUtil::getHostName());
    return path;
}

}  // namespace ORN
