// Plug-in "ORNIndexBench": a collection of N instances, elements each associated with the next
// (half elements, half associations), behind the framework's entry points and decorators.
// SetItemCount(Count) on the element class rebuilds it with Count instances.
#include "framework/Association.h"
#include "framework/AutoStart.h"
#include "framework/CollectionProvider.h"
#include "framework/ORNUtil.h"
#include "framework/ProviderEntry.h"

#include <CmpiCpp/CmpiArgs.h>
#include <CmpiCpp/CmpiBroker.h>
#include <CmpiCpp/CmpiStatus.h>

namespace indexbench {

// Serves a chain of elements in which neighbours are joined by association instances, for
// measuring a model that holds both kinds. Request handling comes from CollectionProvider; what is
// added here is the rebuild in otherMethod, which empties the model and refills it in order,
// carrying a pointer to the latest element so that the next association can name both its ends. An
// element stores only its id and builds its path and instance from it with the broker held by
// ORNUtil.
inline constexpr const char* kNameSpace = "root/vtq";

class IndexElement : public ORN::CmpiManagedInstance {
public:
    explicit IndexElement(unsigned n) : _id("index-" + std::to_string(n)) {}
    CmpiCpp::CmpiObjectPath getPath() override {
        CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(broker(), kNameSpace, "ORN_IndexElement");
        path.setHost(ORN::ORNUtil::getHostName());
        path.addKey("InstanceID", _id);
        return path;
    }
    CmpiCpp::CmpiInstance getInstance() override {
        CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker(), path());
        instance.addProperty("InstanceID", _id);
        instance.addProperty("ElementName", "Index element");
        return instance;
    }
    CmpiCpp::CmpiName getClassName() override { return "ORN_IndexElement"; }

private:
    static CmpiCpp::CmpiBroker broker() { return CmpiCpp::CmpiBroker(ORN::ORNUtil::getBroker()); }
    std::string _id;
};

using ORN_IndexNext =
    ORN::Association<"ORN_IndexNext", ORN::Own<"Antecedent", IndexElement>, ORN::Own<"Dependent", IndexElement>>;

class IndexBenchProvider : public ORN::CollectionProvider {
public:
    IndexBenchProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger) : CollectionProvider(broker, logger) {}

protected:
    // Leaves the model alone, which changes only through SetItemCount.
    int work(const CmpiCpp::CmpiContext&) override { return 0; }
    void otherMethod(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&, const CmpiCpp::CmpiName& method,
                     const CmpiCpp::CmpiArgs& in, CmpiCpp::CmpiMethodResult& result) override {
        if (!(method == "SetItemCount")) throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
        // Starting from an empty model matters because the ids begin again at index-0 on each
        // call.
        clearModel();
        // Count/2 + 1 elements and Count/2 - 1 associations, each element after the one before it
        // and their association.
        const unsigned count = in.getArg("Count").getUint32();
        // The division drops the remainder: a Count of 10 gives 6 elements and 4 associations, 10
        // in all, and 11 gives the same. A Count of 0 or 1 still gives the single element index-0.
        const unsigned elements = count / 2 + 1;
        IndexElement* previous = add(std::make_unique<IndexElement>(0));
        for (unsigned n = 1; n < elements; ++n) {
            IndexElement* next = add(std::make_unique<IndexElement>(n));
            // Both ends are added before the association that points to them. The test is false
            // for the last element, which stays unlinked: with 6 elements the links are 0-1, 1-2,
            // 2-3 and 3-4, and index-5 has none.
            if (n + 1 < elements) add(std::make_unique<ORN_IndexNext>(_logger, kNameSpace, previous, next));
            previous = next;
        }
        result.deliver(CMPIUint32(0));
    }

private:
    IndexElement* addElement(unsigned n) { return add(std::make_unique<IndexElement>(n)); }
};

}  // namespace indexbench

namespace ORN {
using ORN_AutoStartIndexBench = AutoStart<"ORN_AutoStartIndexBench", "ORNIndexBench", 30, 0>;
}  // namespace ORN

ORN_PROVIDER_ENTRY_POINTS(indexbench::IndexBenchProvider, ORN::ORN_AutoStartIndexBench)
