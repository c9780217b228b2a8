#include "logcore/Logger.h"

#include <gtest/gtest.h>

#include <thread>

TEST(Logger, CopyKeepsOwnerSourceAndFormatsLikePrintf) {
    logcore::setQuiet(true);
    logcore::Capture cap;
    Logger owner("Provider");
    Logger mine(owner);
    mine.appendLogSource(":");
    mine.appendLogSource("Child");
    owner.info("returned %d object%s", 2, "s");
    mine.warn("value %s %x", "a b", 255);
    mine.error("%s", std::string(3000, 'x').c_str());
    auto recs = cap.records();
    ASSERT_EQ(recs.size(), 3u);
    EXPECT_EQ(recs[0].source, "Provider");
    EXPECT_EQ(recs[0].message, "returned 2 objects");
    EXPECT_EQ(recs[1].source, "Provider:Child");
    EXPECT_EQ(recs[1].level, Logger::Level::Warn);
    EXPECT_EQ(recs[1].message, "value a b ff");
    EXPECT_EQ(recs[2].message.size(), 3000u);  // long lines are not truncated
}

TEST(Logger, CaptureIsThreadSafe) {
    logcore::setQuiet(true);
    logcore::Capture cap;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            Logger l("T" + std::to_string(t));
            for (int i = 0; i < 500; ++i) l.info("line %d", i);
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(cap.records().size(), 4000u);
    EXPECT_EQ(cap.messagesFrom("T3").size(), 500u);
}
