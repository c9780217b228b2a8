#include "AssociationBase.h"

#include "CimValues.h"
#include "ORNUtil.h"

#include <CmpiCpp/CmpiBroker.h>

namespace ORN {

namespace {
CmpiCpp::CmpiBroker broker() { return CmpiCpp::CmpiBroker(ORNUtil::getBroker()); }
}  // namespace

AssociationCore::AssociationCore(Logger& logger, std::string nameSpace, std::string className,
                                 std::vector<AssociationEnd> ends)
    : _logger(classLogger(logger, className)),
      _nameSpace(std::move(nameSpace)),
      _className(std::move(className)),
      _ends(std::move(ends)) {
    _logger.info("cxtor()");
}

AssociationCore::~AssociationCore() { _logger.info("dxtor()"); }

CmpiCpp::CmpiObjectPath AssociationCore::path() const {
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(broker(), _nameSpace, _className);
    path.setHost(ORNUtil::getHostName());
    for (const AssociationEnd& end : _ends) path.addKey(end.role, end.currentPath());
    return path;
}

CmpiCpp::CmpiInstance AssociationCore::references(const CmpiCpp::CmpiObjectPath& path) const {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker(), path);
    for (const AssociationEnd& end : _ends) instance.addProperty(end.role, end.currentPath());
    return instance;
}

bool AssociationCore::endsShown() const {
    for (const AssociationEnd& end : _ends)
        if (!end.shown()) return false;
    return true;
}

std::vector<CmpiCpp::CmpiObjectPath> AssociationCore::othersOf(const CmpiCpp::CmpiObjectPath& path) const {
    std::vector<CmpiCpp::CmpiObjectPath> paths;
    paths.reserve(_ends.size());
    for (const AssociationEnd& end : _ends) paths.push_back(end.currentPath());
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!paths[i].sameInstance(path)) continue;
        paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(i));
        return paths;
    }
    return {};
}

TwoEndedAssociation::TwoEndedAssociation(Logger& logger, std::string nameSpace, std::string className, End first,
                                         End second)
    : EndedAssociation(logger, std::move(nameSpace), std::move(className), {std::move(first), std::move(second)}) {}

CmpiCpp::CmpiObjectPath TwoEndedAssociation::getAssociatedPath(const CmpiCpp::CmpiObjectPath& path) {
    // The second end's path is built only when the first does not match.
    CmpiCpp::CmpiObjectPath a = first().currentPath();
    if (path.sameInstance(a)) return second().currentPath();
    if (path.sameInstance(second().currentPath())) return a;
    return CmpiCpp::makeCmpiObjectPath(broker());
}

MultiEndedAssociation::MultiEndedAssociation(Logger& logger, std::string nameSpace, std::string className,
                                             std::vector<End> ends)
    : EndedAssociation(logger, std::move(nameSpace), std::move(className), std::move(ends)) {}

std::vector<CmpiCpp::CmpiObjectPath> MultiEndedAssociation::getAssociatedPaths(const CmpiCpp::CmpiObjectPath& path) {
    return core().othersOf(path);
}

}  // namespace ORN
