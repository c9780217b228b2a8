// The built-in server's power data, read back through the adapter and held against the SMBIOS
// power supply records of the same machine.
#include "psuadapter/PowerSupplyMRA.h"

#include "hostpath/ScratchRoot.h"
#include "hwsim/Machine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using json = nlohmann::json;

namespace {

// Installs the built-in machine for each test and keeps a copy of its SMBIOS supply records. Being
// a copy, the records stay as installed when a test changes the machine later. The scratch root is
// set up before the install.
class DefaultPowerTest : public ORN::ScratchRootTest {
protected:
    void SetUp() override {
        ORN::ScratchRootTest::SetUp();
        hwsim::install(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
        smbios_ = hwsim::get("/smbios/powerSupplies", json::array());
    }
    // Accepts a number written either as JSON number or as text. Base 0 lets the prefix decide, so
    // "0x1A" gives 26 and "26" gives the same.
    static unsigned number(const json& v) {
        return v.is_string() ? static_cast<unsigned>(std::stoul(v.get<std::string>(), nullptr, 0)) : v.get<unsigned>();
    }
    Logger log_{"defaultpower"};
    json smbios_;
};

TEST_F(DefaultPowerTest, TwoHotPlugSuppliesAgreeWithTheirSmbiosRecords) {
    // Checked first because the loop below runs over these records; with an empty list it would
    // compare nothing.
    ASSERT_EQ(smbios_.size(), 2u);
    std::unique_ptr<PowerSupplyMRA> mra(powerSupplyMRAFactory(log_));
    ASSERT_NE(mra, nullptr);
    PowerSupplyMRADataObject supply(log_);
    int rc = mra->getFirstData(false, supply);
    // The index and the walk advance together, so supply i is held against record i and both lists
    // must have the same order. The step after the last record also runs, and its result is
    // checked after the loop.
    for (size_t i = 0; i < smbios_.size(); ++i, rc = mra->getNextData(false, supply)) {
        ASSERT_EQ(rc, 0) << "supply " << i + 1;
        const json& record = smbios_[i];
        // The SMBIOS characteristics word packs several facts: bit 0 hot replaceable, bit 1
        // present, bits 7 to 9 the status. With 0x183, for example, both low bits are set and
        // (0x183 >> 7) & 7 is 3.
        const unsigned characteristics = number(record["characteristics"]);
        std::string name, serial, part;
        ASSERT_EQ(supply.getPowerSupplyName(name), 0);
        ASSERT_EQ(supply.getPowerSupplySerialNumber(serial), 0);
        ASSERT_EQ(supply.getPowerSupplyPartNumber(part), 0);
        EXPECT_EQ(name, record["deviceName"].get<std::string>());
        EXPECT_EQ(serial, record["serialNumber"].get<std::string>());
        EXPECT_EQ(part, record["modelPartNumber"].get<std::string>());

        bool hot = false;
        ASSERT_EQ(supply.powerSupplyHotPluggable(hot), 0);
        EXPECT_EQ(hot, (characteristics & 0x1) != 0) << "hot replaceable bit";
        EXPECT_TRUE(characteristics & 0x2) << "the record says present";
        EXPECT_EQ((characteristics >> 7) & 0x7, 3u) << "the record says OK";
        powerSupplyStatusEnum status;
        ASSERT_EQ(supply.getPowerSupplyStatus(status), 0);
        EXPECT_EQ(status, POWER_SUPPLY_STATUS_OK);
        powerSupplyExtendedStatusEnum extended;
        ASSERT_EQ(supply.getPowerSupplyExtendedStatus(extended), 0);
        EXPECT_EQ(extended, POWER_SUPPLY_EXTENDED_NONE);
        powerSupplyTypeEnum type;
        ASSERT_EQ(supply.getPowerSupplyType(type), 0);
        EXPECT_EQ(type, POWER_SUPPLY_TYPE_CHASSIS);

        // A loaded server's supply of this rating: well above idle, well below its maximum.
        unsigned watts = 0;
        ASSERT_EQ(supply.getPowerSupplyTotalOutputPower(watts), 0);
        EXPECT_GT(watts, 50u);
        EXPECT_LT(watts, number(record["maxPowerW"]) / 2);

        int group = 0;
        ASSERT_EQ(supply.getPowerSupplyRedundancyGroupId(group), 0);
        EXPECT_EQ(group, record["group"].get<int>());

        // A power supply location (class 4) with the supply's number as its socket.
        physloc_t loc = BMC_physloc_NULL;
        ASSERT_EQ(supply.getPhysLoc(loc), 0);
        // The first supply gives 01 in the sixth field. The fixed "0" before the number fits only
        // supplies 1 to 9.
        EXPECT_EQ(mgmtport::physlocText(loc), "FF-FF-FF-FF-FF-0" + std::to_string(i + 1) + "-FF-40");
        std::string text;
        EXPECT_NE(supply.getPhysLoc(text), 0) << "no location text off Vessa9 servers";
    }
    // 2 means the walk ended, so the adapter has exactly as many supplies as there are SMBIOS
    // records.
    EXPECT_EQ(rc, 2);
}

TEST_F(DefaultPowerTest, OneFullyRedundantGroupAndAControllerVersion) {
    std::unique_ptr<PowerSupplyRedundancyMRA> groups(powerSupplyRedundancyMRAFactory(log_));
    PowerSupplyMRARedundancyDataObject group(log_);
    ASSERT_EQ(groups->getFirstData(false, group), 0);
    int id = 0, min = 0, max = 0;
    ASSERT_EQ(group.getPowerSupplyRedundancyGroupId(id), 0);
    ASSERT_EQ(group.getPowerSupplyMinRequiredForRedundancyToRun(min), 0);
    ASSERT_EQ(group.getPowerSupplyMaxSupportedForRedundancy(max), 0);
    EXPECT_EQ(id, smbios_.at(0)["group"].get<int>());
    EXPECT_EQ(min, 1);
    // The group can use every supply in the machine, and one is enough to run it.
    EXPECT_EQ(max, static_cast<int>(smbios_.size()));
    powerSupplyRedundancyStateEnum state;
    ASSERT_EQ(group.getPowerSupplyRedundancyState(state), 0);
    EXPECT_EQ(state, POWER_SUPPLY_REDUNDANCY_FULLY_REDUNDANT);
    // There is only one group. The object still names it after this call, and the state is read
    // through it again below.
    EXPECT_EQ(groups->getNextData(false, group), 2);

    // One supply failing leaves the group without redundancy.
    hwsim::set("/power/supplies/1/status", "Failed");
    // No new walk is needed, as the getter reads the changed machine. One of two supplies still
    // delivers, which just meets the minimum of 1 with none to spare, so the state is LOST and not
    // FAILED.
    ASSERT_EQ(group.getPowerSupplyRedundancyState(state), 0);
    EXPECT_EQ(state, POWER_SUPPLY_REDUNDANCY_LOST);

    std::unique_ptr<PowerSupplySubsystemMRA> subsystems(powerSupplySubsystemMRAFactory(log_));
    PowerSupplyMRASubsystemDataObject controller(log_);
    ASSERT_EQ(subsystems->getFirstData(false, controller), 0);
    std::string version;
    ASSERT_EQ(controller.getPowerControllerPICFirmwareVersion(version), 0);
    // Only digits and dots are allowed. An empty string would pass this check, but not the next
    // one, which asks for a dot.
    EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos) << version;
    EXPECT_NE(version.find('.'), std::string::npos) << version;
    EXPECT_EQ(subsystems->getNextData(false, controller), 2);
}

}  // namespace
