/*
 * Drives ORN::DataStore, a key/value store kept in one text file, against real files in a scratch
 * directory. Most tests make store calls through one or more handles, then compare both the
 * fetched values and the exact bytes on disk, so the line format counts as part of the contract.
 * Later tests lower the process's file size limit to make writes fail, swap the file under open
 * handles, and write from several threads and processes at once. Return conventions differ by
 * call: a store returns 0 on success, while remove returns false on success and true on failure.
 */
#include "framework/DataStore.h"

#include "logcore/Logger.h"
#include "UtilScratchRoot.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <algorithm>

namespace {

// Gives each test a scratch root with an etc/cim directory, since opening a store there fails when
// the directory is missing. The helpers go to the file directly instead of through the store, so a
// test can check the disk independently of what the store believes.
class DataStoreTest : public UtilScratchRoot {
protected:
    void SetUp() override {
        UtilScratchRoot::SetUp();
        std::filesystem::create_directories(root_ + "/etc/cim");
    }
    // Has to name the same file that makeDataStore opens for this name, or contents() and write()
    // would look at a file the store never touches.
    std::string file(const std::string& name = "ORNTest") const { return root_ + "/etc/cim/" + name + ".txt"; }
    // Binary mode keeps each \r\n as it is, which the byte comparisons depend on. A file that
    // can't be opened reads as an empty string.
    std::string contents(const std::string& name = "ORNTest") const {
        std::ifstream in(file(name), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void write(const std::string& text, const std::string& name = "ORNTest") const {
        std::ofstream(file(name), std::ios::binary) << text;
    }
    // Takes ownership of the raw pointer from makeDataStore. A failed open comes out as an
    // ORN::DataStoreError exception, not as a null result.
    std::unique_ptr<ORN::DataStore> open(const std::string& name = "ORNTest") {
        return std::unique_ptr<ORN::DataStore>(ORN::makeDataStore(name));
    }
    // Counts regular files under any name, so a temporary file left beside a single store shows up
    // as 2 instead of 1.
    size_t storeFiles() const {
        size_t n = 0;
        for (auto& e : std::filesystem::directory_iterator(root_ + "/etc/cim")) n += e.is_regular_file();
        return n;
    }
};

TEST_F(DataStoreTest, NewStoreIsEmptyWithStickyOwnerOnlyMode) {
    auto store = open();
    struct stat st;
    ASSERT_EQ(stat(file().c_str(), &st), 0);
    // The mask 07777 drops the file type and keeps the permission and special bits: 01000 is the
    // sticky bit and 0600 is read and write for the owner.
    EXPECT_EQ(st.st_mode & 07777, 01600u);
    EXPECT_EQ(st.st_size, 0);
    // The empty key and a key with a blank in it are legal to ask for. An absent key gives each
    // type's default: empty text, 0, -1 for a time and false.
    for (const char* key : {"a", "", "x y"}) {
        EXPECT_FALSE(store->exists(key));
        EXPECT_EQ(store->fetchString(key), "");
        EXPECT_EQ(store->fetchUint64(key), 0u);
        EXPECT_EQ(store->fetchTimeT(key), -1);
        EXPECT_FALSE(store->fetchBool(key));
    }
}

TEST_F(DataStoreTest, LinesKeepTheirFormatAndOrderThroughAppendAndReplace) {
    auto store = open();
    EXPECT_EQ(store->storeBool("k1", true), 0);
    EXPECT_EQ(contents(), "k1 1\r\n");
    EXPECT_EQ(store->storeString("k2", "two"), 0);
    EXPECT_EQ(store->storeUint64("k3", 3), 0);
    EXPECT_EQ(contents(), "k1 1\r\nk2 two\r\nk3 3\r\n");

    // The value first grows and then shrinks. Both times k2 must stay between its neighbours, and
    // the shorter value must leave no tail of the longer one behind.
    EXPECT_EQ(store->storeString("k2", "a-much-longer-value"), 0);
    EXPECT_EQ(contents(), "k1 1\r\nk2 a-much-longer-value\r\nk3 3\r\n");
    EXPECT_EQ(store->storeString("k2", "s"), 0);
    EXPECT_EQ(contents(), "k1 1\r\nk2 s\r\nk3 3\r\n");
    EXPECT_TRUE(store->fetchBool("k1"));
    EXPECT_TRUE(store->exists("k3"));

    EXPECT_FALSE(store->remove("k1"));
    EXPECT_EQ(contents(), "k2 s\r\nk3 3\r\n");
    EXPECT_FALSE(store->exists("k1"));
    // Removing a key that isn't there also counts as success and leaves the contents unchanged.
    EXPECT_FALSE(store->remove("absent"));
    EXPECT_EQ(contents(), "k2 s\r\nk3 3\r\n");
}

TEST_F(DataStoreTest, TypedValuesRoundTrip) {
    auto store = open();
    // The largest unsigned value would not survive a detour through a signed 64-bit number. The
    // time is -5 because -1 is also what an absent key gives.
    store->storeUint64("max", UINT64_MAX);
    store->storeTimeT("neg", -5);
    store->storeBool("off", false);
    store->storeString("word", "12abc");
    EXPECT_EQ(store->fetchUint64("max"), UINT64_MAX);
    EXPECT_EQ(store->fetchTimeT("neg"), -5);
    EXPECT_FALSE(store->fetchBool("off"));
    // A stored false and an absent key both fetch as false, so exists() is what tells them apart.
    EXPECT_TRUE(store->exists("off"));
    EXPECT_EQ(store->fetchUint64("word"), 12u);  // a number is read from the text's start
    store->storeString("text", "abc");
    // Text with no leading number gives the same -1 as an absent key.
    EXPECT_EQ(store->fetchTimeT("text"), -1);
    EXPECT_FALSE(store->fetchBool("text"));

    // A reopened store reads what the first one wrote.
    store.reset();
    auto again = open();
    EXPECT_EQ(again->fetchUint64("max"), UINT64_MAX);
    EXPECT_EQ(again->fetchTimeT("neg"), -5);
}

TEST_F(DataStoreTest, AwkwardKeysAndValuesAreEscapedAndKeepOtherKeysReadable) {
    // Each line is the exact encoding expected: blanks, control bytes, 0x7f and the percent sign
    // become % and two hex digits. The percent sign must be included, or the value "%41" would
    // read back as "A". An empty key or value is written as a lone %, which can't be confused with
    // a real percent sign because that is written as %25. The last case makes a line of 1500 + 1 +
    // 2000 + 2 = 3503 bytes, so long tokens must not be cut.
    struct Case {
        std::string key, value, line;
    } cases[] = {
        {"//esx/root/vtq:ORN_PowerSupply.DeviceID=\"PS 1\"", "1",
         "//esx/root/vtq:ORN_PowerSupply.DeviceID=\"PS%201\" 1\r\n"},
        {"tab\tkey", "line\r\nbreak", "tab%09key line%0D%0Abreak\r\n"},
        {"100%", "%41", "100%25 %2541\r\n"},
        {"", "empty key", "% empty%20key\r\n"},
        {"empty value", "", "empty%20value %\r\n"},
        {"ctl\x01\x7f", "v", "ctl%01%7F v\r\n"},
        {std::string(1500, 'k'), std::string(2000, 'v'), std::string(1500, 'k') + " " + std::string(2000, 'v') + "\r\n"},
    };
    auto store = open();
    // Plain entries stand before and after the awkward ones, so a badly written line that swallows
    // or splits a neighbour is noticed.
    ASSERT_EQ(store->storeString("first", "1"), 0);
    std::string expected = "first 1\r\n";
    for (const Case& c : cases) {
        ASSERT_EQ(store->storeString(c.key, c.value), 0) << c.key;
        expected += c.line;
    }
    ASSERT_EQ(store->storeString("last", "2"), 0);
    expected += "last 2\r\n";
    EXPECT_EQ(contents(), expected);

    // A second handle has to decode the lines from the file, so the values can't come from
    // anything the first handle remembers.
    auto reopened = open();
    for (const Case& c : cases) {
        EXPECT_TRUE(reopened->exists(c.key)) << c.key;
        EXPECT_EQ(reopened->fetchString(c.key), c.value) << c.key;
    }
    EXPECT_EQ(reopened->fetchString("first"), "1");
    EXPECT_EQ(reopened->fetchString("last"), "2");
    EXPECT_FALSE(reopened->exists("PS"));  // the blank no longer splits a key into pairs
}

TEST_F(DataStoreTest, PlainTokensAreByteIdenticalAndHandEditedFilesRead) {
    const std::string plain = "root/vtq:ORN_PowerSupply.DeviceID=\"1\"";
    // Packs the variations a hand edit may bring into one file: leading empty lines, runs of
    // blanks and tabs, trailing blanks, a bare \n, a duplicate key and a last line with no line
    // end.
    write("\r\n\r\n" + plain + "    1\r\n\nk2\t\tv2  \r\nk2 second\r\nk3 3");
    auto store = open();
    EXPECT_TRUE(store->fetchBool(plain));
    EXPECT_EQ(store->fetchString("k2"), "v2");  // the first of two counts
    EXPECT_EQ(store->fetchString("k3"), "3");

    EXPECT_EQ(store->storeString("k2", "new"), 0);
    // The rewrite also normalises the rest: empty lines go, separators shrink to one blank and
    // each line ends in \r\n. Only the first k2 takes the new value; the duplicate stays.
    EXPECT_EQ(contents(), plain + " 1\r\nk2 new\r\nk2 second\r\nk3 3\r\n");
    // Unlike a store, remove takes out both k2 lines. If only the first went, "second" would
    // become the visible value of a key just removed.
    EXPECT_FALSE(store->remove("k2"));
    EXPECT_EQ(contents(), plain + " 1\r\nk3 3\r\n");
}

TEST_F(DataStoreTest, TruncatedFileLosesOnlyTheDanglingKey) {
    write("a 1\r\nb 2\r\ndangling");
    auto store = open();
    EXPECT_FALSE(store->exists("dangling"));
    ASSERT_EQ(store->storeString("c", "3"), 0);
    // The cut-off key is dropped before the new pair is added. Appending straight after it would
    // have joined the two into "danglingc 3".
    EXPECT_EQ(contents(), "a 1\r\nb 2\r\nc 3\r\n");
    EXPECT_EQ(store->fetchString("c"), "3");
}

TEST_F(DataStoreTest, ExistingFileKeepsItsModeThroughRewrites) {
    write("a 1\r\n");
    // 0640 differs from the 01600 a new store gets, so a rewrite that fell back to the default
    // mode would fail the check below.
    ASSERT_EQ(chmod(file().c_str(), 0640), 0);
    auto store = open();
    ASSERT_EQ(store->storeString("a", "2"), 0);
    ASSERT_FALSE(store->remove("a"));
    struct stat st;
    ASSERT_EQ(stat(file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(storeFiles(), 1u);  // no temporary file left behind
}

TEST_F(DataStoreTest, OpenFailuresThrowWithTheSystemText) {
    logcore::Capture capture;
    // With the directory gone the file can't be created, which gives ENOENT.
    std::filesystem::remove_all(root_ + "/etc/cim");
    try {
        open();
        // Reached only when open() returned normally; FAIL() then ends the test.
        FAIL() << "no DataStoreError";
    } catch (const ORN::DataStoreError& e) {
        EXPECT_EQ(e.getMessage(), strerror(ENOENT));
    }
    EXPECT_TRUE(capture.contains("first fopen() failed!"));

    // A link planted in place of the store is not followed.
    std::filesystem::create_directories(root_ + "/etc/cim");
    // Placed outside etc/cim and read back at the end, to show the refused open neither truncated
    // nor changed the link's target.
    std::ofstream(root_ + "/victim") << "keep\n";
    std::filesystem::create_symlink(root_ + "/victim", file());
    EXPECT_THROW(open(), ORN::DataStoreError);
    std::ifstream victim(root_ + "/victim");
    std::string line;
    std::getline(victim, line);
    EXPECT_EQ(line, "keep");
}

// Writes past the file size limit fail (EFBIG), as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // The default action of SIGXFSZ ends the process. With the signal ignored, the write call
        // returns EFBIG instead and the store can handle it.
        signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        // Only the soft limit goes down. The hard limit stays, so the destructor may raise the
        // soft one again without privileges. The limit holds for the whole process, so keep the
        // object's scope short.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_;
};

TEST_F(DataStoreTest, FailedWritesLeaveTheOldFileAndAreReported) {
    auto store = open();
    ASSERT_EQ(store->storeString("a", "1"), 0);
    ASSERT_EQ(store->storeString("b", "2"), 0);
    const std::string before = contents();
    logcore::Capture capture;
    {
        // The file is 10 bytes, "a 1\r\nb 2\r\n", and so is the limit. The longer value would need
        // 23 bytes and an appended pair 15, so rewrite and append both run into it.
        FileSizeLimit limit(before.size());
        EXPECT_EQ(store->storeString("a", "a-longer-value"), ORN::DataStore::kWriteFailed);  // rewrite
        EXPECT_EQ(store->storeString("c", "3"), ORN::DataStore::kWriteFailed);               // append
        EXPECT_EQ(store->storeBool("d", true), ORN::DataStore::kWriteFailed);
        EXPECT_EQ(contents(), before);
    }
    bool logged = false;
    for (const auto& r : capture.records()) logged |= r.level == Logger::Level::Error;
    EXPECT_TRUE(logged);
    EXPECT_EQ(storeFiles(), 1u);

    // The store is still usable once writes work again.
    EXPECT_EQ(store->fetchString("a"), "1");
    EXPECT_EQ(store->storeString("a", "a-longer-value"), 0);
    // The keys c and d, whose stores were refused, must not turn up in the next successful
    // rewrite.
    EXPECT_EQ(contents(), "a a-longer-value\r\nb 2\r\n");
}

// A store that is skipped leaves the file as it was (the same file, not a rewrite of it).
TEST_F(DataStoreTest, StoreUnlessEqualWritesOnlyAChange) {
    auto store = open();
    ASSERT_EQ(store->storeString("text", "yes"), 0);
    ASSERT_EQ(store->storeBool("flag", true), 0);
    // The rows build on each other and must keep their order. For example, "new" is absent in the
    // fourth row, which stores it as 0, and so already matches in the fifth.
    struct Case {
        const char* key;
        bool value;
        bool written;
        const char* after;
    } cases[] = {
        {"flag", true, false, "1"},  // already so
        {"flag", false, true, "0"},
        {"text", true, true, "1"},   // not the text a flag is stored as
        {"new", false, true, "0"},   // absent
        {"new", false, false, "0"},
    };
    for (const Case& c : cases) {
        struct stat before, after;
        ASSERT_EQ(stat(file().c_str(), &before), 0);
        // Starts as the opposite of the expected answer, so a call that leaves the flag unset
        // fails the check.
        bool written = !c.written;
        EXPECT_EQ(store->storeBoolUnlessEqual(c.key, c.value, written), 0) << c.key;
        EXPECT_EQ(written, c.written) << c.key << " " << c.value;
        EXPECT_EQ(store->fetchString(c.key), c.after) << c.key;
        ASSERT_EQ(stat(file().c_str(), &after), 0);
        // An unchanged inode shows that no new file took the name. Rows that do write aren't
        // checked, since a write may keep the inode or replace it.
        if (!c.written) {
            EXPECT_TRUE(before.st_ino == after.st_ino && before.st_size == after.st_size) << c.key;
        }
    }
    EXPECT_EQ(contents(), "text 1\r\nflag 0\r\nnew 0\r\n");

    // A write that fails is reported, and not as written.
    FileSizeLimit limit(0);
    // Starts as true, so the failing call has to clear it.
    bool written = true;
    EXPECT_EQ(store->storeStringUnlessEqual("text", "a-longer-text", written), ORN::DataStore::kWriteFailed);
    EXPECT_FALSE(written);
    EXPECT_EQ(store->fetchString("text"), "1");
}

TEST_F(DataStoreTest, FailedRemoveKeepsTheKey) {
    auto store = open();
    ASSERT_EQ(store->storeString("a", "1"), 0);
    ASSERT_EQ(store->storeString("b", "2"), 0);
    const std::string before = contents();
    {
        FileSizeLimit limit(2);  // the shortened file still does not fit
        // Here true means failure: the remaining "b 2\r\n" needs 5 bytes and the limit allows 2.
        EXPECT_TRUE(store->remove("a"));
    }
    EXPECT_EQ(contents(), before);
    EXPECT_TRUE(store->exists("a"));
}

TEST_F(DataStoreTest, ConcurrentStoresOnOneStoreLoseNothing) {
    auto store = open();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&store, t] {
            // The 4 × 25 keys are all different, so no thread overwrites another's value and a
            // wrong result means a lost or damaged write.
            for (int i = 0; i < 25; ++i) store->storeUint64("t" + std::to_string(t) + "-" + std::to_string(i), i);
        });
    }
    for (auto& th : threads) th.join();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 25; ++i) EXPECT_EQ(store->fetchUint64("t" + std::to_string(t) + "-" + std::to_string(i)), unsigned(i));
}

