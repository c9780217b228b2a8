// The "PostStatus" up-call a worker run makes, alone: the collection's instance (its class and
// GroupOperationalStatus) built on the plug-ins' broker and posted as ORNUtil::postStatus posts it.
// No base server is loaded, as for the plug-in's own run. A plug-in's quiet run is measured against
// its own adapter reads plus one of these.
#pragma once

#include "cimom/Broker.h"
#include "cimom/ObjectManager.h"
#include "framework/CimArrays.h"
#include "framework/ORNUtil.h"
#include "logcore/Logger.h"

#include <CmpiCpp/CmpiBroker.h>
#include <CmpiCpp/CmpiContext.h>
#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>
#include <benchmark/benchmark.h>

#include <string>

namespace pluginbench {

class StatusPost {
public:
    explicit StatusPost(std::string collectionClass)
        : _class(std::move(collectionClass)), _logger("bench"), _broker(cimom::pluginBroker()) {
        ORN::ORNUtil::setBroker(cimom::pluginBroker());
    }
    // One post, inside a cimom::CallScope of the caller.
    void operator()() {
        CmpiCpp::CmpiInstance collection =
            CmpiCpp::makeCmpiInstance(_broker, CmpiCpp::makeCmpiObjectPath(_broker, "root/vtq", _class));
        collection.addProperty("GroupOperationalStatus", ORN::uint16Array({2}));
        ORN::ORNUtil::postStatus(_logger, _ctx, collection);
    }

private:
    const std::string _class;
    Logger _logger;
    const CmpiCpp::CmpiBroker _broker;
    const CmpiCpp::CmpiContext _ctx;
};

// A run's adapter reads alone: `Reads` is made once, and each iteration calls it.
template <class Reads>
void readsAlone(benchmark::State& state) {
    Reads reads;
    for (auto _ : state) reads();
}

// What a run with nothing changed must do: its reads and one "PostStatus" of `collectionClass`.
template <class Reads>
void readsAndPost(benchmark::State& state, const char* collectionClass) {
    Reads reads;
    StatusPost post(collectionClass);
    for (auto _ : state) {
        cimom::CallScope scope;
        reads();
        post();
    }
}

}  // namespace pluginbench
