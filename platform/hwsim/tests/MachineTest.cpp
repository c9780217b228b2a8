/*
 * Exercises the machine description as its users see it: installing, reading, changing and
 * reloading it, also when another process or a plain file write makes the change. The fixture
 * gives each test a host root of its own, and since that root is a process-wide setting, it is
 * reset before the directory is removed. Further tests cover number(), listed(), replaceFile(),
 * the settle hooks and the uname values taken from the machine.
 */
#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

class MachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes that run side by side out of each
        // other's files.
        root_ = fs::temp_directory_path() / ("hwsim-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left.
        fs::remove_all(root_);
        fs::create_directories(root_);
        ORN::setHostRoot(root_.string());
    }
    void TearDown() override {
        ORN::setHostRoot("");
        fs::remove_all(root_);
    }
    fs::path root_;
};

TEST_F(MachineTest, InstallGetSetEraseAndReloadOnChange) {
    // Before any install machine() still points at a value, an empty one, and not at null.
    EXPECT_TRUE(hwsim::machine()->empty());
    hwsim::installJson({{"fans", {{"items", {{{"status", "ok"}}, {{"status", "ok"}}}}}}});
    EXPECT_EQ(hwsim::get("/fans/items/1/status"), "ok");
    EXPECT_EQ(hwsim::get("/fans/items/7/status", "none"), "none");
    // Text that is not a JSON pointer gives the fallback instead of throwing.
    EXPECT_EQ(hwsim::get("not a pointer", 3), 3);

    uint64_t gen = hwsim::generation();
    hwsim::set("/fans/items/1/status", "failed");
    EXPECT_EQ(hwsim::get("/fans/items/1/status"), "failed");
    // The generation grows with a change, so a reader can compare numbers to learn that its data
    // is old.
    EXPECT_GT(hwsim::generation(), gen);

    hwsim::set("/power/new/deep", 5);  // intermediate objects are created
    EXPECT_EQ(hwsim::get("/power/new/deep"), 5);
    hwsim::erase("/fans/items/0");
    // Erasing an array element removes it and closes the gap, leaving one item and no null in its
    // place.
    EXPECT_EQ(hwsim::get("/fans/items").size(), 1u);

    // A change another process makes is seen on the next read: through hwsim, or in a file
    // replaced by other means that announces itself.
    const pid_t child = ::fork();
    // The child ends with _exit, so it never reaches TearDown, which would remove the root the
    // parent still uses.
    if (child == 0) {
        hwsim::set("/marker", 2);
        ::_exit(0);
    }
    int status = 0;
    // Waiting for the child makes sure its write is complete before the parent reads.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(hwsim::get("/marker"), 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the change is announced.
    std::ofstream(hwsim::machineFile()) << R"({"fans": {"items": []}, "marker": 1})";
    hwsim::announceChange();
    EXPECT_EQ(hwsim::get("/marker"), 1);
}