TEST_F(DataStoreTest, TwoStoresOnOneFileSeeEachOthersWrites) {
    auto a = open();
    auto b = open();
    ASSERT_EQ(a->storeString("x", "1"), 0);
    ASSERT_EQ(b->storeString("y", "2"), 0);
    ASSERT_EQ(a->storeString("x", "3"), 0);  // a rewrite: a new file takes the name
    // After a's rewrite, the file b opened no longer has the name. b must read the file that has
    // it now, or it would still see 1.
    EXPECT_EQ(b->fetchString("x"), "3");
    ASSERT_EQ(b->storeString("z", "4"), 0);
    EXPECT_EQ(a->fetchString("z"), "4");
    EXPECT_FALSE(b->remove("y"));
    EXPECT_FALSE(a->exists("y"));
    EXPECT_EQ(contents(), "x 3\r\nz 4\r\n");

    // A file put in place under the name by another program is what both read from then on.
    std::ofstream(file() + ".new", std::ios::binary) << "x 5\r\n";
    std::filesystem::rename(file() + ".new", file());
    EXPECT_EQ(a->fetchString("x"), "5");
    // The append must land in the file just put in place, not in the one it displaced.
    ASSERT_EQ(b->storeString("w", "6"), 0);
    EXPECT_EQ(contents(), "x 5\r\nw 6\r\n");
    EXPECT_EQ(storeFiles(), 1u);
}

