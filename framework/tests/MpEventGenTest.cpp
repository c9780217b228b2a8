#include "framework/VTAlertIndication.h"

#include "hostpath/HostPath.h"
#include "logcore/Logger.h"
#include "hwsim/Machine.h"
#include "mgmtport/MgmtportControl.h"
#include "framework/ORNUtil.h"
#include "hostpath/Settings.h"
#include "UtilScratchRoot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

using json = nlohmann::json;
using ORN::VTAlertIndication;

namespace {

// The parts of an alert that the forwarding reads.
struct Alert {
    int severity = 5;
    std::string provider = "VT WBEM";
    std::string eventId = "3";
    std::string partNumber;
    std::string location;
};

class MpEventGenTest : public UtilScratchRoot {
protected:
    void SetUp() override {
        UtilScratchRoot::SetUp();
        ORN::setUnameOverride("x86_64", "8.0.2-release");
        installBmc(maxtrelBmc());
    }
    void TearDown() override {
        ORN::clearUnameOverride();
        UtilScratchRoot::TearDown();
    }
    static json maxtrelBmc() {
        return {{"manufacturerId", ORN::Settings::kMakerIpmiManufacturerId},
                {"productId", VTAlertIndication::kMaxtrelProductId},
                {"guid", ""}};
    }
    void installBmc(const json& bmc) { hwsim::installJson({{"bmc", bmc}}); }

    int forward(const Alert& a) {
        VTAlertIndication alert(log_, "ORN_BaseServerIndication", "root/vtq", a.severity);
        alert.setProviderName(a.provider);
        alert.setEventID(a.eventId);
        alert.setHWPartNumber(a.partNumber);
        alert.setHWPhysicalLocation(a.location);
        return alert.mp_event_gen();
    }
    std::vector<json> journal() const {
        std::vector<json> lines;
        std::ifstream in(mgmtport::zmJournalPath());
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }
    std::string lastArgs() const {
        auto j = journal();
        return j.empty() ? std::string("<none>") : j.back()["args"].get<std::string>();
    }
    std::string tail() const { return " --SFWVER  --SNAM " + ORN::ORNUtil::getHostName(); }

