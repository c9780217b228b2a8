// Test helpers for the profile tables: a table initialised once per test, and the texts of a
// compiled-in list.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logcore/Logger.h"

namespace ORN::test {

inline std::vector<std::string> texts(const char* const* list) {
    std::vector<std::string> out;
    while (*list) out.emplace_back(*list++);
    return out;
}

template <class Table, class Record>
class InitializedTable : public ::testing::Test {
protected:
    void SetUp() override {
        logcore::setQuiet(true);
        ASSERT_EQ(table.initialize(), 0);
    }
    Record at(unsigned pos) {
        Record r;
        EXPECT_EQ(table.getRecord(pos, r), 0) << pos;
        return r;
    }
    Table table{Logger("reader")};
};

}  // namespace ORN::test
