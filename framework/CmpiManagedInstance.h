// Bases of every CIM-class object a provider serves. A concrete class keeps the adapter data it
// was built from and computes its object path and CIM instance anew on every call; the instance
// collection answers the CMPI requests through these operations alone.
#pragma once

#include <CmpiCpp/CmpiArgs.h>
#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiName.h>
#include <CmpiCpp/CmpiObjectPath.h>
#include <CmpiCpp/CmpiResult.h>

#include <atomic>
#include <vector>

namespace ORN {

class CmpiManagedInstance {
public:
    CmpiManagedInstance() = default;
    virtual ~CmpiManagedInstance();
    CmpiManagedInstance(const CmpiManagedInstance&) = delete;
    CmpiManagedInstance& operator=(const CmpiManagedInstance&) = delete;

    // The complete path: the provider's namespace, getClassName(), the local host name and every key.
    virtual CmpiCpp::CmpiObjectPath getPath() = 0;
    // A new instance with all properties, built on getPath().
    virtual CmpiCpp::CmpiInstance getInstance() = 0;
    // Extrinsic methods; the base has none and throws CmpiStatus 17 without a message.
    virtual void invokeMethod(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                              CmpiCpp::CmpiMethodResult& result);
    virtual CmpiCpp::CmpiName getClassName() = 0;

    // The presence switch: absent or filtered-out hardware stays in the collection, hidden.
    // Workers write it while requests read it, hence atomic.
    bool visible() const { return _visible.load(std::memory_order_relaxed); }
    void setVisible(bool visible) { _visible.store(visible, std::memory_order_relaxed); }

private:
    std::atomic<bool> _visible{true};
};

// An association with two ends.
class CmpiManagedInstanceAssociation : public CmpiManagedInstance {
public:
    // The path of the other end when `path` equals one end, else an empty path
    // (makeCmpiObjectPath(broker)).
    virtual CmpiCpp::CmpiObjectPath getAssociatedPath(const CmpiCpp::CmpiObjectPath& path) = 0;
};

// An association with more than two ends.
class CmpiManagedInstanceMultiAssociation : public CmpiManagedInstance {
public:
    // The paths of all other ends when `path` equals one of the ends, else an empty list.
    virtual std::vector<CmpiCpp::CmpiObjectPath> getAssociatedPaths(const CmpiCpp::CmpiObjectPath& path) = 0;
};

}  // namespace ORN
