// The fan alert sender: catalogue texts, the trap of each event with its bindings, and delivery.
#include "fan/FanIndication.h"
#include "FanTestSupport.h"
#include "hostpath/Settings.h"

namespace fantest {
namespace {

// Expected OIDs are made by appending parts that start with a dot, such as ".0.6039", so this
// prefix has to end without one.
const std::string P = ORN::Settings::kEnterpriseOidPrefix;

class FanIndicationTest : public FanTest {
protected:
    // The machine gets no fans: the tests hand event, index, type and redundancy straight to the
    // sender, so no fan record is read for them.
    void SetUp() override {
        FanTest::SetUp();
        install(machine(json::array()));
    }
    // Makes a new sender for each call, so nothing held in one sender can carry over to the next
    // event. The element path is fixed; TextsComeFromTheCatalogue looks for exactly this text in
    // AlertingManagedElement.
    void send(int event, int index, uint16_t fanType, bool redundant) {
        ORN::FanIndication sender(log_, "root/vtq");
        sender.sendIndication(event, index, fanType, redundant, "//host/root/vtq:ORN_Fan.DeviceID=\"x\"", context_);
    }
};

// One expected trap binding. The value is kept as text, so the integer found in the journal is
// turned into text before the two are compared.
struct Binding {
    std::string oid;
    std::string value;
};

TEST_F(FanIndicationTest, EachEventGoesOutWithItsTrap) {
    // One call of send() and all it must lead to. The number of classBindings also says whether
    // the indication names the fan index: two bindings mean that it does, one or none that it does
    // not.
    struct Case {
        int event;
        int index;
        uint16_t fanType;
        bool redundant;
        int trap;  // 0: none
        int flags;
        std::vector<Binding> classBindings;  // after TrapID, flags and sysName
        std::string oids;                    // IndicationOIDs as text
    };
    // The last part of these OIDs is the fan index passed to send(), so index 2 ends in ".0.2" and
    // index 7 in ".0.7". The chassisFlag OID below carries no index and stays the same for each
    // fan.
    const std::string chassis2 = P + ".6.2.6.7.1.1.0.2", index2 = P + ".6.2.6.7.1.2.0.2";
    const std::string chassis7 = P + ".6.2.6.7.1.1.0.7", index7 = P + ".6.2.6.7.1.2.0.7";
    const std::string chassisFlag = P + ".6.2.6.2";
    // clang-format off
    const Case cases[] = {
        {1, 7, 2, true, 6039, 12, {{chassis7, "0"}, {index7, "7"}}, "{" + P + ".0.6039,,," + chassis7 + "," + index7 + "}"},
        {2, 7, 2, true, 6038, 8, {{chassis7, "0"}, {index7, "7"}}, "{" + P + ".0.6038,,," + chassis7 + "," + index7 + "}"},
        {3, 2, 2, true, 6036, 16, {{chassis2, "0"}, {index2, "2"}}, "{" + P + ".0.6036,,," + chassis2 + "," + index2 + "}"},
        {3, 2, 1, false, 6023, 16, {{chassisFlag, "1"}}, "{" + P + ".0.6023,,," + chassisFlag + ",-1}"},
        {3, 2, 2, false, 6020, 16, {{chassisFlag, "1"}}, "{" + P + ".0.6020,,," + chassisFlag + ",-1}"},
        {4, 2, 1, true, 0, 0, {}, "{-1,,,,}"},
        {4, 2, 1, false, 6024, 8, {}, "{" + P + ".0.6024,,,-1,-1}"},
        {4, 2, 3, false, 6022, 8, {}, "{" + P + ".0.6022,,,-1,-1}"},
        {5, 2, 2, true, 0, 0, {}, "{-1,,,,}"},
        {6, 2, 2, true, 6037, 12, {{chassis2, "0"}}, "{" + P + ".0.6037,,," + chassis2 + ",-1}"},
        {8, 2, 2, true, 0, 0, {}, "{-1,,,,}"},
        {9, 2, 2, true, 0, 0, {}, "{-1,,,,}"},
        {10, 2, 2, true, 6037, 12, {{chassis2, "0"}}, "{" + P + ".0.6037,,," + chassis2 + ",-1}"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Every check in the loop prints this label, as a failure would otherwise not tell which
        // row it belongs to.
        const std::string what = "event " + std::to_string(c.event) + (c.redundant ? " redundant" : "") + " type " +
                                 std::to_string(c.fanType);
        // Alerts and trap journal both keep what earlier rows left, so both are emptied here; the
        // counts of one below hold only for the current row. Removing a journal that does not
        // exist is no error, which matters for the first row.
        clearIndications();
        std::filesystem::remove(mpTrapJournalPath());
        send(c.event, c.index, c.fanType, c.redundant);

        auto alerts = indications();
        // ASSERT rather than EXPECT, because alerts[0] is read next. A failure here ends the whole
        // test, so the remaining rows are not run.
        ASSERT_EQ(alerts.size(), 1u) << what;
        const CmpiCpp::CmpiInstance& a = alerts[0];
        EXPECT_EQ(a.getClassName().str(), "ORN_FanIndication") << what;
        EXPECT_EQ(text(a, "EventID"), std::to_string(c.event)) << what;
        EXPECT_EQ(text(a, "ProviderName"), "VT Cooling") << what;
        EXPECT_EQ(text(a, "AlertingElementFormat"), "2") << what;
        EXPECT_EQ(text(a, "SystemCreationClassName"), "ORN_ComputerSystem") << what;
        EXPECT_EQ(text(a, "IndicationOIDs"), c.oids) << what;
        // Unused elements of the no-trap form are null, not empty texts.
        if (c.trap == 0) {
            // The text compared above shows nothing between its commas, so the null has to be
            // checked on the array element itself.
            EXPECT_TRUE(a.getProperty("IndicationOIDs").getArray().getElementAt(1).isNull()) << what;
        }

        auto journal = traps();
        if (c.trap == 0) {
            EXPECT_TRUE(journal.empty()) << what;
            EXPECT_EQ(text(a, "TrapID"), "<absent>") << what;
            // The journal is empty for such a row, so none of the binding checks below may be
            // reached.
            continue;
        }
        ASSERT_EQ(journal.size(), 1u) << what;
        EXPECT_EQ(journal[0]["trap"], c.trap) << what;
        const json& b = journal[0]["bindings"];
        // Three bindings come with every trap, and those of the row follow from position 3. Event
        // 1 has 3 + 2 = 5 bindings; event 4 without redundancy has just the 3.
        ASSERT_EQ(b.size(), 3 + c.classBindings.size()) << what;
        EXPECT_EQ(b[0]["oid"], P + ".0." + std::to_string(c.trap)) << what;
        EXPECT_EQ(b[0]["value"], c.trap) << what;
        EXPECT_EQ(b[1]["oid"], P + ".11.2.11.1") << what;
        EXPECT_EQ(b[1]["value"], c.flags) << what;
        EXPECT_EQ(b[2]["oid"], "1.3.6.1.2.1.1.5") << what;
        EXPECT_EQ(b[2]["type"], "OCTET STRING") << what;
        // The trap carries at most 47 characters of the host name, while the indication's sysName,
        // checked further down, is expected in full.
        const std::string host = ORN::ORNUtil::getHostName().substr(0, 47);
        EXPECT_EQ(b[2]["value"], host) << what;
        // The length is rounded up to a multiple of four: a name of 5 characters gives (5 + 3) / 4
        // * 4 = 8, one of 47 gives 48, and one of 8 stays at 8.
        EXPECT_EQ(b[2]["valueLength"], (host.size() + 3) / 4 * 4) << what;
        for (size_t i = 0; i < c.classBindings.size(); ++i) {
            EXPECT_EQ(b[3 + i]["oid"], c.classBindings[i].oid) << what;
            EXPECT_EQ(b[3 + i]["type"], "INTEGER") << what;
            EXPECT_EQ(b[3 + i]["valueLength"], 4) << what;
            EXPECT_EQ(std::to_string(b[3 + i]["value"].get<int>()), c.classBindings[i].value) << what;
        }
        // The indication carries the same values under the bindings' names.
        EXPECT_EQ(text(a, "TrapID"), std::to_string(c.trap)) << what;
        EXPECT_EQ(text(a, "nrvHoTrapFlags"), std::to_string(c.flags)) << what;
        EXPECT_EQ(text(a, "sysName"), ORN::ORNUtil::getHostName()) << what;
        // Only the redundant events 1, 2 and 3 bind an index beside the chassis. Event 6 has the
        // chassis alone and the non-redundant event 3 has the flag alone, so there the property
        // must be absent, not zero.
        EXPECT_EQ(text(a, "nrvHeFltTolFanIndex"), c.classBindings.size() == 2 ? std::to_string(c.index) : "<absent>")
            << what;
    }
}

TEST_F(FanIndicationTest, TextsComeFromTheCatalogue) {
    send(3, 4, 2, true);
    send(6, 2, 2, true);
    // The same element path is passed here as for the other two events; the heartbeat has to drop
    // it, which the checks on alerts[2] confirm.
    send(100, 0, 0, true);
    auto alerts = indications();
    ASSERT_EQ(alerts.size(), 3u);
    // The index passed to send() ends the description. For a fan event it is the fan's number,
    // here 4; for the redundancy event below it is the number of the set.
    EXPECT_EQ(text(alerts[0], "Description"), "A fan has failed. Fan 4");
    EXPECT_EQ(text(alerts[0], "Summary"), "Fan failed");
    EXPECT_EQ(text(alerts[0], "PerceivedSeverity"), "5");
    EXPECT_EQ(text(alerts[0], "ProbableCause"), "94");
    EXPECT_EQ(text(alerts[0], "ProbableCauseDescription"), "Fan Failed");
    EXPECT_EQ(text(alerts[0], "RecommendedActions"), "{Please check the failed fan and replace if necessary.}");
    EXPECT_EQ(text(alerts[0], "AlertingManagedElement"), "//host/root/vtq:ORN_Fan.DeviceID=\"x\"");
    EXPECT_EQ(text(alerts[1], "Description"), "Cooling redundancy has been lost. Cooling Redundancy Set 2");
    EXPECT_EQ(text(alerts[1], "PerceivedSeverity"), "4");

    // The heartbeat names no element and numbers its summary with its own identifier.
    const CmpiCpp::CmpiInstance& beat = alerts[2];
    EXPECT_EQ(text(beat, "Description"), "Fan Heart Beat test indication");
    EXPECT_EQ(text(beat, "AlertingManagedElement"), "");
    EXPECT_EQ(text(beat, "AlertingElementFormat"), "0");
    const std::string id = text(beat, "IndicationIdentifier");
    // The number differs from alert to alert, so it is cut from the identifier and then used to
    // build the expected texts. Without a colon rfind() gives npos, npos + 1 wraps to 0 and the
    // whole identifier is taken; the next check then fails instead of passing by accident.
    const std::string number = id.substr(id.rfind(':') + 1);
    EXPECT_EQ(id, "ORN:ORN_FanIndication:" + number);
    EXPECT_EQ(text(beat, "Summary"), "Fan Heart Beat indication Id:" + number);
}

TEST_F(FanIndicationTest, FailuresAreLoggedAndStopOnlyWhatTheyMust) {
    // Has to exist before the first send, since the checks look for messages logged by each of the
    // calls below.
    logcore::Capture capture;
    // No catalogue record: nothing at all.
    send(7, 1, 2, true);
    EXPECT_TRUE(indications().empty());
    EXPECT_TRUE(traps().empty());
    EXPECT_TRUE(capture.contains("No DB record for EventID: 7"));

    // A refused trap does not stop the indication.
    set("/mp/trapPassThrough/refuse", true);
    send(1, 1, 2, true);
    EXPECT_EQ(eventIds(), std::vector<std::string>{"1"});
    // A refused trap is still written to the journal, with accepted set to false, so the entry is
    // expected here and not an empty journal.
    ASSERT_EQ(traps().size(), 1u);
    EXPECT_EQ(traps()[0]["accepted"], false);
    EXPECT_TRUE(capture.contains("Failed sending snmp trap to Ovo 6039"));

    // A delivery the object manager refuses is logged; the sender carries on.
    set("/mp/trapPassThrough/refuse", false);
    // Only the delivery of the indication fails from here on; traps are accepted again. The trap
    // for event 2 must therefore still go out.
    fake_.deliverResult = CMPI_RC_ERR_FAILED;
    EXPECT_NO_THROW(send(2, 1, 2, true));
    fake_.deliverResult = CMPI_RC_OK;
    // The journal is not emptied within this test: the refused trap of event 1 and the accepted
    // one of event 2 add up to two.
    EXPECT_EQ(traps().size(), 2u);
    EXPECT_TRUE(capture.contains("Sent snmp trap to Ovo 6038"));
    EXPECT_TRUE(capture.contains("indication send failure: CMPI_RC_ERR_FAILED"));
}

}  // namespace
}  // namespace fantest
