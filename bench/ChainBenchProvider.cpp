// Plug-in "ORNChainBench": a collection of ORN_ChainItem instances behind the framework's entry
// points and decorators. SetItemCount(Count) on the class path sizes the collection, so one
// process can measure several sizes.
#include "framework/AutoStart.h"
#include "ChainItems.h"
#include "framework/CmpiManagedInstance.h"
#include "framework/CmpiManagedInstanceCollection.h"
#include "framework/ORNUtil.h"
#include "framework/ProviderEntry.h"

#include <CmpiCpp/CmpiArgs.h>
#include <CmpiCpp/CmpiBroker.h>
#include <CmpiCpp/CmpiProvider.h>
#include <CmpiCpp/CmpiStatus.h>

#include <mutex>

namespace chainbench {

// Serves a collection of numbered items whose size a method call sets. Each ChainItem keeps only
// its number and builds its path and instance through itemPath and item when asked, with the
// broker the provider's constructor stored in ORNUtil. The provider passes enumerations and
// lookups on to its collection, and SetItemCount refills that same collection. One mutex guards
// all of these, so a request meets the collection either before or after a resize, not halfway
// through one.
class ChainItem : public ORN::CmpiManagedInstance {
public:
    explicit ChainItem(unsigned n) : _n(n) {}
    CmpiCpp::CmpiObjectPath getPath() override { return itemPath(broker(), ORN::ORNUtil::getHostName(), _n); }
    CmpiCpp::CmpiInstance getInstance() override { return item(broker(), path(), _n); }
    CmpiCpp::CmpiName getClassName() override { return kClass; }

private:
    static CmpiCpp::CmpiBroker broker() { return CmpiCpp::CmpiBroker(ORN::ORNUtil::getBroker()); }
    unsigned _n;
};

class ChainBenchProvider : public CmpiCpp::CmpiInstanceProvider, public CmpiCpp::CmpiMethodProvider {
public:
    // The collection is given the member _logger, not the parameter, so _logger has to stay
    // declared before _collection: members are built in declaration order. The broker is stored in
    // ORNUtil here, before the first ChainItem can ask for it.
    ChainBenchProvider(const CmpiCpp::CmpiBroker& b, Logger& logger) : _broker(b), _logger(logger), _collection(_logger) {
        ORN::ORNUtil::setBroker(b);
    }

    const CMPIBroker* getBroker() override { return _broker.toCMPI(); }
    int unloadOK(const CmpiCpp::CmpiContext&) override { return 2; }

    void enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           CmpiCpp::CmpiObjectPathResult& result) override {
        std::lock_guard<std::mutex> lock(_mutex);
        _collection.enumInstanceNames(result, ctx, path);
    }
    void enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** props,
                       CmpiCpp::CmpiInstanceResult& result) override {
        std::lock_guard<std::mutex> lock(_mutex);
        _collection.enumInstances(result, ctx, path, props);
    }
    void getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** props,
                     CmpiCpp::CmpiInstanceResult& result) override {
        std::lock_guard<std::mutex> lock(_mutex);
        // The collection reports an unknown path by returning false, which becomes a CIM not-found
        // status for the client.
        if (!_collection.getInstance(result, ctx, path, props)) throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
    }
    void invokeMethod(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&, const CmpiCpp::CmpiName& method,
                      const CmpiCpp::CmpiArgs& in, CmpiCpp::CmpiMethodResult& result) override {
        if (method == kSetCountMethod) {
            std::lock_guard<std::mutex> lock(_mutex);
            // Emptying first makes Count the new size and not an increment: 100 followed by 400
            // leaves chain-0 to chain-399, and a Count of 0 leaves the collection empty.
            _collection.clear();
            unsigned count = in.getArg("Count").getUint32();
            for (unsigned n = 0; n < count; ++n) _collection.createInstance(new ChainItem(n));
        } else if (!(method == ORN::kPerformWorkMethod)) {
            // The worker method is let through and answers 0 without touching the items; a name
            // that is neither of the two fails here.
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
        }
        result.deliver(CMPIUint32(0));
    }

private:
    CmpiCpp::CmpiBroker _broker;
    Logger _logger;
    std::mutex _mutex;
    ORN::CmpiManagedInstanceCollection _collection;
};

}  // namespace chainbench

namespace ORN {
using ORN_AutoStartChainBench = AutoStart<"ORN_AutoStartChainBench", "ORNChainBench", 30, 0>;
}  // namespace ORN

ORN_PROVIDER_ENTRY_POINTS(chainbench::ChainBenchProvider, ORN::ORN_AutoStartChainBench)
