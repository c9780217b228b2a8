// ORN::ORNPowerSupplyProvider: the power supply provider. Its constructor builds the whole power
// model once from the power adapters (supplies with their modules, meters, locations and slots,
// redundancy sets, the collection, the power controller firmware and their associations; absent
// hardware stays in the model, hidden) and reconciles the Included flags with the data store and
// the include filter. Requests are answered by the collection; modifyInstance changes Included;
// "PerformWork" runs the worker; the base answers everything else.
#pragma once

#include "framework/CollectionProvider.h"
#include "framework/IncludedFilter.h"
#include "framework/ResourceUse.h"
#include "logcore/Logger.h"
#include "psuadapter/PowerSupplyMRA.h"

#include <memory>
#include <vector>

namespace ORN {

class ORN_PowerCollection;
class ORN_PowerMeter;
class ORN_PowerRedundancySet;
class ORN_PowerSupply;
class ORN_PowerSupplyLocation;
class ORN_PowerSupplyModule;
class PowerElement;

class ORNPowerSupplyProvider : public CollectionProvider {
public:
    // CmpiStatus 100 when the data store cannot be opened; nothing is kept then.
    ORNPowerSupplyProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~ORNPowerSupplyProvider() override;

    // Included of a membership association: 7 for another class, 6 for no shown instance at the
    // path, 4 for an instance of another class than the one at the path or a refused value.
    void modifyInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiInstance& instance, const char** properties) override;

protected:
    // One run: its passes and fold never interleave with a modification. Always 0.
    int work(const CmpiCpp::CmpiContext& ctx) override;

private:
    void buildModel();
    void _reconcileIncluded(const std::vector<ORN_PowerSupply*>& supplies);
    void _planRuns();

    // One managed instance as the worker's first pass meets it: the one class it is of.
    struct Step {
        ORN_PowerSupply* supply = nullptr;
        ORN_PowerSupplyModule* module = nullptr;
        ORN_PowerMeter* meter = nullptr;
        ORN_PowerSupplyLocation* location = nullptr;
        ORN_PowerRedundancySet* set = nullptr;
        ORN_PowerCollection* collection = nullptr;
        // The supply's class the step is, if it is one: what answers with its visibility.
        PowerElement* element() const;
    };
    // The instances the first pass acts on, in collection order, and the first collection.
    std::vector<Step> _firstPass;
    ORN_PowerCollection* _powerCollection = nullptr;

    // The supplies' Included flags: bits 0 to 15 of the include filters, and the data store.
    IncludedFilter _included;
    bool _heartbeat;
    // The include filters' user for the provider's life, given back after the adapters.
    FilterUse _filterUse;
    std::unique_ptr<PowerSupplyMRA> _powerSupplyMRA;
    std::unique_ptr<PowerSupplySubsystemMRA> _powerSupplySubsystemMRA;
    std::unique_ptr<PowerSupplyRedundancyMRA> _powerSupplyRedundancyMRA;
};

}  // namespace ORN
