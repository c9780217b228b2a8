// The members' Included flags between the include-filter bits and the data store: the start
// reconciliation, the stored value read back, and a change written store first.
#include "framework/IncludedFilter.h"

#include "logcore/Logger.h"
#include "UtilScratchRoot.h"

#include <CmpiCpp/CmpiStatus.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/resource.h>

namespace {

// An include-filter area of four bits, kept here, that records its set calls.
struct FakeArea {
    static std::vector<bool> bits;
    static int getResult, setResult;
    static std::vector<std::vector<bool>> sets;
    static int get(std::vector<bool>* out) {
        if (getResult == 0) *out = bits;
        return getResult;
    }
    static int set(std::vector<bool> in) {
        sets.push_back(in);
        if (setResult == 0) bits = in;
        return setResult;
    }
};
std::vector<bool> FakeArea::bits;
int FakeArea::getResult = 0;
int FakeArea::setResult = 0;
std::vector<std::vector<bool>> FakeArea::sets;

constexpr ORN::IncludedFilter::Area kArea{4, FakeArea::get, FakeArea::set, "setTestEVfilter"};

class IncludedFilterTest : public UtilScratchRoot {
protected:
    void SetUp() override {
        UtilScratchRoot::SetUp();
        std::filesystem::create_directories(root_ + "/etc/cim");
        FakeArea::bits = {true, true, true, true};
        FakeArea::getResult = FakeArea::setResult = 0;
        FakeArea::sets.clear();
    }
    std::string file() const { return root_ + "/etc/cim/ORNTest.txt"; }
    std::string contents() const {
        std::ifstream in(file(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A filter on the store "ORNTest" with the bits read.
    std::unique_ptr<ORN::IncludedFilter> open() {
        auto f = std::make_unique<ORN::IncludedFilter>(kArea);
        f->openStore("ORNTest");
        f->readBits(log_);
        return f;
    }
    Logger log_{"test"};
};

TEST_F(IncludedFilterTest, StartReconciliationLetsTheStoreWinAndStoresTheRest) {
    std::ofstream(file(), std::ios::binary) << "m0 0\r\nm1 1\r\nm2 yes\r\nm6 0\r\n";
    FakeArea::bits = {true, true, false, true};
    logcore::Capture capture;
    auto f = open();
    struct Case {
        const char* key;
        int index;
        std::vector<bool> bitsAfter;
        size_t sets;
    } cases[] = {
        {"m0", 0, {false, true, false, true}, 1},  // stored false wins over the bit
        {"m1", 1, {false, true, false, true}, 1},  // the same: nothing written
        {"m2", 2, {false, true, true, true}, 2},   // no boolean: included, the bit follows
        {"m3", 3, {false, true, true, true}, 2},   // no key: stored from the bit
        {"m6", 6, {false, true, true, true}, 2},   // no bit: the stored value stays
        {"m9", 9, {false, true, true, true}, 2},   // neither: stored as included
    };
    for (const Case& c : cases) {
        f->reconcile(log_, c.key, c.index);
        EXPECT_EQ(FakeArea::bits, c.bitsAfter) << c.key;
        EXPECT_EQ(FakeArea::sets.size(), c.sets) << c.key;
    }
    EXPECT_EQ(contents(), "m0 0\r\nm1 1\r\nm2 yes\r\nm6 0\r\nm3 1\r\nm9 1\r\n");
    EXPECT_TRUE(capture.contains("EV index 0 value 1 is different than file key m0 value 0"));
    EXPECT_TRUE(capture.contains("index too large, assume included"));

    EXPECT_EQ(f->stored(log_, "m0"), false);
    EXPECT_EQ(f->stored(log_, "m2"), true);
    EXPECT_EQ(f->stored(log_, "absent"), std::nullopt);
    bool warned = false;
    for (const auto& r : capture.records())
        warned |= r.level == Logger::Level::Warn && r.message.find("m2") != std::string::npos;
    EXPECT_TRUE(warned) << "no warning names the key of the value that is no boolean";
}

TEST_F(IncludedFilterTest, AChangeIsDecidedFromTheStoreAndWrittenThereFirst) {
    auto f = open();
    f->reconcile(log_, "m1", 1);
    ASSERT_EQ(contents(), "m1 1\r\n");

    // The value asked for, already everywhere: nothing is written.
    EXPECT_FALSE(f->write(log_, "m1", 1, true, true));
    EXPECT_TRUE(FakeArea::sets.empty());

    EXPECT_TRUE(f->write(log_, "m1", 1, true, false));
    EXPECT_EQ(contents(), "m1 0\r\n");
    EXPECT_EQ(FakeArea::bits, std::vector<bool>({true, false, true, true}));

    // Another store on the name (another process's) includes it meanwhile. This filter's member
    // still reads excluded, yet excluding it again is a change: the store decides.
    {
        std::unique_ptr<ORN::DataStore> other(ORN::makeDataStore("ORNTest"));
        ASSERT_EQ(other->storeBool("m1", true), 0);
    }
    EXPECT_TRUE(f->write(log_, "m1", 1, false, false));
    EXPECT_EQ(contents(), "m1 0\r\n");
    EXPECT_EQ(FakeArea::sets.size(), 2u);

    // A value that is no boolean is replaced by the next change, even to what it reads as.
    std::ofstream(file(), std::ios::binary) << "m1 yes\r\n";
    EXPECT_TRUE(f->write(log_, "m1", 1, true, true));
    EXPECT_EQ(contents(), "m1 1\r\n");

    // A missing key is added; an index without a bit writes the store alone.
    EXPECT_TRUE(f->write(log_, "m7", 7, true, false));
    EXPECT_EQ(contents(), "m1 1\r\nm7 0\r\n");
    EXPECT_EQ(FakeArea::sets.size(), 3u);

    // A failed set call is logged; the change stands.
    FakeArea::setResult = 5;
    logcore::Capture capture;
    EXPECT_TRUE(f->write(log_, "m1", 1, true, false));
    EXPECT_TRUE(capture.contains("setTestEVfilter failed with 5"));
    EXPECT_EQ(contents(), "m1 0\r\nm7 0\r\n");
}

TEST_F(IncludedFilterTest, AStoreThatCannotBeWrittenFailsTheChangeAndTouchesNothing) {
    auto f = open();
    f->reconcile(log_, "m1", 1);
    const std::vector<bool> bits = f->bits();
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit none = saved;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
    logcore::Capture capture;
    try {
        f->write(log_, "m1", 1, true, false);
        ADD_FAILURE() << "a change that was not stored succeeded";
    } catch (const CmpiCpp::CmpiStatus& e) {
        EXPECT_EQ(e.rc(), CMPI_RC_ERR_FAILED);
        EXPECT_NE(e.msg().find("m1"), std::string::npos) << e.msg();
    }
    // The start reconciliation logs what it cannot store and goes on.
    f->reconcile(log_, "m2", 2);
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(f->bits(), bits);
    EXPECT_TRUE(FakeArea::sets.empty());
    EXPECT_EQ(contents(), "m1 1\r\n");
    size_t errors = 0;
    for (const auto& r : capture.records())
        errors += r.level == Logger::Level::Error && r.message.find("could not store Included") != std::string::npos;
    EXPECT_EQ(errors, 2u);
}

TEST_F(IncludedFilterTest, WithoutAStoreTheFlagAndTheBitChangeAlone) {
    ORN::IncludedFilter f(kArea);
    f.readBits(log_);
    logcore::Capture capture;
    f.reconcile(log_, "m1", 1);
    EXPECT_EQ(f.stored(log_, "m1"), std::nullopt);
    EXPECT_FALSE(f.write(log_, "m1", 1, true, true));
    EXPECT_FALSE(capture.contains("datastore not open, modify not persistent"));
    EXPECT_TRUE(f.write(log_, "m1", 1, true, false));
    EXPECT_TRUE(capture.contains("datastore not open, modify not persistent"));
    EXPECT_EQ(FakeArea::bits, std::vector<bool>({true, false, true, true}));

    // Bits that could not be read are neither read nor written.
    FakeArea::getResult = 3;
    ORN::IncludedFilter unread(kArea);
    unread.readBits(log_);
    EXPECT_FALSE(unread.bitUsable(0));
    EXPECT_TRUE(unread.write(log_, "m1", 1, true, false));
    EXPECT_EQ(FakeArea::sets.size(), 1u);
}

}  // namespace
