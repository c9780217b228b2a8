#include "logcore/Logger.h"
#include "UtilCimom.h"

#include <gtest/gtest.h>

namespace {

class PostStatusTest : public UtilCimom {
protected:
    void post(const json& collection) { invoke("Post", "Collection", collection.dump()); }
    std::vector<json> posted() const { return jsonLines("/var/log/orn/poststatus.jsonl"); }
    logcore::Capture capture_;
};

TEST_F(PostStatusTest, PostsTheFirstGroupStatus) {
    struct Case {
        json group;
        int status;
    } cases[] = {{{3, 2}, 3}, {{18}, 18}, {{19, 6}, 0}, {{2}, 2}};
    for (const Case& c : cases) {
        post({{"class", "ORN_FanCollection"}, {"group", c.group}});
        ASSERT_FALSE(posted().empty());
        EXPECT_EQ(posted().back(), (json{{"path", "root/vtq:ORN_ComputerSystem"}, {"className", "ORN_FanCollection"}, {"status", c.status}, {"statusType", "uint16"}}))
            << c.group.dump();
    }
    EXPECT_EQ(posted().size(), 4u);
}

TEST_F(PostStatusTest, BadGroupStatusIsLoggedWithoutAnUpCall) {
    struct Case {
        json collection;
        const char* error;
    } cases[] = {
        {{{"class", "ORN_FanCollection"}, {"group", json::array()}},
         "No elements in GroupOperationalStatus in ORNUtil::postStatus()"},
        {{{"class", "ORN_FanCollection"}, {"group", "2"}}, "Bad type for GroupOperationalStatus in ORNUtil::postStatus()"},
        {{{"class", "ORN_FanCollection"}}, "GroupOperationalStatus not found in collection in ORNUtil::postStatus()"},
    };
    for (const Case& c : cases) {
        capture_.clear();
        const uint64_t upcalls = om_->stats().upcalls;
        post(c.collection);
        EXPECT_TRUE(capture_.contains(c.error)) << c.error;
        EXPECT_EQ(om_->stats().upcalls, upcalls) << c.error;
    }
    EXPECT_TRUE(posted().empty());
}

TEST_F(PostStatusTest, FailedUpCallIsLoggedAndIgnored) {
    hwsim::set("/test/postStatusFails", true);
    EXPECT_NO_THROW(post({{"class", "ORN_PowerSupplyCollection"}, {"group", {6}}}));
    bool logged = false;
    for (const auto& r : capture_.records()) {
        logged |= r.level == Logger::Level::Info &&
                  r.message.rfind("ignoring exception thrown in invokeMethod() upcall in ORNUtil::postStatus(): ", 0) == 0 &&
                  r.message.find("base server busy") != std::string::npos;
    }
    EXPECT_TRUE(logged);
    EXPECT_TRUE(posted().empty());
}

}  // namespace
