// The shape most associations share: two ends, each the association's reference key of that
// role, and each either an object of the provider's own collection (a plain pointer; the
// collection owns it) or the path of an instance another provider serves (an owned copy). Key
// order is the order of the two ends given to the constructor; the path, the instance and
// getAssociatedPath all follow it. A class adds its extra properties in addProperties.
#pragma once

#include "CmpiManagedInstance.h"
#include "logcore/Logger.h"

#include <string>

namespace ORN {

class TwoEndedAssociation : public CmpiManagedInstanceAssociation {
public:
    struct End {
        std::string role;                    // the reference key's name
        CmpiManagedInstance* object;         // an end of this collection, or null
        CmpiCpp::CmpiObjectPath path;        // else the other provider's path, as given
    };
    static End element(std::string role, CmpiManagedInstance* object) { return End{std::move(role), object, {}}; }
    static End foreign(std::string role, CmpiCpp::CmpiObjectPath path) {
        return End{std::move(role), nullptr, std::move(path)};
    }

    // Logs "cxtor()" through a copy of `logger` with ":" and the class name appended.
    TwoEndedAssociation(Logger& logger, std::string nameSpace, std::string className, End first, End second);
    // Logs "dxtor()"; never touches the ends, which may be gone already.
    ~TwoEndedAssociation() override;

    // nameSpace:className with the local host name and the two reference keys.
    CmpiCpp::CmpiObjectPath getPath() override;
    // The two references, then what addProperties adds.
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;
    // The second end for a path equal to the first, the first for the second, else an empty path.
    CmpiCpp::CmpiObjectPath getAssociatedPath(const CmpiCpp::CmpiObjectPath& path) override;

    const End& first() const { return _first; }
    const End& second() const { return _second; }

protected:
    virtual void addProperties(CmpiCpp::CmpiInstance& instance);
    static CmpiCpp::CmpiObjectPath endPath(const End& end);
    Logger _logger;

private:
    std::string _nameSpace;
    std::string _className;
    End _first;
    End _second;
};

}  // namespace ORN
