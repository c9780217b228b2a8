/*
 * Installs small enclosure sections and checks what the factory, the read and the data object's
 * getters make of each. The section must be installed before the factory runs, because the factory
 * itself reads it. One test runs a table of cases; the other covers the rack texts and a null data
 * object.
 */
#include "enclosureadapter/BladeMRA.h"

#include "hostpath/HostPath.h"
#include "hostpath/ScratchRoot.h"
#include "hwsim/Machine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

using json = nlohmann::json;

namespace {

class BladeMRATest : public ORN::ScratchRootTest {
protected:
    Logger log_{"test"};
};

TEST_F(BladeMRATest, AnswersFromTheEnclosureSection) {
    struct Case {
        json enclosure;
        // When this is false no adapter is made, so the columns after it are not checked.
        bool factory;
        int readRc;
        bool blade, kestro;
        // 0 with an empty name means the key is there but empty; 1 means there is no name to give.
        int nameRc;
        const char* name;
    } cases[] = {
        {json::object(), true, 0, false, false, 1, ""},
        {{{"blade", true}, {"enclosureName", "ENC-7"}, {"rackName", "R1"}, {"rackUUID", "u-1"}}, true, 0, true, false,
         0, "ENC-7"},
        {{{"blade", true}, {"kestro", true}, {"enclosureName", ""}}, true, 0, true, true, 0, ""},
        {{{"blade", true}, {"adapter", {{"readFails", true}}}}, true, 1, false, false, 1, ""},
        {{{"adapter", {{"missing", true}}}}, false, 0, false, false, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enclosure.dump());
        hwsim::installJson({{"enclosure", c.enclosure}});
        std::unique_ptr<BladeMRA> mra(BladeMRAFactory(log_));
        ASSERT_EQ(mra != nullptr, c.factory);
        if (!mra) continue;
        // A fresh object per case, so after a failed read the getters show the defaults: the
        // readFails row sets blade to true yet expects false.
        BladeMRADataObject data(log_);
        EXPECT_EQ(mra->getEnclosureData(&data), c.readRc);
        EXPECT_EQ(data.isBlade(), c.blade);
        EXPECT_EQ(data.isKestroServer(), c.kestro);
        std::string name;
        EXPECT_EQ(data.getEnclosureName(name), c.nameRc);
        EXPECT_EQ(name, c.name);
    }
}

TEST_F(BladeMRATest, RackTextsAndNullObject) {
    hwsim::installJson({{"enclosure", {{"blade", true}, {"rackName", "R1"}, {"rackUUID", "u-1"}}}});
    std::unique_ptr<BladeMRA> mra(BladeMRAFactory(log_));
    EXPECT_NE(mra->getEnclosureData(nullptr), 0);
    BladeMRADataObject data(log_);
    ASSERT_EQ(mra->getEnclosureData(&data), 0);
    std::string rack, uuid;
    EXPECT_EQ(data.getRackName(rack), 0);
    EXPECT_EQ(data.getRackUUID(uuid), 0);
    EXPECT_EQ(rack, "R1");
    EXPECT_EQ(uuid, "u-1");
}

}  // namespace