    Logger log_{"test"};
    logcore::Capture capture_;
};

TEST_F(MpEventGenTest, BuildsTheExactLineForAQualifyingAlert) {
    // clang-format off
    struct Case {
        Alert alert;
        std::string line;
    } cases[] = {
        {{5, "VT WBEM", "3", "", ""}, "--PNAM VT_WBEM --EID 3 --PVER 03.11.00 --OSTYP 39 --OSVER 8.0.2-release --EVTTYP 2 --IMD 5"},
        {{2, "VT FCHBA", "1", "P-77", "01-02-FF-03"}, "--PNAM VT_Fibre_Channel --HPART P-77 --EID 1 --PVER 03.11.00 --OSTYP 39 --OSVER 8.0.2-release " "--EVTTYP 1 --IMD 5 --HPHYL 0102FF03"},
        {{3, "VT\tEthernet", "7", "NULL-PN", ""}, "--PNAM VT_Ethernet --EID 7 --PVER 03.11.00 --OSTYP 39 --OSVER 8.0.2-release --EVTTYP 2 --IMD 5"},
        {{3, "VT Ethernet", "7", "NULL", ""}, "--PNAM VT_Ethernet --EID 7 --PVER 03.11.00 --OSTYP 39 --OSVER 8.0.2-release --EVTTYP 1 --IMD 5"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(forward(c.alert), 0) << c.line;
        EXPECT_EQ(lastArgs(), c.line + tail());
        EXPECT_EQ(journal().back()["command"], "MPEventGen");
    }
    EXPECT_TRUE(capture_.contains("calling ZM_CLI_Exec with arg " + lastArgs()));
}

TEST_F(MpEventGenTest, QualificationDecidesBeforeTheControllerIsAsked) {
    struct Case {
        Alert alert;
        bool sent;
    } cases[] = {
        {{2, "VT WBEM", "4", "", ""}, true},   {{2, "VT WBEM", "1abc", "", ""}, true},
        {{2, "VT WBEM", "5", "", ""}, false},  {{2, "VT WBEM", "", "", ""}, false},
        {{2, "VT FCHBA", "1", "", ""}, true},  {{2, "VT FCHBA", "4", "", ""}, false},
        {{2, "VT Test", "1", "", ""}, true},   {{2, "vt test", "1", "", ""}, false},
        {{3, "Anyone", "999", "", ""}, true},
    };
    for (const Case& c : cases) {
        mgmtport::resetCounters();
        const size_t before = journal().size();
        EXPECT_EQ(forward(c.alert), 0);
        EXPECT_EQ(journal().size(), before + (c.sent ? 1 : 0)) << c.alert.provider << " " << c.alert.eventId;
        EXPECT_EQ(mgmtport::counters().opens, c.sent ? 1 : 0);
        EXPECT_EQ(mgmtport::counters().openHandles, 0);
    }
    EXPECT_TRUE(capture_.contains(
        "Not forwarded to ZM since unsupported eventID 5 Providername VT WBEM to forward to ZM"));
    EXPECT_TRUE(capture_.contains("Not forwarded to ZM since unsupported eventID 0 Providername VT WBEM to forward to ZM"));
}

TEST_F(MpEventGenTest, OtherServersAndControllerFailures) {
    mgmtport::resetCounters();
    installBmc({{"manufacturerId", ORN::Settings::kMakerIpmiManufacturerId}, {"productId", 0x2010}});
    EXPECT_EQ(forward({}), 0);
    installBmc({{"manufacturerId", 11}, {"productId", VTAlertIndication::kMaxtrelProductId}});
    EXPECT_EQ(forward({}), 0);
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(capture_.count("not forwarded to ZM since not a Maxtrel server"), 2u);
    EXPECT_EQ(mgmtport::counters().closes, 2);

    installBmc({{"present", false}});
    EXPECT_EQ(forward({}), 1);
    bool logged = false;
    for (const std::string& m : capture_.messages()) logged |= m.rfind("BMC_open() failed: ", 0) == 0;
    EXPECT_TRUE(logged);
}

TEST_F(MpEventGenTest, CommandResultsAndTheirLogs) {
    struct Case {
        int zmResult;
        int response;
        int expected;
        const char* log;
    } cases[] = {
        {221, 0, 221, "Command time out."},
        {238, 0, 238, "The size of stdout or stderr is not enough."},
        {170, 0, 170, "The pointer to the stdout or stderr is NULL."},
        {0x51, 0, 0x51, "Unknown interface error(51)."},
        {0, 7, 1, "Response does not fit into cli response message - output data > excess data lost."},
        {0, 6, 1, "Internal error - internal error detected - memory could not be allocated, etc."},
        {0, 200, 1, "Unknown response error."},
        {0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        json bmc = maxtrelBmc();
        bmc["controls"] = {{"zmResult", c.zmResult}, {"zmResponseCode", c.response}};
        installBmc(bmc);
        mgmtport::resetCounters();
        capture_.clear();
        EXPECT_EQ(forward({}), c.expected) << c.zmResult << "/" << c.response;
        if (c.log) {
            EXPECT_TRUE(capture_.contains(c.log)) << c.log;
        }
        EXPECT_EQ(mgmtport::counters().openHandles, 0);
    }
}

TEST_F(MpEventGenTest, ValuesAreMadeOneWordOrLeftOutAndLogged) {
    json bmc = maxtrelBmc();
    bmc["guid"] = "30373237-3132-4D32";
    installBmc(bmc);
    // Blanks inside a value become "_", so the value stays one word and reads as no option.
    EXPECT_EQ(forward({5, "VT WBEM", "3", "PN --EID 9", "-rm"}), 0);
    std::string args = lastArgs();
    EXPECT_NE(args.find(" --HPART PN_--EID_9 "), std::string::npos) << args;
    EXPECT_EQ(args.find("--EID 9"), std::string::npos);
    EXPECT_NE(args.find(" --SGUID 30373237-3132-4D32 "), std::string::npos);
    // The location's dashes are removed first, so "-rm" reads "rm".
    EXPECT_NE(args.find(" --HPHYL rm "), std::string::npos);

    struct Case {
        const char* partNumber;
    } refused[] = {{"-P1"}, {"P\"1"}, {"P'1"}, {"P\x01"}, {"P\xC3\xA9"}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.partNumber);
        capture_.clear();
        EXPECT_EQ(forward({5, "VT WBEM", "3", c.partNumber, ""}), 0);
        EXPECT_EQ(lastArgs().find("--HPART"), std::string::npos);
        EXPECT_EQ(lastArgs().rfind("--PNAM VT_WBEM --EID 3 ", 0), 0u);
        EXPECT_TRUE(capture_.contains("MPEventGen option --HPART left out: its value is not a single plain word"));
    }
}

// A command missing its provider name or event id would be misread: nothing goes out, the
// failure is reported and logged as an error.
TEST_F(MpEventGenTest, RequiredOptionThatCannotBeMadeSafeSendsNothing) {
    struct Case {
        const char* provider;
        const char* eventId;
        const char* option;
    } cases[] = {{"-o", "3", "--PNAM"}, {"VT \"WBEM\"", "3", "--PNAM"}, {"VT WBEM", "3\"; reboot", "--EID"},
                 {"VT WBEM", "-3", "--EID"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.provider) + " / " + c.eventId);
        capture_.clear();
        const size_t before = journal().size();
        EXPECT_EQ(forward({5, c.provider, c.eventId, "", ""}), 1);
        EXPECT_EQ(journal().size(), before);
        bool logged = false;
        for (const auto& r : capture_.records())
            logged |= r.level == Logger::Level::Error &&
                      r.message == std::string("MPEventGen not sent: the value of the required option ") + c.option +
                                       " cannot be made a single plain word";
        EXPECT_TRUE(logged);
        EXPECT_EQ(mgmtport::counters().openHandles, 0);
    }
}

}  // namespace