// A file replaced without a word is looked at again within 100 ms of the last look.
TEST_F(MachineTest, AFileReplacedSilentlyIsSeenAtTheNextLook) {
    hwsim::installJson({{"marker", 0}});
    EXPECT_EQ(hwsim::get("/marker"), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ofstream(hwsim::machineFile()) << R"({"marker": 1})";
    // The deadline only bounds a failing run; the loop ends as soon as the new value is seen. No
    // get() is told of the change, since announceChange is not called here.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (hwsim::get("/marker") != 1 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(hwsim::get("/marker"), 1);
}

TEST_F(MachineTest, HalfWrittenFileKeepsLastGoodCopy) {
    hwsim::installJson({{"a", 1}});
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The text breaks off after the colon, as if its writer were still at work. The read must give
    // the earlier value rather than throw or come back empty.
    std::ofstream(hwsim::machineFile()) << R"({"a": )";
    hwsim::announceChange();
    EXPECT_EQ(hwsim::get("/a"), 1);
}

// Three kinds of refusal: a file that is missing, one that does not parse, and valid JSON whose
// top level is not an object.
TEST_F(MachineTest, InstallRejectsBadFiles) {
    EXPECT_THROW(hwsim::install((root_ / "missing.json").string()), std::runtime_error);
    std::ofstream(root_ / "bad.json") << "{ nope";
    EXPECT_THROW(hwsim::install((root_ / "bad.json").string()), std::runtime_error);
    EXPECT_THROW(hwsim::installJson(nlohmann::json::array()), std::runtime_error);
}

// The stand-ins read every number of a machine this way: what reads and what does not.
TEST(MachineNumber, ReadsNumbersBooleansAndWholeTextsInCNotation) {
    using nlohmann::json;
    // -1 wraps to the largest unsigned value, 2.9 is cut to 2, and "010" is octal and gives 8. A
    // text has to be a number to its last character, so "12 " fails, as does a number too large
    // for 64 bits.
    const std::pair<json, std::optional<uint64_t>> cases[] = {
        {json(47196), 47196},
        {json(-1), UINT64_MAX},
        {json(2.9), 2},
        {json(true), 1},
        {json(false), 0},
        {json("0xB85C"), 0xB85C},
        {json("1000"), 1000},
        {json("010"), 8},
        {json(""), std::nullopt},
        {json("12 "), std::nullopt},
        {json("x1"), std::nullopt},
        {json("99999999999999999999"), std::nullopt},
        {json(nullptr), std::nullopt},
        {json::array({1}), std::nullopt},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(hwsim::number(value), expected) << value.dump();
}

TEST(DefaultMachine, IsValidJsonWithEverySection) {
    std::ifstream in(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
    auto m = nlohmann::json::parse(in);
    for (const char* section : {"system", "hypervisor", "smbios", "pci", "bmc", "mp", "fans", "sensors", "cpu"})
        EXPECT_TRUE(m.contains(section)) << section;
}

TEST_F(MachineTest, ListedFindsANameInAListOfTexts) {
    using nlohmann::json;
    // "getBB" shows that names are compared whole, and the list with a 1 in it that entries of
    // other types are passed over. A bare text is not a list, and an object without the key, an
    // array or null lists nothing.
    struct Case {
        json object;
        bool listed;
    } cases[] = {
        {{{"failGetters", {"getA", "getB"}}}, true},
        {{{"failGetters", {"getBB"}}}, false},
        {{{"failGetters", {1, "getB"}}}, true},
        {{{"failGetters", "getB"}}, false},
        {{{"other", {"getB"}}}, false},
        {json::array({"getB"}), false},
        {nullptr, false},
    };
    for (const Case& c : cases) EXPECT_EQ(hwsim::listed(c.object, "failGetters", "getB"), c.listed) << c.object.dump();
}

TEST_F(MachineTest, ReplaceFileWritesWholeAndNeverThroughALink) {
    // Neither "a" nor "b" exists yet, so the first call has to make both directories.
    const fs::path file = root_ / "a" / "b" / "state";
    ASSERT_EQ(hwsim::replaceFile(file.string(), "first"), 0);
    ASSERT_EQ(hwsim::replaceFile(file.string(), "second\n"), 0);
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "second\n");
    // One entry in the directory means only the file itself is there.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1)
        << "no temporary file is left";

    const fs::path target = root_ / "target";
    { std::ofstream(target) << "kept"; }
    fs::remove(file);
    // The file's name is now a link to target. Replacing must put a plain file in the link's place
    // and leave target's content alone.
    fs::create_symlink(target, file);
    ASSERT_EQ(hwsim::replaceFile(file.string(), "new"), 0);
    EXPECT_FALSE(fs::is_symlink(file));
    std::ifstream t(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(t), std::istreambuf_iterator<char>()), "kept");

    // The parent here is a regular file, so no directory can be made and the call returns an error
    // other than 0.
    EXPECT_NE(hwsim::replaceFile((root_ / "target" / "below-a-file").string(), "x"), 0);
}

// settle() runs the hook each stand-in registered (each waits for threads of its own) while its
// hook object lives; a change runs none: the stand-ins notice it by themselves.
int g_settled = 0;
void countSettle() { ++g_settled; }

TEST_F(MachineTest, SettleRunsTheHooksAndAChangeWaitsForNone) {
    hwsim::installJson({{"x", 1}});
    // The counter is global, so it is reset in case the test runs more than once in a process.
    g_settled = 0;
    {
        // The inner block ends the hook's life before the second settle(), which must therefore
        // leave the count at 1.
        hwsim::SettleHook hook(&countSettle);
        hwsim::set("/x", 2);
        hwsim::erase("/x");
        EXPECT_EQ(g_settled, 0);
        hwsim::settle();
        EXPECT_EQ(g_settled, 1);
    }
    hwsim::settle();
    EXPECT_EQ(g_settled, 1);
}

// uname reports the machine's type and release, written below the host root for every process
// on it; a test's override comes first, and what the machine leaves out is this system's own.
TEST_F(MachineTest, UnameReportsTheMachinesTypeAndRelease) {
    struct utsname own;
    // These are the running system's own values, expected below wherever the machine names none.
    ASSERT_EQ(::uname(&own), 0);
    hwsim::installJson({{"system", {{"os", {{"version", "8.0.2"}, {"machine", "ia64"}}}}}});
    EXPECT_EQ(ORN::hostRelease(), "8.0.2");
    EXPECT_EQ(ORN::hostMachine(), "ia64");
    // The override hides the machine's values only until it is cleared; 8.0.2 is seen again
    // afterwards.
    ORN::setUnameOverride("x86_64", "7.0.3");
    EXPECT_EQ(ORN::hostRelease(), "7.0.3");
    ORN::clearUnameOverride();

    // A null counts as left out: the machine type falls back to the system's own while the release
    // stays.
    hwsim::set("/system/os/machine", nullptr);
    EXPECT_EQ(ORN::hostMachine(), own.machine);
    EXPECT_EQ(ORN::hostRelease(), "8.0.2");
    // Written out unchanged, the second line could pass for an entry of its own, so the test also
    // checks that the machine type is not taken from it.
    hwsim::set("/system/os/version", "8.0.2\nmachine=ia64");
    EXPECT_EQ(ORN::hostRelease(), own.release) << "a value over two lines is not taken";
    EXPECT_EQ(ORN::hostMachine(), own.machine);
    hwsim::erase("/system/os");
    // Without an os section the file has to go, or other processes would go on reading the old
    // values.
    EXPECT_FALSE(fs::exists(ORN::unameFile()));
    EXPECT_EQ(ORN::hostRelease(), own.release);
}
