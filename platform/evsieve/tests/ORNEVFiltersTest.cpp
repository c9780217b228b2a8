/*
 * Runs the filter operations against files below a scratch root, steering widths and failures
 * through the simulated machine's controls. Most tests take their area from one shared table,
 * whose entries pair an area's name and width with its get and set functions. The fixture starts
 * each test with an empty machine, and its helpers look at the results through the public get, the
 * raw filter file and the journal.
 */
#include "evsieve/ORNEVFilters.h"

#include "hostpath/ScratchRoot.h"
#include "hwsim/Machine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using json = nlohmann::json;
using ORN::ORNEVFilters;

// POSIX leaves it to the program to declare environ.
extern char** environ;

namespace {

// Binds one area's static functions to its name and width, so a test can loop over the areas
// instead of repeating itself for each.
struct Area {
    const char* name;
    size_t width;
    std::function<int(std::vector<bool>*)> get;
    std::function<int(std::vector<bool>)> set;
};

// The order matters: tests pick areas by index, 0 for ps, 1 for mp, 2 for eth and 3 for fc.
const std::vector<Area>& areas() {
    static const std::vector<Area> a = {
        {"ps", 16, ORNEVFilters::getPSEVFilter, ORNEVFilters::setPSEVFilter},
        {"mp", 8, ORNEVFilters::getMPEVFilter, ORNEVFilters::setMPEVFilter},
        {"eth", 256, ORNEVFilters::getEthEVFilter, ORNEVFilters::setEthEVFilter},
        {"fc", 256, ORNEVFilters::getFcEVFilter, ORNEVFilters::setFcEVFilter},
    };
    return a;
}

// A pattern that tells the areas and the positions apart.
std::vector<bool> pattern(size_t width, size_t seed) {
    std::vector<bool> bits(width);
    // As 7 leaves 1 when divided by 3, bit i is false when i + seed is a multiple of 3: seed 0
    // clears bits 0, 3, 6 and seed 2 clears 1, 4, 7. The equally wide eth and fc get seeds 2 and 3
    // in the loops below, so swapping their files would show.
    for (size_t i = 0; i < width; ++i) bits[i] = ((i * 7 + seed) % 3) != 0;
    return bits;
}

class EVFiltersTest : public ORN::ScratchRootTest {
protected:
    void SetUp() override {
        ORN::ScratchRootTest::SetUp();
        // With an empty machine no width or failure control is in force when the test body starts.
        hwsim::installJson(json::object());
    }
    // A failed get is recorded without ending the test, and the caller then receives an empty
    // vector, since a failing get leaves its argument alone.
    static std::vector<bool> read(const Area& a) {
        std::vector<bool> bits;
        EXPECT_EQ(a.get(&bits), 0) << a.name;
        return bits;
    }
    // Gives the raw bytes with the closing newline; a file that cannot be opened gives an empty
    // string.
    static std::string fileOf(const Area& a) {
        std::ifstream in(ORN::evsieve::filterPath(a.name));
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static std::vector<json> journal() {
        std::vector<json> lines;
        std::ifstream in(ORN::evsieve::journalPath());
        // A line that is not whole JSON makes parse throw, which fails the test.
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }
};

TEST_F(EVFiltersTest, UnwrittenAreasReadAllIncludedAtTheirWidths) {
    for (const Area& a : areas()) EXPECT_EQ(read(a), std::vector<bool>(a.width, true)) << a.name;
    EXPECT_EQ(ORNEVFilters::init(), 0);
    EXPECT_EQ(ORNEVFilters::close(), 0);
    EXPECT_EQ(ORNEVFilters::close(), 0) << "a close too many is harmless";
}

TEST_F(EVFiltersTest, EachAreaKeepsItsOwnBitsInItsOwnFile) {
    for (size_t n = 0; n < areas().size(); ++n) {
        const Area& a = areas()[n];
        ASSERT_EQ(a.set(pattern(a.width, n)), 0) << a.name;
    }
    // Read back only after all areas are written, so a set that spilled into another area's file
    // would be caught.
    for (size_t n = 0; n < areas().size(); ++n) {
        const Area& a = areas()[n];
        EXPECT_EQ(read(a), pattern(a.width, n)) << a.name;
        std::string expected;
        for (bool b : pattern(a.width, n)) expected += b ? '1' : '0';
        EXPECT_EQ(fileOf(a), expected + "\n") << a.name;
    }
    // No temporary file is left beside the filters.
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(ORN::evsieve::filterPath("ps")).parent_path())) {
        ++files;
        EXPECT_EQ(e.path().extension(), ".filter") << e.path();
    }
    EXPECT_EQ(files, 4u);
}

