// The processor collection's aggregate status, as a table of status lists.
#include "cpu/ORN_ProcessorCollection.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ORN::operationalStatus;

// One row: the processors' statuses in walk order and the single status they must fold to.
struct FoldCase {
    std::vector<int> statuses;
    int aggregate;
};

class CollectionFold : public ::testing::TestWithParam<FoldCase> {};

TEST_P(CollectionFold, KeepsTheWorstStatusAndTheEarlierOfEqualRank) {
    std::vector<operationalStatus> list;
    // The table holds plain ints so that rows stay short and can include values such as 42; the
    // cast turns them into what aggregate() takes.
    for (int s : GetParam().statuses) list.push_back(static_cast<operationalStatus>(s));
    EXPECT_EQ(ORN::ORN_ProcessorCollection::aggregate(list), GetParam().aggregate);
}

// Pairs in both orders show that rank decides, and that order matters only on a tie: {3, 4} keeps
// 3 and {4, 3} keeps 4. In {5, 3, 10, 0} the starting 2 gives way to 5 and nothing later outranks
// it.
INSTANTIATE_TEST_SUITE_P(
    Lists, CollectionFold,
    ::testing::Values(FoldCase{{}, 0},                // no processor is no good news
                      FoldCase{{2, 2}, 2}, FoldCase{{2, 5}, 5}, FoldCase{{10, 3}, 3}, FoldCase{{3, 10}, 3},
                      FoldCase{{6, 5}, 6}, FoldCase{{5, 6}, 6}, FoldCase{{0, 2}, 0}, FoldCase{{2, 0}, 0},
                      FoldCase{{0, 10}, 10}, FoldCase{{10, 0}, 10}, FoldCase{{5, 3, 10, 0}, 5},
                      FoldCase{{4, 2}, 4}, FoldCase{{2, 4}, 4}, FoldCase{{4, 3}, 4}, FoldCase{{3, 4}, 3},
                      FoldCase{{7, 2}, 7}, FoldCase{{2, 7, 6}, 7}, FoldCase{{6, 7}, 6}, FoldCase{{7, 5}, 7},
                      FoldCase{{13, 2}, 13}, FoldCase{{14, 0}, 14}, FoldCase{{16, 10}, 16},
                      FoldCase{{11, 2}, 11}, FoldCase{{3, 11}, 3}, FoldCase{{12, 2}, 12}, FoldCase{{2, 12, 0}, 12},
                      FoldCase{{1, 2}, 2}, FoldCase{{2, 1}, 2}, FoldCase{{8, 9, 15, 17, 18}, 2},
                      FoldCase{{0, 1}, 0}, FoldCase{{42, 3}, 3}),
    [](const ::testing::TestParamInfo<FoldCase>& info) {
        std::string name = "Of";
        for (int s : info.param.statuses) name += "_" + std::to_string(s);
        // Parameter names must be unique within the suite, so a repeated list would clash; {2, 5}
        // is named "Of_2_5".
        return info.param.statuses.empty() ? std::string("OfNone") : name;
    });

}  // namespace
