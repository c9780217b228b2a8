// The framework tests' model: plain objects with one key, two-ended associations whose ends are
// objects of the same collection or paths another provider serves, and a three-ended one; and a
// provider that answers every request from its collection. Used by the test plug-ins and, as
// doubles, by the collection tests.
#pragma once

#include "framework/CmpiManagedInstance.h"
#include "framework/CmpiManagedInstanceCollection.h"
#include "framework/CollectionProvider.h"
#include "framework/ORNUtil.h"
#include "framework/AssociationBase.h"

#include <CmpiCpp/CmpiBroker.h>
#include <CmpiCpp/CmpiProvider.h>
#include <CmpiCpp/CmpiStatus.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

namespace fwtest {

inline CmpiCpp::CmpiBroker broker() { return CmpiCpp::CmpiBroker(ORN::ORNUtil::getBroker()); }

// An object with one string key ("DeviceID" for elements, "Name" for systems).
class FwObject : public ORN::CmpiManagedInstance {
public:
    FwObject(std::string className, std::string keyName, std::string id, std::string nameSpace = "root/vtq")
        : _className(std::move(className)), _keyName(std::move(keyName)), _id(std::move(id)),
          _nameSpace(std::move(nameSpace)) {}

    CmpiCpp::CmpiObjectPath getPath() override {
        CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(broker(), _nameSpace, _className);
        path.setHost(ORN::ORNUtil::getHostName());
        path.addKey(_keyName, _id);
        return path;
    }
    CmpiCpp::CmpiInstance getInstance() override {
        CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker(), getPath());
        instance.addProperty(_keyName, _id);
        instance.addProperty("ElementName", _className + " " + _id);
        return instance;
    }
    CmpiCpp::CmpiName getClassName() override { return _className; }

private:
    std::string _className, _keyName, _id, _nameSpace;
};

inline FwObject* element(const std::string& id) { return new FwObject("ORN_FwElement", "DeviceID", id); }
inline FwObject* systemObject(const std::string& name) { return new FwObject("ORN_FwSystem", "Name", name); }

// A path of a system that another provider serves.
inline CmpiCpp::CmpiObjectPath systemPath(const std::string& name) {
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(broker(), "root/vtq", "ORN_FwSystem");
    path.setHost(ORN::ORNUtil::getHostName());
    path.addKey("Name", name);
    return path;
}

// A two-ended association: Antecedent and Dependent, each an object of the same collection or
// another provider's path.
inline ORN::TwoEndedAssociation::End end(const char* role, ORN::CmpiManagedInstance* object) {
    return ORN::AssociationEnd::element(role, object);
}
inline ORN::TwoEndedAssociation::End end(const char* role, CmpiCpp::CmpiObjectPath path) {
    return ORN::AssociationEnd::foreign(role, std::move(path));
}
inline Logger& modelLogger() {
    static Logger logger("fwtest");
    return logger;
}
template <class A, class D>
ORN::TwoEndedAssociation* pair(const char* className, A antecedent, D dependent) {
    return new ORN::TwoEndedAssociation(modelLogger(), "root/vtq", className, end("Antecedent", antecedent),
                                        end("Dependent", dependent));
}

class FwGroup : public ORN::CmpiManagedInstanceMultiAssociation {
public:
    FwGroup(ORN::CmpiManagedInstance* first, ORN::CmpiManagedInstance* second, ORN::CmpiManagedInstance* third)
        : _ends{first, second, third} {}

    CmpiCpp::CmpiObjectPath getPath() override {
        CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(broker(), "root/vtq", "ORN_FwElementGroup");
        path.setHost(ORN::ORNUtil::getHostName());
        static const char* const roles[] = {"First", "Second", "Third"};
        for (int i = 0; i < 3; ++i) path.addKey(roles[i], _ends[i]->getPath());
        return path;
    }
    CmpiCpp::CmpiInstance getInstance() override { return CmpiCpp::makeCmpiInstance(broker(), getPath()); }
    CmpiCpp::CmpiName getClassName() override { return "ORN_FwElementGroup"; }
    std::vector<CmpiCpp::CmpiObjectPath> getAssociatedPaths(const CmpiCpp::CmpiObjectPath& path) override {
        std::vector<CmpiCpp::CmpiObjectPath> others;
        bool isEnd = false;
        for (ORN::CmpiManagedInstance* end : _ends) {
            CmpiCpp::CmpiObjectPath p = end->getPath();
            if (p.sameInstance(path))
                isEnd = true;
            else
                others.push_back(std::move(p));
        }
        if (!isEnd) others.clear();
        return others;
    }

private:
    ORN::CmpiManagedInstance* _ends[3];
};

// A provider that answers every instance and association request from its collection; methods
// other than "PerformWork" are not found.
class FwCollectionProvider : public ORN::CollectionProvider {
public:
    FwCollectionProvider(const CmpiCpp::CmpiBroker& b, Logger& logger, const char* name)
        : CollectionProvider(b, named(logger, name)) {}

protected:
    int work(const CmpiCpp::CmpiContext&) override { return 0; }
    void otherMethod(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&, const CmpiCpp::CmpiName&,
                     const CmpiCpp::CmpiArgs&, CmpiCpp::CmpiMethodResult&) override {
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
    }

private:
    static Logger named(Logger logger, const char* name) {
        logger.appendLogSource(":");
        logger.appendLogSource(name);
        return logger;
    }
};

}  // namespace fwtest
