// ORN::ORNFCHBAProvider: the Fibre Channel HBA provider. Its constructor builds the whole model
// once from the adapters the Fibre Channel data adapter hands out (kept, with their ports, for the
// provider's life): the FC HBA computer system and, per adapter, its controller, package, product,
// location and identities, a port group per node WWN, and per port the port, its statistics, SCSI
// controller and endpoint with their associations and the status collection's membership; then it
// reconciles each port's Included flag between the data store and the include filter.
//
// A port's Included lives in three places: its flag, its store line (keyed by the whole text of
// the port's path, so a renamed host or a replaced card starts on new lines and the old ones stay
// in the file) and bit function index - 1 of the include filter, the layout the filter's other
// readers know: every port of one multi-port adapter, and the ports of single-function cards with
// the same function index, share that bit, while each keeps its own flag and store line.
//
// Every request holds the provider mutex, which also serialises every refill of an adapter and
// every fold of the status; the worker decides its alerts under it and sends them, and posts the
// status, after it. The model never changes after the build. Each request and each worker run is
// one round of the adapters: every adapter is read once in it, however many of its ports ask.
#pragma once

#include "fibre/FcHbaAdapter.h"
#include "framework/CollectionProvider.h"
#include "framework/IncludedFilter.h"
#include "framework/ResourceUse.h"
#include "logcore/Logger.h"

#include <memory>
#include <optional>
#include <vector>

namespace ORN {

class ORN_FCHBAComputerSystem;
class ORN_FCHBAFCPort;
class ORN_FCHBAGroupSystemSpecificCollection;
class ORN_FCHBALogicalPortGroup;
class ORN_FCHBAPortController;

class ORNFCHBAProvider : public CollectionProvider {
public:
    // CmpiStatus CMPI_RC_ERR_FAILED "unable to open datastore" when the data store cannot be opened.
    ORNFCHBAProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~ORNFCHBAProvider() override;

    // Included of ORN_FCHBAFCPortGroupSystemSpecific: 7 for another class, 6 for no instance at the
    // path, 4 for a refused value or property list, 1 when the store cannot be written.
    void modifyInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiInstance& instance, const char** properties) override;

protected:
    // One run: the policy change (event 9), every port's check, the status fold, the heartbeat,
    // the status post. Always 0.
    int work(const CmpiCpp::CmpiContext& ctx) override;
    // Starts a round of every adapter.
    void prepare(const CmpiCpp::CmpiContext& ctx) override;

private:
    void buildModel();
    ORN_FCHBAPortController* _createPortControllerInstances(FcHbaAdapter* adapter, int functionIndex,
                                                            ORN_FCHBAComputerSystem* system);
    void _createIdentityInstances(FcHbaAdapter* adapter, ORN_FCHBAPortController* controller, int functionIndex,
                                  ORN_FCHBAComputerSystem* system);
    ORN_FCHBALogicalPortGroup* _createLogicalPortGroupInstances(FcHbaAdapter* adapter, ORN_FCHBAComputerSystem* system);
    ORN_FCHBAFCPort* _createFCPortInstances(FcHbaAdapter* adapter, int portIndex, int functionIndex,
                                            ORN_FCHBAComputerSystem* system, ORN_FCHBAPortController* controller,
                                            ORN_FCHBALogicalPortGroup* group,
                                            ORN_FCHBAGroupSystemSpecificCollection* status);

    // Declared in this order, so the adapters go before the store, the store before the location
    // service and that before the include filters; the constructor takes both once the store is open.
    std::optional<FilterUse> _filters;
    std::optional<PhyslocUse> _physloc;
    IncludedFilter _included;
    std::vector<std::unique_ptr<FcHbaAdapter>> _adapters;
    const bool _heartbeat;
    ORN_FCHBAGroupSystemSpecificCollection* _statusCollection = nullptr;
    std::vector<ORN_FCHBAFCPort*> _ports;
};

}  // namespace ORN
