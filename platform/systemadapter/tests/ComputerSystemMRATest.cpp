#include "systemadapter/ComputerSystemMRA.h"
#include "hostpath/ScratchRoot.h"

#include "hostpath/HostPath.h"
#include "hostpath/Settings.h"
#include "hwsim/Machine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

using json = nlohmann::json;

namespace {

json machine() {
    return {{"system",
             {{"manufacturer", "Veltron Company"},
              {"productName", "ProServ RS260 Gen10"},
              {"productId", "P52941-B21"},
              {"skuNumber", "P52941-B21"},
              {"serialNumber", "VTC2640K7Q"},
              {"virtualSerialNumber", ""},
              {"uuid", "4f52494e-2d56-5443-3236-34304b375100"},
              {"biosVersion", "U30 v2.72"},
              {"os", {{"type", 1}, {"version", "8.0.2"}, {"lastBootUpTime", 1700000000}}},
              {"chassis", {{"type", 23}, {"typeText", "Rack Mount Chassis"}}},
              {"solution", {{"name", "Cluster A"}, {"included", true}}},
              {"canBeReset", true},
              {"tpmStatus", 4},
              {"shutdownCause", 2},
              {"postErrors", {{{"code", 17}, {"message", "DIMM 3 failed"}}}},
              {"cpld", {{"versions", json::array()}, {"backplane", true}, {"later", {"0x1B", "0x04"}}}},
              {"blades", {{{"manufacturer", "Veltron Company"}, {"oemInformation", 0x05000000}},
                          {{"productName", "Blade 2"}, {"type", 28}}}},
              {"leds", {{"items", {{{"type", 4}, {"state", 3}}}}}}}}};
}

class ComputerSystemMRATest : public ORN::ScratchRootTest {
protected:
    void SetUp() override {
        ORN::ScratchRootTest::SetUp();
        hwsim::installJson(machine());
    }
    void TearDown() override {
        ORN::ScratchRootTest::TearDown();
    }
    // A data object filled by a fresh adapter.
    ComputerSystemMRADataObject read() {
        ComputerSystemMRADataObject data(log_);
        std::unique_ptr<ComputerSystemMRA> mra(computerSystemMRAFactory(log_));
        EXPECT_NE(mra, nullptr);
        if (mra) {
            EXPECT_EQ(mra->getFirstData(false, data), 0);
        }
        return data;
    }
    Logger log_{"test"};
};

using TextGetter = int (ComputerSystemMRADataObject::*)(std::string&) const;

TEST_F(ComputerSystemMRATest, TextGettersAnswerFromTheMachineAndFailWhenAbsent) {
    struct Case {
        const char* name;
        TextGetter getter;
        int rc;
        const char* value;
    } cases[] = {
        {"manufacturer", &ComputerSystemMRADataObject::getManufacturer, 0, "Veltron Company"},
        {"product name", &ComputerSystemMRADataObject::getSystemProductName, 0, "ProServ RS260 Gen10"},
        {"product id", &ComputerSystemMRADataObject::getSystemProductID, 0, "P52941-B21"},
        {"serial", &ComputerSystemMRADataObject::getSystemSerialNumber, 0, "VTC2640K7Q"},
        {"virtual serial (empty but read)", &ComputerSystemMRADataObject::getSystemVirtualSerialNumber, 0, ""},
        {"uuid", &ComputerSystemMRADataObject::getSystemUUID, 0, "4f52494e-2d56-5443-3236-34304b375100"},
        {"bios", &ComputerSystemMRADataObject::getBiosVersion, 0, "U30 v2.72"},
        {"os version", &ComputerSystemMRADataObject::getHostOSVersion, 0, "8.0.2"},
        {"solution", &ComputerSystemMRADataObject::getSolutionName, 0, "Cluster A"},
        {"chassis text", &ComputerSystemMRADataObject::getChassisType, 0, "Rack Mount Chassis"},
        {"virtual uuid (absent)", &ComputerSystemMRADataObject::getSystemVirtualUUID, 1, "untouched"},
        {"asset tag (absent)", &ComputerSystemMRADataObject::getSystemAssetTag, 1, "untouched"},
        {"caption (absent)", &ComputerSystemMRADataObject::getHostOSCaption, 1, "untouched"},
    };
    ComputerSystemMRADataObject data = read();
    for (const Case& c : cases) {
        std::string out = "untouched";
        EXPECT_EQ((data.*c.getter)(out), c.rc) << c.name;
        EXPECT_EQ(out, c.value) << c.name;
    }
}

TEST_F(ComputerSystemMRATest, TypedGetters) {
    ComputerSystemMRADataObject data = read();
    operatingSystemEnum os;
    ASSERT_EQ(data.getOSType(os), 0);
    EXPECT_EQ(os, OS_TYPE_HYPERVISOR);
    int chassis = 0;
    ASSERT_EQ(data.getChassisType(chassis), 0);
    EXPECT_EQ(chassis, 23);
    TPMStatusEnum tpm;
    ASSERT_EQ(data.getTPMStatus(tpm), 0);
    EXPECT_EQ(tpm, 4);
    shutdownCauseEnum cause;
    ASSERT_EQ(data.getShutdownCause(cause), 0);
    EXPECT_EQ(cause, SHUTDOWN_CAUSE_THERMAL);
    bool b = false;
    ASSERT_EQ(data.canSystemBeReset(b), 0);
    EXPECT_TRUE(b);
    ASSERT_EQ(data.getIncludedInSolution(b), 0);
    EXPECT_TRUE(b);
    ASSERT_EQ(data.get_isTorvaZindle(b), 0);  // no SMBIOS table: a standard server
    EXPECT_FALSE(b);
    ASSERT_EQ(data.getPostErrOccurred(b), 0);
    EXPECT_TRUE(b);
    std::vector<uint8_t> codes;
    std::vector<std::string> messages;
    ASSERT_EQ(data.getPostErrorCodes(codes), 0);
    ASSERT_EQ(data.getPostErrorMessages(messages), 0);
    EXPECT_EQ(codes, std::vector<uint8_t>{17});
    EXPECT_EQ(messages, std::vector<std::string>{"DIMM 3 failed"});
    long boot = 0;
    ASSERT_EQ(data.getLastBootUpTime(boot), 0);
    EXPECT_EQ(boot, 1700000000);
}

TEST_F(ComputerSystemMRATest, CpldSecondCallAnswersTheLaterList) {
    ComputerSystemMRADataObject data = read();
    std::vector<std::string> versions{"stale"};
    bool backplane = false;
    ASSERT_EQ(data.getCPLDFirmwareVersion(versions, backplane), 0);
    EXPECT_TRUE(versions.empty());
    EXPECT_TRUE(backplane);
    ASSERT_EQ(data.getCPLDFirmwareVersion(versions, backplane), 0);
    EXPECT_EQ(versions, (std::vector<std::string>{"0x1B", "0x04"}));

    hwsim::set("/system/cpld/fails", true);
    ComputerSystemMRADataObject failing = read();
    EXPECT_NE(failing.getCPLDFirmwareVersion(versions, backplane), 0);
}

TEST_F(ComputerSystemMRATest, CallerValuesSurviveFillAndSnapshotOutlivesChanges) {
    ComputerSystemMRADataObject data(log_);
    data.setHostOSCaption("Hypervisor 8.0.2 build-1");
    data.setLastBootUpTime(42);
    std::unique_ptr<ComputerSystemMRA> mra(computerSystemMRAFactory(log_));
    ASSERT_EQ(mra->getFirstData(false, data), 0);
    mra.reset();
    hwsim::set("/system/serialNumber", "CHANGED");

    std::string caption, serial;
    long boot = 0;
    EXPECT_EQ(data.getHostOSCaption(caption), 0);
    EXPECT_EQ(caption, "Hypervisor 8.0.2 build-1");
    EXPECT_EQ(data.getLastBootUpTime(boot), 0);
    EXPECT_EQ(boot, 42);
    ComputerSystemMRADataObject copy = data;
    EXPECT_EQ(copy.getSystemSerialNumber(serial), 0);
    EXPECT_EQ(serial, "VTC2640K7Q");

    ComputerSystemMRADataObject none(log_);
    none.setHostOSCaption("");  // the caller found no caption
    EXPECT_NE(none.getHostOSCaption(caption), 0);
}

TEST_F(ComputerSystemMRATest, ControlsMakeFactoryReadAndGettersFail) {
    hwsim::set("/system/adapter/failGetters", {"getSystemUUID", "getChassisType"});
    ComputerSystemMRADataObject data = read();
    std::string text;
    int number;
    EXPECT_NE(data.getSystemUUID(text), 0);
    EXPECT_NE(data.getChassisType(text), 0);
    EXPECT_NE(data.getChassisType(number), 0);
    EXPECT_EQ(data.getSystemSerialNumber(text), 0);

    hwsim::set("/system/adapter/readFails", true);
    ComputerSystemMRADataObject unread(log_);
    std::unique_ptr<ComputerSystemMRA> mra(computerSystemMRAFactory(log_));
    EXPECT_NE(mra->getFirstData(false, unread), 0);
    EXPECT_NE(unread.getSystemSerialNumber(text), 0);

    hwsim::set("/system/adapter/missing", true);
    EXPECT_EQ(computerSystemMRAFactory(log_), nullptr);
}

TEST_F(ComputerSystemMRATest, BladeAndLedWalks) {
    std::unique_ptr<ComputerSystemMRA> mra(computerSystemMRAFactory(log_));
    ComputerSystemChassisMRADataObject blade(log_);
    ASSERT_EQ(mra->getFirstBladeData(false, blade), 0);
    uint32_t oem = 0;
    ASSERT_EQ(blade.getChassisOEMInformation(oem), 0);
    EXPECT_EQ(oem >> 24, 5u);
    std::string name;
    EXPECT_NE(blade.getChassisProductName(name), 0);
    ASSERT_EQ(mra->getNextBladeData(false, blade), 0);
    EXPECT_EQ(blade.getChassisProductName(name), 0);
    EXPECT_EQ(name, "Blade 2");
    EXPECT_NE(blade.getChassisOEMInformation(oem), 0);  // the second record has none
    EXPECT_NE(mra->getNextBladeData(false, blade), 0);

    std::unique_ptr<ComputerSystemLedMRA> leds(computerSystemLedMRAFactory(log_));
    ComputerSystemMRALedDataObject led(log_);
    ASSERT_EQ(leds->getFirstData(false, led), 0);
    computerSystemLedTypeEnum type;
    computerSystemLedStateEnum state;
    ASSERT_EQ(led.getComputerSystemLedType(type), 0);
    ASSERT_EQ(led.getComputerSystemLedState(state), 0);
    EXPECT_EQ(type, CS_LED_TYPE_LOCATION);
    EXPECT_EQ(state, CS_LED_STATE_BLINKING);
    EXPECT_NE(leds->getNextData(false, led), 0);
}

TEST_F(ComputerSystemMRATest, PartitionedPlatformFollowsTheSmbiosFamilyUnlessOverridden) {
    const std::string tz = ORN::Settings::kPartitionedFamilies[1];
    const json record = {{"manufacturer", "Veltron Company"}, {"uuid", "4f52494e-2d56-5443-3236-34304b375100"}};
    auto withFamily = [&](const json& family) {
        json r = record;
        r["family"] = family;
        return json{{"system", r}};
    };
    struct Case {
        const char* what;
        json smbios;    // null: no section
        json override;  // null: no "/system/partitioned"
        bool partitioned;
    } cases[] = {
        {"partitioned family", withFamily(tz), nullptr, true},
        {"every partitioned family", withFamily(ORN::Settings::kPartitionedFamilies[2]), nullptr, true},
        {"standard family", withFamily("ProServ"), nullptr, false},
        {"family in another case", withFamily("proserv tz16"), nullptr, false},
        {"family with a trailing blank", withFamily(tz + " "), nullptr, false},
        {"family cut at a NUL as the table carries it", withFamily(tz + std::string(1, '\0') + "x"), nullptr, true},
        {"family not a text", withFamily(16), nullptr, false},
        {"no system record", json{{"bios", {{"version", "U30"}}}}, nullptr, false},
        {"no SMBIOS section", nullptr, nullptr, false},
        {"table marked not present", [&] { json j = withFamily(tz); j["present"] = false; return j; }(), nullptr, false},
        {"table that cannot be encoded",
         [&] { json j = withFamily(tz); j["system"]["uuid"] = "not-a-uuid"; return j; }(), nullptr, false},
        {"override true on a standard server", withFamily("ProServ"), true, true},
        {"override false on the partitioned platform", withFamily(tz), false, false},
    };
    for (const Case& c : cases) {
        json m = machine();
        if (!c.smbios.is_null()) m["smbios"] = c.smbios;
        if (!c.override.is_null()) m["system"]["partitioned"] = c.override;
        hwsim::installJson(m);
        ComputerSystemMRADataObject data = read();
        bool partitioned = !c.partitioned;
        ASSERT_EQ(data.get_isTorvaZindle(partitioned), 0) << c.what;
        EXPECT_EQ(partitioned, c.partitioned) << c.what;
    }

    json m = machine();
    m["smbios"] = withFamily(tz);
    m["system"]["adapter"]["failGetters"] = {"get_isTorvaZindle"};
    hwsim::installJson(m);
    bool partitioned = false;
    EXPECT_NE(read().get_isTorvaZindle(partitioned), 0);
}

// The built-in machine is a standard server by its SMBIOS family, and its BIOS version names the
// active ROM of its SMBIOS records.
TEST_F(ComputerSystemMRATest, DefaultMachineIsAStandardServerWithTheActiveRomsVersion) {
    std::ifstream in(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
    json m = json::parse(in);
    EXPECT_FALSE(m["system"].contains("partitioned")) << "the SMBIOS family decides, not an override";
    hwsim::installJson(m);
    ComputerSystemMRADataObject data = read();
    bool partitioned = true;
    ASSERT_EQ(data.get_isTorvaZindle(partitioned), 0);
    EXPECT_FALSE(partitioned);
    std::string bios;
    ASSERT_EQ(data.getBiosVersion(bios), 0);
    std::string active;
    for (const json& v : m["smbios"]["oem"]["versionIndicators"])
        if (v["firmwareType"] == 4) active = v["versionString"];
    EXPECT_EQ(bios, active);
}

}  // namespace
