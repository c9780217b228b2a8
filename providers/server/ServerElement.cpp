#include "ServerElement.h"

#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiObjectPath.h>

namespace ORN {

ServerElement::ServerElement(Logger& logger, const std::string& nameSpace, const char* className)
    : _nameSpace(nameSpace), _log(logger), _className(className) {
    _log.appendLogSource(":");
    _log.appendLogSource(className);
    _log.info("cxtor()");
}

ServerElement::~ServerElement() { _log.info("dxtor()"); }

CmpiCpp::CmpiName ServerElement::getClassName() { return CmpiCpp::CmpiName(_className); }

CmpiCpp::CmpiObjectPath ServerElement::newPath() const {
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(serverBroker(), _nameSpace, _className);
    path.setHost(ORNUtil::getHostName());
    return path;
}

CmpiCpp::CmpiBroker serverBroker() { return CmpiCpp::CmpiBroker(ORNUtil::getBroker()); }

CmpiCpp::CmpiArray uint16Array(std::initializer_list<uint16_t> values) {
    CmpiCpp::CmpiArray array =
        CmpiCpp::makeCmpiArray(serverBroker(), static_cast<unsigned>(values.size()), CMPI_uint16);
    unsigned i = 0;
    for (uint16_t v : values) array.setElementAt(i++, static_cast<CMPIUint16>(v));
    return array;
}

CmpiCpp::CmpiArray stringArray(const std::vector<std::string>& values) {
    CmpiCpp::CmpiArray array =
        CmpiCpp::makeCmpiArray(serverBroker(), static_cast<unsigned>(values.size()), CMPI_string);
    unsigned i = 0;
    for (const std::string& v : values) array.setElementAt(i++, v);
    return array;
}

}  // namespace ORN
