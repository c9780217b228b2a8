// ORN::ORNFanProvider: the fan provider. Its constructor builds the whole fan model once from the
// fan adapters (fans, modules, speed sensors, locations, slots, redundancy sets, the collection
// and their associations; absent hardware stays in the model, hidden). The collection answers
// the requests. "PerformWork" runs the worker: status checks, visibility, the collection roll-up,
// the heartbeat and the status posting.
#pragma once

#include "cooladapter/FanMRA.h"
#include "framework/CollectionProvider.h"
#include "logcore/Logger.h"

#include <memory>
#include <vector>

namespace ORN {

class ORN_Fan;
class ORN_FanCollection;
class ORN_FanLocation;
class ORN_FanModule;
class ORN_FanRedundancySet;
class ORN_FanSpeedSensor;

class ORNFanProvider : public CollectionProvider {
public:
    ORNFanProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~ORNFanProvider() override;

protected:
    // Always 0.
    int work(const CmpiCpp::CmpiContext& ctx) override;

private:
    // The elements of one fan, in the order the worker checks them.
    struct FanParts {
        ORN_FanModule* module;
        ORN_FanLocation* location;
        ORN_Fan* fan;
        ORN_FanSpeedSensor* sensor;
        int groupId;  // the fan's redundancy group id at build, -1 when none
    };

    void buildModel();

    bool _heartbeat;
    std::unique_ptr<FanMRA> _fanMRA;
    std::unique_ptr<FanRedundancyMRA> _fanRedundancyMRA;
    // Views of the model, which the collection owns; fixed after construction.
    std::vector<FanParts> _fans;
    std::vector<ORN_FanRedundancySet*> _sets;
    ORN_FanCollection* _rollUp = nullptr;
};

}  // namespace ORN
