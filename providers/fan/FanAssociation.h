// The shape every fan association shares: two ends, each either an element of the provider's own
// collection (held by a plain pointer; the collection owns it and never removes it) or the path
// of an element another provider serves (the computer system, the chassis; held as a copy). The
// two ends are the association's two reference keys, in key order.
#pragma once

#include "CmpiManagedInstance.h"
#include "Logger.h"

#include <string>

namespace ORN {

class FanAssociation : public CmpiManagedInstanceAssociation {
public:
    struct End {
        const char* key;
        CmpiManagedInstance* element;  // null for a foreign end
        CmpiCpp::CmpiObjectPath path;  // the foreign end's path
    };
    static End element(const char* key, CmpiManagedInstance* element);
    static End foreign(const char* key, const CmpiCpp::CmpiObjectPath& path);

    ~FanAssociation() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    // The two references and nothing else.
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;
    // The other end when `path` is one of the ends, else an empty path.
    CmpiCpp::CmpiObjectPath getAssociatedPath(const CmpiCpp::CmpiObjectPath& path) override;

    // True while every end of the provider's own is shown: an association is shown only then.
    bool endsVisible() const;

protected:
    FanAssociation(Logger& logger, const std::string& nameSpace, const char* className, End first, End second);

private:
    static CmpiCpp::CmpiObjectPath endPath(const End& end);

    const std::string _nameSpace;
    Logger _log;
    const char* const _className;
    const End _first;
    const End _second;
};

}  // namespace ORN
