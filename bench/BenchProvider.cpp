// Plug-in "ORNBench": kItems small instances of ORN_BenchItem.
#include "BenchItems.h"

#include "cimom/tests/plugins/TestEntry.h"

namespace {

// Answers every instance enumeration with the same kItems instances, whatever class path or
// property list the request carries.
class BenchProvider : public CmpiCpp::CmpiInstanceProvider,
                      public CmpiCpp::CmpiMethodProvider,
                      public CmpiCpp::CmpiAssociationProvider,
                      public CmpiCpp::CmpiIndicationProvider {
public:
    explicit BenchProvider(const CMPIBroker* b) : broker_(b) {}
    const CMPIBroker* getBroker() override { return broker_.toCMPI(); }
    void enumInstances(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&, const char**,
                       CmpiCpp::CmpiInstanceResult& result) override {
        // Each instance goes to the result as soon as it is built, so no list of them is held
        // here. The lambda captures result by reference, which is enough because it runs only
        // within this call.
        bench::buildItems(broker_, bench::kItems, [&](const CmpiCpp::CmpiInstance& i) { result.deliver(i); });
    }

private:
    CmpiCpp::CmpiBroker broker_;
};

}  // namespace

CIMOM_TEST_ENTRY_POINTS(BenchProvider, "ORNBench")
