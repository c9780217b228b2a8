/*
 * Exercises the C interface of the management port against a simulated controller. The fixture
 * installs a known machine before each of its tests; a test then opens a handle, calls the
 * interface and compares what comes back with the values of that machine, replacing or changing
 * the machine where it needs other behaviour. Commands to the enclosure manager are also checked
 * through the journal file, which records what was passed and how it ended. The tests of the
 * location text use neither machine nor handle.
 */
#include "mgmtport/mgmtport.h"
#include "hostpath/ScratchRoot.h"

#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"
#include "mgmtport/MgmtportControl.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ostream>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using json = nlohmann::json;

namespace {

json machineWithBmc(json bmc) { return json{{"bmc", std::move(bmc)}}; }

// The tests rely on the order of the sensors: index 0 is a threshold sensor, index 1 a battery
// with states, index 2 a battery whose read fails. The manufacturer id is given as hexadecimal
// text and the product id as a number, so opening the controller has to cope with both forms.
json rackBmc() {
    return {{"deviceId", 32},
            {"firmwareVersion", "2.72"},
            {"manufacturerId", "0xB85C"},
            {"productId", 0x2010},
            {"guid", "30373237-3132-4D32-3237-343530304C57"},
            {"modelCode", 4},
            {"blade", 1},
            {"sensors",
             json::array({{{"number", 16}, {"name", "Inlet Ambient"}, {"sensorType", 1}, {"eventReadingType", 1},
                           {"raw", 22}, {"value", 22.5}},
                          {{"number", 48}, {"name", "Cache Battery"}, {"sensorType", 0x29},
                           {"eventReadingType", 0x6F}, {"states", 5}},
                          {{"number", 49}, {"name", "Broken"}, {"sensorType", 0x29}, {"eventReadingType", 0x6F},
                           {"readError", BMC_ERR_READING_UNAVAILABLE}}})}};
}

// Every test starts from the machine of rackBmc; one that needs another machine installs it
// afterwards in its own body.
class MgmtportTest : public ORN::ScratchRootTest {
protected:
    void SetUp() override {
        ORN::ScratchRootTest::SetUp();
        hwsim::installJson(machineWithBmc(rackBmc()));
    }
    void TearDown() override {
        ORN::ScratchRootTest::TearDown();
    }

    // Parses one JSON document per line. A journal that does not exist yields an empty vector, and
    // a line that is no JSON makes json::parse throw, which fails the test.
    std::vector<json> journal() const {
        std::vector<json> lines;
        std::ifstream in(mgmtport::zmJournalPath());
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }
};

// Reads the handle the way callers with fixed byte offsets do, without naming the field. The copy
// through memcpy avoids alignment and aliasing trouble. Nothing checks the range, so offset plus
// sizeof(T) must stay within the handle.
template <class T>
T fieldAt(const BMC_handle_t& handle, size_t offset) {
    T value;
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(&handle) + offset, sizeof(T));
    return value;
}

