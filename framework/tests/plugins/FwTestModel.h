// The framework tests' model: plain objects with one key, two-ended associations whose ends are
// objects of the same collection or paths another provider serves, and a three-ended one; and a
// provider that answers every request from its collection. Used by the test plug-ins and, as
// doubles, by the collection tests.
#pragma once

#include "framework/CmpiManagedInstance.h"
#include "framework/CmpiManagedInstanceCollection.h"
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
            if (p == path)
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

// A provider that answers every instance and association request from its collection.
class FwCollectionProvider : public CmpiCpp::CmpiInstanceProvider,
                             public CmpiCpp::CmpiMethodProvider,
                             public CmpiCpp::CmpiAssociationProvider,
                             public CmpiCpp::CmpiIndicationProvider {
public:
    FwCollectionProvider(const CmpiCpp::CmpiBroker& b, Logger& logger, const char* name)
        : _broker(b), _logger(logger), _collection(_logger) {
        _logger.appendLogSource(":");
        _logger.appendLogSource(name);
        ORN::ORNUtil::setBroker(b);
        _logger.info("cxtor()");
    }
    ~FwCollectionProvider() override { _logger.info("dxtor()"); }

    const CMPIBroker* getBroker() override { return _broker.toCMPI(); }
    int unloadOK(const CmpiCpp::CmpiContext&) override { return 2; }

    void enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           CmpiCpp::CmpiObjectPathResult& result) override {
        _collection.enumInstanceNames(result, ctx, path);
    }
    void enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** props,
                       CmpiCpp::CmpiInstanceResult& result) override {
        _collection.enumInstances(result, ctx, path, props);
    }
    void getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** props,
                     CmpiCpp::CmpiInstanceResult& result) override {
        if (!_collection.getInstance(result, ctx, path, props)) throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
    }
    void associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                     const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                     const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole, const char** props,
                     CmpiCpp::CmpiInstanceResult& result) override {
        _collection.associators(result, ctx, path, assocClass, resultClass, role, resultRole, props);
    }
    void associatorNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                         const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                         const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                         CmpiCpp::CmpiObjectPathResult& result) override {
        _collection.associatorNames(result, ctx, path, assocClass, resultClass, role, resultRole);
    }
    void references(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                    const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role, const char** props,
                    CmpiCpp::CmpiInstanceResult& result) override {
        _collection.references(result, ctx, path, resultClass, role, props);
    }
    void referenceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                        CmpiCpp::CmpiObjectPathResult& result) override {
        _collection.referenceNames(result, ctx, path, resultClass, role);
    }
    void invokeMethod(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&, const CmpiCpp::CmpiName& method,
                      const CmpiCpp::CmpiArgs&, CmpiCpp::CmpiMethodResult& result) override {
        if (!(method == ORN::kPerformWorkMethod)) throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
        ++_workRuns;
        result.deliver(CMPIUint32(0));
    }

protected:
    CmpiCpp::CmpiBroker _broker;
    Logger _logger;
    ORN::CmpiManagedInstanceCollection _collection;
    std::atomic<int> _workRuns{0};
};

}  // namespace fwtest
