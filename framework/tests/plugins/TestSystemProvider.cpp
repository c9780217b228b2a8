// Test plug-in "ORNFwSystem": the system S1 that the elements of "ORNFwTest" link to.
#include "framework/AutoStart.h"
#include "FwTestModel.h"
#include "framework/ProviderEntry.h"

namespace fwtest {

class FwSystemProvider : public FwCollectionProvider {
public:
    FwSystemProvider(const CmpiCpp::CmpiBroker& b, Logger& logger) : FwCollectionProvider(b, logger, "FwSystemProvider") {
        collection().createInstance(systemObject("S1"));
    }
};

}  // namespace fwtest

namespace ORN {
using ORN_AutoStartFwSystem = AutoStart<"ORN_AutoStartFwSystem", "ORNFwSystem", 30, 3>;
}

ORN_PROVIDER_ENTRY_POINTS(fwtest::FwSystemProvider, ORN::ORN_AutoStartFwSystem)
