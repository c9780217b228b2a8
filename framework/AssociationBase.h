// The shapes every association shares: ends that are each the association's reference key of
// one role, and each either an object of the provider's own collection (a plain pointer; the
// collection owns it) or the path of an instance another provider serves (an owned copy). Key
// order is the order of the ends given to the constructor; the path, the instance and the
// associated-path look-ups all follow it. A class adds its extra properties in addProperties.
// Most classes declare themselves through the templates of Association.h instead.
#pragma once

#include "CmpiManagedInstance.h"
#include "logcore/Logger.h"

#include <string>
#include <vector>

namespace ORN {

struct AssociationEnd {
    std::string role;                // the reference key's name
    CmpiManagedInstance* object;     // an end of this collection, or null
    CmpiCpp::CmpiObjectPath path;    // else the other provider's path, as given

    static AssociationEnd element(std::string role, CmpiManagedInstance* object) {
        return AssociationEnd{std::move(role), object, {}};
    }
    static AssociationEnd foreign(std::string role, CmpiCpp::CmpiObjectPath path) {
        return AssociationEnd{std::move(role), nullptr, std::move(path)};
    }
    CmpiCpp::CmpiObjectPath currentPath() const { return object ? object->path() : path; }
    // Another provider's end counts as shown: its visibility is that provider's to decide.
    bool shown() const { return !object || object->visible(); }
};

// The visibility rule of associations: shown exactly while every end of the provider's own is
// shown. A collection-answering provider applies it after its model build and after each worker
// run.
class FollowsEnds {
public:
    virtual bool endsVisible() const = 0;
    // setVisible(endsVisible()).
    virtual void followEnds() = 0;

protected:
    ~FollowsEnds() = default;
};

// Names, ends and logger of one association, and the path and references built from them.
class AssociationCore {
public:
    // Logs "cxtor()" through a copy of `logger` with ":" and the class name appended.
    AssociationCore(Logger& logger, std::string nameSpace, std::string className, std::vector<AssociationEnd> ends);
    // Logs "dxtor()"; never touches the ends, which may be gone already.
    ~AssociationCore();
    AssociationCore(const AssociationCore&) = delete;
    AssociationCore& operator=(const AssociationCore&) = delete;

    // nameSpace:className with the local host name and one reference key per end.
    CmpiCpp::CmpiObjectPath path() const;
    // An instance on `path` (the association's path()) with the references, in end order.
    CmpiCpp::CmpiInstance references(const CmpiCpp::CmpiObjectPath& path) const;
    bool endsShown() const;
    // The paths of every end but the one that names the same instance as `path` (sameInstance), in
    // end order; empty when none does.
    std::vector<CmpiCpp::CmpiObjectPath> othersOf(const CmpiCpp::CmpiObjectPath& path) const;

    const std::string& className() const { return _className; }
    const std::vector<AssociationEnd>& ends() const { return _ends; }
    Logger& logger() { return _logger; }

private:
    Logger _logger;
    std::string _nameSpace;
    std::string _className;
    std::vector<AssociationEnd> _ends;
};

// What both shapes answer from their core: the path, the instance and the visibility rule.
template <class Shape>
class EndedAssociation : public Shape, public FollowsEnds {
public:
    EndedAssociation(Logger& logger, std::string nameSpace, std::string className, std::vector<AssociationEnd> ends)
        : _core(logger, std::move(nameSpace), std::move(className), std::move(ends)) {}

    CmpiCpp::CmpiObjectPath getPath() override { return _core.path(); }
    // The references, then what addProperties adds.
    CmpiCpp::CmpiInstance getInstance() override {
        CmpiCpp::CmpiInstance instance = _core.references(this->path());
        addProperties(instance);
        return instance;
    }
    CmpiCpp::CmpiName getClassName() override { return CmpiCpp::CmpiName(_core.className()); }

    bool endsVisible() const override { return _core.endsShown(); }
    void followEnds() override { this->setVisible(endsVisible()); }

    const std::vector<AssociationEnd>& ends() const { return _core.ends(); }

protected:
    virtual void addProperties(CmpiCpp::CmpiInstance&) {}
    Logger& logger() { return _core.logger(); }
    const AssociationCore& core() const { return _core; }

private:
    AssociationCore _core;
};

// Two ends.
class TwoEndedAssociation : public EndedAssociation<CmpiManagedInstanceAssociation> {
public:
    using End = AssociationEnd;

    TwoEndedAssociation(Logger& logger, std::string nameSpace, std::string className, End first, End second);

    // The second end for a path that names the first (sameInstance: hosts left out, a namespace
    // compared where both give one), the first for the second, else an empty path.
    CmpiCpp::CmpiObjectPath getAssociatedPath(const CmpiCpp::CmpiObjectPath& path) override;

    const End& first() const { return ends()[0]; }
    const End& second() const { return ends()[1]; }
};

// Three ends or more.
class MultiEndedAssociation : public EndedAssociation<CmpiManagedInstanceMultiAssociation> {
public:
    using End = AssociationEnd;

    MultiEndedAssociation(Logger& logger, std::string nameSpace, std::string className, std::vector<End> ends);

    // Every other end, in end order, for a path equal to one end; else an empty list.
    std::vector<CmpiCpp::CmpiObjectPath> getAssociatedPaths(const CmpiCpp::CmpiObjectPath& path) override;
};

}  // namespace ORN
