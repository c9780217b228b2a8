// What one controller's change detector found in one run: the enclosures, logical drives and
// physical drives as they are now, and those that came, went or changed. The worker brings the
// model in line with them. Every element is the adapter's own value copy.
#pragma once

#include "adapter/QuorraEnclosure.h"
#include "adapter/QuorraLogicalDisk.h"
#include "adapter/QuorraPhysicalDisk.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace CmpiCpp {
class CmpiContext;
}

namespace ORN {

// A list that may be a stored snapshot itself, shared and never changed: a run that finds
// nothing new hands the snapshot back without copying it. Read like the vector it holds; edit()
// gives a vector of its own (a copy, the first time, of what it shares).
template <class T>
class SnapshotList {
public:
    SnapshotList() = default;
    SnapshotList(std::vector<T> items) : _own(std::move(items)) {}
    SnapshotList& operator=(std::vector<T> items) {
        _shared.reset();
        _own = std::move(items);
        return *this;
    }
    void share(std::shared_ptr<const std::vector<T>> snapshot) {
        _own.clear();
        _shared = std::move(snapshot);
    }
    std::vector<T>& edit() {
        if (_shared) {
            _own = *_shared;
            _shared.reset();
        }
        return _own;
    }

    const std::vector<T>& items() const { return _shared ? *_shared : _own; }
    operator const std::vector<T>&() const { return items(); }
    size_t size() const { return items().size(); }
    bool empty() const { return items().empty(); }
    const T& operator[](size_t i) const { return items()[i]; }
    const T* data() const { return items().data(); }
    typename std::vector<T>::const_iterator begin() const { return items().begin(); }
    typename std::vector<T>::const_iterator end() const { return items().end(); }

private:
    std::shared_ptr<const std::vector<T>> _shared;
    std::vector<T> _own;
};

struct QuorraChangeLists {
    SnapshotList<QuorraEnclosure> currentEnclosures;
    std::vector<QuorraEnclosure> newEnclosures;
    std::vector<QuorraEnclosure> removedEnclosures;
    std::vector<QuorraEnclosure> pathChangeEnclosures;
    SnapshotList<QuorraLogicalDisk> currentLogicalDisks;
    std::vector<QuorraLogicalDisk> newLogicalDisks;
    std::vector<QuorraLogicalDisk> removedLogicalDisks;
    SnapshotList<QuorraPhysicalDisk> currentPhysicalDisks;
    std::vector<QuorraPhysicalDisk> newPhysicalDisks;
    std::vector<QuorraPhysicalDisk> removedPhysicalDisks;
    std::vector<QuorraPhysicalDisk> configChangedPhysicalDisks;
    std::vector<QuorraPhysicalDisk> spareStateChangePhysicalDisks;
    std::vector<QuorraPhysicalDisk> pathChangePhysicalDisks;
};

// Alerts a detector raised, in the order raised. Each holds copies of what it reports and is sent
// by the worker once the provider mutex is released, with that run's context.
using QuorraAlertQueue = std::vector<std::function<void(const CmpiCpp::CmpiContext&)>>;

}  // namespace ORN
