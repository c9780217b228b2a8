// ORN::ORNMPLiteProvider: the management processor provider. Its constructor builds the whole
// model once from the management-processor adapter: per processor the processor, its controller
// and firmware with their associations, then the collection, the memberships with the start-up
// reconciliation of "Included", and the consolidated status view. Every request holds the
// provider mutex, which also serialises every roll-up and every refresh of an element's data; it
// is never held across a send or "PostStatus": the worker decides its events under it and sends
// them afterwards.
#pragma once

#include "framework/CollectionProvider.h"
#include "framework/IncludedFilter.h"
#include "framework/ResourceUse.h"
#include "mpadapter/MPMRA.h"

#include <memory>
#include <vector>

namespace ORN {

class ORN_MPCollection;
class ORN_MPConsolidatedStatusView;
class ORN_ManagementProcessor;

class ORNMPLiteProvider : public CollectionProvider {
public:
    // A data store that cannot be opened is CmpiStatus CMPI_RC_ERR_FAILED "unable to open datastore".
    ORNMPLiteProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);

    // Only "Included" of ORN_MPMemberOfCollection is writable; any other class changes nothing.
    void modifyInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiInstance& instance, const char** properties) override;
    // 0: may be unloaded.
    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;

protected:
    int work(const CmpiCpp::CmpiContext& ctx) override;
    // The collection's status is got fresh before its instance is given.
    void prepareGet(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path) override;
    // Any method but "PerformWork": CmpiStatus 17 with its name.
    void otherMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                     const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                     CmpiCpp::CmpiMethodResult& result) override;

private:
    void buildModel();
    void _openStoreAndFilter();

    // Declared in this order, so the store goes first, then the adapter, then the include filters.
    FilterUse _filters;
    const bool _heartbeatEnabled;
    std::unique_ptr<MPMRA> _mpMRA;
    // The processors' Included flags: bits 0 to 7 of the include filters, and the data store.
    IncludedFilter _included;
    ORN_MPCollection* _mpCollection = nullptr;
    // The instances a worker run acts on, in collection order, each with the one class it is of.
    struct Step {
        ORN_MPCollection* collection = nullptr;
        ORN_ManagementProcessor* processor = nullptr;
        ORN_MPConsolidatedStatusView* view = nullptr;
    };
    std::vector<Step> _steps;
};

}  // namespace ORN
