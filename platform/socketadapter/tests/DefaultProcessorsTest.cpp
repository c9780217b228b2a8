// The built-in server's processors read back through the adapter, and agree with its SMBIOS
// processor and cache records.
#include "socketadapter/CPUMRA.h"

#include "hostpath/ScratchRoot.h"
#include "hwsim/Machine.h"
#include "simrecords/AdapterTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using json = nlohmann::json;

namespace {

unsigned hexNumber(const json& v) { return static_cast<unsigned>(std::stoul(v.get<std::string>(), nullptr, 16)); }

// SMBIOS codes in the CIM value sets the adapter answers in.
unsigned cimLevel(unsigned smbiosLevel) { return smbiosLevel + 2; }
unsigned cimFromOtherUnknown(unsigned smbios) {  // SMBIOS 1 other, 2 unknown, then the rest
    return smbios == 1 ? 1 : smbios == 2 ? 0 : smbios - 1;
}
unsigned cimWritePolicy(unsigned operationalMode) {
    const unsigned map[] = {3, 2, 4, 0};  // write through, write back, varies, unknown
    return map[operationalMode & 3];
}

class DefaultProcessorsTest : public ORN::ScratchRootTest {
protected:
    void SetUp() override {
        ORN::ScratchRootTest::SetUp();
        hwsim::install(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
        std::unique_ptr<CPUMRA> mra(cpuMRAFactory(log_));
        ASSERT_NE(mra, nullptr);
        records_ = simrecords::testing::walkAll<CPUMRADataObject>(*mra, log_);
        smbios_ = hwsim::get("/smbios/processors", json::array());
    }

    Logger log_{"defaultcpu"};
    std::vector<CPUMRADataObject> records_;
    json smbios_;
};

TEST_F(DefaultProcessorsTest, TwoProcessorsAsTheirSmbiosRecordsDescribeThem) {
    ASSERT_EQ(records_.size(), 2u);
    ASSERT_EQ(smbios_.size(), records_.size());
    int bootstraps = 0;
    for (size_t i = 0; i < records_.size(); ++i) {
        const CPUMRADataObject& r = records_[i];
        const json& s = smbios_[i];
        unsigned n = 0, cores = 0, threads = 0, enabled = 0, u = 0;
        ASSERT_EQ(r.getProcNumber(n), 0);
        EXPECT_EQ(n, i + 1);
        EXPECT_EQ("Proc " + std::to_string(n), s["socket"].get<std::string>());
        ASSERT_EQ(r.getCoreCount(cores), 0);
        EXPECT_EQ(cores, s["coreCount"].get<unsigned>());
        ASSERT_EQ(r.getCoreEnabled(enabled), 0);
        EXPECT_EQ(enabled, s["coreEnabled"].get<unsigned>());
        ASSERT_EQ(r.getThreadCount(threads), 0);
        EXPECT_EQ(threads, s["threadCount"].get<unsigned>());
        EXPECT_EQ(threads % cores, 0u);
        unsigned enabledCores = 0;
        for (unsigned c = 1; c <= cores; ++c) enabledCores += r.getCoreStatus(c) == 0;
        EXPECT_EQ(enabledCores, enabled);

        ASSERT_EQ(r.getFamily(u), 0);
        EXPECT_EQ(u, s["family"].get<unsigned>());
        ASSERT_EQ(r.getCpuStatus(u), 0);
        EXPECT_EQ(u, s["status"].get<unsigned>() & 7);
        ASSERT_EQ(r.getMaxClockSpeed(u), 0);
        EXPECT_EQ(u, s["maxSpeed"].get<unsigned>());
        ASSERT_EQ(r.getCurrentClockSpeed(u), 0);
        EXPECT_EQ(u, s["currentSpeed"].get<unsigned>());
        ASSERT_EQ(r.getExternalClock(u), 0);
        EXPECT_EQ(u, s["externalClock"].get<unsigned>());
        // Model and stepping as the processor id (CPUID signature, low byte first) gives them.
        const std::string id = s["id"].get<std::string>();
        const unsigned eax =
            std::stoul(id.substr(9, 2) + id.substr(6, 2) + id.substr(3, 2) + id.substr(0, 2), nullptr, 16);
        ASSERT_EQ(r.getModel(u), 0);
        EXPECT_EQ(u, ((eax >> 4) & 0xF) | ((eax >> 12) & 0xF0));
        ASSERT_EQ(r.getStepping(u), 0);
        EXPECT_EQ(u, eax & 0xF);

        std::string text;
        ASSERT_EQ(r.getManufacturer(text), 0);
        EXPECT_EQ(text, s["manufacturer"].get<std::string>());
        ASSERT_EQ(r.getCpuDescription(text), 0);
        EXPECT_EQ(text, s["version"].get<std::string>());
        for (auto get : {&CPUMRADataObject::getFamilyDescription, &CPUMRADataObject::getRole,
                         &CPUMRADataObject::getFirmwareVersion}) {
            ASSERT_EQ((r.*get)(text), 0);
            EXPECT_FALSE(text.empty());
        }

        const unsigned characteristics = hexNumber(s["characteristics"]);
        bool flag = false;
        ASSERT_EQ(r.get64BitCapable(flag), 0);
        EXPECT_EQ(flag, (characteristics & 0x04) != 0);
        ASSERT_EQ(r.getVTStatus(flag), 0);
        EXPECT_EQ(flag, (characteristics & 0x40) != 0);
        ASSERT_EQ(r.getBootstrap(flag), 0);
        bootstraps += flag;

        ORN::operationalStatus status;
        ASSERT_EQ(r.getOperationalStatus(status), 0);
        EXPECT_EQ(status, ORN::OPSTATUS_OK);

        // A processor location: kind 0x10, the socket in byte 2, on the system board.
        physloc_t loc = BMC_physloc_NULL;
        ASSERT_EQ(r.getPhysLoc(loc), 0);
        EXPECT_EQ(loc.byte[0], 0x10);
        EXPECT_EQ(loc.byte[2], s["cpuInfo"]["socket"].get<unsigned>());
        for (int b : {1, 3, 4, 5, 6, 7}) EXPECT_EQ(loc.byte[b], 0xFF) << "byte " << b;

        std::string sps;
        ASSERT_EQ(r.getSPSFirmwareVersion(sps), 0);
        EXPECT_FALSE(sps.empty());
    }
    EXPECT_EQ(bootstraps, 1);
}

TEST_F(DefaultProcessorsTest, CachesAsTheSmbiosCacheRecords) {
    ASSERT_EQ(records_.size(), smbios_.size());
    for (size_t i = 0; i < records_.size(); ++i) {
        const auto& caches = records_[i].getCaches();
        const json& expected = smbios_[i]["caches"];
        ASSERT_EQ(caches.size(), 3u);
        ASSERT_EQ(caches.size(), expected.size());
        for (size_t k = 0; k < caches.size(); ++k) {
            const CPUMRACacheObject& c = caches[k];
            const json& e = expected[k];
            std::string d;
            unsigned u = 0, size = 0, blocks = 0;
            ASSERT_EQ(c.getCacheDescription(d), 0);
            EXPECT_EQ(d, e["socket"].get<std::string>());
            ASSERT_EQ(c.getCacheLevel(u), 0);
            EXPECT_EQ(u, cimLevel(e["level"].get<unsigned>())) << d;
            ASSERT_EQ(c.getCurrentCacheType(u), 0);
            EXPECT_EQ(u, cimFromOtherUnknown(e["systemCacheType"].get<unsigned>())) << d;
            ASSERT_EQ(c.getAssociativity(u), 0);
            EXPECT_EQ(u, cimFromOtherUnknown(e["associativity"].get<unsigned>())) << d;
            ASSERT_EQ(c.getWritePolicy(u), 0);
            EXPECT_EQ(u, cimWritePolicy(e["operationalMode"].get<unsigned>())) << d;
            ASSERT_EQ(c.getReadPolicy(u), 0);
            ASSERT_EQ(c.getBlockSize(size), 0);
            ASSERT_EQ(c.getBlockNum(blocks), 0);
            EXPECT_EQ(static_cast<unsigned long long>(size) * blocks,
                      e["installedSizeKB"].get<unsigned long long>() * 1024)
                << d;
        }
    }
}

}  // namespace
