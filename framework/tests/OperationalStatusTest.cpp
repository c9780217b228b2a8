#include "framework/OperationalStatus.h"
#include "framework/ORNUtil.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace ORN;

namespace {

operationalStatus os(int v) { return static_cast<operationalStatus>(v); }

TEST(OperationalStatus, Texts) {
    struct Case {
        int value;
        const char* text;
    } cases[] = {
        {0, "Unknown"}, {2, "OK"}, {5, "Predicted failure"}, {7, "Non-recoverable error"}, {11, "In service"},
        {12, "No contact"}, {16, "Supporting entity in error"}, {17, "Complete"}, {18, "Power mode"},
        {19, "Unknown operationalStatus value 19"}, {-1, "Unknown operationalStatus value -1"},
    };
    for (const Case& c : cases) EXPECT_EQ(opstatusToString(os(c.value)), c.text) << c.value;
}

TEST(OperationalStatus, FromUint16) {
    for (int v = 0; v <= 18; ++v) EXPECT_EQ(opstatusFromUint16(static_cast<uint16_t>(v)), v);
    for (int v : {19, 1000, 65535}) EXPECT_EQ(opstatusFromUint16(static_cast<uint16_t>(v)), OPSTATUS_UNKNOWN) << v;
}

// Every current value against a member of every roll-up class.
TEST(OperationalStatus, UpdateWorstMatrix) {
    // Members standing for the classes Unknown, Other, OK, Degraded, Error, Non-recoverable,
    // Stopped, each written as every status of that class.
    const std::initializer_list<int> members[7] = {
        {0, 12}, {1, 8, 9, 15, 18}, {2, 17, 19, 1000, -1}, {3, 4}, {5, 6, 14, 16}, {7, 13}, {10, 11},
    };
    struct Row {
        std::initializer_list<int> currents;
        int result[7];
    } rows[] = {
        {{0}, {0, 0, 2, 3, 6, 7, 10}},
        {{2}, {2, 2, 2, 3, 6, 7, 10}},
        {{10}, {10, 10, 10, 3, 6, 7, 10}},
        {{3}, {3, 3, 3, 3, 6, 7, 3}},
        {{6}, {6, 6, 6, 6, 6, 7, 6}},
        {{7}, {7, 7, 7, 7, 7, 7, 7}},
        {{1, 4, 5, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, -3}, {0, 1, 2, 3, 6, 7, 10}},
    };
    for (const Row& row : rows) {
        for (int current : row.currents) {
            for (int cls = 0; cls < 7; ++cls) {
                for (int next : members[cls]) {
                    EXPECT_EQ(updateWorst(os(current), os(next)), row.result[cls])
                        << "current " << current << " next " << next;
                }
            }
        }
    }
}

TEST(OperationalStatus, RollUpOverMembers) {
    auto rollUp = [](int start, std::initializer_list<int> statuses) {
        operationalStatus s = os(start);
        for (int v : statuses) s = updateWorst(s, os(v));
        return static_cast<int>(s);
    };
    EXPECT_EQ(rollUp(2, {}), 2);
    EXPECT_EQ(rollUp(2, {2, 10, 3, 10}), 3);       // Degraded outranks Stopped in either order
    EXPECT_EQ(rollUp(2, {4, 13, 2}), 7);           // Non-recoverable is never left
    EXPECT_EQ(rollUp(2, {12, 17}), 2);
    EXPECT_EQ(rollUp(8, {0, 2}), 2);               // an unranked start is replaced by the first member
}

TEST(OperationalStatus, HealthStateAndSeverity) {
    const std::initializer_list<int> health[5] = {{0, 1, 12, 19, 100}, {2, 8, 9, 15, 17, 18}, {3, 4, 10, 11},
                                                  {5, 6, 14, 16}, {7, 13}};
    const unsigned short healthValue[5] = {0, 5, 10, 20, 30};
    for (int i = 0; i < 5; ++i)
        for (int v : health[i]) EXPECT_EQ(ORNUtil::opstatusToHealthState(os(v)), healthValue[i]) << v;

    const unsigned short severity[] = {4, 5, 2, 3, 0, 6, 0, 6, 0, 0};
    for (int level = 0; level < 10; ++level)
        EXPECT_EQ(ORNUtil::vtLogToCIMSeverity(static_cast<vtlogAlertLevel>(level)), severity[level]) << level;
}

}  // namespace