TEST_F(EVFiltersTest, AWriteOfAnotherSizeIsRefusedAndStoresNothing) {
    const Area& mp = areas()[1];
    std::vector<bool> bits(8, true);
    bits[0] = false;
    ASSERT_EQ(mp.set(bits), 0);
    // Nothing at all, one bit short of the 8, one bit over, and the width of another area.
    for (size_t size : {0u, 7u, 9u, 256u}) {
        EXPECT_EQ(mp.set(std::vector<bool>(size, false)), EINVAL) << size;
        EXPECT_EQ(read(mp), bits) << size;
    }
}

TEST_F(EVFiltersTest, WidthControlGivesAVectorOfAnotherSize) {
    const Area& ps = areas()[0];
    std::vector<bool> stored = pattern(16, 3);
    ASSERT_EQ(ps.set(stored), 0);
    // The width column is JSON so that it can hold bad values. Widths 8 and 0 cut the stored bits
    // short, and 20 and 256 extend them. The last three, a negative number, a string and a number
    // above the 4096 limit, are ignored, so the area keeps its 16.
    struct Case {
        json width;
        size_t size;
    } cases[] = {{8, 8}, {0, 0}, {20, 20}, {256, 256}, {-1, 16}, {"8", 16}, {100000, 16}};
    for (const Case& c : cases) {
        hwsim::installJson({{"evsieve", {{"widths", {{"ps", c.width}}}}}});
        std::vector<bool> bits = read(ps);
        ASSERT_EQ(bits.size(), c.size) << c.width.dump();
        // Positions beyond the 16 stored bits have nothing in the file and read as included.
        for (size_t i = 0; i < bits.size(); ++i) EXPECT_EQ(bits[i], i < 16 ? stored[i] : true) << c.width << " " << i;
        // Writes expect the controlled size.
        EXPECT_EQ(ps.set(std::vector<bool>(c.size, true)), 0) << c.width.dump();
        ASSERT_EQ(ps.set(stored.size() == c.size ? stored : std::vector<bool>(c.size, true)), 0);
        hwsim::installJson(json::object());
        // The 16 bits can go back only once the control is lifted, since a width of 8 would refuse
        // them; the next case then starts from the same file.
        ASSERT_EQ(ps.set(stored), 0);
    }
    // Other areas keep their widths.
    hwsim::installJson({{"evsieve", {{"widths", {{"ps", 8}}}}}});
    EXPECT_EQ(read(areas()[2]).size(), 256u);
}

TEST_F(EVFiltersTest, FailingCallsReturnTheirCodesAndChangeNothing) {
    const Area& eth = areas()[2];
    std::vector<bool> stored = pattern(256, 1);
    ASSERT_EQ(eth.set(stored), 0);
    // failInit is a single code, while failGet and failSet hold one code per area, so only eth is
    // made to fail here.
    hwsim::installJson({{"evsieve", {{"failInit", 3}, {"failGet", {{"eth", 5}}}, {"failSet", {{"eth", 7}}}}}});
    EXPECT_EQ(ORNEVFilters::init(), 3);
    std::vector<bool> untouched{true, false};
    EXPECT_EQ(eth.get(&untouched), 5);
    EXPECT_EQ(untouched, (std::vector<bool>{true, false}));
    EXPECT_EQ(eth.set(std::vector<bool>(256, false)), 7);
    EXPECT_EQ(read(areas()[3]), std::vector<bool>(256, true)) << "other areas are not affected";
    hwsim::installJson(json::object());
    // Reading the old pattern with the controls gone shows that the failed set never reached the
    // file.
    EXPECT_EQ(read(eth), stored);
    EXPECT_EQ(ORNEVFilters::init(), 0);
    EXPECT_EQ(eth.get(nullptr), EINVAL);
}