// The case 01 to 08 is the one that proves the order of all eight bytes: byte[0] = 0x01 has to
// come out last and byte[7] = 0x08 first. In the others several bytes are equal, so some swaps
// would go unnoticed.
TEST(PhyslocText, RoundTripsEveryByteInOrder) {
    const std::vector<std::pair<physloc_t, std::string>> cases = {
        {{{0x85, 0xFF, 0x05, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}, "FF-FF-FF-FF-FF-05-FF-85"},
        {{{0x40, 0xFF, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}, "FF-FF-FF-FF-FF-01-FF-40"},
        {{{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}}, "08-07-06-05-04-03-02-01"},
        {{{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}}, "00-00-00-00-00-00-00-00"},
        {BMC_physloc_NULL, "FF-FF-FF-FF-FF-FF-FF-FF"},
    };
    for (const auto& [location, expected] : cases) {
        char buf[BMC_PHYSLOC_STR_SIZE];
        ASSERT_EQ(BMC_physloc_to_str(&location, buf), 0);
        EXPECT_EQ(std::string(buf), expected);
        physloc_t back = BMC_physloc_NULL;
        // The all-FF text is a valid location and returns 0, although its result equals what a bad
        // text leaves behind. Only the return code tells the two apart.
        EXPECT_EQ(BMC_str_to_physloc(buf, &back), 0);
        EXPECT_TRUE(back == location) << expected;
        EXPECT_EQ(mgmtport::physlocText(location), expected);
    }
}

TEST(PhyslocText, AcceptsLowerCaseHex) {
    physloc_t loc;
    ASSERT_EQ(BMC_str_to_physloc("0a-0b-0c-0d-0e-0f-a0-bc", &loc), 0);
    // The last pair of the text, "bc", lands in byte[0] and the first pair, "0a", in byte[7].
    EXPECT_EQ(loc.byte[0], 0xBC);
    EXPECT_EQ(loc.byte[7], 0x0A);
}

TEST(PhyslocText, TextThatIsNoLocationGivesTheNullLocation) {
    // The texts break the form in different ways: too few groups, one digit short, one digit or a
    // blank too many, a wrong separator, a digit that is not hexadecimal, a missing first pair.
    // "F-FFF-..." has the right length of 23 and the right characters, with just the first dash
    // one place early, so checking length and alphabet alone would let it through.
    const char* bad[] = {"",
                         "FF-FF-FF-FF-FF-05-FF",
                         "FF-FF-FF-FF-FF-05-FF-8",
                         "FF-FF-FF-FF-FF-05-FF-855",
                         "FF-FF-FF-FF-FF-05-FF-85 ",
                         "FF:FF:FF:FF:FF:05:FF:85",
                         "FF-FF-FF-FF-FF-05-FF-G5",
                         "-FF-FF-FF-FF-05-FF-85",
                         "F-FFF-FF-FF-FF-05-FF-85",
                         nullptr};
    for (const char* text : bad) {
        // Starts from a location that is not null, so the comparison below shows that the failed
        // parse really overwrote it.
        physloc_t loc = {{0x85, 1, 2, 3, 4, 5, 6, 7}};
        EXPECT_EQ(BMC_str_to_physloc(text, &loc), -1) << (text ? text : "(null)");
        EXPECT_TRUE(loc == BMC_physloc_NULL) << (text ? text : "(null)");
    }
    EXPECT_EQ(BMC_physloc_to_str(nullptr, nullptr), -1);
}

TEST_F(MgmtportTest, DeviceInformationSitsAtTheFixedOffsets) {
    BMC_handle_t handle;
    // 97 is 0x61, that is BMC_OPEN_PLATFORM, BMC_OPEN_LOCATION and BMC_OPEN_DEVINFO. The bit of
    // BMC_OPEN_SENSORS is clear, which is why sensorCount is expected to be 0 further down.
    ASSERT_EQ(BMC_open(&handle, 0, 97), 0);
    EXPECT_EQ(fieldAt<uint32_t>(handle, 4), 0xB85Cu);
    EXPECT_EQ(fieldAt<uint16_t>(handle, 10), 0x2010);
    EXPECT_STREQ(reinterpret_cast<const char*>(&handle) + 32, "30373237-3132-4D32-3237-343530304C57");
    EXPECT_EQ(fieldAt<uint32_t>(handle, 492), 4u);
    EXPECT_EQ(fieldAt<uint32_t>(handle, 520), 1u);
    EXPECT_EQ(handle.firmwareMajor, 2);
    // The minor version is binary-coded decimal: the "72" of "2.72" becomes 0x72, not the number
    // 72.
    EXPECT_EQ(handle.firmwareMinor, 0x72);
    EXPECT_EQ(handle.ipmiVersion, 0x20);
    EXPECT_EQ(handle.sensorCount, 0u) << "sensor records load only with BMC_OPEN_SENSORS";
    EXPECT_EQ(BMC_close(&handle), 0);
}

TEST_F(MgmtportTest, OverlongGuidIsCutInsideItsField) {
    json bmc = rackBmc();
    bmc["guid"] = std::string(200, 'A');
    bmc["productName"] = std::string(500, 'P');
    hwsim::installJson(machineWithBmc(bmc));
    BMC_handle_t handle;
    ASSERT_EQ(BMC_open(&handle, 0, 1), 0);
    // The field has 40 bytes, so 39 characters and the NUL remain of the 200. Without that NUL,
    // strlen would run on into productName, which starts right behind at byte 72, and give a
    // larger number.
    EXPECT_EQ(std::strlen(handle.systemGuid), BMC_GUID_SIZE - 1);
    EXPECT_EQ(std::strlen(handle.productName), sizeof(handle.productName) - 1);
    EXPECT_EQ(fieldAt<uint16_t>(handle, 10), 0x2010) << "neighbouring fields untouched";
    BMC_close(&handle);
}

TEST_F(MgmtportTest, OpenFailuresGiveTheirCodeAndLeaveNothingOpen) {
    struct Case {
        const char* what;
        json machine;
        int code;
    };
    json refused = rackBmc();
    refused["controls"] = {{"openError", BMC_ERR_BUSY}};
    json absent = rackBmc();
    absent["present"] = false;
    const std::vector<Case> cases = {
        {"no bmc section", json::object(), BMC_ERR_NODEV},
        {"controller absent", machineWithBmc(absent), BMC_ERR_NODEV},
        {"open refused", machineWithBmc(refused), BMC_ERR_BUSY},
    };
    for (const Case& c : cases) {
        hwsim::installJson(c.machine);
        // Reset for each case, so that the counts below are exactly those of one failed open.
        mgmtport::resetCounters();
        BMC_handle_t handle;
        // Fills the handle with garbage first. A manufacturer id of 0 afterwards then proves that
        // the failed open cleared the handle, and the refused close that no leftover state passes
        // for an open handle.
        std::memset(&handle, 0x5A, sizeof handle);
        EXPECT_EQ(BMC_open(&handle, 0, 97), c.code) << c.what;
        EXPECT_EQ(handle.manufacturerId, 0u) << c.what;
        EXPECT_EQ(BMC_close(&handle), BMC_ERR_NOT_OPEN) << c.what;
        mgmtport::Counters n = mgmtport::counters();
        EXPECT_EQ(n.failedOpens, 1) << c.what;
        EXPECT_EQ(n.opens, 0) << c.what;
        EXPECT_EQ(n.closes, 0) << c.what;
        EXPECT_STRNE(BMC_strerror(c.code), "");
    }
    EXPECT_EQ(BMC_open(nullptr, 0, 1), BMC_ERR_INVALID);
    // A number that is no error code still has to give a text, since callers may print the result
    // unchecked.
    EXPECT_NE(BMC_strerror(12345), nullptr);
}

TEST_F(MgmtportTest, CountsOpensAndClosesPerHandle) {
    mgmtport::resetCounters();
    // Taken after the reset and used as the base line, so the test does not depend on openHandles
    // being 0 at this point.
    const long before = mgmtport::counters().openHandles;
    BMC_handle_t a, b;
    ASSERT_EQ(BMC_open(&a, 0, 97), 0);
    ASSERT_EQ(BMC_open(&b, 0, 1), 0);
    EXPECT_EQ(mgmtport::counters().openHandles, before + 2);
    EXPECT_EQ(BMC_close(&a), 0);
    EXPECT_EQ(BMC_close(&a), BMC_ERR_NOT_OPEN) << "a second close is refused";
    EXPECT_EQ(BMC_close(&b), 0);
    mgmtport::Counters n = mgmtport::counters();
    EXPECT_EQ(n.opens, 2);
    // Three closes were tried but the refused one must not count, so 2 is expected here.
    EXPECT_EQ(n.closes, 2);
    EXPECT_EQ(n.openHandles, before);
}

TEST_F(MgmtportTest, SensorRecordsAndReadings) {
    BMC_handle_t handle;
    // 16386 is 0x4002, BMC_OPEN_SHARED and BMC_OPEN_SENSORS, so the sensor records are loaded.
    ASSERT_EQ(BMC_open(&handle, 0, 16386), 0);
    ASSERT_EQ(handle.sensorCount, 3u);
    const BMC_sensor_record_t* battery = nullptr;
    // Stops at the first match. The sensor named "Broken" has the same two types and would be
    // taken if the loop ran on.
    for (uint32_t i = 0; i < handle.sensorCount && !battery; ++i)
        if (handle.sensors[i].sensorType == 0x29 && handle.sensors[i].eventReadingType == 0x6F)
            battery = &handle.sensors[i];
    ASSERT_NE(battery, nullptr);
    EXPECT_STREQ(battery->name, "Cache Battery");

    BMC_sensor_reading_t reading;
    ASSERT_EQ(BMC_sensor_read(&handle, battery, &reading), 0);
    // 5 is binary 101, the state bits at offsets 0 and 2. After the change to 4 below, just the
    // bit at offset 2 is left.
    EXPECT_EQ(reading.states, 5) << "presence and low";
    EXPECT_TRUE(reading.flags & BMC_READING_VALID);

    // The reading is live: a change of the machine shows in the next read.
    hwsim::set("/bmc/sensors/1/states", 4);
    ASSERT_EQ(BMC_sensor_read(&handle, battery, &reading), 0);
    EXPECT_EQ(reading.states, 4);

    ASSERT_EQ(BMC_sensor_read(&handle, &handle.sensors[0], &reading), 0);
    EXPECT_DOUBLE_EQ(reading.value, 22.5);
    EXPECT_EQ(BMC_sensor_read(&handle, &handle.sensors[2], &reading), BMC_ERR_READING_UNAVAILABLE);
    // A copy of a good record with another number: the read has to look the sensor up by number,
    // and must not be satisfied by the other fields matching.
    BMC_sensor_record_t unknown = handle.sensors[0];
    unknown.number = 200;
    EXPECT_EQ(BMC_sensor_read(&handle, &unknown, &reading), BMC_ERR_NO_SENSOR);

    BMC_close(&handle);
    // The battery pointer refers to the sensors array inside the local handle, so it can still be
    // passed after the close; the closed handle is what gets refused.
    EXPECT_EQ(BMC_sensor_read(&handle, battery, &reading), BMC_ERR_NOT_OPEN);
}

// One scripted answer of the enclosure manager: the controls to install, the buffers to offer and
// the outcome to expect.
struct ZmCase {
    const char* what;
    json controls;
    uint32_t stdoutCapacity;
    bool nullStderr;
    int result;
    int responseCode;  // expected in the byte when result is 0
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case by its name
// instead of dumping its bytes.
void PrintTo(const ZmCase& c, std::ostream* os) { *os << c.what; }

class ZmCliTest : public MgmtportTest, public ::testing::WithParamInterface<ZmCase> {};

// Each case sends the same request, and the journal must hold exactly one line for it, with the
// interface's result, whether or not the command was answered.
TEST_P(ZmCliTest, AnswersAsScriptedAndJournalsTheRequest) {
    const ZmCase& c = GetParam();
    json bmc = rackBmc();
    bmc["controls"] = c.controls;
    hwsim::installJson(machineWithBmc(bmc));

    BMC_handle_t handle;
    ASSERT_EQ(BMC_open(&handle, 0, 1), 0);
    auto request = std::make_unique<ZM_CLI_request_t>();
    std::memset(request.get(), 0, sizeof *request);
    std::strcpy(request->command, "MPEventGen");
    std::strcpy(request->args, "--PNAM VT_WBEM --EID 3");
    // At least one byte is allocated even for a capacity of 0, because data() of an empty vector
    // may be null and would then test a null buffer instead of a small one.
    std::vector<char> out(c.stdoutCapacity ? c.stdoutCapacity : 1), err(15000);
    ZM_CLI_output_t outDesc{c.stdoutCapacity, out.data()};
    ZM_CLI_output_t errDesc{15000, c.nullStderr ? nullptr : err.data()};
    uint8_t response = 0;

    EXPECT_EQ(ZM_CLI_Exec(&handle, request.get(), &response, &outDesc, &errDesc), c.result) << c.what;
    // The response byte has a meaning only when the command was answered, so on an interface error
    // it is not looked at.
    if (c.result == 0) {
        EXPECT_EQ(response, c.responseCode) << c.what;
    }
    BMC_close(&handle);

    std::vector<json> lines = journal();
    ASSERT_EQ(lines.size(), 1u) << c.what;
    EXPECT_EQ(lines[0]["command"], "MPEventGen");
    EXPECT_EQ(lines[0]["args"], "--PNAM VT_WBEM --EID 3");
    EXPECT_EQ(lines[0]["result"], c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZmCliTest,
    ::testing::Values(ZmCase{"answered", json::object(), 200000, false, 0, 0},
                      ZmCase{"response code 7", {{"zmResponseCode", 7}}, 200000, false, 0, 7},
                      ZmCase{"time-out", {{"zmResult", ZM_ERR_TIMEOUT}}, 200000, false, ZM_ERR_TIMEOUT, 0},
                      ZmCase{"stdout too small", json::object(), 4, false, ZM_ERR_BUFFER_SMALL, 0},
                      ZmCase{"null stderr buffer", json::object(), 200000, true, ZM_ERR_NULL_BUFFER, 0}),
    [](const ::testing::TestParamInfo<ZmCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names: "time-out"
        // becomes "time_out". Names must also stay unique after the replacement, so two cases may
        // not differ in punctuation alone.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// The steps build on each other: each one repairs the defect of the step before and brings in the
// next, so their order matters.
TEST_F(MgmtportTest, MalformedZmRequestsAreRefused) {
    BMC_handle_t handle;
    ASSERT_EQ(BMC_open(&handle, 0, 1), 0);
    auto request = std::make_unique<ZM_CLI_request_t>();
    std::vector<char> out(64), err(64);
    ZM_CLI_output_t o{64, out.data()}, e{64, err.data()};
    uint8_t response = 0;

    std::memset(request.get(), 0, sizeof *request);
    EXPECT_EQ(ZM_CLI_Exec(&handle, request.get(), &response, &o, &e), ZM_ERR_BAD_REQUEST) << "empty command";

    std::strcpy(request->command, "MPEventGen");
    // Fills the whole field, leaving no NUL within its 8000 bytes.
    std::memset(request->args, 'x', sizeof request->args);
    EXPECT_EQ(ZM_CLI_Exec(&handle, request.get(), &response, &o, &e), ZM_ERR_BAD_REQUEST) << "unterminated args";

    // Terminates the argument line again, now as an empty one.
    request->args[0] = '\0';
    EXPECT_EQ(ZM_CLI_Exec(&handle, request.get(), nullptr, &o, &e), ZM_ERR_BAD_REQUEST) << "no response byte";
    EXPECT_EQ(ZM_CLI_Exec(&handle, nullptr, &response, &o, &e), ZM_ERR_BAD_REQUEST);
    BMC_close(&handle);
    EXPECT_EQ(ZM_CLI_Exec(&handle, request.get(), &response, &o, &e), ZM_ERR_NOT_OPEN);

    // If a refused request was journalled, its text must not be longer than the field; a longer
    // one would mean that the unterminated line was read past its end.
    for (const json& line : journal()) EXPECT_LE(line["args"].get<std::string>().size(), sizeof request->args);
}

}  // namespace
