// The simulated machine and its host files under hostile conditions: a disk that fills up, a
// read-only root, links planted where temporary files go, and descriptions built to break the
// parser or the writer.
#include "hostpath/HostPath.h"
#include "hostpath/ScratchRoot.h"
#include "hostpath/SmallDisk.h"
#include "hwsim/Machine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

constexpr const char* kNode = "/vmfs/devices/char/mem/smbios";
constexpr const char* kPciList = "/opt/vte/vte-orn/pcilist.txt";

// A file that cannot be opened reads as empty text, so the tests also use a non-empty result as
// proof that the file is there.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Parsed afresh on each call, so a test can alter its copy freely.
json defaultMachine() {
    std::ifstream in(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
    json m = json::parse(in);
    m["pci"]["nameDatabases"] = false;
    return m;
}

class HostileMachineTest : public ORN::ScratchRootTest {
protected:
    // No separator is added, so the path must begin with a slash.
    std::string at(const char* fixed) const { return root_ + fixed; }
    // Directories below the root made into disks of their own.
    std::string disk(const char* top) {
        // The directory has to exist before a SmallDisk can be put on it.
        std::string dir = root_ + top;
        fs::create_directories(dir);
        return dir;
    }
    // Temporary files left anywhere below the root.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> out;
        std::error_code ec;
        // Errors go to ec, so an unreadable directory ends the walk instead of throwing out of the
        // test.
        for (auto it = fs::recursive_directory_iterator(root_, ec); it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->path().filename().string().find(".tmp.") != std::string::npos) out.push_back(it->path().string());
        return out;
    }
    static bool isRegularFile(const std::string& path) {
        struct stat st;
        // lstat looks at the path itself, so a link to a regular file does not pass as one.
        return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    }
};

// A line that does not fit must leave no part of itself behind, or the next append would continue
// a broken line.
TEST_F(HostileMachineTest, FailedJournalAppendLeavesTheFileAsItWasAndIsReported) {
    const std::string journal = at("/var/log/orn/test.jsonl");
    // The disk is put on /var before the first append, so that the journal lies on it.
    ORN::SmallDisk full(disk("/var"));
    ASSERT_TRUE(hwsim::appendJournalLine(journal, "{\"n\": 1}"));
    full.fill();
    // Longer than any room a page of the first line may have left.
    EXPECT_FALSE(hwsim::appendJournalLine(journal, std::string(20000, 'x')));
    EXPECT_EQ(slurp(journal), "{\"n\": 1}\n");
    auto failed = hwsim::failedJournals();
    ASSERT_EQ(failed.size(), 1u);
    // rfind from position 0 matches only at the start: the entry must begin with the journal's
    // path.
    EXPECT_EQ(failed[0].rfind(journal + ": ", 0), 0u) << failed[0];

    full.release();
    ASSERT_TRUE(hwsim::appendJournalLine(journal, "{\"n\": 2}"));
    // The second line follows the first directly, with nothing of the refused 20000 characters
    // between them.
    EXPECT_EQ(slurp(journal), "{\"n\": 1}\n{\"n\": 2}\n");
}

// Each file sits on a disk of its own, so that both writes fail separately within one install.
TEST_F(HostileMachineTest, FullDiskKeepsTheOldHostFilesAndReportsEachFailure) {
    ORN::SmallDisk nodeDisk(disk("/vmfs"));
    ORN::SmallDisk listDisk(disk("/opt"));
    json m = defaultMachine();
    hwsim::installJson(m);
    const std::string node = slurp(at(kNode));
    const std::string list = slurp(at(kPciList));
    ASSERT_FALSE(node.empty());
    ASSERT_FALSE(list.empty());

    nodeDisk.fill();
    listDisk.fill();
    // One change shows in the smbios node and the other in the PCI list, so both files have to be
    // rewritten.
    m["smbios"]["system"]["serialNumber"] = "CHANGED0001";
    m["pci"]["functions"][0]["module"] = "changed";
    try {
        hwsim::installJson(m);
        FAIL() << "a host file that could not be written was not reported";
    } catch (const hwsim::WriteError& e) {
        // The message must name both files, so a failure on the first may not keep the second from
        // being tried and reported. The check for the ENOSPC text applies only where a disk was
        // really mounted.
        if (nodeDisk.mounted()) {
            EXPECT_NE(std::string(e.what()).find(at(kNode)), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(at(kPciList)), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(strerror(ENOSPC)), std::string::npos) << e.what();
        }
    }
    // Every later start on the full disk keeps them too.
    EXPECT_THROW(hwsim::materialize(), hwsim::WriteError);
    EXPECT_EQ(slurp(at(kNode)), node);
    EXPECT_EQ(slurp(at(kPciList)), list);
    // Comparing with an empty list, rather than testing empty(), prints the names of any
    // leftovers.
    EXPECT_EQ(leftovers(), std::vector<std::string>());

    nodeDisk.release();
    listDisk.release();
    // With room again, the same description goes through and both changes reach their files.
    hwsim::installJson(m);
    EXPECT_NE(slurp(at(kNode)), node);
    EXPECT_NE(slurp(at(kNode)).find("CHANGED0001"), std::string::npos);
    EXPECT_NE(slurp(at(kPciList)).find("changed"), std::string::npos);
}

