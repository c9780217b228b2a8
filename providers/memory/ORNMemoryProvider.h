// ORN::ORNMemoryProvider: the memory provider. Its constructor builds the memory model from the
// memory adapter; a "PerformWork" run rebuilds it from scratch when the adapter reports a memory
// update and, in such a run, sends the memory events (a module or board failed, redundancy
// degraded or restored). Every run posts the memory collection's status.
//
// Locks: the provider mutex serialises every request with the rebuild, so a request never sees
// a half-built or freed model; the worker mutex lets one run at a time, so nothing clears the
// model while a run reads it outside the provider mutex (events, heartbeat, status post), and
// no lock of the provider's is held while it sends or posts.
#pragma once

#include "framework/CollectionProvider.h"
#include "framework/ResourceUse.h"
#include "mgmtport/mgmtport.h"
#include "logcore/Logger.h"

#include <CmpiCpp/CmpiProvider.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace ORN {

class ORN_MemoryCollection;

class ORNMemoryProvider : public CollectionProvider {
public:
    ORNMemoryProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~ORNMemoryProvider() override;

    // Board number of a board slot location: the board byte (0 for the mainboard), plus ten times
    // the blade or cell unless `ignoreBlade`, plus a hundred times the enclosure or cabinet.
    static int boardNumber(const physloc_t& location, bool ignoreBlade);

    // The last redundancy status per set ordinal (process-wide; a set not seen yet counts as 2).
    static std::map<int, uint16_t>& lastRedundancyStatus();

protected:
    // One run: the rebuild on an update, its events, the heartbeat and the status post. Always 0.
    int work(const CmpiCpp::CmpiContext& ctx) override;

private:
    void buildModel();
    void _addElements();
    void _restoreReportedFlags();
    void _checkMemoryEvents(const CmpiCpp::CmpiContext& ctx);

    bool _heartbeatEnabled;
    PhyslocUse _physloc{PhyslocUse::kControllerSide};
    // The model's collection, whose status every run posts; null until a build made it.
    ORN_MemoryCollection* _memoryCollection = nullptr;
    // Tags of the modules and boards whose failure event went out and that are still failed;
    // worker only.
    std::set<std::string> _reported;
};

}  // namespace ORN
