// Bases of every CIM-class object a provider serves. A concrete class keeps the adapter data it
// was built from and computes its object path and CIM instance from it; the instance collection
// answers the CMPI requests through these operations alone. The path getPath() builds is kept
// (path()), as a path changes only with its keys and the host name.
#pragma once

#include <CmpiCpp/CmpiArgs.h>
#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiName.h>
#include <CmpiCpp/CmpiObjectPath.h>
#include <CmpiCpp/CmpiResult.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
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

    // What getPath() gives, built on first use and again only after pathChanged() (of this or any
    // other instance: an association's path holds its ends' paths) or when the host name has
    // changed. pathText() is its str(), kept with it.
    CmpiCpp::CmpiObjectPath path();
    std::string pathText();
    // Grows by one with every pathChanged() anywhere; kept paths older than it are built again.
    static uint64_t pathGeneration();

    // The presence switch: absent or filtered-out hardware stays in the collection, hidden.
    // Workers write it while requests read it, hence atomic.
    bool visible() const { return _visible.load(std::memory_order_relaxed); }
    void setVisible(bool visible) {
        if (_visible.exchange(visible, std::memory_order_relaxed) != visible) visibilityChanged();
    }
    // Grows by one with every change of any instance's presence switch.
    static uint64_t visibilityGeneration();

protected:
    // Called when something a key is made of changes.
    void pathChanged();

private:
    static void visibilityChanged();
    // Builds the kept path again when it is out of date; _pathMutex held.
    void _keepPath();

    std::atomic<bool> _visible{true};
    std::mutex _pathMutex;
    CmpiCpp::CmpiObjectPath _path;
    std::string _pathText;
    std::string _pathHost;
    uint64_t _pathGeneration = 0;  // 0: not built yet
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
