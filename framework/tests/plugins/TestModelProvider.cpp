// Test plug-in "ORNFwTest": three elements, each of the first two linked to the system S1 that
// the plug-in "ORNFwSystem" serves, peer links E1-E2 and E2-E3, and the group (E1, E2, E3).
// Methods on an element: SetVisible(Visible), Remove(), Login(User, Password) giving the output
// argument "Token". The provider refuses to start while "/tmp/fwtest.refuse" exists.
#include "framework/AutoStart.h"
#include "FwTestModel.h"
#include "hostpath/HostPath.h"
#include "framework/ProviderEntry.h"

#include <CmpiCpp/CmpiArgs.h>

#include <sys/stat.h>

namespace fwtest {

class FwTestProvider : public FwCollectionProvider {
public:
    FwTestProvider(const CmpiCpp::CmpiBroker& b, Logger& logger) : FwCollectionProvider(b, logger, "FwTestProvider") {
        FwObject* e1 = element("1");
        FwObject* e2 = element("2");
        FwObject* e3 = element("3");
        for (ORN::CmpiManagedInstance* object : std::initializer_list<ORN::CmpiManagedInstance*>{
                 e1, e2, e3, pair("ORN_FwElementSystem", systemPath("S1"), e1),
                 pair("ORN_FwElementSystem", systemPath("S1"), e2), pair("ORN_FwElementPeer", e1, e2),
                 pair("ORN_FwElementPeer", e2, e3), new FwGroup(e1, e2, e3)})
            collection().createInstance(object);
    }

protected:
    void otherMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                     const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                     CmpiCpp::CmpiMethodResult& result) override {
        CmpiCpp::CmpiObjectPath local(path);
        local.setHost(ORN::ORNUtil::getHostName());
        if (method == "SetVisible") {
            ORN::CmpiManagedInstance* object = collection().getManagedInstance(local);
            if (!object) throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
            object->setVisible(in.getArg("Visible").getBoolean());
        } else if (method == "Remove") {
            if (!collection().deleteInstance(local)) throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
        } else if (method == "Login") {
            result.deliver(CmpiCpp::CmpiName("Token"), std::string("tok-") + in.getArg("User").getString());
        } else {
            FwCollectionProvider::otherMethod(ctx, path, method, in, result);
        }
        result.deliver(CMPIUint32(0));
    }
};

}  // namespace fwtest

namespace ORN {
using ORN_AutoStartFwTest = AutoStart<"ORN_AutoStartFwTest", "ORNFwTest", 30, 7>;

template <>
struct ProviderMaker<fwtest::FwTestProvider> {
    static CmpiCpp::CmpiProvider* make(const CmpiCpp::CmpiBroker& broker, Logger& logger) {
        struct stat st;
        if (lstat(hostPath("/tmp/fwtest.refuse").c_str(), &st) == 0) return nullptr;
        return new fwtest::FwTestProvider(broker, logger);
    }
};
}  // namespace ORN

ORN_PROVIDER_ENTRY_POINTS(fwtest::FwTestProvider, ORN::ORN_AutoStartFwTest)
