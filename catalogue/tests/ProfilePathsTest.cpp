// The object paths of the registered profile table: exact namespaces, classes, hosts and keys.
#include <CmpiCpp.h>
#include <gtest/gtest.h>

#include <string>

#include "cimwrap/tests/FakeBroker.h"
#include "FakeSystemServices.h"
#include "catalogue/ProfileDB.h"

using ORN::ProfileDB;
using ORN::test::systemServices;

namespace {

// Runs the path builders of the profile table against a fake broker and fake system services. The
// services object is shared between tests, so each test resets it before use.
class ProfilePaths : public ::testing::Test {
protected:
    void SetUp() override {
        logcore::setQuiet(true);
        // The reset comes first, since it would otherwise wipe the broker pointer set on the next
        // line.
        systemServices() = {};
        systemServices().broker = broker.cmpi();
        ASSERT_EQ(db.initialize(), 0);
    }
    // The broker is a member of this fixture and dies with it, so the shared services must not
    // keep its pointer.
    void TearDown() override { systemServices().broker = nullptr; }

    fake::Broker broker;
    // Declared after the broker, so it is destroyed before it.
    ProfileDB db{Logger("registrar")};
};

// One search and its expected result. An empty version accepts any version, while an empty other
// organisation must itself match.
struct ProfileQuery {
    int organization;
    const char* other;
    const char* name;
    const char* version;
    const char* instanceId;  // null: no profile matches
};

// Two records share the name VT Profile Registration, ids 39 and 48. Without a version the search
// gives 39, the earlier one; with 2.1.0 it gives 48.
const ProfileQuery kQueries[] = {
    {1, "VT WBEM TC", "VT Profile Registration", "", "VTQ:39"},  // the first of two versions
    {1, "VT WBEM TC", "VT Profile Registration", "2.0.0", "VTQ:39"},
    {1, "VT WBEM TC", "VT Profile Registration", "2.1.0", "VTQ:48"},
    {1, "VT WBEM TC", "VT Profile Registration", "1.0.0", nullptr},
    {1, "VT WBEM TC", "VT Base Server", "", "VTQ:26"},
    {1, "VT WBEM TC", "VT Configuration Data Collection", "3.0.0", "VTQ:49"},
    {2, "", "Software Inventory", "1.0.0", "VTQ:1"},
    {2, "", "Fan", "1.0.0", "VTQ:3"},
    {2, "", "fan", "1.0.0", nullptr},           // names match case-sensitively
    {2, "", "Fan ", "", nullptr},
    {11, "", "Fan", "1.0.0", nullptr},          // organisation must match
    {11, "", "FC HBA", "", "VTQ:24"},
    {1, "", "VT Fan", "", nullptr},             // so must the other organisation
    {1, "vt wbem tc", "VT Fan", "", nullptr},
    {2, "VT WBEM TC", "Fan", "", nullptr},
    {1, "VT WBEM TC", "VT Fan", "1.3", nullptr},  // versions compare whole
};

TEST_F(ProfilePaths, RegisteredProfilePathNamesTheFirstMatchingProfile) {
    for (const ProfileQuery& q : kQueries) {
        SCOPED_TRACE(std::string(q.name) + " " + q.version);
        const CmpiCpp::CmpiObjectPath path = db.getECTPpath(q.organization, q.other, q.name, q.version);
        // A failed search gives an empty path, not an error. The continue also keeps the null
        // instanceId out of the string comparison below.
        if (!q.instanceId) {
            EXPECT_TRUE(path.empty());
            EXPECT_EQ(path.getKeyCount(), 0u);
            EXPECT_EQ(path.getNameSpace().str(), "");
            EXPECT_EQ(path.getHost().str(), "");
            continue;
        }
        EXPECT_EQ(path.getNameSpace().str(), "interop");
        EXPECT_EQ(path.getClassName().str(), "ORN_RegisteredProfile");
        EXPECT_EQ(path.getHost().str(), "vtq-host");
        ASSERT_EQ(path.getKeyCount(), 1u);
        EXPECT_EQ(path.getKey("InstanceID").getString(), q.instanceId);
    }
    // Pins the whole text form: host, namespace, class, then the key, whose value is VTQ: followed
    // by the profile id.
    EXPECT_EQ(db.getECTPpath(1, "VT WBEM TC", "VT Base Server", "3.2.0").str(),
              "//vtq-host/interop:ORN_RegisteredProfile.InstanceID=\"VTQ:26\"");
}

// The second initialize puts an equal copy of id 48 at position 49 + 47 = 96. The search must
// still answer VTQ:48, not a number taken from the copy's place.
TEST_F(ProfilePaths, ASecondInitializeKeepsTheFirstPositions) {
    ASSERT_EQ(db.initialize(), 0);
    EXPECT_EQ(db.getECTPpath(1, "VT WBEM TC", "VT Profile Registration", "2.1.0").getKey("InstanceID").getString(),
              "VTQ:48");

    ProfileDB empty{Logger("registrar")};
    EXPECT_TRUE(empty.getECTPpath(2, "", "Fan", "1.0.0").empty());
}

// The class name appears twice, as the path's class and as the CreationClassName key, and the host
// name serves as both host and Name.
TEST_F(ProfilePaths, ComputerSystemScopesTheProfiles) {
    const CmpiCpp::CmpiObjectPath path = db.getScopedPathToComputerSystem();
    EXPECT_EQ(path.getNameSpace().str(), "root/vtq");
    EXPECT_EQ(path.getClassName().str(), "ORN_ComputerSystem");
    EXPECT_EQ(path.getHost().str(), "vtq-host");
    ASSERT_EQ(path.getKeyCount(), 2u);
    EXPECT_EQ(path.getKey("CreationClassName").getString(), "ORN_ComputerSystem");
    EXPECT_EQ(path.getKey("Name").getString(), "vtq-host");
    EXPECT_EQ(path.str(), "//vtq-host/root/vtq:ORN_ComputerSystem.CreationClassName=\"ORN_ComputerSystem\","
                          "Name=\"vtq-host\"");
}

// Here Name holds the system UUID instead of the host name, while the host part of the path stays
// vtq-host.
TEST_F(ProfilePaths, FibreChannelSystemIsNamedByTheSystemUUID) {
    const CmpiCpp::CmpiObjectPath path = db.getScopedPathToFCHBAComputerSystem();
    EXPECT_EQ(path.getNameSpace().str(), "root/vtq");
    EXPECT_EQ(path.getClassName().str(), "ORN_FCHBAComputerSystem");
    EXPECT_EQ(path.getHost().str(), "vtq-host");
    ASSERT_EQ(path.getKeyCount(), 2u);
    EXPECT_EQ(path.getKey("CreationClassName").getString(), "ORN_FCHBAComputerSystem");
    EXPECT_EQ(path.getKey("Name").getString(), "30343536-3138-4d32-3232-323730303153");
    // The UUID is read with the table's own logger, so problems are logged under the table's
    // source.
    EXPECT_EQ(systemServices().uuidLogSource, "registrar:ProfileDB");

    // An unreadable UUID still gives the key, empty.
    systemServices().systemUUID = "";
    // The changed UUID shows up at once, so the path must be built anew on each call.
    const CmpiCpp::CmpiObjectPath unread = db.getScopedPathToFCHBAComputerSystem();
    ASSERT_EQ(unread.getKeyCount(), 2u);
    EXPECT_EQ(unread.getKey("Name").getString(), "");
}

}  // namespace
