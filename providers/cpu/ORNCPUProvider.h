// ORN::ORNCPUProvider: the processor provider. Its constructor builds the whole processor model
// once (the collection with the adapter, the platform-services firmware, and per processor its
// capabilities, chip, location, caches, cores, hardware threads and their associations); nothing
// is ever hidden, removed or rebuilt. The base answers the requests from the collection. Its
// worker sends each processor's one status event, the heartbeat, and posts the collection's
// status.
#pragma once

#include "framework/CollectionProvider.h"
#include "framework/ResourceUse.h"

#include <vector>

namespace ORN {

class ORN_Processor;
class ORN_ProcessorCollection;

class ORNCPUProvider : public CollectionProvider {
public:
    ORNCPUProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);

    // Counts above these are taken as a failed read rather than build an absurd model.
    static constexpr unsigned int kMaxCores = 1024;
    static constexpr unsigned int kMaxThreadsPerCore = 64;

protected:
    int work(const CmpiCpp::CmpiContext& ctx) override;
    // Any method but "PerformWork": CmpiStatus 17.
    void otherMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                     const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                     CmpiCpp::CmpiMethodResult& result) override;

private:
    void buildModel();

    const bool _heartbeat;
    PhyslocUse _physloc;
    // Typed views of the model for the worker, in build order; the collection owns them.
    std::vector<ORN_Processor*> _processors;
    ORN_ProcessorCollection* _group = nullptr;
};

}  // namespace ORN
