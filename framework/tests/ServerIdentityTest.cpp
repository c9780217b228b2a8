#include "logcore/Logger.h"
#include "hwsim/Machine.h"
#include "framework/ORNUtil.h"
#include "UtilScratchRoot.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using json = nlohmann::json;
using ORN::ORNUtil;

namespace {

class ServerIdentityTest : public UtilScratchRoot {
protected:
    // A machine whose SMBIOS table has a System record with that product name and, when given,
    // the maker's server system id record.
    void installTable(const std::string& product, const std::string& serverId = "") {
        json smbios = {{"version", "2.7"}, {"system", {{"manufacturer", "Veltron Company"}, {"productName", product}}}};
        if (!serverId.empty()) smbios["oem"] = {{"serverSystemId", serverId}};
        hwsim::installJson({{"smbios", smbios}});
    }
    Logger log_{"test"};
    logcore::Capture capture_;
};

TEST_F(ServerIdentityTest, GenerationTestOnTheProductName) {
    struct Case {
        const char* product;
        bool result;
    } cases[] = {
        {"ProServ RS260 Gen10", false},  {"ProServ RS260 Gen9", true},  {"proserv bl460c gen9", true},
        {"ProServ 9000 Gen10", false},   {"ProServ Gen10 9-bay", true},  // any 9 after the word counts
        {"ProServ RS260", false},        {"ProServ RS260 Gen", false},
    };
    for (const Case& c : cases) {
        installTable(c.product);
        EXPECT_EQ(ORNUtil::isVessa9Server(log_), c.result) << c.product;
    }
}

TEST_F(ServerIdentityTest, GenerationTestWithoutTableOrRecord) {
    hwsim::installJson(json::object());
    EXPECT_FALSE(ORNUtil::isVessa9Server(log_));
    EXPECT_TRUE(capture_.contains("Could not find SMBios, ensure root permission"));
    hwsim::installJson({{"smbios", {{"version", "2.7"}, {"bios", {{"vendor", "V"}}}}}});
    EXPECT_FALSE(ORNUtil::isVessa9Server(log_));
    EXPECT_TRUE(capture_.contains("Could not find SMBios DMISystem Element"));
}

// The id is cached for the life of the process once found, so one test walks the whole story.
TEST_F(ServerIdentityTest, ServerSystemIdIsScannedUntilFoundThenCached) {
    const std::string scanning = "serverSystemIdString is empty.  Scanning from SmBios....";
    const std::string cached = "serverSystemIdstring already set. Skipped SmBios Scan.";
    installTable("ProServ RS260 Gen10");
    EXPECT_EQ(ORNUtil::getServerSystemId(log_), "");
    EXPECT_EQ(ORNUtil::getServerSystemId(log_), "");
    EXPECT_EQ(capture_.count(scanning), 2u);

    installTable("ProServ RS260 Gen10", "VTC2640K7Q-SSID");
    EXPECT_EQ(ORNUtil::getServerSystemId(log_), "VTC2640K7Q-SSID");
    installTable("ProServ RS260 Gen10", "OTHER");
    EXPECT_EQ(ORNUtil::getServerSystemId(log_), "VTC2640K7Q-SSID");
    EXPECT_EQ(capture_.count(scanning), 3u);
    EXPECT_EQ(capture_.count(cached), 1u);
}

}  // namespace
