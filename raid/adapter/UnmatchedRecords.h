// What the new-and-removed finders share: the records of one vector that no record of another
// matches, found with one index of the other vector rather than a scan of it per record.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

// Appends to `out`, in their order, the records of `from` whose key (`key`: record -> text; equal
// texts match) no record of `others` has.
template <class T, class Key>
void appendUnmatched(const std::vector<T>& from, const std::vector<T>& others, Key key, std::vector<T>& out) {
    std::unordered_set<std::string> known;
    known.reserve(others.size());
    for (const T& o : others) known.insert(key(o));
    for (const T& r : from)
        if (known.count(key(r)) == 0) out.push_back(r);
}
