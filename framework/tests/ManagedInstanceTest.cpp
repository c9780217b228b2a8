// What every managed instance gets from its base: the presence switch and the default method
// answer.
#include "framework/CmpiManagedInstance.h"
#include "framework/TwoEndedAssociation.h"
#include "FwTestSupport.h"
#include "plugins/FwTestModel.h"

#include <gtest/gtest.h>

namespace {

using ManagedInstanceTest = FwCimomTest;

struct NoResult : CmpiCpp::CmpiMethodResult {
    void deliver(const CmpiCpp::CmpiData&) override { ADD_FAILURE() << "a value was delivered"; }
    void deliver(const CmpiCpp::CmpiName&, const CmpiCpp::CmpiData&) override { ADD_FAILURE() << "a value was delivered"; }
};

TEST_F(ManagedInstanceTest, EveryKindStartsVisibleAndHasNoMethods) {
    fwtest::FwObject* e1 = fwtest::element("1");
    fwtest::FwObject* e2 = fwtest::element("2");
    fwtest::FwObject* e3 = fwtest::element("3");
    std::unique_ptr<ORN::CmpiManagedInstance> objects[] = {
        std::unique_ptr<ORN::CmpiManagedInstance>(e1), std::unique_ptr<ORN::CmpiManagedInstance>(e2),
        std::unique_ptr<ORN::CmpiManagedInstance>(e3),
        std::unique_ptr<ORN::CmpiManagedInstance>(fwtest::pair("ORN_FwElementPeer", e1, e2)),
        std::make_unique<fwtest::FwGroup>(e1, e2, e3)};
    NoResult result;
    for (auto& object : objects) {
        SCOPED_TRACE(object->getClassName().str());
        EXPECT_TRUE(object->visible());
        object->setVisible(false);
        EXPECT_FALSE(object->visible());
        object->setVisible(true);
        EXPECT_TRUE(object->visible());
        for (const char* method : {"PerformWork", "Identify", ""}) {
            try {
                object->invokeMethod(method, CmpiCpp::CmpiArgs(), result);
                ADD_FAILURE() << "no status for " << method;
            } catch (const CmpiCpp::CmpiStatus& status) {
                EXPECT_EQ(status.rc(), CMPI_RC_ERR_METHOD_NOT_FOUND);
                EXPECT_EQ(status.msg(), "");
            }
        }
    }
}

// A link with one property of its own.
class Installed : public ORN::TwoEndedAssociation {
public:
    using TwoEndedAssociation::TwoEndedAssociation;

protected:
    void addProperties(CmpiCpp::CmpiInstance& instance) override {
        instance.addProperty("UpgradeCondition", CMPIUint16(3));
    }
};

TEST_F(ManagedInstanceTest, ATwoEndedAssociationAnswersForEitherEndOnly) {
    logcore::Capture capture;
    Logger logger("ORNFwTest");
    std::unique_ptr<fwtest::FwObject> element(fwtest::element("1"));
    CmpiCpp::CmpiObjectPath system = fwtest::systemPath("S1");
    system.setHost("other.example");  // another provider's path is kept as it was given
    std::unique_ptr<Installed> link(new Installed(logger, "root/vtq", "ORN_FwElementSystem",
                                                  ORN::TwoEndedAssociation::foreign("Antecedent", system),
                                                  ORN::TwoEndedAssociation::element("Dependent", element.get())));
    EXPECT_EQ(link->getAssociatedPath(element->getPath()).str(), system.str());
    EXPECT_EQ(link->getAssociatedPath(system).str(), element->getPath().str());
    fwtest::FwObject other("ORN_FwElement", "DeviceID", "2");
    for (const CmpiCpp::CmpiObjectPath& neither : {fwtest::systemPath("S1"), other.getPath(), link->getPath()}) {
        EXPECT_TRUE(link->getAssociatedPath(neither).empty()) << neither.str();
    }

    CmpiCpp::CmpiObjectPath path = link->getPath();
    EXPECT_EQ(path.getClassName().str(), "ORN_FwElementSystem");
    EXPECT_EQ(path.getHost().str(), ORN::ORNUtil::getHostName());
    EXPECT_EQ(path.getKey("Antecedent").getObjectPath().str(), system.str());
    CmpiCpp::CmpiInstance instance = link->getInstance();
    std::vector<std::string> names;
    for (unsigned i = 0; i < instance.getPropertyCount(); ++i) names.push_back(instance.getPropertyAt(i).first.str());
    EXPECT_EQ(names, (std::vector<std::string>{"Antecedent", "Dependent", "UpgradeCondition"}));

    link.reset();
    EXPECT_EQ(capture.messagesFrom("ORNFwTest:ORN_FwElementSystem"), (std::vector<std::string>{"cxtor()", "dxtor()"}));
}

}  // namespace
