// The base server's alert sender on an in-process broker: events without a record, POST lists
// of unequal length, recovery events without a trap, and the trap of each event.
#include "cimwrap/tests/FakeBroker.h"
#include "framework/ORNUtil.h"
#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"
#include "server/BaseServerIndication.h"

#include <CmpiCpp/CmpiArray.h>
#include <CmpiCpp/CmpiBroker.h>
#include <CmpiCpp/CmpiContext.h>
#include <CmpiCpp/CmpiInstance.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using json = nlohmann::json;

class BaseServerIndicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        logcore::setQuiet(true);
        std::string pattern = (std::filesystem::temp_directory_path() / "serverprovider-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        ORN::setHostRoot(root_);
        hwsim::installJson({{"system", {{"productName", "ProServ RS260 Gen10"}}}, {"mp", json::object()}});
        ORN::ORNUtil::setBroker(CmpiCpp::CmpiBroker(fake_.cmpi()));
        rawContext_ = fake_.newContext();
        context_ = CmpiCpp::CmpiContext(rawContext_);
    }
    void TearDown() override {
        context_ = CmpiCpp::CmpiContext();
        if (rawContext_) rawContext_->ft->release(rawContext_);
        ORN::setHostRoot("");
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    void send(int event, const std::vector<uint8_t>& codes = {}, const std::vector<std::string>& messages = {}) {
        // As the worker sends: in a call, whose objects the broker frees at its end.
        fake::Broker::CallScope call;
        ORN::BaseServerIndication sender(log_, "root/vtq");
        sender.sendIndication(event, "", codes, messages, context_);
    }
    std::vector<CmpiCpp::CmpiInstance> indications() const {
        std::vector<CmpiCpp::CmpiInstance> out;
        for (const auto& i : fake_.indications) out.emplace_back(i.instance.v.inst);
        return out;
    }

    fake::Broker fake_;
    CMPIContext* rawContext_ = nullptr;
    CmpiCpp::CmpiContext context_;
    Logger log_{"test"};
    std::string root_;
};

TEST_F(BaseServerIndicationTest, EventWithoutRecordIsOnlyLogged) {
    logcore::Capture capture;
    send(2);
    EXPECT_TRUE(indications().empty());
    EXPECT_EQ(capture.count("No DB record for EventID: 2"), 1u);
    EXPECT_EQ(capture.count("calling sentSnmpTrapPassThrough pass the trap 0 to Ovo"), 0u);
}

TEST_F(BaseServerIndicationTest, PostCodesWithoutMessagesGetEmptyTexts) {
    send(202, {5, 17, 255}, {"Memory training warning"});
    ASSERT_EQ(indications().size(), 1u);
    const CmpiCpp::CmpiArray values = indications()[0].getProperty("VariableValues").getArray();
    ASSERT_EQ(values.getSize(), 6u);
    const char* expected[] = {"5", "Memory training warning", "17", "", "255", ""};
    for (unsigned i = 0; i < 6; ++i) EXPECT_EQ(values.getElementAt(i).getString(), expected[i]) << i;
}

TEST_F(BaseServerIndicationTest, EmptyPostListGivesNoVariablesButStillItsTrap) {
    send(202);
    ASSERT_EQ(indications().size(), 1u);
    EXPECT_FALSE(indications()[0].hasProperty("VariableNames"));
    EXPECT_EQ(indications()[0].getProperty("TrapID").getSint32(), 6027);
}

TEST_F(BaseServerIndicationTest, EachEventHasItsTrap) {
    struct Case {
        int event;
        unsigned trap;
        int flags;
        bool genericData;
    };
    const Case cases[] = {{1, 0, 0, false},       {4, 0, 0, false},       {100, 0, 0, false},    {101, 11003, 8, true},
                          {102, 11003, 12, true}, {103, 11003, 16, true}, {200, 6025, 8, false}, {201, 6026, 8, false},
                          {202, 6027, 8, false},  {203, 0, 0, false},     {204, 0, 0, false},    {2, 0, 0, false}};
    for (const Case& c : cases) {
        const auto t = ORN::BaseServerIndication::trapFor(c.event);
        EXPECT_EQ(t.id, c.trap) << c.event;
        EXPECT_EQ(t.flags, c.flags) << c.event;
        EXPECT_EQ(t.genericData, c.genericData) << c.event;
    }
}

TEST_F(BaseServerIndicationTest, RecoveryEventsWithoutTrapStillGoOut) {
    send(203);
    send(204);
    ASSERT_EQ(indications().size(), 2u);
    for (const auto& i : indications()) {
        EXPECT_FALSE(i.hasProperty("TrapID"));
        EXPECT_EQ(i.getProperty("IndicationOIDs").getArray().getElementAt(0).getString(), "-1");
    }
}

}  // namespace