TEST_F(HostileMachineTest, ReadOnlyRootIsReportedAsSuch) {
    // The disk covers the whole root, so the install fails at making a directory, before any file
    // is written.
    ORN::SmallDisk readOnly(root_);
    readOnly.readOnly();
    try {
        hwsim::installJson(defaultMachine());
        FAIL() << "nothing reported";
    } catch (const hwsim::WriteError& e) {
        EXPECT_NE(std::string(e.what()).find("cannot make directory " + root_ + "/var"), std::string::npos)
            << e.what();
    }
    readOnly.writable();
}

TEST_F(HostileMachineTest, TemporaryFilesNeverFollowAPlantedLink) {
    // There is no slash before ".victim", so this file lies beside the root and not below it; the
    // test therefore removes it itself at the end.
    const std::string victim = root_ + ".victim";
    std::ofstream(victim) << "keep\n";
    const std::string pid = std::to_string(::getpid());
    for (const std::string& target : {hwsim::machineFile(), at(kNode), at(kPciList)}) {
        fs::create_directories(fs::path(target).parent_path());
        // The link sits at the target's name followed by ".tmp." and this process's id. Writing
        // through it would overwrite the victim.
        fs::create_symlink(victim, target + ".tmp." + pid);
    }
    hwsim::installJson(defaultMachine());
    // A second write of the machine file, now over one that already exists.
    hwsim::set("/system/marker", 1);
    EXPECT_EQ(slurp(victim), "keep\n");
    for (const std::string& target : {hwsim::machineFile(), at(kNode), at(kPciList)})
        EXPECT_TRUE(isRegularFile(target)) << target;
    EXPECT_EQ(hwsim::get("/system/marker"), 1);
    fs::remove(victim);
}

TEST_F(HostileMachineTest, DeepNestingIsRefusedWithAClearError) {
    // 100000 nested arrays, enough to exhaust the stack of a parser that recurses without a limit.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::ofstream(root_ + "/deep.json") << "{\"a\": " << deep << "}";
    try {
        hwsim::install(root_ + "/deep.json");
        FAIL() << "a deep description was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("nested deeper than"), std::string::npos) << e.what();
    }
    // These braces are neither closed nor valid JSON, so the parser must end with an error
    // whichever it notices first.
    EXPECT_THROW(hwsim::parseJson(std::string(60000, '{') + "}"), std::runtime_error);
    EXPECT_THROW(hwsim::parseJson(deep), std::runtime_error);
    // A moderate depth of 100 must still be accepted.
    json ok = hwsim::parseJson(std::string(100, '[') + std::string(100, ']'));
    EXPECT_TRUE(ok.is_array());

    // A deep value is refused as a whole machine is.
    json value = 1;
    // Each pass wraps the value in one more array, giving kMaxDepth + 1 levels, more than the
    // limit by themselves.
    for (int i = 0; i < hwsim::kMaxDepth + 1; ++i) value = json::array({std::move(value)});
    hwsim::installJson({{"a", 1}});
    EXPECT_THROW(hwsim::set("/b", value), std::runtime_error);
    // The refused set must leave nothing behind, so the fallback comes back.
    EXPECT_EQ(hwsim::get("/b", "absent"), "absent");

    // A deep file written by another program is not taken; the last good copy stays.
    std::ofstream(hwsim::machineFile()) << "{\"a\": " << deep << "}";
    hwsim::announceChange();
    EXPECT_EQ(hwsim::get("/a"), 1);
}

TEST_F(HostileMachineTest, ArrayIndexesGoAtMostOnePastTheEnd) {
    // The list has two elements, so index 2 is the highest that can be set: it appends.
    hwsim::installJson({{"list", {1, 2}}});
    try {
        hwsim::set("/list/5000000", 1);
        FAIL() << "an index far past the end was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("past the end"), std::string::npos) << e.what();
    }
    EXPECT_THROW(hwsim::set("/list/3/x", 1), std::runtime_error);
    // A small file shows that no padding up to the refused index was written.
    EXPECT_LT(fs::file_size(hwsim::machineFile()), 100u);
    // Index 2 equals the size and appends 3, "-" appends 4, and index 0 replaces the 1, which
    // gives 0, 2, 3, 4.
    hwsim::set("/list/2", 3);
    hwsim::set("/list/-", 4);
    hwsim::set("/list/0", 0);
    EXPECT_EQ(hwsim::get("/list"), json::array({0, 2, 3, 4}));
    // Past what exists a number makes a new array.
    EXPECT_THROW(hwsim::set("/other/100000000", "x"), std::runtime_error);
    // "-" names a new element, and inside it 7 would begin a new array, where only index 0 fits.
    EXPECT_THROW(hwsim::set("/list/-/7", "x"), std::runtime_error);
    // The 0 makes "/other" an array, and the name makes its first element an object.
    hwsim::set("/other/0/name", "x");
    EXPECT_EQ(hwsim::get("/other"), json::parse(R"([{"name": "x"}])"));
    EXPECT_LT(fs::file_size(hwsim::machineFile()), 200u);
}

}  // namespace
