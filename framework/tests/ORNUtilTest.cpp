#include "framework/ORNUtil.h"

#include "UtilScratchRoot.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using ORN::ORNUtil;

namespace {

class FlagFileTest : public UtilScratchRoot {
protected:
    enum class Kind { Regular, Symlink, Directory, Missing };
    struct Flag {
        const char* what;
        Kind kind;
        uid_t owner;
        mode_t mode;
        bool counts;
    };
    // Makes the file at the fixed path as the case says.
    void make(const std::string& fixedPath, const Flag& f) {
        const std::string path = hostFile(fixedPath);
        std::filesystem::remove_all(path);
        switch (f.kind) {
        case Kind::Regular:
            std::ofstream(path) << "on\n";
            break;
        case Kind::Symlink: {
            // A root-owned target elsewhere: following the link would say yes.
            const std::string target = hostFile("/etc/passwd-like");
            std::ofstream(target) << "x\n";
            ASSERT_EQ(chmod(target.c_str(), 0644), 0);
            std::filesystem::create_symlink(target, path);
            return;
        }
        case Kind::Directory:
            std::filesystem::create_directory(path);
            break;
        case Kind::Missing:
            return;
        }
        ASSERT_EQ(chown(path.c_str(), f.owner, f.owner), 0);
        ASSERT_EQ(chmod(path.c_str(), f.mode), 0);
    }
    static std::vector<Flag> cases() {
        return {
            {"root regular 0644", Kind::Regular, 0, 0644, true},
            {"root regular 0600", Kind::Regular, 0, 0600, true},
            {"root regular 0444", Kind::Regular, 0, 0444, true},
            {"other owner", Kind::Regular, 1000, 0644, false},
            {"group writable", Kind::Regular, 0, 0664, false},
            {"others writable", Kind::Regular, 0, 0646, false},
            {"symlink to root file", Kind::Symlink, 0, 0, false},
            {"directory", Kind::Directory, 0, 0755, false},
            {"missing", Kind::Missing, 0, 0, false},
        };
    }
};

TEST_F(FlagFileTest, OnlyRootOwnedRegularFilesNobodyElseCanWriteCount) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give files away";
    struct Switch {
        const char* path;
        bool (*test)();
    } switches[] = {
        {"/tmp/ORN.heartbeats", &ORNUtil::HeartBeatIndicationsEnabled},
        {"/tmp/ORNPerfmon", &ORNUtil::PerfmonEnabled},
    };
    for (const Switch& s : switches) {
        for (const Flag& f : cases()) {
            make(s.path, f);
            EXPECT_EQ(s.test(), f.counts) << s.path << ": " << f.what;
            EXPECT_EQ(ORNUtil::FileExistsAsRootPerms(hostFile(s.path).c_str()), f.counts) << f.what;
            EXPECT_EQ(s.test(), f.counts) << s.path << ": " << f.what << " (asked again)";
        }
    }
    EXPECT_FALSE(ORNUtil::FileExistsAsRootPerms(nullptr));
}

TEST_F(FlagFileTest, TestFlagIsConsumedOnlyWhenItCounted) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give files away";
    const std::string path = hostFile("/tmp/ORN.test");
    for (const Flag& f : cases()) {
        make("/tmp/ORN.test", f);
        EXPECT_EQ(ORNUtil::TestIndicationsEnabled(), f.counts) << f.what;
        std::error_code ec;
        const bool left = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
        // A flag that counted is used up; anything else of that name stays where it is.
        EXPECT_EQ(left, f.kind != Kind::Missing && !f.counts) << f.what;
        EXPECT_FALSE(ORNUtil::TestIndicationsEnabled()) << f.what << " (second call)";
    }
    EXPECT_TRUE(std::filesystem::exists(hostFile("/etc/passwd-like")));  // a link's target is never touched
}

TEST(ORNUtil, HostNameMatchesTheSystemsAndIsTerminated) {
    char name[HOST_NAME_MAX + 1] = {};
    ASSERT_EQ(gethostname(name, sizeof name - 1), 0);
    const std::string host = ORNUtil::getHostName();
    EXPECT_EQ(host, name);
    EXPECT_LE(host.size(), static_cast<size_t>(HOST_NAME_MAX));
    EXPECT_EQ(ORNUtil::getScopedConformingProfileName(), "Base Server");
}

TEST(ORNUtil, ValidateVersion) {
    for (const char* ok : {"", "2.10.5", "T.4.1", "b3.1", "v1.0", "F.1"}) EXPECT_TRUE(ORNUtil::validateVersion(ok)) << ok;
    for (const char* bad : {"1.0a", "1 .0", "1-2", "x"}) EXPECT_FALSE(ORNUtil::validateVersion(bad)) << bad;
}

TEST(ORNUtil, VersionParts) {
    struct Case {
        const char* text;
        int part;
        bool found;
        unsigned short value;
    } cases[] = {
        {"2.10.5", 0, true, 2},     {"2.10.5", 1, true, 10},  {"2.10.5", 2, true, 5},
        {"2.10.5", 3, false, 65535}, {"T.4.1", 0, true, 4},   {"T.4.1", 1, true, 1},
        {"v.7", 0, true, 7},        {"F.1.2", 2, false, 65535}, {"b3.1", 0, true, 0},
        {"1..2", 1, true, 2},       {".3.", 0, true, 3},      {"5", 1, false, 65535},
        {"", 0, false, 65535},      {"2.10", -1, false, 65535}, {" 12x.3", 0, true, 12},
        {"-1.0", 0, true, 65535},   {"99999999999999999999.1", 0, true, 65535},
    };
    for (const Case& c : cases) {
        unsigned short out = 7;
        EXPECT_EQ(ORNUtil::stringVersionGetPart(c.text, out, c.part), c.found) << c.text << " part " << c.part;
        EXPECT_EQ(out, c.value) << c.text << " part " << c.part;
    }
    unsigned short major, minor, revision, build;
    EXPECT_TRUE(ORNUtil::stringVersionToMajor("4.3.2.1", major));
    EXPECT_TRUE(ORNUtil::stringVersionToMinor("4.3.2.1", minor));
    EXPECT_TRUE(ORNUtil::stringVersionToRevision("4.3.2.1", revision));
    EXPECT_TRUE(ORNUtil::stringVersionToBuild("4.3.2.1", build));
    EXPECT_EQ((std::vector<int>{major, minor, revision, build}), (std::vector<int>{4, 3, 2, 1}));
    EXPECT_FALSE(ORNUtil::stringVersionToMinor("7", minor));
    EXPECT_EQ(minor, 65535);
}

TEST(ORNUtil, LogSafeArgValues) {
    struct Case {
        const char* name;
        const char* value;
        const char* logged;
    } cases[] = {
        {"URI", "https://admin:s3cret@depot.example/pkg.zip", "https://***@depot.example/pkg.zip"},
        {"URI", "ftp://user@host", "ftp://***@host"},
        {"URI", "https://depot.example/a@b", "https://depot.example/a@b"},
        {"Text", "see http://a:b@x/ and ftp://c:d@y", "see http://***@x/ and ftp://***@y"},
        {"Password", "hunter2", "********"},
        {"AdminPasswd", "x", "********"},
        {"clientSecret", "x", "********"},
        {"AuthToken", "x", "********"},
        {"LicenseKey", "ABCD", "********"},
        {"ClassName", "ORN_FanCollection", "ORN_FanCollection"},
        {"Status", "2", "2"},
    };
    for (const Case& c : cases) EXPECT_EQ(ORNUtil::logSafeArgValue(c.name, c.value), c.logged) << c.name << " " << c.value;
}

}  // namespace
