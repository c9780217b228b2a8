// ORN::ClassElement: what the element classes of the providers share. Each keeps its namespace,
// its class name and a logger of its own (a copy of its owner's with ":" and the class name
// appended), which logs "cxtor()" when the element is made and "dxtor()" when it goes, and makes
// new paths and instances of its class. A provider's element base derives from it and adds only
// what its classes have in common besides.
#pragma once

#include "framework/CmpiManagedInstance.h"
#include "logcore/Logger.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

#include <string>

namespace ORN {

class ClassElement : public CmpiManagedInstance {
public:
    ~ClassElement() override;
    CmpiCpp::CmpiName getClassName() override;

protected:
    ClassElement(const Logger& logger, const std::string& nameSpace, const char* className);

    // A path of the class in the namespace, on the local host, without keys.
    CmpiCpp::CmpiObjectPath newPath() const;
    // A new instance on the kept path.
    CmpiCpp::CmpiInstance newInstance();

    const std::string _nameSpace;
    Logger _log;
    const char* const _className;
};

}  // namespace ORN
