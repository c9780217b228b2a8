/*
 * Checks the trap channel through its two visible effects, the code it returns and the line it
 * adds to the journal. Each test runs on a scratch host root with an empty mp section, builds
 * bindings with small helpers, sends them through a new channel object and parses the journal
 * back. The refusal controls are set in the simulated machine before the send that they are to
 * affect.
 */
#include "mpadapter/MPMRATLIF.h"
#include "hostpath/ScratchRoot.h"

#include "hostpath/HostPath.h"
#include "hostpath/SmallDisk.h"
#include "hwsim/Machine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

using json = nlohmann::json;

namespace {

varbind binding(int32_t type, std::initializer_list<uint32_t> oid) {
    varbind b;
    // Zeroing the record leaves the unused value bytes as NUL, which the decoder needs to find the
    // end of a text.
    std::memset(&b, 0, sizeof b);
    b.type = type;
    b.oidLength = static_cast<int32_t>(oid.size());
    int i = 0;
    for (uint32_t s : oid) b.oid[i++] = s;
    return b;
}

varbind integer(std::initializer_list<uint32_t> oid, int32_t v) {
    varbind b = binding(VARBIND_INTEGER, oid);
    b.valueLength = 4;
    std::memcpy(b.value, &v, 4);
    return b;
}

varbind text(std::initializer_list<uint32_t> oid, const char* s) {
    varbind b = binding(VARBIND_OCTET_STRING, oid);
    std::strcpy(reinterpret_cast<char*>(b.value), s);
    // The length is rounded up to a multiple of four: "esx-01" has 6 characters, and (6 + 3) / 4 *
    // 4 gives 8, the valueLength expected in the journal.
    b.valueLength = static_cast<int32_t>((std::strlen(s) + 3) / 4 * 4);
    return b;
}

class MPMRATLIFTest : public ORN::ScratchRootTest {
protected:
    void SetUp() override {
        ORN::ScratchRootTest::SetUp();
        hwsim::installJson({{"mp", json::object()}});
    }
    void TearDown() override {
        ORN::ScratchRootTest::TearDown();
    }
    std::vector<json> journal() const {
        std::vector<json> lines;
        std::ifstream in(mpTrapJournalPath());
        // A partly written line would make the parse throw, so reading the journal also checks
        // that its lines are whole.
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }
    int send(unsigned int trap, const std::vector<varbind>& bindings) {
        Logger log("test");
        MPMRATLIF channel(log);
        return channel.sentSnmpTrapPassThrough(trap, bindings);
    }
};

TEST_F(MPMRATLIFTest, JournalsEveryBindingDecoded) {
    varbind shortInt = binding(VARBIND_INTEGER, {1, 2, 3});
    shortInt.valueLength = 2;
    uint16_t code = 0xBEEF;
    std::memcpy(shortInt.value, &code, 2);

    ASSERT_EQ(send(3034, {integer({1, 3, 6, 0, 3034}, 3034), text({1, 3, 6, 1, 2, 1, 1, 5}, "esx-01"), shortInt,
                          integer({9}, -7)}),
              0);
    ASSERT_EQ(send(11003, {}), 0);

    auto lines = journal();
    ASSERT_EQ(lines.size(), 2u);
    const json& t = lines[0];
    EXPECT_EQ(t["trap"], 3034);
    EXPECT_EQ(t["accepted"], true);
    ASSERT_EQ(t["bindings"].size(), 4u);
    // The whole object is compared, so an unexpected "malformed" key would fail the test as well.
    EXPECT_EQ(t["bindings"][0], (json{{"type", "INTEGER"}, {"oid", "1.3.6.0.3034"}, {"value", 3034}, {"valueLength", 4}}));
    EXPECT_EQ(t["bindings"][1],
              (json{{"type", "OCTET STRING"}, {"oid", "1.3.6.1.2.1.1.5"}, {"value", "esx-01"}, {"valueLength", 8}}));
    EXPECT_EQ(t["bindings"][2]["value"], 0xBEEF);
    EXPECT_EQ(t["bindings"][3]["value"], -7);
    EXPECT_EQ(lines[1]["trap"], 11003);
    EXPECT_TRUE(lines[1]["bindings"].empty());
}

// A refusal without a result gives 1, a result of 5 is passed on, and a result without a refusal
// has no effect.
TEST_F(MPMRATLIFTest, RefusesWhenToldAndStillJournals) {
    struct Case {
        json controls;
        int expected;
    } cases[] = {
        {{{"refuse", true}}, 1},
        {{{"refuse", true}, {"result", 5}}, 5},
        {{{"refuse", true}, {"result", 0}}, 1},  // a refusal is never reported as success
        {{{"refuse", false}, {"result", 5}}, 0},
    };
    for (const Case& c : cases) {
        hwsim::set("/mp/trapPassThrough", c.controls);
        EXPECT_EQ(send(6041, {integer({1}, 1)}), c.expected) << c.controls.dump();
        // Refused traps add a line too, so the last line belongs to the send just made.
        EXPECT_EQ(journal().back()["accepted"], c.expected == 0);
    }
}

// A wrongly typed "refuse" counts as false and a wrongly typed "result" as 1. The number 1e12 is
// stored as floating point, so it is not an integer here.
TEST_F(MPMRATLIFTest, WronglyTypedControlsAreAnErrorLineAndTheDefault) {
    struct Case {
        json controls;
        int expected;
        const char* logged;
    } cases[] = {
        {{{"refuse", "yes"}}, 0, "/mp/trapPassThrough/refuse is not a boolean"},
        {{{"refuse", true}, {"result", "five"}}, 1, "/mp/trapPassThrough/result is not an integer"},
        {{{"refuse", true}, {"result", 1e12}}, 1, "/mp/trapPassThrough/result is not an integer"},
        {"on", 0, "/mp/trapPassThrough is not an object"},
    };
    for (const Case& c : cases) {
        hwsim::set("/mp/trapPassThrough", c.controls);
        // The capture is made anew for each case, so an error logged for an earlier one cannot
        // satisfy this check.
        logcore::Capture capture;
        EXPECT_EQ(send(6041, {integer({1}, 1)}), c.expected) << c.controls.dump();
        EXPECT_EQ(journal().back()["accepted"], c.expected == 0) << c.controls.dump();
        bool told = false;
        for (const auto& r : capture.records())
            told |= r.level == Logger::Level::Error && r.message.find(c.logged) != std::string::npos;
        EXPECT_TRUE(told) << c.controls.dump();
    }
}

TEST_F(MPMRATLIFTest, ATrapThatCannotBeJournaledIsNotReportedAsTaken) {
    std::filesystem::create_directories(root_ + "/var/log/orn");
    ORN::SmallDisk full(root_ + "/var/log/orn");
    // With the disk full the journal line cannot be appended, which has to turn an otherwise
    // accepted trap into a failure.
    full.fill();
    logcore::Capture capture;
    EXPECT_NE(send(6041, {integer({1}, 1)}), 0);
    EXPECT_TRUE(capture.contains("cannot journal trap 6041: the channel does not take it")) << capture.messages().size();
    full.release();
    EXPECT_EQ(send(6041, {integer({1}, 1)}), 0);
    // One line is left, from the second send: the failed one left nothing behind.
    EXPECT_EQ(journal().size(), 1u);
}

TEST_F(MPMRATLIFTest, MalformedRecordsAreRefused) {
    varbind longOid = integer({1}, 1);
    longOid.oidLength = 30;
    varbind unterminated = binding(VARBIND_OCTET_STRING, {1});
    // Filling the whole value leaves no NUL in it, so the text has no end within the field.
    std::memset(unterminated.value, 'x', sizeof unterminated.value);
    varbind badType = integer({1}, 1);
    badType.type = 9;
    for (const varbind& b : {longOid, unterminated, badType}) {
        EXPECT_EQ(send(1, {b}), 2);
        EXPECT_TRUE(journal().back()["bindings"][0].contains("malformed"));
    }
}

}  // namespace
