// Fixture shared by the binding's tests: a fake broker, and a check that every CMPI object
// made during the test has been given back by its end.
#pragma once

#include "CmpiCpp.h"
#include "FakeBroker.h"

#include <gtest/gtest.h>

#include <string>

class BindingTest : public ::testing::Test {
protected:
    void SetUp() override { liveAtStart_ = fake::Broker::liveObjects(); }
    void TearDown() override {
        fake::Broker::buryDead();
        EXPECT_EQ(fake::Broker::liveObjects(), liveAtStart_) << "CMPI objects left unreleased";
    }

    // The text of a status message handed to the broker, which then frees it as a broker would.
    static std::string takeMessage(CMPIStatus& st) {
        if (!st.msg) return "<none>";
        std::string text = st.msg->ft->getCharPtr(st.msg, nullptr);
        st.msg->ft->release(st.msg);
        st.msg = nullptr;
        return text;
    }

    template <class F>
    static CMPIrc rcOf(F&& f) {
        try {
            f();
        } catch (const CmpiCpp::CmpiStatus& s) {
            return s.rc();
        }
        return CMPI_RC_OK;
    }

    // root/vtq:ORN_Fan.CreationClassName="ORN_Fan",DeviceID="<id>", our own.
    CmpiCpp::CmpiObjectPath fan(const char* id = "1") {
        CmpiCpp::CmpiObjectPath p = CmpiCpp::makeCmpiObjectPath(broker, "root/vtq", "ORN_Fan");
        p.addKey("CreationClassName", "ORN_Fan");
        p.addKey("DeviceID", id);
        return p;
    }

    fake::Broker fakeBroker;
    CmpiCpp::CmpiBroker broker{fakeBroker.cmpi()};

private:
    int liveAtStart_ = 0;
};
