#include "hostpath/Settings.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace {

int substringCount(const ORN::Settings::PowerPicRow& row) {
    int n = 0;
    for (const char* s : row.substrings) n += s != nullptr;
    return n;
}

bool matches(const ORN::Settings::PowerPicRow& row, const std::string& product) {
    int found = 0;
    for (const char* s : row.substrings)
        if (s && product.find(s) != std::string::npos) ++found;
    return row.needsAll ? found == substringCount(row) : found > 0;
}

// The firmware name rows have the shape the firmware naming expects: three models, a generation,
// a model, a product line with a generation, a model.
TEST(Settings, PowerPicRowsHaveTheirShape) {
    struct Shape {
        bool needsAll;
        int substrings;
    };
    const Shape shapes[5] = {{false, 3}, {false, 1}, {false, 1}, {true, 2}, {false, 1}};
    for (int i = 0; i < 5; ++i) {
        const auto& row = ORN::Settings::kPowerPicRows[i];
        EXPECT_EQ(row.needsAll, shapes[i].needsAll) << "row " << i + 1;
        EXPECT_EQ(substringCount(row), shapes[i].substrings) << "row " << i + 1;
        for (int k = 0; k < substringCount(row); ++k) {
            ASSERT_NE(row.substrings[k], nullptr) << "row " << i + 1 << ": used entries come first";
            EXPECT_STRNE(row.substrings[k], "") << "row " << i + 1;
        }
        EXPECT_EQ(std::string(row.name).rfind("PowerPIC-", 0), 0u) << row.name;
    }
}

// Each row is reachable: a product name made for it is not taken by an earlier row. The built-in
// server matches none and so gets the name of the default rule.
TEST(Settings, PowerPicRowsAreEachReachable) {
    for (int i = 0; i < 5; ++i) {
        const auto& row = ORN::Settings::kPowerPicRows[i];
        std::string product = "ProServ";
        for (int k = 0; k < substringCount(row); ++k) product += std::string(" ") + row.substrings[k];
        int first = -1;
        for (int j = 0; j < 5 && first < 0; ++j)
            if (matches(ORN::Settings::kPowerPicRows[j], product)) first = j;
        EXPECT_EQ(first, i) << product;
    }
    std::ifstream in(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
    const std::string product = nlohmann::json::parse(in)["smbios"]["system"]["productName"].get<std::string>();
    for (const auto& row : ORN::Settings::kPowerPicRows) EXPECT_FALSE(matches(row, product)) << row.name;
}

// Part-number rows: a key of 16 lower-case hexadecimal digits, each key once, a 10-character part
// number; the built-in server's Fibre Channel card has a row.
TEST(Settings, FcPartNumberRowsHaveTheirShape) {
    std::set<std::string> keys;
    for (const auto& row : ORN::Settings::kFcPartNumbers) {
        const std::string key = row.key;
        EXPECT_EQ(key.size(), 16u) << key;
        EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos) << key;
        EXPECT_TRUE(keys.insert(key).second) << key << " twice";
        EXPECT_EQ(std::string(row.partNumber).size(), 10u) << key;
    }
    std::ifstream in(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
    const nlohmann::json machine = nlohmann::json::parse(in);
    std::string card;
    for (const auto& f : machine["pci"]["functions"]) {
        if (f.value("className", "") != "Fibre Channel") continue;
        for (const char* id : {"vendorId", "deviceId", "subVendorId", "subDeviceId"})
            card += f[id].get<std::string>().substr(2);
        break;
    }
    EXPECT_EQ(keys.count(card), 1u) << card;
}

// The SAS board ids: 14 distinct rows giving the types 3 to 13, four of them 3; the built-in
// server's HBA is one of them. Each storage-array prefix is as long as its compare length.
TEST(Settings, SasBoardIdsAndStorageArrayPrefixes) {
    int perType[14] = {};
    for (const auto& row : ORN::Settings::kSasBoardIds) {
        ASSERT_GE(row.hbaType, 3);
        ASSERT_LE(row.hbaType, 13);
        ++perType[row.hbaType];
        int same = 0;
        for (const auto& other : ORN::Settings::kSasBoardIds) same += other.boardId == row.boardId;
        EXPECT_EQ(same, 1) << std::hex << row.boardId;
    }
    EXPECT_EQ(perType[3], 4);
    for (int t = 4; t <= 13; ++t) EXPECT_EQ(perType[t], 1) << t;
    std::ifstream in(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
    const auto hba = nlohmann::json::parse(in)["sas"]["hbas"][0];
    const uint32_t board = static_cast<uint32_t>(std::stoul(hba["boardId"].get<std::string>(), nullptr, 16));
    bool listed = false;
    for (const auto& row : ORN::Settings::kSasBoardIds) listed = listed || row.boardId == board;
    EXPECT_TRUE(listed);
    const unsigned lengths[5] = {9, 9, 9, 12, 12};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ORN::Settings::kStorageArrayProducts[i].length, lengths[i]);
        EXPECT_EQ(std::string(ORN::Settings::kStorageArrayProducts[i].product).size(), lengths[i]);
    }
}

}  // namespace