// Processes, each with threads that each open the store, append keys and rewrite them: every
// write reported as stored is in the file at the end.
TEST_F(DataStoreTest, ConcurrentProcessesAndThreadsLoseNoAcknowledgedWrite) {
    constexpr int kProcesses = 4, kThreads = 2, kKeys = 25;
    // Set before the fork so that the children inherit it.
    logcore::setQuiet(true);
    auto key = [](int p, int t, int i) { return "p" + std::to_string(p) + "-t" + std::to_string(t) + "-" + std::to_string(i); };
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        // The threads are started in the child, after the fork, because fork carries only the
        // calling thread into the new process.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::atomic<int> lost{0};
            std::vector<std::thread> threads;
            for (int t = 0; t < kThreads; ++t) {
                threads.emplace_back([&, t] {
                    // Each thread has a store of its own, so the writes must be kept apart between
                    // store objects and between processes, not just within one object.
                    std::unique_ptr<ORN::DataStore> store(ORN::makeDataStore("ORNTest"));
                    for (int i = 0; i < kKeys; ++i) {
                        // A new key is appended, a known one rewrites the file.
                        if (store->storeString(key(p, t, i), "first") != 0) ++lost;
                        if (store->storeString(key(p, t, i), std::to_string(i)) != 0) ++lost;
                    }
                });
            }
            for (auto& th : threads) th.join();
            // _exit leaves without running the exit handlers inherited from the test program. An
            // exit status keeps only 8 bits, so 256 would read as 0; the cap prevents that, and 2
            // × 25 × 2 = 100 is also the most a child can lose.
            _exit(std::min(lost.load(), 100));
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writes reported as failed: " << status;
    }
    // Opened only after all the children have ended. A key still holding "first" counts as missing
    // too, so a lost rewrite is caught as well as a lost append.
    auto store = open();
    int missing = 0;
    for (int p = 0; p < kProcesses; ++p)
        for (int t = 0; t < kThreads; ++t)
            for (int i = 0; i < kKeys; ++i) missing += store->fetchString(key(p, t, i)) != std::to_string(i);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(storeFiles(), 1u);
}

}  // namespace
