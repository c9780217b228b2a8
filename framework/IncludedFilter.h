// The "Included" flag of a collection's members (power supplies, management processors, Ethernet
// or Fibre Channel ports). The member's own flag is what counts while the provider runs; two
// places keep it across restarts: the member's bit in the provider's area of the include filters
// (evsieve) and one key of the provider's data store, the text of the member's object path.
//
// At start the stored value wins: a bit that differs is rewritten to it, and a member without a
// key is stored from its bit (or as included when it has none). A change through ModifyInstance is
// decided from the store, under the lock its write takes, and written there first: a store that
// cannot be written fails the request (CMPI_RC_ERR_FAILED) with the bit and the member's flag left
// as they were, and a value that another process stored meanwhile is replaced, never taken for
// the one asked. A stored value that does not read as a boolean counts as included, with a
// warning naming its key, until the next change replaces it.
//
//   IncludedFilter _included{{16, ORNEVFilters::getPSEVFilter, ORNEVFilters::setPSEVFilter, "setPSEVfilter"}};
//   // model build
//   _included.openStore("ORNPowerSupply");  // DataStoreError when it cannot be opened
//   _included.readBits(_logger);
//   for (member : members) _included.reconcile(_logger, key(member), member->getFilterIndex());
//   for (member : shown members) if (auto v = _included.stored(_logger, key(member))) member->setIncluded(*v);
//   // ModifyInstance, under the provider mutex: the request's checks, then the write
//   const IncludedFilter::Member m{key(member), member->getFilterIndex(), member->included()};
//   if (auto v = _included.modify(log, client, properties, IncludedFilter::EmptyList::changesNothing, &m)) {
//       member->setIncluded(*v);
//       // refold the collection and mark its policy as changed
//   }
#pragma once

#include "DataStore.h"
#include "logcore/Logger.h"

#include <CmpiCpp/CmpiInstance.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ORN {

class IncludedFilter {
public:
    // The provider's area of the include filters: its width (a vector of any other size means the
    // bits were not read, and no bit is read or written), its get and set calls (0 on success) and
    // the set call's name for the log ("setPSEVfilter").
    struct Area {
        size_t bits;
        int (*get)(std::vector<bool>*);
        int (*set)(std::vector<bool>);
        const char* setName;
    };

    explicit IncludedFilter(const Area& area) : _area(area) {}

    // Opens the data store `name` ("/etc/cim/" + name + ".txt"); DataStoreError when it cannot.
    void openStore(const std::string& name);
    // Null before openStore, or when it failed.
    DataStore* store() const { return _store.get(); }
    void closeStore() { _store.reset(); }

    // Reads the area's bits ("Getting EV"); on a failed read the bits stay as they were.
    void readBits(Logger& log);
    const std::vector<bool>& bits() const { return _bits; }
    void clearBits() { _bits.clear(); }
    // The bits hold the area's width and `index` is one of them.
    bool bitUsable(int index) const;

    // Start reconciliation of the member with store key `key` and bit `index`: a stored value
    // wins and rewrites a differing bit; without a key the bit (or true) is stored. Without a
    // store nothing happens; a value that cannot be stored is logged and the build goes on.
    void reconcile(Logger& log, const std::string& key, int index);

    // The stored flag of a member: none without a store or a key; a value that is not a boolean
    // reads as true, with a warning.
    std::optional<bool> stored(Logger& log, const std::string& key);

    // A change of the member's flag from `current` to `requested`. True when the member's flag is
    // to take `requested` (and the collection to refold): the store held something else, or the
    // flag did. The store is written first; when it cannot be, CmpiStatus CMPI_RC_ERR_FAILED is
    // thrown and nothing else is touched. Then the bit (a failed set call is logged; the change
    // stands). Without a store the change lives in the flag and the bit only, with a warning.
    bool write(Logger& log, const std::string& key, int index, bool current, bool requested);

    // What a modify request whose property list names nothing at all is told: refused (CmpiStatus
    // 4) or nothing changes. The plug-ins differ here, and clients rely on each one's answer.
    enum class EmptyList { refused, changesNothing };
    // The member a modify request names: its store key, its bit and its current flag.
    struct Member {
        std::string key;
        int index = -1;
        bool included = true;
    };
    // A ModifyInstance of the member's "Included" from the client's instance. A property list
    // (null: none) must name "Included" first, later names are not looked at; CmpiStatus 4
    // otherwise, and an empty one is answered as `empty` says. Without a member (null: the
    // association's end is of another class) nothing else happens. The client's value must be a
    // boolean (CmpiStatus 4); then write(). The value the member's flag is to take, or none when
    // nothing changes; whatever is thrown leaves everything as it was.
    std::optional<bool> modify(Logger& log, const CmpiCpp::CmpiInstance& client, const char** properties,
                               EmptyList empty, const Member* member);

private:
    const Area _area;
    std::unique_ptr<DataStore> _store;
    std::vector<bool> _bits;
};

}  // namespace ORN
