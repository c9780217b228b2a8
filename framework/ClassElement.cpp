/*
 * Gives an element its logger, its keyless starting path and new instances on its complete path.
 */
#include "ClassElement.h"

#include "CimArrays.h"
#include "CimValues.h"

namespace ORN {

// Keeps the className pointer itself, so the text must outlive the element, as a string literal
// does.
ClassElement::ClassElement(const Logger& logger, const std::string& nameSpace, const char* className)
    : _nameSpace(nameSpace), _log(classLogger(logger, className)), _className(className) {
    _log.info("cxtor()");
}

ClassElement::~ClassElement() { _log.info("dxtor()"); }

CmpiCpp::CmpiName ClassElement::getClassName() { return CmpiCpp::CmpiName(_className); }

CmpiCpp::CmpiObjectPath ClassElement::newPath() const { return classPath(_nameSpace, _className); }

// path() runs getPath() under the path mutex, so getPath() must start from newPath() and never
// come through here.
CmpiCpp::CmpiInstance ClassElement::newInstance() { return CmpiCpp::makeCmpiInstance(providerBroker(), path()); }

}  // namespace ORN
