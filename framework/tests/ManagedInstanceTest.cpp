// What every managed instance gets from its base: the presence switch and the default method
// answer.
#include "framework/CmpiManagedInstance.h"
#include "framework/Association.h"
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
                                                  ORN::AssociationEnd::foreign("Antecedent", system),
                                                  ORN::AssociationEnd::element("Dependent", element.get())));
    EXPECT_EQ(link->getAssociatedPath(element->getPath()).str(), system.str());
    EXPECT_EQ(link->getAssociatedPath(system).str(), element->getPath().str());
    // An end named with another host, or none, is the same end.
    CmpiCpp::CmpiObjectPath noHost = element->getPath().clone();
    noHost.setHost("");
    EXPECT_EQ(link->getAssociatedPath(noHost).str(), system.str());
    EXPECT_EQ(link->getAssociatedPath(fwtest::systemPath("S1")).str(), element->getPath().str());
    fwtest::FwObject other("ORN_FwElement", "DeviceID", "2");
    for (const CmpiCpp::CmpiObjectPath& neither : {fwtest::systemPath("S2"), other.getPath(), link->getPath()}) {
        EXPECT_TRUE(link->getAssociatedPath(neither).empty()) << neither.str();
    }

    CmpiCpp::CmpiObjectPath path = link->getPath();
    EXPECT_EQ(path.getClassName().str(), "ORN_FwElementSystem");
    EXPECT_EQ(path.getHost().str(), ORN::ORNUtil::getHostName());
    // The object manager keeps the reference as it keeps references (cimom: without host).
    EXPECT_TRUE(path.getKey("Antecedent").getObjectPath().sameInstance(system));
    CmpiCpp::CmpiInstance instance = link->getInstance();
    std::vector<std::string> names;
    for (unsigned i = 0; i < instance.getPropertyCount(); ++i) names.push_back(instance.getPropertyAt(i).first.str());
    EXPECT_EQ(names, (std::vector<std::string>{"Antecedent", "Dependent", "UpgradeCondition"}));

    link.reset();
    EXPECT_EQ(capture.messagesFrom("ORNFwTest:ORN_FwElementSystem"), (std::vector<std::string>{"cxtor()", "dxtor()"}));
}

using DeclaredLink =
    ORN::Association<"ORN_FwElementSystem", ORN::Foreign<"Antecedent">, ORN::Own<"Dependent", fwtest::FwObject>>;
using DeclaredTriple = ORN::MultiAssociation<"ORN_FwElementGroup", ORN::Own<"First", fwtest::FwObject>,
                                             ORN::Foreign<"Second">, ORN::Own<"Third", fwtest::FwObject>>;

std::vector<std::string> strs(const std::vector<CmpiCpp::CmpiObjectPath>& paths) {
    std::vector<std::string> out;
    for (const auto& p : paths) out.push_back(p.str());
    return out;
}

TEST_F(ManagedInstanceTest, AThreeEndedAssociationGivesTheOtherEndsInKeyOrder) {
    fwtest::FwObject first("ORN_FwElement", "DeviceID", "1"), third("ORN_FwElement", "DeviceID", "3");
    const CmpiCpp::CmpiObjectPath system = fwtest::systemPath("S1");
    Logger logger("ORNFwTest");
    DeclaredTriple triple(logger, "root/vtq", &first, system, &third);
    const std::string p1 = first.getPath().str(), p3 = third.getPath().str();
    EXPECT_EQ(strs(triple.getAssociatedPaths(first.getPath())), (std::vector<std::string>{system.str(), p3}));
    EXPECT_EQ(strs(triple.getAssociatedPaths(system)), (std::vector<std::string>{p1, p3}));
    EXPECT_EQ(strs(triple.getAssociatedPaths(third.getPath())), (std::vector<std::string>{p1, system.str()}));
    fwtest::FwObject other("ORN_FwElement", "DeviceID", "2");
    EXPECT_TRUE(triple.getAssociatedPaths(other.getPath()).empty());
    EXPECT_TRUE(triple.getAssociatedPaths(triple.getPath()).empty());

    CmpiCpp::CmpiObjectPath path = triple.getPath();
    EXPECT_EQ(path.getClassName().str(), "ORN_FwElementGroup");
    EXPECT_TRUE(path.getKey("Second").getObjectPath().sameInstance(system));
    EXPECT_TRUE(path.getKey("Third").getObjectPath().sameInstance(third.getPath()));
    CmpiCpp::CmpiInstance instance = triple.getInstance();
    std::vector<std::string> names;
    for (unsigned i = 0; i < instance.getPropertyCount(); ++i) names.push_back(instance.getPropertyAt(i).first.str());
    EXPECT_EQ(names, (std::vector<std::string>{"First", "Second", "Third"}));
}

// Shown exactly while every end of the provider's own is shown; another provider's end never hides it.
TEST_F(ManagedInstanceTest, DeclaredAssociationsFollowOnlyTheirOwnEnds) {
    fwtest::FwObject a("ORN_FwElement", "DeviceID", "1"), b("ORN_FwElement", "DeviceID", "2");
    Logger logger("ORNFwTest");
    DeclaredLink link(logger, "root/vtq", fwtest::systemPath("S1"), &a);
    DeclaredTriple triple(logger, "root/vtq", &a, fwtest::systemPath("S1"), &b);
    struct Case {
        bool aShown, bShown, linkShown, tripleShown;
    } cases[] = {{true, true, true, true}, {false, true, false, false}, {true, false, true, false},
                 {false, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "a " << c.aShown << " b " << c.bShown);
        a.setVisible(c.aShown);
        b.setVisible(c.bShown);
        link.followEnds();
        triple.followEnds();
        EXPECT_EQ(link.endsVisible(), c.linkShown);
        EXPECT_EQ(link.visible(), c.linkShown);
        EXPECT_EQ(triple.endsVisible(), c.tripleShown);
        EXPECT_EQ(triple.visible(), c.tripleShown);
    }
}

}  // namespace