TEST_F(EVFiltersTest, FilesThatAreNoFilterAreReadErrors) {
    const Area& fc = areas()[3];
    const std::string path = ORN::evsieve::filterPath("fc");
    // No set has run yet in this test, so the directory has to be made by hand.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The link's target is itself a well-formed 256-bit filter, so the symbolic link case can fail
    // only because the link is not followed.
    const std::string elsewhere = root_ + "/elsewhere";
    { std::ofstream(elsewhere) << std::string(256, '0') << "\n"; }
    // Each case puts something unusable at the filter's path. The FIFO has no writer, so a
    // blocking open would hang the test; the non-blocking one returns and the file type check
    // refuses it. The huge file is over the 8192 byte limit.
    struct Case {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"other characters", [&] { std::ofstream(path) << "10x1\n"; }},
        {"a half-written file without its newline", [&] { std::ofstream(path) << "1011"; }},
        {"an empty file", [&] { std::ofstream{path}; }},
        {"a directory", [&] { std::filesystem::create_directory(path); }},
        {"a symbolic link", [&] { std::filesystem::create_symlink(elsewhere, path); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a huge file", [&] { std::ofstream(path) << std::string(100000, '1') << "\n"; }},
    };
    for (const Case& c : cases) {
        // Clears what the previous case made, a directory included, because mkfifo and
        // create_symlink need the name to be free.
        std::filesystem::remove_all(path);
        c.make();
        std::vector<bool> untouched{false};
        EXPECT_NE(fc.get(&untouched), 0) << c.what;
        EXPECT_EQ(untouched, std::vector<bool>{false}) << c.what;
    }
    // A write replaces the link itself and leaves its target alone.
    std::filesystem::remove_all(path);
    std::filesystem::create_symlink(elsewhere, path);
    ASSERT_EQ(fc.set(std::vector<bool>(256, true)), 0);
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    std::ifstream target(elsewhere);
    std::string line;
    std::getline(target, line);
    // The target still holds its zeros although ones were written through the link's name.
    EXPECT_EQ(line, std::string(256, '0'));
    EXPECT_EQ(read(fc), std::vector<bool>(256, true));
}

TEST_F(EVFiltersTest, EverySetCallIsJournalled) {
    const Area& mp = areas()[1];
    std::vector<bool> bits(8, true);
    bits[0] = false;
    ASSERT_EQ(mp.set(bits), 0);
    // A refused set is journalled too, with the bits as they were passed in.
    EXPECT_EQ(mp.set(std::vector<bool>(3, true)), EINVAL);
    hwsim::installJson({{"evsieve", {{"failSet", {{"mp", 9}}}}}});
    EXPECT_EQ(mp.set(bits), 9);
    hwsim::installJson(json::object());
    std::vector<bool> got;
    mp.get(&got);  // reads are not journalled
    auto lines = journal();
    ASSERT_EQ(lines.size(), 3u);
    // Bit 0 is the leftmost character, so clearing it gives 01111111.
    EXPECT_EQ(lines[0], (json{{"area", "mp"}, {"bits", "01111111"}, {"result", 0}}));
    EXPECT_EQ(lines[1], (json{{"area", "mp"}, {"bits", "111"}, {"result", EINVAL}}));
    EXPECT_EQ(lines[2], (json{{"area", "mp"}, {"bits", "01111111"}, {"result", 9}}));
}

TEST_F(EVFiltersTest, NeverTouchesTheProcessEnvironment) {
    std::vector<std::string> before;
    // The strings are copied, because the environment's own pointers could show later changes in
    // both lists.
    for (char** e = environ; *e; ++e) before.push_back(*e);
    for (size_t n = 0; n < areas().size(); ++n) {
        const Area& a = areas()[n];
        ASSERT_EQ(a.set(pattern(a.width, n)), 0);
        read(a);
    }
    std::vector<std::string> after;
    for (char** e = environ; *e; ++e) after.push_back(*e);
    EXPECT_EQ(after, before);
}

TEST_F(EVFiltersTest, ConcurrentReadersSeeWholeVectors) {
    const Area& eth = areas()[2];
    // All ones and all zeros differ in each position, so any mix of two writes matches neither. A
    // read before the first write gives all ones, which equals a.
    const std::vector<bool> a(256, true), b(256, false);
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0}, failed{0};
    std::vector<std::thread> writers;
    for (int t = 0; t < 2; ++t)
        writers.emplace_back([&, t] {
            // Adding t puts the two writers out of step: writer 0 starts with b and writer 1 with
            // a.
            for (int i = 0; i < 50; ++i)
                if (eth.set(((i + t) % 2) ? a : b) != 0) failed++;
        });
    std::thread reader([&] {
        while (!stop) {
            std::vector<bool> bits;
            if (eth.get(&bits) != 0) {
                failed++;
                continue;
            }
            if (bits != a && bits != b) torn++;
        }
    });
    for (auto& w : writers) w.join();
    // Raised only after both writers have finished, so the reader loops for as long as they write.
    stop = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(failed.load(), 0);
}

}  // namespace
