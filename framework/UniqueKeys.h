// Keys that no two instances of a model share: an adapter's id while no other instance has it,
// else the next free one, with a warning. Adapters do repeat ids, and two instances on one path
// would answer for each other.
//
//   UniqueKeys keys;                                                    // numbered keys
//   const int n = keys.take(id, _logger, "power redundancy set id");   // 2, 2 -> 2, then 3
//
//   UniquePaths paths;                                                  // keys made of texts
//   paths.take(*element, _logger, [&](int n) { element->setIdSuffix("-" + std::to_string(n)); });
#pragma once

#include "logcore/Logger.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string>

namespace ORN {

class UniqueKeys {
public:
    // One past the largest key taken (1 when none is), or, when that is the top of the range, the
    // smallest free one from 1.
    int next() const {
        const int largest = _used.empty() ? 0 : std::max(0, *_used.rbegin());
        if (largest < std::numeric_limits<int>::max()) return largest + 1;
        int n = 1;
        while (_used.count(n)) ++n;
        return n;
    }
    bool taken(int key) const { return _used.count(key) != 0; }
    // Takes `id` when it is free, else next(), logging "<what> <id> is given twice; it takes <key>".
    int take(int id, const Logger& log, const char* what) {
        int key = id;
        if (taken(id)) {
            key = next();
            log.warn("%s %d is given twice; it takes %d", what, id, key);
        }
        _used.insert(key);
        return key;
    }
    // Takes next().
    int takeNext() {
        const int key = next();
        _used.insert(key);
        return key;
    }

private:
    std::set<int> _used;
};

// Whole paths of a model, for keys that are texts (a location's numbers) or another provider's.
class UniquePaths {
public:
    bool taken(const std::string& path) const { return _paths.count(path) != 0; }
    // Takes the path; false (nothing taken) when an earlier element has it.
    bool insert(const std::string& path) { return _paths.insert(path).second; }
    // Takes the element's path; while an earlier element has it, `rekey(n)` for n = 2, 3, ...
    // gives the element another one, and a warning names both. False when rekeying does not
    // change the path (nothing taken then).
    template <class Element, class Rekey>
    bool take(Element& element, const Logger& log, Rekey&& rekey) {
        const std::string given = element.getPath().str();
        std::string path = given;
        for (int n = 2; taken(path); ++n) {
            rekey(n);
            std::string next = element.getPath().str();
            if (next == path) return false;
            path = std::move(next);
        }
        if (path != given) log.warn("%s is given twice; the later one takes %s", given.c_str(), path.c_str());
        _paths.insert(path);
        return true;
    }

private:
    std::set<std::string> _paths;
};

}  // namespace ORN
